/* The coding page at its opening (InitPageTarif) and its fills: from the
 * shared act (AffichePageTarifActe, AfficheMontantsActe) and from a care
 * line (AffichePageTarifLigne). */
#include "C/acts/PageTarif.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/CodesTypeTranspo.h"
#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Each of the four qualifier combos gets this whole list. "DA+ED" and "DM+DE" exceed the
// 3-character limit that InitPageTarif sets on the combos; CB_LIMITTEXT restricts typing, so they
// can still be picked from the list.
const char *const kQualificatifs[] = {"DP", "ED", "ODF", "HL", "HN", "G", "EP", "DE", "NR", "DA", "DM", "DA+ED",
                                      "DM+DE", "."};
const int kCombosQualif[] = {IDC_TARIF_QUALIF1, IDC_TARIF_QUALIF2, IDC_TARIF_QUALIF3, IDC_TARIF_QUALIF4};
// InitPageTarif hides these in both display modes, yet the fills go on writing to them.
const int kChampsAutres[] = {IDC_TARIF_AUTRE1, IDC_TARIF_AUTRE3, IDC_TARIF_AUTRE2, IDC_TARIF_AUTRE4,
                             IDC_TARIF_SYMBOLE1, IDC_TARIF_SYMBOLE2};
// A letter's position here is its entry in the kind combo, which RemplitCombos fills from the
// captions in the same S, A, C, R, O order; 'C' is entry 2. PageTarifDlg.cpp turns an entry back
// into a letter with the same string, so the three orders must change together.
const char kSortes[] = "SACRO";

void Active(HWND page, int id, int actif)
{
  ShowDlgItem(page, id, actif);
  EnableDlgItem(page, id, actif);
}

void Ajoute(HWND page, int combo, const char *texte) { SendDlgItemMessageA(page, combo, CB_ADDSTRING, 0, (LPARAM)texte); }

/* The caption of a hidden control of the template, as a combo entry. */
void AjouteLegende(HWND page, int combo, int legende)
{
  // Starting from an empty text means a caption absent from the template still adds an entry, and
  // the entries after it keep their indexes.
  char texte[64] = "";
  GetDlgItemTextA(page, legende, texte, sizeof texte);
  Ajoute(page, combo, texte);
}

/* The practice's category names (the current practice record, 15 characters each). */
void NomCategorie(int n, char out[16])
{
  memcpy(out, GetFrameState()->cabinets.current.cabinet.valeurs[n], 15);
  out[15] = 0;
  Qctrl_Trim(out);
}

// Answers the position of the first 'O' or 'o' among the three marks, else 3, the entry after
// them. Marks "NON" give 1; three blanks give 3.
int EntreeImpression(const char *marques)
{
  for (int i = 0; i < 3; i++)
    if (marques[i] == 'O' || marques[i] == 'o') return i;
  return 3;
}

// Follows the column combo's order: caption S, then the practice's two category names. A blank or
// unknown letter falls back on entry 0.
int EntreeColonne(char c) { return c == 'C' ? 2 : c == 'A' ? 1 : 0; }

int EntreeSorte(char c)
{
  // A zero letter must not reach strchr: it would match the string's terminator and give 5, one
  // past the last entry.
  const char *p = c ? strchr(kSortes, c) : NULL;
  return p ? (int)(p - kSortes) : 0;
}

/* A fixed-width text of a record (n bytes) into a field, trimmed. */
void SetChampFixe(HWND page, int id, const char *champ, int n)
{
  // The record's field may have no terminator, so it is closed here at n bytes. The buffer limits
  // n to 31; the callers pass 5 or 12.
  char texte[32];
  memcpy(texte, champ, (size_t)n);
  texte[n] = 0;
  texte[strnlen(texte, (size_t)n)] = 0;
  Qctrl_Trim(texte);
  SetTexteTarif(page, id, texte);
}

void SetCoefficient(HWND page, int id, int32_t coef)
{
  char texte[32];
  // Copied first, so that the trim works on this local buffer and not on the text
  // FormatMontant2Dec hands back.
  strcpy(texte, FormatMontant2Dec(coef, 7));
  Qctrl_Trim(texte);
  SetTexteTarif(page, id, texte);
}

