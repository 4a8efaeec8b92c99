/* The commands of a proposition window (WM_COMMAND by control id): lines,
 * propositions, amounts, printing and the fields of the line-entry panel.
 * Every command that rewrites the lines of a validated proposition is
 * refused with message 313. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/FenetreHisto.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/SaisieDevis.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "C/acts/ActsLaterDevis.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"
#include "res/QuotesIds.h"

namespace {

const char SECTION_DEVIS[] = "Devis";

// Window properties hold pointer-sized handles, so the numbers are cast on the way in and out. A
// window without the property reads as 0.
int16_t NumDevis(HWND w) { return (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_NUMERO)); }
int16_t Proposition(HWND w) { return (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_PROPOSITION)); }
int Validee(HWND w) { return GetPropA(w, MAKEINTATOM(PROP_DEVIS_VALIDEE)) != NULL; }
HWND Liste(HWND w) { return GetDlgItem(w, IDC_DEVIS_LISTE); }

/* 1 when the proposition is validated, after message 313. */
int RefuseSiValidee(HWND w)
{
  if (!Validee(w)) return 0;
  ShowMessageId(w, IDS_DEVIS_PROPOSITION_VALIDEE);
  return 1;
}

// Keeps the state of the box both in memory and in the profile, under the per-practice key that
// InitFenetre reads.
void SauveDerniereImpression(HWND w)
{
  char cle[40];
  snprintf(cle, sizeof cle, "DevisDerniereImpression%d", Vizova_CurrentPractice());
  const int coche = IsDlgButtonChecked(w, IDC_PROP_IMPRESSION_DERNIERE) == BST_CHECKED;
  GetEtatDevis()->derniereImpression = coche;
  WriteProfileSetting(SECTION_DEVIS, cle, coche ? "1" : "0");
}

void RemplitListeDialogue(void)
{
  HWND d = GetEtatDevis()->dialogue;
  if (d) RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0);
}

// Counts the occupied slots. NbFenetresProposition cannot be used for this, since it can stay
// higher than the number of windows after one in the middle closes.
int FenetresOuvertes(void)
{
  int n = 0;
  for (HWND h : GetEtatDevis()->FenetresProposition) n += h != NULL;
  return n;
}

int SlotLibre(void)
{
  EtatDevis *e = GetEtatDevis();
  for (int i = 0; i < NB_PROPOSITIONS; i++)
    if (!e->FenetresProposition[i]) return i;
  return -1;
}

// Handles IDCANCEL. During a line entry it just ends the entry. Otherwise it offers to save,
// refreshes the quote list and posts IDCANCEL to the quote dialog; nothing here destroys the
// window itself.
void Ferme(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  if (e->modeSaisie) {
    TermineSaisieAssistantDevis(w);
    return;
  }
  SauveDerniereImpression(w);
  if (!e->sauve) {
    int r = AskYesNoCancelId(w, IDS_DEVIS_NON_SAUVE);
    // Cancel keeps the window open, though the print setting has already been written above.
    if (r == IDCANCEL) return;
    // Yes runs the same calculation as the IDC_PROP_CALCULER command. No goes on without it.
    if (r == IDYES) CalculMontantsProposition(w, 1, 1, NULL, 0);
  }
  RemplitListeDialogue();
  if (e->dialogue) PostMessageA(e->dialogue, WM_COMMAND, IDCANCEL, 0);
}

// Called before a line is added or edited. When the window shows francs, the box is checked, then
// the totals are recalculated and the lines redrawn to match the new currency.
void EurosSiFrancs(HWND w)
{
  if (IsDlgButtonChecked(w, IDC_DEVIS_EURO) == BST_CHECKED) return;
  CheckDlgButton(w, IDC_DEVIS_EURO, BST_CHECKED);
  CalculMontantsProposition(w, 0, 0, NULL, 0);
  InvalidateRect(Liste(w), NULL, TRUE);
}

