/* The engine: files open in the process, Btrieve's operations and their
 * currency rules, record locks and the process's transaction.
 *
 * Currency (what "next" means) follows Btrieve: a get, a step or an insert
 * makes the record current on the key path of the operation; an update keeps
 * the record current at its new key value; after a delete the object stays
 * where the record was, so that get next and get previous go on from there.
 * The stored key value of the current record (with its duplicate sequence)
 * is the position on the key path. */
#include "maker/qxbtrcl/BtrEngine.h"

#include <string.h>

#include "maker/qxbtrcl/BtrStore.h"

namespace {
struct LibHolder {
  BtrLibState state;
  LibHolder() { InitializeCriticalSection(&state.lock); }
};
}  // namespace

BtrLibState *BtrLib(void)
{
  static LibHolder holder;
  return &holder.state;
}

void BtrLibSetTimeouts(int busyMs, int waitLockMs)
{
  BtrGuard guard;
  BtrStoreSetBusyTimeout(busyMs);
  BtrLib()->waitLockMs = waitLockMs;
}

/* ---- files ---- */

/* The full path, spelled as given (the file system finds it fastest so). */
static std::string FullPath(const char *path)
{
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
  return (n > 0 && n < sizeof full) ? std::string(full) : std::string(path);
}

/* What tells two opens of one file apart from two files: the full path in upper case. */
static std::string Identity(const std::string &full)
{
  std::string id = full;
  if (!id.empty()) CharUpperBuffA(&id[0], (DWORD)id.size());
  return id;
}

static void DestroyFile(BtrOpenFile *file)
{
  BtrLibState *g = BtrLib();
  for (auto &lock : file->locks)
    if (file->lockHandle != INVALID_HANDLE_VALUE) BtrLockDropRecord(file->lockHandle, lock.first);
  file->locks.clear();
  for (size_t i = 0; i < g->transactionLocks.size();)
    if (g->transactionLocks[i].first == file)
      g->transactionLocks.erase(g->transactionLocks.begin() + i);
    else
      i++;
  BtrStoreClose(file->store);
  if (file->lockHandle != INVALID_HANDLE_VALUE) {
    BtrLockDropOpen(file->lockHandle);
    CloseHandle(file->lockHandle);
  }
  for (size_t i = 0; i < g->files.size(); i++)
    if (g->files[i] == file) {
      g->files.erase(g->files.begin() + i);
      break;
    }
  delete file;
}

/* Files no object uses any more, kept while a transaction needed them. */
static void SweepFiles(void)
{
  BtrLibState *g = BtrLib();
  std::vector<BtrOpenFile *> unused;
  for (BtrOpenFile *f : g->files)
    if (f->users == 0) unused.push_back(f);
  for (BtrOpenFile *f : unused) DestroyFile(f);
}

static int OpenShared(const std::string &identity, const char *path, int exclusive, BtrOpenFile **out)
{
  BtrLibState *g = BtrLib();
  for (BtrOpenFile *f : g->files) {
    if (f->identity != identity) continue;
    if (exclusive && !f->exclusive) {
      /* Exclusive for other processes: trade the shared mark for an exclusive one. */
      BtrLockDropOpen(f->lockHandle);
      if (!BtrLockTakeOpen(f->lockHandle, 1)) {
        BtrLockTakeOpen(f->lockHandle, 0);
        return B_FILE_LOCKED;
      }
      f->exclusive = 1;
    }
    *out = f;
    return B_OK;
  }
  HANDLE h = BtrLockOpenHandle(path);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return B_FILE_NOT_FOUND;
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) return B_FILE_LOCKED;
    return B_IO_ERROR;
  }
  if (!BtrLockTakeOpen(h, exclusive)) {
    CloseHandle(h);
    return B_FILE_LOCKED;
  }
  BtrOpenFile *f = new BtrOpenFile;
  f->path = path;
  f->identity = identity;
  f->lockHandle = h;
  f->exclusive = exclusive;
  int status = BtrStoreOpen(path, &f->store, &f->def);
  if (status) {
    BtrLockDropOpen(h);
    CloseHandle(h);
    delete f;
    return status;
  }
  g->files.push_back(f);
  *out = f;
  return B_OK;
}