void SymbolesDevise(HWND page, int euros)
{
  // These symbols go with the companion amounts, so they show the currency opposite to the main
  // fields: F when those are in euros, otherwise the euro sign, 0x80 in the Windows code page.
  SetTexteTarif(page, IDC_TARIF_SYMBOLE1, euros ? "F" : "\x80");
  SetTexteTarif(page, IDC_TARIF_SYMBOLE2, euros ? "F" : "\x80");
}

void StyleDevise(HWND page, int euros)
{
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4})
    Qctrl_SetEuroField(page, id, euros);
}

/* Combo 139 for the kind letter and the record numbered `numero`, or hidden
 * with its caption for a CCAM 2015 transposition code. */
void AfficheTranspo(HWND page, const char *code, PackedDate date, char lettre, uint16_t numero)
{
  // This early exit leaves derniereLettre as it was, since no list is loaded for the letter.
  if (CodeSansTranspo(page, code, date)) {
    MontreComboTranspo(page, 0);
    return;
  }
  // The list must be filled before the selection, which looks for the record number among its
  // entries. The letter is remembered so that SorteChange ignores a choice of the same kind and
  // does not reload the list.
  MontreComboTranspo(page, 1);
  GetFicheActeEtat()->derniereLettre = lettre;
  RemplitComboTranspo(page, lettre);
  SelectionneCodeTranspo(page, numero);
}

void RemplitCombos(HWND page)
{
  for (int combo : kCombosQualif) {
    SendDlgItemMessageA(page, combo, CB_RESETCONTENT, 0, 0);
    for (const char *q : kQualificatifs) Ajoute(page, combo, q);
  }
  char a[16], c[16];
  NomCategorie(0, a);
  NomCategorie(1, c);
  SendDlgItemMessageA(page, IDC_TARIF_SORTE_TRANSPO, CB_RESETCONTENT, 0, 0);
  // The captions are read before the next two statements replace A and C with the practice's
  // names. The kind combo therefore keeps the template's wording, while the column combo below
  // shows the names. Swapping the steps would put the names in both.
  for (int id : {IDC_TARIF_CAPTION_S, IDC_TARIF_CAPTION_A, IDC_TARIF_CAPTION_C, IDC_TARIF_CAPTION_R, IDC_TARIF_CAPTION_O})
    AjouteLegende(page, IDC_TARIF_SORTE_TRANSPO, id);
  SetDlgItemTextA(page, IDC_TARIF_CAPTION_A, a);
  SetDlgItemTextA(page, IDC_TARIF_CAPTION_C, c);
  SendDlgItemMessageA(page, IDC_TARIF_IMPRESSION, CB_RESETCONTENT, 0, 0);
  // This loop and the one for the last combo need consecutive control ids in the resource file, in
  // the order the entries should have.
  for (int id = IDC_TARIF_IMPR_1; id <= IDC_TARIF_IMPR_AUCUNE; id++) AjouteLegende(page, IDC_TARIF_IMPRESSION, id);
  SendDlgItemMessageA(page, IDC_TARIF_COLONNE, CB_RESETCONTENT, 0, 0);
  AjouteLegende(page, IDC_TARIF_COLONNE, IDC_TARIF_CAPTION_S);
  Ajoute(page, IDC_TARIF_COLONNE, a);
  Ajoute(page, IDC_TARIF_COLONNE, c);
  SendDlgItemMessageA(page, IDC_TARIF_SOUS_TYPE, CB_RESETCONTENT, 0, 0);
  for (int id = IDC_TARIF_CAT_AUCUNE; id <= IDC_TARIF_CAT_3; id++) AjouteLegende(page, IDC_TARIF_SOUS_TYPE, id);
}

}  // namespace

