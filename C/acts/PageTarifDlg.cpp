/* The coding and fee page's procedure (page 351, tab 1000): the commands of
 * its fields, the CCAM code picker, the currency switch of the amounts and
 * the frames of the qualifiers that raised amounts lack. */
#include "C/acts/PageTarif.h"

#include <ctype.h>
#include <string.h>

#include "C/acts/CodesTables.h"
#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

const char kEntreeChoixCCAM[] = "Didivo_ChoixCodeCCAM";
enum { RESULTAT_CHOIX_LEN = 2048 };
/* The picker: (owner, the 180-byte information block, a 2048-byte result
 * buffer) -> 1 when a code was picked (the block's code and marker set). */
typedef int(WINAPI *ChoixCodeCCAMFn)(HWND owner, void *info, void *resultat);

// Gives the letter of a kind combo entry; the order must match the one in which
// PageTarifAffiche.cpp fills that combo.
const char kSortes[] = "SACRO";

HWND Hote(HWND page) { return HotePageTarif(page); }

void AideVide(HWND page) { SetTexteAideActe(Hote(page), 0); }

void VersLibelle(HWND page)
{
  AideVide(page);
  SetFocus(GetDlgItem(Hote(page), IDC_FICHE_LIBELLE));
}

// An empty field counts as modified, so leaving it triggers the calculation even if nothing was
// typed.
int Modifie(HWND page, int id)
{
  char texte[32];
  return SendDlgItemMessageA(page, id, EM_GETMODIFY, 0, 0) || !GetDlgItemTrimmed(page, id, texte, sizeof texte);
}

/* Field 170's code upper-cased in place; its text into code8. */
int CodeChamp170(HWND page, char code8[8])
{
  char texte[16];
  GetDlgItemTextA(page, IDC_TARIF_CCAM, texte, sizeof texte);
  const int n = NormaliseCodeCCAM(texte, code8);
  // The field is rewritten only when its text differs from the clean code, because setting the
  // text moves the caret to the start; the selection is saved and put back so that typing can go
  // on. A field of blanks alone is left as it is.
  if (strcmp(texte, code8) != 0 && n) {
    const DWORD sel = (DWORD)SendDlgItemMessageA(page, IDC_TARIF_CCAM, EM_GETSEL, 0, 0);
    SetTexteTarif(page, IDC_TARIF_CCAM, code8);
    SendDlgItemMessageA(page, IDC_TARIF_CCAM, EM_SETSEL, LOWORD(sel), HIWORD(sel));
  }
  return n;
}

void VideMontants(HWND page)
{
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4})
    SetMontantEtAutre(page, id, 0);
}

char LettreCombo143(HWND page)
{
  const int sel = (int)SendDlgItemMessageA(page, IDC_TARIF_SORTE_TRANSPO, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers -1 when nothing is selected, which gives 'S'.
  return sel >= 0 && sel <= 4 ? kSortes[sel] : 'S';
}

/* Leaving a key or coefficient field. */
void QuitteCoefficient(HWND page, int id)
{
  if (!Modifie(page, id)) return;
  // Cleared so that leaving the field again without typing does not repeat the calculation, unless
  // the field is empty.
  SendDlgItemMessageA(page, id, EM_SETMODIFY, FALSE, 0);
  char code[8];
  const int n = CodeChamp170(page, code);
  if (id == IDC_TARIF_LETTRE) {
    char lettres[8];
    GetDlgItemTrimmed(page, IDC_TARIF_LETTRE, lettres, sizeof lettres);
    MajComboSousType(page, code, lettres);
  }
  // When neither the reference nor CCAM bis knows the code, the amounts depend on the key and
  // coefficient, so those of the edited column are emptied before the calculation. Leaving the
  // first coefficient empties amounts 1 and 3, the second 2 and 4; leaving the key empties none.
  if (!(n == 7 && CodeDansReference(page, code, GetDateActeCourant())) && !CCAMBis_IsCode(page, code, NULL)) {
    if (id == IDC_TARIF_COEF1)
      for (int c : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT3}) SetMontantEtAutre(page, c, 0);
    if (id == IDC_TARIF_COEF2)
      for (int c : {IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT4}) SetMontantEtAutre(page, c, 0);
  }
  CalculMontantsPageCCAM(page);
}

