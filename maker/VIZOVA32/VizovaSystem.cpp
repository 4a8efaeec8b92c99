/* Files, installed modules, the window mover and the Windows version. */
#include "maker/VIZOVA32/VizovaState.h"

#include <string.h>

int Vizova_FileExists(const char *path)
{
  if (!path || !path[0]) return 0;
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

int Vizova_ModuleInstalled(const char *moduleFile)
{
  /* A bare file name only: the module is looked for in the program folder and nowhere else. */
  if (!moduleFile || !moduleFile[0] || strpbrk(moduleFile, "\\/:")) return 0;
  const char *program = Vizova_ProgramDir();
  if (!program) return 0;
  return Vizova_FileExists((std::string(program) + moduleFile).c_str());
}

/* Moves [start, start + size) inside [low, high); with `shrink` the size is
 * first cut to the room there is. */
static void KeepInside(int *start, int *size, int low, int high, bool shrink)
{
  if (shrink && *size > high - low) *size = high - low;
  if (*start + *size > high) *start = high - *size;
  if (*start < low) *start = low;
}

int Vizova_MoveWindow(HWND window, int left, int top, int width, int height, UINT flags, int mode)
{
  if (!window || !IsWindow(window) || width <= 0 || height <= 0) return 0;
  RECT wanted = {left, top, left + width, top + height};
  HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  info.cbSize = sizeof info;
  RECT work;
  if (monitor && GetMonitorInfoA(monitor, &info)) work = info.rcWork;
  else SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);

  KeepInside(&left, &width, work.left, work.right, mode == 1);
  KeepInside(&top, &height, work.top, work.bottom, mode == 1);

  POINT at = {left, top};
  HWND parent = GetParent(window);
  if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && parent) MapWindowPoints(NULL, parent, &at, 1);
  flags &= ~(UINT)(SWP_NOMOVE | SWP_NOSIZE);
  return SetWindowPos(window, NULL, at.x, at.y, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE) ? 1 : 0;
}

int Vizova_WindowsVersion(void)
{
  /* GetVersionEx answers what the manifest allows; the kernel's own answer is the true one. */
  typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW *);
  OSVERSIONINFOW v;
  memset(&v, 0, sizeof v);
  v.dwOSVersionInfoSize = sizeof v;
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  RtlGetVersionFn get = ntdll ? (RtlGetVersionFn)(void *)GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
  if (!get || get(&v) != 0) return 601;
  return (int)(v.dwMajorVersion * 100 + v.dwMinorVersion);
}
