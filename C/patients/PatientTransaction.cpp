/* Transactions around the patient writes. */
#include "C/patients/PatientTransaction.h"

#include "C/frame/Log.h"
#include "C/patients/PatientFiles.h"
#include "maker/VIZOVA32/VIZOVA32.h"

int TransactionMarqueurExiste(void) { return PatientsDataFileExists(VIZOVA_TRANSACTION_MARKER); }

void SetPatientTransCall(PatientTransCall call) { GetPatientsState()->transCall = call; }

static int TransCall(int operation)
{
  PatientTransCall call = GetPatientsState()->transCall;
  if (call) return call(operation);
  uint16_t len = 0;
  return BtrRawCall(operation, NULL, NULL, &len, NULL, 0);
}

int TransactionPatient::Begin()
{
  PatientsState *s = GetPatientsState();
  if (s->transactionOuverte) {
    /* Inside a change of several patients: its transaction is this one. */
    marqueur_ = 1;
    ouverte_ = 1;
    jointe_ = 1;
    return B_OK;
  }
  marqueur_ = TransactionMarqueurExiste();
  if (!marqueur_) return B_OK;
  int st = TransCall(B_BEGIN_CONCURRENT_TRANS);
  ouverte_ = st == B_OK;
  s->transactionOuverte = ouverte_;
  if (st != B_OK) LOG(ERROR) << "TransactionPatient : begin refused, status " << st;
  return st;
}

int TransactionPatient::End()
{
  if (!ouverte_) return B_OK;
  PatientsState *s = GetPatientsState();
  if (jointe_) {
    ouverte_ = 0;
    return s->transactionOuverte ? B_OK : B_TRANS_NOT_ACTIVE;
  }
  if (!s->transactionOuverte) {
    /* A writer inside the change aborted it: nothing is left to end. */
    ouverte_ = 0;
    return B_TRANS_NOT_ACTIVE;
  }
  int st = TransCall(B_END_TRANS);
  if (st == B_OK) {
    ouverte_ = 0;
    s->transactionOuverte = 0;
    return B_OK;
  }
  LOG(ERROR) << "TransactionPatient : end refused, status " << st;
  Abort();
  return st;
}

void TransactionPatient::Abort()
{
  if (!ouverte_) return;
  ouverte_ = 0;
  PatientsState *s = GetPatientsState();
  if (!s->transactionOuverte) return;
  s->transactionOuverte = 0;
  int st = TransCall(B_ABORT_TRANS);
  if (st != B_OK) LOG(ERROR) << "TransactionPatient : abort refused, status " << st;
}
