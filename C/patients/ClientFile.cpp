/* The shared CLIENTS.DAT object and its operations on the current patient. */
#include "C/patients/ClientFile.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/PatientFiles.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"

/* Where the record keeps the position bytes of get position and get direct. */
enum { POSITION_AT = 13 };

/* The first open of a run makes sure the index exists; when it cannot be made
 * the current entry's pairing value becomes 0xFFFF, so that no entry is trusted. */
static void VerifieFichierIndex(void)
{
  if (PatientsDataFileExists("CLIEINDX.DAT")) return;
  BtrClie3Indx *ix = new BtrClie3Indx(NULL);
  int st = ix->Open(0, 1);
  delete ix;
  if (st != B_OK) {
    LOG(WARNING) << "OpenClientFile : CLIEINDX.DAT cannot be opened, status " << st;
    IndexCourant()->appariement = 0xFFFF;
  }
}

int OpenClientFile(void) { return OpenClientFileStatus(NULL); }

int OpenClientFileStatus(int *status)
{
  PatientsState *s = GetPatientsState();
  if (!OpenSharedTable(&s->clientFile, &s->clientRefs, "OpenClientFile", status)) return 0;
  if (s->clientRefs == 1) {
    s->rawDataLen = CLIENTW_SIZE;
    VerifieFichierIndex();
  }
  return 1;
}

int CloseClientFile(void)
{
  PatientsState *s = GetPatientsState();
  if (s->clientRefs <= 0) return TABLE_STILL_SHARED;
  int st = CloseSharedTable(&s->clientFile, &s->clientRefs);
  if (s->clientRefs == 0) s->rawDataLen = 0;
  return st;
}

int ClientBtrOperation(int operation, int keyNumber)
{
  PatientsState *s = GetPatientsState();
  BtrClient *t = s->clientFile;
  if (!t) return B_TABLE_NOT_OPEN;
  if (operation == B_CLOSE) {
    delete t;
    s->clientFile = NULL;
    return B_OK;
  }
  if (operation == B_RESET) {
    uint16_t len = CLIENTW_SIZE;
    return BtrRawCall(operation, s->rawPosBlock, &s->client, &len, s->clientKey, keyNumber);
  }
  if (!t->EnsureRecordCapacity(CLIENTW_SIZE)) return B_TABLE_NOT_OPEN;
  if (operation == B_UNLOCK) return t->Index(B_UNLOCK, keyNumber, 0);
  const TableRecord r = {&s->client, CLIENTW_SIZE, s->clientKey, CLIENT_KEY_SIZE, 1, POSITION_AT};
  return OperationTable(t, operation, keyNumber, &r);
}

void SetClientKeyNumero(int32_t numero)
{
  char *key = ClientKeyBuf();
  memset(key, 0, CLIENT_KEY_SIZE);
  memcpy(key, &numero, sizeof numero);
}

int ClientSetPath(int keyNumber)
{
  CLIENTW *c = ClientCourant();
  char kept[4];
  memcpy(kept, (char *)c + POSITION_AT, 4);
  int st = ClientBtrOperation(B_GET_POSITION, 0);
  if (st == B_OK) st = ClientBtrOperation(B_GET_DIRECT, keyNumber);
  /* A failed get direct must not leave position bytes in the name. */
  if (st != B_OK) memcpy((char *)c + POSITION_AT, kept, 4);
  return st;
}

int UpdateClientRecord(void)
{
  int st = ClientBtrOperation(B_UPDATE, 0);
  ClientBtrOperation(B_UNLOCK, 0);
  if (st != B_OK) {
    ErrBtrv(st, "%sCLIENTS.DAT");
    return st;
  }
  SetClientKeyNumero(NumPatientCourant());
  st = ClientBtrOperation(B_GET_EQUAL, 0);
  if (st != B_OK) ErrBtrv(st, "%sCLIENTS.DAT");
  return st;
}
