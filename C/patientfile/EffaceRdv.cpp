/* A patient's appointments removed from its record and from the practices'
 * agendas, each removal logged; and the question of dialog 152. */
#include "C/patientfile/EffaceFiche.h"

#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/AgendaLog.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FichePages.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/patients/RdvPatient.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientDeleteIds.h"
#include "res/PatientFileIds.h"

namespace {
// Takes a patient's appointments out of three places in turn: the slots of the current record, the
// days named by the agenda page's texts, and the whole day file of one or more practices. The day
// steps share one buffer: a day is read with a lock, its matching entries are closed up, and it is
// written back or unlocked before the next read. Table and log are opened and closed around each
// practice's work. Dialog 152 supplies the choice word that selects which steps run and how dates
// compare with today.
enum { AGENDA_MSG_RECHARGE = 1331 };

/* Step 1: the slots of the patient's record (the current one) that the choice covers. */
void EffaceCreneaux(int32_t numero, int choix, uint16_t aujourdhui)
{
  CLIENTW *c = ClientCourant();
  if (c->numero != numero) return;  /* the slots are the current patient's record */
  if (!OpenClientFile()) return;
  if (LockClientRecord()) {
    const int mode = choix & EFFACE_RDV_MODE, tous = choix & EFFACE_RDV_CABINETS;
    const int cabinet = Vizova_CurrentPractice();
    int change = 0;
    for (int i = 0; i < 10; i++) {
      // A zero day marks a free slot. Both date comparisons are strict, so a slot dated today is
      // cleared in mode 2 alone: with today 1000, mode 1 takes 999 and mode 3 takes 1001.
      const uint16_t j = c->rdvJour[i];
      if (!j) continue;
      const int couvert = mode == EFFACE_RDV_TOUS || (mode == EFFACE_RDV_PASSES && j < aujourdhui) ||
                          (mode == EFFACE_RDV_FUTURS && j > aujourdhui);
      if (!couvert || (!tous && c->rdvCabinet[i] != cabinet)) continue;
      c->rdvJour[i] = 0;
      c->rdvHeure[i] = 0;
      c->rdvCabinet[i] = 0;
      change = 1;
    }
    // With no slot cleared there is nothing to write, so the lock taken above has to be given back
    // explicitly.
    if (change) UpdateClientRecord();
    else ClientBtrOperation(B_UNLOCK, 0);
  }
  CloseClientFile();
}

/* The SMS reminders of an appointment about to be removed from the day in
 * the shared buffer are cancelled, when the module is ready, has reminder
 * data for it and is on for the practice. */
void AnnuleRappelsSms(int cabinet, const AgendaJour *j, const AgendaRdv &r)
{
  const FicheModulesLink *l = GetFicheModulesLink();
  // The module's entries are optional pointers, so each is tested before it is called.
  if (!l || !l->isSmsApiAvailable || !l->smsApi47 || !l->isSmsApiAvailable()) return;
  HWND main = GetAppHandles()->hMainWnd;
  RdvSmsQuery q = {r.patient, (int16_t)cabinet, j->jour, r.heure, r.fauteuil};
  char travail[1024] = {0};
  if (l->smsApi47(main, &q, travail, 1) != 1) return;
  if (!l->smsIsActifCabinet || !l->smsIsActifCabinet(cabinet) || !l->smsApi29) return;
  // `r` refers to an entry inside the day buffer, so this call has to come before RetireDuJour
  // closes the gap over that entry.
  l->smsApi29((void *)j, main, cabinet, r.patient, 0, j->jour, r.heure, r.fauteuil);
}

/* The patient's appointments of the day just read with its lock into the
 * shared buffer are logged and removed; the day is written back with its
 * new length, or unlocked. A day the buffer could not hold whole (more than
 * 150 appointments) is left as it is. Answers 1 when one was removed. */
int RetireDuJour(int cabinet, int32_t numero, int statut)
{
  BtrAgenda *t = TableAgendaJour(AGENDA_TAMPON_COMMUN);
  int16_t annonce;
  memcpy(&annonce, (const char *)t->pRec + AGENDA_NOMBRE, 2);
  // These limits protect the copy below: a record longer than AGENDA_JOUR_MAX would overrun the
  // shared day. A too-short-buffer status also ends here, since writing back a truncated day would
  // lose its last appointments.
  if (statut != B_OK || annonce > AGENDA_RDV_MAX || t->RecLen > AGENDA_JOUR_MAX) {
    uint16_t jour;
    memcpy(&jour, t->pRec, 2);
    LOG(INFO) << "EffaceRdvPatient : day " << jour << " of practice " << cabinet << " holds " << annonce
              << " appointments, left as it is";
    t->Index(B_UNLOCK, 0, 0);
    return 0;
  }
  AgendaJour *j = JourAgenda(AGENDA_TAMPON_COMMUN);
  memset(j, 0, sizeof *j);
  memcpy(j, t->pRec, t->RecLen);
  // The stored count is not relied on alone. It is brought between 0 and the number of whole
  // entries the record length can hold, so a count of 8 in a record with room for 5 is treated as
  // 5.
  const int presents = t->RecLen > AGENDA_JOUR_TETE ? (t->RecLen - AGENDA_JOUR_TETE) / AGENDA_RDV_SIZE : 0;
  if (j->nombre < 0) j->nombre = 0;
  if (j->nombre > presents) j->nombre = (int16_t)presents;
  int retire = 0;
  for (int i = 0; i < j->nombre;) {
    if (j->rdv[i].patient != numero) {
      i++;
      continue;
    }
    // Reminders and log both come before the move, while index i still designates the appointment
    // being removed.
    AnnuleRappelsSms(cabinet, j, j->rdv[i]);
    AgendaLogRemoval(cabinet, i, AGENDA_LOG_RDV_ENLEVE, NULL);
    // The index stays put after a removal because the next entry has slid into place i. With 5
    // entries and i = 2, entries 3 and 4 move down, the count becomes 4, the old last place is
    // zeroed and index 2 is examined again.
    memmove(&j->rdv[i], &j->rdv[i + 1], sizeof(AgendaRdv) * (j->nombre - i - 1));
    j->nombre--;
    memset(&j->rdv[j->nombre], 0, sizeof(AgendaRdv));
    retire = 1;
  }
  if (!retire) {
    t->Index(B_UNLOCK, 0, 0);
    return 0;
  }
  const int longueur = AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * j->nombre;
  memcpy(t->pRec, j, longueur);
  const int st = t->IndexLen(B_UPDATE, longueur, 0, 0);
  if (st != B_OK) {
    LOG(INFO) << "EffaceRdvPatient : day " << j->jour << " not written, status " << st;
    t->Index(B_UNLOCK, 0, 0);
    return 0;
  }
  return 1;
}

// A missing log is noted but does not stop the removal; a day table that does not open does.
int OuvreAgendaEtLog(int cabinet)
{
  if (!OuvreAgendaJour(AGENDA_TAMPON_COMMUN, cabinet)) return 0;
  if (!OuvreLogAgenda(cabinet)) LOG(INFO) << "EffaceRdvPatient : practice " << cabinet << " without log";
  return 1;
}

void FermeAgendaEtLog(void)
{
  FermeLogAgenda();
  FermeAgendaJour(AGENDA_TAMPON_COMMUN);
}

/* Step 3: one listed appointment's day. */
int RetireListe(int32_t numero, const std::string &texte, uint16_t aujourdhui)
{
  // The practice digit is read at index 21, hence the minimum of 22 characters. The test also
  // drops the empty text RdvListes gives for an entry it could not hold.
  if (texte.find("Hors agenda") != std::string::npos || texte.size() < 22) return 0;
  const PackedDate date = DateTextToPacked(texte.substr(3, 10).c_str());
  const uint16_t jour = Dadodor_NumeroJour(date);
  const int cabinet = texte[21] - '0';
  if (!date || jour <= aujourdhui || cabinet < 1 || cabinet > AGENDA_CABINETS) return 0;
  if (!OuvreAgendaEtLog(cabinet)) return 0;
  BtrAgenda *t = TableAgendaJour(AGENDA_TAMPON_COMMUN);
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &jour, 2);
  // The key is the two-byte day number, set in a zeroed key buffer. A too-short status still goes
  // to RetireDuJour, which logs the day and unlocks it.
  const int st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  const int r = (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) ? RetireDuJour(cabinet, numero, st) : 0;
  FermeAgendaEtLog();
  return r;
}

