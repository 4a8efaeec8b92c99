/* The coding page's amounts: the bases of its codes and the rules that put
 * them into the four amount fields, the tariff of a CCAM code into a field,
 * the frames of the qualifiers a raised amount lacks, and the width guard
 * of amount fields. */
#include "C/acts/PageTarif.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum { COULEUR_CADRE = 12, MONTANT_CHAMP_MAX = 999999 };

/* The four amount columns: field, qualifier, flag number. */
const int kMontants[4] = {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4};
const int kQualifs[4] = {IDC_TARIF_QUALIF1, IDC_TARIF_QUALIF2, IDC_TARIF_QUALIF3, IDC_TARIF_QUALIF4};

/* The NGAP base of key letters for a coefficient (hundredths) with the
 * letters' value at `date`; *euros: 1 when it is in euros. 0 for no letters
 * or letters the table lacks. */
int32_t BaseNgap(const char *lettres5, int32_t coef, PackedDate date, int *euros)
{
  *euros = 0;
  char lettres[6];
  memcpy(lettres, lettres5, 5);
  lettres[5] = 0;
  if (lettres[0] <= ' ' || !ReadCodeSS(lettres)) return 0;
  return CalculMontantCoefLettre(GetCodeSSRecord(), coef, date, euros);
}

/* One column's rule: its flag cleared; a zero amount takes the base unless
 * the qualifier begins with 'G' (a free act); an amount above a nonzero base
 * with a blank qualifier sets the flag. */
void RegleColonne(HWND page, int colonne, int32_t base)
{
  int32_t *flag = &GetFicheActeEtat()->qualifManquant[colonne];
  *flag = 0;
  char qualif[16];
  GetDlgItemTrimmed(page, kQualifs[colonne], qualif, sizeof qualif);
  const int32_t montant = MontantTarif(page, kMontants[colonne]);
  if (montant == 0 && qualif[0] != 'G') SetMontantEtAutre(page, kMontants[colonne], base);
  else if (base != 0 && base < montant && !qualif[0]) *flag = 1;
}

/* The act as the page holds it now, for the bases. */
NactePara ActeDeLaPage(HWND page, const char *code)
{
  NactePara copie = *ActePageTarif();
  char texte[16];
  Zeruda_GetItemTextPadded(page, IDC_TARIF_LETTRE, texte, 5);
  memcpy(copie.lettreCle, texte, 5);
  GetDlgItemTextA(page, IDC_TARIF_COEF1, texte, sizeof texte);
  copie.coef1 = ParseMontant2Dec(texte);
  GetDlgItemTextA(page, IDC_TARIF_COEF2, texte, sizeof texte);
  copie.coef2 = ParseMontant2Dec(texte);
  Zeruda_GetItemTextPadded(page, IDC_TARIF_QUALIF1, texte, 5);
  memcpy(copie.codeMontant1, texte, 5);
  Zeruda_GetItemTextPadded(page, IDC_TARIF_QUALIF2, texte, 5);
  memcpy(copie.codeMontant2, texte, 5);
  copie.numTranspo = (uint16_t)Dadodor_NumeroCodeTranspo(GetDlgItem(page, IDC_TARIF_TRANSPO), copie.cabinet,
                                                         GetDateActeCourant());
  copie.euro = Coche150(page) ? 'O' : 'N';
  memset(copie.codeCCAM, 0, sizeof copie.codeCCAM);
  memcpy(copie.codeCCAM, code, strnlen(code, 7));
  copie.marqueCCAM = code[0] ? ACTE_MARQUE_CCAM : 0;
  return copie;
}

/* The amount of a care line's own column. */
int32_t MontantCategorieLigne(const uint8_t *ligne)
{
  int offset = 0;
  switch (ligne[LH_COLONNE]) {
  case 'A': offset = LH_MONTANT_A; break;
  case 'C': offset = LH_MONTANT_C; break;
  case 'S': offset = LH_MONTANT_S; break;
  default: return 0;
  }
  int32_t m;
  memcpy(&m, ligne + offset, 4);
  return m;
}

}  // namespace

