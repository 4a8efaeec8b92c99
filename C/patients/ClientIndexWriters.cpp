/* Record and index written together. The index goes first on an update, the
 * record first on an insert and a delete; the transaction (when the marker
 * exists) makes the pair one change. */
#include "C/patients/ClientIndexWriters.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientTransaction.h"
#include "maker/DEDOD32/DEDOD32.h"

static const char kClients[] = "%sCLIENTS.DAT";
static const char kIndex[] = "%sCLIEINDX.DAT";

/* A failed write: noted in the index audit log, then reported. */
static void EchecEcriture(int st, const char *fichier)
{
  char text[64];
  snprintf(text, sizeof text, "erreur Btrieve %d sur %s", st, fichier == kIndex ? "CLIEINDX.DAT" : "CLIENTS.DAT");
  WriteLogCIndxTxt(text);
  ErrBtrv(st, fichier);
}

/* Re-reads the current record and entry by number after a write. -> the record's status */
static int RelitPatient(BtrClie3Indx *ix, const char *logText)
{
  int32_t numero = NumPatientCourant();
  SetClientKeyNumero(numero);
  int st = ClientBtrOperation(B_GET_EQUAL, 0);
  if (st != B_OK) ErrBtrv(st, kClients);
  tag_clie3Indx entry;
  int sti = ix->LitParNumero(numero, &entry);
  if (sti != B_OK) {
    ErrBtrv(sti, kIndex);
  } else {
    memcpy(IndexCourant(), &entry, sizeof entry);
    WriteLogCIndxTxt(logText);
    WriteLogCIndxDatas_cli3(ix->pRec);
  }
  return st;
}

/* The transaction could not begin: nothing is written. An update or a delete
 * (`verrouille`) also lets go of the lock that LockClientRecord took on the
 * record, or the patient would stay locked for the other workstations. */
static int DebutRefuse(int st, int verrouille)
{
  if (verrouille) ClientBtrOperation(B_UNLOCK, 0);
  ErrBtrv(st, kClients);
  return st;
}

int UpdateClientAndIndex(void)
{
  if (!GetPatientsState()->clientFile) return B_TABLE_NOT_OPEN;
  TransactionPatient tr;
  BtrClie3Indx *ix = NULL;
  try {
    ix = new BtrClie3Indx(NULL);
    int st = tr.Begin();
    if (st != B_OK) {
      delete ix;
      return DebutRefuse(st, 1);
    }
    /* The entry written is the current patient's, whatever it was read from,
     * and names the record's payer. */
    tag_clie3Indx *entry = IndexCourant();
    entry->numero = NumPatientCourant();
    entry->payeur = ClientCourant()->payeur;
    st = ix->Open(0, 0);
    if (st == B_OK) {
      st = ix->Modif(*entry);
      if (st == B_KEY_NOT_FOUND) st = ix->Ajoute(*entry);
    }
    if (st != B_OK) {
      /* Before the report: nothing stays held while it is shown, the
       * record's lock included (the record is not written). */
      tr.Abort();
      ClientBtrOperation(B_UNLOCK, 0);
      EchecEcriture(st, kIndex);
      delete ix;
      return st;
    }
    if (GetPatientsState()->apresIndex) GetPatientsState()->apresIndex();
    st = ClientBtrOperation(B_UPDATE, 0);
    if (st != B_OK) {
      ClientBtrOperation(B_UNLOCK, 0);
      tr.Abort();
      EchecEcriture(st, kClients);
      delete ix;
      return st;
    }
    st = tr.End(); /* a refused end is aborted, so both files stay as they were */
    if (st != B_OK) {
      EchecEcriture(st, kClients);
      delete ix;
      return st;
    }
    st = RelitPatient(ix, "Donnees lues apres {update} de clieindx.dat :");
    delete ix;
    return st;
  } catch (...) {
    tr.Abort();
    ClientBtrOperation(B_UNLOCK, 0);
    delete ix;
    LOG(ERROR) << "UpdateClientAndIndex : Unexpected exception trying to update patient!";
    throw "Unexpected exception trying to update patient!";
  }
}

int InsertClientAndIndex(void)
{
  if (!GetPatientsState()->clientFile) return B_TABLE_NOT_OPEN;
  TransactionPatient tr;
  int st = tr.Begin();
  if (st != B_OK) return DebutRefuse(st, 0);
  SetClientKeyNumero(NumPatientCourant());
  st = ClientBtrOperation(B_INSERT, 0);
  if (st != B_OK) {
    tr.Abort();
    EchecEcriture(st, kClients);
    return st;
  }
  BtrClie3Indx ix(NULL);
  IndexCourant()->numero = NumPatientCourant();
  int sti = ix.Open(0, 0);
  if (sti == B_OK) {
    sti = ix.Ajoute(*IndexCourant());
    if (sti == B_DUPLICATE_KEY) sti = ix.Modif(*IndexCourant());
  }
  if (sti != B_OK) {
    if (tr.Ouverte()) {
      tr.Abort();
    } else {
      /* No transaction: the record just inserted is taken back. */
      SetClientKeyNumero(NumPatientCourant());
      if (ClientBtrOperation(B_GET_EQUAL, 0) == B_OK) ClientBtrOperation(B_DELETE, 0);
    }
    EchecEcriture(sti, kIndex);
    return sti;
  }
  st = tr.End();
  if (st != B_OK) {
    EchecEcriture(st, kClients);
    return st;
  }
  return RelitPatient(&ix, "Donnees lues apres {Ajoute} de clieindx.dat :");
}

int DeleteClientAndIndex(void)
{
  if (!GetPatientsState()->clientFile) return B_TABLE_NOT_OPEN;
  /* The index is opened before anything goes: a patient whose entry cannot
   * be deleted keeps its record, or the search would list a patient whose
   * record is gone. */
  BtrClie3Indx ix(NULL);
  int sti = ix.Open(0, 0);
  if (sti != B_OK) {
    ClientBtrOperation(B_UNLOCK, 0);
    EchecEcriture(sti, kIndex);
    return sti;
  }
  TransactionPatient tr;
  int st = tr.Begin();
  if (st != B_OK) return DebutRefuse(st, 1);
  CLIENTW garde;
  memcpy(&garde, ClientCourant(), sizeof garde);
  st = ClientBtrOperation(B_DELETE, 0);
  if (st != B_OK) {
    tr.Abort();
    ClientBtrOperation(B_UNLOCK, 0);
    EchecEcriture(st, kClients);
    return st;
  }
  tag_clie3Indx entry;
  memset(&entry, 0, sizeof entry);
  entry.numero = NumPatientCourant();
  sti = ix.Supprime(entry);
  if (sti == B_KEY_NOT_FOUND) sti = B_OK;
  if (sti != B_OK) {
    if (tr.Ouverte()) {
      tr.Abort();
    } else {
      /* Without the transaction the record comes back as it was. */
      memcpy(ClientCourant(), &garde, sizeof garde);
      const int back = ClientBtrOperation(B_INSERT, 0);
      if (back != B_OK) EchecEcriture(back, kClients);
    }
    EchecEcriture(sti, kIndex);
    return sti;
  }
  st = tr.End();
  if (st != B_OK) {
    EchecEcriture(st, kClients);
    return st;
  }
  ResetPatientCourant();
  return B_OK;
}
