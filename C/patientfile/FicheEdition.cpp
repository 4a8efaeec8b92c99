/* The patient form's commands and its edit mode: consultation (ModeFiche 0),
 * modification (1) and creation (2); entering editing, switching the main
 * window and the form's fields, the identity fields while typing, and leaving
 * editing by cancel or by validation. */
#include "C/patientfile/FicheEdition.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResIdList.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheFill.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheMutuelle.h"
#include "C/patientfile/FichePages.h"
#include "C/patients/Mutuelle.h"
#include "C/patientfile/FichePayeur.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/patients/AldTable.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/ClientFile.h"
#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Counts the positions of the main menu bar, 0 to 7, that SetModeEditionFiche greys during
// editing. They are taken by position, so a menu inserted among them changes which ones are
// blocked.
enum { MENUS_EDITION = 8 };

FicheEditState *Ed(void) { return &GetFicheState()->edition; }
HWND MainWnd(void) { return GetAppHandles()->hMainWnd; }

/* Writes a field back without its notifications being taken for typing. */
void EcritChamp(HWND dlg, int item, const char *text)
{
  FicheEditState *e = Ed();
  // SetDlgItemTextA sends EN_CHANGE before it returns, and FichePatient_Command drops whatever
  // arrives while this count is above zero. A count rather than a flag lets one guarded write
  // happen inside another.
  e->ecritureEnCours++;
  SetDlgItemTextA(dlg, item, text);
  e->ecritureEnCours--;
}

/* 1 when the dossier key refuses duplicates; asked once per edit. */
int DossierObligatoire(void)
{
  FicheEditState *e = Ed();
  // -1 means not asked yet; entering editing and SetModeEditionFiche put it back. A failed query
  // counts as "duplicates refused", so validation then asks for a number.
  if (e->dossierUnique < 0) {
    int unique = 1;
    if (!IsDossierKeyUnique(&unique)) unique = 1;
    e->dossierUnique = unique;
  }
  return e->dossierUnique;
}

/* The first free dossier number from `depuis` upward, below `borne`; 0 when none. */
int32_t DossierLibreDepuis(int32_t depuis, int32_t borne)
{
  char text[16];
  // The start is raised to 1 and the bound is excluded: from 0 with a bound of 5, the numbers
  // tried are 1 to 4. Each one costs a lookup.
  for (int32_t n = depuis < 1 ? 1 : depuis; n < borne; n++) {
    snprintf(text, sizeof text, "%ld", (long)n);
    if (IsDossierLibre(text)) return n;
  }
  return 0;
}

/* NumeroEtDossierLibresOuvert with its own open of CLIENTS.DAT. */
int32_t NumeroEtDossierLibres(int32_t depuis)
{
  // A file that cannot be opened gives 0, the same answer as no free number, so callers need one
  // test: n > 0.
  if (!OpenClientFile()) return 0;
  int32_t n = NumeroEtDossierLibresOuvert(depuis);
  CloseClientFile();
  return n;
}

// Mirrors an identity field of the form onto the payer page while the patient is ticked as his own
// payer. With the box clear, the payer's fields are left as they are.
void CopieVersPayeur(HWND form, int item)
{
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  if (!payeur || !IsDlgButtonChecked(payeur, IDC_PAYEUR_LUI_MEME)) return;
  // Whatever is not one of the first three items ends up in the payer's first name, so callers
  // must pass one of the four identity fields.
  int cible = item == IDC_FICHE_CIVILITE ? IDC_PAYEUR_CIVILITE
              : item == IDC_FICHE_DOSSIER ? IDC_PAYEUR_DOSSIER
              : item == IDC_FICHE_NOM     ? IDC_PAYEUR_NOM
                                          : IDC_PAYEUR_PRENOM;
  char text[96];
  GetDlgItemTextA(form, item, text, sizeof text);
  EcritChamp(payeur, cible, text);
}

/* The homonym search when the first name is left in creation. */
void RechercheHomonymesFiche(HWND form, HWND versFocus)
{
  FicheEditState *e = Ed();
  HWND mainWnd = MainWnd();
  // Leaving for the main window's validate or cancel button starts no search here.
  // homonymesVerifies stays 0, so a validation runs the search itself in
  // VerifieAvantEnregistrement.
  if (versFocus && mainWnd &&
      (versFocus == GetDlgItem(mainWnd, IDC_MAIN_VALIDER) || versFocus == GetDlgItem(mainWnd, IDC_MAIN_ANNULER)))
    return;
  if (versFocus && GetParent(versFocus)) {
    // The parent's class name is put in capitals first, so the prefix matches whatever its case;
    // focus going to a child of such a window does not start the search.
    char cls[64] = "";
    GetClassNameA(GetParent(versFocus), cls, sizeof cls);
    CharUpperA(cls);
    if (strncmp(cls, "QXPO", 4) == 0) return;
  }
  // The search can leave another patient as the current one, so the patient being created is kept
  // aside and put back when the answer is neither 0 nor 1.
  PatientSnapshot snap;
  SavePatientSnapshot(&snap);
  int listeMontree = 0;
  int r = ChercheHomonymes(form, 0, &listeMontree);
  GetFrameState()->activeDialog = form;
  // Set before the answer is handled: when the focus goes back to the name and leaves again, no
  // second search starts until ChampIdentite sees the name or first name typed in.
  e->homonymesVerifies = 1;
  if (r == 1) {
    // The patient the search left current becomes the one that cancelling reloads, so the form
    // ends on him and not on the patient shown before the creation.
    e->numPatientSauve = NumPatientCourant();
    // Posted, not sent: this code runs inside the field's focus notification, and the cancel must
    // wait until that has finished.
    PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
  } else if (r == 0) {
    // Here numPatientSauve is unchanged, so the cancel returns to the patient who was current
    // before the creation began.
    PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
  } else {
    RestorePatientSnapshot(&snap);
    /* Back to the name only after a list of homonyms: without one the user
     * goes on where the keyboard or the mouse took him. */
    if (listeMontree) SetFocus(GetDlgItem(form, IDC_FICHE_NOM));
  }
}

