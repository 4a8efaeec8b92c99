/* The act editor's entry checks (VerifieSaisieFicheActe) and the reading of
 * its pages into the shared act and its complement (LitDlgFicheActe). A page
 * that was not created is not read: the act keeps those fields. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/CodesTypeTranspo.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Checks the entries of the act editor and moves them from its dialog controls into the shared act
// and its complement. VerifieSaisieFicheActe reports the first entry to correct; LitDlgFicheActe
// fills the records page by page. Both return 0 or the number of a control or tab to go back to.
// The fees page has to be read before the CCAM part, because LitCCAM tests the key letter that
// LitPageTarif has just stored. The CCAM work also goes through the editor's shared state, where
// blocCCAM and infoCCAM are kept.
enum {
  MARQUE_ETENDUE = 267269, MARQUE_ETENDUE_PROTHESE = 267270
};

char OuiNon(HWND w, int id) { return IsDlgItemChecked(w, id) ? 'O' : 'N'; }

// Fills a fixed-width field with exactly `largeur` bytes and adds no terminator, so readers of the
// field must go by its width. `largeur` may not exceed the 64 bytes of the local buffer.
void Fixe(HWND w, int id, char *champ, int largeur)
{
  char buf[64];
  Zeruda_GetItemTextPadded(w, id, buf, largeur);
  memcpy(champ, buf, (size_t)largeur);
}

int32_t Montant(HWND w, int id)
{
  char buf[32];
  GetDlgItemTextA(w, id, buf, sizeof buf);
  return ParseMontant(buf);
}

// The code is looked up at the current act's date, so the same code can exist for one act and not
// for another. `trouve` starts at 0, so a lookup that leaves it alone counts as not found.
int EstCodeCCAM(HWND w, const char *code)
{
  int32_t trouve = 0;
  CcamCodeExiste(w, code, GetDateActeCourant(), &trouve);
  return trouve != 0;
}

/* An 80-byte text of the complement: all 80 characters kept, zero-filled
 * after a shorter one. */
void TexteLabo(HWND charges, int id, char (&champ)[80])
{
  // One byte longer than the field, so that 80 typed characters fit beside the terminator
  // GetDlgItemTextA writes. A text of 80 characters then fills the field and leaves no zero after
  // it.
  char buf[sizeof champ + 1] = "";
  GetDlgItemTextA(charges, id, buf, sizeof buf);
  memset(champ, 0, sizeof champ);
  memcpy(champ, buf, strnlen(buf, sizeof champ));
}

// LB_GETSELCOUNT answers LB_ERR (-1) on a list without multiple selection, hence the caller's test
// for more than 0 rather than for nonzero.
int NbMateriaux(HWND charges) { return (int)SendDlgItemMessageA(charges, IDC_CHARGES_MATERIAUX, LB_GETSELCOUNT, 0, 0); }

