/* The library's window classes: "SAISIE", the entry control (an edit with
 * the colours set by ordinals 12 and 13), "BOUTON", the button control,
 * "statique", the static text, and "QXCOMBO", the combo box. All are global
 * classes of the process, registered once.
 *
 * A "BOUTON" whose text carries the library's markup "BB:label^tip" shows
 * its label (an "&" underlines the next character) and, while the mouse
 * rests on it, its tip in a tooltip; the practice buttons of the main
 * window show their number so and their practice's name as the tip. A
 * button with state pictures is drawn by the pictures' own procedure. */
#include "maker/QCTRL32/QCTRL32.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

namespace {

WNDPROC g_editProc;
WNDPROC g_buttonProc;
WNDPROC g_staticProc;
WNDPROC g_comboProc;
int g_registered;

const char kFocusColourProp[] = "QctrlFocusColour";
const char kColourProp[] = "QctrlColour";

/* Colours are kept as property values; 0 means "never set", so they are stored plus one. */
void KeepColour(HWND w, const char *prop, COLORREF c) { SetPropA(w, prop, (HANDLE)(ULONG_PTR)((ULONG_PTR)c + 1)); }
COLORREF KeptColour(HWND w, const char *prop)
{
  ULONG_PTR v = (ULONG_PTR)GetPropA(w, prop);
  return v ? (COLORREF)(v - 1) : CLR_INVALID;
}

int IsEntry(HWND w)
{
  char cls[16] = "";
  return w && GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "SAISIE") == 0;
}

LRESULT CALLBACK EntryProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_NCDESTROY) {
    RemovePropA(w, kFocusColourProp);
    RemovePropA(w, kColourProp);
  }
  return CallWindowProcA(g_editProc, w, msg, wp, lp);
}

const char kTipProp[] = "QctrlTip";

/* The label and tip of a markup text; false for a plain text. */
bool SplitMarkup(HWND w, char *label, int labelSize, char *tip, int tipSize)
{
  char text[512] = "";
  DefWindowProcA(w, WM_GETTEXT, sizeof text, (LPARAM)text);
  if (strncmp(text, "BB:", 3) != 0) return false;
  const char *start = text + 3, *caret = strchr(start, '^');
  int n = caret ? (int)(caret - start) : (int)strlen(start);
  if (n >= labelSize) n = labelSize - 1;
  memcpy(label, start, n);
  label[n] = 0;
  snprintf(tip, tipSize, "%s", caret ? caret + 1 : "");
  return true;
}

/* The tooltip that shows the tip, made on first need and kept up to date. */
void UpdateTip(HWND w, const char *tip)
{
  HWND tt = (HWND)GetPropA(w, kTipProp);
  TOOLINFOA ti = {};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = GetParent(w);
  ti.uId = (UINT_PTR)w;
  ti.lpszText = (LPSTR)tip;
  if (!tt) {
    if (!tip[0]) return;
    tt = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                         w, NULL, NULL, NULL);
    if (!tt) return;
    SetPropA(w, kTipProp, tt);
    SendMessageA(tt, TTM_ADDTOOLA, 0, (LPARAM)&ti);
    return;
  }
  SendMessageA(tt, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

LRESULT CALLBACK ButtonProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_NCDESTROY) {
    HWND tt = (HWND)RemovePropA(w, kTipProp);
    if (tt) DestroyWindow(tt);
    return CallWindowProcA(g_buttonProc, w, msg, wp, lp);
  }
  char label[256], tip[256];
  /* The base button draws itself at once after these: drawn again here. */
  bool redraw = msg == WM_ENABLE || msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == BM_SETSTATE ||
                msg == WM_SETTEXT || msg == WM_LBUTTONUP || msg == WM_LBUTTONDOWN;
  if (msg == WM_PAINT && SplitMarkup(w, label, sizeof label, tip, sizeof tip)) {
    UpdateTip(w, tip);
    QctrlPaintMarkupButton(w, label);
    return 0;
  }
  LRESULT r = CallWindowProcA(g_buttonProc, w, msg, wp, lp);
  if (redraw && SplitMarkup(w, label, sizeof label, tip, sizeof tip)) {
    InvalidateRect(w, NULL, FALSE);
    UpdateWindow(w);
  }
  return r;
}

LRESULT CALLBACK StaticProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  return CallWindowProcA(g_staticProc, w, msg, wp, lp);
}

LRESULT CALLBACK ComboProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  return CallWindowProcA(g_comboProc, w, msg, wp, lp);
}

int Superclass(const char *base, const char *name, WNDPROC proc, WNDPROC *baseProc)
{
  WNDCLASSA wc;
  if (!GetClassInfoA(NULL, base, &wc)) return 0;
  *baseProc = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = name;
  wc.style |= CS_GLOBALCLASS;
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

int Qctrl_RegisterClasses(void)
{
  if (g_registered) return 1;
  g_registered = Superclass("EDIT", "SAISIE", EntryProc, &g_editProc) &&
                 Superclass("BUTTON", "BOUTON", ButtonProc, &g_buttonProc) &&
                 Superclass("STATIC", "statique", StaticProc, &g_staticProc) &&
                 Superclass("COMBOBOX", "QXCOMBO", ComboProc, &g_comboProc);
  return g_registered;
}

int Qctrl_SetEntryFocusColour(HWND entry, COLORREF colour)
{
  if (!IsEntry(entry)) return 0;
  KeepColour(entry, kFocusColourProp, colour);
  InvalidateRect(entry, NULL, TRUE);
  return 1;
}

int Qctrl_SetEntryColour(HWND entry, COLORREF colour)
{
  if (!IsEntry(entry)) return 0;
  KeepColour(entry, kColourProp, colour);
  InvalidateRect(entry, NULL, TRUE);
  return 1;
}

int Qctrl_EntryColours(HWND entry, COLORREF *focus, COLORREF *normal)
{
  if (!IsEntry(entry)) return 0;
  if (focus) *focus = KeptColour(entry, kFocusColourProp);
  if (normal) *normal = KeptColour(entry, kColourProp);
  return 1;
}

int Qctrl_SetComboColour(HWND combo, COLORREF colour)
{
  if (!combo || !IsWindow(combo)) return 0;
  KeepColour(combo, kColourProp, colour);
  InvalidateRect(combo, NULL, TRUE);
  return 1;
}

COLORREF Qctrl_ComboColour(HWND combo) { return KeptColour(combo, kColourProp); }