// Handles the notifications of the civility, name, first name and file number while editing. The
// order matters: the first name is reformatted before it is copied to the payer page, and the
// homonym search comes after both, since it may post a cancel.
void ChampIdentite(HWND form, int id, int code, LPARAM lp)
{
  FicheEditState *e = Ed();
  if (id == IDC_FICHE_CIVILITE) {
    char civ[32];
    GetDlgItemTrimmed(form, IDC_FICHE_CIVILITE, civ, sizeof civ);
    CharUpperA(civ);
    HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
    // The text is in capitals by now, so "Mme" gives "MME" and shows the complement field, as "MM"
    // does, while "M." and "Mlle" hide it.
    BOOL mm = strncmp(civ, "MM", 2) == 0;
    ShowDlgItem(contact, IDC_CONTACT_COMPLEMENT_LABEL, mm);
    ShowDlgItem(contact, IDC_CONTACT_COMPLEMENT, mm);
    if (code == CBN_CLOSEUP && civ[0]) SetFocus(GetDlgItem(form, IDC_FICHE_NOM));
  }
  // Edit fields and combos use different codes for the same event, hence the pairs. A pick from
  // the list (CBN_SELCHANGE) is in neither, so a civility chosen that way reaches the payer page
  // when the combo loses the focus.
  const BOOL sortie = code == EN_KILLFOCUS || code == CBN_KILLFOCUS;
  const BOOL change = code == EN_CHANGE || code == CBN_EDITCHANGE;
  if (sortie || change) {
    // The command handler calls this outside consultation, so "not 1" means creation.
    if (id == IDC_FICHE_DOSSIER && sortie && GetModeFiche() != 1) {
      char dossier[16];
      GetDlgItemTrimmed(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
      if (dossier[0] && !IsDossierLibre(dossier)) {
        ShowMessageId(MainWnd(), IDS_FICHE_DOSSIER_PRIS);
        // The search for a replacement starts at the next new patient number, which keeps the file
        // number close to the patient number when it can. With none found, the text typed stays
        // and the focus still returns to the field.
        int32_t n = DossierLibreDepuis(GetNouveauNumeroClient(NULL), NUMERO_PATIENT_MAX);
        if (n > 0) {
          snprintf(dossier, sizeof dossier, "%ld", (long)n);
          EcritChamp(form, IDC_FICHE_DOSSIER, dossier);
        }
        SetFocus(GetDlgItem(form, IDC_FICHE_DOSSIER));
      }
    }
    if (id == IDC_FICHE_PRENOM) {
      char prenom[96];
      GetDlgItemTextA(form, IDC_FICHE_PRENOM, prenom, sizeof prenom);
      char avant[96];
      strcpy(avant, prenom);
      Dedod_FormatePrenom(prenom, (int)strlen(prenom));
      if (strcmp(avant, prenom) != 0) {
        // Replacing the text sends the caret back to the start of the field; without saving and
        // restoring the selection, the next letter typed would land before the first one.
        DWORD s = 0, f = 0;
        SendDlgItemMessageA(form, IDC_FICHE_PRENOM, EM_GETSEL, (WPARAM)&s, (LPARAM)&f);
        EcritChamp(form, IDC_FICHE_PRENOM, prenom);
        SendDlgItemMessageA(form, IDC_FICHE_PRENOM, EM_SETSEL, s, f);
      }
    }
    CopieVersPayeur(form, id);
    // A typed change makes the last homonym search out of date. The reformatted first name written
    // back above does not come through here, because EcritChamp masks its notification.
    if (change && (id == IDC_FICHE_NOM || id == IDC_FICHE_PRENOM)) e->homonymesVerifies = 0;
    if (id == IDC_FICHE_PRENOM && sortie && GetModeFiche() == 2 && !e->homonymesVerifies)
      RechercheHomonymesFiche(form, GetFocus());
  }
  (void)lp;
  // Runs for every notification received, also those that are neither a change nor an exit, so the
  // validate button follows the fields as they stand.
  ActualiseBoutonValider(form);
}

// Shows the age when the birth date is left and, in creation, decides whether the patient is a
// child, which opens the initial chart controls of the contact page. A text that is not a date
// empties the age.
void NaissanceQuittee(HWND form)
{
  FicheEditState *e = Ed();
  char text[32];
  GetDlgItemTrimmed(form, IDC_FICHE_NAISSANCE, text, sizeof text);
  if (DateTextToPacked(text)) {
    // FormatAgeTexte works in place: the buffer goes in holding the date and comes out holding the
    // age, so `text` keeps the date for the test below.
    char age[64];
    snprintf(age, sizeof age, "%s", text);
    FormatAgeTexte(age);
    SetDlgItemTextA(form, IDC_FICHE_AGE, age);
    e->enfantEnCreation = 0;
    if (GetModeFiche() == 2) {
      // The low word of the result is compared: 12 makes the patient a child, 13 does not.
      // QuitteModeEditionFiche reads this flag to ask about the initial chart.
      e->enfantEnCreation = (GetAgeFromDateTexte(text) & 0xFFFF) < 13;
      HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
      EnableDlgItem(contact, IDC_CONTACT_SCHEMA, e->enfantEnCreation);
      ShowDlgItem(contact, IDC_CONTACT_SCHEMA, e->enfantEnCreation);
      ShowDlgItem(contact, IDC_CONTACT_SCHEMA_CHECK, e->enfantEnCreation);
    }
  } else {
    SetDlgItemTextA(form, IDC_FICHE_AGE, "");
  }
  ShowDlgItem(form, IDC_FICHE_AGE, IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE));
}

/* Validate and cancel end here when editing ended. */
void FinEdition(HWND form)
{
  // Cleared here as well as in FinCommune, because the command handler can also come here after an
  // answer of 0, which did not go through FinCommune.
  Ed()->droitsAmcModifies = 0;
  SetModeEditionFiche(form, FALSE);
  GetFrameState()->activeDialog = NULL;
  HWND mainWnd = MainWnd();
  if (mainWnd) {
    const FicheShellLink *shell = GetFicheState()->shell;
    if (shell && shell->updatePatientToolbar) shell->updatePatientToolbar();
    SetFocus(mainWnd);
  }
}

// Refills a civility combo from four consecutive string resources; a string that does not load is
// skipped. Emptying the combo also clears its edit text, so this must run before the form is
// filled.
void SetCivilites(HWND dlg, int item)
{
  HWND combo = dlg ? GetDlgItem(dlg, item) : NULL;
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (UINT id = IDS_CIVILITE_PREMIERE; id < IDS_CIVILITE_PREMIERE + 4; id++) {
    char text[16] = "";
    if (LoadResString(id, text, sizeof text) > 0) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text);
  }
}

