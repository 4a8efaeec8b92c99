/* qxbtrcl: the record-class library (the project's own, over SQLite).
 *
 * Every record file of the data folder is reached through an object of a
 * class derived from BtrBase. A table class declares its file once, in a
 * BtrFileSpec (file name, record length, keys); the program never passes a
 * file name. Objects are made with new (owner window, usually null), opened,
 * driven by Btrieve operation codes and key numbers, and deleted (which closes).
 *
 * The program reads and writes four fields directly:
 *   RecLen  data length of the next write; after a read, the length read
 *   pRec    locked pointer of a movable global-memory block holding the record;
 *           the program may grow it (GlobalUnlock, GlobalReAlloc, GlobalLock)
 *           and store the new pointer: the library finds the block again
 *           with GlobalHandle and reads at most GlobalSize bytes into it
 *           (RecordCapacity; EnsureRecordCapacity grows it)
 *   KeyNum  current key number
 *   KeyBuf  key buffer, filled before each keyed operation
 *
 * Operation codes, statuses, key types and sizes are Btrieve's, in
 * BtrCodes.h (included here). */
#ifndef MAKER_QXBTRCL_BTRBASE_H
#define MAKER_QXBTRCL_BTRBASE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrCodes.h"

struct BtrKeySeg {
  uint16_t offset;   /* in the record */
  uint16_t length;
  uint8_t type;      /* BtrKeyType */
  uint16_t flags;    /* BKF_DESCENDING, BKF_NOCASE */
};

struct BtrKeyDef {
  uint16_t flags;            /* BKF_DUPLICATES, BKF_MODIFIABLE, BKF_NULL */
  uint8_t segCount;
  const BtrKeySeg *segs;
};

struct BtrFileSpec {
  const char *fileName;      /* in the data folder: "CLIENTS.DAT" */
  uint16_t recordLength;     /* fixed length (variable records: the fixed part) */
  int variable;              /* 1: records may be longer than recordLength, up to 32766 */
  int createWhenMissing;     /* 1: Open creates a missing file and answers 0 */
  uint8_t keyCount;
  const BtrKeyDef *keys;
};

/* File description in the layout of the Stat (15) and Create (14)
 * operations: a 16-byte file part, then one 16-byte part per key segment,
 * the segments of a key in order, each but a key's last carrying
 * BSF_SEGMENTED. Stat answers exactly what Create takes, so a file can be
 * rebuilt from the statistics of another. */
#pragma pack(push, 1)
struct BtrStatFilePart {
  uint16_t recordLength;   /* fixed length */
  uint16_t pageSize;       /* kept as given at creation (4096 by default) */
  uint16_t keyCount;
  uint32_t recordCount;    /* stat: records in the file; create: ignored */
  uint16_t fileFlags;      /* BFF_VARIABLE */
  uint16_t reserved;
  uint16_t unusedPages;    /* stat: 0 */
};
struct BtrStatKeyPart {
  uint16_t position;       /* offset in the record + 1 */
  uint16_t length;
  uint16_t flags;          /* BSF_* */
  uint32_t uniqueCount;    /* stat: 0; create: ignored */
  uint8_t extendedType;    /* BET_* when flags has BSF_EXTENDED */
  uint8_t nullValue;       /* the null byte of a BSF_NULL key */
  uint16_t reserved;
  uint8_t manualKeyNumber;
  uint8_t acsNumber;
};
enum { BTR_SPEC_PARTS = 10 };
struct BtrRawCreateSpec {   /* the common 176-byte form: up to ten segments */
  BtrStatFilePart file;
  BtrStatKeyPart parts[BTR_SPEC_PARTS];
};
#pragma pack(pop)
static_assert(sizeof(BtrStatFilePart) == 16, "file part");
static_assert(sizeof(BtrStatKeyPart) == 16, "key part");
static_assert(sizeof(BtrRawCreateSpec) == 176, "create layout");
static_assert(offsetof(BtrStatFilePart, recordCount) == 6, "record count");
static_assert(offsetof(BtrStatKeyPart, flags) == 4, "key flags");
static_assert(offsetof(BtrStatKeyPart, extendedType) == 10, "extended type");

class BtrEngineFile; /* the library's inside */

class BtrBase {
public:
  /* Fields the program reads and writes directly, in this order. */
  uint16_t RecLen;
  void *pRec;
  int32_t KeyNum;
  char KeyBuf[BTR_KEYBUF_SIZE];

  BtrBase(HWND owner, const BtrFileSpec *spec);

  /* Virtual operations in slot order. */
  virtual ~BtrBase();                                        /* 0: closes the file */
  virtual long BtrLastEnreg();                               /* 1: number of the last record */
  virtual int Reserve2();                                    /* 2 */
  virtual int Cree();                                        /* 3: creates the file */
  virtual int InitCreation();                                /* 4 */
  virtual int AfficheErreur(int operation);                  /* 5: reports a failed operation */
  virtual int Index(int operation, int keyNumber, int flags); /* 6: runs an operation -> status */
  virtual int IndexLen(int operation, int dataLength, int keyNumber, int flags); /* 7 */
  virtual int Open(int reserved, int mode);                  /* 8: -> status */