int BtrEngineOpenOrCreate(const char *path, int mode, const BtrFileDef *def, BtrEngineFile **handle)
{
  *handle = nullptr;
  if (!path || !path[0]) return B_INVALID_FILENAME;
  std::string full = FullPath(path);
  std::string identity = Identity(full);
  DWORD attr = GetFileAttributesA(full.c_str());
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) return B_INVALID_FILENAME;
  if (attr == INVALID_FILE_ATTRIBUTES) {
    int known = 0;
    for (BtrOpenFile *f : BtrLib()->files) known |= f->identity == identity;
    if (!known) {
      if (!def) return B_FILE_NOT_FOUND;
      int status = BtrStoreCreate(full.c_str(), *def, 0);
      if (status && status != B_FILE_EXISTS) return status; /* exists: another workstation was first */
    }
  }
  BtrOpenFile *file = nullptr;
  int status = OpenShared(identity, full.c_str(), mode == BOM_EXCLUSIVE, &file);
  if (status) return status;
  BtrEngineFile *h = new BtrEngineFile;
  h->file = file;
  h->readOnly = mode == BOM_READ_ONLY;
  file->users++;
  BtrLib()->handles.push_back(h);
  *handle = h;
  return B_OK;
}

int BtrEngineOpen(const char *path, int mode, BtrEngineFile **handle)
{
  return BtrEngineOpenOrCreate(path, mode, nullptr, handle);
}

/* ---- locks ---- */

static void DropHandleLock(BtrEngineFile *h)
{
  if (!h->holdsLock || !h->file) {
    h->holdsLock = 0;
    return;
  }
  BtrOpenFile *file = h->file;
  auto it = file->locks.find(h->lockedId);
  if (it != file->locks.end() && it->second == h) {
    BtrLockDropRecord(file->lockHandle, h->lockedId);
    file->locks.erase(it);
  }
  h->holdsLock = 0;
}

/* Locks record id for h. 1 when this process holds the lock afterwards. */
static int TakeLock(BtrEngineFile *h, uint32_t id, int waitMs)
{
  BtrOpenFile *file = h->file;
  if (h->holdsLock && h->lockedId != id) DropHandleLock(h);
  auto it = file->locks.find(id);
  if (it != file->locks.end()) {
    if (it->second && it->second != h) it->second->holdsLock = 0;
    if (it->second) it->second = h; /* a lock kept by the transaction stays the transaction's */
  } else {
    if (!BtrLockTakeRecord(file->lockHandle, id, waitMs)) return 0;
    file->locks[id] = h;
  }
  h->lockedId = id;
  h->holdsLock = 1;
  return 1;
}

/* Before a write of record id: 1 when no other process holds its lock. */
static int GuardWrite(BtrEngineFile *h, uint32_t id, int *taken)
{
  *taken = 0;
  BtrOpenFile *file = h->file;
  if (file->locks.count(id)) return 1;
  if (!BtrLockTakeRecord(file->lockHandle, id, 0)) return 0;
  file->locks[id] = h;
  *taken = 1;
  return 1;
}

/* After a write of record id: a written record's lock ends, or, inside a
 * transaction, is kept until the transaction ends. */
static void AfterWrite(BtrEngineFile *h, uint32_t id, int taken, int status)
{
  BtrLibState *g = BtrLib();
  BtrOpenFile *file = h->file;
  auto it = file->locks.find(id);
  if (it == file->locks.end()) return;
  if (status != B_OK) {
    if (taken) {
      BtrLockDropRecord(file->lockHandle, id);
      file->locks.erase(it);
    }
    return;
  }
  if (it->second) it->second->holdsLock = 0;
  if (BtrStoreInTransaction()) {
    if (it->second) g->transactionLocks.push_back(std::make_pair(file, id));
    it->second = nullptr;
  } else {
    BtrLockDropRecord(file->lockHandle, id);
    file->locks.erase(it);
  }
}

