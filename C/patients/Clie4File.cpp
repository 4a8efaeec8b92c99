/* Reading and writing the CLIENTW4 blocks. */
#include "C/patients/Clie4File.h"

#include <string.h>

#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"

int OpenClie4File(void)
{
  PatientsState *s = GetPatientsState();
  if (!GlobalBlockEnsure(&s->clie4, CLIENTW4_INITIAL)) return 0;
  return OpenSharedTable(&s->clie4File, &s->clie4Refs, "OpenClie4File");
}

void CloseClie4File(void)
{
  PatientsState *s = GetPatientsState();
  CloseSharedTable(&s->clie4File, &s->clie4Refs);
}

void FreeClie4Buffer(void) { GlobalBlockFree(&GetPatientsState()->clie4); }

uint16_t Clie4RecordLength(const void *block, size_t size)
{
  const CLIENTW4 *b = (const CLIENTW4 *)block;
  long total = CLIENTW4_FIXED + (b->longueurVariable > 0 ? (long)b->longueurVariable : 0);
  if (total > (long)size) total = (long)size;
  if (total > BTR_MAX_RECORD) total = BTR_MAX_RECORD;
  return (uint16_t)total;
}

int LitClie4Record(int32_t numero, int operation)
{
  PatientsState *s = GetPatientsState();
  BtrClie4 *t = s->clie4File;
  if (!t || !s->clie4.p) return B_TABLE_NOT_OPEN;
  memset(s->clie4.p, 0, s->clie4.size < (size_t)CLIENTW4_INITIAL ? s->clie4.size : (size_t)CLIENTW4_INITIAL);
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &numero, sizeof numero);
  int st = t->LitNumero(operation);
  if (st != B_OK) return st;
  size_t got = t->RecLen;
  memcpy(s->clie4.p, t->pRec, got < (size_t)CLIENTW4_INITIAL ? got : (size_t)CLIENTW4_INITIAL);
  int16_t var = ((const CLIENTW4 *)t->pRec)->longueurVariable;
  if (var != 0 && got > CLIENTW4_FIXED) {
    if (!GlobalBlockEnsure(&s->clie4, CLIENTW4_LARGE)) {
      CloseClie4File();
      return B_TABLE_NOT_OPEN;
    }
    /* The variable part as far as the record really holds it. */
    size_t want = (size_t)CLIENTW4_INITIAL + (var > 0 ? (size_t)var : 0);
    if (want > got) want = got;
    if (want > s->clie4.size) want = s->clie4.size;
    memcpy(s->clie4.p, t->pRec, want);
  }
  return B_OK;
}

int LoadClie4Record(int32_t numero)
{
  if (!OpenClie4File()) return 0;
  int st = LitClie4Record(numero, B_GET_EQUAL);
  if (GetPatientsState()->clie4File) CloseClie4File();
  return st == B_OK;
}

int DeleteClie4Record(int32_t numero)
{
  if (!OpenClie4File()) return 0;
  PatientsState *s = GetPatientsState();
  int st = LitClie4Record(numero, B_GET_EQUAL + B_SINGLE_WAIT_LOCK);
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = s->clie4File ? s->clie4File->Index(B_DELETE, 0, 0) : st;
  memset(s->clie4.p, 0, s->clie4.size);
  if (s->clie4File) CloseClie4File();
  return st == B_OK;
}

int WriteClie4Record(int32_t numero)
{
  PatientsState *s = GetPatientsState();
  BtrClie4 *t = s->clie4File;
  if (!t || !s->clie4.p) return B_TABLE_NOT_OPEN;
  ((CLIENTW4 *)s->clie4.p)->numero = numero;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &numero, sizeof numero);
  int st = t->LitNumero(B_GET_EQUAL);
  uint16_t len = Clie4RecordLength(s->clie4.p, s->clie4.size);
  if (st != B_OK && st != B_DATA_BUFFER_TOO_SHORT) return t->AjouteBloc(s->clie4.p, len);
  return t->ModifBloc(s->clie4.p, len);
}
