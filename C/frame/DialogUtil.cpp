/* Small helpers that dialog procedures share: properties, background,
 * control pictures, texts, focus, fonts, enabling, styles, keys, lists. */
#include "C/frame/Dialog.h"

#include <stdint.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

/* An integer-atom property may be named to the callback either by its atom
 * (the high word zero) or by the text "#nnn"; RemovePropA takes only the
 * atom for it, so the text is turned back into the atom. */
BOOL CALLBACK RemoveOneProp(HWND hwnd, LPSTR name, HANDLE, ULONG_PTR)
{
  if ((ULONG_PTR)name >> 16 && name[0] == '#' && name[1]) {
    unsigned long value = 0;
    const char *p = name + 1;
    while (*p >= '0' && *p <= '9' && value < MAXINTATOM) value = value * 10 + (unsigned long)(*p++ - '0');
    if (!*p && value > 0 && value < MAXINTATOM && RemovePropA(hwnd, MAKEINTATOM((ATOM)value))) return TRUE;
  }
  RemovePropA(hwnd, name);
  return TRUE;
}

/* One entry of an RCDATA control list (res/ControlList.h). */
#pragma pack(push, 1)
struct ControlListEntry {
  uint16_t id;       /* first entry: the number of entries that follow */
  uint16_t bitmaps[4];
};
#pragma pack(pop)
static_assert(sizeof(ControlListEntry) == 10, "control list entries are 10 bytes");

/* A control's font may be deleted only when nobody else holds it: not a
 * program font, not the dialog's own font (shared by all its controls), not
 * a stock font. */
int FontIsOwnedElsewhere(HWND dlg, HFONT font)
{
  if (!font || font == (HFONT)1) return 1;
  const AppHandlesT *app = GetAppHandles();
  if (font == app->hFonts[1] || font == app->hFonts[2] || font == app->hFonts[4]) return 1;
  if (font == (HFONT)SendMessageA(dlg, WM_GETFONT, 0, 0)) return 1;
  for (int stock = OEM_FIXED_FONT; stock <= DEFAULT_GUI_FONT; stock++)
    if (font == (HFONT)GetStockObject(stock)) return 1;
  return 0;
}

BOOL CALLBACK EnableOne(HWND child, LPARAM enable)
{
  char cls[16] = "";
  GetClassNameA(child, cls, sizeof cls);
  CharUpperA(cls);
  if (strncmp(cls, "STATI", 5) != 0) EnableWindow(child, enable != 0);
  return TRUE;
}

}  // namespace

HINSTANCE PictureLibrary(void)
{
  HINSTANCE lib = GetAppHandles()->hBmpInst;
  return lib ? lib : ResInstance();
}

int RemoveAllProps(HWND hwnd) { return EnumPropsExA(hwnd, RemoveOneProp, 0); }

int PaintDialogBackground(HWND hwnd, HDC dc, int style) { return Qctrl_PaintDialogBackground(hwnd, dc, style); }

void FreeDialogBackground(HWND hwnd) { Qctrl_FreeDialogBackground(hwnd); }
int InitDlgLayout(HWND dialog) { return Qctrl_RegisterWindow(dialog); }
int ResizeDlgLayout(HWND dialog) { return Qctrl_RelayoutWindow(dialog); }
int FreeDlgLayout(HWND dialog) { return Qctrl_ForgetWindow(dialog); }

int InitDlgControlsRes(HWND dlg, UINT listId, HINSTANCE module)
{
  HINSTANCE res = ResInstance();
  HRSRC found = FindResourceA(res, MAKEINTRESOURCEA(listId), (LPCSTR)RT_RCDATA);
  if (!found && module) {
    /* a list the picture module carries beside its pictures */
    res = module;
    found = FindResourceA(res, MAKEINTRESOURCEA(listId), (LPCSTR)RT_RCDATA);
  }
  if (!found) return 1;
  DWORD size = SizeofResource(res, found);
  HGLOBAL loaded = LoadResource(res, found);
  const ControlListEntry *list = loaded ? (const ControlListEntry *)LockResource(loaded) : NULL;
  if (!list || size < sizeof(ControlListEntry)) return 1;
  /* Never read past the resource, whatever its count says. */
  unsigned count = list[0].id;
  unsigned room = size / sizeof(ControlListEntry) - 1;
  if (count > room) count = room;
  HINSTANCE pictures = module ? module : PictureLibrary();
  HFONT standard = GetAppHandles()->hFonts[2];
  for (unsigned i = 1; i <= count; i++) {
    HWND ctl = GetDlgItem(dlg, list[i].id);
    if (!ctl) continue;
    HFONT current = (HFONT)SendMessageA(ctl, WM_GETFONT, 0, 0);
    if (!FontIsOwnedElsewhere(dlg, current)) DeleteObject(current);
    SendMessageA(ctl, WM_SETFONT, (WPARAM)standard, 0);
    for (int state = 0; state < 4; state++) {
      uint16_t id = list[i].bitmaps[state];
      HBITMAP bmp = id ? LoadBitmapA(pictures, MAKEINTRESOURCEA(id)) : NULL;
      Qctrl_SetControlBitmap(ctl, bmp, state);
    }
  }
  return 1;
}