void CalculMontantsPageCCAM(HWND page)
{
  if (!page) return;
  const PackedDate date = GetDateActeCourant();
  char texte[16], code[8];
  GetDlgItemTrimmed(page, IDC_TARIF_CCAM, texte, sizeof texte);
  NormaliseCodeCCAM(texte, code);
  int32_t tarif = 0;
  int ccam = 0;
  if (code[0] && CodeDansReference(page, code, date)) {
    tarif = TarifReference(page, code, date);
    ccam = 1;
  } else if (code[0]) {
    ccam = TarifCCAMBisChamp(page, code, &tarif, NULL, 0);
  }
  const NactePara copie = ActeDeLaPage(page, code);

  int32_t base1 = tarif, base2 = tarif;
  int euros = 1;
  if (!ccam) {
    int euros1 = 0, euros2 = 0;
    base1 = BaseNgap(copie.lettreCle, copie.coef1, date, &euros1);
    base2 = BaseNgap(copie.lettreCle, copie.coef2, date, &euros2);
    if (!euros1 && Coche150(page)) base1 = ConvertitFrancsEnEuros(base1);
    if (!euros2 && Coche150(page)) base2 = ConvertitFrancsEnEuros(base2);
    euros = euros1 || euros2;
  }
  if (euros && !Coche150(page)) CheckDlgButton(page, IDC_TARIF_EUROS, BST_CHECKED);

  RegleColonne(page, 0, base1);
  RegleColonne(page, 1, base2);
  /* The low-income cover's ceiling, when the act has one, bounds the third and fourth. */
  const int32_t plafond = GetMontantCMU_PRMAtDateActe(&copie, date);
  RegleColonne(page, 2, plafond ? plafond : base1);
  RegleColonne(page, 3, plafond ? plafond : base2);

  InvalidateRect(page, NULL, TRUE);
  EnableWindow(GetDlgItem(page, IDC_TARIF_EUROS), FALSE);
  /* The charges page's cost breakdown follows the first amount once that page is built. */
}

void AfficheTarifCCAM(HWND page, int controle, int32_t tarif, uint8_t *ligne)
{
  const NactePara *a = ActePageTarif();
  const char *qualif;
  int32_t montant;
  if (ligne) {
    qualif = (const char *)ligne + LH_QUALIF;
    montant = MontantCategorieLigne(ligne);
  } else if (controle == IDC_TARIF_MONTANT1 || controle == IDC_TARIF_MONTANT3) {
    qualif = a->codeMontant1;
    montant = a->montant1;
  } else {
    qualif = a->codeMontant2;
    montant = a->montant2;
  }
  if (qualif[0] == 'G' && montant == 0) return;
  if (MontantTarif(page, controle) != 0) return;
  SetMontantEtAutre(page, controle, tarif);
}

void FormatMontantChamp(HWND window, int controle)
{
  char texte[16] = "";
  GetDlgItemTextA(window, controle, texte, 9);
  const long valeur = strtol(texte, NULL, 10);
  if (valeur <= MONTANT_CHAMP_MAX) return;
  char court[16];
  snprintf(court, sizeof court, "%ld", valeur / 10);
  court[7] = 0;
  SetDlgItemTextA(window, controle, court);
  SendDlgItemMessageA(window, controle, EM_SETSEL, 7, 7);
}

void DessineCadresQualif(HWND page, HDC dc)
{
  const FicheActeEtat *e = GetFicheActeEtat();
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  const int16_t etat = l->modeEditionActe ? l->modeEditionActe() : 0;
  if (!e->appelUnitaire && etat != 9 && etat != 12) return;
  for (int i = 0; i < 4; i++) {
    HWND combo = GetDlgItem(page, kQualifs[i]);
    if (!e->qualifManquant[i] || !combo || !IsWindowVisible(combo)) continue;
    RECT r;
    GetChildRect(combo, page, &r);
    /* One pixel outside: the frame's right and bottom edges lie on the rectangle's own. */
    r.left--;
    r.top--;
    DrawFrame3DPens(dc, &r, COULEUR_CADRE, COULEUR_CADRE);
  }
}
