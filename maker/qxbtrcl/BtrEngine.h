/* Inside of the record library: the engine's process-wide state (one
 * struct, reset for tests; the store keeps its own in BtrStore.cpp), the
 * files open in the process, and the per-object handle (BtrEngineFile:
 * which file, the position on it, the record it locks).
 *
 * Record locks are byte-range locks (LockFileEx) on a handle of the record
 * file itself, one byte per physical position far beyond the data: the system
 * drops them when a process ends or is killed, so a crashed workstation
 * leaves nothing locked. Within one process a lock never blocks (callers lock
 * through one table object and write through another). A shared lock on one
 * more byte marks the file open; an exclusive open takes it exclusively. */
#ifndef MAKER_QXBTRCL_BTRENGINE_H
#define MAKER_QXBTRCL_BTRENGINE_H

#include <windows.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "maker/qxbtrcl/BtrBase.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrKeys.h"
#include "maker/qxbtrcl/BtrStore.h"

/* One record file open in the process, shared by every object on it. */
struct BtrOpenFile {
  std::string path;       /* as first opened */
  std::string identity;   /* full path, upper case */
  BtrStoreFile *store = nullptr;
  BtrFileDef def;
  int users = 0;
  HANDLE lockHandle = INVALID_HANDLE_VALUE;
  int exclusive = 0;
  /* Records this process has locked, and the object holding each
   * (null: kept until the transaction ends). */
  std::unordered_map<uint32_t, BtrEngineFile *> locks;
};

/* The per-object handle: one per table object or raw position block. */
class BtrEngineFile {
public:
  BtrOpenFile *file = nullptr;
  int readOnly = 0;
  /* Physical currency: the current record (or, after a delete, where it was). */
  uint32_t id = 0;
  int hasRecord = 0;      /* id designates a record read or written */
  int deleted = 0;        /* the current record was deleted: id and key say where */
  /* Logical currency: key path and the stored value of the current record. */
  int keyNum = -1;
  uint8_t stored[BTR_MAX_KEY + BTR_DUP_SUFFIX];
  uint16_t storedLength = 0;
  int hasStored = 0;      /* 0: the record is not on that key path (null key) */
  /* The single-record lock this object holds. */
  uint32_t lockedId = 0;
  int holdsLock = 0;
  /* Rows read ahead for get next / get previous without a lock (and the
   * steps, path -1): served while the object stays where the last one left
   * it, nothing was written in this process since, and the file's change
   * mark says that no other workstation wrote to it either. */
  BtrRowBatch ahead;
  size_t aheadNext = 0;
  int aheadPath = -2;       /* -2: nothing read ahead */
  int aheadForward = 1;
  uint64_t aheadStamp = 0;
  uint32_t aheadMark = 0;   /* the file's change mark when the rows were read */
  unsigned aheadBatch = 0;
  uint32_t aheadServed = 0;
};

/* What an operation reads and writes besides the handle. */
struct BtrIo {
  void *data;          /* record buffer */
  uint32_t capacity;   /* bytes the buffer holds */
  uint32_t length;     /* in: length to write; out: length read */
  uint8_t *key;        /* key buffer */
  uint16_t keySize;
  int keyNum;
};

enum { BTR_WAIT_LOCK_MS = 3000 };   /* a wait lock (+100) gives up with 84 after this */

/* The engine's state. The entry guard's critical section covers the store too. */
/* Test seam: every read of the raw call (a step or a get) answers
 * fault(operation, status) in place of its own status, the record and its
 * length as read; so a test makes chosen reads of a walk answer 2 or 54. */
typedef int (*BtrRawReadFaultFn)(int operation, int status);
void BtrSetRawReadFault(BtrRawReadFaultFn fault); /* null: none; BtrLibReset clears it */

struct BtrLibState {
  CRITICAL_SECTION lock;
  std::vector<BtrOpenFile *> files;
  std::vector<BtrEngineFile *> handles;   /* every handle alive, open or left over from a reset */
  std::vector<std::pair<BtrOpenFile *, uint32_t>> transactionLocks;
  int waitLockMs = BTR_WAIT_LOCK_MS;
  uint64_t writeStamp = 0;  /* grows with every write and transaction of the process */
  std::map<uint32_t, BtrEngineFile *> raw;
  uint32_t nextRaw = 1;
  BtrErrorReportFn report = nullptr;
  BtrAttestEraseFn attestEraser = nullptr;
  BtrRawReadFaultFn rawReadFault = nullptr;
};

BtrLibState *BtrLib(void);
/* Closes every file and the connection and restores the default settings
 * (tests). Objects still alive answer 666 afterwards. */
void BtrLibReset(void);
/* Test seam: busy time of the store and patience of a wait lock. */
void BtrLibSetTimeouts(int busyMs, int waitLockMs);

/* Entry guard: the library is driven from one thread at a time. */
class BtrGuard {
public:
  BtrGuard() { EnterCriticalSection(&BtrLib()->lock); }
  ~BtrGuard() { LeaveCriticalSection(&BtrLib()->lock); }
};

/* The engine (BtrEngine.cpp). Statuses are Btrieve's. */
int BtrEngineOpen(const char *path, int mode, BtrEngineFile **handle);
/* Opens, creating the file from def first when it is missing and def is given. */
int BtrEngineOpenOrCreate(const char *path, int mode, const BtrFileDef *def, BtrEngineFile **handle);
void BtrEngineClose(BtrEngineFile *handle);
int BtrEngineCreate(const char *path, const BtrFileDef &def, int replace);
int BtrEngineOperation(BtrEngineFile *handle, int operation, BtrIo *io);
int BtrEngineTransaction(int operation);
long BtrEngineLastRecord(BtrEngineFile *handle);

/* Locks (BtrLocks.cpp): 1 when taken. */
HANDLE BtrLockOpenHandle(const char *path);
int BtrLockTakeOpen(HANDLE h, int exclusive);
void BtrLockDropOpen(HANDLE h);
int BtrLockTakeRecord(HANDLE h, uint32_t id, int waitMs);
void BtrLockDropRecord(HANDLE h, uint32_t id);

#endif