// Status code given to the act assistant. The CMU test comes first, so a patient who meets both
// conditions gets 10, not 20.
int StatutPatient(void)
{
  sclient patient;
  Dedod_RemplitAgregat(NumPatientCourant(), &patient);
  if (Dedod_IsPatientCMUALaDate(patient, TodayPacked())) return 10;
  if (IsPatientACS(&patient, 0)) return 20;
  return 0;
}

// Opens the line panel for a new line or for the caret line. For a new line the act assistant is
// opened as well, provided the old mode is not set to "O" and the assistant exists and is not
// already visible.
void AjouteOuModifie(HWND w, int id)
{
  EtatDevis *e = GetEtatDevis();
  // The entry mode is shared by all proposition windows, so an entry under way in one of them also
  // stops this command in the others.
  if (e->modeSaisie) return;
  if (RefuseSiValidee(w)) return;
  EurosSiFrancs(w);
  HWND liste = Liste(w);
  // Changing a line needs a line: an empty list or a missing caret ends the command before the
  // panel opens.
  if (id == IDC_PROP_MODIFIER &&
      (SendMessageA(liste, LB_GETCOUNT, 0, 0) < 1 || SendMessageA(liste, LB_GETCARETINDEX, 0, 0) < 0))
    return;
  char ancien[8] = "N";
  ReadProfileString("SaisieActe", "ActiverAncienMode", ancien, sizeof ancien);
  OuvreFermeSaisieLigne(w, id == IDC_PROP_AJOUTER ? MODE_LIGNE_NOUVELLE : MODE_LIGNE_MODIFIEE);
  AxAssistantBiblioCCAMManager &a = AssistantBiblioCCAM();
  if (id != IDC_PROP_AJOUTER || ancien[0] == 'O' || !a.IsAssistantCreated() || a.IsWindowVisible()) return;
  ResetDestinationSaisieActe();
  // The window, quote and proposition are recorded before the assistant starts, so that the acts
  // it returns can be tied to this proposition. The destination is also set first, because the
  // initialisation call below reads it back.
  e->fenetreAssistant = w;
  e->numDevisAssistant = NumDevis(w);
  e->propositionAssistant = Proposition(w);
  SetDestinationSaisieActe(110);
  HWND principale = GetAppHandles()->hMainWnd;
  a.InitTalvoAssistant(principale, Vizova_CurrentPractice(), atol(Vizova_CurrentPatientText()), StatutPatient(), NULL,
                       NULL, "", GetDestinationSaisieActe(), 2);
  a.SetDevisProposition(NumDevis(w), Proposition(w));
  a.StartTalvoAssistant(principale);
}

/* The panel's checks before its line is written: 0, or the field to
 * correct. Each check may load other acts: each finds the act typed current. */
int ChampARevoir(HWND w, int mode)
{
  {
    // The inner braces end this scope before the second check builds its own, so that each check
    // starts from the act typed.
    ScopedActeCourant acte;
    if (const int champ = VerifieChampsSaisieDevis(w)) return champ;
  }
  // The second check concerns stomatologists; the other practices stop here with 0, meaning
  // nothing to correct.
  if (!Vizova_IsStomatologue(CabinetCourant())) return 0;
  ScopedActeCourant acte;
  return TestPDSSaisieDevis(w, mode);
}

