/* The record class over the engine: the object's record block and key
 * buffer, its file in the data folder, and the Btrieve operations. */
#include "maker/qxbtrcl/BtrBase.h"

#include <stdio.h>
#include <string.h>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"

// Ties a record buffer and a key buffer to one Btrieve file and passes operations to the engine.
// Index is the main path: it sends transactions, open, create and close their own ways, and for
// the rest fills a BtrIo, runs the engine and takes back length, position and status. BtrRawCall
// serves callers that hold only a position block, finding the handle in a table of the library's
// shared state. Engine calls are made within a BtrGuard. The program may reallocate the record
// block, so its handle and size are looked up from pRec at each use.
BtrBase::BtrBase(HWND owner, const BtrFileSpec *spec)
    : RecLen(0), pRec(nullptr), KeyNum(0), spec_(spec), owner_(owner), file_(nullptr), hRec_(nullptr),
      position_(0), currency_(nullptr), keyPtr_(nullptr), keySize_(0), lastStatus_(0)
{
  memset(KeyBuf, 0, sizeof KeyBuf);
  path_[0] = 0;
  size_t size = spec && spec->recordLength ? spec->recordLength : 1;
  hRec_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (hRec_) pRec = GlobalLock(hRec_);
  if (spec) RecLen = spec->recordLength;
}

BtrBase::~BtrBase()
{
  {
    BtrGuard guard;
    BtrEngineClose(file_);
    file_ = nullptr;
  }
  // pRec is asked first because the block may have been reallocated since hRec_ was stored; hRec_
  // serves when pRec is null.
  HGLOBAL h = pRec ? GlobalHandle(pRec) : hRec_;
  if (h) {
    GlobalUnlock(h);
    GlobalFree(h);
  }
  pRec = nullptr;
  hRec_ = nullptr;
}

/* The block that rec points into now (the program may have reallocated it)
 * and its size; 0 and no block for a null pointer or a buffer of the
 * program's own. */
static size_t BlockOf(const void *rec, HGLOBAL *held)
{
  *held = rec ? GlobalHandle(rec) : nullptr;
  return *held ? GlobalSize(*held) : 0;
}

size_t BtrBase::RecordCapacity() const
{
  HGLOBAL held;
  return BlockOf(pRec, &held);
}

/* What a buffer of the program's own (pRec outside any global block) is
 * taken to hold: the class's record length. */
static size_t OwnBufferSize(const BtrBase *t)
{
  return t->pRec && t->Spec() ? t->Spec()->recordLength : 0;
}

// Never shrinks the record. A program's own buffer that is too small is copied into a new block
// and left unfreed, as it belongs to the program. pRec may change, so pointers into the record
// must be taken again afterwards.
int BtrBase::GrowRecord(size_t size)
{
  if (size == 0) size = 1;
  HGLOBAL h = nullptr;
  size_t have = BlockOf(pRec, &h);
  if (h && have >= size) return 1;
  if (!h) {
    have = OwnBufferSize(this);
    if (pRec && have >= size) return 1;
    HGLOBAL n = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!n) return 0;
    void *p = GlobalLock(n);
    if (pRec && have) memcpy(p, pRec, have);
    pRec = p;
    hRec_ = n;
    return 1;
  }
  // The lock is released so that the movable block can move while it grows.
  GlobalUnlock(h);
  HGLOBAL n = GlobalReAlloc(h, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!n) {
    // A failed reallocation leaves the old block valid; locking it again keeps the old record
    // usable.
    pRec = GlobalLock(h);
    return 0;
  }
  hRec_ = n;
  pRec = GlobalLock(n);
  return pRec != nullptr;
}

int BtrBase::EnsureRecordCapacity(size_t size)
{
  // A buffer of the program's own has capacity 0 here, so GrowRecord judges it by the class's
  // record length.
  if (pRec && RecordCapacity() >= size) return 1;
  return GrowRecord(size) && pRec ? 1 : 0;
}

