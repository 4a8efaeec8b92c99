/* The act editor's charges page (template 352, tab 1004): the prosthesis
 * element type and materials (the lists of PropThrp.ini), the places of
 * manufacture, the charges and the practice's cost rates, and the breakdown
 * of the act's amount (ChargesActe.cpp). LitDlgFicheActe reads the page back
 * into the act and its complement. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/acts/ActsLaterDevis.h"
#include "C/acts/PropThrp.h"
#include "C/acts/TauxCharge.h"
#include "C/frame/Dialog.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "res/ActsIds.h"

namespace {

// The three MAX values are field widths without an ending zero: a text, key or material list that
// fills its field has none, so local copies of the key and the materials are one byte longer.
enum {
  PAGE_SKIN_STYLE = 109,
  TEXTE_LABO_MAX = 80,
  MATERIAUX_MAX = 32,
  ELEMENT_MAX = 7,
  /* the act's extended fields: with a prosthesis element (old and new marks) */
  MARQUE_PROTHESE_ANCIENNE = 267268,
  MARQUE_PROTHESE = 267270
};

/* Set while the page writes its own fields: their change notices are not the user's. */
const char PROP_CALCUL[] = "ChargesCalcul";

std::string TexteEntree(HWND w, int liste, int i)
{
  return liste ? TexteEntreeListe(w, i) : TexteEntreeCombo(w, i);
}

// Setting an edit's text sends EN_CHANGE at once, which Commande turns into another Ventile. The
// mark makes that inner call return instead of recursing. It is a plain flag, not a count: whoever
// sets it also clears it, so marked spans must not be nested.
void Ventile(HWND page)
{
  if (GetPropA(page, PROP_CALCUL)) return;
  SetPropA(page, PROP_CALCUL, (HANDLE)1);
  /* no value nor date: the act's own amount at the act date */
  CalculChargesActe(page, GetNactePara()->montant1, 0, 0);
  RemovePropA(page, PROP_CALCUL);
}

/* 209 and 278 from the practice's cost-rate settings. */
void ChargeTaux(HWND page)
{
  if (ReadTauxChargeSELActif(NULL))
    ReadTauxChargeStructureSEL(page, "TauxChargeSEL_Resultat", IDC_CHARGES_TAUX_STRUCTURE);
  else
    ReadTauxChargeStructure(page, "TauxChargeResultat", IDC_CHARGES_TAUX_STRUCTURE);
  ReadTauxChargeFabrication(page, "TauxChargeFabrication_Resultat", IDC_CHARGES_TAUX_FABRICATION);
}

void MontreCharges(HWND page, int32_t charges)
{
  SetPropA(page, PROP_CALCUL, (HANDLE)1);
  SetDlgItemMontantFmt(page, IDC_CHARGES_MONTANT, charges, GetNactePara()->euro == 'O');
  RemovePropA(page, PROP_CALCUL);
}

/* 208 is typed only while the charges do not follow the fabrication rate. */
void EtatCharges(HWND page)
{
  EnableDlgItem(page, IDC_CHARGES_MONTANT, !IsDlgItemChecked(page, IDC_CHARGES_SUIT_TAUX));
}

/* The subcontractor's place and text only with "Avec"; without, no place. */
void EtatSousTraitance(HWND page)
{
  // The text is only disabled and keeps its content, so ticking the box again gives it back, while
  // the three places are unticked.
  const int avec = IsDlgItemChecked(page, IDC_CHARGES_FLAG157_S);
  for (int id : {IDC_CHARGES_SORTE2_F, IDC_CHARGES_SORTE2_E, IDC_CHARGES_SORTE2_H, IDC_CHARGES_TEXTE2}) {
    EnableDlgItem(page, id, avec);
    if (!avec && id != IDC_CHARGES_TEXTE2) SetDlgItemCheck(page, id, 0);
  }
}

// The ids must follow each other in the order F, E, H from premier. Any other letter, zero
// included, leaves all three unticked.
void MontreSorte(HWND page, int premier, char sorte)
{
  SetDlgItemCheck(page, premier, sorte == 'F');
  SetDlgItemCheck(page, premier + 1, sorte == 'E');
  SetDlgItemCheck(page, premier + 2, sorte == 'H');
}

