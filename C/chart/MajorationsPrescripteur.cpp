/* The prescriber block of the act sheet: controls 217-235 of the
 * complements page (tab 1001) beside the majorations page, filled and read
 * with the majorations from the CCAM detail's prescriber fields (200, 281,
 * 285, 287, 295, 342, 369, 396). The page itself keeps its FINESS entries
 * in step and checks the identification number (C/acts/PageComplements.cpp). */
#include "C/chart/MajorationsInterne.h"

#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/ActsIds.h"

namespace {

/* Control `id`'s text, trimmed, into a fixed-width field (NUL-padded). */
void ChampTexte(HWND page, int id, char *champ, int n)
{
  char t[64] = "";
  GetDlgItemTextA(page, id, t, sizeof t);
  Qctrl_Trim(t);
  memset(champ, 0, (size_t)n);
  memcpy(champ, t, strnlen(t, (size_t)n));
}

void Texte(HWND page, int id, const char *champ, int n)
{
  char t[64];
  CopieChampTrim(champ, (size_t)n, t);
  SetDlgItemTextA(page, id, t);
}

}  // namespace

HWND PagePrescripteur(HWND w)
{
  HWND page = GetPageFicheActe(GetParent(w), IDC_ONGLET_COMPLEMENTS);
  /* In single-act use the block is not on the page. */
  return page && GetDlgItem(page, IDC_COMPL_FINESS) ? page : NULL;
}

void PreparePrescripteur(HWND page)
{
  FillComboNumerosFiness(GetDlgItem(page, IDC_COMPL_ETABLISSEMENTS));
  FillComboCbt55(GetDlgItem(page, IDC_COMPL_TYPES));
  FillComboCbt52(GetDlgItem(page, IDC_COMPL_JUSTIFICATIFS));
}

void RemplitPrescripteur(HWND page, const soinW2 *d)
{
  char t[64];
  CopieChampTrim(d->finess, sizeof d->finess, t);
  SetDlgItemTextA(page, IDC_COMPL_FINESS, t);
  SendDlgItemMessageA(page, IDC_COMPL_FINESS, EM_SETMODIFY, FALSE, 0);
  SelectNumeroFiness(page, t);
  SetDlgItemDate(page, IDC_COMPL_DATE_PRESCRIPTION, d->datePrescription);
  char ident[11] = "";
  if (d->identPrescripteur[0]) {
    char packe[9];
    memcpy(packe, d->identPrescripteur, 8);
    packe[8] = (char)d->cleIdent;
    UnpackIdentSS(packe, ident);
  }
  SetDlgItemTextA(page, IDC_COMPL_IDENT, ident);
  char code[3] = {d->justificatif[0], d->justificatif[1], 0};
  CheckDlgButton(page, IDC_COMPL_JUSTIFICATIF, code[0] ? BST_CHECKED : BST_UNCHECKED);
  ComboSelectCodeOrFirst(page, IDC_COMPL_JUSTIFICATIFS, code);
  Texte(page, IDC_COMPL_NOM, d->nomPrescripteur, (int)sizeof d->nomPrescripteur);
  Texte(page, IDC_COMPL_PRENOM, d->prenomPrescripteur, (int)sizeof d->prenomPrescripteur);
  const char type[2] = {d->typePrescripteur, 0};
  ComboSelectCodeOrFirst(page, IDC_COMPL_TYPES, type);
}

int LitPrescripteur(HWND page, LigneHisto *ligne)
{
  soinW2 *d = &ligne->soin2;
  int reponse = 0;
  ChampTexte(page, IDC_COMPL_FINESS, d->finess, (int)sizeof d->finess);
  char texteDate[16] = "";
  GetDlgItemTextA(page, IDC_COMPL_DATE_PRESCRIPTION, texteDate, sizeof texteDate);
  Qctrl_Trim(texteDate);
  const int32_t date = GetDlgItemDate(page, IDC_COMPL_DATE_PRESCRIPTION);
  /* A date after the care, or a text that is no date, is to be corrected:
   * the prescription would otherwise be dropped without a word. */
  if ((date > 0 && date > ligne->soin.date) || (date <= 0 && texteDate[0])) reponse = IDC_COMPL_DATE_PRESCRIPTION;
  d->datePrescription = date > 0 ? date : 0;
  memset(d->justificatif, 0, sizeof d->justificatif);
  memset(d->identPrescripteur, 0, sizeof d->identPrescripteur);
  d->cleIdent = 0;
  if (date > 0) {
    char ident[16] = "";
    GetDlgItemTextA(page, IDC_COMPL_IDENT, ident, sizeof ident);
    Qctrl_Trim(ident);
    char packe[9];
    if (PackIdentSS(ident, packe)) { /* only a number that passes TestIdentSSText */
      memcpy(d->identPrescripteur, packe, 8);
      d->cleIdent = (uint8_t)packe[8];
    }
    char code[8] = "";
    if (IsDlgButtonChecked(page, IDC_COMPL_JUSTIFICATIF) == BST_CHECKED &&
        ComboGetSelCode(page, IDC_COMPL_JUSTIFICATIFS, code))
      memcpy(d->justificatif, code, sizeof d->justificatif);
  }
  ChampTexte(page, IDC_COMPL_NOM, d->nomPrescripteur, (int)sizeof d->nomPrescripteur);
  ChampTexte(page, IDC_COMPL_PRENOM, d->prenomPrescripteur, (int)sizeof d->prenomPrescripteur);
  char type[8] = "";
  d->typePrescripteur = ComboGetSelCode(page, IDC_COMPL_TYPES, type) ? type[0] : 0;
  return reponse;
}