static void DropTransactionLocks(void)
{
  BtrLibState *g = BtrLib();
  for (auto &tl : g->transactionLocks) {
    auto it = tl.first->locks.find(tl.second);
    if (it != tl.first->locks.end() && it->second == nullptr) {
      BtrLockDropRecord(tl.first->lockHandle, tl.second);
      tl.first->locks.erase(it);
    }
  }
  g->transactionLocks.clear();
}

void BtrEngineClose(BtrEngineFile *h)
{
  if (!h) return;
  std::vector<BtrEngineFile *> &handles = BtrLib()->handles;
  for (size_t i = 0; i < handles.size(); i++)
    if (handles[i] == h) {
      handles.erase(handles.begin() + i);
      break;
    }
  BtrOpenFile *file = h->file;
  if (file) {
    DropHandleLock(h);
    for (auto &lock : file->locks)
      if (lock.second == h) lock.second = nullptr; /* (cannot happen: one lock per object) */
    if (--file->users == 0 && !BtrStoreInTransaction()) DestroyFile(file);
  }
  delete h;
}

int BtrEngineCreate(const char *path, const BtrFileDef &def, int replace)
{
  if (!path || !path[0]) return B_INVALID_FILENAME;
  std::string full = FullPath(path);
  std::string identity = Identity(full);
  for (BtrOpenFile *f : BtrLib()->files)
    if (f->identity == identity) return B_FILE_LOCKED; /* open here: it cannot be replaced */
  return BtrStoreCreate(full.c_str(), def, replace);
}

long BtrEngineLastRecord(BtrEngineFile *h)
{
  if (!h || !h->file) return 0;
  uint32_t id = 0;
  return BtrStoreMaxId(h->file->store, &id) == B_OK ? (long)id : 0;
}

/* ---- transactions ---- */

int BtrEngineTransaction(int operation)
{
  BtrLibState *g = BtrLib();
  g->writeStamp++;
  int status;
  switch (operation) {
    case B_BEGIN_TRANS:
    case B_BEGIN_CONCURRENT_TRANS:
      if (BtrStoreInTransaction()) return B_TRANS_ACTIVE;
      return BtrStoreBegin();
    case B_END_TRANS:
      if (!BtrStoreInTransaction()) return B_TRANS_NOT_ACTIVE;
      status = BtrStoreCommit();
      break;
    case B_ABORT_TRANS:
      if (!BtrStoreInTransaction()) return B_TRANS_NOT_ACTIVE;
      status = BtrStoreRollback();
      break;
    default:
      return B_INVALID_OPERATION;
  }
  DropTransactionLocks();
  SweepFiles();
  return status;
}

/* ---- record operations ---- */

