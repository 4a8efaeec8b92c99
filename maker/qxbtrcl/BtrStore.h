/* The store: every SQL statement of the record library is behind this narrow
 * interface, so that a database server could later stand behind the same
 * classes.
 *
 * One SQLite connection per process. Its main database is an empty file,
 * BTR_STORE_MAIN_NAME, in the data folder (it is never written: it only gives
 * multi-file commits their super-journal, which every workstation must see);
 * each open record file is attached to it, so that one transaction spans
 * them all. Files are in rollback-journal mode (DELETE): a commit over several
 * files is atomic even when the process is killed in the middle.
 *
 * Other workstations go on reading while a transaction is open: until its
 * commit the writer holds only SQLite's RESERVED lock on each file it wrote,
 * because the pages it changed stay in its memory instead of spilling into
 * the file (which would take the EXCLUSIVE lock at once). Readers then wait
 * only while the commit itself writes (at most the busy time, else 85).
 * Memory bound: up to BTR_STORE_SPILL_BYTES of changed pages per file a
 * transaction writes, besides SQLite's usual cache of about 2 MB per open
 * file; the pages go back when the transaction ends. A transaction that
 * changes more than that in one file starts writing that file early, and
 * other workstations then wait for its end (85 after the busy time).
 * The program's own transactions stay far below the bound.
 *
 * A record file holds two tables: qx_meta (its description, in the Stat
 * layout) and rec (id = the 4-byte physical position, data = the record,
 * ck = the CRC-32 of the record, checked at every read, k0..kn = the encoded
 * key values, NULL for a null key). Each key has one
 * UNIQUE index; a key with duplicates carries an 8-byte sequence suffix. */
#ifndef MAKER_QXBTRCL_BTRSTORE_H
#define MAKER_QXBTRCL_BTRSTORE_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrKeys.h"

#define BTR_STORE_MAIN_NAME "QXBTRCL.SYS"

enum {
  BTR_STORE_BUSY_MS = 5000,                  /* default busy time */
  BTR_STORE_SPILL_BYTES = 64 * 1024 * 1024,  /* changed pages kept in memory per file */
  BTR_STORE_READ_HOLD_MS = 20                /* the longest a held read transaction stays open */
};
/* How much of a file on a local disk is read through a mapped view rather
 * than by a system call per page (a page then costs a memory read, not a
 * call to the system); less in the 32-bit build, whose address space is
 * short. Over a network share every page is read from the file. */
#define BTR_STORE_MAP_BYTES (sizeof(void *) > 4 ? 256u * 1024 * 1024 : 32u * 1024 * 1024)

struct sqlite3_stmt;
struct BtrStoreFile;

/* One encoded key value of a record to write; data null: the key is null. */
struct BtrKeyBlob {
  const uint8_t *data;   /* encoded value without the duplicate sequence */
  uint16_t length;
  int kept;              /* update: data is the stored value, left as it is */
};

/* A row that a read found. The pointers stay valid while the row lives;
 * the row must not outlive the next store call on its file. */
class BtrStoreRow {
public:
  BtrStoreRow() {}
  ~BtrStoreRow() { Release(); }
  uint32_t id = 0;
  const uint8_t *data = nullptr;
  uint32_t length = 0;
  /* The stored (encoded) value of key k, null for a null key. A row that a
   * seek on key k found carries that key only (its statement reads no other). */
  const uint8_t *Key(int k, uint16_t *length) const;
  void Release();
  sqlite3_stmt *st_ = nullptr;  /* the statement that holds the row */
  int onlyKey_ = -1;            /* >= 0: the one key the statement reads, in column 3 */
private:
  BtrStoreRow(const BtrStoreRow &) = delete;
  BtrStoreRow &operator=(const BtrStoreRow &) = delete;
};

enum BtrSeekHow { BSEEK_GE, BSEEK_GT, BSEEK_LE, BSEEK_LT, BSEEK_FIRST, BSEEK_LAST };
enum BtrStepHow { BSTEP_FIRST, BSTEP_LAST, BSTEP_NEXT, BSTEP_PREV };

/* Every function answers a Btrieve status. */

/* Attaches an existing record file and reads its definition. 30 when the
 * file is not a record file, 2 when it is damaged, 85 when it stays locked. */