/* Step 4: every day of a practice's agenda (mode 1: those before today). */
int RetireTousLesJours(int cabinet, int32_t numero, int passes, uint16_t aujourdhui)
{
  if (!OuvreAgendaEtLog(cabinet)) return 0;
  BtrAgenda *t = TableAgendaJour(AGENDA_TAMPON_COMMUN);
  int retire = 0;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  int st = t->Index(B_GET_FIRST + B_SINGLE_WAIT_LOCK, 0, 0);
  // A day too long for the buffer does not end the walk; another status, such as the end of the
  // file, does.
  while (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) {
    uint16_t jour;
    memcpy(&jour, t->pRec, 2);
    // Days from today on are unlocked and passed over in mode 1, and the walk goes on to the end
    // of the file.
    if (passes && jour >= aujourdhui) t->Index(B_UNLOCK, 0, 0);
    else retire |= RetireDuJour(cabinet, numero, st);
    st = t->Index(B_GET_NEXT + B_SINGLE_WAIT_LOCK, 0, 0);
  }
  FermeAgendaEtLog();
  return retire;
}

/* The texts of the agenda page's appointment list (combo 421 of the contact page). */
std::vector<std::string> RdvListes(void)
{
  std::vector<std::string> r;
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  HWND page = form ? FichePage(form, IDC_FICHE_PAGE_CONTACT) : NULL;
  HWND liste = page ? GetDlgItem(page, IDC_CONTACT_RDV) : NULL;
  const int n = liste ? (int)SendMessageA(liste, CB_GETCOUNT, 0, 0) : 0;
  for (int i = 0; i < n; i++) {
    char t[256] = "";
    // The length excludes the terminating zero, so up to 255 characters fit. A longer text is left
    // empty, which keeps the entry count but makes RetireListe ignore it.
    if (SendMessageA(liste, CB_GETLBTEXTLEN, i, 0) < (LRESULT)sizeof t) SendMessageA(liste, CB_GETLBTEXT, i, (LPARAM)t);
    r.push_back(t);
  }
  return r;
}