/* A qualifier's text, the one being selected during a selection change. */
void TexteQualif(HWND page, int id, int selection, char *out, int taille)
{
  // During CBN_SELCHANGE the edit part still holds the old text, so the new one is read from the
  // list. The length excludes the terminator, hence the strict comparison with the buffer size.
  const int sel = selection ? (int)SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0) : -1;
  if (sel >= 0 && SendDlgItemMessageA(page, id, CB_GETLBTEXTLEN, (WPARAM)sel, 0) < taille) {
    SendDlgItemMessageA(page, id, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)out);
    Qctrl_Trim(out);
  } else {
    GetDlgItemTrimmed(page, id, out, taille);
  }
}

void QualifChange(HWND page, int id, int selection)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // The first two qualifiers are each other's partner; the third and fourth are paired with the
  // first.
  const int partenaire = id == IDC_TARIF_QUALIF1 ? IDC_TARIF_QUALIF2 : IDC_TARIF_QUALIF1;
  char q[16], p[16];
  TexteQualif(page, id, selection, q, sizeof q);
  TexteQualif(page, partenaire, 0, p, sizeof p);
  // The two buttons are offered while both qualifiers are empty, and in any case when working in
  // euros or on a new act.
  const int boutons = (!q[0] && !p[0]) || Zeruda_EuroMonnaieTravail() || e->genre == FICHE_GENRE_NOUVEAU;
  for (int b : {IDC_TARIF_SUBSTITUTION, IDC_TARIF_CONVERTIR}) {
    ShowWindow(GetDlgItem(page, b), boutons ? SW_SHOW : SW_HIDE);
    EnableWindow(GetDlgItem(page, b), boutons);
  }
  // An emptied qualifier leads to a new calculation. A filled one just drops its missing mark and
  // has its surroundings repainted.
  if (!q[0]) {
    CalculMontantsPageCCAM(page);
    return;
  }
  const int colonne = id == IDC_TARIF_QUALIF1 ? 0 : id == IDC_TARIF_QUALIF2 ? 1 : id == IDC_TARIF_QUALIF3 ? 2 : 3;
  e->qualifManquant[colonne] = 0;
  RECT r;
  GetChildRect(GetDlgItem(page, id), page, &r);
  // The area is widened by 2 pixels to take in the frame around the combo. Erasing it calls
  // DessineCadresQualif again, with the flag now at 0.
  InflateRect(&r, 2, 2);
  InvalidateRect(page, &r, TRUE);
}