// Checks the panel, writes the line, closes the panel and prepares the next step. A field to
// correct gets the focus and the panel stays open with what was typed.
void ValideLigne(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  if (e->modeSaisie < MODE_LIGNE_NOUVELLE) return;
  // Kept in a local variable because the panel is closed, with mode 0, before the mode is needed
  // again.
  const int mode = e->modeSaisie;
  if (const int champ = ChampARevoir(w, mode)) {
    FocusDlgItem(w, champ);
    return;
  }
  // An act code whose first byte is 7 goes through AjoutActeMultipleDevis, the others through the
  // single-line write. In both cases the panel closes even if the result is 0; the quote list is
  // then not refreshed.
  int ok = (unsigned char)GetNactePara()->code[0] == 7 ? AjoutActeMultipleDevis(w, mode) : ValideSaisieLigneDevis(w, mode);
  if (ok) RemplitListeDialogue();
  OuvreFermeSaisieLigne(w, 0);
  if (mode == MODE_LIGNE_NOUVELLE) {
    // Posted, not called, so that the panel for the following line opens after this command has
    // ended. New lines can thus be typed one after another.
    PostMessageA(w, WM_COMMAND, IDC_PROP_AJOUTER, 0);
  } else {
    HWND liste = Liste(w);
    int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
    // An index of -1 with FALSE clears the whole selection of a multiple-selection list. The
    // changed line is then selected again and scrolled to the top.
    SendMessageA(liste, LB_SETSEL, FALSE, -1);
    SendMessageA(liste, LB_SETSEL, TRUE, caret);
    SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)caret, FALSE);
    SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)caret, 0);
  }
}

// Moves one line by vers, -1 for up and 1 for down.
void Deplace(HWND w, int vers)
{
  if (RefuseSiValidee(w)) return;
  HWND liste = Liste(w);
  int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n < 1) return;
  int de = n - 1, sel;
  if (SendMessageA(liste, LB_GETSELCOUNT, 0, 0) > 0 && SendMessageA(liste, LB_GETSELITEMS, 1, (LPARAM)&sel) == 1) de = sel;
  int a = de + vers;
  if (a < 0 || a >= n) return;
  DeplaceLigneDevis(liste, de, a);
  // The selection follows the line to its new place, so repeating the command keeps moving the
  // same line.
  SendMessageA(liste, LB_SETSEL, FALSE, -1);
  SendMessageA(liste, LB_SETSEL, TRUE, a);
  SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)a, FALSE);
  SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)a, 0);
}

// Opens a window on the first free proposition number, either ready for a first line or filled
// with a copy of the current proposition.
void NouvelleProposition(HWND w, int duplique)
{
  EtatDevis *e = GetEtatDevis();
  if (FenetresOuvertes() >= NB_PROPOSITIONS) return;
  const int16_t numDevis = NumDevis(w);
  int16_t p = PremierePropositionLibre(numDevis);
  int slot = SlotLibre();
  // Two separate limits: p is 0 when the quote has no free number or the files cannot be opened,
  // slot is -1 when all window places are taken.
  if (!p || slot < 0) return;
  HWND nouvelle = OuvreFermeFenetreProposition(e->dialogue, numDevis, p, slot, 1);
  if (!nouvelle) return;
  if (!duplique) {
    PostMessageA(nouvelle, WM_COMMAND, IDC_PROP_AJOUTER, 0);
    return;
  }
  // Remembers whether the files were already open, so that they are closed here just when they
  // were opened here. A caller still using them keeps them.
  int dejaOuvert = e->devis != NULL;
  if (OpenDevisFiles()) {
    // The copy is written to the files first, and the new window is then filled by reading it
    // back.
    DupliqueProposition(numDevis, Proposition(w), p);
    RemplitListeProposition(nouvelle, numDevis, p);
    if (!dejaOuvert) CloseDevisFiles();
  }
  RemplitListeDialogue();
}

// Asks for confirmation when the proposition has lines; an empty one is deleted at once. If the
// deletion returns 0 the window stays open.
void SupprimeProposition(HWND w)
{
  if (SendMessageA(Liste(w), LB_GETCOUNT, 0, 0) > 0 && !AskQuestionId(w, IDS_SCHEMA_EFFACE_PROP, 0)) return;
  if (!EffacePropositionDevis(NumDevis(w), Proposition(w))) return;
  RemplitListeDialogue();
  // The focus moves while this window still holds its slot, because the search for the next window
  // starts from that slot.
  if (FenetresOuvertes() > 1) FocusPropositionSuivante(w);
  PostMessageA(w, WM_CLOSE, 0, 0);
}