// Lives on DemandeEffaceRdv's stack and is reached by the dialog through its user data, which
// holds because the dialog is modal.
struct ChoixRdv {
  int cabinets;
  int choix;
};
}  // namespace

// The word is split into mode and practice bit: 0x82 is mode 2 over every practice. A mode outside
// 1 to 3 touches nothing. Mode 3 uses the listed texts, mode 1 walks the agenda, and mode 2 does
// both. The answer covers agenda days; cleared record slots do not count in it.
int EffaceRdvPatientListe(int32_t numero, int choix, const std::vector<std::string> &listees)
{
  const int mode = choix & EFFACE_RDV_MODE;
  if (numero <= 0 || mode < EFFACE_RDV_PASSES || mode > EFFACE_RDV_FUTURS) return 0;
  const uint16_t aujourdhui = Dadodor_NumeroJour(TodayPacked());
  EffaceCreneaux(numero, choix, aujourdhui);
  if (!AlloueLogAgenda()) return 0;
  int retire = 0;
  if (mode != EFFACE_RDV_PASSES)
    for (const std::string &texte : listees) retire |= RetireListe(numero, texte, aujourdhui);
  if (mode != EFFACE_RDV_FUTURS) {
    // Without the practice bit both bounds are the current practice, so the loop runs once, or not
    // at all when that number is below 1.
    const int premier = choix & EFFACE_RDV_CABINETS ? 1 : Vizova_CurrentPractice();
    const int dernier = choix & EFFACE_RDV_CABINETS ? Vizova_PracticeCount() : Vizova_CurrentPractice();
    for (int cab = premier; cab >= 1 && cab <= dernier; cab++)
      retire |= RetireTousLesJours(cab, numero, mode == EFFACE_RDV_PASSES, aujourdhui);
  }
  LibereLogAgenda();
  HWND agenda = FindWindowA("QXAGENDA", NULL);
  if (agenda) SendMessageA(agenda, AGENDA_MSG_RECHARGE, 0, 0);
  return retire;
}

// The texts are read from the form at the moment of the call. With no form open the list is empty,
// and modes 1 and 2 still walk the agenda.
int EffaceRdvPatient(int32_t numero, int choix) { return EffaceRdvPatientListe(numero, choix, RdvListes()); }

INT_PTR CALLBACK EffaceRdvDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    SetWindowLongPtrA(dlg, GWLP_USERDATA, lp);
    const ChoixRdv *c = (const ChoixRdv *)lp;
    CheckRadioButton(dlg, IDC_EFFACE_RDV_FUTURS, IDC_EFFACE_RDV_TOUS, IDC_EFFACE_RDV_FUTURS);
    // With one practice the check box is removed, so the test made on OK finds nothing checked and
    // the practice bit stays clear.
    if (c && c->cabinets <= 1) DestroyWindow(GetDlgItem(dlg, IDC_EFFACE_RDV_CABINETS));
    return TRUE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
      ChoixRdv *c = (ChoixRdv *)GetWindowLongPtrA(dlg, GWLP_USERDATA);
      if (c && LOWORD(wp) == IDOK) {
        c->choix = IsDlgButtonChecked(dlg, IDC_EFFACE_RDV_PASSES) ? EFFACE_RDV_PASSES
                   : IsDlgButtonChecked(dlg, IDC_EFFACE_RDV_TOUS) ? EFFACE_RDV_TOUS
                                                                 : EFFACE_RDV_FUTURS;
        if (IsDlgButtonChecked(dlg, IDC_EFFACE_RDV_CABINETS) == BST_CHECKED) c->choix |= EFFACE_RDV_CABINETS;
      }
      EndDialog(dlg, LOWORD(wp) == IDOK);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

// `choix` starts at 0 and is filled on OK, where the mode is at least 1, so 0 can stand for a
// cancelled question.
int DemandeEffaceRdv(HWND parent, int cabinets)
{
  ChoixRdv c = {cabinets, 0};
  if (RunModalDialog(parent, EffaceRdvDlgProc, IDD_EFFACE_RDV, NULL, (LPARAM)&c) != 1) return 0;
  return c.choix;
}