  const BtrFileSpec *Spec() const { return spec_; }
  HWND Owner() const { return owner_; }
  int IsOpen() const;
  /* Full path of the file in the data folder. */
  const char *FilePath() const;
  /* Grows the record block to at least `size` bytes, keeping its content;
   * pRec is updated. Answers 1, 0 when the memory is not available. */
  int GrowRecord(size_t size);
  /* Bytes the record block holds: the block that pRec points into now (found
   * again with GlobalHandle, so a block the program reallocated counts),
   * sized with GlobalSize; 0 when there is none. */
  size_t RecordCapacity() const;
  /* 1 when the record block holds at least `size` bytes, grown to them with
   * GrowRecord when it held fewer (content kept, pRec updated); 0 when the
   * memory is not available (the block and its content stay as they were).
   * Both serve the program's checks before it copies a record into pRec. */
  int EnsureRecordCapacity(size_t size);
  /* Physical position (4 bytes) of the current record after a get or insert. */
  uint32_t Position() const { return position_; }
  /* A key longer than KeyBuf (up to BTR_MAX_KEY): the object then reads and
   * writes keys in the caller's buffer of `size` bytes (null: KeyBuf again).
   * A key that does not fit the buffer in use answers B_KEY_BUFFER_TOO_SHORT. */
  void UseKeyBuffer(void *buffer, uint16_t size);
  char *KeyBuffer() { return keyPtr_ ? keyPtr_ : KeyBuf; }
  /* Status of the last operation (what AfficheErreur reports). */
  int LastStatus() const { return lastStatus_; }

protected:
  const BtrFileSpec *spec_;
  HWND owner_;
  BtrEngineFile *file_;
  HGLOBAL hRec_;
  uint32_t position_;
  char path_[MAX_PATH];
  void *currency_;   /* unused: the position lives in file_ */
  char *keyPtr_;
  uint16_t keySize_;
  int lastStatus_;

private:
  BtrBase(const BtrBase &) = delete;
  BtrBase &operator=(const BtrBase &) = delete;
};

/* ordinal 583: the raw call, with its 128-byte position block.
 * Operation 0 (open) takes the path in keyBuf (zero-terminated) and the open
 * mode in keyNumber; 14 (create) a file description in data
 * (BtrRawCreateSpec, *dataLength bytes) and the path in keyBuf, replacing an
 * existing file unless keyNumber is -1 (then B_FILE_EXISTS); 15 (stat) fills
 * data with the file description and the record count. Record operations take
 * the record in data, its length (in: the buffer's size for reads) in
 * *dataLength, the key in keyBuf, which must hold the file's longest key.
 * 28 (reset) closes the file of that position block and drops its locks;
 * other files of the process stay open. */
int BtrRawCall(int operation, void *posBlock, void *data, uint16_t *dataLength, void *keyBuf, int keyNumber);

/* While a holder lives, the process's reads (of every file) share one read
 * transaction of the store instead of paying the file locks each: for a
 * walk that reads many records in a row (a search reading each candidate's
 * record). Another workstation's commit waits for it at most
 * BTR_STORE_READ_HOLD_MS (BtrStore.h) and shows at the next read; writes,
 * transactions, opens and closes end it first and run as without it. One
 * thread, as every call of the library; holders may nest. */
class BtrReadHold {
public:
  BtrReadHold();
  ~BtrReadHold();
private:
  BtrReadHold(const BtrReadHold &) = delete;
  BtrReadHold &operator=(const BtrReadHold &) = delete;
};

/* Transactions span every file open in the process: begin (19 or 1019),
 * end (20), abort (21) through BtrRawCall with a null position block. */

/* The report that AfficheErreur gives for the object's last status (the
 * program installs ErrBtrv here at start-up: the library itself shows
 * nothing). path: the file's full path. */
typedef int (*BtrErrorReportFn)(int status, const char *path);
void BtrSetErrorReport(BtrErrorReportFn report);

/* The index audit log: appended to BTR_AUDIT_LOG_NAME in the data folder,
 * one timed line per call (a record as a hex dump below its line). */
#define BTR_AUDIT_LOG_NAME "LogCIndx.txt"
void WriteLogCIndxEntete(const char *text);
void WriteLogCIndxTxt(const char *text);
void WriteLogCIndxDatas(const void *clientw /* CLIENTW, 1010 bytes */);
void WriteLogCIndxDatas_cli3(const void *clie3Indx /* tag_clie3Indx, 896 bytes */);
/* Deletes the patient's attestation through the eraser that the library
 * storing attestations installs; answers its result, 0 when none is installed. */
int SupprimeAttest(HWND owner, long patientNumber);
typedef int (*BtrAttestEraseFn)(HWND owner, long patientNumber);
void BtrSetAttestationEraser(BtrAttestEraseFn erase);

#endif
