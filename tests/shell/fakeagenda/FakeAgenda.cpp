/* An agenda and accounting module for the tests: its entry runs as the
 * real module's would until it closes, and leaves in the process's
 * environment what it was given ("FAKE_MODULE_ENTREE<n>" = "<window>
 * <module>"), since the loader frees the module when the entry returns.
 * Built for the tests only, under another name: a test copies it as
 * "agenda32.dll" or "compta32.DLL" into the program folder. */
#include <windows.h>
#include <stdio.h>

static int Entree(int n, HWND window, HMODULE module)
{
  char nom[32], valeur[64];
  snprintf(nom, sizeof nom, "FAKE_MODULE_ENTREE%d", n);
  snprintf(valeur, sizeof valeur, "%p %p", (void *)window, (void *)module);
  SetEnvironmentVariableA(nom, valeur);
  Sleep(50); /* the module is open a while */
  return 1;
}

extern "C" {
int WINAPI Entry1(HWND window, HMODULE module, int, int) { return Entree(1, window, module); }
int WINAPI Entry2(HWND window, HMODULE module, int, int) { return Entree(2, window, module); }
}
