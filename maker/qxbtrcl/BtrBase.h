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
 *   KeyNum  current key number
 *   KeyBuf  key buffer, filled before each keyed operation
 *
 * Operation codes and statuses are Btrieve's (BtrOp, BtrStatus below). */
#ifndef MAKER_QXBTRCL_BTRBASE_H
#define MAKER_QXBTRCL_BTRBASE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum BtrOp {
  B_OPEN = 0,
  B_CLOSE = 1,
  B_INSERT = 2,
  B_UPDATE = 3,
  B_DELETE = 4,
  B_GET_EQUAL = 5,
  B_GET_NEXT = 6,
  B_GET_PREVIOUS = 7,
  B_GET_GREATER = 8,
  B_GET_GE = 9,
  B_GET_LESS = 10,
  B_GET_LE = 11,
  B_GET_FIRST = 12,
  B_GET_LAST = 13,
  B_CREATE = 14,
  B_STAT = 15,
  B_BEGIN_TRANS = 19,
  B_END_TRANS = 20,
  B_ABORT_TRANS = 21,
  B_GET_POSITION = 22,
  B_GET_DIRECT = 23,
  B_STEP_NEXT = 24,
  B_STEP_FIRST = 33,
  B_STEP_LAST = 34,
  B_STEP_PREVIOUS = 35,
  B_UNLOCK = 27,
  B_RESET = 28,
  B_BEGIN_CONCURRENT_TRANS = 1019,
  /* Biases added to an operation code. */
  B_KEY_ONLY = 50,         /* get key: the record is not read */
  B_SINGLE_WAIT_LOCK = 100,   /* waits for another workstation's lock a few seconds, then 84 */
  B_SINGLE_NOWAIT_LOCK = 200  /* 84 at once when another workstation holds the lock */
};

enum BtrStatus {
  B_OK = 0,
  B_INVALID_OPERATION = 1,
  B_IO_ERROR = 2,
  B_FILE_NOT_OPEN = 3,
  B_KEY_NOT_FOUND = 4,
  B_DUPLICATE_KEY = 5,
  B_INVALID_KEY_NUMBER = 6,
  B_DIFFERENT_KEY_NUMBER = 7,
  B_INVALID_POSITIONING = 8,
  B_END_OF_FILE = 9,
  B_MODIFIABLE_KEY_CHANGED = 10,
  B_INVALID_FILENAME = 11,
  B_FILE_NOT_FOUND = 12,
  B_DISK_FULL = 18,
  B_KEY_BUFFER_TOO_SHORT = 21,  /* the key is longer than the caller's key buffer */
  B_DATA_BUFFER_TOO_SHORT = 22,
  B_INVALID_KEY_POSITION = 27,  /* create: a segment lies outside the record */
  B_INVALID_RECORD_LENGTH = 28, /* create: record length 0 or above 32766 */
  B_INVALID_KEY_LENGTH = 29,    /* create: a segment length its type cannot have */
  B_NOT_A_RECORD_FILE = 30,     /* open: the file is not a record file (garbage, empty) */
  B_TRANS_ACTIVE = 37,          /* begin while a transaction is open */
  B_TRANS_NOT_ACTIVE = 39,      /* end or abort without a transaction */
  B_OP_NOT_ALLOWED = 41,
  B_INVALID_RECORD_ADDRESS = 43,
  B_ACCESS_DENIED = 46,         /* write on a file opened read-only */
  B_FILE_EXISTS = 59,           /* create with key number -1 on an existing file */
  B_INVALID_DESCRIPTOR = 62,    /* create: a file description the library cannot use */
  B_CONFLICT = 80,              /* the current record was deleted by another user */
  B_RECORD_LOCKED = 84,
  B_FILE_LOCKED = 85,
  B_TABLE_NOT_OPEN = 666   /* the program's own: a table object that is not open */
};

/* Key segment types (ordering of one segment). */
enum BtrKeyType {
  BK_STRING = 0,     /* blank-padded text, compared byte by byte (CP1252 order) */
  BK_ZSTRING = 1,    /* zero-terminated text within its length */
  BK_INTEGER = 2,    /* signed little-endian integer of 1, 2, 4 or 8 bytes */
  BK_UNSIGNED = 3,   /* unsigned little-endian integer of 1, 2, 4 or 8 bytes */
  BK_PACKED_DATE = 4 /* 32-bit PackedDate: orders as a signed integer */
};

/* Key segment and key flags. */
enum BtrKeyFlags {
  BKF_DUPLICATES = 0x0001,   /* key: several records may share a value (kept in insertion order) */
  BKF_MODIFIABLE = 0x0002,   /* key: an update may change the value */
  BKF_DESCENDING = 0x0040,   /* segment: descending order */
  BKF_NOCASE = 0x0400,       /* segment: case-insensitive (strings) */
  BKF_NULL = 0x0008          /* key: a record whose key is all null bytes (or blanks
                                for strings) is not indexed under this key */
};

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

enum { BTR_KEYBUF_SIZE = 66, BTR_MAX_RECORD = 32766, BTR_POSBLOCK_SIZE = 128, BTR_MAX_KEY = 255 };

/* Open modes (Open's second argument, or the key number of a raw open).
 * 0 to 3 open the file shared for reading and writing. */
enum BtrOpenMode {
  BOM_READ_ONLY = -2,   /* writes answer B_ACCESS_DENIED */
  BOM_EXCLUSIVE = -4    /* no other process may have the file open (85 for them) */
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

enum BtrFileFlags { BFF_VARIABLE = 0x0001 };
/* Segment flags of the file description (Btrieve's values). */
enum BtrSpecFlags {
  BSF_DUPLICATES = 0x0001, BSF_MODIFIABLE = 0x0002, BSF_BINARY = 0x0004, BSF_NULL = 0x0008,
  BSF_SEGMENTED = 0x0010, BSF_DESCENDING = 0x0040, BSF_EXTENDED = 0x0100, BSF_NOCASE = 0x0400
};
/* Extended types understood (others answer B_INVALID_DESCRIPTOR). A packed
 * date is stated as an integer: it orders as one. */
enum BtrExtendedType { BET_STRING = 0, BET_INTEGER = 1, BET_ZSTRING = 11, BET_UNSIGNED = 14 };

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