void SorteChange(HWND page)
{
  FicheActeEtat *e = GetFicheActeEtat();
  const char lettre = LettreCombo143(page);
  // Choosing the same kind again must not reload the list, which would lose the selected code.
  if (lettre == e->derniereLettre) return;
  char code[8];
  CodeChamp170(page, code);
  if (CodeSansTranspo(page, code, GetDateActeCourant())) {
    MontreComboTranspo(page, 0);
  } else {
    MontreComboTranspo(page, 1);
    RemplitComboTranspo(page, lettre);
    SendDlgItemMessageA(page, IDC_TARIF_TRANSPO, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(page, IDC_TARIF_TRANSPO, "");
  }
  e->derniereLettre = lettre;
}

// Runs at each change of field 170, so mostly on incomplete codes. It empties the amounts of the
// former code, settles the type field and combo 139, then lets VerifieCodeCCAM judge the code.
void CodeCCAMChange(HWND page)
{
  FicheActeEtat *e = GetFicheActeEtat();
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  HWND host = Hote(page);
  char code[8];
  const int n = CodeChamp170(page, code);
  VideMontants(page);
  // The type code belongs to the last accepted code, so it goes as soon as the text differs from
  // it.
  if (strcmp(code, e->dernierCodeCCAM) != 0) SetTexteTarif(page, IDC_TARIF_TYPE_CCAM, "");
  const PackedDate date = GetDateActeCourant();
  const int reference = n == 7 && CodeDansReference(page, code, date);
  if (reference && CodeSansTranspo(page, code, date)) {
    MontreComboTranspo(page, 0);
  } else {
    char type[5];
    // Must be done before VerifieCodeCCAM, which reads the type field to find the CCAM bis tariff
    // of a code outside the reference.
    if (n == 7 && !reference && TypeCCAMBisDuCode(code, type)) SetTexteTarif(page, IDC_TARIF_TYPE_CCAM, type);
    MontreComboTranspo(page, 1);
    RemplitComboTranspo(page, LettreCombo143(page));
  }
  uint8_t *ligne = l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
  if (VerifieCodeCCAM(page, code, ligne, 0, ActePageTarif(), e->infoCCAM) == 1) {
    LitDlgFicheActe(host, e->famille, e->genre);
    // Only an accepted code is remembered. While a new one is being typed, the comparison above is
    // still made with the last valid code.
    memcpy(e->dernierCodeCCAM, code, 8);
  } else {
    SetTexteTarif(page, IDC_TARIF_TYPE_CCAM, "");
  }
  HWND dents = GetPageFicheActe(host, IDC_ONGLET_DENTS);
  if (dents) RefreshDentsAutorisees(dents);
}

void ChoixCodeCCAM(HWND page)
{
  FicheActeEtat *e = GetFicheActeEtat();
  uint8_t *info = e->infoCCAM;
  int32_t marque;
  SetFocus(GetDlgItem(page, IDC_TARIF_CCAM));
  char code[8];
  if (CodeChamp170(page, code) && !CodeDansReference(page, code, GetDateActeCourant())) {
    MessageTexteId(page, IDS_CODE_CCAM_INCONNU, MB_OK | MB_ICONSTOP);
    SetTexteTarif(page, IDC_TARIF_CCAM, "");
    memcpy(&marque, info + offsetof(NactePara, marqueCCAM), 4);
    // The rejected code is also removed from the information block, which is handed to the picker
    // just below.
    if (marque == ACTE_MARQUE_CCAM) memset(info + offsetof(NactePara, codeCCAM), 0, 16);
  }
  // The picker is loaded for this one call. If the module or its entry point is missing, nothing
  // is picked and the focus just returns to the field.
  HMODULE module = Zeruda_LoadLibrary(ModuleChoixCCAM());
  ChoixCodeCCAMFn choix = module ? (ChoixCodeCCAMFn)(void *)GetProcAddress(module, kEntreeChoixCCAM) : NULL;
  if (choix) {
    static uint8_t resultat[RESULTAT_CHOIX_LEN];
    memset(resultat, 0, sizeof resultat);
    const int r = choix(page, info, resultat);
    // Read again because the picker writes its choice into the block; both its answer and the
    // marker are required.
    memcpy(&marque, info + offsetof(NactePara, marqueCCAM), 4);
    LOG(INFO) << "ChoixCodeCCAM : picker answered " << r;
    if (r == 1 && marque == ACTE_MARQUE_CCAM) {
      char choisi[8] = "";
      // Taken out of the block before the field is set: the field's change notice runs
      // VerifieCodeCCAM, which clears that part of the block.
      memcpy(choisi, info + offsetof(NactePara, codeCCAM), 7);
      /* The code typed in goes through the field's own change notice. */
      SetDlgItemTextA(page, IDC_TARIF_CCAM, choisi);
      // The amounts are emptied again after the change notice, so that the calculation starts from
      // blank fields for the picked code.
      VideMontants(page);
      CalculMontantsPageCCAM(page);
      HWND modificateurs = GetPageFicheActe(Hote(page), IDC_ONGLET_MODIFICATEURS);
      if (modificateurs)
        FillListeModificateurs(modificateurs,
                               GetFicheActeSchemaLink()->ligneHistoCourante ? GetFicheActeSchemaLink()->ligneHistoCourante() : NULL,
                               choisi);
    }
  }
  if (module) FreeLibrary(module);
  SetFocus(GetDlgItem(page, IDC_TARIF_CCAM));
}

void ConvertitMontants(HWND page)
{
  // Read once, before the box is flipped, because both loops need the direction of the original
  // currency.
  const int euros = Coche150(page);
  // Converts the four amounts in place, and the second loop then derives the companions from the
  // results. With the box ticked, 10.00 euros becomes about 65.60 francs, the companion goes back
  // to about 10.00 and the box is unticked.
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT4})
    SetMontantTarif(page, id, AutreDevise(MontantTarif(page, id), euros));
  CheckDlgButton(page, IDC_TARIF_EUROS, euros ? BST_UNCHECKED : BST_CHECKED);
  for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT4}) {
    SetMontantTarif(page, CompagnonMontant(id), AutreDevise(MontantTarif(page, id), !euros));
    Qctrl_SetEuroField(page, id, !euros);
  }
}

