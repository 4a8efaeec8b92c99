/* The family dialog's sub-dialogs: the confirmation of a change (139), the
 * choice of a payer (138) and its confirmation (140), a member's family
 * list (250) and the members added (251). */
#include "C/patientfile/Famille.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FamilyIds.h"
#include "res/PatientFileIds.h"

namespace {

// Runs the modal sub-dialogs through which a patient is linked to a payer or to a family list.
// Opening 138, 250 or 251 stores the current patient in a shared state and clears the candidate;
// searches by name, by dossier or by stepping then set the candidate, show it and enable OK.
// Searches work on snapshots, so that the current patient is the same afterwards. OK passes
// patient and candidate to the link operations, and an added member goes through one transaction.
// As the state is shared, these dialogs cannot be open two at a time.
enum { STYLE_FAMILLE = 3 };

/* While a sub-dialog is open: the patient being attached (current when the
 * sub-dialog opened) and the candidate chosen. */
struct EtatChoix {
  int32_t patient;
  // 0 until a search succeeds; the OK branches test it before linking.
  int32_t candidat;
  int32_t famille[FAMILLE_PLACES]; /* 251: the family's places */
  // Number of filled entries in `famille`. Entry 0 is the payer, and is meaningful when this count
  // is above 0.
  int places;
} etat;

// Common fallback of the dialog procedures. A dialog procedure's own return value just says
// whether the message was handled, so the result of the erase goes through DWLP_MSGRESULT. On
// WM_DESTROY the background is freed and the message still goes on to the common procedure.
INT_PTR Fond(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_ERASEBKGND) {
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, PaintDialogBackground(dlg, (HDC)wp, STYLE_FAMILLE));
    return TRUE;
  }
  if (msg == WM_DESTROY) FreeDialogBackground(dlg);
  return CommonDialogProc(dlg, msg, wp, lp);
}

// Record fields have a fixed width and may lack a terminating zero, so the bytes are copied and
// terminated here before display. Trailing blanks and zeros are cut: a 20-byte field holding
// "DUPONT" and 14 blanks shows as 6 characters. At most 127 bytes are taken.
void Champ(HWND dlg, int item, const char *field, int width)
{
  char t[128];
  int n = width < 127 ? width : 127;
  memcpy(t, field, n);
  t[n] = 0;
  for (int i = 0; i < n; i++)
    if (!t[i]) break;
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == 0)) t[--n] = 0;
  SetDlgItemTextA(dlg, item, t);
}

const int kIdentite[] = {IDC_CHP_NAISSANCE, IDC_CHP_DOSSIER_TROUVE, IDC_CHP_NOM_TROUVE, IDC_CHP_PRENOM_TROUVE,
                         IDC_CHP_ADRESSE1,  IDC_CHP_ADRESSE2,       IDC_CHP_CODE_POSTAL, IDC_CHP_VILLE};

// Serves templates with different controls: setting the text of a control that a dialog does not
// have simply has no effect.
void EffaceIdentite(HWND dlg)
{
  for (int id : kIdentite) SetDlgItemTextA(dlg, id, "");
  SetDlgItemTextA(dlg, IDC_CHP_CIVILITE, "");
  SetDlgItemTextA(dlg, IDC_CH2_QUALITE, "");
}

/* The candidate's identity shown, from its index entry when it belongs to
 * the record, else from the record. */
