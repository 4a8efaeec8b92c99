/* The act editor's host dialog 350: opening by mode, its commands (save,
 * accept, delete, stock articles, family choice, the code field's rules,
 * tabs) and the preview of the act's drawing. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patientfile/FicheDialogs.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

// Runs the act editor's dialog from opening to result. ShowFicheActe saves the shared care line
// and starts the modal dialog; its initialisation calls CreePages, which splits the mode word into
// the shared state, loads or resets the shared act and fills the pages. Commands then check the
// entries, read the pages into the shared act and write, accept or delete it. An ending goes
// through FinFiche, whose recorded result decides whether the care line is put back. The command,
// message and preview helpers after the anonymous namespace can also serve other windows.
enum {
  STYLE_FOND_HOTE = 26,
  APPELANT_HOTE = 1,
  APPELANT_SCHEMA = 2,
  FICHE_PAS_FINIE = -2   /* resultat while the host has not ended itself */
};

/* The controls a new act without a catalogue code does without. */
const int kMasquesGenre0[] = {IDC_FICHE_ENREGISTRER, IDC_FICHE_SUPPRIMER, IDC_FICHE_LIBELLE_CODE,
                              IDC_FICHE_LIBELLE_LIBELLE, IDC_FICHE_LIBELLE_FAMILLE, IDC_FICHE_FAMILLE,
                              IDC_FICHE_FAMILLE_CHOIX, IDC_FICHE_FLAG_DESSIN, 126, 127, 128, 142, 149, 146, 147};

// A control the window lacks is skipped, so one id list can be applied to both the host and a
// page. The control is disabled as well as hidden, since a hidden but enabled control can still
// answer its keyboard mnemonic.
void Masque(HWND w, int id)
{
  HWND c = GetDlgItem(w, id);
  if (!c) return;
  ShowWindow(c, SW_HIDE);
  EnableWindow(c, FALSE);
}

// The result is recorded before the dialog ends because ShowFicheActe takes it from the state
// rather than from the modal call.
void FinFiche(HWND host, INT_PTR resultat)
{
  GetFicheActeEtat()->resultat = resultat;
  EndDialog(host, resultat);
}

// Null has two causes, no hook installed or no line being entered, and callers treat both the same
// way.
uint8_t *LigneCourante(void)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  return l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
}

/* Combo 179: the practice's families, the act's selected. */
void RemplitFamilles(HWND host, int famille)
{
  HWND combo = GetDlgItem(host, IDC_FICHE_FAMILLE);
  FillFamillesCombo(combo);
  // The family number goes in as a binary byte, not as text: family 12 gives the byte 12 followed
  // by zeros. A family of 0, or one ReadFamActe does not find, selects nothing here.
  char buf[24] = {(char)famille};
  if (famille > 0 && ReadFamActe(buf)) SendMessageA(combo, CB_SETCURSEL, (WPARAM)FindListItemByNum(combo, famille, 1), 0);
}

/* The assistant's text into page 1000: an NGAP key with coefficients 1, or
 * a CCAM code, each followed by the change notice of its field. */
void TexteAssistant(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (!e->depuisAssistant || !e->texteAssistant || !t) return;
  const int champ = e->lettreAssistant ? IDC_TARIF_COEF1 : IDC_TARIF_CCAM;
  if (e->lettreAssistant) {
    SetDlgItemTextA(t, IDC_TARIF_LETTRE, e->texteAssistant);
    SetDlgItemTextA(t, IDC_TARIF_COEF1, "1");
    SetDlgItemTextA(t, IDC_TARIF_COEF2, "1");
  } else {
    SetDlgItemTextA(t, IDC_TARIF_CCAM, e->texteAssistant);
  }
  // Sent last, once the key and both coefficients are in place, and sent rather than posted, so
  // the page has handled it before CreePages goes on.
  SendMessageA(t, WM_COMMAND, MAKEWPARAM(champ, EN_CHANGE), (LPARAM)GetDlgItem(t, champ));
}

