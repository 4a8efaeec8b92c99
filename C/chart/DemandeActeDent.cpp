/* The confirmation of a change on the chart (dialog 157): kind 1 a
 * validation, 2 a move, 3 a deletion, of the working line (its label and
 * first zone), with the destination of the chart state's DentCible, and for
 * several selected lines the box "all lines" (never for a move). */
#include <stdio.h>

#include "C/chart/BoucheMain.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"

namespace {

// Reads the wording held by one of the dialog's own items. The buffer is emptied first, so a
// missing item gives an empty string instead of the text left by an earlier call.
void Texte(HWND dlg, int id, char *out, int size)
{
  out[0] = 0;
  GetDlgItemTextA(dlg, id, out, size);
}

BOOL OnInitDialog(HWND dlg, LPARAM param)
{
  // The low word is the kind and the high word the line count: 196609 (3 * 65536 + 1) is a
  // validation of three lines.
  const int sorte = (int)(param & 0xFFFF), nombre = (int)((param >> 16) & 0xFFFF);
  // With the box destroyed, the IDOK branch finds no such item and answers 1, never 2.
  if (nombre < 2 || sorte == DEMANDE_DEPLACEMENT)
    if (HWND b = GetDlgItem(dlg, IDC_DEMANDE_TOUTES)) DestroyWindow(b);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  SetDlgItemFont(dlg, IDC_DEMANDE_LIBELLE, 4);
  SetDlgItemFont(dlg, IDC_DEMANDE_QUESTION, 4);
  char texte[128];
  Texte(dlg,
        sorte == DEMANDE_VALIDATION ? IDC_DEMANDE_TEXTE_VALIDE
        : sorte == DEMANDE_DEPLACEMENT ? IDC_DEMANDE_TEXTE_DEPLACE : IDC_DEMANDE_TEXTE_EFFACE,
        texte, sizeof texte);
  SetDlgItemTextA(dlg, IDC_DEMANDE_QUESTION, texte);
  SetWindowTextA(dlg, texte);
  const soinW *s = GetSoinW();
  char libelle[24];
  // The precision stops the read at 20 characters even if the label field has no terminator; the
  // padding this adds is trimmed next.
  snprintf(libelle, sizeof libelle, "%-*.*s", 20, 20, s->libelle);
  Qctrl_Trim(libelle);
  SetDlgItemTextA(dlg, IDC_DEMANDE_LIBELLE, libelle);
  char dent[16];
  snprintf(dent, sizeof dent, "%d", s->zones[0]);
  SetDlgItemTextA(dlg, IDC_DEMANDE_DENT, dent);
  // The order of the tests matters: 1 gives the no-tooth wording even for a validation. Otherwise
  // a deletion or move shows a target such as 26 as "26", while 10 or less falls back to the
  // line's first zone.
  const int16_t cible = GetEtatSchema()->DentCible;
  if (cible == 1)
    Texte(dlg, IDC_DEMANDE_TEXTE_SANS_DENT, texte, sizeof texte);
  else if (sorte == DEMANDE_VALIDATION)
    Texte(dlg, IDC_DEMANDE_TEXTE_REALISES, texte, sizeof texte);
  else if (cible > 10)
    snprintf(texte, sizeof texte, "%d", cible);
  else
    snprintf(texte, sizeof texte, "%s", dent);
  SetDlgItemTextA(dlg, IDC_DEMANDE_CIBLE, texte);
  ActiveFenetresSaisie(0);
  return TRUE;
}

// Both ways out pass here, to undo the disabling done in OnInitDialog. The entry windows are
// enabled before the dialog is hidden, so that Windows can give them the activation back.
void Termine(HWND dlg, INT_PTR reponse)
{
  ActiveFenetresSaisie(1);
  ShowWindow(dlg, SW_HIDE);
  EndDialog(dlg, reponse);
}

INT_PTR CALLBACK DemandeActeDentDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: return OnInitDialog(dlg, lp);
  case WM_COMMAND:
    if (LOWORD(wp) == IDCANCEL) {
      Termine(dlg, 0);
      return TRUE;
    }
    if (LOWORD(wp) == IDOK) {
      Termine(dlg, GetDlgItem(dlg, IDC_DEMANDE_TOUTES) && IsDlgItemChecked(dlg, IDC_DEMANDE_TOUTES) ? 2 : 1);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

}  // namespace

int DemandeActeDent(HWND owner, int sorteEtNombre)
{
  const int sorte = sorteEtNombre & 0xFFFF;
  if (sorte < DEMANDE_VALIDATION || sorte > DEMANDE_SUPPRESSION) return 0;
  const INT_PTR r = ModalAxDialog(GetAppHandles()->hInst, IDD_DEMANDE_ACTE_DENT, owner, DemandeActeDentDlgProc,
                                  (LPARAM)(unsigned)sorteEtNombre);
  // Any result other than 1 or 2 counts as cancelled.
  return r == 1 || r == 2 ? (int)r : 0;
}