// Switches between validated and not validated, according to the window's current state.
void Valide(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  const int16_t numDevis = NumDevis(w), p = Proposition(w);
  int r, devenueValidee;
  if (Validee(w)) {
    if (!AskQuestionId(w, IDS_SCHEMA_DEVALIDE_PROP, 0)) return;
    r = DevalideProposition(numDevis, p);
    devenueValidee = 0;
  } else {
    // Two propositions of one quote may not be validated together. The test looks at the other
    // open windows that carry the same quote number.
    for (HWND autre : e->FenetresProposition)
      if (autre && autre != w && NumDevis(autre) == numDevis && Validee(autre)) {
        ShowMessageId(w, IDS_SCHEMA_AUTRE_PROP_VALIDEE);
        return;
      }
    // Passed on to ValideProposition. With one window open the question is a simple yes or no and
    // the value stays 0. With several, Yes gives 1, No gives 0 and Cancel gives up the validation.
    int garde = 0;
    if (FenetresOuvertes() <= 1) {
      if (!AskQuestionId(w, IDS_SCHEMA_VALIDE_PROP_SIMPLE, 0)) return;
    } else {
      int reponse = AskYesNoCancelId(w, IDS_SCHEMA_VALIDE_PROP);
      if (reponse == IDCANCEL) return;
      garde = reponse == IDYES;
    }
    r = ValideProposition(numDevis, p, garde);
    devenueValidee = 1;
  }
  if (r) {
    char t[32] = "";
    // The button names the action it will do next, so a proposition just validated gets the text
    // for removing the validation. Both texts are read from controls of the window.
    GetDlgItemTextA(w, devenueValidee ? IDC_PROP_TEXTE_DEVALIDER : IDC_PROP_TEXTE_VALIDER, t, sizeof t);
    SetDlgItemTextA(w, IDC_PROP_VALIDER, t);
    InvalidateRect(GetDlgItem(w, IDC_PROP_VALIDER), NULL, TRUE);
  }
  RemplitListeDialogue();
  if (e->dialogue) PostMessageA(e->dialogue, WM_COMMAND, IDCANCEL, 0);
}