// Stores the prosthesis element and materials in the act, and the charges, their breakdown and the
// two texts in the complement.
void LitPageCharges(HWND charges, NactePara *a, ActeParact2Rec *c)
{
  memset(a->elementProthese, 0, sizeof a->elementProthese);
  const int element = ElementProtheseChoisi(charges, a->elementProthese, (int)sizeof a->elementProthese);
  memset(a->materiaux, 0, sizeof a->materiaux);
  const int n = (int)SendDlgItemMessageA(charges, IDC_CHARGES_MATERIAUX, LB_GETCOUNT, 0, 0);
  int k = 0;
  // The chosen materials are packed at the start of the array in list order, and the zeroes set
  // above fill the rest. The walk stops once the array is full, so further selections are dropped.
  // LB_GETSEL gives 0 for an unselected entry and -1 on error; both are skipped.
  for (int i = 0; i < n && k < (int)sizeof a->materiaux; i++) {
    if (SendDlgItemMessageA(charges, IDC_CHARGES_MATERIAUX, LB_GETSEL, (WPARAM)i, 0) <= 0) continue;
    a->materiaux[k++] = NumeroMateriau(TexteEntreeListe(GetDlgItem(charges, IDC_CHARGES_MATERIAUX), i).c_str());
  }
  // Both an element and at least one material are needed. Otherwise the act gets the plain mark,
  // and its flags 191 and 224 keep the values they had.
  const int prothese = element && k > 0;
  if (prothese) {
    a->flag191 = OuiNon(charges, IDC_CHARGES_FLAG191);
    a->flag224 = OuiNon(charges, IDC_CHARGES_FLAG224);
  }
  a->marqueEtendue = prothese ? MARQUE_ETENDUE_PROTHESE : MARQUE_ETENDUE;

  c->charges = Montant(charges, IDC_CHARGES_MONTANT);
  c->ventilation[0] = Montant(charges, IDC_CHARGES_VENTILATION0);
  // Counts on the six controls from IDC_CHARGES_VENTILATION1 having consecutive numbers; they go
  // to entries 1 to 6, after entry 0 read above.
  for (int i = 0; i < 6; i++) c->ventilation[1 + i] = Montant(charges, IDC_CHARGES_VENTILATION1 + i);
  c->flag265 = OuiNon(charges, IDC_CHARGES_FLAG265);
  // With none of the three buttons checked, sorte1 keeps its earlier value.
  if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE1_F)) c->sorte1 = 'F';
  else if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE1_E)) c->sorte1 = 'E';
  else if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE1_H)) c->sorte1 = 'H';
  TexteLabo(charges, IDC_CHARGES_TEXTE1, c->texte1);
  if (IsDlgItemChecked(charges, IDC_CHARGES_FLAG157_O)) {
    c->flag157 = 'O';
    c->sorte2 = 0;
  } else if (IsDlgItemChecked(charges, IDC_CHARGES_FLAG157_S)) {
    c->flag157 = 'S';
  }
  if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE2_F)) c->sorte2 = 'F';
  else if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE2_E)) c->sorte2 = 'E';
  else if (IsDlgItemChecked(charges, IDC_CHARGES_SORTE2_H)) c->sorte2 = 'H';
  TexteLabo(charges, IDC_CHARGES_TEXTE2, c->texte2);
}