/* The main window's shortcut context: context, sub-state and pending value. */
void ContexteRaccourcis(int contexte, int sousEtat, int32_t attente)
{
  // A negative sub-state leaves the one in place, which lets SetFicheInputContext return to the
  // editing context without losing it.
  ScreenContextT &s = GetFrameState()->screenContext;
  s.section = (int16_t)contexte;
  if (sousEtat >= 0) s.mode = sousEtat;
  s.screen = attente;
}

// A missing link or callback counts as inactive. Callers rely on this: after a non-zero answer
// they use the module link without testing it again.
int SmsActif(void)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  return m && m->smsActif && m->smsActif(GetFrameState()->cabinetCourant);
}

/* A new patient's chart: deciduous teeth 0 to 4 present and tooth 7 absent
 * in every quadrant. */
void SchemaNouveauPatient(void)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  if (!m) return;
  // The reset comes first, since it would otherwise undo the teeth set below: five deciduous teeth
  // in each of four quadrants, 20 in total, and one absent tooth per quadrant.
  if (m->resetEtatSchema) m->resetEtatSchema();
  for (int q = 0; q < 4; q++) {
    if (m->setDentLactee)
      for (int t = 0; t <= 4; t++) m->setDentLactee(q, t);
    if (m->setDentAbsente) m->setDentAbsente(q, 7, 1);
  }
}

/* A modification refills the rights codes (combo 122) for the scheme of
 * combo 116 ("01" without one, or when 122 shows "Non renseigné") and the
 * exoneration of combo 106 ('0' + its selection, '0' above 6), then selects
 * again the code selected before. */
static void RemplitDroitsModification(HWND amo)
{
  HWND droits = GetDlgItem(amo, IDC_DROITS_CODES);
  if (!droits) return;
  const int sel = (int)SendMessageA(droits, CB_GETCURSEL, 0, 0);
  // An item that is selected but carries no reference record is the "Non renseigné" line; it is
  // told apart here from having no selection at all.
  const int nonRenseigne = sel >= 0 && !ComboRefItemAt(droits, sel);
  // The code must be copied before FillComboCbt2 refills the list, because the item it is read
  // from does not outlast the refill.
  char avant[16] = "";
  ComboRefField champ;
  if (sel >= 0 && ComboRefGetField(ComboRefItemAt(droits, sel), 1, &champ) && champ.length > 0)
    snprintf(avant, sizeof avant, "%.*s", champ.length, champ.text);
  char regime[8] = "";
  if (nonRenseigne || !ComboGetSelCode(amo, IDC_AMO_REGIME, regime)) strcpy(regime, "01");
  regime[2] = 0;
  const int exo = (int)SendDlgItemMessageA(amo, IDC_AMO_EXONERATION, CB_GETCURSEL, 0, 0);
  // The exoneration is passed as a one-digit text: selection 3 gives "3", while no selection (-1)
  // or selection 7 gives "0".
  const char chiffre[2] = {(char)('0' + (exo >= 0 && exo <= 6 ? exo : 0)), 0};
  FillComboCbt2(droits, atoi(regime), chiffre);
  if (avant[0]) ComboSelectByCode(amo, IDC_DROITS_CODES, avant, NULL);
}

/* The SMS module told of a patient who chose SMS reminders: its rule applied
 * (with the practice's "apply the rule" value set for the call) and, with
 * appointments, those told too. */
void SmsNouveauChoix(HWND form, int choixAvant)
{
  const FicheModulesLink *m = GetFicheModulesLink();
  const CLIENTW *c = ClientCourant();
  // Acts on a first choice: from 0 to 1, 2 or 3. Going from 2 to 3, or back to 0, tells the module
  // nothing.
  if (!SmsActif() || c->smsTelephone < 1 || c->smsTelephone > 3 || choixAvant != 0) return;
  const int cabinet = GetFrameState()->cabinetCourant;
  char valeur[16];
  // The practice's own value is read before it is overwritten and written back after the call;
  // without that, this one patient would leave the rule switched on for the practice.
  Zeruda_ReadPracticeProfile("SMS", "smsRDVAppliquerRegle", "1", valeur, sizeof valeur, cabinet);
  Zeruda_WritePracticeProfile("SMS", "smsRDVAppliquerRegle", "1", cabinet);
  if (m->smsApi39) m->smsApi39(form, c->numero, 1);
  Zeruda_WritePracticeProfile("SMS", "smsRDVAppliquerRegle", valeur, cabinet);
  if (!GetFicheState()->sansRdv && m->smsApi26) m->smsApi26(form, cabinet, c->numero, 0);
}

/* The end of editing after a cancel or a validation: the form refilled and
 * the payer page back in consultation. */
int16_t FinCommune(HWND form)
{
  FicheEditState *e = Ed();
  e->droitsAmcModifies = 0;
  e->droitsAmcImportes = 0;
  FreeCopieDroitsFiche();
  // The mode goes back to 0 before the form is refilled, so the notifications of the identity
  // fields are ignored by FichePatient_Command and not handled as typing.
  SetModeFiche(0);
  AttribNewChamps(form);
  PayeurPageConsultation(FichePage(form, IDC_FICHE_PAGE_PAYEUR));
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  ShowDlgItem(contact, IDC_CONTACT_SCHEMA, FALSE);
  ShowDlgItem(contact, IDC_CONTACT_SCHEMA_CHECK, FALSE);
  // The 1 tells FichePatient_Command that editing ended, and it then calls FinEdition to give the
  // main window back.
  return 1;
}

// The allocator behind the working records, replaceable through SetAllocationDroitsFiche so that a
// shortage can be provoked. The blocks go back through free(), so a replacement must return memory
// that free() accepts, and zeroed as calloc does.
AllocationDroitsFiche g_allocationDroits = calloc;

/* The rights of the saved patient: the ALD rows, the rights records, the
 * complementary-insurance block, the attestation, the initial schema, then
 * the SMS and web modules. 0 when the working records could not be had
 * (reported; the patient itself is saved). */