void MontreCandidat(HWND dlg, const PatientSnapshot *s)
{
  const CLIENTW *c = &s->client;
  const tag_clie3Indx *e = &s->indx;
  char t[32];
  // The precision stops the read at 6 characters, so the field needs no terminating zero.
  snprintf(t, sizeof t, "%.6s", c->dossier);
  SetDlgItemTextA(dlg, IDC_CHP_DOSSIER_TROUVE, t);
  char d[16] = "";
  if (c->dateNaissance) Zeruda_PackedDateText(c->dateNaissance, d);
  SetDlgItemTextA(dlg, IDC_CHP_NAISSANCE, d);
  // The presence of the first-name control tells the layout of 138, with separate fields, from
  // that of 250 and 251, with one line.
  if (GetDlgItem(dlg, IDC_CHP_PRENOM_TROUVE)) {
    // A generic function because the index entry and the record are different types with the same
    // field names; sizeof then takes the width from whichever one is shown.
    auto montre = [dlg](const auto *r) {
      Champ(dlg, IDC_CHP_CIVILITE, r->civilite, sizeof r->civilite);
      Champ(dlg, IDC_CHP_NOM_TROUVE, r->nom, sizeof r->nom);
      Champ(dlg, IDC_CHP_PRENOM_TROUVE, r->prenom, sizeof r->prenom);
      Champ(dlg, IDC_CHP_ADRESSE1, r->adresse1, sizeof r->adresse1);
      Champ(dlg, IDC_CHP_ADRESSE2, r->adresse2, sizeof r->adresse2);
      Champ(dlg, IDC_CHP_CODE_POSTAL, r->codePostal, sizeof r->codePostal);
    };
    if (EntreeAccordeeAuDossier(NULL, c, e)) montre(e);
    else montre(c);
    // The town comes from the record in both cases, even when the other fields come from the index
    // entry.
    Champ(dlg, IDC_CHP_VILLE, c->ville, sizeof c->ville);
  } else {
    /* 250 and 251: the display name on one line. */
    char nom[FAMILLE_NOM_MAX + 1];
    NomAfficheMembre(c, e, nom);
    SetDlgItemTextA(dlg, IDC_CHP_NOM_TROUVE, nom);
  }
}

/* The outcome of a search: the candidate shown and OK enabled, or the
 * identity cleared and OK disabled. */
void Resultat(HWND dlg, int okId, int32_t n, const PatientSnapshot *s, bool montrer = true)
{
  etat.candidat = n;
  if (n > 0 && montrer) MontreCandidat(dlg, s);
  else if (n <= 0) EffaceIdentite(dlg);
  // OK follows the candidate: enabled for a number above 0, disabled otherwise.
  EnableDlgItem(dlg, okId, n > 0);
}

/* A patient found by its dossier (10 characters typed) read into `s`
 * without changing the current patient; 0 when none. */
int32_t ParDossier(HWND dlg, PatientSnapshot *s)
{
  char t[16];
  GetDlgItemTrimmed(dlg, IDC_CHP_DOSSIER, t, 11);
  if (!t[0]) return 0;
  PatientSnapshot avant;
  // The search makes the patient it finds current, so the caller's patient is saved first and put
  // back whether or not one was found. The found patient has to be copied into `s` before that
  // restoration. When the answer is not above 0, `s` has not been filled and must not be read.
  SavePatientSnapshot(&avant);
  const int32_t n = FindClientByDossier(t);
  if (n > 0) SavePatientSnapshot(s);
  RestorePatientSnapshot(&avant);
  return n;
}

// The caller's buffer must hold at least RECHERCHE_NOM_MAX + 1 characters, terminating zero
// included.
void NomTape(HWND dlg, char *nom)
{
  GetDlgItemTrimmed(dlg, IDC_CHP_NOM, nom, RECHERCHE_NOM_MAX + 1);
}

/* ---- 139 ---- */

/* ---- 140 ---- */
/* The parent (138) gives the payer's identity, the patient's name and
 * whether the payer is in the file. */