/* Page 1000's coding and fees. */
void LitPageTarif(HWND t, NactePara *a, int genre)
{
  Fixe(t, IDC_TARIF_LETTRE, a->lettreCle, 5);
  a->coef1 = GetDlgItemMontant(t, IDC_TARIF_COEF1);
  a->coef2 = GetDlgItemMontant(t, IDC_TARIF_COEF2);
  Fixe(t, IDC_TARIF_QUALIF1, a->codeMontant1, 5);
  Fixe(t, IDC_TARIF_QUALIF2, a->codeMontant2, 5);
  // Three 'N' with at most one 'O' at the selected position: selection 1 gives "NON", and a
  // selection outside 0 to 2 leaves "NNN".
  memset(a->impression, 'N', 3);
  const int impression = GetDlgItemSel(t, IDC_TARIF_IMPRESSION);
  if (impression >= 0 && impression <= 2) a->impression[impression] = 'O';
  a->montant1 = Montant(t, IDC_TARIF_MONTANT1);
  a->montant2 = Montant(t, IDC_TARIF_MONTANT2);
  // For the other kinds the second column is not taken from its controls: the first coefficient
  // and amount are copied over what was just read.
  if (genre != FICHE_GENRE_ACTE && genre != FICHE_GENRE_CODE && genre != 9) {
    a->coef2 = a->coef1;
    a->montant2 = a->montant1;
  }
  a->montant3 = Montant(t, IDC_TARIF_MONTANT3);
  a->montant4 = Montant(t, IDC_TARIF_MONTANT4);
  static const char sortes[] = "SACRO";
  const int sorte = GetDlgItemSel(t, IDC_TARIF_SORTE_TRANSPO);
  // The selection is an index into "SACRO": 1 gives 'A', 4 gives 'O', and anything outside 1 to 4,
  // no selection included, falls back to 'S'.
  a->transpoKind = sorte >= 1 && sorte <= 4 ? sortes[sorte] : 'S';
  a->numTranspo = (uint16_t)Dadodor_NumeroCodeTranspo(GetDlgItem(t, IDC_TARIF_TRANSPO), CabinetCourant(),
                                                      GetDateActeCourant());
  a->marqueMZ[0] = 'M';
  a->marqueMZ[1] = 'Z';
  a->euro = OuiNon(t, IDC_TARIF_EUROS);
  const int colonne = GetDlgItemSel(t, IDC_TARIF_COLONNE);
  a->colonne = colonne == 2 ? 'C' : colonne == 1 ? 'A' : 'S';
  a->sousTypeZ = 0;
  // The subtype is stored as selection plus one, so 0 remains for acts whose key letter does not
  // start with Z. LitCCAM may set it again for an "ADI" block.
  if (a->lettreCle[0] == 'Z' || a->lettreCle[0] == 'z') a->sousTypeZ = (uint8_t)(GetDlgItemSel(t, IDC_TARIF_SOUS_TYPE) + 1);
  a->chrono = OuiNon(t, IDC_TARIF_CHRONO);
  a->regleImpression = ACTE_REGLE_IMPRESSION;
  memset(a->texteImpression, 0, sizeof a->texteImpression);
  memset(a->texteImpressionCmu, 0, sizeof a->texteImpressionCmu);
  char texte[16];
  // Reads at most 12 characters plus the terminator. Only the characters are copied, onto the
  // zeroes set above.
  GetDlgItemTextA(t, IDC_TARIF_TEXTE1, texte, 13);
  memcpy(a->texteImpression, texte, strlen(texte));
  GetDlgItemTextA(t, IDC_TARIF_TEXTE2, texte, 13);
  memcpy(a->texteImpressionCmu, texte, strlen(texte));
  Fixe(t, IDC_TARIF_QUALIF3, a->depassementCmu1, 5);
  Fixe(t, IDC_TARIF_QUALIF4, a->depassementCmu2, 5);
}

void EffaceCCAM(NactePara *a)
{
  // Clears every field from marqueCCAM up to, but not including, marqueEtendue, so the mark
  // LitPageCharges has already set survives. The range follows the declaration order of NactePara:
  // a field inserted between the two would be cleared as well.
  memset((uint8_t *)a + offsetof(NactePara, marqueCCAM), 0, offsetof(NactePara, marqueEtendue) - offsetof(NactePara, marqueCCAM));
  a->typeCCAMBis = 0;
}

/* The CCAM part of page 1000 and the checks of the teeth, majorations and
 * modifiers pages: 0 or the control to correct. */