int BtrBase::IsOpen() const { return file_ && file_->file ? 1 : 0; }

const char *BtrBase::FilePath() const
{
  // The path is built once and kept until path_ is emptied, as Cree and Open do.
  if (!path_[0] && spec_ && spec_->fileName) {
    const char *dir = Vizova_DataDir();
    char *p = const_cast<char *>(path_);
    snprintf(p, MAX_PATH, "%s%s", dir ? dir : "", spec_->fileName);
  }
  return path_;
}

// With a null buffer, Index goes back to BTR_KEYBUF_SIZE as the key size.
void BtrBase::UseKeyBuffer(void *buffer, uint16_t size)
{
  keyPtr_ = (char *)buffer;
  keySize_ = buffer ? size : 0;
}

long BtrBase::BtrLastEnreg()
{
  BtrGuard guard;
  return IsOpen() ? BtrEngineLastRecord(file_) : 0;
}

int BtrBase::Reserve2() { return 0; }

int BtrBase::InitCreation() { return 0; }

int BtrBase::Cree()
{
  BtrFileDef def;
  int status = BtrDefFromSpec(spec_, &def);
  if (status == B_OK) {
    path_[0] = 0;
    BtrGuard guard;
    status = BtrEngineCreate(FilePath(), def, 0);
  }
  lastStatus_ = status;
  return status;
}

// On a file already open this answers B_OK and ignores mode; a new mode needs a close first.
int BtrBase::Open(int, int mode)
{
  if (IsOpen()) return lastStatus_ = B_OK;
  BtrGuard guard;
  if (file_) { /* left over from a reset of the library */
    BtrEngineClose(file_);
    file_ = nullptr;
  }
  path_[0] = 0; /* the data folder may have changed since the last open */
  BtrFileDef def;
  int status = BtrDefFromSpec(spec_, &def);
  if (status == B_OK && !spec_->fileName) status = B_INVALID_FILENAME;
  if (status == B_OK)
    status = BtrEngineOpenOrCreate(FilePath(), mode, spec_->createWhenMissing ? &def : nullptr, &file_);
  /* The file's own record length holds (a practice's file may differ from the class). */
  if (status == B_OK) EnsureRecordCapacity(file_->file->def.recordLength);
  lastStatus_ = status;
  return status;
}

int BtrBase::AfficheErreur(int)
{
  BtrErrorReportFn report;
  {
    BtrGuard guard;
    // Only the pointer is read under the guard. The report runs after the guard's scope, so a slow
    // one does not hold it.
    report = BtrLib()->report;
  }
  return report ? report(lastStatus_, FilePath()) : 0;
}

int BtrBase::IndexLen(int operation, int dataLength, int keyNumber, int flags)
{
  // RecLen has 16 bits: 65536 would turn into 0. A refused length leaves RecLen unchanged and runs
  // no operation.
  if (dataLength < 0 || dataLength > 0xFFFF) return lastStatus_ = B_DATA_BUFFER_TOO_SHORT;
  RecLen = (uint16_t)dataLength;
  return Index(operation, keyNumber, flags);
}

