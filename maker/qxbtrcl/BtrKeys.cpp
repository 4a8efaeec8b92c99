/* Key definitions: building, checking, the Stat/Create layout, and the
 * order-preserving key encoding. */
#include "maker/qxbtrcl/BtrKeys.h"

#include <string.h>

#include "maker/qxbtrcl/BtrBase.h"

uint8_t BtrUpperCp1252(uint8_t c)
{
  if (c >= 'a' && c <= 'z') return (uint8_t)(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return (uint8_t)(c - 0x20); /* à..þ but ÷ */
  switch (c) {
    case 0x9A: return 0x8A; /* š */
    case 0x9C: return 0x8C; /* œ */
    case 0x9E: return 0x8E; /* ž */
    case 0xFF: return 0x9F; /* ÿ */
    default: return c;
  }
}

static int SegmentLengthOk(const BtrSegDef &s)
{
  switch (s.type) {
    case BK_STRING:
    case BK_ZSTRING:
    case BK_UNSIGNED:
      return s.length >= 1;
    case BK_INTEGER:
      return s.length == 1 || s.length == 2 || s.length == 4 || s.length == 8;
    case BK_PACKED_DATE:
      return s.length == 4;
    default:
      return 0;
  }
}

/* Completes and checks a definition whose segments are filled in. */
static int FinishDef(BtrFileDef *def)
{
  if (def->recordLength == 0 || def->recordLength > BTR_MAX_RECORD) return B_INVALID_RECORD_LENGTH;
  if (def->pageSize == 0) def->pageSize = BTR_DEFAULT_PAGE_SIZE;
  if (def->pageSize % 512 != 0) return B_PAGE_SIZE_ERROR;
  if (def->keys.size() > BTR_MAX_KEYS) return B_INVALID_DESCRIPTOR;
  def->maxKeyLength = 0;
  for (BtrKeyDefn &k : def->keys) {
    if (k.segs.empty()) return B_INVALID_DESCRIPTOR;
    unsigned total = 0;
    for (const BtrSegDef &s : k.segs) {
      if (s.type > BK_PACKED_DATE) return B_INVALID_DESCRIPTOR;
      if (!SegmentLengthOk(s)) return B_INVALID_KEY_LENGTH;
      if ((unsigned)s.offset + s.length > def->recordLength) return B_INVALID_KEY_POSITION;
      total += s.length;
    }
    if (total > BTR_MAX_KEY) return B_INVALID_KEY_LENGTH;
    k.length = (uint16_t)total;
    if (k.length > def->maxKeyLength) def->maxKeyLength = k.length;
  }
  return B_OK;
}

int BtrDefFromSpec(const BtrFileSpec *spec, BtrFileDef *def)
{
  *def = BtrFileDef();
  if (!spec) return B_INVALID_DESCRIPTOR;
  def->recordLength = spec->recordLength;
  def->variable = spec->variable != 0;
  for (int i = 0; i < spec->keyCount; i++) {
    const BtrKeyDef &kd = spec->keys[i];
    BtrKeyDefn k;
    k.duplicates = (kd.flags & BKF_DUPLICATES) != 0;
    k.modifiable = (kd.flags & BKF_MODIFIABLE) != 0;
    k.nullable = (kd.flags & BKF_NULL) != 0;
    for (int j = 0; j < kd.segCount; j++) {
      const BtrKeySeg &ks = kd.segs[j];
      BtrSegDef s{ks.offset, ks.length, ks.type, (ks.flags & BKF_DESCENDING) != 0, (ks.flags & BKF_NOCASE) != 0};
      k.segs.push_back(s);
    }
    def->keys.push_back(k);
  }
  return FinishDef(def);
}

static uint8_t TypeFromPart(const BtrStatKeyPart &p, int *ok)
{
  *ok = 1;
  if (!(p.flags & BSF_EXTENDED)) return (p.flags & BSF_BINARY) ? BK_UNSIGNED : BK_STRING;
  switch (p.extendedType) {
    case BET_STRING: return BK_STRING;
    case BET_ZSTRING: return BK_ZSTRING;
    case BET_INTEGER: return BK_INTEGER;
    case BET_UNSIGNED: return BK_UNSIGNED;
    default: *ok = 0; return 0;
  }
}

int BtrDefFromStat(const void *buf, size_t length, BtrFileDef *def)
{
  *def = BtrFileDef();
  if (!buf || length < sizeof(BtrStatFilePart)) return B_INVALID_DESCRIPTOR;
  const uint8_t *p = (const uint8_t *)buf;
  BtrStatFilePart fp;
  memcpy(&fp, p, sizeof fp);
  def->recordLength = fp.recordLength;
  def->pageSize = fp.pageSize;
  def->variable = (fp.fileFlags & BFF_VARIABLE) != 0;
  size_t parts = (length - sizeof fp) / sizeof(BtrStatKeyPart);
  size_t at = 0;
  for (unsigned i = 0; i < fp.keyCount; i++) {
    BtrKeyDefn k;
    for (;;) {
      if (at >= parts) return B_INVALID_DESCRIPTOR;
      BtrStatKeyPart kp;
      memcpy(&kp, p + sizeof fp + at * sizeof kp, sizeof kp);
      at++;
      if (k.segs.empty()) {
        k.duplicates = (kp.flags & BSF_DUPLICATES) != 0;
        k.modifiable = (kp.flags & BSF_MODIFIABLE) != 0;
        k.nullable = (kp.flags & BSF_NULL) != 0;
        k.nullValue = kp.nullValue;
      }
      int ok;
      uint8_t type = TypeFromPart(kp, &ok);
      if (!ok) return B_INVALID_DESCRIPTOR;
      if (kp.position == 0) return B_INVALID_KEY_POSITION;
      BtrSegDef s{(uint16_t)(kp.position - 1), kp.length, type, (kp.flags & BSF_DESCENDING) != 0,
                  (kp.flags & BSF_NOCASE) != 0};
      k.segs.push_back(s);
      if (!(kp.flags & BSF_SEGMENTED)) break;
    }
    def->keys.push_back(k);
  }
  return FinishDef(def);
}

static uint8_t ExtendedType(uint8_t type)
{
  switch (type) {
    case BK_ZSTRING: return BET_ZSTRING;
    case BK_INTEGER:
    case BK_PACKED_DATE: return BET_INTEGER;
    case BK_UNSIGNED: return BET_UNSIGNED;
    default: return BET_STRING;
  }
}

std::string BtrDefToStat(const BtrFileDef &def, uint32_t recordCount)
{
  std::string out;
  BtrStatFilePart fp;
  memset(&fp, 0, sizeof fp);
  fp.recordLength = def.recordLength;
  fp.pageSize = def.pageSize;
  fp.keyCount = (uint16_t)def.keys.size();
  fp.recordCount = recordCount;
  fp.fileFlags = def.variable ? BFF_VARIABLE : 0;
  out.append((const char *)&fp, sizeof fp);
  for (const BtrKeyDefn &k : def.keys) {
    for (size_t j = 0; j < k.segs.size(); j++) {
      const BtrSegDef &s = k.segs[j];
      BtrStatKeyPart kp;
      memset(&kp, 0, sizeof kp);
      kp.position = (uint16_t)(s.offset + 1);
      kp.length = s.length;
      kp.flags = BSF_EXTENDED;
      if (k.duplicates) kp.flags |= BSF_DUPLICATES;
      if (k.modifiable) kp.flags |= BSF_MODIFIABLE;
      if (k.nullable) kp.flags |= BSF_NULL;
      if (j + 1 < k.segs.size()) kp.flags |= BSF_SEGMENTED;
      if (s.descending) kp.flags |= BSF_DESCENDING;
      if (s.nocase) kp.flags |= BSF_NOCASE;
      kp.extendedType = ExtendedType(s.type);
      kp.nullValue = k.nullValue;
      out.append((const char *)&kp, sizeof kp);
    }
  }
  return out;
}

void BtrKeyFromRecord(const BtrKeyDefn &key, const uint8_t *record, uint8_t *value)
{
  for (const BtrSegDef &s : key.segs) {
    memcpy(value, record + s.offset, s.length);
    value += s.length;
  }
}

void BtrKeyToRecord(const BtrKeyDefn &key, const uint8_t *value, uint8_t *record)
{
  for (const BtrSegDef &s : key.segs) {
    memcpy(record + s.offset, value, s.length);
    value += s.length;
  }
}

static int AllBytes(const uint8_t *p, size_t n, uint8_t b)
{
  for (size_t i = 0; i < n; i++)
    if (p[i] != b) return 0;
  return 1;
}

int BtrKeyIsNull(const BtrKeyDefn &key, const uint8_t *value)
{
  if (!key.nullable) return 0;
  for (const BtrSegDef &s : key.segs) {
    int isText = s.type == BK_STRING || s.type == BK_ZSTRING;
    if (!AllBytes(value, s.length, key.nullValue) && !(isText && AllBytes(value, s.length, ' '))) return 0;
    value += s.length;
  }
  return 1;
}

void BtrKeyEncode(const BtrKeyDefn &key, const uint8_t *value, uint8_t *out)
{
  for (const BtrSegDef &s : key.segs) {
    const uint8_t *v = value;
    uint8_t *o = out;
    unsigned n = s.length;
    switch (s.type) {
      case BK_ZSTRING: {
        unsigned i = 0;
        for (; i < n && v[i]; i++) o[i] = s.nocase ? BtrUpperCp1252(v[i]) : v[i];
        for (; i < n; i++) o[i] = 0;
        break;
      }
      case BK_INTEGER:
      case BK_PACKED_DATE:
        for (unsigned i = 0; i < n; i++) o[i] = v[n - 1 - i];
        o[0] ^= 0x80;
        break;
      case BK_UNSIGNED:
        for (unsigned i = 0; i < n; i++) o[i] = v[n - 1 - i];
        break;
      default: /* BK_STRING */
        if (s.nocase) {
          for (unsigned i = 0; i < n; i++) o[i] = BtrUpperCp1252(v[i]);
        } else {
          memcpy(o, v, n);
        }
        break;
    }
    if (s.descending)
      for (unsigned i = 0; i < n; i++) o[i] = (uint8_t)~o[i];
    value += n;
    out += n;
  }
}
