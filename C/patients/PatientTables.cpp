/* File definitions and operations of the patient record classes. */
#include "C/patients/PatientTables.h"

#include <string.h>

#include "C/patients/Clients2Records.h"
#include "maker/DEDOD32/DEDOD32.h"

static_assert((int)CLIE3INDX_SIZE == (int)DEDOD_INDEX_ENTRY_SIZE, "index entry size agreed with the rights library");

/* CLIENTS.DAT: key 0 the number, key 1 name then first name, key 2 the dossier.
 * Files created here refuse duplicate dossier numbers; a practice's existing
 * file may allow them (IsDossierKeyUnique reads which). */
static const BtrKeySeg kClientNumero[] = {{6, 4, BK_UNSIGNED, 0}};
/* Key 1: the name and the first name that follows it, one 40-byte segment, so
 * that key 2's flags sit at offset 52 of the statistics. */
static const BtrKeySeg kClientNom[] = {{13, 40, BK_STRING, 0}};
static const BtrKeySeg kClientDossier[] = {{0, 6, BK_STRING, 0}};
static const BtrKeyDef kClientKeys[] = {
    {0, 1, kClientNumero},
    {BKF_DUPLICATES | BKF_MODIFIABLE, 1, kClientNom},
    {BKF_MODIFIABLE, 1, kClientDossier},
};
const BtrFileSpec BtrClient::Spec = {"CLIENTS.DAT", CLIENTW_SIZE, 0, 1, 3, kClientKeys};

/* CLIEINDX.DAT: records have the layout of the in-memory entry. */
static const BtrKeySeg kIndxNumero[] = {{0, 4, BK_UNSIGNED, 0}};
static const BtrKeySeg kIndxNom[] = {{34, 66, BK_STRING, 0}};
static const BtrKeySeg kIndxPrenom[] = {{114, 66, BK_STRING, 0}};
static const BtrKeySeg kIndxDossier[] = {{194, 6, BK_STRING, 0}};
static const BtrKeySeg kIndxPayeur[] = {{200, 4, BK_UNSIGNED, 0}};
static const BtrKeySeg kIndxCarte[] = {{394, 27, BK_STRING, 0}};
static const BtrKeySeg kIndxNumSS[] = {{458, 32, BK_STRING, 0}};
static const BtrKeySeg kIndxTel1[] = {{660, 32, BK_STRING, 0}};
static const BtrKeySeg kIndxTel2[] = {{692, 32, BK_STRING, 0}};
static const BtrKeySeg kIndxTel3[] = {{724, 32, BK_STRING, 0}};
enum { DUP_MOD = BKF_DUPLICATES | BKF_MODIFIABLE };
static const BtrKeyDef kIndxKeys[] = {
    {0, 1, kIndxNumero},       {DUP_MOD, 1, kIndxNom},   {DUP_MOD, 1, kIndxPrenom}, {DUP_MOD, 1, kIndxDossier},
    {DUP_MOD, 1, kIndxPayeur}, {DUP_MOD, 1, kIndxCarte}, {DUP_MOD, 1, kIndxNumSS},  {DUP_MOD, 1, kIndxTel1},
    {DUP_MOD, 1, kIndxTel2},   {DUP_MOD, 1, kIndxTel3},
};
const BtrFileSpec BtrClie3Indx::Spec = {"CLIEINDX.DAT", CLIE3INDX_SIZE, 0, 1, 10, kIndxKeys};

/* CLIENTS2.DAT and CLIENTS4.DAT: variable-length records keyed by the number. */
static const BtrKeySeg kNumeroAt0[] = {{0, 4, BK_UNSIGNED, 0}};
static const BtrKeyDef kNumeroKey[] = {{0, 1, kNumeroAt0}};
const BtrFileSpec BtrClients2::Spec = {"CLIENTS2.DAT", CLIENTW2_FIXED, 1, 1, 1, kNumeroKey};
const BtrFileSpec BtrClie4::Spec = {"CLIENTS4.DAT", CLIENTW4_FIXED, 1, 1, 1, kNumeroKey};

/* ---- CLIEINDX.DAT ---- */

static int LitEntree(BtrClie3Indx *t, int32_t numero, int operation)
{
  if (!t->EnsureRecordCapacity(CLIE3INDX_SIZE)) return B_TABLE_NOT_OPEN;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &numero, sizeof numero);
  t->KeyNum = INDX_KEY_NUMERO;
  return t->Index(operation, INDX_KEY_NUMERO, 0);
}

int BtrClie3Indx::LitParNumero(int32_t numero, tag_clie3Indx *entry, int operation)
{
  int st = LitEntree(this, numero, operation);
  if (st == B_OK && entry) Dedod_IndexRecordToEntry(pRec, entry);
  return st;
}

int BtrClie3Indx::Ajoute(tag_clie3Indx &entry)
{
  if (!EnsureRecordCapacity(CLIE3INDX_SIZE)) return B_TABLE_NOT_OPEN;
  Dedod_EntryToIndexRecord(&entry, pRec);
  RecLen = CLIE3INDX_SIZE;
  memset(KeyBuf, 0, sizeof KeyBuf);
  KeyNum = INDX_KEY_NUMERO;
  return Index(B_INSERT, INDX_KEY_NUMERO, 0);
}

int BtrClie3Indx::Modif(tag_clie3Indx &entry)
{
  int st = LitEntree(this, entry.numero, B_GET_EQUAL);
  if (st != B_OK) return st;
  Dedod_EntryToIndexRecord(&entry, pRec);
  RecLen = CLIE3INDX_SIZE;
  return Index(B_UPDATE, INDX_KEY_NUMERO, 0);
}

int BtrClie3Indx::Supprime(tag_clie3Indx &entry)
{
  int st = LitEntree(this, entry.numero, B_GET_EQUAL);
  if (st != B_OK) return st;
  return Index(B_DELETE, INDX_KEY_NUMERO, 0);
}

int BtrClie3Indx::Reserve3() { return B_INVALID_OPERATION; }

/* ---- CLIENTS4.DAT ---- */

int BtrClie4::AjouteBloc(const void *block, uint16_t length)
{
  if (!block || !EnsureRecordCapacity(length)) return B_TABLE_NOT_OPEN;
  memcpy(pRec, block, length);
  RecLen = length;
  memcpy(KeyBuf, block, 4);
  return Index(B_INSERT, 0, 2);
}

int BtrClie4::LitNumero(int operation)
{
  if (!EnsureRecordCapacity(CLIENTW4_LARGE)) return B_TABLE_NOT_OPEN;
  KeyNum = 0;
  return Index(operation, 0, 0);
}

int BtrClie4::ModifBloc(const void *block, uint16_t length)
{
  if (!block || !EnsureRecordCapacity(length)) return B_TABLE_NOT_OPEN;
  memcpy(pRec, block, length);
  RecLen = length;
  return IndexLen(B_UPDATE, length, 0, 2);
}

int BtrClie4::Reserve4() { return B_INVALID_OPERATION; }
int BtrClie4::Reserve5() { return B_INVALID_OPERATION; }