// Collects the documents of the quote, hands them to the print module with every other quote
// window disabled, then restores the windows and frees the tables.
void Imprime(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  SauveDerniereImpression(w);
  const int praticien = Vizova_CurrentPractice();
  char cle[40], doc[MAX_PATH] = "";
  snprintf(cle, sizeof cle, "DevisDernierDoc%d", praticien);
  ReadProfileString(SECTION_DEVIS, cle, doc, sizeof doc);
  // Forgets the last document used when its file no longer exists. The name compared here is not a
  // file path, so the file test must not apply to it.
  if (doc[0] && strcmp(doc, "Devis règlementaire 2020") != 0 && GetFileAttributesA(doc) == INVALID_FILE_ATTRIBUTES)
    WriteProfileSetting(SECTION_DEVIS, cle, NULL);
  const int16_t numDevis = NumDevis(w), p = Proposition(w);
  if (p < 1 || p > NB_PROPOSITIONS) return;
  const int traitement = Vizova_LettersMode(0) > 0;
  if (traitement) {
    Vizova_PrepareDocument();
    Vizova_SetParameter(996, "3");
  }
  const int choix = ChoixOptionsImpressionDevis(w);
  // The choice packs two values: the low four bits are the variant, the next five the options. For
  // example 0x35 gives variant 5 and options 3.
  const int variante = choix & 0x0F, options = (choix >> 4) & 0x1F;
  int32_t date = 0, numDocument = 0;
  HGLOBAL table = DocsDevisFenetres(numDevis, variante, options, &date, &numDocument);
  // Leaving here needs no clean-up: no window has been disabled yet.
  if (!table) return;
  // This window stays enabled because it is passed to the print module as its window. Everything
  // disabled here is enabled again after the call, so no return may be added in between.
  for (HWND autre : e->FenetresProposition)
    if (autre && autre != w) EnableWindow(autre, FALSE);
  if (e->dialogue) EnableWindow(e->dialogue, FALSE);
  // A quote that already has a document number keeps it; 0 asks for a new one.
  if (!numDocument) numDocument = AttribueNumeroDevis(numDevis);
  int note = 0;
  if (traitement) {
    Vizova_SetParameter(1265, PackedDateText(date));
    char n[16];
    snprintf(n, sizeof n, "%ld", (long)numDocument);
    Vizova_SetParameter(1266, n);
    char section[64];
    snprintf(section, sizeof section, "%s Cab %d", "Talvo-Word Liaison", praticien);
    // When this setting is 0 the print is noted now. The note variable then stops the second
    // recording after the print module returns.
    if (ReadProfileInt(section, "Impression") == 0) {
      NoteImpressionDevis(numDevis, variante);
      note = 1;
    }
  }
  HGLOBAL reglementaire = DocsDevis2020Fenetres(numDevis, variante, options);
  /* The print note is recorded once: the word-processor link has it already. */
  if (CallImpModule(w, 8, (INT_PTR)table, date, numDocument, (INT_PTR)reglementaire) && !note) NoteImpressionDevis(numDevis, variante);
  for (HWND autre : e->FenetresProposition)
    if (autre) EnableWindow(autre, TRUE);
  if (e->dialogue) EnableWindow(e->dialogue, TRUE);
  // Both tables still belong to this function after the print call, and the second one may be
  // NULL.
  GlobalFree(table);
  if (reglementaire) GlobalFree(reglementaire);
  // The focus is set after the windows have been enabled again.
  SetFocus(Liste(w));
  RelacheVisionneusePdf();
}

// Shows the charge rate of the act being entered and copies the resulting cost into the
// FABRICATION field.
void TauxCharge(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  // Works on a copy, so that replacing the code below does not touch the current act. For a
  // changed line the code comes from the line under the caret; for a new line, from the act
  // already loaded.
  NactePara acte = *GetNactePara();
  if (e->modeSaisie == MODE_LIGNE_MODIFIEE) {
    LigneDevis l;
    HWND liste = Liste(w);
    int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
    if (caret < 0 || !LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0), &l))
      return;
    // The code is a fixed field of six bytes without a terminating zero, hence memcpy.
    memcpy(acte.code, l.soin.codeActe, 6);
  } else if (e->modeSaisie != MODE_LIGNE_NOUVELLE) {
    return;
  }
  ReadActeParact2(CabinetCourant(), &acte);
  // Refusing the dialog leaves both the stored rate and the field as they were.
  if (!ShowTauxCharge(w)) return;
  WriteActeParact2(CabinetCourant(), &acte);
  const int euros = IsDlgButtonChecked(w, IDC_DEVIS_EURO) == BST_CHECKED;
  int32_t cout = GetActeParact2()->charges;
  // Converts just when the act's currency differs from the one shown. An act marked 'O' in a
  // window showing euros goes in unchanged; an act in francs is converted first.
  if ((acte.euro == 'O') != euros) cout = euros ? Zeruda_FrancsEnEuros(cout) : Zeruda_EurosEnFrancs(cout);
  SetDlgItemMontant(w, IDC_SAISIE_DEVIS_FABRICATION, cout);
}

