/* The cost breakdown of an act (CalculChargesActe): its fabrication cost,
 * its structure charges and margins from the practice's cost rates, into
 * the act's complement ActeParact2Rec. The charges page shows it; the batch
 * act update and the cost rates compute it without a page. */
#include "C/acts/FicheActe.h"

#include "C/acts/ActsLaterDevis.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "res/ActsIds.h"

void VentileChargesActe(int32_t structure, int32_t fabrication, int32_t montant, int32_t montantDate,
                        ActeParact2Rec *c)
{
  c->tauxStructure = structure;
  c->tauxFabrication = fabrication;
  /* as reals: an integer division would give 0 */
  const double fab = (double)fabrication * (double)montant / 10000.0;
  double h;
  if (c->suitTaux == 'O') {
    c->charges = (int32_t)fab;
    h = (double)fabrication - (double)structure + 10000.0;
  } else {
    h = 10000.0 - (double)structure;
  }
  /* h = 0 (a structure rate of 100 %): the first value is left as it was */
  if (h != 0) c->ventilation[0] = (int32_t)((double)c->charges / h * 10000.0);
  c->ventilation[1] = (int32_t)(h / 10000.0 * (double)montant) - c->charges;
  c->ventilation[2] = c->ventilation[1] + montantDate - montant;
  c->ventilation[3] = montant - c->ventilation[1] - c->ventilation[0];
  c->ventilation[4] = montantDate - c->ventilation[2] - c->ventilation[0];
  c->ventilation[5] = montant;
  c->ventilation[6] = montantDate;
}

int32_t TauxStructureCabinet(void)
{
  return ReadTauxChargeSELActif(NULL) ? ReadTauxChargeStructureSEL(NULL, "TauxChargeSEL_Resultat", 0)
                                      : ReadTauxChargeStructure(NULL, "TauxChargeResultat", 0);
}

void CalculChargesActe(HWND page, int32_t montant, int valeur, int32_t date)
{
  ActeParact2Rec *c = GetActeParact2();
  NactePara *a = GetNactePara();
  int32_t structure, fabrication;
  if (page) {
    c->charges = GetDlgItemMontant(page, IDC_CHARGES_MONTANT);
    structure = GetDlgItemMontant(page, IDC_CHARGES_TAUX_STRUCTURE);
    fabrication = GetDlgItemMontant(page, IDC_CHARGES_TAUX_FABRICATION);
    c->suitTaux = IsDlgButtonChecked(page, IDC_CHARGES_SUIT_TAUX) == BST_CHECKED ? 'O' : 0;
  } else {
    structure = TauxStructureCabinet();
    fabrication = ReadTauxChargeFabrication(NULL, "TauxChargeFabrication_Resultat", 0);
  }
  VentileChargesActe(structure, fabrication, montant, Datas55AtDateActe(a, valeur, date, NULL), c);
  if (!page) return;
  const int deux = a->euro == 'O';
  if (c->suitTaux == 'O') SetDlgItemMontantFmt(page, IDC_CHARGES_MONTANT, c->charges, deux);
  SetDlgItemMontantFmt(page, IDC_CHARGES_VENTILATION0, c->ventilation[0], deux);
  SetDlgItemMontantFmt(page, IDC_CHARGES_VENTILATION0 + 1, c->ventilation[0], deux);
  for (int i = 1; i < 7; i++) SetDlgItemMontantFmt(page, IDC_CHARGES_VENTILATION1 + i - 1, c->ventilation[i], deux);
}

int32_t PrixLaboActe(const ActeParact2Rec *c)
{
  /* a laboratory index outside 0-4 names no price: the charges stay */
  return c->labo >= 0 && c->labo <= 4 ? c->prixLabo[c->labo] : c->charges;
}