void InitRattachement(HWND dlg)
{
  HWND parent = GetParent(dlg);
  char civ[64] = "", nom[128] = "", prenom[128] = "", texte[256] = "";
  GetDlgItemTextA(parent, IDC_CHP_CIVILITE, civ, sizeof civ);
  GetDlgItemTextA(parent, IDC_CHP_NOM_TROUVE, nom, sizeof nom);
  GetDlgItemTextA(parent, IDC_CHP_PRENOM_TROUVE, prenom, sizeof prenom);
  Dedod_NomAffichageTextes(civ, nom, prenom, texte);
  SetDlgItemTextA(dlg, IDC_CNR_PAYEUR, texte);
  GetDlgItemTextA(parent, IDC_CHP_PATIENT, texte, sizeof texte);
  SetDlgItemTextA(dlg, IDC_CHP_PATIENT, texte);
  // The parent's check box decides which options remain. For a payer in the file, address and
  // telephones start checked; for one outside it, those two boxes are removed and the control
  // about an outside payer stays.
  if (IsDlgItemChecked(parent, IDC_CHP_DANS_FICHIER)) {
    SetDlgItemCheck(dlg, IDC_CNR_ADRESSE, 1);
    SetDlgItemCheck(dlg, IDC_CNR_TELEPHONES, 1);
    DestroyWindow(GetDlgItem(dlg, IDC_CNR_HORS_FICHIER));
  } else {
    DestroyWindow(GetDlgItem(dlg, IDC_CNR_ADRESSE));
    DestroyWindow(GetDlgItem(dlg, IDC_CNR_TELEPHONES));
  }
}

/* ---- 138 ---- */
void InitChoixPayeur(HWND dlg)
{
  // The patient is fixed here for the life of the dialog, because later searches temporarily
  // change which patient is current.
  etat.patient = NumPatientCourant();
  etat.candidat = 0;
  char nom[256] = "";
  GetDlgItemTextA(GetParent(dlg), IDC_FAM_NOM, nom, sizeof nom);
  SetDlgItemTextA(dlg, IDC_CHP_PATIENT, nom);
  // The four civility texts must keep consecutive string numbers.
  for (UINT id = IDS_CIVILITE_PREMIERE; id < IDS_CIVILITE_PREMIERE + 4; id++) {
    char t[64] = "";
    LoadResString(id, t, sizeof t);
    SendDlgItemMessageA(dlg, IDC_CHP_CIVILITE, CB_ADDSTRING, 0, (LPARAM)t);
  }
  SetDlgItemCheck(dlg, IDC_CHP_DANS_FICHIER, 1);
  // The limits stay one below the widths of 30, 80 and 80 that ValideChoixPayeur gives these texts
  // in the index block.
  LimitComboText(dlg, IDC_CHP_CIVILITE, 29);
  LimitDlgItemText(dlg, IDC_CHP_NOM_TROUVE, 79);
  LimitDlgItemText(dlg, IDC_CHP_PRENOM_TROUVE, 79);
  // The dialog starts in the "in the file" state, so the identity is display only and OK waits for
  // a candidate. BasculeHorsFichier must keep the same pairing of controls.
  EnableDlgItem(dlg, IDC_CHP_CIVILITE, 0);
  EnableDlgItem(dlg, IDC_CHP_NOM_TROUVE, 0);
  EnableDlgItem(dlg, IDC_CHP_PRENOM_TROUVE, 0);
  EnableDlgItem(dlg, IDC_CHP_OK, 0);
  FocusDlgItem(dlg, GetFrameState()->options.chercher ? IDC_CHP_DOSSIER : IDC_CHP_NOM);
}

// Switches between finding a payer and typing one. The search controls and the identity controls
// are enabled in opposition, and what was shown or chosen is dropped so that a candidate from one
// state cannot be used in the other. Outside the file there is no candidate to wait for, so OK is
// enabled at once.
void BasculeHorsFichier(HWND dlg)
{
  const int dans = IsDlgItemChecked(dlg, IDC_CHP_DANS_FICHIER);
  for (int id : {IDC_CHP_CIVILITE, IDC_CHP_NOM_TROUVE, IDC_CHP_PRENOM_TROUVE}) EnableDlgItem(dlg, id, !dans);
  for (int id : {IDC_CHP_DOSSIER, IDC_CHP_NOM, IDC_CHP_SUIVANT, IDC_CHP_PRECEDENT}) EnableDlgItem(dlg, id, dans);
  EffaceIdentite(dlg);
  etat.candidat = 0;
  EnableDlgItem(dlg, IDC_CHP_OK, !dans);
}