int LitCCAM(HWND host, HWND t, NactePara *a, int genre)
{
  FicheActeEtat *e = GetFicheActeEtat();
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  char code[16];
  GetDlgItemTrimmed(t, IDC_TARIF_CCAM, code, 8);
  if (!code[0]) {
    EffaceCCAM(a);
  } else {
    const int trouve = VerifieCodeCCAM(t, code, NULL, 0, a, e->infoCCAM);
    const int bis = CCAMBis_IsCode(t, code, NULL);
    char type[32];
    GetDlgItemTrimmed(t, IDC_TARIF_TYPE_CCAM, type, sizeof type);
    // Three cases. An ordinary code has its data loaded, unless the act is new and the code was
    // not found; then the user may be asked, and a "no" removes the code and sends them back to
    // the field. A code accepted by CCAMBis_IsCode takes its data from the typed type instead.
    if (!bis && (genre != FICHE_GENRE_NOUVEAU || trouve)) {
      ChargeDonneesCCAM(t, code, '1', GetDateActeCourant(), e->blocCCAM);
    } else if (!bis) {
      if (l->questionCodeSansMontant && l->questionCodeSansMontant(host, a->codeCCAM) == IDNO) {
        a->marqueCCAM = 0;
        memset(a->codeCCAM, 0, sizeof a->codeCCAM);
        return IDC_TARIF_CCAM;
      }
    } else {
      int16_t numero = 0;
      CodeTypeTranspoVersNumero(type, &numero);
      a->typeCCAMBis = (uint8_t)numero;
      memset(e->blocCCAM, 0, sizeof e->blocCCAM);
      // Skips the first character of the type and keeps up to three: a type "xADI" leaves "ADI" in
      // the block, which the test below then recognises.
      if (type[0]) memcpy(e->blocCCAM, type + 1, strnlen(type + 1, 3));
    }
    if (a->lettreCle[0] == 'Z' || a->lettreCle[0] == 'z' || !memcmp(e->blocCCAM, "ADI", 3))
      a->sousTypeZ = (uint8_t)(GetDlgItemSel(t, IDC_TARIF_SOUS_TYPE) + 1);
  }
  int resultat = 0;
  if (genre == FICHE_GENRE_NOUVEAU || genre == FICHE_GENRE_ACTE) {
    HWND dents = GetPageFicheActe(host, IDC_ONGLET_DENTS);
    // A refused tooth check ends here, before the majorations are validated and the modifiers
    // saved. A majorations result does not stop the modifiers from being saved.
    if (dents && !TestDentsActeCCAM(dents, NULL)) return 800;
    HWND majorations = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS);
    if (majorations && IsWindowEnabled(GetDlgItem(host, IDC_ONGLET_MAJORATIONS)) && l->valideCodeCCAMLigneActe)
      resultat = l->valideCodeCCAMLigneActe(t, majorations, NULL);
    SavePageModificateurs(host);
  }
  return resultat;
}

}  // namespace

// Gives the typed code padded with blanks to six characters and terminated, so `code7` needs 7
// bytes: "AB" becomes "AB" and four blanks. Returns 0 for an empty field, with `code7` then all
// blanks.
int CodeChampActe(HWND host, char *code7)
{
  char brut[16];
  GetDlgItemTrimmed(host, IDC_FICHE_CODE, brut, 7);
  snprintf(code7, 7, "%-6.6s", brut);
  code7[6] = 0;
  return brut[0] != 0;
}

// The checks run in order and the first failure ends them with a message and the control's number.
// The family and key letter are checked only when `controle` is set.
int VerifieSaisieFicheActe(HWND host, int famille, int controle)
{
  char code[8], texte[64];
  if (!CodeChampActe(host, code)) {
    ShowMessageId(host, IDS_FICHE_CODE_VIDE);
    SetFocus(GetDlgItem(host, IDC_FICHE_CODE));
    return IDC_FICHE_CODE;
  }
  if (!GetDlgItemTrimmed(host, IDC_FICHE_LIBELLE, texte, sizeof texte)) {
    ShowMessageId(host, IDS_FICHE_LIBELLE_VIDE);
    SetFocus(GetDlgItem(host, IDC_FICHE_LIBELLE));
    return IDC_FICHE_LIBELLE;
  }
  HWND charges = GetPageFicheActe(host, IDC_ONGLET_CHARGES);
  char element[8];
  // Materials without an element are refused, while an element without materials passes.
  if (charges && !ElementProtheseChoisi(charges, element, 7) && NbMateriaux(charges) > 0) {
    MessageTexteId(host, IDS_FICHE_ELEMENT_REQUIS, MB_OK | MB_ICONSTOP);
    return IDC_CHARGES_ELEMENT;
  }
  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  char ccam[16], type[32];
  // The comma expression first reads the type into `type`, then measures it. It is reached only
  // for a code that the CCAM lookup does not find but CCAMBis_IsCode accepts; such a code needs a
  // type of exactly four characters.
  if (t && GetDlgItemTrimmed(t, IDC_TARIF_CCAM, ccam, 8) && !EstCodeCCAM(t, ccam) && CCAMBis_IsCode(t, ccam, NULL) &&
      strlen((GetDlgItemTrimmed(t, IDC_TARIF_TYPE_CCAM, type, sizeof type), type)) != 4) {
    MessageTexteId(host, IDS_FICHE_CCAM_EXTERNE, MB_OK | MB_ICONINFORMATION);
    return IDC_TARIF_TYPE_CCAM;
  }
  if (controle) {
    if (famille == 0) {
      ShowMessageId(host, IDS_FICHE_FAMILLE_VIDE);
      return IDC_FICHE_FAMILLE_CHOIX;
    }
    if (t) {
      char lettre[8];
      GetDlgItemTrimmed(t, IDC_TARIF_LETTRE, texte, 6);
      snprintf(lettre, sizeof lettre, "%-5.5s", texte);
      // ReadCodeSS is given the letter padded to five characters. An empty or unknown letter is an
      // error only when one of the coefficients is not 0, so an act without coefficients can go
      // without a letter.
      const int invalide = !texte[0] || !ReadCodeSS(lettre);
      if (invalide && (GetDlgItemMontant(t, IDC_TARIF_COEF1) != 0 || GetDlgItemMontant(t, IDC_TARIF_COEF2) != 0)) {
        ShowMessageId(host, IDS_FICHE_LETTRE_INVALIDE);
        SetFocus(GetDlgItem(t, IDC_TARIF_LETTRE));
        return IDC_TARIF_LETTRE;
      }
    }
  }
  return 0;
}