int CreePages(HWND host, int32_t mode, int appelant)
{
  FicheActeEtat *e = GetFicheActeEtat();
  e->mode = mode;
  // Mode 0x81 gives kind 1 with the single-act bit set, and 0x82 gives kind 2 with it. Mode 256
  // gives kind 0 without the bit, because the mask drops bit 8; later tests on the whole mode tell
  // it from mode 0.
  e->genre = (int16_t)(mode & FICHE_GENRE_MASQUE);
  e->unitaire = mode & FICHE_UNITAIRE;
  e->appelUnitaire = (int16_t)(mode == FICHE_MODE_MODIFIER || mode == FICHE_MODE_CREER);
  e->resultatAnnuler = 0;
  e->appelant = appelant;
  const int genre = e->genre;

  CreePagesOngletsFicheActe(host, e->unitaire);

  SetToolWindowStyle(host);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(host, app->hFonts[2], app->hFonts[1]);
  if (mode < FICHE_MODE_GABARIT) {
    char titre[128] = "";
    LoadResString(genre == FICHE_GENRE_CODE ? IDS_FICHE_TITRE_CODE
                  : genre == FICHE_GENRE_ACTE ? IDS_FICHE_TITRE_MODIFIER
                                              : IDS_FICHE_TITRE_NOUVEAU,
                  titre, sizeof titre);
    SetWindowTextA(host, titre);
  }
  if (e->unitaire) {
    Masque(host, IDC_FICHE_ACCEPTER);
    Masque(host, IDC_ONGLET_MAJORATIONS);
  }
  if (genre == FICHE_GENRE_CODE) EnableDlgItem(host, IDC_ONGLET_MAJORATIONS, 0);
  // Modes 0, 2 and 256 pass this test; mode 1 and the single-act modes do not.
  if (!(mode & 1) && !(mode & FICHE_UNITAIRE)) ResetMotPasseTauxCharges();

  // Opened and closed at once, only to find out whether the file is available. On failure the
  // pages exist but stay unfilled, and only the modal host is ended here; the chart's panel just
  // receives 0.
  if (!OpenBtrActePara()) {
    if (appelant == APPELANT_HOTE) FinFiche(host, 0);
    return 0;
  }
  BtrActeParaOperation(B_CLOSE, 0);

  if (e->unitaire) {
    Masque(host, IDC_ONGLET_MODIFICATEURS);
    Masque(host, IDC_ONGLET_DENTS);
  }
  SendDlgItemMessageA(host, IDC_FICHE_CODE, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessageA(host, IDC_FICHE_LIBELLE, EM_LIMITTEXT, 20, 0);

  NactePara *a = GetNactePara();
  const char f[3] = {a->famille[0], a->famille[1], 0};
  // Two digits are required: "07" gives 7, while blanks or a single digit give 0. This is read
  // before InitNactePara below, so a new act starts with the family of the act that was current.
  e->famille = (int16_t)((f[0] >= '0' && f[0] <= '9' && f[1] >= '0' && f[1] <= '9') ? atoi(f) : 0);
  RemplitFamilles(host, e->famille);

  // For kind 2 the caller's typed code arrives in the shared act, so it must reach the field
  // before InitNactePara resets the record.
  if (genre == FICHE_GENRE_ACTE || genre == FICHE_GENRE_CODE) {
    char code[8];
    memcpy(code, a->code, 6);
    code[6] = 0;
    Qctrl_Trim(code);
    SetDlgItemTextA(host, IDC_FICHE_CODE, code);
  }
  if (genre == FICHE_GENRE_CODE) {
    InitNactePara(a);
    a->impression[0] = 'O';
  } else if (genre == FICHE_GENRE_ACTE) {
    ConvertMontantsActePara();
    a->montant3 = Datas55AtDateActe(a, 0, 0, NULL);
    a->montant4 = Datas55AtDateActe(a, 1, 0, NULL);
  } else {
    // Covers modes 0 and 0x80. The ids belong partly to the host and partly to the fee page, so
    // both windows are tried for each one.
    if (mode < FICHE_MODE_GABARIT) {
      HWND tarif = GetPageFicheActe(host, IDC_ONGLET_TARIF);
      for (int id : kMasquesGenre0) {
        Masque(host, id);
        if (tarif) Masque(tarif, id);
      }
      char texte[8] = "";
      // The size of 4 limits the text to three characters and the ending zero.
      LoadResString(IDS_CODE_ACTE_HORS_CATALOGUE, texte, 4);
      SetDlgItemTextA(host, IDC_FICHE_CODE, texte);
    }
    InitNactePara(a);
  }
  /* The complement edited is the act's own: a new act starts without one. */
  ActeParact2Rec *c = GetActeParact2();
  if (genre == FICHE_GENRE_ACTE)
    ReadActeParact2(a->cabinet, a);
  else {
    memset(c, 0, sizeof *c);
    c->cabinet = CabinetCourant();
  }

  char libelle[24];
  // The record's label is a 20-byte field with no terminator, hence the copy with a zero added
  // before trimming.
  memcpy(libelle, a->libelle, 20);
  libelle[20] = 0;
  Qctrl_Trim(libelle);
  SetDlgItemTextA(host, IDC_FICHE_LIBELLE, libelle);
  if (genre == FICHE_GENRE_ACTE || genre == FICHE_GENRE_CODE) {
    char code[8];
    const int plein = CodeChampActe(host, code);
    // Save needs a non-empty code. Delete follows the same test only for kind 1, where the act is
    // already in the catalogue.
    EnableDlgItem(host, IDC_FICHE_ENREGISTRER, plein);
    if (genre == FICHE_GENRE_ACTE) EnableDlgItem(host, IDC_FICHE_SUPPRIMER, plein);
  }

  if (app->hFonts[1]) SetDlgItemFont(host, IDC_FICHE_AIDE, 1);
  HWND p;
  if ((p = GetPageFicheActe(host, IDC_ONGLET_TARIF))) InitPageTarif(p, NULL);
  // Placed after InitPageTarif so that the page's own filling does not replace the assistant's
  // text.
  TexteAssistant(host);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS))) InitPageComplements(p, genre);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_CHARGES))) InitPageCharges(p);

  uint8_t *ligne = LigneCourante();
  // Single-act use has no modifiers or teeth page, and without a care line there is nothing to
  // show on these three pages, so they keep their initial content.
  if (!e->unitaire && ligne) {
    const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
    if ((p = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS))) {
      FillListeModificateurs(p, ligne, NULL);
      FillPageModificateurs(p, ligne);
    }
    if ((p = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS)) && l->prepareVoletMajorations)
      l->prepareVoletMajorations(p, ligne);
    if ((p = GetPageFicheActe(host, IDC_ONGLET_DENTS))) CocheDentsLigne(p, ligne);
  }

  if ((p = GetPageFicheActe(host, IDC_ONGLET_DENTS))) {
    ClickOngletFicheActe(host, IDC_ONGLET_DENTS);
    RefreshDentsAutorisees(p);
  } else {
    ClickOngletFicheActe(host, IDC_ONGLET_TARIF);
  }
  // Posted so that it runs after initialisation has finished, when the focus can be moved.
  PostMessageA(host, WM_COMMAND, IDC_FICHE_FOCUS, 0);
  // Queued behind the focus command, so the automatic save runs second, on pages that are
  // completely filled.
  if (e->depuisAssistant) PostMessageA(host, WM_COMMAND, IDC_FICHE_ENREGISTRER, 0);
  return 1;
}

