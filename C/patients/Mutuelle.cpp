/* The complementary-insurance record: buffer, table object, read, write and
 * delete. */
#include "C/patients/Mutuelle.h"

#include <string.h>

#include <vector>

#include "C/frame/Log.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"

// Keeps a patient's MUTUEL2.DAT records behind one process-wide buffer and one table object. The
// buffer is the meeting point: a read fills it, and a write takes from it both the contents and
// the key. Reading, writing and deleting each open the table object and close it again, while the
// buffer lives on between calls. A write stores the record of its key first, then lists the
// patient's other organisation codes and deletes them one by one, inside one transaction object.
static const BtrKeySeg kMut2Cle[] = {{0, 4, BK_UNSIGNED, 0}, {4, 2, BK_INTEGER, 0}};
static const BtrKeyDef kMut2Keys[] = {{0, 2, kMut2Cle}};
const BtrFileSpec BtrMut2::Spec = {"MUTUEL2.DAT", MUTUELLE_SIZE, 0, 1, 1, kMut2Keys};

namespace {

GlobalBlock g_buffer = {NULL, NULL, 0};
BtrMut2 *g_table = NULL;
MutuelleWriteHook g_writeHook = NULL;

// Must run again before each keyed operation, because Btrieve puts the key of the record it found
// back into KeyBuf.
void Cle(BtrBase *t, int32_t numero, int16_t organisme)
{
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &numero, 4);
  memcpy(t->KeyBuf + 4, &organisme, 2);
  t->KeyNum = 0;
}

void FermeTable(void)
{
  delete g_table;
  g_table = NULL;
}

/* A write of the table object, through the test seam. */
int Ecrit(int operation)
{
  if (g_writeHook) {
    const int st = g_writeHook(operation);
    if (st != B_OK) return st;
  }
  return g_table->Index(operation, 0, 0);
}

// Points into the table object's own block: the next read overwrites it, and FermeTable
// invalidates it.
const MUTUELLE *Lu(void) { return (const MUTUELLE *)g_table->pRec; }

/* The organisation codes of patient n's stored records, other than `garde`
 * (read without locks). -> status of the walk's end (9 or 4 are its normal end). */
int AutresOrganismes(int32_t numero, int garde, int16_t organisme, std::vector<int16_t> *out)
{
  // The second key part is a signed integer, so INT16_MIN sorts lowest and B_GET_GE lands on the
  // patient's first record, even one with a negative code.
  Cle(g_table, numero, INT16_MIN);
  int st = g_table->Index(B_GET_GE, 0, 0);
  while (st == B_OK && Lu()->numero == numero) {
    // Codes are only collected here, so no delete disturbs the position B_GET_NEXT relies on. With
    // codes 3 and 7 stored, garde 1 and organisme 7 give {3}; garde 0 gives both.
    if (!garde || Lu()->organisme != organisme) out->push_back(Lu()->organisme);
    st = g_table->Index(B_GET_NEXT, 0, 0);
  }
  return st == B_OK || st == B_END_OF_FILE || st == B_KEY_NOT_FOUND ? B_OK : st;
}

/* Deletes those records of patient n. -> 0, or the status of the refusal. */
int SupprimeOrganismes(int32_t numero, const std::vector<int16_t> &codes)
{
  for (int16_t code : codes) {
    Cle(g_table, numero, code);
    int st = g_table->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
    if (st == B_KEY_NOT_FOUND) continue; /* gone meanwhile */
    if (st == B_OK) st = Ecrit(B_DELETE);
    if (st != B_OK) {
      g_table->Index(B_UNLOCK, 0, 0);
      return st;
    }
  }
  return B_OK;
}

}  // namespace

MUTUELLE *MutuelleCourante(void) { return (MUTUELLE *)g_buffer.p; }

int AllocMutuelleBuffer(void) { return g_buffer.p || GlobalBlockEnsure(&g_buffer, MUTUELLE_SIZE); }

void FreeMutuelleBuffer(void) { GlobalBlockFree(&g_buffer); }