void ChercheParNom138(HWND dlg)
{
  SetDlgItemTextA(dlg, IDC_CHP_DOSSIER, "");
  char nom[RECHERCHE_NOM_MAX + 2];
  NomTape(dlg, nom);
  PatientSnapshot s;
  int32_t n = FindPayeurByName(nom, &s);
  // The patient cannot be chosen as the new payer through the name: if the search lands on the
  // patient, the next payer is taken instead.
  if (n == etat.patient) n = GetPayeurSuivant(n, &s);
  Resultat(dlg, IDC_CHP_OK, n, &s, n > 0 && !EstPatientArchive(&s.client));
}

void ChercheParDossier138(HWND dlg)
{
  PatientSnapshot s;
  int32_t n = ParDossier(dlg, &s);
  if (n <= 0 || EstPatientArchive(&s.client)) return;
  // A payer is a patient whose payer number is its own: patient 85 with payer 85 goes on, while
  // patient 85 with payer 40 gets the message.
  if (s.client.payeur != n) {
    ShowMessageId(dlg, IDS_FAMILLE_PAS_PAYEUR);
    return;
  }
  Resultat(dlg, IDC_CHP_OK, n, &s);
}

/* From the candidate (else the patient), the next patient `fn` walks to
 * that `garde` accepts (archived ones are always skipped); 0 when none. */
template <typename Fn, typename Garde>
int32_t Parcourt(Fn fn, Garde garde, PatientSnapshot *s)
{
  // Stepping starts from the candidate shown, or from the patient when there is none. From 12, if
  // `fn` gives 15 and 15 is archived, the next step starts from 15, not from 12 again.
  int32_t depuis = etat.candidat > 0 ? etat.candidat : etat.patient;
  // The bound ends the walk even if the steps were to go round without meeting an accepted
  // patient.
  for (int pas = 0; pas < 100000; pas++) {
    const int32_t n = fn(depuis, s);
    if (n <= 0) return 0;
    if (!EstPatientArchive(&s->client) && garde(n)) return n;
    depuis = n;
  }
  return 0;
}
// Guard for Parcourt in 138 and 250: the patient being attached is not offered as its own payer.
bool AutreQueLePatient(int32_t n) { return n != etat.patient; }

void ValideChoixPayeur(HWND dlg)
{
  const INT_PTR r = ModalAxDialog(NULL, IDD_CONFIRME_RATTACHEMENT, dlg, ConfirmeRattachement_DlgProc, 0);
  // The answer carries the confirmation in bit 1, the address in bit 2 and the telephones in bit
  // 4: 5 means confirmed with the telephones alone. Cancelling or a dialog that did not open
  // leaves 138 open with nothing changed.
  if (r <= 0 || r == DIALOG_AX_INIT_FAILED) return;
  if (IsDlgItemChecked(dlg, IDC_CHP_DANS_FICHIER)) {
    if (etat.candidat > 0) rend_nonpayeur(etat.patient, etat.candidat, (r & 2) != 0, (r & 4) != 0);
  } else {
    char civ[32] = "", nom[96] = "", prenom[96] = "";
    GetDlgItemTextA(dlg, IDC_CHP_CIVILITE, civ, sizeof civ);
    GetDlgItemTextA(dlg, IDC_CHP_NOM_TROUVE, nom, sizeof nom);
    GetDlgItemTextA(dlg, IDC_CHP_PRENOM_TROUVE, prenom, sizeof prenom);
    char bloc[PAYEUR_BLOC_SIZE], index[INDEX_PAYEUR_SIZE];
    // Both blocks are blank-filled text after four zero bytes. The copies below leave out the
    // terminating zero, so a short text keeps its blanks up to the field's end: "MARTIN" fills
    // bytes 7 to 12 of `bloc` and blanks remain to byte 26.
    memset(bloc, ' ', sizeof bloc);
    memset(bloc, 0, 4);
    memset(index, ' ', sizeof index);
    memset(index, 0, 4);
    auto met = [](char *champ, int largeur, const char *t) { memcpy(champ, t, strnlen(t, largeur)); };
    // The same texts are cut to 3, 20 and 20 characters here but to 30, 80 and 80 in the index
    // block, so a 25-character name is shortened in the first and whole in the second.
    met(bloc + 4, 3, civ);
    met(bloc + 7, 20, nom);
    met(bloc + 27, 20, prenom);
    met(index + 4, 30, civ);
    met(index + 34, 80, nom);
    met(index + 114, 80, prenom);
    rend_nonpayeur_horsfichier(etat.patient, bloc, index);
  }
  EndDialog(dlg, IDOK);
}

