/*
 * Moves records between the program's buffers and Btrieve table objects, and handles records that
 * end in a text of variable length. Fixed records go through OperationTable, which copies the
 * working record and key in, runs the operation and copies back only what that kind of operation
 * answers. Variable records stay in the object's own block, which grows when a read reports it too
 * short. Observation texts build on this: the writer reads the record first to choose between
 * insert, update and delete, and the reader works on the record already in the block.
 */
#include "C/tables/TableIo.h"

#include <string.h>

#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"

int OpenTableWithTries(BtrBase *t, const char *who)
{
  int st = B_FILE_LOCKED;
  for (int essai = 0; essai < TABLE_OPEN_TRIES; essai++) {
    st = t->Open(0, 1);
    if (st != B_FILE_LOCKED) break;
    // No wait follows the last refusal: five tries make at most four waits.
    if (essai + 1 < TABLE_OPEN_TRIES) AttenteVerrou();
  }
  if (st != B_OK) LOG(WARNING) << who << " : open status " << st;
  return st;
}

int OperationLitEnregistrement(int operation)
{
  int base = BtrUnbiased(operation);
  // The operation codes are not contiguous, hence the two ranges and two single codes; get
  // position, whose code lies close by, must not match.
  return (base >= B_GET_EQUAL && base <= B_GET_LAST) || base == B_GET_DIRECT || base == B_STEP_NEXT ||
         (base >= B_STEP_FIRST && base <= B_STEP_PREVIOUS);
}

/* What an operation answers: a record and its key, a key alone (get key),
 * the 4 position bytes, or nothing the working record keeps. */
enum Retour { RETOUR_RIEN, RETOUR_ENREGISTREMENT, RETOUR_CLE, RETOUR_POSITION };

static Retour RetourOperation(int operation)
{
  int base = BtrUnbiased(operation);
  if (base == B_GET_POSITION) return RETOUR_POSITION;
  if (BtrIsKeyOnly(base)) return RETOUR_CLE;
  return OperationLitEnregistrement(operation) ? RETOUR_ENREGISTREMENT : RETOUR_RIEN;
}

int OperationTable(BtrBase *t, int operation, int keyNumber, const TableRecord *r)
{
  // The capacity is secured before the copy, so a record longer than the block never runs past it.
  if (!t || !t->pRec || !t->EnsureRecordCapacity(r->recLen)) return B_TABLE_NOT_OPEN;
  memcpy(t->pRec, r->rec, r->recLen);
  t->RecLen = r->recLen;
  // Get direct expects the position in the first 4 bytes of the data buffer, so it is copied over
  // the start of the record just placed there.
  if (BtrUnbiased(operation) == B_GET_DIRECT) memcpy(t->pRec, (const char *)r->rec + r->positionAt, 4);
  if (r->key && r->keyLen > 0) {
    size_t n = (size_t)r->keyLen < sizeof t->KeyBuf ? (size_t)r->keyLen : sizeof t->KeyBuf;
    // The rest of the key buffer is cleared, so no bytes of an earlier, longer key remain.
    memset(t->KeyBuf, 0, sizeof t->KeyBuf);
    memcpy(t->KeyBuf, r->key, n);
  }
  int st = t->Index(operation, keyNumber, 0);
  // Any other status leaves the working record and key untouched, even "buffer too short", where
  // the partial record is only in t->pRec.
  if (st != B_OK) return st;
  switch (RetourOperation(operation)) {
  case RETOUR_POSITION:
    memcpy((char *)r->rec + r->positionAt, t->pRec, 4);
    break;
  case RETOUR_ENREGISTREMENT:
    memcpy(r->rec, t->pRec, r->recLen);
    [[fallthrough]]; /* the key read comes back too */
  case RETOUR_CLE:
    if (r->keyBack && r->key && r->keyLen > 0) memcpy(r->key, t->KeyBuf, r->keyLen);
    break;
  case RETOUR_RIEN:
    break;
  }
  return st;
}

// Size to grow to after a short read. With the length word at 16 and extra 20, a text of 300 bytes
// needs 320, or RecLen if that is larger, and one more byte is added: 321. The word is read only
// when the block is long enough to hold it.
static size_t LongueurAnnoncee(const BtrBase *t, size_t lengthOffset, size_t extra)
{
  size_t need = t->RecLen;
  if (t->RecordCapacity() >= lengthOffset + 2) {
    uint16_t n;
    memcpy(&n, (const char *)t->pRec + lengthOffset, 2);
    if (n + extra > need) need = n + extra;
  }
  return need + 1;
}

