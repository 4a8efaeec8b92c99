/* What every page of the practice sheet does alike, and the sheet's state
 * with its practitioner block. */
#include "C/acts/FicheCabinet.h"

#include <string.h>

#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"

// Gives the sheet's pages a common message handler and keeps one static state, whose practitioner
// block is a locked global allocation. The block is made on first request and handed out again
// until it is released. A page procedure passes its messages to the handler with its own
// background style.
INT_PTR FicheCabinetPageProc(HWND page, UINT msg, WPARAM wp, int style)
{
  switch (msg) {
  case WM_INITDIALOG:
    Qctrl_RegisterPage(page);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, style);
    // TRUE alone means handled; the 1 stored here is the answer Windows gets, that the background
    // is erased.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    /* Enter moves on to the next field */
    if (LOWORD(wp) == IDOK) PostMessageA(page, WM_NEXTDLGCTL, 0, 0);
    return TRUE;
  case WM_DESTROY:
    FreeDialogBackground(page);
    RemoveAllProps(page);
    break;
  }
  return FALSE;
}

namespace {

FicheCabinetEtat g_etat;

}  // namespace

FicheCabinetEtat *GetFicheCabinetEtat(void) { return &g_etat; }

void ResetFicheCabinetEtat(void)
{
  // Goes first: the blank state overwrites hBloc, without which the block can no longer be freed.
  LibereBlocPraticien();
  g_etat = FicheCabinetEtat();
}

DonneesPraticien *BlocPraticienFiche(void)
{
  if (g_etat.bloc) return g_etat.bloc;
  g_etat.hBloc = GlobalAlloc(GHND, sizeof(DonneesPraticien));
  if (!g_etat.hBloc) return NULL;
  g_etat.bloc = (DonneesPraticien *)GlobalLock(g_etat.hBloc);
  if (!g_etat.bloc) {
    GlobalFree(g_etat.hBloc);
    g_etat.hBloc = NULL;
  }
  return g_etat.bloc;
}

void LibereBlocPraticien(void)
{
  if (!g_etat.hBloc) return;
  GlobalUnlock(g_etat.hBloc);
  GlobalFree(g_etat.hBloc);
  g_etat.hBloc = NULL;
  g_etat.bloc = NULL;
}

int LitBlocPraticienCabinet(int cabinet)
{
  DonneesPraticien *b = BlocPraticienFiche();
  if (!b) return 0;
  // The block may still hold an earlier practice, so it is cleared before the copy.
  memset(b, 0, sizeof *b);
  return Vizova_CopyPracticeBlock(cabinet, b);
}