/* ---- 250 ---- */
void MontreQualite250(HWND dlg, const CLIENTW2 *r)
{
  // The quality list serves as a lookup table: field 1 of an item is compared with the record's
  // two-character code and field 2 is the label. It must therefore be filled before this is
  // called. A null record skips the search and leaves the label empty.
  char libelle[64] = "";
  HWND qualites = GetDlgItem(dlg, IDC_CH2_QUALITES);
  const int n = (int)SendMessageA(qualites, CB_GETCOUNT, 0, 0);
  for (int i = 0; r && i < n; i++) {
    ComboRefField f, l;
    if (ComboRefGetField(ComboRefItemAt(qualites, i), 1, &f) && f.length >= 2 && !memcmp(f.text, r->qualite, 2) &&
        ComboRefGetField(ComboRefItemAt(qualites, i), 2, &l)) {
      // The field is given by pointer and length, so the length bounds the copy.
      snprintf(libelle, sizeof libelle, "%.*s", l.length, l.text);
      break;
    }
  }
  char format[64] = "", t[160];
  LoadResString(IDS_FAMILLE_QUALITE, format, sizeof format);
  // The resource text is itself the format, so it must contain no placeholder other than one for a
  // string.
  snprintf(t, sizeof t, format, libelle);
  // An empty or blank label gets the second text appended, within the room left in `t`.
  if (!libelle[0] || libelle[0] == ' ') {
    char vide[64] = "";
    LoadResString(IDS_FAMILLE_QUALITE_VIDE, vide, sizeof vide);
    strncat(t, vide, sizeof t - strlen(t) - 1);
  }
  SetDlgItemTextA(dlg, IDC_CH2_QUALITE, t);
}

void Resultat250(HWND dlg, int32_t n, const PatientSnapshot *s)
{
  // The patient itself counts as no result, which clears the identity and disables OK.
  if (n == etat.patient) n = 0;
  Resultat(dlg, IDOK, n, s);
  if (n > 0) {
    const int32_t avant = NumPatientCourant();
    (void)avant;
    PatientSnapshot courant;
    SavePatientSnapshot(&courant);
    // The family-list record is read with the candidate as current patient. Afterwards the former
    // patient is restored and its own family-list record read again, so that both shared records
    // belong to the same patient once more.
    RestorePatientSnapshot(s);
    MontreQualite250(dlg, ReadClients2AndCheck(n) ? Clients2Courant() : NULL);
    RestorePatientSnapshot(&courant);
    ReadClients2AndCheck(courant.client.numero);
  }
}

void InitClients2(HWND dlg)
{
  etat.patient = NumPatientCourant();
  etat.candidat = 0;
  Dezod_FillQualites(GetDlgItem(dlg, IDC_CH2_QUALITES));
  char nom[256];
  const CLIENTW *c = ClientCourant();
  Dedod_NomAffichage(c->civilite, sizeof c->civilite, c->nom, sizeof c->nom, c->prenom, sizeof c->prenom, nom);
  const CLIENTW2 *r = ReadClients2AndCheck(etat.patient) ? Clients2Courant() : NULL;
  MontreQualite250(dlg, r);
  char qualite[192];
  // The quality line is first built in its own control, read back and cleared. The text joins the
  // patient's name in the heading, and the control is free for the candidate's quality.
  GetDlgItemTextA(dlg, IDC_CH2_QUALITE, qualite, sizeof qualite);
  SetDlgItemTextA(dlg, IDC_CH2_QUALITE, "");
  char t[460];
  // The longest case fits: 255 characters of name, a line feed, 191 of quality and the terminating
  // zero make 448 of the 460 bytes.
  snprintf(t, sizeof t, "%s\n%s", nom, qualite);
  SetDlgItemTextA(dlg, IDC_CHP_PATIENT, t);
  EnableDlgItem(dlg, IDOK, 0);
  // Offered when the patient does not already head a family list with room.
  EnableDlgItem(dlg, IDC_CH2_CHEF, !IsPayeurClients2Disponible());
}

