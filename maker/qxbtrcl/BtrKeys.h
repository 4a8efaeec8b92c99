/* Key definitions of a record file and their encoding.
 *
 * A file's definition (record length, page size, keys) comes either from a
 * table class's BtrFileSpec or from a Stat/Create description, and is kept
 * inside the file in the Stat/Create layout. Each key value is turned into
 * a byte string whose plain byte order (memcmp) is the key's order: integers
 * big-endian with the sign bit flipped, unsigned ones big-endian, zero-
 * terminated texts cut at their zero, case-insensitive segments folded to
 * upper case in CP1252, descending segments bit-inverted. One indexed BLOB
 * column per key then gives the engine's order without any collation. */
#ifndef MAKER_QXBTRCL_BTRKEYS_H
#define MAKER_QXBTRCL_BTRKEYS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "maker/qxbtrcl/BtrCodes.h"

struct BtrFileSpec;

struct BtrSegDef {
  uint16_t offset;   /* in the record */
  uint16_t length;
  uint8_t type;      /* BtrKeyType */
  bool descending;
  bool nocase;
};

struct BtrKeyDefn {
  std::vector<BtrSegDef> segs;
  uint16_t length = 0;       /* sum of the segment lengths */
  bool duplicates = false;
  bool modifiable = false;
  bool nullable = false;     /* not indexed when every segment is null */
  uint8_t nullValue = 0;
};

struct BtrFileDef {
  uint16_t recordLength = 0;
  uint16_t pageSize = BTR_DEFAULT_PAGE_SIZE;
  bool variable = false;
  std::vector<BtrKeyDefn> keys;
  uint16_t maxKeyLength = 0;
};

/* Duplicates of a key are kept apart by an 8-byte big-endian sequence
 * appended to the encoded value: insertion order within equal values. */
enum { BTR_DUP_SUFFIX = 8 };

/* Builds and checks a definition. Answer: a Btrieve status (0, 24, 27, 28, 29, 62). */
int BtrDefFromSpec(const BtrFileSpec *spec, BtrFileDef *def);
int BtrDefFromStat(const void *buf, size_t length, BtrFileDef *def);

/* The Stat/Create description of a definition (what Stat answers). */
std::string BtrDefToStat(const BtrFileDef &def, uint32_t recordCount);

/* The key value of a record (segments laid end to end), `key.length` bytes. */
void BtrKeyFromRecord(const BtrKeyDefn &key, const uint8_t *record, uint8_t *value);
/* Writes a key value back into a record. */
void BtrKeyToRecord(const BtrKeyDefn &key, const uint8_t *value, uint8_t *record);
/* 1 when the key value is null (the key is not indexed for that record). */
int BtrKeyIsNull(const BtrKeyDefn &key, const uint8_t *value);
/* The order-preserving form of a key value, `key.length` bytes. */
void BtrKeyEncode(const BtrKeyDefn &key, const uint8_t *value, uint8_t *encoded);

/* CP1252 upper case (for case-insensitive segments). */
uint8_t BtrUpperCp1252(uint8_t c);

#endif