/* The handling of a control that the entry checks named. */
void VaAuChamp(HWND host, int champ)
{
  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  switch (champ) {
  case IDC_FICHE_FAMILLE_CHOIX:
    // Posted, so the modal family choice opens after the current command has returned. The code
    // field has the focus meanwhile; ChoixFamille moves it to the choice button when it ends.
    PostMessageA(host, WM_COMMAND, IDC_FICHE_FAMILLE_CHOIX, 0);
    SetFocus(GetDlgItem(host, IDC_FICHE_CODE));
    break;
  case IDC_TARIF_LETTRE:
    if (t) {
      PostMessageA(t, WM_COMMAND, IDC_TARIF_LISTE_LETTRES, 0);
      SetFocus(GetDlgItem(t, IDC_TARIF_LISTE_LETTRES));
    }
    break;
  case IDC_CHARGES_ELEMENT: {
    ClickDlgButton(host, IDC_ONGLET_CHARGES);
    ClickOngletFicheActe(host, IDC_ONGLET_CHARGES);
    HWND charges = GetPageFicheActe(host, IDC_ONGLET_CHARGES);
    if (charges) SetFocus(GetDlgItem(charges, IDC_CHARGES_ELEMENT));
    break;
  }
  case IDC_FICHE_CODE:
  case IDC_FICHE_LIBELLE:
    SetFocus(GetDlgItem(host, champ));
    break;
  default:
    // When ShowPageDuChamp answers 0, the control is looked for on the host itself.
    if (!ShowPageDuChamp(host, champ, 0)) SetFocus(GetDlgItem(host, champ));
  }
}

