/* A test program started by the command tests: it writes its own full path
 * into "ran.txt" beside itself, so that a test sees which program ran. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(NULL, self, sizeof self);
  if (n == 0 || n >= sizeof self) return 1;
  char out[MAX_PATH];
  snprintf(out, sizeof out, "%s", self);
  char *slash = strrchr(out, '\\');
  if (!slash) return 1;
  strcpy(slash + 1, "ran.txt");
  FILE *f = fopen(out, "wb");
  if (!f) return 1;
  fputs(self, f);
  fclose(f);
  return 0;
}
