/* qxbtrcl: the numbers of the record library, Btrieve's own: operation codes
 * and their biases, statuses, key types and flags, open modes, the flags of
 * a Stat/Create file description, and the sizes and bounds.
 *
 * The program includes BtrBase.h, which includes this; the engine, the keys
 * and the store include it directly. */
#ifndef MAKER_QXBTRCL_BTRCODES_H
#define MAKER_QXBTRCL_BTRCODES_H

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
  /* The get operations with B_KEY_ONLY added: the key buffer receives the
   * key, the record is not read. */
  B_GET_KEY_EQUAL = 55,
  B_GET_KEY_NEXT = 56,
  B_GET_KEY_PREVIOUS = 57,
  B_GET_KEY_GREATER = 58,
  B_GET_KEY_GE = 59,
  B_GET_KEY_LESS = 60,
  B_GET_KEY_LE = 61,
  B_GET_KEY_FIRST = 62,
  B_GET_KEY_LAST = 63,
  B_BEGIN_CONCURRENT_TRANS = 1019,
  /* Biases added to an operation code. */
  B_KEY_ONLY = 50,               /* get key: the record is not read */
  B_SINGLE_WAIT_LOCK = 100,      /* waits for another workstation's lock a few seconds, then 84 */
  B_SINGLE_NOWAIT_LOCK = 200,    /* 84 at once when another workstation holds the lock */
  B_MULTIPLE_WAIT_LOCK = 300,    /* taken as a single wait lock */
  B_MULTIPLE_NOWAIT_LOCK = 400   /* taken as a single no-wait lock */
};
static_assert(B_GET_KEY_EQUAL == B_KEY_ONLY + B_GET_EQUAL && B_GET_KEY_LAST == B_KEY_ONLY + B_GET_LAST,
              "key-only gets");

/* The operation without its lock bias (a begin, 1019, is not biased). */
inline int BtrUnbiased(int operation) { return operation % B_SINGLE_WAIT_LOCK; }
/* 1 for the key-only gets (55 to 63), once the lock bias is taken off. */
inline int BtrIsKeyOnly(int unbiased) { return unbiased >= B_GET_KEY_EQUAL && unbiased <= B_GET_KEY_LAST; }
/* 1 for begin (19, 1019), end and abort: operations on the process's transaction. */
inline int BtrIsTransaction(int operation)
{
  return operation == B_BEGIN_TRANS || operation == B_BEGIN_CONCURRENT_TRANS || operation == B_END_TRANS ||
         operation == B_ABORT_TRANS;
}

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
  B_PAGE_SIZE_ERROR = 24,       /* create: a page size that is no multiple of 512 */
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

/* A record or a file held by another user (84 or 85). */
inline int BtrIsLocked(int status) { return status == B_RECORD_LOCKED || status == B_FILE_LOCKED; }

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

enum {
  BTR_KEYBUF_SIZE = 66,        /* BtrBase::KeyBuf */
  BTR_MAX_RECORD = 32766,      /* longest record */
  BTR_POSBLOCK_SIZE = 128,     /* position block of the raw call */
  BTR_MAX_KEY = 255,           /* longest key (all its segments) */
  BTR_MAX_KEYS = 119,          /* most keys a file may have */
  BTR_DEFAULT_PAGE_SIZE = 4096 /* page size of a description that gives none */
};

/* Open modes (Open's second argument, or the key number of a raw open).
 * 0 to 3 open the file shared for reading and writing. */
enum BtrOpenMode {
  BOM_READ_ONLY = -2,   /* writes answer B_ACCESS_DENIED */
  BOM_EXCLUSIVE = -4    /* no other process may have the file open (85 for them) */
};

/* Flags of a Stat/Create file description (BtrBase.h has its layout). */
enum BtrFileFlags { BFF_VARIABLE = 0x0001 };
/* Segment flags of the file description (Btrieve's values). */
enum BtrSpecFlags {
  BSF_DUPLICATES = 0x0001, BSF_MODIFIABLE = 0x0002, BSF_BINARY = 0x0004, BSF_NULL = 0x0008,
  BSF_SEGMENTED = 0x0010, BSF_DESCENDING = 0x0040, BSF_EXTENDED = 0x0100, BSF_NOCASE = 0x0400
};
/* Extended types understood (others answer B_INVALID_DESCRIPTOR). A packed
 * date is stated as an integer: it orders as one. */
enum BtrExtendedType { BET_STRING = 0, BET_INTEGER = 1, BET_ZSTRING = 11, BET_UNSIGNED = 14 };

#endif
