/* The transaction rule of the patient writes: when the data folder holds the
 * marker file "Transaction.$$$" (tested anew at every write, never cached), a
 * writer of record and index runs inside one concurrent transaction of the
 * record library; without it no transaction operation is issued.
 *
 * A TransactionPatient lives inside one writing function: Begin, then End or
 * Abort; one still open when it goes out of scope (an exception, an early
 * return) is aborted.
 *
 * A change that writes several patients (a payer change) holds one
 * TransactionPatient around the writers it calls: a writer's own
 * TransactionPatient begun while another is open joins it. Its End leaves
 * the ending to the outer one; its Abort aborts the whole change, and the
 * outer one's End then answers B_TRANS_NOT_ACTIVE instead of ending. */
#ifndef PATIENTS_PATIENTTRANSACTION_H
#define PATIENTS_PATIENTTRANSACTION_H

#include "C/patients/PatientsState.h"

/* 1 when the marker file exists in the data folder. */
int TransactionMarqueurExiste(void);

/* Test seam: the call that issues 1019, 20 and 21 (null: the record library's raw call). */
void SetPatientTransCall(PatientTransCall call);

class TransactionPatient {
public:
  TransactionPatient() : marqueur_(0), ouverte_(0), jointe_(0) {}
  ~TransactionPatient() { Abort(); }
  /* Tests the marker; with it, begins (or joins the transaction already
   * open). -> 0 (begun, joined, or no marker) or the status of the failed begin. */
  int Begin();
  /* Ends an open transaction. -> 0, or the status of the failed end (the
   * transaction is then aborted). */
  int End();
  /* Aborts an open transaction. */
  void Abort();
  int Marqueur() const { return marqueur_; }
  /* 1 while the transaction is open (an inner one's abort closes the outer one's). */
  int Ouverte() const { return ouverte_ && GetPatientsState()->transactionOuverte; }

private:
  int marqueur_;
  int ouverte_;
  int jointe_;  /* joined an outer one's transaction */
  TransactionPatient(const TransactionPatient &) = delete;
  TransactionPatient &operator=(const TransactionPatient &) = delete;
};

#endif
