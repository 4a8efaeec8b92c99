/* The library's window classes: "SAISIE", the entry control (an edit with
 * the colours set by ordinals 12 and 13), "BOUTON", the button control, and
 * "statique", the static text.
 * Both are global classes of the process, registered once. */
#include "maker/QCTRL32/QCTRL32.h"

namespace {

WNDPROC g_editProc;
WNDPROC g_buttonProc;
WNDPROC g_staticProc;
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

LRESULT CALLBACK ButtonProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  return CallWindowProcA(g_buttonProc, w, msg, wp, lp);
}

LRESULT CALLBACK StaticProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  return CallWindowProcA(g_staticProc, w, msg, wp, lp);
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
                 Superclass("STATIC", "statique", StaticProc, &g_staticProc);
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
