/* The splitter handling of a list's column header: one drag at a time, on
 * the user-interface thread. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <windows.h>

namespace {

struct Glisse {
  HWND dialog;
  int decalage;   /* cursor x minus the splitter's left edge at the button-down */
};
Glisse g_glisse = {NULL, 0};

RECT RectEnfant(HWND dialog, HWND c)
{
  RECT r;
  GetWindowRect(c, &r);
  MapWindowPoints(NULL, dialog, (POINT *)&r, 2);
  return r;
}

}  // namespace

int Zeruda_SplitterHandling(HWND dialog, UINT msg, WPARAM wp, LPARAM lp, int splitter, int list, int margeGauche,
                            int margeDroite)
{
  (void)wp;
  HWND s = dialog ? GetDlgItem(dialog, splitter) : NULL;
  HWND l = dialog ? GetDlgItem(dialog, list) : NULL;
  if (!s || !l) return ZERUDA_SPLITTER_IGNORE;
  const bool enCours = g_glisse.dialog == dialog && GetCapture() == dialog;
  const int x = (short)LOWORD(lp);
  switch (msg) {
  case WM_SETCURSOR:
    SetCursor(LoadCursor(NULL, IDC_SIZEWE));
    return ZERUDA_SPLITTER_PRIS;
  case WM_LBUTTONDOWN: {
    const RECT r = RectEnfant(dialog, s);
    g_glisse.dialog = dialog;
    g_glisse.decalage = x - r.left;
    SetCapture(dialog);
    SetCursor(LoadCursor(NULL, IDC_SIZEWE));
    return ZERUDA_SPLITTER_PRIS;
  }
  case WM_MOUSEMOVE: {
    if (!enCours) {
      SetCursor(LoadCursor(NULL, IDC_SIZEWE));
      return ZERUDA_SPLITTER_PRIS;
    }
    const RECT r = RectEnfant(dialog, s);
    const RECT rl = RectEnfant(dialog, l);
    int gauche = x - g_glisse.decalage;
    if (gauche > r.right - margeDroite) gauche = r.right - margeDroite;
    if (gauche < rl.left + margeGauche) gauche = rl.left + margeGauche;
    if (gauche == r.left) return ZERUDA_SPLITTER_PRIS;
    MoveWindow(s, gauche, r.top, r.right - gauche, r.bottom - r.top, TRUE);
    InvalidateRect(l, NULL, TRUE);
    return ZERUDA_SPLITTER_DEPLACE;
  }
  case WM_LBUTTONUP:
  case WM_CAPTURECHANGED:
    if (g_glisse.dialog == dialog) {
      g_glisse.dialog = NULL;
      if (msg == WM_LBUTTONUP && GetCapture() == dialog) ReleaseCapture();
      return ZERUDA_SPLITTER_PRIS;
    }
    return ZERUDA_SPLITTER_IGNORE;
  default:
    return ZERUDA_SPLITTER_IGNORE;
  }
}