void MontreTexte(HWND page, int id, const char *champ)
{
  SetDlgItemTextA(page, id, std::string(champ, strnlen(champ, TEXTE_LABO_MAX)).c_str());
}

/* The element key and the materials selected now, to keep them across a refill. */
void LitSelection(HWND page, char *element, uint8_t *materiaux)
{
  // The zero fill ends both results: ClePropThrp writes no zero after a key of full length, and
  // the materials are later read up to their first zero byte.
  memset(element, 0, ELEMENT_MAX + 1);
  memset(materiaux, 0, MATERIAUX_MAX + 1);
  ElementProtheseChoisi(page, element, ELEMENT_MAX);
  HWND liste = GetDlgItem(page, IDC_CHARGES_MATERIAUX);
  const int n = liste ? (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) : 0;
  for (int i = 0, k = 0; i < n && k < MATERIAUX_MAX; i++)
    if (SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) > 0) materiaux[k++] = NumeroMateriau(TexteEntreeListe(liste, i).c_str());
}

void Commande(HWND page, int id, int notification)
{
  switch (id) {
  case IDC_CHARGES_TAUX_CHARGE:
    if (notification != BN_CLICKED) break;
    // The rates and the charges are shown again only when the dialog reports a change, but the
    // breakdown is recomputed either way.
    if (ShowTauxCharge(page)) {
      ChargeTaux(page);
      MontreCharges(page, GetActeParact2()->charges);
    }
    Ventile(page);
    break;
  case IDC_CHARGES_LISTES:
    if (notification == BN_CLICKED && ShowPropThrp(page)) {
      char element[ELEMENT_MAX + 1];
      uint8_t materiaux[MATERIAUX_MAX + 1];
      // The selection is saved as key and material numbers rather than row indexes, because the
      // refill may move, add or drop rows. It has to be read before FillListesPropThrp.
      LitSelection(page, element, materiaux);
      FillListesPropThrp(page);
      SelectTypeElementEtMateriaux(page, element, materiaux);
    }
    break;
  case IDC_CHARGES_MONTANT:
  case IDC_CHARGES_TAUX_STRUCTURE:
  case IDC_CHARGES_TAUX_FABRICATION:
    if (notification == EN_CHANGE || notification == EN_KILLFOCUS) Ventile(page);
    break;
  case IDC_CHARGES_FLAG157_O:
  case IDC_CHARGES_FLAG157_S:
    if (notification == BN_CLICKED) EtatSousTraitance(page);
    break;
  case IDC_CHARGES_SUIT_TAUX:
    if (notification != BN_CLICKED) break;
    EtatCharges(page);
    // Once the box is unticked the amount becomes typable, starting from the price PrixLaboActe
    // gives. That price is stored in the act's complement before it is shown and the breakdown
    // follows.
    if (!IsDlgItemChecked(page, IDC_CHARGES_SUIT_TAUX)) {
      ActeParact2Rec *c = GetActeParact2();
      c->charges = PrixLaboActe(c);
      MontreCharges(page, c->charges);
    }
    Ventile(page);
    break;
  }
}

}  // namespace

