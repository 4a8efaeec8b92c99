/* The shared CLIENTS.DAT object and its operations on the current patient. */
#include "C/patients/ClientFile.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/PatientFiles.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientsState.h"

enum { OPEN_TRIES = 5, OPEN_WAIT_MS = 2000, POSITION_AT = 13 };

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

int OpenClientFile(void)
{
  PatientsState *s = GetPatientsState();
  if (s->clientRefs++ > 0) return 1;
  int st = B_TABLE_NOT_OPEN;
  for (int i = 0; i < OPEN_TRIES; i++) {
    s->clientFile = new BtrClient(NULL);
    st = s->clientFile->Open(0, 1);
    if (st != B_FILE_LOCKED) break;
    delete s->clientFile;
    s->clientFile = NULL;
    if (i + 1 < OPEN_TRIES) Sleep(OPEN_WAIT_MS);
  }
  if (st != B_OK) {
    delete s->clientFile;
    s->clientFile = NULL;
    s->clientRefs--;
    LOG(WARNING) << "OpenClientFile : CLIENTS.DAT not opened, status " << st;
    return 0;
  }
  s->rawDataLen = CLIENTW_SIZE;
  VerifieFichierIndex();
  return 1;
}

int CloseClientFile(void)
{
  PatientsState *s = GetPatientsState();
  if (s->clientRefs <= 0) return 0xFFFF;
  if (--s->clientRefs > 0) return 0xFFFF;
  int st = B_OK;
  if (s->clientFile) {
    st = s->clientFile->Index(B_CLOSE, 0, 0);
    delete s->clientFile;
    s->clientFile = NULL;
  }
  s->rawDataLen = 0;
  return st;
}

static int IsWrite(int op) { return op == B_INSERT || op == B_UPDATE; }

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
  if (operation == 28) {
    uint16_t len = CLIENTW_SIZE;
    return BtrRawCall(operation, s->rawPosBlock, &s->client, &len, s->clientKey, keyNumber);
  }
  if (!EnsureRecordSize(t, CLIENTW_SIZE)) return B_TABLE_NOT_OPEN;
  if (operation == B_UNLOCK) return t->Index(B_UNLOCK, keyNumber, 0);

  memcpy(t->pRec, &s->client, CLIENTW_SIZE);
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, s->clientKey, CLIENT_KEY_SIZE);
  t->KeyNum = keyNumber;
  if (operation == B_GET_DIRECT) memcpy(t->pRec, (char *)&s->client + POSITION_AT, 4);
  if (IsWrite(operation)) t->RecLen = CLIENTW_SIZE;

  int st = t->Index(operation, keyNumber, 0);
  if (st != B_OK) return st;
  if (operation == B_GET_POSITION) {
    memcpy((char *)&s->client + POSITION_AT, t->pRec, 4);
  } else if (operation != B_DELETE && operation != B_STAT && !IsWrite(operation)) {
    memcpy(&s->client, t->pRec, CLIENTW_SIZE);
    memcpy(s->clientKey, t->KeyBuf, CLIENT_KEY_SIZE);
  }
  return st;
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