int LitEnregistrementVariable(BtrBase *t, int operation, int keyNumber, const void *key, int keyLen,
                              size_t lengthOffset, size_t extra)
{
  if (!t || !t->pRec) return B_TABLE_NOT_OPEN;
  memcpy(t->KeyBuf, key, keyLen);
  int st = t->Index(operation, keyNumber, 0);
  if (st != B_DATA_BUFFER_TOO_SHORT) return st;
  if (!t->GrowRecord(LongueurAnnoncee(t, lengthOffset, extra))) return st;
  // The key is set again so that the second read searches for the same record, whatever the first
  // left in the buffer.
  memcpy(t->KeyBuf, key, keyLen);
  return t->Index(operation, keyNumber, 0);
}

HGLOBAL TexteObservation(BtrBase *t, size_t headerLen, size_t lengthOffset)
{
  if (t->RecLen <= headerLen) return NULL;
  // Unsigned bytes matter for the trimming below: accented letters above 0x7F would be negative as
  // signed char and be cut as blanks.
  const unsigned char *rec = (const unsigned char *)t->pRec;
  uint16_t n;
  memcpy(&n, rec + lengthOffset, 2);
  size_t stored = t->RecLen - headerLen;
  // The length word is not taken beyond the bytes actually read: a word of 50 with 30 bytes stored
  // gives 30.
  size_t len = n < stored ? n : stored;
  const unsigned char *text = rec + headerLen;
  while (len > 0 && text[len - 1] <= ' ') len--;
  if (len == 0) return NULL;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, len + 1);
  if (!h) return NULL;
  {
    ScopedGlobalLock lock(h);
    char *p = (char *)lock.Get();
    if (!p) {
      GlobalFree(h);
      return NULL;
    }
    memcpy(p, text, len);
    p[len] = 0;
  }
  return h;
}

int EcritObservation(BtrBase *t, int keyNumber, const void *key, int keyLen, void *header, size_t headerLen,
                     size_t lengthOffset, const char *text, size_t n)
{
  const size_t extra = headerLen + 2;
  // The first read takes no lock and only tells whether the record exists; the lock is taken by a
  // second read when there is something to change.
  int st = LitEnregistrementVariable(t, B_GET_EQUAL, keyNumber, key, keyLen, lengthOffset, extra);
  if (st != B_OK && st != B_KEY_NOT_FOUND) return st;
  int existe = (st == B_OK);
  if (existe) {
    st = LitEnregistrementVariable(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, keyNumber, key, keyLen, lengthOffset, extra);
    // A record deleted by another station between the two reads ends here with its status, and
    // nothing is written.
    if (st != B_OK) return st;
  }
  // An empty text without a record goes on and inserts a record with length 0.
  if (n == 0 && existe) return t->Index(B_DELETE, keyNumber, 2);
  /* A text the record cannot hold, or a block that cannot grow, writes
   * nothing and answers "buffer too short". */
  if (n + extra > BTR_MAX_RECORD || !t->GrowRecord(n + extra + 1)) {
    // Nothing will be written, so the lock taken above is released here.
    if (existe) t->Index(B_UNLOCK, keyNumber, 0);
    return B_DATA_BUFFER_TOO_SHORT;
  }
  uint16_t n16 = (uint16_t)n;
  memcpy((char *)header + lengthOffset, &n16, 2);
  char *rec = (char *)t->pRec;
  memcpy(rec, header, headerLen);
  if (n) memcpy(rec + headerLen, text, n);
  rec[headerLen + n] = 0;
  rec[headerLen + n + 1] = 0;
  t->RecLen = (uint16_t)(n + extra);
  return t->Index(existe ? B_UPDATE : B_INSERT, keyNumber, 2);
}

// A null handle is accepted as no text, with length 0 whatever length was passed. lock_ must stay
// declared before ok_, because members are initialised in declaration order.
TexteVerrouille::TexteVerrouille(HGLOBAL text, int length) : lock_(text), n_(0), ok_(!text || lock_.Get())
{
  if (!lock_.Get()) return;
  size_t taille = lock_.Size();
  n_ = length < 0 ? strnlen(Texte(), taille) : (size_t)length;
  if (n_ > taille) n_ = taille;
}

// Stops at the first zero byte and cuts after six characters, without a terminator: "AB" becomes
// "AB" and four blanks, a null code six blanks.
void CodeSurSix(char *dst, const char *code)
{
  int i = 0;
  for (; i < 6 && code && code[i]; i++) dst[i] = code[i];
  for (; i < 6; i++) dst[i] = ' ';
}