int EnregistreDroits(HWND form, BOOL modification, const IdentiteSms *avant)
{
  FicheEditState *e = Ed();
  FicheState *f = GetFicheState();
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  HWND amo = FichePage(form, IDC_FICHE_PAGE_DROITS);
  HWND amc = FichePage(form, IDC_FICHE_PAGE_AMC);
  HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
  CLIENTW *c = ClientCourant();
  const int32_t numero = c->numero;

  /* Texts for the rights writer. */
  char texte102[28] = "", tel3[64] = "", email[64] = "";
  GetDlgItemTrimmed(contact, IDC_CONTACT_COMPLEMENT, texte102, sizeof texte102);
  LitTelephoneStocke(contact, IDC_CONTACT_TEL3, tel3, sizeof tel3);
  Dedod_NettoieTexte(tel3);
  // Cut to 32 characters after the cleaning; the buffer holds 64, so the index is inside it
  // whatever the length.
  tel3[32] = 0;
  GetDlgItemTrimmed(contact, IDC_CONTACT_EMAIL, email, sizeof email);

  /* The CLIENTW4 block from its offset 6, with the work-accident fields. */
  if (!Clie4Courant() || Clie4Courant()->numero != numero) LoadClie4Record(numero);
  std::vector<uint8_t> clie4(648, 0);
  const PatientsState *ps = GetPatientsState();
  // The copy takes 648 bytes from offset 6, so it ends at 6 + 648 = 654; a shorter block would be
  // read past its end.
  if (Clie4Courant() && Clie4Courant()->numero == numero && ps->clie4.size >= 654)
    memcpy(clie4.data(), (const uint8_t *)Clie4Courant() + CLIENTW4_COPIE_DEBUT, 648);
  // The work-accident fields are laid over the copy, so this must follow the memcpy, which would
  // otherwise replace them with the stored values.
  LitBlocAT(form, clie4.data());

  uint8_t *droits = (uint8_t *)g_allocationDroits(1, DROITS_BLOC_SIZE);
  // One zeroed byte each: empty, terminated texts on the heap for the rights writer.
  uint8_t *texte1 = (uint8_t *)g_allocationDroits(1, 1), *texte2 = (uint8_t *)g_allocationDroits(1, 1);
  if (!droits || !texte1 || !texte2) {
    // One or two of the three may have succeeded; free() accepts null, so all three are released
    // without a test.
    free(droits);
    free(texte1);
    free(texte2);
    LOG(ERROR) << "QuitteModeEditionFiche : no memory for the rights of patient " << numero;
    ShowMessageId(MainWnd(), IDS_FICHE_DROITS_NON_ENREGISTRES);
    return 0;
  }
  HWND combo116 = ald ? GetDlgItem(ald, IDC_ALD_TAUX1) : NULL;
  // The ALD rows go first: SaveDroitsPatient is then handed the same rights block, CLIENTW4 copy
  // and first text. Without the page or its combo, the selection passed is -1, the value a combo
  // gives when nothing is selected.
  SaveAldTable(ald, droits, combo116 ? (int)SendMessageA(combo116, CB_GETCURSEL, 0, 0) : -1, clie4.data(), texte1);
  /* 56 bytes of the block itself from its offset 654 (past the copy). */
  uint8_t bloc56[56], bloc121[121];
  memset(bloc56, 0, sizeof bloc56);
  // Needs 654 + 56 = 710 bytes in the block; with fewer, the 56 bytes passed on are zeros.
  if (Clie4Courant() && Clie4Courant()->numero == numero && ps->clie4.size >= 654 + sizeof bloc56)
    memcpy(bloc56, (const uint8_t *)Clie4Courant() + 654, sizeof bloc56);
  memset(bloc121, 0, sizeof bloc121);
  SaveDroitsPatient(amo, amc, ald, numero, texte102, tel3, email, bloc121, c->appariement, clie4.data(),
                    (void *)MutuelleCourante(), droits, bloc56, texte1, texte2);
  ReadMutuelleBlock(amc, numero, (int16_t)c->codeMutuelle);
  // The attestation is touched when the complementary rights changed during this edit: a non-zero
  // value is saved, zero erases it. FinCommune clears the flag, so it has to run after this
  // function.
  if (e->droitsAmcModifies) {
    int32_t attestation;
    memcpy(&attestation, (const uint8_t *)&f->agregat + SCLIENT_ATTESTATION, 4);
    if (attestation) SauveAttest(form, f->agregat);
    else EffaceAttest(form, f->agregat);
  }
  free(droits);
  free(texte1);
  free(texte2);

  const FicheModulesLink *m = GetFicheModulesLink();
  if (e->enfantEnCreation && contact && IsDlgButtonChecked(contact, IDC_CONTACT_SCHEMA_CHECK) && m &&
      m->ecritSchemaInitial)
    m->ecritSchemaInitial();
  // Built from the record as it now stands and compared with the copy taken at the start of
  // validation, so the SMS module hears about real identity changes.
  IdentiteSms apres;
  InitIdentiteSms(&apres, ClientCourant());
  if (SmsActif() && IsIdentiteSmsModifiee(avant, &apres, modification) && m->smsApi40)
    m->smsApi40(contact, "M", numero, ClientCourant());
  if (ClientCourant()->lienWeb != f->lienWeb && m && m->webActif &&
      m->webActif(GetFrameState()->cabinetCourant) && m->webApi32)
    m->webApi32(contact, numero, 0);
  return 1;
}

}  // namespace

void SetAllocationDroitsFiche(AllocationDroitsFiche allocation)
{
  g_allocationDroits = allocation ? allocation : calloc;
}

void SetFicheInputContext(HWND)
{
  if (GetModeFiche() != 0) ContexteRaccourcis(1, -1, 0);
  else ContexteRaccourcis(3, 1, 0);
}

