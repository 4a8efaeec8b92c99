/* Reading and writing the CLIENTS2.DAT records, and the change flags. */
#include "C/patients/Clients2File.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/patients/Clie4File.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"

static const char kClients2[] = "%sCLIENTS2.DAT";

int OpenClients2File(void)
{
  PatientsState *s = GetPatientsState();
  if (!GlobalBlockEnsure(&s->clients2, CLIENTW2_INITIAL)) {
    ErrBtrv(-1, kClients2);
    return 0;
  }
  int st;
  if (OpenSharedTable(&s->clients2File, &s->clients2Refs, "OpenClients2File", &st)) return 1;
  ErrBtrv(st, kClients2);
  return 0;
}

int CloseClients2File(void)
{
  PatientsState *s = GetPatientsState();
  CloseSharedTable(&s->clients2File, &s->clients2Refs);
  return 1;
}

int Clients2Operation(int operation, uint16_t *dataLength, void *key)
{
  PatientsState *s = GetPatientsState();
  BtrClients2 *t = s->clients2File;
  if (!s->clients2.p || !t) return -1;
  if (!t->EnsureRecordCapacity(CLIENTW2_LARGE)) return B_TABLE_NOT_OPEN;
  size_t len = dataLength ? (size_t)*dataLength : (size_t)CLIENTW2_FIXED;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  if (operation == B_UNLOCK) len = CLIENTW2_FIXED;
  else if (key) memcpy(t->KeyBuf, key, 4);
  if (len > s->clients2.size) len = s->clients2.size;
  t->KeyNum = 0;
  int st;
  if (operation == B_INSERT || operation == B_UPDATE) {
    memcpy(t->pRec, s->clients2.p, len);
    t->RecLen = (uint16_t)len;
    st = operation == B_UPDATE ? t->IndexLen(B_UPDATE, (int)len, 0, 2) : t->Index(B_INSERT, 0, 2);
  } else if (OperationLitEnregistrement(operation)) {
    st = t->Index(operation, 0, 0);
    if (st == B_OK) {
      size_t got = t->RecLen;
      memcpy(s->clients2.p, t->pRec, got < len ? got : len);
      /* A record longer than the room given is a short buffer, as for the engine. */
      if (got > len) st = B_DATA_BUFFER_TOO_SHORT;
      else len = got;
    }
  } else {
    st = t->Index(operation, 0, 0);
  }
  if (dataLength) *dataLength = (uint16_t)len;
  if (key && operation != B_UNLOCK) memcpy(key, t->KeyBuf, 4);
  return st;
}

uint16_t Clients2RecordLength(const void *record, size_t bufferSize)
{
  const CLIENTW2 *r = (const CLIENTW2 *)record;
  if (bufferSize < CLIENTW2_HEADER_END || Clients2Head(record)->version < 7) return CLIENTW2_FIXED;
  long total = CLIENTW2_FIXED + (long)r->longueurVariable;
  if (r->longueurVariable < CLIENTW2_VAR_BASE || total > (long)bufferSize || total > CLIENTW2_MAX_RECORD)
    return CLIENTW2_FIXED;
  return (uint16_t)total;
}

void Clients2ClearBadPairs(void *record, size_t length)
{
  Clients2Variable *h = Clients2Head(record);
  for (int i = 0; i < CLIENTW2_PAIRS; i++) {
    Clients2Pair &p = h->pairs[i];
    if (p.offset == 0 && p.length == 0) continue;
    if (p.offset < CLIENTW2_FIXED || p.length < 0 || (size_t)p.offset + (size_t)p.length > length) {
      p.offset = 0;
      p.length = 0;
    }
  }
}

MarquesChangement *MarquesPatient(int32_t numero, int create)
{
  PatientsState *s = GetPatientsState();
  if (s->marques && s->marques->numero == numero) return s->marques;
  if (!create) return NULL;
  if (!s->marques) s->marques = new MarquesChangement;
  memset(s->marques, 0, sizeof *s->marques);
  s->marques->numero = numero;
  return s->marques;
}

void FreeMarques(void)
{
  PatientsState *s = GetPatientsState();
  delete s->marques;
  s->marques = NULL;
}

int Clients2LitVerrouille(int32_t numero, uint16_t *lu)
{
  PatientsState *s = GetPatientsState();
  memset(s->clients2.p, 0, s->clients2.size);
  uint16_t len = CLIENTW2_FIXED;
  int32_t key = numero;
  int st = Clients2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &len, &key);
  if (st == B_DATA_BUFFER_TOO_SHORT) {
    if (!GlobalBlockEnsure(&s->clients2, CLIENTW2_LARGE)) {
      if (lu) *lu = len;
      return st;
    }
    memset(s->clients2.p, 0, s->clients2.size);
    len = CLIENTW2_LARGE;
    key = numero;
    st = Clients2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &len, &key);
  }
  if (lu) *lu = st == B_OK || st == B_DATA_BUFFER_TOO_SHORT ? len : 0;
  return st;
}

