/* The library's session with the main window, the windows it follows and
 * the practice colours it keeps in the data folder. */
#include "maker/QCTRL32/QCTRL32.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace {

struct Session {
  int open;
  std::vector<HWND> windows;
  char dataDir[MAX_PATH];
};

Session &TheSession()
{
  static Session s = {0, {}, ""};
  return s;
}

/* "<data folder>QCTRL32.INI", 0 without a data folder. */
int ColoursFile(char *path, size_t size)
{
  const char *dir = TheSession().dataDir;
  if (!dir[0]) return 0;
  return snprintf(path, size, "%sQCTRL32.INI", dir) < (int)size;
}

}  // namespace

int Qctrl_DisplayStyle(void) { return 2; }

void Qctrl_BeginSession(void) { TheSession().open = 1; }

void Qctrl_EndSession(void)
{
  TheSession().open = 0;
  /* Setting the list colour again frees the brush made for it. */
  Qctrl_SetSkinColour(QCTRL_SKIN_LIST, Qctrl_SkinColour(QCTRL_SKIN_LIST));
}

int Qctrl_InSession(void) { return TheSession().open; }

int Qctrl_RegisterWindow(HWND window)
{
  if (!window) return 0;
  std::vector<HWND> &w = TheSession().windows;
  if (std::find(w.begin(), w.end(), window) == w.end()) w.push_back(window);
  SetPropA(window, MAKEINTATOM(QCTRL_LAYOUT_PROP), (HANDLE)1);
  return 1;
}

int Qctrl_RelayoutWindow(HWND window)
{
  std::vector<HWND> &w = TheSession().windows;
  if (!window || std::find(w.begin(), w.end(), window) == w.end()) return 0;
  Qctrl_FreeDialogBackground(window);
  InvalidateRect(window, NULL, TRUE);
  return 1;
}

void Qctrl_ReleaseWindows(void)
{
  std::vector<HWND> &w = TheSession().windows;
  for (HWND h : w)
    if (IsWindow(h)) {
      Qctrl_FreeDialogBackground(h);
      RemovePropA(h, MAKEINTATOM(QCTRL_LAYOUT_PROP));
    }
  w.clear();
}

int Qctrl_ForgetWindow(HWND window)
{
  std::vector<HWND> &w = TheSession().windows;
  auto it = window ? std::find(w.begin(), w.end(), window) : w.end();
  if (it == w.end()) return 0;
  w.erase(it);
  if (IsWindow(window)) {
    Qctrl_FreeDialogBackground(window);
    RemovePropA(window, MAKEINTATOM(QCTRL_LAYOUT_PROP));
  }
  return 1;
}

int Qctrl_HasPictures2018(void) { return 1; }

int Qctrl_PreTranslateMessage(HWND, MSG *) { return 0; }

int Qctrl_SetDataDir(const char *dir)
{
  if (!dir || strlen(dir) >= sizeof TheSession().dataDir) return 0;
  strcpy(TheSession().dataDir, dir);
  return 1;
}

int Qctrl_SetPracticeColours(int practice, int flag, COLORREF first, COLORREF second)
{
  char path[MAX_PATH + 16];
  if (practice < 1 || practice > 99 || !ColoursFile(path, sizeof path)) return 0;
  char section[16], value[48];
  snprintf(section, sizeof section, "Cabinet%d", practice);
  snprintf(value, sizeof value, "%d,%lu,%lu", flag, (unsigned long)first, (unsigned long)second);
  return WritePrivateProfileStringA(section, "Couleurs", value, path) ? 1 : 0;
}

int Qctrl_PracticeColours(int practice, int *flag, COLORREF *first, COLORREF *second)
{
  char path[MAX_PATH + 16];
  if (practice < 1 || practice > 99 || !ColoursFile(path, sizeof path)) return 0;
  char section[16], value[48] = "";
  snprintf(section, sizeof section, "Cabinet%d", practice);
  GetPrivateProfileStringA(section, "Couleurs", "", value, sizeof value, path);
  int f;
  unsigned long a, b;
  char extra;
  if (sscanf(value, "%d,%lu,%lu%c", &f, &a, &b, &extra) != 3 || a > 0xFFFFFF || b > 0xFFFFFF) return 0;
  if (flag) *flag = f;
  if (first) *first = (COLORREF)a;
  if (second) *second = (COLORREF)b;
  return 1;
}