void Enregistre(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // The constant 2 asks for the family and NGAP key checks whatever the edit kind. Accepte passes
  // the kind instead, so kind 0 skips them there.
  const int champ = VerifieSaisieFicheActe(host, e->famille, 2);
  if (champ) {
    VaAuChamp(host, champ);
    return;
  }
  // A local copy: answering Yes to the duplicate question changes only this save, and a refused
  // write leaves the state's kind as it was for the next try.
  int genre = e->genre;
  LitDlgFicheActe(host, e->famille, genre);
  char code[8];
  CodeChampActe(host, code);
  NactePara *a = GetNactePara();
  int duplique = 0;
  if (genre == FICHE_GENRE_ACTE) {
    // Both codes are compared on 6 characters, the field's being padded with blanks: "AB" is
    // compared as "AB" and four blanks.
    if (memcmp(a->code, code, 6) != 0) {
      char shown[8], format[256], question[256];
      // The trailing blanks are removed for the question only; the padded code is still the one
      // written.
      snprintf(shown, sizeof shown, "%s", code);
      for (int n = (int)strlen(shown); n > 0 && shown[n - 1] == ' '; n--) shown[n - 1] = 0;
      LoadResString(IDS_FICHE_DUPLIQUER, format, sizeof format);
      snprintf(question, sizeof question, format, shown);
      // Yes turns the save into an insert under the new code, No leaves it an update, and Cancel
      // writes nothing, although the pages have already been read into the shared act.
      const int r = MessageTexte(host, question, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (r == IDCANCEL) return;
      if (r == IDYES) {
        genre = FICHE_GENRE_NOUVEAU;
        duplique = 1;
      }
    }
  } else {
    memcpy(a->code, code, 6);
  }
  // These are Btrieve operations: 3 updates the current record and 2 inserts a new one.
  const int st = WriteActePara(code, genre == FICHE_GENRE_ACTE ? 3 : 2);
  if (st != B_OK) {
    /* Another workstation took the code meanwhile (insert refused, nothing
     * overwritten): the user chooses another; nothing else is written. */
    if (st == B_DUPLICATE_KEY) ShowMessageId(host, IDS_FICHE_CODE_EXISTE);
    SetFocus(GetDlgItem(host, IDC_FICHE_CODE));
    return;
  }
  /* The act is now in the catalogue under its code: further saves update it. */
  e->genre = FICHE_GENRE_ACTE;
  EnableDlgItem(host, IDC_FICHE_SUPPRIMER, 1);
  // A duplicate takes the observation even when it is unchanged, since the new act has none stored
  // yet. An ordinary save takes it only when it was modified.
  HGLOBAL obs = GetObsActeTexte(host, !duplique);
  if (obs) {
    WriteObsActeP(a->cabinet, a, obs, -1);
    // Once stored, the text counts as unmodified, so the next save does not write it again.
    SendDlgItemMessageA(GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS), IDC_COMPL_OBSERVATION, EM_SETMODIFY, FALSE, 0);
    GlobalFree(obs);
  }
  // The assistant's mark serves for one save. That save leaves the editor open even in single-act
  // use; a later one there closes it.
  if (e->depuisAssistant) {
    e->depuisAssistant = 0;
    e->lettreAssistant = 0;
  } else if (e->unitaire) {
    e->resultatAnnuler = 0;
    FinFiche(host, 1);
    return;
  }
  SetFocus(GetDlgItem(host, IDC_FICHE_LIBELLE));
}

