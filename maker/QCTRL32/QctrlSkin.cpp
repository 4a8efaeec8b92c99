/* The skin of the controls library: dialog backgrounds and list colours. */
#include "maker/QCTRL32/QCTRL32.h"

namespace {

/* Unskinned dialogs keep the system's button face (the colour the program's
 * dialog brush takes too), shaded panels fade from the button highlight to
 * it; lists are white with black text. */
const COLORREF kDefaultSkin[QCTRL_SKIN_COUNT] = {
  CLR_INVALID,         /* QCTRL_SKIN_DIALOG: COLOR_BTNFACE */
  CLR_INVALID,         /* QCTRL_SKIN_PANEL: COLOR_BTNHIGHLIGHT */
  RGB(255, 255, 255),  /* QCTRL_SKIN_LIST */
  RGB(0, 0, 0),        /* QCTRL_SKIN_LIST_TEXT */
};

/* The system colour an unskinned entry keeps; CLR_INVALID for the lists,
 * which then are not skinned at all. */
COLORREF SystemColourOf(int which)
{
  switch (which) {
  case QCTRL_SKIN_DIALOG: return GetSysColor(COLOR_BTNFACE);
  case QCTRL_SKIN_PANEL: return GetSysColor(COLOR_BTNHIGHLIGHT);
  case QCTRL_SKIN_LIST_TEXT: return GetSysColor(COLOR_WINDOWTEXT);
  }
  return CLR_INVALID;
}

struct Skin {
  COLORREF colours[QCTRL_SKIN_COUNT];
  HBRUSH listBrush;    /* made on first use, remade when the list colour changes */
};

Skin &TheSkin()
{
  static Skin s = {{kDefaultSkin[0], kDefaultSkin[1], kDefaultSkin[2], kDefaultSkin[3]}, NULL};
  return s;
}

/* The shaded panel of a window: a bitmap of its client size, kept under this property. */
const char kPanelProp[] = "QctrlPanelBitmap";

HBITMAP MakePanelBitmap(HDC dc, int w, int h)
{
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  if (!bmp) return NULL;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  COLORREF top = Qctrl_SkinColour(QCTRL_SKIN_PANEL);
  COLORREF bottom = Qctrl_SkinColour(QCTRL_SKIN_DIALOG);
  TRIVERTEX v[2] = {};
  v[0].x = 0; v[0].y = 0;
  v[0].Red = (COLOR16)(GetRValue(top) << 8); v[0].Green = (COLOR16)(GetGValue(top) << 8); v[0].Blue = (COLOR16)(GetBValue(top) << 8);
  v[1].x = w; v[1].y = h;
  v[1].Red = (COLOR16)(GetRValue(bottom) << 8); v[1].Green = (COLOR16)(GetGValue(bottom) << 8); v[1].Blue = (COLOR16)(GetBValue(bottom) << 8);
  GRADIENT_RECT gr = {0, 1};
  if (!GdiGradientFill(mem, v, 2, &gr, 1, GRADIENT_FILL_RECT_V)) {
    HBRUSH b = CreateSolidBrush(bottom);
    RECT r = {0, 0, w, h};
    FillRect(mem, &r, b);
    DeleteObject(b);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  return bmp;
}

}  // namespace

COLORREF Qctrl_SkinColour(int which)
{
  if (which < 0 || which >= QCTRL_SKIN_COUNT) return CLR_INVALID;
  COLORREF c = TheSkin().colours[which];
  return c == CLR_INVALID ? SystemColourOf(which) : c;
}

void Qctrl_SetSkinColour(int which, COLORREF colour)
{
  if (which < 0 || which >= QCTRL_SKIN_COUNT) return;
  Skin &s = TheSkin();
  s.colours[which] = colour;
  if (which == QCTRL_SKIN_LIST && s.listBrush) {
    DeleteObject(s.listBrush);
    s.listBrush = NULL;
  }
}

void Qctrl_ResetSkin(void)
{
  for (int i = 0; i < QCTRL_SKIN_COUNT; i++) Qctrl_SetSkinColour(i, kDefaultSkin[i]);
}

int Qctrl_PaintDialogBackground(HWND window, HDC dc, int style)
{
  if (!window || !dc) return 0;
  RECT rc;
  GetClientRect(window, &rc);
  if (style == 1) {
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HBITMAP bmp = (HBITMAP)GetPropA(window, kPanelProp);
    BITMAP bm = {};
    if (bmp && (!GetObjectA(bmp, sizeof bm, &bm) || bm.bmWidth != w || bm.bmHeight != h)) {
      DeleteObject(bmp);
      RemovePropA(window, kPanelProp);
      bmp = NULL;
    }
    if (!bmp && w > 0 && h > 0) {
      bmp = MakePanelBitmap(dc, w, h);
      if (bmp) SetPropA(window, kPanelProp, (HANDLE)bmp);
    }
    if (bmp) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, bmp);
      BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
      return 1;
    }
  }
  HBRUSH b = CreateSolidBrush(Qctrl_SkinColour(QCTRL_SKIN_DIALOG));
  FillRect(dc, &rc, b);
  DeleteObject(b);
  return 1;
}

void Qctrl_FreeDialogBackground(HWND window)
{
  if (!window) return;
  HBITMAP bmp = (HBITMAP)RemovePropA(window, kPanelProp);
  if (bmp) DeleteObject(bmp);
}

COLORREF Qctrl_ListTextColour(HWND, void *, void *)
{
  return Qctrl_SkinColour(QCTRL_SKIN_LIST_TEXT);
}

COLORREF Qctrl_ControlTextColour(HWND control)
{
  if (control && !IsWindowEnabled(control)) return GetSysColor(COLOR_GRAYTEXT);
  return Qctrl_ListTextColour(control, NULL, NULL);
}

HBRUSH Qctrl_ListBrush(HWND)
{
  Skin &s = TheSkin();
  if (s.colours[QCTRL_SKIN_LIST] == CLR_INVALID) return NULL;
  if (!s.listBrush) s.listBrush = CreateSolidBrush(s.colours[QCTRL_SKIN_LIST]);
  return s.listBrush;
}

int Qctrl_ShowAppearanceDialog(HWND, HWND) { return 0; }
