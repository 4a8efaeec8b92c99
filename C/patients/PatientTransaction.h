/* The transaction rule of the patient writes: when the data folder holds the
 * marker file "Transaction.$$$" (tested anew at every write, never cached), a
 * writer of record and index runs inside one concurrent transaction of the
 * record library; without it no transaction operation is issued.
 *
 * A TransactionPatient lives inside one writing function: Begin, then End or
 * Abort; one still open when it goes out of scope (an exception, an early
 * return) is aborted. */
#ifndef PATIENTS_PATIENTTRANSACTION_H
#define PATIENTS_PATIENTTRANSACTION_H

#include "C/patients/PatientsState.h"

/* 1 when the marker file exists in the data folder. */
int TransactionMarqueurExiste(void);

/* Test seam: the call that issues 1019, 20 and 21 (null: the record library's raw call). */
void SetPatientTransCall(PatientTransCall call);

class TransactionPatient {
public:
  TransactionPatient() : marqueur_(0), ouverte_(0) {}
  ~TransactionPatient() { Abort(); }
  /* Tests the marker; with it, begins. -> 0 (begun, or no marker) or the
   * status of the failed begin. */
  int Begin();
  /* Ends an open transaction. -> 0, or the status of the failed end (the
   * transaction is then aborted). */
  int End();
  /* Aborts an open transaction. */
  void Abort();
  int Marqueur() const { return marqueur_; }
  int Ouverte() const { return ouverte_; }

private:
  int marqueur_;
  int ouverte_;
  TransactionPatient(const TransactionPatient &) = delete;
  TransactionPatient &operator=(const TransactionPatient &) = delete;
};

#endif