void Accepte(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  int champ = VerifieSaisieFicheActe(host, e->famille, e->genre);
  if (champ) {
    VaAuChamp(host, champ);
    return;
  }
  champ = LitDlgFicheActe(host, e->famille, e->genre);
  if (champ) {
    ShowPageDuChamp(host, champ, 1);
    return;
  }
  NactePara *a = GetNactePara();
  HWND compl_ = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS);
  HGLOBAL obs = NULL;
  // The observation is taken only when the copy box is checked and the code does not begin with
  // the group marker.
  if (compl_ && IsDlgButtonChecked(compl_, IDC_COMPL_COPIE_OBS) == BST_CHECKED && (uint8_t)a->code[0] != ACTE_CODE_GROUPE)
    obs = GetObsActeTexte(host, 0);
  a->flags239 &= (uint8_t)~1u;
  // The block is handed to the parent window through this property and is not freed here: whoever
  // removes the property must free it.
  if (obs) SetPropA(GetParent(host), MAKEINTATOM(PROP_FICHE_ACTE_OBS), obs);
  FinFiche(host, 1);
}

void Supprime(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  if (!AskQuestionId(host, IDS_PARM_SUPPRIMER_ACTES, 1)) return;
  char code[8];
  CodeChampActe(host, code);
  DeleteActePara(code);
  e->resultatAnnuler = 0;
  // Outside single-act use the answer is 0, which also makes ShowFicheActe put the care line back.
  FinFiche(host, e->unitaire ? 1 : 0);
}

/* The code of field 120 (7 bytes); without one, Save (and for kind 1
 * Delete) is disabled and the answer is 0. */
int CodeOuDesactive(HWND host, char *code)
{
  if (CodeChampActe(host, code)) return 1;
  EnableDlgItem(host, IDC_FICHE_ENREGISTRER, 0);
  if (GetFicheActeEtat()->genre == FICHE_GENRE_ACTE) EnableDlgItem(host, IDC_FICHE_SUPPRIMER, 0);
  return 0;
}

void Stock(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  char code[8];
  if (!CodeOuDesactive(host, code)) return;
  // The code must already be in the catalogue. The lookup makes the act it finds the shared one,
  // which StockApi14 reads below.
  if (LoadActeParaByCode(code) != B_OK) return;
  StockApi4(host, code);
  CheckDlgButton(host, IDC_FICHE_STOCK_COCHE, StockApi14(host, GetNactePara()) ? BST_CHECKED : BST_UNCHECKED);
  // Cancel will now answer -1 instead of 0, and ShowFicheActe restores the care line only for 0.
  e->resultatAnnuler = -1;
}

void ChoixFamille(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  char tampon[22] = {0};
  GetDlgItemTextA(host, IDC_FICHE_FAMILLE, tampon, 21);
  tampon[20] = 0;
  const INT_PTR choisie = ModalAxDialog(NULL, IDD_CHOIX_FAMILLE, host, ChoixFamilleDlgProc, (LPARAM)tampon);
  // Zero or a negative answer keeps the previous family, which the refill below selects again.
  if (choisie > 0) e->famille = (int16_t)choisie;
  RemplitFamilles(host, e->famille);
  SetFocus(GetDlgItem(host, IDC_FICHE_FAMILLE_CHOIX));
}

/* A change of field 120 (kinds 1 and 2): Save and the stock button follow
 * whether the code is free, the act's own or another act's. */
void CodeChange(HWND host)
{
  FicheActeEtat *e = GetFicheActeEtat();
  char code[8];
  if (!CodeOuDesactive(host, code)) return;
  EnableDlgItem(host, IDC_FICHE_ENREGISTRER, 1);
  int existe = 0;
  // This points into the shared act, which the lookup can replace; RegleChampCodeActe copies it
  // first.
  const char *propre = e->genre == FICHE_GENRE_ACTE ? GetNactePara()->code : NULL;
  const int libre = RegleChampCodeActe(host, code, propre, IDS_FICHE_CODE_EXISTE, &existe);
  if (existe) EnableDlgItem(host, IDC_FICHE_STOCK, 1);
  // When modifying "ABC", typing the code of another act disables Save, while typing "ABC" again
  // or an unused code enables it.
  if (e->genre == FICHE_GENRE_ACTE || e->genre == FICHE_GENRE_CODE) EnableDlgItem(host, IDC_FICHE_ENREGISTRER, libre);
}