/* The fee of the line being typed, from its code and coefficient. */
void RecalculeMontant(HWND w, int change)
{
  char code[16] = "", coef[32] = "";
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_CODE, code, sizeof code);
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_COEF, coef, sizeof coef);
  int16_t fixe = 0;
  int32_t trouve = 0;
  int32_t base = CalculBaseSecuActe(code, ParseMontant2Dec(coef), TodayPacked(), &fixe, &trouve);
  int32_t montant = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_MONTANT), acompte = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_ACOMPTE);
  // The deposit may not exceed the fee. This is applied even when change is 0, the case where the
  // fee itself is left alone.
  if (acompte > montant) SetDlgItemMontant(w, IDC_SAISIE_DEVIS_ACOMPTE, montant);
  if (!change) return;
  SetDlgItemMontant(w, IDC_SAISIE_DEVIS_MONTANT, base);
  // acompte still holds the value read at the start. With a fee of 2500, a deposit of 3000 and a
  // new base of 2000, the deposit is first cut to 2500, then to 2000.
  if (base < acompte) SetDlgItemMontant(w, IDC_SAISIE_DEVIS_ACOMPTE, base);
  // These three amounts went with the previous fee and are cleared.
  SetDlgItemMontant(w, IDC_SAISIE_DEVIS_BASE, 0);
  SetDlgItemMontant(w, IDC_SAISIE_DEVIS_SECU, 0);
  SetDlgItemMontant(w, IDC_SAISIE_DEVIS_MUT, 0);
}

// Id of the field last edited, 0 for none. It lets the loss of focus tell a real edit from simply
// passing through the field. The code and coefficient fields use it too.
int g_champModifie = 0;

// Waits until the user leaves the field, then applies the amount once, not at each keystroke.
void ChampsMontants(HWND w, int id, int code)
{
  if (code == EN_CHANGE) {
    g_champModifie = id;
    return;
  }
  if (code != EN_KILLFOCUS || g_champModifie != id) return;
  g_champModifie = 0;
  EtatDevis *e = GetEtatDevis();
  if (id == IDC_SAISIE_DEVIS_SECU) {
    // An amount typed by hand is kept as a fixed value, with a flag saying that it was typed. The
    // MUT field works the same way.
    e->fixeSecuPanneau = GetDlgItemMontant(w, id);
    e->secuTapee = 1;
  } else if (id == IDC_SAISIE_DEVIS_MUT) {
    e->fixeMutPanneau = GetDlgItemMontant(w, id);
    e->mutTapee = 1;
  } else {
    int32_t montant = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_MONTANT), acompte = GetDlgItemMontant(w, IDC_SAISIE_DEVIS_ACOMPTE);
    // The assignment inside the call also updates the local value needed on the next line. With a
    // fee of 10000 and a deposit of 12000, the deposit becomes 10000 and the remainder 0, so a
    // positive BASE is cleared.
    if (acompte > montant) SetDlgItemMontant(w, IDC_SAISIE_DEVIS_ACOMPTE, acompte = montant);
    if (GetDlgItemMontant(w, IDC_SAISIE_DEVIS_BASE) > montant - acompte) SetDlgItemMontant(w, IDC_SAISIE_DEVIS_BASE, 0);
    SetDlgItemMontant(w, IDC_SAISIE_DEVIS_SECU, 0);
    SetDlgItemMontant(w, IDC_SAISIE_DEVIS_MUT, 0);
  }
}

// Reloads the act when either the ACTE or the DENTS field changes; the code is read from ACTE in
// both cases.
void CodeActe(HWND w, int id)
{
  char code[16] = "";
  GetDlgItemTextA(w, IDC_SAISIE_DEVIS_ACTE, code, sizeof code);
  char six[8];
  // Act codes are six characters padded with spaces: "AB" becomes "AB" followed by four spaces,
  // and longer text is cut at six.
  memset(six, ' ', 6);
  six[6] = 0;
  memcpy(six, code, strnlen(code, 6));
  // The bridge conditions depend on the code, so a change of teeth alone does not reset them.
  if (id == IDC_SAISIE_DEVIS_ACTE) InitCaseConditionsBridge(w, six);
  ChargeActeSaisieDevis(w, six);
}

/* Command 155: the caret line in the act sheet, then its ceilings, TO
 * exoneration and bridge marks, and the line rewritten. */