// Enables the main window's validate button when the entries suffice: a name, a payer's name and,
// if duplicates are refused, a file number. The button's state is more than display, since
// VerifieAvantEnregistrement refuses to save while it is disabled.
int ActualiseBoutonValider(HWND form)
{
  char nom[96], dossier[16], payeur[96];
  GetDlgItemTrimmed(form, IDC_FICHE_NOM, nom, sizeof nom);
  GetDlgItemTrimmed(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
  HWND page = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  GetDlgItemTrimmed(page, IDC_PAYEUR_NOM, payeur, sizeof payeur);
  /* Its own payer: the payer's name is the patient's. */
  if (!payeur[0] && ((page && IsDlgButtonChecked(page, IDC_PAYEUR_LUI_MEME)) ||
                     ClientCourant()->payeur == ClientCourant()->numero))
    strcpy(payeur, nom);
  int ok = nom[0] && payeur[0];
  // An empty file number is accepted when the key allows duplicates. The mode is tested first, so
  // the key is not queried in consultation.
  if (ok && !dossier[0] && GetModeFiche() != 0 && DossierObligatoire()) ok = 0;
  HWND mainWnd = MainWnd();
  if (mainWnd) EnableWindow(GetDlgItem(mainWnd, IDC_MAIN_VALIDER), ok);
  return ok;
}

int LimiteChampsFiche(HWND form)
{
  // `page` is the identifier given to FichePage, or 0 for a control on the form itself. Absent
  // pages and controls are skipped.
  struct Limite {
    int page, item, len;
  };
  static const Limite kLimites[] = {
      {0, IDC_FICHE_CIVILITE, 30}, {0, IDC_FICHE_NOM, 79}, {0, IDC_FICHE_PRENOM, 79}, {0, IDC_FICHE_DOSSIER, 6},
      {0, IDC_FICHE_CABINET, 1}, {0, IDC_FICHE_NAISSANCE, 10}, {0, IDC_FICHE_NUMSS, 26}, {0, IDC_FICHE_NOTE, 60},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_ADRESSE1, 79}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_ADRESSE2, 79},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_CODE_POSTAL, 9}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_VILLE, 30},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL1, 31}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL2, 31},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_TEL3, 31}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_EMAIL, 40},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_REF1, 25}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE1, 10},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE2, 10}, {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_LIBRE3, 10},
      {IDC_FICHE_PAGE_CONTACT, IDC_CONTACT_NOM2, 27}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_CIVILITE, 30},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_NOM, 79}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_PRENOM, 79},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_DOSSIER, 6}, {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_NUMERO_PAGE, 1},
      {IDC_FICHE_PAGE_PAYEUR, IDC_PAYEUR_DATE, 10}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_NUMSS, 26},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE_AMO, 6}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE375, 2},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_DROITS_DATE, 10}, {IDC_FICHE_PAGE_DROITS, IDC_AMO_DROITS_TEXTE, 3},
      {IDC_FICHE_PAGE_DROITS, IDC_AMO_CODE_CAISSE, 3},
  };
  for (const Limite &l : kLimites) {
    HWND dlg = l.page ? FichePage(form, l.page) : form;
    HWND c = dlg ? GetDlgItem(dlg, l.item) : NULL;
    if (!c) continue;
    char cls[16] = "";
    GetClassNameA(c, cls, sizeof cls);
    // Combos and edit fields take different messages for the same limit. It holds for typing and
    // pasting; a text written by the program can still be longer, so readers need their own
    // bounds.
    SendMessageA(c, _stricmp(cls, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT, l.len, 0);
  }
  return 1;
}

// Switches the form, its pages and the main window's buttons between consultation and editing.
// Whole pages are switched first and the exceptions set afterwards, so a new exception must come
// after the loop over the pages.
int ActiveChampsFiche(HWND form, int edit)
{
  HWND mainWnd = MainWnd();
  static const int kChamps[] = {IDC_FICHE_CIVILITE, IDC_FICHE_NOM,    IDC_FICHE_PRENOM,      IDC_FICHE_DOSSIER,
                                IDC_FICHE_NAISSANCE, IDC_FICHE_NUMSS, IDC_FICHE_AFFICHE_AGE, IDC_FICHE_OBS_ETAT,
                                IDC_FICHE_CABINET,  IDC_FICHE_NOTE};
  for (int id : kChamps) EnableDlgItem(form, id, edit);
  EnableDlgItem(form, IDM_FICHE_VALIDER, edit);
  for (int prop : {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_DROITS, IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_AMC}) {
    HWND page = FichePage(form, prop);
    if (page) EnableDlgChildren(page, edit);
  }
  EnableAldPageControls(form, NULL, edit);
  HWND docs = FichePage(form, IDC_FICHE_PAGE_DOCUMENTS);
  // The documents page stays usable in both modes.
  if (docs) EnableDlgChildren(docs, TRUE);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  if (contact) {
    EnableDlgItem(contact, IDC_CONTACT_PLAN, FALSE);
    // These controls stay active in consultation too, against what the page-wide switch has just
    // done.
    for (int id : {IDC_CONTACT_SMS, IDC_CONTACT_RDV_BOUTON, IDC_CONTACT_PROCHAIN_RDV, IDC_CONTACT_ENVOI_EMAIL,
                   IDC_CONTACT_PAGE_WEB, IDC_CONTACT_RDV})
      EnableDlgItem(contact, id, TRUE);
    // Available in consultation with a current patient, and blocked while editing.
    for (int id : {IDC_CONTACT_PRESCRIPTIONS, IDC_CONTACT_EN_LIGNE_ON, IDC_CONTACT_EN_LIGNE_OFF})
      EnableDlgItem(contact, id, !edit && NumPatientCourant() > 0);
    EtatControlesContact(contact);
  }
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  // Disabled whatever the mode. In an edit this runs after EntreModeEditionFiche has called
  // ActiveChampsPayeur, so it has the last word on these three fields.
  for (int id : {IDC_PAYEUR_CIVILITE, IDC_PAYEUR_NOM, IDC_PAYEUR_PRENOM}) EnableDlgItem(payeur, id, FALSE);
  if (!mainWnd) return 0;
  // The two pairs of buttons swap: new and modify in consultation, cancel and validate in editing.
  // Modify also needs a current patient.
  EnableDlgItem(mainWnd, IDC_MAIN_NOUVEAU, !edit);
  ShowDlgItem(mainWnd, IDC_MAIN_NOUVEAU, !edit);
  ShowDlgItem(mainWnd, IDC_MAIN_MODIFIER, !edit);
  EnableDlgItem(mainWnd, IDC_MAIN_MODIFIER, !edit && NumPatientCourant() > 0);
  EnableDlgItem(mainWnd, IDC_MAIN_ANNULER, edit);
  ShowDlgItem(mainWnd, IDC_MAIN_ANNULER, edit);
  // Enabled here without looking at the fields; SetModeEditionFiche then calls
  // ActualiseBoutonValider to set the real state.
  EnableDlgItem(mainWnd, IDC_MAIN_VALIDER, edit);
  ShowDlgItem(mainWnd, IDC_MAIN_VALIDER, edit);
  return edit;
}