void Apercu(HWND host)
{
  const NactePara *a = GetNactePara();
  ApercuFiche(host, a->codeGraphique, a->styleDessin, a->couleur);
}

INT_PTR Commande(HWND host, int id, int code)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // The commands shared with other hosts come first; those it answers do not reach the switch
  // below.
  if (CommandeHoteFiche(host, id, code)) return TRUE;
  switch (id) {
  case IDC_FICHE_SUPPRIMER:
    Supprime(host);
    return TRUE;
  case IDC_FICHE_RELIRE:
    RevalideFicheActe(host, e->famille, e->genre, NULL);
    return TRUE;
  case IDC_FICHE_ENREGISTRER:
    Enregistre(host);
    return TRUE;
  case IDC_FICHE_STOCK:
    Stock(host);
    return TRUE;
  case IDC_FICHE_CODE:
    // Changes count only once the host is visible, so the texts CreePages puts in the field do not
    // start a lookup. Kind 0 applies no code rule.
    if (code == EN_SETFOCUS) SetTexteAideActe(host, id);
    else if (code == EN_CHANGE && e->genre != FICHE_GENRE_NOUVEAU && IsWindowVisible(host)) CodeChange(host);
    return TRUE;
  case IDC_FICHE_ACCEPTER:
    Accepte(host);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// With this caller value a failed opening only answers 0: the panel's window is not ended.
int CreePagesFicheActe(HWND host, int32_t mode) { return CreePages(host, mode, APPELANT_SCHEMA); }

void RemplitFamillesFiche(HWND host, int famille) { RemplitFamilles(host, famille); }
void FinFicheActe(HWND host, INT_PTR resultat) { FinFiche(host, resultat); }

int CommandeHoteFiche(HWND host, int id, int code)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // The tab ids are consecutive, 1000 to 1006. Notifications other than a click are consumed
  // without effect.
  if (id >= IDC_ONGLET_TARIF && id < IDC_ONGLET_TARIF + FICHE_NB_ONGLETS) {
    if (code == BN_CLICKED) ClickOngletFicheActe(host, id);
    return 1;
  }
  switch (id) {
  case IDOK:
    // Enter moves to the next control instead of closing the editor.
    SendMessageA(host, WM_NEXTDLGCTL, 0, 0);
    return 1;
  case IDCANCEL: {
    const INT_PTR r = e->resultatAnnuler;
    e->resultatAnnuler = 0;
    FinFiche(host, r);
    return 1;
  }
  case IDC_FICHE_FAMILLE_CHOIX:
    ChoixFamille(host);
    return 1;
  case IDC_FICHE_LIBELLE:
  case IDC_FICHE_AIDE_518:
    if (code == EN_SETFOCUS || code == BN_SETFOCUS) SetTexteAideActe(host, id);
    return 1;
  case IDC_FICHE_FAMILLE:
    if (code == CBN_SELCHANGE) e->famille = (int16_t)GetSelFamilleCode(GetDlgItem(host, IDC_FICHE_FAMILLE), 1);
    else if (code == CBN_SETFOCUS) SetTexteAideActe(host, id);
    return 1;
  case IDC_FICHE_FOCUS:
    SetForegroundWindow(host);
    // An existing act starts on its label, since its code is already set; otherwise the code comes
    // first.
    SetFocus(GetDlgItem(host, e->genre == FICHE_GENRE_ACTE ? IDC_FICHE_LIBELLE : IDC_FICHE_CODE));
    return 1;
  }
  return 0;
}

int MessageHoteFiche(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int styleFond)
{
  switch (msg) {
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mis = (MEASUREITEMSTRUCT *)lp;
    if (mis->CtlID != IDC_FICHE_FAMILLE) return 0;
    mis->itemHeight = (UINT)GetFamilleItemHeight(dlg, 0);
    // A dialog procedure's TRUE only says that the message was handled; the value the sender
    // receives must be stored here.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, TRUE);
    return 1;
  }
  case WM_DRAWITEM:
    if (wp != IDC_FICHE_FAMILLE) return 0;
    DrawFamilleItem((const DRAWITEMSTRUCT *)lp);
    return 1;
  case WM_ERASEBKGND:
    // An answer of 0 leaves the erasing to the caller's further processing when no background was
    // painted.
    if (!PaintDialogBackground(dlg, (HDC)wp, styleFond)) return 0;
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, TRUE);
    return 1;
  case WM_DESTROY:
    FreeDialogBackground(dlg);
    // Not reported as handled, so the caller's common processing still sees the destruction.
    return 0;
  }
  return 0;
}
void MasqueControle(HWND window, int id) { Masque(window, id); }