void EditeActeCaret(HWND w)
{
  HWND liste = Liste(w);
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  const LigneDevisRef *item = caret >= 0 ? (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0) : NULL;
  // LB_GETITEMDATA returns LB_ERR on failure, which the cast turns into a pointer that is not
  // NULL. It must be tested before item is read.
  if (!item || (LRESULT)item == LB_ERR || !item->bloc) return;
  LigneDevis *l = (LigneDevis *)GlobalLock(item->bloc);
  if (!l) return;
  // Several lines can share one memory block, and index gives the place of this one.
  l += item->index;
  // Copy of the line before editing, put back if the write to the files fails.
  const LigneDevis avant = *l;
  if (!EditeActeLigneDevis(w, l)) {
    GlobalUnlock(item->bloc);
    return;
  }
  RecalculePlafondsLigneDevis(l);
  // Applies to CCAM prosthetic acts not marked as a bridge. The six bytes include the terminating
  // zero of the string, and offset 73 depends on the layout of the soin record.
  if ((l->soin2.flags & SOIN2_FLAG_CCAM) && GetClasseCodeProthese(l->soin2.codeCCAM) > 0 && l->soin2.bridge != 'O')
    memcpy((char *)&l->soin + 73, "NNNNR", 6);
  // The block is unlocked before the write, which receives the handle and not the pointer. The
  // pointer is not valid afterwards and must be obtained again.
  GlobalUnlock(item->bloc);
  if (!EcritLigneDevis(NumDevis(w), Proposition(w), item->bloc, (short)item->index, MODE_LIGNE_MODIFIEE, 0)) {
    /* not written: the line in the list stays the stored one */
    l = (LigneDevis *)GlobalLock(item->bloc);
    if (l) l[item->index] = avant;
    GlobalUnlock(item->bloc);
    return;
  }
  InvalidateRect(liste, NULL, TRUE);
  CalculMontantsProposition(w, 0, 0, NULL, 0);
}

}  // namespace

