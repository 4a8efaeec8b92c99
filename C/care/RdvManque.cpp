/* The care history's line of a missed appointment. */
#include "C/care/RdvManque.h"

#include <string.h>

#include "C/care/FenetreHisto.h"
#include "C/care/LignesSoin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/CareIds.h"

namespace {

// A string id, set only once an excused line has really been inserted.
int choixRdvManque = 0;
const char kSoinsDat[] = "SOINS.DAT";

// Gives exactly 20 bytes, padded with blanks and without terminator; a longer string is cut.
// InsereLigne stores this form and RetireLigne compares with it byte for byte, so a change of
// padding here would stop older lines from being found.
void Libelle(UINT id, char out[20])
{
  char t[64] = "";
  LoadResString(id, t, sizeof t);
  memset(out, ' ', 20);
  const size_t n = strlen(t);
  memcpy(out, t, n < 20 ? n : 20);
}

/* The patient's line of `date` labelled 316 or 317, removed. 1 when one was. */
int RetireLigne(int32_t patient, int32_t date)
{
  char l316[20], l317[20];
  Libelle(IDS_RDV_MANQUE_LIBELLE, l316);
  Libelle(IDS_RDV_MANQUE_LIBELLE_EXCUSE, l317);
  // Key 0 starts with the patient number. With the rest zero, the greater-or-equal read lands on
  // the patient's first line, and the loop ends at the first line of another patient or at a
  // status other than B_OK.
  memset(GetSoinKey(), 0, 16);
  memcpy(GetSoinKey(), &patient, sizeof patient);
  int st = BtrSoinOperation(B_GET_GE, 0);
  while (st == B_OK && GetSoinW()->numPatient == patient) {
    // A copy, because the reads that follow reuse the shared record.
    const soinW l = *GetSoinW();
    // Both labels are tried, as the caller's mark does not say whether the absence was recorded as
    // excused.
    if (l.date == date && l.type == SOIN_TYPE_RDV_MANQUE &&
        (!memcmp(l.libelle, l316, 20) || !memcmp(l.libelle, l317, 20))) {
      // The line is read again by date and care number with a lock, since the walk on key 0 took
      // none; the delete then acts on that locked record. The function returns after the first
      // match, so one call removes at most one line.
      SetSoinKey1(l.date, l.numSoin);
      st = BtrSoinOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 1);
      if (st == B_OK) st = BtrSoinOperation(B_DELETE, 1);
      if (st != B_OK) ErrBtrv(st, kSoinsDat);
      return st == B_OK;
    }
    st = BtrSoinOperation(B_GET_NEXT, 0);
  }
  return 0;
}

int InsereLigne(int32_t patient, int32_t date, UINT libelle)
{
  soinW l;
  memset(&l, 0, sizeof l);
  memset(l.codeActe, ' ', sizeof l.codeActe);
  memset(l.lettreCle, ' ', sizeof l.lettreCle);
  Libelle(libelle, l.libelle);
  l.numPatient = patient;
  l.cabinet = CabinetCourant();
  l.date = date;
  l.octet43 = 'N';
  l.horsCcam = 'N';
  l.marqueObs = 'N';
  l.euro = 'O';
  l.type = SOIN_TYPE_RDV_MANQUE;
  // The number is asked for the line's own date. The record is built in a local and enters the
  // shared buffer last, where InsertSoinCourant takes it.
  l.numSoin = ProchainNumSoin(date);
  *GetSoinW() = l;
  const int st = InsertSoinCourant();
  if (st != B_OK) ErrBtrv(st, kSoinsDat);
  return st == B_OK;
}

}  // namespace

int GetChoixRdvManque(void) { return choixRdvManque; }

int MajHistoRdvManque(uint16_t jour, char marque, int *choix317)
{
  HWND owner = GetAppHandles()->hMainWnd;
  const int32_t patient = NumPatientCourant();
  const int32_t date = Dadodor_DateDuJour(jour);
  if (choix317) *choix317 = 0;
  if (patient <= 0) return 0;
  if (marque == 'M') {
    if (!AskQuestionId(owner, IDS_RDV_MANQUE_RETIRER, 0)) return 0;
  } else {
    if (!AskQuestionId(owner, IDS_RDV_MANQUE_NOTER, 0)) return 0;
  }
  // The excuse question is asked only when a line is to be added; with 'M' the test stops before
  // it.
  const int excuse = marque != 'M' && AskQuestionId(owner, IDS_RDV_MANQUE_EXCUSE, 0);
  int ouvert = 0;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return 0;
  int r;
  {
    // The inner block ends this guard's life before the file is closed below.
    ScopedSoinW garde;
    if (marque == 'M') {
      r = RetireLigne(patient, date);
    } else {
      r = InsereLigne(patient, date, excuse ? IDS_RDV_MANQUE_LIBELLE_EXCUSE : IDS_RDV_MANQUE_LIBELLE);
      // The choice is published only after a successful insert, so a failed one leaves *choix317
      // at 0.
      if (r && excuse) {
        choixRdvManque = IDS_RDV_MANQUE_LIBELLE_EXCUSE;
        if (choix317) *choix317 = 1;
      }
    }
  }
  // Closed only when this call opened it; a file already open stays open for its user.
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (GetAppHandles()->hPanes[APP_PANE_HISTO]) RafraichitListeHistoCourante();
  return r;
}