namespace {

/* The encoded values of a record's keys. */
struct RecordKeys {
  uint8_t value[BTR_MAX_KEY];
  uint8_t encoded[BTR_MAX_KEYS][BTR_MAX_KEY];
  BtrKeyBlob blobs[BTR_MAX_KEYS];
};

void EncodeRecordKeys(const BtrFileDef &def, const uint8_t *record, RecordKeys *rk)
{
  for (size_t k = 0; k < def.keys.size(); k++) {
    const BtrKeyDefn &key = def.keys[k];
    BtrKeyFromRecord(key, record, rk->value);
    if (BtrKeyIsNull(key, rk->value)) {
      rk->blobs[k] = BtrKeyBlob{nullptr, 0, 0};
      continue;
    }
    BtrKeyEncode(key, rk->value, rk->encoded[k]);
    rk->blobs[k] = BtrKeyBlob{rk->encoded[k], key.length, 0};
  }
}

/* The stored value's key part (without the duplicate sequence). */
int SameKey(const BtrKeyDefn &key, const uint8_t *stored, uint16_t storedLength, const BtrKeyBlob &blob)
{
  if (!stored || !blob.data) return !stored && !blob.data;
  return storedLength >= key.length && memcmp(stored, blob.data, key.length) == 0;
}

void SetStored(BtrEngineFile *h, int k, const uint8_t *stored, uint16_t length)
{
  h->keyNum = k;
  h->hasStored = stored != nullptr && length <= sizeof h->stored;
  h->storedLength = h->hasStored ? length : 0;
  if (h->hasStored) memcpy(h->stored, stored, length);
}

int CheckKey(BtrEngineFile *h, BtrIo *io, int k)
{
  const BtrFileDef &def = h->file->def;
  if (k < 0 || k >= (int)def.keys.size()) return B_INVALID_KEY_NUMBER;
  if (def.keys[k].length > io->keySize || !io->key) return B_KEY_BUFFER_TOO_SHORT;
  return B_OK;
}

int WriteLength(BtrEngineFile *h, BtrIo *io, uint32_t *length)
{
  const BtrFileDef &def = h->file->def;
  uint32_t n = io->length;
  if (!io->data || n < def.recordLength || n > io->capacity) return B_DATA_BUFFER_TOO_SHORT;
  if (!def.variable) n = def.recordLength;
  else if (n > BTR_MAX_RECORD) return B_DATA_BUFFER_TOO_SHORT;
  *length = n;
  return B_OK;
}

/* Makes a record the current one, unlocked: copies it out (22 when the
 * buffer is short), sets the currency on key path k (-1: physical only) and
 * the key buffer. */
int LandBytes(BtrEngineFile *h, BtrIo *io, uint32_t id, const uint8_t *data, uint32_t length, int k,
              const uint8_t *stored, uint16_t storedLength, int keyOnly)
{
  const BtrFileDef &def = h->file->def;
  int status = B_OK;
  if (!keyOnly) {
    uint32_t n = length;
    if (n > io->capacity) {
      status = B_DATA_BUFFER_TOO_SHORT;
      n = io->capacity;
    }
    if (io->data && n) memcpy(io->data, data, n);
    io->length = length;
  }
  h->id = id;
  h->hasRecord = 1;
  h->deleted = 0;
  if (k >= 0) {
    SetStored(h, k, stored, storedLength);
    if (io->key && def.keys[k].length <= io->keySize && length >= def.recordLength)
      BtrKeyFromRecord(def.keys[k], data, io->key);
  } else {
    h->hasStored = 0;
  }
  return status;
}

/* Makes the row found the current record: locks it when asked, then as LandBytes. */
int Land(BtrEngineFile *h, BtrIo *io, BtrStoreRow &row, int k, int keyOnly, int lock)
{
  BtrLibState *g = BtrLib();
  if (lock) {
    uint32_t id = row.id;
    /* Locked while the row is held: nobody could have changed it since it was
     * read. Otherwise let go of the row while waiting, and read it again. */
    if (!TakeLock(h, id, 0)) {
      row.Release();
      /* Nor keep the held reads while waiting: the holder of the lock may
       * need them gone to commit. */
      BtrStoreReleaseReads();
      if (lock != 1 || !TakeLock(h, id, g->waitLockMs)) return B_RECORD_LOCKED;
      int status = BtrStoreFetch(h->file->store, id, &row);
      if (status) {
        DropHandleLock(h);
        return status == B_INVALID_RECORD_ADDRESS ? B_CONFLICT : status;
      }
    }
  }
  uint16_t sl = 0;
  const uint8_t *stored = k >= 0 ? row.Key(k, &sl) : nullptr;
  return LandBytes(h, io, row.id, row.data, row.length, k, stored, sl, keyOnly);
}

const unsigned kAheadFirst = 8, kAheadMost = 256;
const size_t kAheadBytes = 256 * 1024;

int ServeAhead(BtrEngineFile *h, BtrIo *io, int k, int keyOnly)
{
  const BtrRowBatch::Entry &e = h->ahead.rows[h->aheadNext++];
  const uint8_t *b = h->ahead.bytes.data();
  h->aheadServed = e.id;
  return LandBytes(h, io, e.id, b + e.data, e.dataLength, k, e.keyLength ? b + e.key : nullptr, e.keyLength,
                   keyOnly);
}

/* The next row read ahead on path k (-1: physical), or -1 when there is none to trust. */
int FromAhead(BtrEngineFile *h, BtrIo *io, int k, int forward, int keyOnly)
{
  if (h->aheadPath != k || h->aheadForward != forward || h->aheadStamp != BtrLib()->writeStamp ||
      h->aheadNext >= h->ahead.rows.size() || !h->hasRecord || h->deleted || h->id != h->aheadServed ||
      (k >= 0 && h->keyNum != k))
    return -1;
  uint32_t mark;
  if (BtrStoreChangeMark(h->file->store, &mark) != B_OK || mark != h->aheadMark) return -1;
  return ServeAhead(h, io, k, keyOnly);
}

/* Reads the rows that follow the current place on path k and serves the first. */
int FetchAhead(BtrEngineFile *h, BtrIo *io, int k, int forward, int keyOnly, const uint8_t *value, size_t length)
{
  int sequel = h->aheadPath == k && h->aheadForward == forward && h->aheadNext >= h->ahead.rows.size() &&
               h->hasRecord && h->id == h->aheadServed;
  h->aheadBatch = sequel ? (h->aheadBatch * 2 > kAheadMost ? kAheadMost : h->aheadBatch * 2) : kAheadFirst;
  h->aheadPath = -2;
  /* The mark first: a write that ends while the rows are read then shows at
   * the next call. */
  uint32_t mark;
  int trusted = BtrStoreChangeMark(h->file->store, &mark) == B_OK;
  int status = BtrStoreSeekMany(h->file->store, k, forward, value, length, h->id, h->aheadBatch, kAheadBytes,
                                &h->ahead);
  if (status) return status;
  h->aheadNext = 0;
  int served = ServeAhead(h, io, k, keyOnly);
  if (trusted) {
    h->aheadPath = k;
    h->aheadForward = forward;
    h->aheadStamp = BtrLib()->writeStamp;
    h->aheadMark = mark;
  }
  return served;
}

/* The stored value from which next/previous go on along key k. */
int PathValue(BtrEngineFile *h, int k, uint8_t *out, uint16_t *length)
{
  if (h->keyNum == k && h->hasStored && (h->hasRecord || h->deleted)) {
    memcpy(out, h->stored, h->storedLength);
    *length = h->storedLength;
    return B_OK;
  }
  if (!h->hasRecord) return B_INVALID_POSITIONING;
  /* Another key path than the one that made the record current: go on from
   * the current record's place on this one. */
  BtrStoreRow row;
  int status = BtrStoreFetch(h->file->store, h->id, &row);
  if (status) return status == B_INVALID_RECORD_ADDRESS ? B_INVALID_POSITIONING : status;
  uint16_t sl;
  const uint8_t *stored = row.Key(k, &sl);
  if (!stored) return B_INVALID_POSITIONING;
  memcpy(out, stored, sl);
  *length = sl;
  return B_OK;
}

int GetByKey(BtrEngineFile *h, int op, BtrIo *io, int keyOnly, int lock)
{
  int k = io->keyNum;
  int status = CheckKey(h, io, k);
  if (status) return status;
  const BtrKeyDefn &key = h->file->def.keys[k];
  BtrStoreFile *store = h->file->store;
  uint8_t probe[BTR_MAX_KEY + BTR_DUP_SUFFIX];
  size_t n = key.length;
  BtrStoreRow row;
  switch (op) {
    case B_GET_NEXT:
    case B_GET_PREVIOUS: {
      int forward = op == B_GET_NEXT;
      if (!lock) {
        status = FromAhead(h, io, k, forward, keyOnly);
        if (status >= 0) return status;
      }
      uint16_t pl = 0;
      status = PathValue(h, k, probe, &pl);
      if (status) return status;
      if (!lock) return FetchAhead(h, io, k, forward, keyOnly, probe, pl);
      status = BtrStoreSeek(store, k, forward ? BSEEK_GT : BSEEK_LT, probe, pl, &row);
      break;
    }
    case B_GET_FIRST:
    case B_GET_LAST:
      status = BtrStoreSeek(store, k, op == B_GET_FIRST ? BSEEK_FIRST : BSEEK_LAST, nullptr, 0, &row);
      break;
    default: {
      BtrKeyEncode(key, io->key, probe);
      /* Around a value of a key with duplicates: its first sequence is
       * above the bare value, its last below the value followed by 0xFF. */
      size_t high = n;
      if (key.duplicates) {
        memset(probe + n, 0xFF, BTR_DUP_SUFFIX);
        high = n + BTR_DUP_SUFFIX;
      }
      switch (op) {
        case B_GET_EQUAL:
          status = BtrStoreSeek(store, k, BSEEK_GE, probe, n, &row);
          if (status == B_OK) {
            uint16_t sl;
            const uint8_t *stored = row.Key(k, &sl);
            if (!stored || sl < n || memcmp(stored, probe, n) != 0) status = B_KEY_NOT_FOUND;
          } else if (status == B_END_OF_FILE) {
            status = B_KEY_NOT_FOUND;
          }
          break;
        case B_GET_GREATER: status = BtrStoreSeek(store, k, BSEEK_GT, probe, high, &row); break;
        case B_GET_GE: status = BtrStoreSeek(store, k, BSEEK_GE, probe, n, &row); break;
        case B_GET_LESS: status = BtrStoreSeek(store, k, BSEEK_LT, probe, n, &row); break;
        default: status = BtrStoreSeek(store, k, BSEEK_LE, probe, high, &row); break;
      }
      break;
    }
  }
  if (status) return status;
  return Land(h, io, row, k, keyOnly, lock);
}

/* What an insert and an update check first; *n: the length to write. */
int WriteChecks(BtrEngineFile *h, BtrIo *io, uint32_t *n)
{
  if (h->readOnly) return B_ACCESS_DENIED;
  const BtrFileDef &def = h->file->def;
  int k = io->keyNum;
  if (k >= (int)def.keys.size()) return B_INVALID_KEY_NUMBER;
  if (k >= 0 && (!io->key || def.keys[k].length > io->keySize)) return B_KEY_BUFFER_TOO_SHORT;
  return WriteLength(h, io, n);
}

int Insert(BtrEngineFile *h, BtrIo *io)
{
  uint32_t n;
  int status = WriteChecks(h, io, &n);
  if (status) return status;
  const BtrFileDef &def = h->file->def;
  int k = io->keyNum;
  RecordKeys rk;
  const uint8_t *record = (const uint8_t *)io->data;
  EncodeRecordKeys(def, record, &rk);
  uint32_t id = 0;
  BtrLib()->writeStamp++;
  status = BtrStoreInsert(h->file->store, record, n, rk.blobs, &id);
  if (status) return status;
  h->id = id;
  h->hasRecord = 1;
  h->deleted = 0;
  if (k >= 0) {
    uint16_t sl = 0;
    const uint8_t *stored = def.keys[k].duplicates ? BtrStoreWrittenKey(h->file->store, k, &sl) : rk.blobs[k].data;
    if (!def.keys[k].duplicates) sl = rk.blobs[k].length;
    SetStored(h, k, stored, sl);
    BtrKeyFromRecord(def.keys[k], record, io->key);
  }
  return B_OK;
}

int Update(BtrEngineFile *h, BtrIo *io)
{
  if (h->readOnly) return B_ACCESS_DENIED;
  if (!h->hasRecord || h->deleted) return B_INVALID_POSITIONING;
  uint32_t n;
  int status = WriteChecks(h, io, &n);
  if (status) return status;
  const BtrFileDef &def = h->file->def;
  int k = io->keyNum;
  uint32_t id = h->id;
  int taken;
  if (!GuardWrite(h, id, &taken)) return B_RECORD_LOCKED;
  const uint8_t *record = (const uint8_t *)io->data;
  RecordKeys rk;
  EncodeRecordKeys(def, record, &rk);
  /* The stored values: unchanged keys keep theirs (and their place among
   * duplicates); a key that may not change must not. */
  static uint8_t old[BTR_MAX_KEYS][BTR_MAX_KEY + BTR_DUP_SUFFIX];
  {
    BtrStoreRow row;
    status = BtrStoreFetch(h->file->store, id, &row);
    if (status == B_INVALID_RECORD_ADDRESS) status = B_CONFLICT;
    for (size_t i = 0; status == B_OK && i < def.keys.size(); i++) {
      uint16_t sl;
      const uint8_t *stored = row.Key((int)i, &sl);
      if (SameKey(def.keys[i], stored, sl, rk.blobs[i])) {
        if (stored) {
          memcpy(old[i], stored, sl);
          rk.blobs[i] = BtrKeyBlob{old[i], sl, 1};
        }
      } else if (!def.keys[i].modifiable) {
        status = B_MODIFIABLE_KEY_CHANGED;
      }
    }
  }
  BtrLib()->writeStamp++;
  if (status == B_OK) status = BtrStoreUpdate(h->file->store, id, record, n, rk.blobs);
  AfterWrite(h, id, taken, status);
  if (status) return status;
  if (k < 0) k = h->keyNum;
  if (k >= 0) {
    uint16_t sl = rk.blobs[k].length;
    const uint8_t *stored = rk.blobs[k].data;
    if (def.keys[k].duplicates && !rk.blobs[k].kept) stored = BtrStoreWrittenKey(h->file->store, k, &sl);
    SetStored(h, k, stored, sl);
    if (io->key && def.keys[k].length <= io->keySize) BtrKeyFromRecord(def.keys[k], record, io->key);
  }
  return B_OK;
}

int Delete(BtrEngineFile *h)
{
  if (h->readOnly) return B_ACCESS_DENIED;
  if (!h->hasRecord || h->deleted) return B_INVALID_POSITIONING;
  uint32_t id = h->id;
  int taken;
  if (!GuardWrite(h, id, &taken)) return B_RECORD_LOCKED;
  BtrLib()->writeStamp++;
  int status = BtrStoreDelete(h->file->store, id);
  AfterWrite(h, id, taken, status);
  if (status) return status;
  /* The place stays: next and previous go on from where the record stood. */
  h->hasRecord = 0;
  h->deleted = 1;
  return B_OK;
}

int Stat(BtrEngineFile *h, BtrIo *io)
{
  uint32_t count = 0;
  int status = BtrStoreCount(h->file->store, &count);
  if (status) return status;
  std::string spec = BtrDefToStat(h->file->def, count);
  uint32_t n = (uint32_t)spec.size();
  status = B_OK;
  if (n > io->capacity || !io->data) {
    status = B_DATA_BUFFER_TOO_SHORT;
    n = io->data ? io->capacity : 0;
  }
  if (n) memcpy(io->data, spec.data(), n);
  io->length = (uint32_t)spec.size();
  return status;
}

int GetDirect(BtrEngineFile *h, BtrIo *io, int lock)
{
  int k = io->keyNum;
  int status = CheckKey(h, io, k);
  if (status) return status;
  if (!io->data || io->capacity < 4) return B_DATA_BUFFER_TOO_SHORT;
  uint32_t id;
  memcpy(&id, io->data, 4);
  if (id == 0) return B_INVALID_RECORD_ADDRESS;
  BtrStoreRow row;
  status = BtrStoreFetch(h->file->store, id, &row);
  if (status) return status;
  return Land(h, io, row, k, 0, lock);
}

int Step(BtrEngineFile *h, int op, BtrIo *io, int lock)
{
  BtrStoreRow row;
  int status;
  switch (op) {
    case B_STEP_FIRST: status = BtrStoreStep(h->file->store, BSTEP_FIRST, 0, &row); break;
    case B_STEP_LAST: status = BtrStoreStep(h->file->store, BSTEP_LAST, 0, &row); break;
    default: {
      if (!h->hasRecord && !h->deleted) return B_INVALID_POSITIONING;
      int forward = op == B_STEP_NEXT;
      if (!lock) {
        status = FromAhead(h, io, -1, forward, 0);
        if (status >= 0) return status;
        return FetchAhead(h, io, -1, forward, 0, nullptr, 0);
      }
      status = BtrStoreStep(h->file->store, forward ? BSTEP_NEXT : BSTEP_PREV, h->id, &row);
      break;
    }
  }
  if (status) return status;
  return Land(h, io, row, -1, 0, lock);
}

}  // namespace