// Entry point for every control of the window. Commands that may rebuild or close a window are
// often posted, not called, so that the current one finishes first.
void CommandeProposition(HWND w, int id, int code, HWND)
{
  EtatDevis *e = GetEtatDevis();
  // Text set by the program also raises EN_CHANGE. While the panel is being filled, these notices
  // must not count as typing.
  if (e->remplitPanneau && code == EN_CHANGE) return;
  switch (id) {
  case IDOK: {
    // Enter moves through the fields. From DENTS it goes straight to ACTE; elsewhere a posted
    // WM_NEXTDLGCTL moves on, after passing through the special cases of PropositionDevisProc.
    HWND focus = GetFocus();
    if (focus && GetDlgCtrlID(focus) == IDC_SAISIE_DEVIS_DENTS) FocusDlgItem(w, IDC_SAISIE_DEVIS_ACTE);
    else PostMessageA(w, WM_NEXTDLGCTL, 0, 0);
    break;
  }
  case IDCANCEL:
    Ferme(w);
    break;
  case IDC_PROP_AJOUTER:
  case IDC_PROP_MODIFIER:
    AjouteOuModifie(w, id);
    break;
  case IDC_PROP_EFFACER:
    if (RefuseSiValidee(w)) break;
    if (EffaceLignesDevisChoisies(w)) {
      HWND d = e->dialogue;
      // When refilling the quote list returns 0, the dialog is told to cancel as well.
      if (d && !RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0)) PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }
    break;
  case IDC_PROP_CHOIX_ACTE:
    if (e->modeSaisie >= MODE_LIGNE_NOUVELLE) ChoixActeSaisieDevis(w, e->modeSaisie);
    break;
  case IDC_PROP_TRANSFERT:
    if (ModalAxDialog(NULL, 151, w, TransfertDevisDlgProc, 0) > 0) {
      RemplitListeDialogue();
      if (FenetresOuvertes() && e->dialogue) {
        // The dialog's controls are enabled again before the windows close. Setting the count to 0
        // then makes BouclePropositionsDevis stop.
        OuvrePropositionsDevis(e->dialogue, 0);
        FermeFenetresPropositions();
        e->NbFenetresProposition = 0;
      }
    }
    break;
  case IDC_PROP_VALIDE_LIGNE:
    ValideLigne(w);
    break;
  case IDC_DEVIS_LISTE:
    if (code == LBN_DBLCLK) PostMessageA(w, WM_COMMAND, IDC_PROP_MODIFIER, 0);
    break;
  case IDC_DEVIS_EURO:
    // The totals and the drawn lines both depend on this box, so each is refreshed.
    CalculMontantsProposition(w, 0, 0, NULL, 0);
    InvalidateRect(Liste(w), NULL, TRUE);
    break;
  case IDC_PROP_CALCULER:
    CalculMontantsProposition(w, 1, 1, NULL, 0);
    break;
  case IDC_PROP_MONTER:
    Deplace(w, -1);
    break;
  case IDC_PROP_DESCENDRE:
    Deplace(w, 1);
    break;
  case IDC_PROP_EDITE_ACTE:
    if (RefuseSiValidee(w) || e->modeSaisie) break;
    EurosSiFrancs(w);
    EditeActeCaret(w);
    break;
  case IDC_PROP_TAUX_CHARGE:
    TauxCharge(w);
    break;
  case IDC_PROP_NOUVELLE:
    NouvelleProposition(w, 0);
    break;
  case IDC_PROP_DUPLIQUER:
    NouvelleProposition(w, 1);
    break;
  case IDC_PROP_SUPPRIMER:
    SupprimeProposition(w);
    break;
  case IDC_PROP_VALIDER:
    Valide(w);
    break;
  case IDC_PROP_IMPRIMER:
    Imprime(w);
    break;
  case IDC_PROP_WEB: {
    const DevisShellLink *lien = GetDevisShellLink();
    // The link and its function pointer are both optional; without them the command does nothing.
    if (lien && lien->ouvreWebPraticien) lien->ouvreWebPraticien();
    break;
  }
  case IDC_PROP_TITRES: {
    char cabinet[12], patient[16], cle[64], titre[256] = "";
    snprintf(cabinet, sizeof cabinet, "%d", CabinetCourant());
    snprintf(patient, sizeof patient, "%ld", (long)NumPatientCourant());
    // The window's present caption is stored under the key that AfficheTitreProposition rebuilds,
    // practice padding included.
    snprintf(cle, sizeof cle, "%10.10s %s: %d P%d", cabinet, patient, NumDevis(w), Proposition(w));
    GetWindowTextA(w, titre, sizeof titre);
    Dadodor_EcritTitreProposition(cle, titre);
    break;
  }
  case IDC_SAISIE_DEVIS_DENTS:
  case IDC_SAISIE_DEVIS_ACTE:
    if (code == EN_CHANGE) CodeActe(w, id);
    break;
  case IDC_SAISIE_DEVIS_CODE:
  case IDC_SAISIE_DEVIS_COEF:
    if (code == EN_CHANGE) {
      // Typing just records the field. The fee is recalculated once, when the focus leaves it.
      g_champModifie = id;
    } else if (code == EN_KILLFOCUS && g_champModifie == id) {
      g_champModifie = 0;
      RecalculeMontant(w, 1);
    }
    break;
  case IDC_SAISIE_DEVIS_SORTE:
    // Passing 0 keeps the fee and limits the deposit to it.
    if (code == CBN_SELCHANGE) RecalculeMontant(w, 0);
    break;
  case IDC_SAISIE_DEVIS_MONTANT:
  case IDC_SAISIE_DEVIS_ACOMPTE:
  case IDC_SAISIE_DEVIS_SECU:
  case IDC_SAISIE_DEVIS_MUT:
    ChampsMontants(w, id, code);
    break;
  case IDC_SAISIE_DEVIS_CCAM:
    BasculeCodeCCAM(w);
    break;
  default:
    break;
  }
}