int BtrStoreOpen(const char *path, BtrStoreFile **file, BtrFileDef *def);
/* Detaches (once the transaction in progress, if any, has ended). */
void BtrStoreClose(BtrStoreFile *file);
/* Builds a new file beside the path and moves it in place (replace: over an
 * existing one). 59 when the file exists and replace is 0. */
int BtrStoreCreate(const char *path, const BtrFileDef &def, int replace);

int BtrStoreInsert(BtrStoreFile *f, const void *data, uint32_t length, const BtrKeyBlob *keys, uint32_t *id);
/* 80 (conflict) when the record is gone. */
int BtrStoreUpdate(BtrStoreFile *f, uint32_t id, const void *data, uint32_t length, const BtrKeyBlob *keys);
int BtrStoreDelete(BtrStoreFile *f, uint32_t id);
/* 0, or 43 when no record has that position. */
int BtrStoreFetch(BtrStoreFile *f, uint32_t id, BtrStoreRow *row);
/* Key order of key k from an encoded value: 0, or 9 when nothing lies there. */
int BtrStoreSeek(BtrStoreFile *f, int k, BtrSeekHow how, const uint8_t *value, size_t length, BtrStoreRow *row);
/* Physical order from position `from`: 0, or 9. */
int BtrStoreStep(BtrStoreFile *f, BtrStepHow how, uint32_t from, BtrStoreRow *row);
/* Rows that follow a value on key k (k -1: positions after `from`), in
 * order (forward) or in reverse, copied out: at most `max` rows, stopping
 * once `maxBytes` are held, or before a row that cannot be read. 0, 9 when
 * none, or the error of the first row. */
struct BtrRowBatch {
  struct Entry {
    uint32_t id;
    size_t data;          /* offsets in bytes */
    uint32_t dataLength;
    size_t key;
    uint16_t keyLength;   /* 0: no key (physical order) */
  };
  std::vector<uint8_t> bytes;
  std::vector<Entry> rows;
};
int BtrStoreSeekMany(BtrStoreFile *f, int k, int forward, const uint8_t *value, size_t length, uint32_t from,
                     unsigned max, size_t maxBytes, BtrRowBatch *out);
/* After an insert or update: the stored value made for key k when it allows
 * duplicates and was written anew (null otherwise). */
const uint8_t *BtrStoreWrittenKey(BtrStoreFile *f, int k, uint16_t *length);
/* A mark that changes whenever a workstation commits a change to the file,
 * read without taking any lock (so, cheaply): rows copied out while the mark
 * was m are still the file's as long as the mark reads m. Read it before the
 * rows. 0, or an error when the file cannot tell. */
int BtrStoreChangeMark(BtrStoreFile *f, uint32_t *mark);
int BtrStoreCount(BtrStoreFile *f, uint32_t *count);
int BtrStoreMaxId(BtrStoreFile *f, uint32_t *id);

/* The process's transaction over every attached file. Begin takes the write
 * lock of each (waiting up to the busy time, else 85). */
int BtrStoreBegin(void);
int BtrStoreCommit(void);   /* a failed commit is rolled back and its status answered */
int BtrStoreRollback(void);
/* 1 while the transaction is open (also one begun before any file was open). */
int BtrStoreInTransaction(void);

/* Held reads. Each read of SQLite outside a transaction takes and gives back
 * the file's SHARED lock and checks for a journal: several system calls,
 * many times the read itself. While reads are held (hold 1 adds a holder,
 * 0 ends one), the reads of every file share one read transaction instead:
 * it is given back at the latest every BTR_STORE_READ_HOLD_MS (a commit of
 * another workstation waits for it that long at most, and is seen by the
 * next read), and before any write, transaction, attach or detach, so that
 * writes commit as they did. A read inside a write transaction is the
 * transaction's, as always. */
void BtrStoreHoldReads(int hold);
/* Gives the held read transaction back now (before a wait for a record lock). */
void BtrStoreReleaseReads(void);

/* How long a statement waits for another process's lock before 85. */
void BtrStoreSetBusyTimeout(int milliseconds);
/* Rolls back, detaches every file, closes the connection and restores the
 * default busy time (tests). */
void BtrStoreReset(void);

/* The path in UTF-8 (SQLite's form) from the program's ANSI text. */
std::string BtrAnsiToUtf8(const char *ansi);

#endif