int BtrEngineOperation(BtrEngineFile *h, int operation, BtrIo *io)
{
  if (BtrIsTransaction(operation)) return BtrEngineTransaction(operation);
  if (!h || !h->file) return B_FILE_NOT_OPEN;
  int lock = 0, op = operation;
  int bias = op - BtrUnbiased(op);
  if (bias >= B_SINGLE_WAIT_LOCK && bias <= B_MULTIPLE_NOWAIT_LOCK) {
    /* wait (1) or no-wait (2); multiple locks are taken as single ones */
    lock = bias == B_SINGLE_WAIT_LOCK || bias == B_MULTIPLE_WAIT_LOCK ? 1 : 2;
    op -= bias;
  }
  int keyOnly = 0;
  if (BtrIsKeyOnly(op)) {
    keyOnly = 1;
    op -= B_KEY_ONLY;
  }
  switch (op) {
    case B_INSERT: return Insert(h, io);
    case B_UPDATE: return Update(h, io);
    case B_DELETE: return Delete(h);
    case B_GET_EQUAL:
    case B_GET_NEXT:
    case B_GET_PREVIOUS:
    case B_GET_GREATER:
    case B_GET_GE:
    case B_GET_LESS:
    case B_GET_LE:
    case B_GET_FIRST:
    case B_GET_LAST: return GetByKey(h, op, io, keyOnly, lock);
    case B_STAT: return Stat(h, io);
    case B_GET_POSITION:
      if (!h->hasRecord) return B_INVALID_POSITIONING;
      if (!io->data || io->capacity < 4) return B_DATA_BUFFER_TOO_SHORT;
      memcpy(io->data, &h->id, 4);
      io->length = 4;
      return B_OK;
    case B_GET_DIRECT: return GetDirect(h, io, lock);
    case B_STEP_NEXT:
    case B_STEP_FIRST:
    case B_STEP_LAST:
    case B_STEP_PREVIOUS: return Step(h, op, io, lock);
    case B_UNLOCK:
    case B_RESET:
      DropHandleLock(h);
      return B_OK;
    default: return B_INVALID_OPERATION;
  }
}

void BtrLibReset(void)
{
  BtrGuard guard;
  BtrLibState *g = BtrLib();
  if (BtrStoreInTransaction()) BtrStoreRollback();
  g->writeStamp++;
  g->transactionLocks.clear();
  g->rawReadFault = nullptr;
  for (BtrEngineFile *h : g->handles) {
    h->file = nullptr;
    h->holdsLock = 0;
  }
  for (auto &r : g->raw) {
    for (size_t i = 0; i < g->handles.size(); i++)
      if (g->handles[i] == r.second) g->handles.erase(g->handles.begin() + i);
    delete r.second;
  }
  g->raw.clear();
  while (!g->files.empty()) {
    g->files.back()->users = 0;
    DestroyFile(g->files.back());
  }
  BtrStoreReset();
  g->waitLockMs = BTR_WAIT_LOCK_MS;
  g->report = nullptr;
  g->attestEraser = nullptr;
}
