/* Transactions around the patient writes. */
#include "C/patients/PatientTransaction.h"

#include "C/frame/Log.h"
#include "C/patients/PatientFiles.h"

int TransactionMarqueurExiste(void) { return PatientsDataFileExists("Transaction.$$$"); }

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
  marqueur_ = TransactionMarqueurExiste();
  if (!marqueur_) return B_OK;
  int st = TransCall(B_BEGIN_CONCURRENT_TRANS);
  ouverte_ = st == B_OK;
  if (st != B_OK) LOG(ERROR) << "TransactionPatient : begin refused, status " << st;
  return st;
}

int TransactionPatient::End()
{
  if (!ouverte_) return B_OK;
  int st = TransCall(B_END_TRANS);
  if (st == B_OK) {
    ouverte_ = 0;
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
  int st = TransCall(B_ABORT_TRANS);
  if (st != B_OK) LOG(ERROR) << "TransactionPatient : abort refused, status " << st;
}