// Locks or frees the main window around an edit. It comes after EntreModeEditionFiche on the way
// in and is called by FinEdition on the way out. Without a main window it does nothing and returns
// 0.
int SetModeEditionFiche(HWND form, BOOL edit)
{
  HWND mainWnd = MainWnd();
  if (!mainWnd) return 0;
  FicheEditState *e = Ed();
  e->homonymesVerifies = 0;
  e->dossierUnique = -1;
  // The controls to block are listed in a resource, so one is added there and not here;
  // identifiers absent from the window are skipped.
  for (uint16_t id : LoadResIdList(IDR_CONTROLES_PATIENT)) {
    HWND c = GetDlgItem(mainWnd, id);
    if (c) EnableWindow(c, !edit);
  }
  HMENU menu = GetMenu(mainWnd);
  if (menu) {
    for (int i = 0; i < MENUS_EDITION; i++)
      EnableMenuItem(menu, i, MF_BYPOSITION | (edit ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
    // A change to the menu bar's items is not shown until the bar is redrawn.
    DrawMenuBar(mainWnd);
  }
  ActiveChampsFiche(form, edit);
  // Comes after the form has been filled and switched, so flags raised by that work are not taken
  // for the user's changes.
  ResetFicheModifFlags();
  if (edit) {
    SetFocus(GetDlgItem(form, IDC_FICHE_CIVILITE));
    ActualiseBoutonValider(form);
  }
  return 1;
}

// Prepares the form for an edit: mode 1 reads the current patient again from the files, mode 2
// finds a number and starts an empty record. It returns 0 when a creation gets no number; the
// caller must then go back to consultation.
int EntreModeEditionFiche(HWND form, int mode)
{
  FicheEditState *e = Ed();
  LimiteChampsFiche(form);
  e->droitsAmcImportes = 0;
  // The patient to return to on cancel. In creation the current number is replaced below, so it
  // has to be kept now.
  e->numPatientSauve = NumPatientCourant();
  e->dossierUnique = -1;
  FicheState *f = GetFicheState();
  SetDlgItemStyleBit(form, IDC_FICHE_NUMSS, f->optionNumSS);
  HWND amo = FichePage(form, IDC_FICHE_PAGE_DROITS);
  if (amo) SetDlgItemStyleBit(amo, IDC_AMO_NUMSS, f->optionNumSS);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  if (contact)
    for (int id : {IDC_CONTACT_TEL1, IDC_CONTACT_TEL2, IDC_CONTACT_TEL3})
      SetDlgItemStyleBit(contact, id, (f->optionsFichePat & FICHE_OPT_CONVERSION) != 0);
  SetCivilites(form, IDC_FICHE_CIVILITE);
  SetCivilites(FichePage(form, IDC_FICHE_PAGE_PAYEUR), IDC_PAYEUR_CIVILITE);
  ContexteRaccourcis(1, 1, 21123);
  HWND amc = FichePage(form, IDC_FICHE_PAGE_AMC);
  // The lists are filled before AttribNewChamps, so that the values it sets find their items and
  // are not wiped by the filling.
  if (amc && GetDlgItem(amc, IDC_ORGANISMES)) FillComboCtr124(GetDlgItem(amc, IDC_ORGANISMES));
  if (contact && GetDlgItem(contact, IDC_CONTACT_VILLE))
    Dadodor_InitComboVille(GetDlgItem(contact, IDC_CONTACT_VILLE));
  if (mode == 1) {
    e->marqueSchemaInitial = ClientCourant()->schemaInitial;
    LoadPatientCourant(e->numPatientSauve);
    ReadClients2AndCheck(e->numPatientSauve);
    // Keeps the record as just read from the file, before the entries of the form change it.
    memcpy(&e->lu, ClientCourant(), sizeof e->lu);
  } else {
    e->marqueSchemaInitial = 0;
    ClearAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
    int32_t dossierPropose = 0;
    int32_t n = GetNouveauNumeroClient(&dossierPropose);
    int unique = 1;
    if (n < 1 || !IsDossierKeyUnique(&unique)) {
      // Gives the current record its former number again. This exit comes before
      // ResetPatientCourant, so the rest of the record is untouched.
      ClientCourant()->numero = e->numPatientSauve;
      return 0;
    }
    e->dossierUnique = unique;
    char dossier[8] = "";
    if (unique) {
      snprintf(dossier, sizeof dossier, "%ld", (long)n);
      // The file number follows the patient number when it can: for patient 12, "12" is proposed;
      // if "12" is taken and the suggestion is 15, "15" is used. With no usable suggestion "12"
      // stays, and the check when the field is left or on validation deals with it.
      if (!IsDossierLibre(dossier) && dossierPropose >= 1 && dossierPropose <= NUMERO_PATIENT_MAX)
        snprintf(dossier, sizeof dossier, "%ld", (long)dossierPropose);
      AttribueNumeroDossier(dossier);
    }
    ResetPatientCourant();
    CLIENTW *c = ClientCourant();
    // The field is padded with spaces and has no terminator; the digits are laid over its start.
    // When duplicates are allowed, `dossier` is empty and the field stays blank.
    memset(c->dossier, ' ', sizeof c->dossier);
    memcpy(c->dossier, dossier, strlen(dossier));
    c->numero = n;
    // A new patient starts as his own payer, which the box ticked on the payer page further down
    // reflects.
    c->payeur = n;
    c->cabinet = (uint16_t)(GetFrameState()->cabinetCourant > 0 ? GetFrameState()->cabinetCourant : 1);
  }
  AttribNewChamps(form);
  // VerifieAvantEnregistrement puts this number back into the record just before the insertion.
  e->numeroNouveauPatient = NumPatientCourant();
  // These defaults come after AttribNewChamps, which would otherwise overwrite them with the empty
  // record.
  if (mode == 2) {
    if (amo) {
      ComboSelectByCode(amo, IDC_AMO_REGIME, "01", NULL);
      ResetPaneAMO(amo);
      ComboSelectByCode(amo, IDC_AMO_QUALITE, "00", NULL);
    }
    /* The practice's own postcode and city. */
    const uint8_t *reglages = Vizova_SettingsBlock();
    if (contact && reglages) {
      // The two fields lie side by side in the settings block: five characters from 272 end where
      // the city starts, at 277. The lengths are passed because no terminator separates them.
      Zeruda_SetItemTextLen(contact, IDC_CONTACT_CODE_POSTAL, (const char *)reglages + 272, 5);
      Zeruda_SetItemTextLen(contact, IDC_CONTACT_VILLE, (const char *)reglages + 277, 30);
    }
    HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
    if (payeur) {
      CheckDlgButton(payeur, IDC_PAYEUR_LUI_MEME, BST_CHECKED);
      CheckDlgButton(payeur, IDC_PAYEUR_PRESENT, BST_CHECKED);
    }
  }
  // Must follow the filling of the form, since it starts from the selections made there.
  if (mode == 1 && amo) RemplitDroitsModification(amo);
  HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
  AffichePayeurFiche(payeur, 1, (f->optionsFichePat & FICHE_OPT_ADRESSE) != 0,
                     (f->optionsFichePat & FICHE_OPT_TELEPHONE) != 0);
  ActiveChampsPayeur(payeur, mode);
  if (mode == 2) {
    SchemaNouveauPatient();
  } else {
    const FicheModulesLink *m = GetFicheModulesLink();
    if (m && m->resetEtatSchema) m->resetEtatSchema();
  }
  FillAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
  return 1;
}

// Runs the last checks and writes the patient. It returns 1 when saved, 0 when refused, and -1
// when the user has something to correct; the caller stays in editing for the last two.
int VerifieAvantEnregistrement(HWND form, BOOL modification)
{
  FicheEditState *e = Ed();
  // Taken before the save changes the record. A stored value above 3 counts as no choice, so
  // SmsNouveauChoix then treats a choice of 1 to 3 as a first one.
  const int choixAvant = ClientCourant()->smsTelephone <= 3 ? ClientCourant()->smsTelephone : 0;
  HWND mainWnd = MainWnd();
  if (!mainWnd || !IsWindowEnabled(GetDlgItem(mainWnd, IDC_MAIN_VALIDER))) return 0;
  if (!e->homonymesVerifies) {
    PatientSnapshot snap;
    SavePatientSnapshot(&snap);
    int r = ChercheHomonymes(form, modification ? 1 : 0);
    GetFrameState()->activeDialog = form;
    e->homonymesVerifies = 1;
    if (r == 1 || r == 0) {
      if (r == 1) e->numPatientSauve = NumPatientCourant();
      // Posted, so this validation returns 0 first and leaves the form in editing; the cancel then
      // arrives as its own command and closes the edit.
      PostMessageA(form, WM_COMMAND, IDM_FICHE_ANNULER, 0);
      return 0;
    }
    RestorePatientSnapshot(&snap);
  }
  int r;
  if (modification) {
    r = _updateToClientPointDat(form);
    if (r < 0) return -1;
  } else {
    char dossier[16];
    GetDlgItemTrimmed(form, IDC_FICHE_DOSSIER, dossier, sizeof dossier);
    // Checked again although the field was checked when left: the number may have been taken
    // since, or the proposed one never visited.
    if (dossier[0] && !IsDossierLibre(dossier)) {
      ShowMessageId(mainWnd, IDS_FICHE_DOSSIER_PRIS);
      /* One bound for both searches, and a number free as patient too. */
      int32_t n = NumeroEtDossierLibres(GetNouveauNumeroClient(NULL));
      if (n > 0) {
        CLIENTW *c = ClientCourant();
        // Must be worked out before the number changes; afterwards the comparison would fail and
        // the payer would keep the old number.
        int luiMeme = c->payeur == c->numero;
        c->numero = n;
        e->numeroNouveauPatient = n;
        if (luiMeme) c->payeur = n;
        char text[16];
        snprintf(text, sizeof text, "%ld", (long)n);
        EcritChamp(form, IDC_FICHE_DOSSIER, text);
        // Five digits with leading zeros and a trailing space: 42 gives "00042 ".
        snprintf(text, sizeof text, "%5.5ld ", (long)n);
        EcritChamp(form, IDC_FICHE_NUMERO, text);
        HWND payeur = FichePage(form, IDC_FICHE_PAGE_PAYEUR);
        if (luiMeme && payeur) EcritChamp(payeur, IDC_PAYEUR_NUMERO, text);
      }
      SetFocus(GetDlgItem(form, IDC_FICHE_DOSSIER));
      // Nothing has been written: the user sees the new number and has to validate again.
      return -1;
    }
    // The homonym search works on the same current record, so the number kept for this creation is
    // set again before the insertion.
    ClientCourant()->numero = e->numeroNouveauPatient;
    r = _AddToClientPointDat(form);
  }
  if (r <= 0) return 0;
  SmsNouveauChoix(form, choixAvant);
  return 1;
}

// Ends an edit. Cancelling reloads the saved patient; validating runs the checks, then writes the
// patient, the payer and the rights in that order. It returns 1 when editing ended, 0 when the
// save was refused and -1 when the user must go on with the form.
int16_t QuitteModeEditionFiche(HWND form, BOOL modification, BOOL cancel)
{
  FicheEditState *e = Ed();
  if (cancel) {
    GetPatientsState()->modifFlags &= ~(uint32_t)FICHE_MODIF_DROITS;
    e->droitsAmcModifies = 0;
    e->droitsModifies = 0;
    RefreshAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
    // Reading the files again discards the entries. numPatientSauve may be a homonym chosen during
    // the edit, and the form then shows him; without any former patient the record is emptied.
    if (e->numPatientSauve > 0) {
      ClientCourant()->numero = e->numPatientSauve;
      LoadPatientCourant(e->numPatientSauve);
      ReadClients2AndCheck(e->numPatientSauve);
    } else {
      ResetPatientCourant();
    }
    return FinCommune(form);
  }
  // Taken before the form's values are stored, so EnregistreDroits can tell whether the identity
  // changed.
  IdentiteSms avant;
  InitIdentiteSms(&avant, ClientCourant());
  char prenom[96];
  GetDlgItemTextA(form, IDC_FICHE_PRENOM, prenom, sizeof prenom);
  Dedod_NormalisePrenom(prenom, (int)strlen(prenom));
  EcritChamp(form, IDC_FICHE_PRENOM, prenom);
  e->marqueSchemaInitial = 0;
  // A yes opens the initial chart through a posted command and keeps the form in editing, so the
  // user validates again afterwards. A no marks the record 'O' and the save goes on.
  if (e->enfantEnCreation && !e->schemaInitialDemande) {
    if (AskQuestionId(MainWnd(), IDS_FICHE_ENFANT_SCHEMA, 0)) {
      HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
      if (contact) PostMessageA(contact, WM_COMMAND, IDC_CONTACT_SCHEMA, 0);
      return -1;
    }
    e->marqueSchemaInitial = 'O';
  }
  ValideAldTable(FichePage(form, IDC_FICHE_PAGE_ALD));
  HWND amc = FichePage(form, IDC_FICHE_PAGE_AMC);
  // The box is ticked on the page while the stored record does not say so: this counts as a change
  // of rights even if no other field was touched.
  if (amc && IsDlgButtonChecked(amc, IDC_AMC_CASE_ORGANISME) && ClientCourant()->boxMutuelle != 'O')
    SetDroitsModifFlag();
  // The second form of the check is tried when the first one refuses; validation stops when both
  // do, with the focus on the insurer's list.
  if (amc && !ValideOrganismeMutuelle(amc, TRUE) && !ValideOrganismeMutuelle(amc, FALSE)) {
    SetFocus(GetDlgItem(amc, IDC_ORGANISMES));
    return -1;
  }
  int r = VerifieAvantEnregistrement(form, modification);
  if (r < 0) return -1;
  if (r == 0) return 0;

  /* The contact page's choice, handed to the regulatory-data library. */
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  int v = contact && IsDlgButtonChecked(contact, IDC_CONTACT_CHOIX2) == BST_CHECKED;
  // In a creation where the second choice is not ticked, the library's check decides and the two
  // buttons are set to match its answer; a choice already ticked is left alone.
  if (!modification && contact && !v) {
    v = Dadodor_ControlePatient(ClientCourant(), IndexCourant());
    CheckDlgButton(contact, IDC_CONTACT_CHOIX1, v == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(contact, IDC_CONTACT_CHOIX2, v != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  Dadodor_ChoixPatient(NumPatientCourant(), v);
  // The patient just saved becomes the one a later cancel would return to.
  e->numPatientSauve = NumPatientCourant();
  EnregistrePayeurFiche(FichePage(form, IDC_FICHE_PAGE_PAYEUR));
  EnregistreDroits(form, modification, &avant);
  /* Saved, with or without its rights: editing ends and the form shows what
   * is stored (a second validation would insert the patient twice). */
  return FinCommune(form);
}

// Receives the form's WM_COMMAND messages and drives the edit: entering goes through
// EntreModeEditionFiche then SetModeEditionFiche, leaving through QuitteModeEditionFiche then
// FinEdition. A non-zero answer marks the command as handled.
int FichePatient_Command(HWND form, WPARAM wp, LPARAM lp)
{
  const int id = LOWORD(wp), code = HIWORD(wp);
  FicheEditState *e = Ed();
  if (e->ecritureEnCours) return 0;
  int answer = 0;
  switch (id) {
  case IDOK: {
    HWND c = GetFocusConteneur();
    // Enter acts like Tab. The message goes to the window holding the focused control, so inside a
    // page the focus moves on within that page.
    PostMessageA(c && GetParent(c) ? GetParent(c) : form, WM_NEXTDLGCTL, 0, 0);
    break;
  }
  case IDC_FICHE_NOM:
  case IDC_FICHE_PRENOM:
  case IDC_FICHE_DOSSIER:
  case IDC_FICHE_CIVILITE:
    // Filling the form in consultation sends the same notifications, and they must not be taken
    // for typing.
    if (GetModeFiche() != 0) ChampIdentite(form, id, code, lp);
    break;
  case IDC_FICHE_NAISSANCE:
    if (code == EN_KILLFOCUS) NaissanceQuittee(form);
    break;
  case IDC_FICHE_NUMSS:
    if (GetModeFiche() != 0 && code == EN_SETFOCUS) PreRemplitNumSS(form);
    else if (code == EN_KILLFOCUS) ColoreChampNir(form, IDC_FICHE_NUMSS);
    break;
  case IDC_FICHE_AFFICHE_AGE:
    ShowDlgItem(form, IDC_FICHE_AGE, IsDlgButtonChecked(form, IDC_FICHE_AFFICHE_AGE));
    break;
  case IDM_FICHE_MODIFICATION:
  case IDM_FICHE_CREATION:
    if (GetModeFiche() != 0) break; /* already editing */
    // The mode is set before the preparation because the functions called there read it; it is put
    // back to 0 when no number can be had.
    SetModeFiche(id == IDM_FICHE_MODIFICATION ? 1 : 2);
    GetFrameState()->activeDialog = form;
    e->enfantEnCreation = 0;
    e->schemaInitialDemande = 0;
    if (!EntreModeEditionFiche(form, GetModeFiche())) {
      /* No number could be reserved: a creation would insert under none. */
      SetModeFiche(0);
      GetFrameState()->activeDialog = NULL;
      break;
    }
    SetModeEditionFiche(form, TRUE);
    answer = 1;
    break;
  case IDM_FICHE_VALIDER:
  case IDM_FICHE_ANNULER: {
    answer = 1;
    if (GetModeFiche() == 0) break; /* Alt+E in consultation: nothing to validate */
    int r = QuitteModeEditionFiche(form, GetModeFiche() == 1, id == IDM_FICHE_ANNULER);
    /* A validation refused before any write (validate disabled, Alt+E) stays
     * in editing: the mode and the controls keep agreeing. */
    if (r == 0 && GetModeFiche() != 0 && id == IDM_FICHE_VALIDER) break;
    // With -1 neither branch runs: the mode, the buttons and the entries stay as they are, and the
    // user goes on editing.
    if (r == 0 || r == 1) {
      if (r == 0) {
        SetModeFiche(0);
        AttribNewChamps(form);
      }
      FinEdition(form);
    }
    break;
  }
  default:
    // Relies on the page identifiers being consecutive from the contact page to the ALD page.
    if (id >= IDC_FICHE_PAGE_CONTACT && id <= IDC_FICHE_PAGE_ALD) answer = 1;
    break;
  }
  // In a modification, typing in the name, first name, birth date or insurance number marks the
  // rights as changed too. Program writes made through EcritChamp return earlier and do not count;
  // cancelling clears the mark.
  if (!e->droitsModifies && GetModeFiche() == 1 && code == EN_CHANGE &&
      (id == IDC_FICHE_NOM || id == IDC_FICHE_PRENOM || id == IDC_FICHE_NAISSANCE || id == IDC_FICHE_NUMSS))
    e->droitsModifies = 1;
  return answer;
}