int ChargeTexteRessource(UINT stringId, char *buf, int size)
{
  return LoadResString(stringId, buf, size == 0 ? 255 : size);
}

void SetDlgItemTextId(HWND dlg, int item, UINT stringId)
{
  char text[256];
  LoadResString(stringId, text, sizeof text);
  SetDlgItemTextA(dlg, item, text);
}

void FocusDlgItem(HWND dlg, int item) { SetFocus(GetDlgItem(dlg, item)); }

int GetChildRect(HWND child, HWND in, RECT *out)
{
  if (!GetWindowRect(child, out)) return 0;
  MapWindowPoints(NULL, in, (POINT *)out, 2);
  return 1;
}

namespace {
std::string TexteEntree(HWND w, int index, UINT longueur, UINT texte)
{
  const LRESULT n = SendMessageA(w, longueur, (WPARAM)index, 0);
  if (n < 0) return std::string();   /* CB_ERR, LB_ERR */
  std::string t((size_t)n + 1, '\0');
  SendMessageA(w, texte, (WPARAM)index, (LPARAM)&t[0]);
  t.resize(strlen(t.c_str()));
  return t;
}
}  // namespace

std::string TexteEntreeCombo(HWND combo, int index) { return TexteEntree(combo, index, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
std::string TexteEntreeListe(HWND list, int index) { return TexteEntree(list, index, LB_GETTEXTLEN, LB_GETTEXT); }

int PlaceChildQuietly(HWND child, int x, int y, int width, int height, RECT *dirty)
{
  RECT old;
  HWND parent = child ? GetParent(child) : NULL;
  if (!parent || !GetChildRect(child, parent, &old)) return 0;
  const RECT now = {x, y, x + width, y + height};
  if (EqualRect(&old, &now)) return 0;
  SetWindowPos(child, NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
  RECT both;
  UnionRect(&both, &old, &now);
  UnionRect(dirty, dirty, &both);
  return 1;
}

void InvalidateChildPlaces(HWND parent, const RECT *dirty)
{
  if (parent && !IsRectEmpty(dirty)) RedrawWindow(parent, dirty, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SetDlgItemFont(HWND dlg, int item, int fontIndex)
{
  if (fontIndex < 0 || fontIndex >= APP_FONT_COUNT) return;
  SendDlgItemMessageA(dlg, item, WM_SETFONT, (WPARAM)GetAppHandles()->hFonts[fontIndex], 0);
}

void LimitComboText(HWND dlg, int item, int length) { SendDlgItemMessageA(dlg, item, CB_LIMITTEXT, length, 0); }

int EnableDlgChildren(HWND hwnd, int enable)
{
  EnumChildWindows(hwnd, EnableOne, enable);
  return 1;
}

void SetToolWindowStyle(HWND hwnd)
{
  SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  SetWindowPos(hwnd, NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void ClearNoParentNotify(HWND hwnd)
{
  SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY);
}

void RefreshNcActive(HWND hwnd) { SendMessageA(hwnd, WM_NCACTIVATE, GetActiveWindow() == hwnd, 0); }

HCURSOR SetWaitCursor(void) { return SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT)); }

int SendCtrlKey(HWND hwnd, UINT vk)
{
  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE ctrl = keys[VK_CONTROL];
  keys[VK_CONTROL] |= 0x80;
  SetKeyboardState(keys);
  SendMessageA(hwnd, WM_KEYDOWN, vk, 0);
  SendMessageA(hwnd, WM_KEYUP, vk, 0xC0000001);
  GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl;
  SetKeyboardState(keys);
  return 1;
}

void SetListItemHeight(HWND list, int item, int height)
{
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  SendMessageA(list, LB_SETITEMHEIGHT, item, height);
  SendMessageA(list, LB_SETTOPINDEX, 0, 0);
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

void CentreFenetreEcran(HWND hwnd)
{
  RECT rc;
  GetWindowRect(hwnd, &rc);
  int x = (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2;
  SetWindowPos(hwnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void ShowWindowInFront(HWND hwnd)
{
  if (!hwnd || !IsWindow(hwnd)) return;
  ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  /* WORKAROUND: without a window manager Wine raises whichever window takes
   * the keyboard focus above all others, its own owned windows included:
   * the window opened takes the activation, so that it stays in front. */
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
}