// Expects the entries to have been checked by the caller, as it does not call
// VerifieSaisieFicheActe itself.
int LitDlgFicheActe(HWND host, int famille, int genre)
{
  NactePara *a = GetNactePara();
  ActeParact2Rec *c = GetActeParact2();
  // These two kinds start from blank records. The others write over the act already loaded, so
  // whatever is not read below stays as it was.
  if (genre == FICHE_GENRE_NOUVEAU || genre == FICHE_GENRE_CODE) {
    InitNactePara(a);
    memset(c, 0, sizeof *c);
  }
  char buf[8];
  // Two digits with a leading zero: family 7 is stored as "07". Only the digits are copied,
  // without the terminator.
  snprintf(buf, sizeof buf, "%2.2d", famille % 100);
  memcpy(a->famille, buf, 2);
  a->cabinet = CabinetCourant();
  c->cabinet = a->cabinet;
  // The code is taken from the dialog for a new act only; for the other kinds the record keeps the
  // code it holds at this point.
  if (genre == FICHE_GENRE_NOUVEAU) Fixe(host, IDC_FICHE_CODE, a->code, 6);
  Fixe(host, IDC_FICHE_LIBELLE, a->libelle, 20);

  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (t) LitPageTarif(t, a, genre);
  HWND compl_ = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS);
  if (compl_)
    a->flags239 = (uint8_t)((a->flags239 & ~3u) | (IsDlgItemChecked(compl_, IDC_COMPL_COPIE_OBS) ? 1u : 0u) |
                            (IsDlgItemChecked(compl_, IDC_COMPL_FLAG2) ? 2u : 0u));
  a->stock = StockApi14(host, a) ? 'O' : 'N';
  HWND charges = GetPageFicheActe(host, IDC_ONGLET_CHARGES);
  if (charges) LitPageCharges(charges, a, c);

  int resultat = t ? LitCCAM(host, t, a, genre) : 0;
  // Only a refused CCAM code stops here. Any other result still lets the style and drawing flags
  // be stored, and is returned at the end.
  if (resultat == IDC_TARIF_CCAM) return resultat;
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  if (l->appliqueStyleActeCourant && GetPageFicheActe(host, IDC_ONGLET_STYLE)) l->appliqueStyleActeCourant(a);
  // Read after the style callback, so that changes it makes to the flags are kept. Only bits 0x40
  // and 0x20 are replaced, the first only if the fees page exists.
  uint8_t flags = a->flagsDessin;
  if (t) flags = (uint8_t)((flags & ~0x40u) | (IsDlgItemChecked(t, IDC_TARIF_COMPLEMENT) ? 0x40u : 0u));
  flags = (uint8_t)((flags & ~0x20u) | (IsDlgItemChecked(host, IDC_FICHE_FLAG_DESSIN) ? 0x20u : 0u));
  a->flagsDessin = flags;
  return resultat;
}
