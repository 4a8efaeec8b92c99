/* The coding page's small helpers: its host and act, its fields' texts and
 * amounts, the other currency, the picker library's name. The page's state
 * itself lives in FicheActeEtat (FicheActe.h). */
#include "C/acts/PageTarif.h"

#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ActsIds.h"

namespace {

const char kModuleChoixCCAM[] = "Didivo32.dll";
const char *moduleChoixCCAM = kModuleChoixCCAM;

}  // namespace

NactePara *ActePageTarif(void) { return GetNactePara(); }

HWND HotePageTarif(HWND page) { return page ? GetParent(page) : NULL; }

void SetTexteTarif(HWND page, int id, const char *texte)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // A counter rather than a flag, so nested fills stay marked until the outermost ends. Setting
  // the text sends EN_CHANGE before the call returns, and a change handler that finds the counter
  // nonzero can tell a fill from typing.
  e->remplissageTarif++;
  SetDlgItemTextA(page, id, texte ? texte : "");
  e->remplissageTarif--;
}

void SetMontantTarif(HWND page, int id, int32_t montant)
{
  char texte[32];
  // The amount is formatted at width 14, then copied because the trim works in place on this
  // buffer.
  strcpy(texte, FormatMontantLargeur(montant, 14));
  Qctrl_Trim(texte);
  SetTexteTarif(page, id, texte);
}

int32_t MontantTarif(HWND page, int id) { return GetDlgItemMontant(page, id); }

// Returns 0 for a control outside the four amount fields; SetMontantEtAutre then writes the one
// field only.
int CompagnonMontant(int controle)
{
  switch (controle) {
  case IDC_TARIF_MONTANT1: return IDC_TARIF_AUTRE1;
  case IDC_TARIF_MONTANT2: return IDC_TARIF_AUTRE2;
  case IDC_TARIF_MONTANT3: return IDC_TARIF_AUTRE3;
  case IDC_TARIF_MONTANT4: return IDC_TARIF_AUTRE4;
  }
  return 0;
}

int32_t AutreDevise(int32_t montant, int euros)
{
  return euros ? ConvertitEurosEnFrancs(montant) : ConvertitFrancsEnEuros(montant);
}

int Coche150(HWND page) { return IsDlgButtonChecked(page, IDC_TARIF_EUROS) == BST_CHECKED; }

// The euro box tells the unit of `montant`, so set the box before calling, or the companion field
// gets the conversion in the wrong direction.
void SetMontantEtAutre(HWND page, int controle, int32_t montant)
{
  SetMontantTarif(page, controle, montant);
  if (CompagnonMontant(controle)) SetMontantTarif(page, CompagnonMontant(controle), AutreDevise(montant, Coche150(page)));
}

// The pointer is kept, not the text: the string must outlive its use here. NULL restores the
// default name.
void SetModuleChoixCCAMPourTests(const char *module) { moduleChoixCCAM = module ? module : kModuleChoixCCAM; }

const char *ModuleChoixCCAM(void) { return moduleChoixCCAM; }