int OpenMutuelleTable(void)
{
  if (g_table && g_table->IsOpen()) return 1;
  FermeTable();
  int st = B_OK;
  g_table = OpenTable<BtrMut2>(&st);
  if (g_table && g_table->EnsureRecordCapacity(MUTUELLE_SIZE)) return 1;
  LOG(WARNING) << "OpenMutuelleTable : MUTUEL2.DAT not opened, status " << st;
  FermeTable();
  // Any pointer obtained earlier from MutuelleCourante is dead after this failure.
  FreeMutuelleBuffer();
  return 0;
}

int ReadMutuelleRecord(int32_t numero, int16_t organisme)
{
  if (g_buffer.p) memset(g_buffer.p, 0, MUTUELLE_SIZE);
  // This answers 1 even when no buffer was ever allocated, so success here does not promise a
  // non-null MutuelleCourante.
  if (numero == 0 && organisme == 0) return 1;
  if (!AllocMutuelleBuffer() || !OpenMutuelleTable()) return 0;
  Cle(g_table, numero, organisme);
  const int st = g_table->Index(B_GET_EQUAL, 0, 0);
  // A stored record longer than the block still counts as found; its first 406 bytes are used.
  const int trouve = st == B_OK || st == B_DATA_BUFFER_TOO_SHORT;
  if (trouve) memcpy(g_buffer.p, g_table->pRec, MUTUELLE_SIZE);
  FermeTable();
  return trouve;
}

int WriteMutuelleRecord(int retrait)
{
  MUTUELLE *m = MutuelleCourante();
  if (!m || m->numero == 0) return 0;
  const int32_t n = m->numero;
  if (!OpenMutuelleTable()) return 0;
  m = MutuelleCourante();
  if (retrait) {
    m->attestation = '0';
    m->octet74 = 0;
  }
  // Decided after retrait has set '0', so a withdrawal never deletes the attestation; acted on
  // only once the record is stored.
  const int supprimeAttest = m->attestation == '4' || m->attestation == 'O';

  /* The record of the key first, the others afterwards: a refused write
   * leaves the patient's stored records. */
  TransactionPatient tr;
  int st = tr.Begin();
  if (st == B_OK) {
    Cle(g_table, n, m->organisme);
    st = g_table->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
    const int existe = st == B_OK || st == B_DATA_BUFFER_TOO_SHORT;
    if (!existe && BtrIsLocked(st)) {
      /* held by another workstation: nothing written */
    } else {
      // The locking read has just filled pRec with the stored record, so the new contents can only
      // go in now, with their length.
      memcpy(g_table->pRec, m, MUTUELLE_SIZE);
      g_table->RecLen = MUTUELLE_SIZE;
      Cle(g_table, n, m->organisme);
      st = Ecrit(existe ? B_UPDATE : B_INSERT);
    }
    // A refused update would otherwise leave the record locked for the other workstations.
    if (existe && st != B_OK) g_table->Index(B_UNLOCK, 0, 0);
  }
  if (st == B_OK) {
    std::vector<int16_t> autres;
    st = AutresOrganismes(n, 1, m->organisme, &autres);
    if (st == B_OK) st = SupprimeOrganismes(n, autres);
  }
  // A refused end also makes the answer 0, and the attestation is then left alone.
  if (st == B_OK) st = tr.End();
  else tr.Abort();
  FermeTable();
  if (st != B_OK) {
    LOG(ERROR) << "WriteMutuelleRecord : record of patient " << n << " not written, status " << st;
    return 0;
  }
  if (supprimeAttest) SupprimeAttest(NULL, n);
  return 1;
}

int DeleteMutuelleRecords(int32_t numero)
{
  if (!OpenMutuelleTable()) return 0;
  std::vector<int16_t> codes;
  int st = AutresOrganismes(numero, 0, 0, &codes);
  if (st == B_OK) st = SupprimeOrganismes(numero, codes);
  std::vector<int16_t> restent;
  // The second walk checks the result: a record added by another workstation during the deletes
  // also makes the answer 0.
  if (st == B_OK) st = AutresOrganismes(numero, 0, 0, &restent);
  FermeTable();
  if (st != B_OK || !restent.empty()) {
    LOG(ERROR) << "DeleteMutuelleRecords : records of patient " << numero << " kept, status " << st;
    return 0;
  }
  return 1;
}

void SetMutuelleWriteHook(MutuelleWriteHook hook) { g_writeHook = hook; }

void ResetMutuelleState(void)
{
  FermeTable();
  FreeMutuelleBuffer();
  g_writeHook = NULL;
}