// Sets the limits, the currency controls and the combos, then fills the page from the care line
// when one is given, else from the shared act. Answers 0 without a page.
int InitPageTarif(HWND page, uint8_t *ligne)
{
  if (!page) return 0;
  FicheActeEtat *e = GetFicheActeEtat();
  const NactePara *a = ActePageTarif();
  LimitDlgItemText(page, IDC_TARIF_LETTRE, 5);
  LimitDlgItemText(page, IDC_TARIF_COEF1, 7);
  LimitDlgItemText(page, IDC_TARIF_COEF2, 7);
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4})
    LimitDlgItemText(page, id, 8);
  LimitDlgItemText(page, IDC_TARIF_TEXTE1, 12);
  LimitDlgItemText(page, IDC_TARIF_TEXTE2, 12);
  LimitDlgItemText(page, IDC_TARIF_CCAM, 7);
  LimitDlgItemText(page, IDC_TARIF_TYPE_CCAM, 4);
  for (int combo : kCombosQualif) SendDlgItemMessageA(page, combo, CB_LIMITTEXT, 3, 0);

  if (Qctrl_DoubleAffichage()) {
    CheckDlgButton(page, IDC_TARIF_EUROS, Zeruda_EuroMonnaieTravail() ? BST_CHECKED : BST_UNCHECKED);
    // Comparing with a blank rejects both a zero byte and a space, the two ways a code can be
    // empty.
    const int qualifie = a->codeMontant1[0] > ' ' || a->codeMontant2[0] > ' ' || a->flag64 == 'O';
    // A qualified act shows the two buttons when the working currency is not the euro, or when its
    // amounts follow the replacement rule. An act with "DP" in a euro practice and without that
    // rule has them hidden and disabled.
    const int boutons = qualifie && (!Zeruda_EuroMonnaieTravail() || a->regleMontants == ACTE_REGLE_REMPLACEMENT);
    Active(page, IDC_TARIF_SUBSTITUTION, boutons);
    Active(page, IDC_TARIF_CONVERTIR, boutons);
  } else {
    for (int id : {IDC_TARIF_EUROS, IDC_TARIF_SUBSTITUTION, IDC_TARIF_CONVERTIR}) ShowDlgItem(page, id, 0);
  }
  // The user cannot tick this box: it reports the currency of the amounts and is changed by the
  // fills and by ConvertitMontants.
  EnableWindow(GetDlgItem(page, IDC_TARIF_EUROS), FALSE);
  for (int id : kChampsAutres) ShowDlgItem(page, id, 0);

  // Has to come before the fills, which select combo entries by index.
  RemplitCombos(page);
  if (ligne) AffichePageTarifLigne(page, ligne);
  else AffichePageTarifActe(page);

  /* The host's stock controls: kind 1 shows whether the act carries stock articles. */
  HWND host = HotePageTarif(page);
  EnableWindow(GetDlgItem(host, IDC_FICHE_STOCK_COCHE), FALSE);
  EnableWindow(GetDlgItem(host, IDC_FICHE_STOCK), e->genre == FICHE_GENRE_ACTE);
  if (e->genre == FICHE_GENRE_ACTE)
    CheckDlgButton(host, IDC_FICHE_STOCK_COCHE, StockApi14(host, a) ? BST_CHECKED : BST_UNCHECKED);
  // Comes last because the fields and the CCAM code must be in place before the amounts are worked
  // out.
  if (e->appelUnitaire) CalculMontantsPageCCAM(page);
  return 1;
}

