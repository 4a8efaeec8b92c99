/* The replacement amounts of an act (dialog 800): four amounts in euros
 * that replace the act's own when its amounts are still in francs, each
 * shown beside its value in francs. */
#include "C/acts/PageTarif.h"

#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ActsIds.h"

namespace {

/* The four amounts in the order of the act's replacement amounts (+92, +96,
 * +100, +104). */
const int kChamps[4] = {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4};

void Conversions(HWND dlg)
{
  for (int id : kChamps) SetMontantTarif(dlg, CompagnonMontant(id), ConvertitEurosEnFrancs(MontantTarif(dlg, id)));
  SetTexteTarif(dlg, IDC_TARIF_SYMBOLE1, "F");
  SetTexteTarif(dlg, IDC_TARIF_SYMBOLE2, "F");
}

void Init(HWND dlg)
{
  const NactePara *a = ActePageTarif();
  int32_t m[4];
  if (a->regleMontants == ACTE_REGLE_REMPLACEMENT) {
    memcpy(m, a->montantsRempl, sizeof m);
  } else {
    m[0] = a->montant1;
    m[1] = a->montant2;
    m[2] = a->montant3 ? a->montant3 : a->montant1;
    m[3] = a->montant4 ? a->montant4 : a->montant2;
    if (a->euro != 'O')
      for (int32_t &v : m) v = ConvertitFrancsEnEuros(v);
  }
  for (int i = 0; i < 4; i++) {
    Qctrl_SetEuroField(dlg, kChamps[i], 1);
    SendDlgItemMessageA(dlg, kChamps[i], EM_LIMITTEXT, 8, 0);
    SetMontantTarif(dlg, kChamps[i], m[i]);
  }
  Conversions(dlg);
}

void Enregistre(HWND dlg)
{
  NactePara *a = ActePageTarif();
  for (int i = 0; i < 4; i++) a->montantsRempl[i] = MontantTarif(dlg, kChamps[i]);
  a->regleMontants = ACTE_REGLE_REMPLACEMENT;
}

}  // namespace

INT_PTR CALLBACK MontantsSubstitution_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Init(dlg);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK: /* Enter goes on to the next field */
      PostMessageA(dlg, WM_NEXTDLGCTL, 0, FALSE);
      return TRUE;
    case IDC_SUBST_ENREGISTRER:
      /* The amounts go into the caller's act; the dialog ends as Cancel does. */
      Enregistre(dlg);
      EndDialog(dlg, 0);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    case IDC_TARIF_MONTANT1:
    case IDC_TARIF_MONTANT2:
    case IDC_TARIF_MONTANT3:
    case IDC_TARIF_MONTANT4:
      if (HIWORD(wp) == EN_CHANGE && !GetFicheActeEtat()->remplissageTarif) Conversions(dlg);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
