/* System tests, library loading and the small window and control helpers
 * of the utility library. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <string.h>

#include "maker/VIZOVA32/VIZOVA32.h"

int Zeruda_IsVistaOrLater(void)
{
  /* GetVersionEx lies to programs without a manifest; ask the kernel. */
  typedef LONG(WINAPI * RtlGetVersionProc)(OSVERSIONINFOW *);
  OSVERSIONINFOW v = {};
  v.dwOSVersionInfoSize = sizeof v;
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  RtlGetVersionProc get = ntdll ? (RtlGetVersionProc)(void *)GetProcAddress(ntdll, "RtlGetVersion") : NULL;
  if (!get || get(&v) != 0) return 1; /* no answer: only very old systems lack it */
  return v.dwMajorVersion >= 6;
}

int Zeruda_IsProcessRunning(const char *exeName, int nameLength)
{
  if (!exeName || nameLength <= 0) return 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 pe;
  pe.dwSize = sizeof pe;
  int found = 0;
  for (BOOL ok = Process32First(snap, &pe); ok && !found; ok = Process32Next(snap, &pe)) {
    if ((int)strlen(pe.szExeFile) == nameLength && _strnicmp(pe.szExeFile, exeName, nameLength) == 0) found = 1;
  }
  CloseHandle(snap);
  return found;
}

HMODULE Zeruda_LoadLibrary(const char *name)
{
  if (!name || !*name) return NULL;
  /* A missing library must not bring up the system's own error box. */
  UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE h = LoadLibraryA(name);
  SetErrorMode(old);
  return h;
}

int Zeruda_EnableWindow(HWND window, int enable)
{
  if (!IsWindow(window)) return 0;
  EnableWindow(window, enable ? TRUE : FALSE);
  return 1;
}

int Zeruda_ShowItem(HWND dialog, int item, int showCmd)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  ShowWindow(ctl, showCmd);
  return 1;
}

int Zeruda_ItemRect(HWND dialog, int item, RECT *out)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl || !out) {
    if (out) SetRectEmpty(out);
    return 0;
  }
  return GetWindowRect(ctl, out) ? 1 : 0;
}

int Zeruda_ItemClientRect(HWND dialog, int item, RECT *out)
{
  if (!Zeruda_ItemRect(dialog, item, out)) return 0;
  MapWindowPoints(NULL, dialog, (POINT *)out, 2);
  return 1;
}

int Zeruda_MoveItem(HWND dialog, int item, int x, int y, int width, int height)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  return SetWindowPos(ctl, NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) ? 1 : 0;
}

int Zeruda_RefreshItem(HWND dialog, int item)
{
  HWND ctl = GetDlgItem(dialog, item);
  return ctl ? Zeruda_RedrawWindow(ctl) : 0;
}

int Zeruda_RepaintItem(HWND dialog, int item)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  RedrawWindow(ctl, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return 1;
}

int Zeruda_RedrawWindow(HWND window)
{
  if (!IsWindow(window)) return 0;
  RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return 1;
}

int Zeruda_IsItemUsable(HWND dialog, int item)
{
  HWND ctl = GetDlgItem(dialog, item);
  return ctl && IsWindowVisible(ctl) && IsWindowEnabled(ctl) ? 1 : 0;
}

static BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font)
{
  SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
  return TRUE;
}

int Zeruda_SetDialogFonts(HWND dialog, HFONT standard, HFONT caption)
{
  (void)caption; /* the stand-in's controls all take the standard font */
  if (!IsWindow(dialog) || !standard) return 0;
  EnumChildWindows(dialog, SetFontOnChild, (LPARAM)standard);
  return 1;
}

int Zeruda_OpenHelp(HWND owner, int32_t topic)
{
  const char *dir = Vizova_ProgramDir();
  char file[MAX_PATH];
  if (!dir || snprintf(file, sizeof file, "%sTALVO.CHM", dir) >= (int)sizeof file) return 0;
  if (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES) return 0;
  char args[MAX_PATH + 32];
  snprintf(args, sizeof args, "-mapid %ld \"%s\"", (long)topic, file);
  return (INT_PTR)ShellExecuteA(owner, "open", "hh.exe", args, NULL, SW_SHOWNORMAL) > 32;
}