// Fills the page from the shared act: type code, key, combos and boxes first, then
// AfficheMontantsActe for the amounts and the CCAM code. Answers 0 without a page.
int AffichePageTarifActe(HWND page)
{
  if (!page) return 0;
  FicheActeEtat *e = GetFicheActeEtat();
  NactePara *a = ActePageTarif();
  char type[8] = "";
  GetCodeTypeTranspo(a->typeCCAMBis, type);
  SetTexteTarif(page, IDC_TARIF_TYPE_CCAM, type);
  SetChampFixe(page, IDC_TARIF_LETTRE, a->lettreCle, 5);

  SetDlgItemSel(page, IDC_TARIF_IMPRESSION, EntreeImpression(a->impression));
  SetDlgItemSel(page, IDC_TARIF_COLONNE, EntreeColonne(a->colonne));
  e->derniereLettre = a->colonne;
  // The act's own kind letter counts only behind the "MZ" mark; otherwise the column letter stands
  // in for it. With column 'A' and no mark, entry 1 is selected and the codes of kind 'A' are
  // listed; with the mark and kind 'R', entry 3 and the codes of kind 'R'.
  if (a->marqueMZ[0] == 'M' && a->marqueMZ[1] == 'Z') {
    SetDlgItemSel(page, IDC_TARIF_SORTE_TRANSPO, EntreeSorte(a->transpoKind));
    e->derniereLettre = a->transpoKind;
  } else {
    SetDlgItemSel(page, IDC_TARIF_SORTE_TRANSPO, EntreeColonne(a->colonne));
  }
  char code[8] = "";
  // Without the marker the bytes of codeCCAM are not taken as a code, and the empty text is passed
  // on.
  if (a->marqueCCAM == ACTE_MARQUE_CCAM) NormaliseCodeCCAM(a->codeCCAM, code);
  AfficheTranspo(page, code, GetDateActeCourant(), e->derniereLettre ? e->derniereLettre : 'S', a->numTranspo);

  SetDlgItemSel(page, IDC_TARIF_SOUS_TYPE, a->sousTypeZ >= 1 && a->sousTypeZ <= 3 ? a->sousTypeZ - 1 : 0);
  CheckDlgButton(page, IDC_TARIF_CHRONO, a->chrono == 'O' ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, IDC_TARIF_COMPLEMENT, (a->flagsDessin & 0x40) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(HotePageTarif(page), IDC_FICHE_FLAG_DESSIN, (a->flagsDessin & 0x20) ? BST_CHECKED : BST_UNCHECKED);
  // The two print texts are read only under this rule; otherwise their fields are left as they
  // are.
  if (a->regleImpression == ACTE_REGLE_IMPRESSION) {
    SetChampFixe(page, IDC_TARIF_TEXTE1, a->texteImpression, 12);
    SetChampFixe(page, IDC_TARIF_TEXTE2, a->texteImpressionCmu, 12);
  }
  AfficheMontantsActe(page);
  return 1;
}

void AfficheMontantsActe(HWND page)
{
  NactePara *a = ActePageTarif();
  // The currency is settled on the act itself before anything is shown: 'N' when neither the act
  // nor the practice works in euros, then 'O' if either amount getter sets its last argument.
  // Displaying the page can therefore change the shared act.
  if (!Dadodor_IsActeEnEuro(a) && !Zeruda_EuroMonnaieTravail()) a->euro = 'N';
  int c1 = 0, c2 = 0;
  const int32_t m1 = GetMontant1ActePara(a, 0, &c1), m2 = GetMontant2ActePara(a, 0, &c2);
  if (c1 || c2) a->euro = 'O';
  const int euros = a->euro == 'O';
  CheckDlgButton(page, IDC_TARIF_EUROS, euros ? BST_CHECKED : BST_UNCHECKED);
  SetMontantEtAutre(page, IDC_TARIF_MONTANT1, m1);
  SetMontantEtAutre(page, IDC_TARIF_MONTANT2, m2);
  SetCoefficient(page, IDC_TARIF_COEF1, a->coef1);
  SetChampFixe(page, IDC_TARIF_QUALIF1, a->codeMontant1, 5);
  // The second column may be missing from the dialog template, so its coefficient is tested before
  // that column is filled.
  if (GetDlgItem(page, IDC_TARIF_COEF2)) {
    SetCoefficient(page, IDC_TARIF_COEF2, a->coef2);
    SetChampFixe(page, IDC_TARIF_QUALIF2, a->codeMontant2, 5);
  }
  // The two CMU qualifiers count only under one of these two markers. Otherwise they are blanked
  // in the act, so that stale bytes reach neither the fields nor the amounts read just after.
  if (a->marqueEtendue != 267269 && a->marqueEtendue != 267270) {
    memset(a->depassementCmu1, ' ', sizeof a->depassementCmu1);
    memset(a->depassementCmu2, ' ', sizeof a->depassementCmu2);
  }
  SetChampFixe(page, IDC_TARIF_QUALIF3, a->depassementCmu1, 5);
  SetChampFixe(page, IDC_TARIF_QUALIF4, a->depassementCmu2, 5);
  SetMontantEtAutre(page, IDC_TARIF_MONTANT3, Datas55AtDateActe(a, 0, 0, NULL));
  SetMontantEtAutre(page, IDC_TARIF_MONTANT4, Datas55AtDateActe(a, 1, 0, NULL));
  SymbolesDevise(page, euros);
  char code[8] = "";
  if (a->marqueCCAM == ACTE_MARQUE_CCAM) NormaliseCodeCCAM(a->codeCCAM, code);
  SetTexteTarif(page, IDC_TARIF_CCAM, code);
  // SetTexteTarif does not count as typing, so the check is called by hand. Passing 0 for the
  // amounts keeps those just displayed from being replaced by the tariff.
  VerifieCodeCCAM(page, code, NULL, 0, a, GetFicheActeEtat()->infoCCAM);
  StyleDevise(page, euros);
}

// Shows a care line in place of the act. The line has one amount, one coefficient and one
// qualifier for its column, so both columns of the page receive the same values. Answers 0 if the
// page or the line is null.
int AffichePageTarifLigne(HWND page, uint8_t *ligne)
{
  if (!page || !ligne) return 0;
  FicheActeEtat *e = GetFicheActeEtat();
  char type[8] = "";
  GetCodeTypeTranspoLigne((const soinW2 *)(ligne + LH_DETAIL), type);
  SetTexteTarif(page, IDC_TARIF_TYPE_CCAM, type);
  const int euros = ligne[LH_EURO] == 'O';
  CheckDlgButton(page, IDC_TARIF_EUROS, euros ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(page, IDC_TARIF_EUROS), FALSE);
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2}) Qctrl_SetEuroField(page, id, euros);
  int offset = 0;
  // The column letter says which of the three amounts is the line's. Offset 0 serves as "none",
  // since no amount lies there, and an unknown letter then shows a zero amount.
  switch (ligne[LH_COLONNE]) {
  case 'A': offset = LH_MONTANT_A; break;
  case 'C': offset = LH_MONTANT_C; break;
  case 'S': offset = LH_MONTANT_S; break;
  }
  int32_t montant = 0;
  if (offset) memcpy(&montant, ligne + offset, 4);
  SetMontantEtAutre(page, IDC_TARIF_MONTANT1, montant);
  SetMontantEtAutre(page, IDC_TARIF_MONTANT2, montant);
  SetMontantTarif(page, IDC_TARIF_AUTRE3, AutreDevise(0, euros));
  SetMontantTarif(page, IDC_TARIF_AUTRE4, AutreDevise(0, euros));
  SymbolesDevise(page, euros);
  SetChampFixe(page, IDC_TARIF_LETTRE, (const char *)ligne + LH_LETTRE, 5);
  int32_t coef;
  // Copied bytewise because the field lies at offset 69, which is not aligned for a 32-bit read.
  memcpy(&coef, ligne + LH_COEF, 4);
  SetCoefficient(page, IDC_TARIF_COEF1, coef);
  SetCoefficient(page, IDC_TARIF_COEF2, coef);
  SetChampFixe(page, IDC_TARIF_QUALIF1, (const char *)ligne + LH_QUALIF, 5);
  SetChampFixe(page, IDC_TARIF_QUALIF2, (const char *)ligne + LH_QUALIF, 5);
  SetDlgItemSel(page, IDC_TARIF_IMPRESSION, EntreeImpression((const char *)ligne + LH_IMPRESSION));
  SetDlgItemSel(page, IDC_TARIF_COLONNE, EntreeColonne((char)ligne[LH_COLONNE]));
  SetDlgItemSel(page, IDC_TARIF_SORTE_TRANSPO, EntreeSorte((char)ligne[LH_SORTE_TRANSPO]));

  uint16_t flags, numero;
  memcpy(&flags, ligne + LH_DETAIL_FLAGS, 2);
  memcpy(&numero, ligne + LH_NUM_TRANSPO, 2);
  char code[8];
  NormaliseCodeCCAM((const char *)ligne + LH_CODE_CCAM, code);
  PackedDate date;
  memcpy(&date, ligne + LH_DATE, 4);
  // The code's test uses the line's own date and needs the CCAM flag. The other branch passes an
  // empty code, so that AfficheTranspo goes on to list the codes of the line's kind.
  if ((flags & LH_FLAG_CCAM) && CodeSansTranspo(page, code, date)) MontreComboTranspo(page, 0);
  else AfficheTranspo(page, "", date, (char)ligne[LH_SORTE_TRANSPO], numero);

  const uint8_t choix = ligne[LH_CHOIX_Z];
  SetDlgItemSel(page, IDC_TARIF_SOUS_TYPE, choix >= 1 && choix <= 3 ? choix - 1 : 0);
  CheckDlgButton(page, IDC_TARIF_COMPLEMENT, (ligne[LH_FLAGS] & 0x40) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(HotePageTarif(page), IDC_FICHE_FLAG_DESSIN, (ligne[LH_FLAGS] & 0x20) ? BST_CHECKED : BST_UNCHECKED);
  SetTexteTarif(page, IDC_TARIF_CCAM, code);
  // With the line passed, the check takes its date and key letters from it and does not write the
  // code or the fee into the shared act.
  VerifieCodeCCAM(page, code, ligne, 0, ActePageTarif(), e->infoCCAM);
  return 1;
}