void ListeLettres(HWND page)
{
  char tampon[8] = {0};
  if (ShowCodesSecu(page, 128, tampon) == IDOK) {
    // Keeps at most 5 characters, the limit set on the key field.
    tampon[5] = 0;
    Qctrl_Trim(tampon);
    SetDlgItemTextA(page, IDC_TARIF_LETTRE, tampon);
    // Setting the text clears the edit control's modified flag. It is raised again so that
    // QuitteCoefficient treats the picked key as typed when the focus leaves the field.
    SendDlgItemMessageA(page, IDC_TARIF_LETTRE, EM_SETMODIFY, TRUE, 0);
  }
  SetFocus(GetDlgItem(page, IDC_TARIF_LETTRE));
}

void Impression119(HWND page)
{
  HWND majorations = GetPageFicheActe(Hote(page), IDC_ONGLET_MAJORATIONS);
  if (!majorations) return;
  // Entry 1 of the print combo shows the four controls of the surcharges page. Controls 115 and
  // 116 are also enabled or disabled with it, the other two just shown or hidden.
  const int entree1 = SendDlgItemMessageA(page, IDC_TARIF_IMPRESSION, CB_GETCURSEL, 0, 0) == 1;
  for (int id : {115, 116}) EnableWindow(GetDlgItem(majorations, id), entree1);
  for (int id : {115, 116, 119, 121}) ShowWindow(GetDlgItem(majorations, id), entree1 ? SW_SHOW : SW_HIDE);
}