int BtrBase::Index(int operation, int keyNumber, int)
{
  int base = BtrUnbiased(operation);
  // Transactions belong to no single file, so they work even while this one is closed.
  if (BtrIsTransaction(operation)) {
    BtrGuard guard;
    return lastStatus_ = BtrEngineTransaction(operation);
  }
  // For an open, keyNumber carries the mode; returning here keeps it out of KeyNum.
  if (operation == B_OPEN) return Open(0, keyNumber);
  if (operation == B_CREATE) return Cree();
  KeyNum = keyNumber;
  if (!IsOpen()) return lastStatus_ = B_TABLE_NOT_OPEN;
  if (operation == B_CLOSE) {
    BtrGuard guard;
    BtrEngineClose(file_);
    file_ = nullptr;
    return lastStatus_ = B_OK;
  }
  HGLOBAL held;
  size_t capacity = BlockOf(pRec, &held);
  if (held) hRec_ = held;
  else capacity = OwnBufferSize(this);
  BtrIo io;
  io.data = pRec;
  io.capacity = (uint32_t)(capacity > 0xFFFFFFFFu ? 0xFFFFFFFFu : capacity);
  int writes = base == B_INSERT || base == B_UPDATE;
  // A write passes RecLen, a read the whole capacity: with a block of 512 bytes and RecLen 100, an
  // insert passes 100 and a get 512.
  io.length = writes ? RecLen : io.capacity;
  io.key = (uint8_t *)KeyBuffer();
  io.keySize = keyPtr_ ? keySize_ : (uint16_t)BTR_KEYBUF_SIZE;
  io.keyNum = keyNumber;
  int status;
  {
    BtrGuard guard;
    status = BtrEngineOperation(file_, operation, &io);
    // A record too long for the buffer still counts as reached, so its position is kept as well.
    if ((status == B_OK || status == B_DATA_BUFFER_TOO_SHORT) && file_->hasRecord) position_ = file_->id;
  }
  int reads = !writes && base != B_DELETE && base != B_UNLOCK && base != B_RESET && !BtrIsKeyOnly(base);
  // RecLen follows only operations that return data, so an update after a get writes back the
  // length that was read. The status B_DATA_BUFFER_TOO_SHORT updates it too.
  if (reads && (status == B_OK || status == B_DATA_BUFFER_TOO_SHORT))
    RecLen = (uint16_t)(io.length > 0xFFFF ? 0xFFFF : io.length);
  return lastStatus_ = status;
}

/* ---- the raw call ---- */

namespace {

/* What a position block holds: a mark and the number of its handle. */
const uint32_t kPosMark = 0x42505851; /* "QXPB" */

// The block is the caller's memory, so both the mark and the number must match. A copy of a closed
// block still has its mark but no longer finds its number. Callers must hold the guard, as the
// table is shared.
BtrEngineFile *RawHandle(void *posBlock, uint32_t *number)
{
  *number = 0;
  if (!posBlock) return nullptr;
  uint32_t mark, n;
  memcpy(&mark, posBlock, 4);
  memcpy(&n, (char *)posBlock + 4, 4);
  if (mark != kPosMark) return nullptr;
  auto it = BtrLib()->raw.find(n);
  if (it == BtrLib()->raw.end()) return nullptr;
  *number = n;
  return it->second;
}

void RawForget(void *posBlock)
{
  uint32_t n;
  BtrEngineFile *h = RawHandle(posBlock, &n);
  if (!h) return;
  BtrLib()->raw.erase(n);
  BtrEngineClose(h);
  // Clearing the mark makes later calls with this block answer B_FILE_NOT_OPEN until it is opened
  // again.
  memset(posBlock, 0, BTR_POSBLOCK_SIZE);
}

/* The zero-terminated path of an open or a create, at most MAX_PATH. */
int RawPath(const void *keyBuf, char *path)
{
  if (!keyBuf) return 0;
  const char *k = (const char *)keyBuf;
  size_t n = strnlen(k, MAX_PATH);
  // The longest path accepted is MAX_PATH - 1 characters, which leaves room for the ending zero
  // copied below.
  if (n == 0 || n >= MAX_PATH) return 0;
  memcpy(path, k, n + 1);
  return 1;
}

}  // namespace