int ReadClients2Record(int32_t numero)
{
  PatientsState *s = GetPatientsState();
  if (!s->clients2.p || !s->clients2File) return 0;
  uint16_t lu = 0;
  int st = Clients2LitVerrouille(numero, &lu);
  if (st != B_OK) return 0;
  Clients2ClearBadPairs(s->clients2.p, lu);
  MarquesChangement *m = MarquesPatient(numero, 0);
  if (m) {
    CLIENTW2 *r = Clients2Courant();
    r->bitsDroits = (uint8_t)((r->bitsDroits & ~0x3C) | ((m->bits & 0x0F) << 2));
    r->octetChange = m->copie705;
  }
  return 1;
}

int WriteClients2Record(int32_t numero)
{
  PatientsState *s = GetPatientsState();
  if (!s->clients2.p || !s->clients2File) return 0;
  size_t size = s->clients2.size;
  char *saved = new char[size];
  memcpy(saved, s->clients2.p, size);
  uint16_t stored = (uint16_t)(size > (size_t)CLIENTW2_MAX_RECORD ? (size_t)CLIENTW2_MAX_RECORD : size);
  int32_t key = numero;
  int st = Clients2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &stored, &key);
  int existe = st == B_OK || st == B_DATA_BUFFER_TOO_SHORT;
  memcpy(s->clients2.p, saved, size);
  delete[] saved;
  /* The record's own length, never less than what is stored: a variable part
   * grown in the buffer is written whole, and nothing stored is cut. */
  uint16_t len = Clients2RecordLength(s->clients2.p, size);
  if (existe && stored > len) len = stored;
  key = numero;
  st = Clients2Operation(existe ? B_UPDATE : B_INSERT, &len, &key);
  FreeMarques();
  return st == B_OK;
}

int ReadClients2AndCheck(int32_t numero)
{
  if (!OpenClients2File()) return 0;
  int ok = ReadClients2Record(numero);
  Clients2Operation(B_UNLOCK, NULL, NULL);
  CloseClients2File();
  if (LoadClie4Record(numero))
    CheckConsistency(PatientsOwner(), numero, ClientCourant()->appariement, NULL, NULL, Clie4Courant());
  return ok;
}

int DeleteClients2Record(int32_t numero)
{
  if (!OpenClients2File()) return 0;
  uint16_t lu = 0;
  int st = Clients2LitVerrouille(numero, &lu);
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = Clients2Operation(B_DELETE, NULL, NULL);
  CloseClients2File();
  DeleteClie4Record(numero);
  FreeMarques();
  return st == B_OK;
}

int ExtractClients2Textes(const void *record, Clients2Textes **out)
{
  if (!record || !out) return 0;
  const CLIENTW2 *r = (const CLIENTW2 *)record;
  const Clients2Variable *h = Clients2Head(record);
  if (h->version < 7) return 0;
  char *block = (char *)GlobalAlloc(GPTR, CLIENTW2_LARGE);
  if (!block) return 0;
  Clients2Textes *t = (Clients2Textes *)block;
  t->count = h->version > 9 ? 8 : 7;
  size_t end = CLIENTW2_FIXED + (r->longueurVariable > 0 ? (size_t)r->longueurVariable : 0);
  size_t at = sizeof(Clients2Textes);
  for (int i = 0; i < t->count; i++) {
    const Clients2Pair &p = h->pairs[i == 7 ? C2_BLOC_CENTRE : i];
    t->textes[i] = NULL;
    if (p.length <= 0 || p.offset < CLIENTW2_FIXED || (size_t)p.offset + (size_t)p.length > end) continue;
    if (at + (size_t)p.length + 1 > CLIENTW2_LARGE) break;
    memcpy(block + at, (const char *)record + p.offset, p.length);
    block[at + p.length] = 0;
    t->textes[i] = block + at;
    at += (size_t)p.length + 1;
  }
  *out = t;
  return 1;
}

void FreeClients2Buffers(void)
{
  PatientsState *s = GetPatientsState();
  if (s->clients2File) {
    delete s->clients2File;
    s->clients2File = NULL;
  }
  s->clients2Refs = 0;
  GlobalBlockFree(&s->clients2);
  FreeMarques();
}

static void SetFlag(uint32_t f) { GetPatientsState()->modifFlags |= f; }
static int GetFlag(uint32_t f) { return (GetPatientsState()->modifFlags & f) != 0; }

void ResetFicheModifFlags(void) { GetPatientsState()->modifFlags = 0; }
void SetAmoModifFlag(void) { SetFlag(FICHE_MODIF_AMO); }
int GetAmoModifFlag(void) { return GetFlag(FICHE_MODIF_AMO); }
void SetClie4ModifFlag(void) { SetFlag(FICHE_MODIF_CLIE4); }
int GetClie4ModifFlag(void) { return GetFlag(FICHE_MODIF_CLIE4); }
void SetAmcModifFlag(void) { SetFlag(FICHE_MODIF_AMC); }
int GetAmcModifFlag(void) { return GetFlag(FICHE_MODIF_AMC); }
void SetDroitsModifFlag(void) { SetFlag(FICHE_MODIF_DROITS); }
int GetDroitsModifFlag(void) { return GetFlag(FICHE_MODIF_DROITS); }
void SetModeCarteClients2(void) { SetFlag(FICHE_MODE_CARTE); }
int GetModeCarteClients2(void) { return GetFlag(FICHE_MODE_CARTE); }