// Answers TRUE for a command dealt with here; FALSE sends it on to CommonDialogProc.
BOOL Commande(HWND page, int id, int code)
{
  const FicheActeEtat *e = GetFicheActeEtat();
  // Nonzero while the page is being filled. The change notices of that time are skipped, otherwise
  // setting a field by code would start calculations and, for field 170, call its own handler
  // again.
  const int remplit = e->remplissageTarif != 0;
  switch (id) {
  case IDC_TARIF_COMPLEMENT:
  case IDC_TARIF_CHRONO:
  case IDC_TARIF_IMPR_1:
  case IDC_TARIF_IMPR_2:
  case IDC_TARIF_IMPR_3:
  case IDC_TARIF_IMPR_AUCUNE:
    if (code != BN_CLICKED) return FALSE;
    VersLibelle(page);
    if (id == IDC_TARIF_COMPLEMENT) {
      const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
      // The host may not have supplied this callback.
      if (l->setStyleActeFlag40) l->setStyleActeFlag40(IsDlgButtonChecked(page, id) == BST_CHECKED);
    }
    return TRUE;
  case IDC_TARIF_COLONNE:
  case IDC_TARIF_IMPRESSION:
    if (code == CBN_SETFOCUS) AideVide(page);
    else if (code == CBN_SELCHANGE && id == IDC_TARIF_IMPRESSION) Impression119(page);
    return TRUE;
  case IDC_TARIF_LETTRE:
  case IDC_TARIF_COEF1:
  case IDC_TARIF_COEF2:
    if (code == EN_CHANGE && !remplit) FormatMontantChamp(page, id);
    else if (code == EN_SETFOCUS) SetTexteAideActe(Hote(page), id);
    else if (code == EN_KILLFOCUS) QuitteCoefficient(page, id);
    return TRUE;
  case IDC_TARIF_MONTANT1:
  case IDC_TARIF_MONTANT2:
  case IDC_TARIF_MONTANT3:
  case IDC_TARIF_MONTANT4:
    if (code == EN_SETFOCUS) SetTexteAideActe(Hote(page), id);
    else if (code == EN_KILLFOCUS && Modifie(page, id)) {
      SendDlgItemMessageA(page, id, EM_SETMODIFY, FALSE, 0);
      CalculMontantsPageCCAM(page);
    }
    return TRUE;
  case IDC_TARIF_QUALIF1:
  case IDC_TARIF_QUALIF2:
  case IDC_TARIF_QUALIF3:
  case IDC_TARIF_QUALIF4:
    if (code == CBN_SETFOCUS) SetTexteAideActe(Hote(page), id);
    else if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && !remplit) QualifChange(page, id, code == CBN_SELCHANGE);
    return TRUE;
  case IDC_TARIF_CAPTION_S:
  case IDC_TARIF_CAPTION_A:
  case IDC_TARIF_CAPTION_C:
    // Clicking caption S while both combos are on entry 0 moves the print combo to entry 3.
    // CB_SETCURSEL sends no change notice, and none is needed: Impression119 treats entries 0 and
    // 3 alike.
    if (id == IDC_TARIF_CAPTION_S && SendDlgItemMessageA(page, IDC_TARIF_COLONNE, CB_GETCURSEL, 0, 0) == 0 &&
        SendDlgItemMessageA(page, IDC_TARIF_IMPRESSION, CB_GETCURSEL, 0, 0) == 0)
      SendDlgItemMessageA(page, IDC_TARIF_IMPRESSION, CB_SETCURSEL, 3, 0);
    VersLibelle(page);
    return TRUE;
  case IDC_TARIF_TRANSPO:
    if (code == CBN_SETFOCUS) SetTexteAideActe(Hote(page), id);
    else if (code == CBN_SELCHANGE && !remplit) {
      // The third and fourth amounts depend on the transposition code, so the old ones are emptied
      // before the calculation.
      for (int c : {IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4}) SetMontantEtAutre(page, c, 0);
      CalculMontantsPageCCAM(page);
    }
    return TRUE;
  case IDC_TARIF_SORTE_TRANSPO:
    if (code == CBN_SETFOCUS) AideVide(page);
    else if (code == CBN_SELCHANGE) SorteChange(page);
    return TRUE;
  case IDC_TARIF_LISTE_LETTRES:
    ListeLettres(page);
    return TRUE;
  case IDC_TARIF_TEXTE1:
  case IDC_TARIF_TEXTE2:
    if (code == EN_SETFOCUS) SetTexteAideActe(Hote(page), id);
    return TRUE;
  case IDC_TARIF_CCAM:
    if (code == EN_SETFOCUS) SetTexteAideActe(Hote(page), IDC_TARIF_CHOIX_CCAM);
    else if (code == EN_CHANGE && !remplit) CodeCCAMChange(page);
    return TRUE;
  case IDC_TARIF_CHOIX_CCAM:
    ChoixCodeCCAM(page);
    return TRUE;
  case IDC_TARIF_SUBSTITUTION:
    RunModalDialog(page, MontantsSubstitution_DlgProc, IDD_MONTANTS_SUBSTITUTION, NULL, 0);
    return TRUE;
  case IDC_TARIF_CONVERTIR:
    ConvertitMontants(page);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// WM_INITDIALOG fills nothing: the limits, combos and values are set by InitPageTarif, which needs
// the page window to exist.
INT_PTR CALLBACK PageTarif_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_ERASEBKGND: {
    // The common procedure paints the background first; frames drawn before it would be covered.
    const INT_PTR r = CommonDialogProc(page, msg, wp, lp);
    DessineCadresQualif(page, (HDC)wp);
    return r;
  }
  case WM_COMMAND:
    if (Commande(page, LOWORD(wp), HIWORD(wp))) return TRUE;
    break;
  }
  return CommonDialogProc(page, msg, wp, lp);
}