/* ---- 251 ---- */
bool DansFamille(int32_t n)
{
  // Scans the filled places; with none, the answer is false.
  for (int i = 0; i < etat.places; i++)
    if (etat.famille[i] == n) return true;
  return false;
}

void InitAjoutMembres(HWND dlg, int32_t payeur)
{
  etat.patient = NumPatientCourant();
  etat.candidat = 0;
  etat.places = 0;
  PatientSnapshot avant;
  SavePatientSnapshot(&avant);
  // The payer comes from the caller, else from the patient's first affiliate slot, else from its
  // payer field. If none of them loads, `places` stays 0 and OK later links nobody.
  int32_t p = payeur;
  if (p <= 0) p = ClientCourant()->affilies[0];
  if (p <= 0) p = ClientCourant()->payeur;
  if (p > 0 && LoadPatientCourant(p) > 0) etat.places = PlacesFamille(etat.famille, FAMILLE_PLACES);
  HWND liste = GetDlgItem(dlg, IDC_AJM_LISTE);
  for (int i = 0; i < etat.places; i++) {
    // Places are tried in order until one heads a family list with room; the break at the end of
    // the body means that the list box shows the members of that first one.
    if (!ReadClients2AndCheck(etat.famille[i]) || !Clients2Courant() ||
        !PayeurClients2Disponible(Clients2Courant()))
      continue;
    int32_t liste2[CLIENTS2_FAMILLE];
    // A private copy, so that the patients read in the loop cannot alter the list being walked.
    memcpy(liste2, Clients2Courant()->famille, sizeof liste2);
    // Slot 0 is the list's payer, so members start at 1. Empty slots, patients already among the
    // family's places and patients that cannot be read are left out.
    for (int k = 1; k < CLIENTS2_FAMILLE; k++) {
      PatientSnapshot s;
      if (!liste2[k] || DansFamille(liste2[k]) || !LitPatientCopie(liste2[k], &s)) continue;
      char dossier[8] = "", nom[256], ligne[300];
      int d = 0;
      for (int j = 0; j < 6; j++)
        if (IsCharAlphaNumericA(s.client.dossier[j])) dossier[d++] = s.client.dossier[j];
      dossier[d] = 0;
      Dedod_NomAffichage(s.client.civilite, 3, s.client.nom, 20, s.client.prenom, 20, nom);
      // The tab separates the dossier from the name; the selection handler of 251 cuts the line
      // there to get the dossier back.
      snprintf(ligne, sizeof ligne, "%-6s\t%s", dossier, nom);
      SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)ligne);
    }
    break;
  }
  // The patient loaded to find the places must not remain current after the dialog is set up.
  RestorePatientSnapshot(&avant);
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0) {
    EnableWindow(liste, FALSE);
    ShowWindow(liste, SW_HIDE);
    ShowDlgItem(dlg, IDC_AJM_LIB, 0);
  }
  EnableDlgItem(dlg, IDOK, 0);
}

// An archived patient or the family's payer is ignored, leaving the previous result on screen,
// whereas a failed search goes through and clears it.
void Resultat251(HWND dlg, int32_t n, const PatientSnapshot *s)
{
  if (n > 0 && (EstPatientArchive(&s->client) || (etat.places && n == etat.famille[0]))) return;
  Resultat(dlg, IDOK, n, s);
}

}  // namespace

