/* What the patient form and its pages answer alike. */
#include "C/patientfile/FichePages.h"

#include <string.h>

#include <set>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "C/patientfile/FicheDialogs.h"

// Shared set-up, message handling and switching for the form's pages, plus ownership of the combo
// items they allocate. Pages are found through window properties on their owner, so switching
// reads what is shown from the windows and stores nothing. Item copies go from FichePageItemCopie
// into one process-wide set, then to a combo, and FichePageItemLibere frees a pointer only while
// that set holds it.
void FichePageInit(HWND page)
{
  Qctrl_RegisterPage(page);
  const AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  InitDlgLayout(page);
}

HWND FichePage(HWND owner, int prop) { return owner ? (HWND)GetPropA(owner, MAKEINTATOM(prop)) : NULL; }

INT_PTR FichePageMessage(HWND page, UINT msg, WPARAM wp, LPARAM lp, int style, int ficheColours, int *handled)
{
  *handled = 1;
  switch (msg) {
  case WM_ERASEBKGND:
    return PaintDialogBackground(page, (HDC)wp, style);
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
    // Leaving the switch clears *handled, so the caller's own default applies.
    if (!ficheColours) break;
    return CouleurFondFiche(msg, (HDC)wp, (HWND)lp);
  case WM_SETFOCUS:
    if (!ficheColours) break;
    SetFicheInputContext(page);
    return 0;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) ResizeDlgLayout(page);
    return 0;
  case WM_DESTROY:
    FreeDlgLayout(page);
    FreeDialogBackground(page);
    RemoveAllProps(page);
    return 0;
  default:
    break;
  }
  *handled = 0;
  return 0;
}

int SwitchPage(HWND owner, const int *ids, int count, int clicked)
{
  HWND shown = NULL;
  int shownId = 0;
  for (int i = 0; i < count && !shown; i++) {
    HWND p = FichePage(owner, ids[i]);
    // IsWindowVisible also needs visible parents: under a hidden owner no page counts as shown,
    // and the call returns 0 without switching.
    if (p && IsWindowVisible(p)) {
      shown = p;
      shownId = ids[i];
    }
  }
  HWND target = FichePage(owner, clicked);
  if (!target || !shown || target == shown) return shownId;
  ShowWindow(target, SW_SHOW);
  ShowWindow(shown, SW_HIDE);
  return clicked;
}

/* ---- Items the pages make ---- */

namespace {
std::set<void *> &Adoptes()
{
  static std::set<void *> items;
  return items;
}
}  // namespace

void FichePageItemAdopte(void *item)
{
  if (item) Adoptes().insert(item);
}

int FichePageItemLibere(void *item)
{
  // The erase comes before the free, so a second call for the same pointer returns 0.
  if (!item || !Adoptes().erase(item)) return 0;
  GlobalFree((HGLOBAL)item);
  return 1;
}

char *FichePageItemCopie(const char *item, int length)
{
  if (!item) return NULL;
  if (length <= 0) {
    // Length byte, code, length byte, label, with the low 7 bits as length: a 3-character code and
    // 5-character label give 1 + 3 + 1 + 5 = 10.
    const int code = (unsigned char)item[0] & 0x7F;
    length = 1 + code + 1 + ((unsigned char)item[1 + code] & 0x7F);
  }
  // GPTR zeroes the block, so two zero bytes follow the copied ones.
  char *copie = (char *)GlobalAlloc(GPTR, (size_t)length + 2);
  if (!copie) return NULL;
  memcpy(copie, item, (size_t)length);
  FichePageItemAdopte(copie);
  return copie;
}

int FichePageAjouteItem(HWND combo, const char *item, int length)
{
  char *copie = combo ? FichePageItemCopie(item, length) : NULL;
  if (!copie) return -1;
  LRESULT i;
  if (GetWindowLongA(combo, GWL_STYLE) & CBS_HASSTRINGS) {
    const int code = (unsigned char)copie[0] & 0x7F;
    const int n = (unsigned char)copie[1 + code] & 0x7F;
    // The masked length is at most 127, which leaves room for the terminator.
    char label[128];
    memcpy(label, copie + 2 + code, (size_t)n);
    label[n] = 0;
    i = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)label);
    // The string combo keeps its own text, so the copy travels as item data.
    if (i >= 0) SendMessageA(combo, CB_SETITEMDATA, (WPARAM)i, (LPARAM)copie);
  } else {
    i = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)copie);
  }
  // No entry holds the copy after a failed add, so it is released here.
  if (i < 0) FichePageItemLibere(copie);
  return i < 0 ? -1 : (int)i;
}