void ApercuFiche(HWND host, uint16_t graphique, uint16_t style, int32_t couleur)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  HWND c = GetDlgItem(host, IDC_FICHE_APERCU);
  if (!l->apercuStyleActe || !c) return;
  const NactePara *a = GetNactePara();
  // The tens digit is the quadrant and the units digit the tooth, both made zero-based: 36 gives 2
  // and 5. A default of 0 gives -1 for both, which asks for the kept preview position.
  int q = a->dentDefaut / 10 - 1, t = a->dentDefaut % 10 - 1;
  HDC dc = GetDC(c);
  l->apercuStyleActe(c, dc, graphique, style, couleur, q < 0 ? -1 : q, t < 0 ? -1 : t);
  ReleaseDC(c, dc);
}

int RegleChampCodeActe(HWND w, const char *code, const char *propre, UINT texteExiste, int *existe)
{
  /* Taken first: `propre` may be the current act's own code, which the lookup overwrites. */
  char sien[6] = {0};
  if (propre) memcpy(sien, propre, sizeof sien);
  int trouve;
  {
    /* The lookup loads the act it finds: the act being edited stays current. */
    ScopedActeCourant acte;
    trouve = LoadActeParaByCode(code) == B_OK;
  }
  if (trouve) {
    char texte[256] = "";
    LoadResString(texteExiste, texte, sizeof texte);
    SetDlgItemTextA(w, IDC_FICHE_AIDE, texte);
  } else {
    SetTexteAideActe(w, IDC_FICHE_CODE);
  }
  if (existe) *existe = trouve;
  // A code that exists is accepted only when all 6 characters equal the act's own; with a null
  // `propre`, an existing code is refused.
  return !trouve || (propre && !memcmp(sien, code, sizeof sien));
}

INT_PTR ShowFicheActe(HWND parent, int32_t mode)
{
  FicheActeEtat *e = GetFicheActeEtat();
  uint8_t *ligne = LigneCourante();
  // The pointer is used again after the dialog to restore the line, so the line must stay at the
  // same address while the dialog runs.
  if (ligne) memcpy(e->ligneCopie, ligne, FICHE_LIGNE_LEN);
  e->resultat = FICHE_PAS_FINIE;
  INT_PTR r = ModalAxDialog(NULL, IDD_FICHE_ACTE, parent, FicheActe_DlgProc, (LPARAM)mode);
  /* The dialog layer reads -1 as "not created": the host's own end stands.
   * A dialog that never ran (no ActiveX container) answers as cancelled. */
  if (e->resultat != FICHE_PAS_FINIE) r = e->resultat;
  else if (r == DIALOG_AX_INIT_FAILED) r = 0;
  if (r == 0 && ligne) memcpy(ligne, e->ligneCopie, FICHE_LIGNE_LEN);
  return r;
}

INT_PTR CALLBACK FicheActe_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    CreePages(dlg, (int32_t)lp, APPELANT_HOTE);
    // FALSE tells the dialog manager not to set a default focus; the posted focus command does it.
    return FALSE;
  case WM_COMMAND:
    if (Commande(dlg, LOWORD(wp), HIWORD(wp))) return TRUE;
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // The pair validates the host's update region, without which WM_PAINT would keep coming. The
    // preview is then drawn through the control's own device context.
    BeginPaint(dlg, &ps);
    EndPaint(dlg, &ps);
    Apercu(dlg);
    return TRUE;
  }
  }
  if (MessageHoteFiche(dlg, msg, wp, lp, STYLE_FOND_HOTE)) return TRUE;
  return CommonDialogProc(dlg, msg, wp, lp);
}