INT_PTR CALLBACK ConfirmeFamille_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    char nom[256] = "";
    GetDlgItemTextA(GetParent(dlg), IDC_FAM_NOM, nom, sizeof nom);
    SetDlgItemTextA(dlg, IDC_CNF_NOM, nom);
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(dlg, LOWORD(wp) == IDOK ? IDOK : 0);
    return TRUE;
  }
  return Fond(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ConfirmeRattachement_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    InitRattachement(dlg);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    // The sum runs from 1 to 7, so OK with neither box checked gives 1 and stays distinct from the
    // 0 of a cancel.
    EndDialog(dlg, 1 + (IsDlgItemChecked(dlg, IDC_CNR_ADRESSE) ? 2 : 0) +
                       (IsDlgItemChecked(dlg, IDC_CNR_TELEPHONES) ? 4 : 0));
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(dlg, 0);
    return TRUE;
  }
  return Fond(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ChoixPayeur_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    InitChoixPayeur(dlg);
    // FALSE tells Windows to keep the focus that InitChoixPayeur has just set.
    return FALSE;
  }
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDC_CHP_DANS_FICHIER:
      if (code == BN_CLICKED) BasculeHorsFichier(dlg);
      return TRUE;
    case IDC_CHP_NOM:
      if (code == EN_CHANGE) ChercheParNom138(dlg);
      return TRUE;
    case IDC_CHP_DOSSIER:
      // Leaving the field for the Cancel button starts no search, so cancelling brings up no
      // message about the typed dossier.
      if (code == EN_KILLFOCUS && GetFocus() != GetDlgItem(dlg, IDCANCEL)) ChercheParDossier138(dlg);
      return TRUE;
    case IDC_CHP_SUIVANT:
    case IDC_CHP_PRECEDENT: {
      PatientSnapshot s;
      const int32_t n = Parcourt(id == IDC_CHP_SUIVANT ? GetPayeurSuivant : GetPayeurPrecedent, AutreQueLePatient, &s);
      if (n > 0) Resultat(dlg, IDC_CHP_OK, n, &s);
      return TRUE;
    }
    case IDC_CHP_OK:
    case IDOK:
      // The Enter key can send IDOK although the dialog's own OK button has another identifier, so
      // the state of that button is checked here.
      if (IsWindowEnabled(GetDlgItem(dlg, IDC_CHP_OK))) ValideChoixPayeur(dlg);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
  }
  return Fond(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ChoixPayeurClients2_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    InitClients2(dlg);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    PatientSnapshot s;
    switch (id) {
    case IDC_CHP_NOM:
      if (code == EN_CHANGE) {
        char nom[RECHERCHE_NOM_MAX + 2];
        NomTape(dlg, nom);
        const int32_t n = FindPayeurClients2ByName(nom, &s);
        // An archived patient is turned into no result; in that case `s` is not read.
        Resultat250(dlg, n > 0 && !EstPatientArchive(&s.client) ? n : 0, &s);
      }
      return TRUE;
    case IDC_CHP_DOSSIER:
      if (code == EN_KILLFOCUS && GetFocus() != GetDlgItem(dlg, IDCANCEL)) {
        const int32_t n = ParDossier(dlg, &s);
        // The typed dossier must belong to a payer that is not archived; otherwise the display is
        // left as it was.
        if (n > 0 && s.client.payeur == n && !EstPatientArchive(&s.client)) Resultat250(dlg, n, &s);
      }
      return TRUE;
    case IDC_CHP_SUIVANT:
    case IDC_CHP_PRECEDENT: {
      const int32_t n = Parcourt(id == IDC_CHP_SUIVANT ? GetPayeurClients2Suivant : GetPayeurClients2Precedent,
                                 AutreQueLePatient, &s);
      if (n > 0) Resultat250(dlg, n, &s);
      return TRUE;
    }
    case IDOK:
      if (etat.candidat > 0 && etat.candidat != etat.patient) RattachePatientAuPayeur(etat.patient, etat.candidat);
      EndDialog(dlg, IDOK);
      return TRUE;
    case IDC_CH2_CHEF: {
      // Attaches the patient to itself instead of to a candidate, then refills the main form if it
      // is open.
      RattachePatientAuPayeur(etat.patient, etat.patient);
      HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
      if (form) AttribNewChamps(form);
      EndDialog(dlg, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
  }
  return Fond(dlg, msg, wp, lp);
}

INT_PTR CALLBACK AjoutMembres_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    InitAjoutMembres(dlg, (int32_t)lp);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    PatientSnapshot s;
    switch (id) {
    case IDC_AJM_LISTE:
      if (code == LBN_SELCHANGE) {
        char ligne[300] = "";
        const int sel = (int)SendDlgItemMessageA(dlg, IDC_AJM_LISTE, LB_GETCURSEL, 0, 0);
        if (sel >= 0) SendDlgItemMessageA(dlg, IDC_AJM_LISTE, LB_GETTEXT, sel, (LPARAM)ligne);
        char *tab = strchr(ligne, '\t');
        if (tab) *tab = 0;
        // The chosen line's dossier goes into the search field because ParDossier reads its input
        // there. Padding blanks before the tab are trimmed on reading.
        SetDlgItemTextA(dlg, IDC_CHP_DOSSIER, ligne);
        const int32_t n = ParDossier(dlg, &s);
        Resultat251(dlg, n, &s);
      }
      return TRUE;
    case IDC_CHP_NOM:
      if (code == EN_CHANGE) {
        char nom[RECHERCHE_NOM_MAX + 2];
        NomTape(dlg, nom);
        const int32_t n = FindPatientLibreByName(nom, &s);
        Resultat251(dlg, n, &s);
      }
      return TRUE;
    case IDC_CHP_DOSSIER:
      if (code == EN_KILLFOCUS && GetFocus() != GetDlgItem(dlg, IDCANCEL)) {
        const int32_t n = ParDossier(dlg, &s);
        // A dossier typed by hand is accepted for a patient who is its own payer; lines picked
        // from the list are not held to this.
        if (n > 0 && s.client.payeur == n) Resultat251(dlg, n, &s);
      }
      return TRUE;
    case IDC_CHP_SUIVANT:
    case IDC_CHP_PRECEDENT: {
      const int32_t n = Parcourt(id == IDC_CHP_SUIVANT ? GetPatientLibreSuivant : GetPatientLibrePrecedent,
                                 [](int32_t x) { return !(etat.places && x == etat.famille[0]); }, &s);
      // The walk has already left out archived patients and the family's payer, the two cases
      // Resultat251 tests, so the result is shown directly.
      if (n > 0) Resultat(dlg, IDOK, n, &s);
      return TRUE;
    }
    case IDOK:
      // At least one place is needed because entry 0 is passed as the payer. All the places go
      // along as possible heads, and AjouteMembreFamille sorts out which ones qualify.
      if (etat.candidat > 0 && etat.places > 0) {
        int32_t tetes[FAMILLE_PLACES];
        int n = 0;
        for (int i = 0; i < etat.places; i++) tetes[n++] = etat.famille[i];
        AjouteMembreFamille(etat.candidat, etat.famille[0], tetes, n);
      }
      EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
  }
  return Fond(dlg, msg, wp, lp);
}

int AjouteMembreFamille(int32_t candidat, int32_t payeur, const int32_t *tetes, int n)
{
  TransactionPatient tr;
  if (tr.Begin() != 0) return 0;
  int ok = rend_nonpayeur(candidat, payeur, TRUE, TRUE);
  bool tete = false;
  // The availability test takes no argument and works on the current patient, so the candidate is
  // loaded first.
  if (ok && LoadPatientCourant(candidat) > 0) tete = IsPayeurClients2Disponible();
  // The loop stops at the first failed link. Places that are the candidate itself, that have no
  // readable family list or whose list is not available are passed over without counting as
  // failures.
  for (int i = 0; ok && !tete && i < n; i++) {
    if (tetes[i] == candidat || !ReadClients2AndCheck(tetes[i]) || !Clients2Courant() ||
        !PayeurClients2Disponible(Clients2Courant()))
      continue;
    ok = RattachePatientAuPayeur(candidat, tetes[i]);
  }
  // Success depends on the transaction closing without error; if a link failed, the abort undoes
  // the payer change along with the links already made.
  if (ok) return tr.End() == 0;
  tr.Abort();
  return 0;
}