// The control may be a list box or a combo, each with its own messages. With nothing chosen the
// result is 0 and an empty key; a key that fills `taille` bytes comes back without an ending zero.
int ElementProtheseChoisi(HWND page, char *element, int taille)
{
  element[0] = 0;
  HWND w = GetDlgItem(page, IDC_CHARGES_ELEMENT);
  if (!w) return 0;
  const int liste = EstListBox(w);
  const int sel = (int)SendMessageA(w, liste ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
  /* a combo's first entry " - " is "no type" */
  if (sel < 0 || (!liste && sel == 0)) return 0;
  return ClePropThrp(TexteEntree(w, liste, sel).c_str(), element, taille);
}

// The key is the text before the first '-', without its outer blanks: " AB - Label" gives "AB",
// and " - " gives an empty key with result 1. Without a dash the result is 0. A longer key is cut
// to `taille`, and one of `taille` characters or more gets no ending zero, so callers pass a
// zeroed buffer one byte larger. `cle` is emptied first, so it must not overlap `texte`.
int ClePropThrp(const char *texte, char *cle, int taille)
{
  cle[0] = 0;
  const char *tiret = strchr(texte, '-');
  if (!tiret) return 0;
  const char *debut = texte;
  while (debut < tiret && *debut == ' ') debut++;
  const char *fin = tiret;
  while (fin > debut && fin[-1] == ' ') fin--;
  int n = (int)(fin - debut);
  if (n > taille) n = taille;
  memcpy(cle, debut, (size_t)n);
  if (n < taille) cle[n] = 0;
  return 1;
}

// atol reads the leading number and ignores what follows: "12 - Label" gives 12. The value is
// clamped to a byte, so 300 gives 255 and -3 gives 0; a text without a leading number gives 0,
// which stands for no material.
uint8_t NumeroMateriau(const char *texte)
{
  const long v = atol(texte);
  return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
}

int SelectTypeElementEtMateriaux(HWND page, const char *element, const uint8_t *materiaux)
{
  char voulu[ELEMENT_MAX + 1] = "";
  if (element) memcpy(voulu, element, strnlen(element, ELEMENT_MAX));
  // The wanted key goes through the same trimming as the rows, so a stored "AB   " matches the row
  // "AB - Label". The added dash guarantees a separator, and the temporary string keeps source and
  // target apart.
  ClePropThrp((std::string(voulu) + "-").c_str(), voulu, ELEMENT_MAX);
  if (HWND w = GetDlgItem(page, IDC_CHARGES_ELEMENT)) {
    const int liste = EstListBox(w);
    const int n = (int)SendMessageA(w, liste ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    int trouve = -1;
    for (int i = 0; i < n && trouve < 0; i++) {
      char cle[ELEMENT_MAX + 1] = "";
      if (ClePropThrp(TexteEntree(w, liste, i).c_str(), cle, ELEMENT_MAX) && !strcmp(cle, voulu)) trouve = i;
    }
    // When no row has the key, -1 clears the selection.
    SendMessageA(w, liste ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)trouve, 0);
  }
  if (HWND w = GetDlgItem(page, IDC_CHARGES_MATERIAUX)) {
    // The list ends at its first zero byte or after MATERIAUX_MAX numbers; a null pointer counts
    // as empty.
    const size_t nb = materiaux ? strnlen((const char *)materiaux, MATERIAUX_MAX) : 0;
    const int n = (int)SendMessageA(w, LB_GETCOUNT, 0, 0);
    // Each row is set or cleared explicitly, so an earlier selection does not survive. Number 0 is
    // never selected.
    for (int i = 0; i < n; i++) {
      const uint8_t numero = NumeroMateriau(TexteEntreeListe(w, i).c_str());
      const int choisi = numero && nb && memchr(materiaux, numero, nb) != NULL;
      SendMessageA(w, LB_SETSEL, (WPARAM)choisi, (LPARAM)i);
    }
  }
  return 1;
}

int InitPageCharges(HWND page)
{
  if (!page) return 0;
  LimitDlgItemText(page, IDC_CHARGES_TEXTE1, TEXTE_LABO_MAX);
  LimitDlgItemText(page, IDC_CHARGES_TEXTE2, TEXTE_LABO_MAX);
  const NactePara *a = GetNactePara();
  const ActeParact2Rec *c = GetActeParact2();

  FillListesPropThrp(page);
  // The element, the materials and the flags 191 and 224 are used only under one of these two
  // marks; otherwise the page shows them empty.
  const int prothese = a->marqueEtendue == MARQUE_PROTHESE || a->marqueEtendue == MARQUE_PROTHESE_ANCIENNE;
  static const uint8_t aucun[1] = {0};
  SelectTypeElementEtMateriaux(page, prothese ? a->elementProthese : "", prothese ? a->materiaux : aucun);
  SetDlgItemCheck(page, IDC_CHARGES_FLAG191, prothese && a->flag191 == 'O');
  SetDlgItemCheck(page, IDC_CHARGES_FLAG224, prothese && a->flag224 == 'O');

  MontreSorte(page, IDC_CHARGES_SORTE1_F, c->sorte1);
  MontreTexte(page, IDC_CHARGES_TEXTE1, c->texte1);
  SetDlgItemCheck(page, IDC_CHARGES_FLAG157_O, c->flag157 == 'O');
  SetDlgItemCheck(page, IDC_CHARGES_FLAG157_S, c->flag157 == 'S');
  MontreSorte(page, IDC_CHARGES_SORTE2_F, c->sorte2);
  MontreTexte(page, IDC_CHARGES_TEXTE2, c->texte2);
  // This reads the box 157 S, so it must come after that box is set; it also unticks the second
  // places just shown when the box is off.
  EtatSousTraitance(page);

  // The mark keeps the rate fields from starting a breakdown while the charges are not yet shown.
  // It is removed before MontreCharges, which sets and clears it itself; the single Ventile at the
  // end does the work.
  SetPropA(page, PROP_CALCUL, (HANDLE)1);
  ChargeTaux(page);
  RemovePropA(page, PROP_CALCUL);
  MontreCharges(page, c->charges);
  SetDlgItemCheck(page, IDC_CHARGES_SUIT_TAUX, c->suitTaux == 'O');
  // A flag still at zero counts as ticked; only another value than 'O' unticks it.
  SetDlgItemCheck(page, IDC_CHARGES_FLAG265, c->flag265 == 'O' || c->flag265 == 0);
  EtatCharges(page);
  Ventile(page);
  return 1;
}

// The page is first filled as for any act, then the fields of the complement are overwritten when
// the act has none. The prosthesis element and materials come from the act itself and stay.
int AfficheCoutsActe(HWND page)
{
  const NactePara *a = GetNactePara();
  ReadActeParact2(a->cabinet, a);
  /* the reader answers the practice even when the act has no complement;
   * a stored complement carries the act's code */
  const int complement = GetActeParact2()->code[0] != 0;
  InitPageCharges(page);
  if (complement) return 1;
  /* no complement: blank charges, the first place of each block, no text */
  SetDlgItemCheck(page, IDC_CHARGES_SUIT_TAUX, 0);
  // Without the mark, emptying the charges or the rate would start Ventile and fill the breakdown
  // again.
  SetPropA(page, PROP_CALCUL, (HANDLE)1);
  for (int id : {IDC_CHARGES_TAUX_FABRICATION, IDC_CHARGES_MONTANT, IDC_CHARGES_VENTILATION0})
    SetDlgItemTextA(page, id, "");
  for (int id = IDC_CHARGES_VENTILATION1; id <= IDC_CHARGES_VENTILATION1 + 5; id++) SetDlgItemTextA(page, id, "");
  RemovePropA(page, PROP_CALCUL);
  SetDlgItemCheck(page, IDC_CHARGES_FLAG265, 0);
  MontreSorte(page, IDC_CHARGES_SORTE1_F, 'F');
  SetDlgItemTextA(page, IDC_CHARGES_TEXTE1, "");
  SetDlgItemCheck(page, IDC_CHARGES_FLAG157_O, 1);
  SetDlgItemCheck(page, IDC_CHARGES_FLAG157_S, 0);
  EtatSousTraitance(page);
  // This follows EtatSousTraitance, which unticks the second places while 157 S is off and would
  // otherwise remove this default.
  MontreSorte(page, IDC_CHARGES_SORTE2_F, 'F');
  SetDlgItemTextA(page, IDC_CHARGES_TEXTE2, "");
  EtatCharges(page);
  return 1;
}

INT_PTR CALLBACK PageCharges_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, PAGE_SKIN_STYLE);
    // A dialog procedure returns a message's result through DWLP_MSGRESULT; the 1 tells Windows
    // that the background is already painted.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    Commande(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_DESTROY:
    RemovePropA(page, PROP_CALCUL);
    break;
  }
  return CommonDialogProc(page, msg, wp, lp);
}