int BtrRawCall(int operation, void *posBlock, void *data, uint16_t *dataLength, void *keyBuf, int keyNumber)
{
  BtrGuard guard;
  BtrLibState *g = BtrLib();
  if (BtrIsTransaction(operation)) return BtrEngineTransaction(operation);
  char path[MAX_PATH];
  switch (operation) {
    case B_OPEN: {
      if (!posBlock) return B_INVALID_OPERATION;
      if (!RawPath(keyBuf, path)) return B_INVALID_FILENAME;
      // A block opened twice first gives up its earlier handle, which nothing could reach once the
      // number is overwritten. This happens even if the new open then fails.
      RawForget(posBlock);
      BtrEngineFile *h = nullptr;
      int status = BtrEngineOpen(path, keyNumber, &h);
      if (status) return status;
      uint32_t n = g->nextRaw++;
      // Numbering restarts at 1 after 4294967295, so 0 is not given to a handle.
      if (g->nextRaw == 0) g->nextRaw = 1;
      g->raw[n] = h;
      memset(posBlock, 0, BTR_POSBLOCK_SIZE);
      memcpy(posBlock, &kPosMark, 4);
      memcpy((char *)posBlock + 4, &n, 4);
      return B_OK;
    }
    case B_CREATE: {
      if (!RawPath(keyBuf, path)) return B_INVALID_FILENAME;
      if (!data || !dataLength) return B_INVALID_DESCRIPTOR;
      BtrFileDef def;
      int status = BtrDefFromStat(data, *dataLength, &def);
      if (status) return status;
      return BtrEngineCreate(path, def, keyNumber != -1);
    }
    case B_CLOSE:
    case B_RESET: {
      uint32_t n;
      // A reset with no open handle succeeds, whereas a close reports it.
      if (!RawHandle(posBlock, &n)) return operation == B_RESET ? B_OK : B_FILE_NOT_OPEN;
      RawForget(posBlock);
      return B_OK;
    }
    default: break;
  }
  uint32_t n;
  BtrEngineFile *h = RawHandle(posBlock, &n);
  if (!h || !h->file) return B_FILE_NOT_OPEN;
  BtrIo io;
  io.data = data;
  // Without both a buffer and a length the engine is offered no data space.
  io.capacity = dataLength && data ? *dataLength : 0;
  io.length = io.capacity;
  io.key = (uint8_t *)keyBuf;
  // The raw call carries no key length, so keyBuf must have room for the file's longest key.
  io.keySize = keyBuf ? h->file->def.maxKeyLength : 0;
  io.keyNum = keyNumber;
  int status = BtrEngineOperation(h, operation, &io);
  int base = BtrUnbiased(operation);
  int writes = base == B_INSERT || base == B_UPDATE || base == B_DELETE || base == B_UNLOCK;
  if (dataLength && !writes && (status == B_OK || status == B_DATA_BUFFER_TOO_SHORT) && !BtrIsKeyOnly(base))
    *dataLength = (uint16_t)(io.length > 0xFFFF ? 0xFFFF : io.length);
  // The hook's answer replaces the status after the length has been stored; inserts, updates,
  // deletes and unlocks bypass it.
  if (g->rawReadFault && !writes) status = g->rawReadFault(operation, status);
  return status;
}

void BtrSetRawReadFault(BtrRawReadFaultFn fault)
{
  BtrGuard guard;
  BtrLib()->rawReadFault = fault;
}

// The guard ends with the constructor, while the hold lasts until the object is destroyed.
BtrReadHold::BtrReadHold()
{
  BtrGuard guard;
  BtrStoreHoldReads(1);
}

BtrReadHold::~BtrReadHold()
{
  BtrGuard guard;
  BtrStoreHoldReads(0);
}

void BtrSetErrorReport(BtrErrorReportFn report)
{
  BtrGuard guard;
  BtrLib()->report = report;
}

void BtrSetAttestationEraser(BtrAttestEraseFn erase)
{
  BtrGuard guard;
  BtrLib()->attestEraser = erase;
}

// Answers 0 when no eraser is set; the eraser runs outside the guard, like the error report.
int SupprimeAttest(HWND owner, long patientNumber)
{
  BtrAttestEraseFn erase;
  {
    BtrGuard guard;
    erase = BtrLib()->attestEraser;
  }
  return erase ? erase(owner, patientNumber) : 0;
}
