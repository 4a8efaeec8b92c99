/* The library's insurance-code table (see BtrCodeSecu.h). */
#include "maker/qxbtrcl/BtrCodeSecu.h"

#include <string.h>

namespace {

// Stores fixed-length records under a unique number and a short text code that may repeat. A
// caller adding a record takes a number from NouvelIdentifiant, puts it in the record and passes
// that to Ajoute. Lookups and inserts share the object's key buffer and record block, so each call
// overwrites what the previous one left there.
const BtrKeySeg idK0[] = {{0, 2, BK_UNSIGNED, 0}};
const BtrKeySeg codeK1[] = {{2, CODESECU_BIBLI_CODE_LEN, BK_ZSTRING, 0}};
const BtrKeyDef keys[] = {{BKF_MODIFIABLE, 1, idK0}, {BKF_MODIFIABLE | BKF_DUPLICATES, 1, codeK1}};

}  // namespace

const BtrFileSpec BtrCodeSecu::Spec = {"CODESSEC.DAT", CODESECU_BIBLI_LEN, 0, 1, 2, keys};

BtrCodeSecu::BtrCodeSecu(HWND owner) : BtrBase(owner, &Spec) {}

int BtrCodeSecu::Reserve9() { return 0; }
int BtrCodeSecu::Reserve11() { return 0; }
int BtrCodeSecu::Reserve12() { return 0; }
int BtrCodeSecu::Reserve14() { return 0; }
int BtrCodeSecu::Reserve15() { return 0; }

int BtrCodeSecu::Ajoute(const void *record, int)
{
  if (!record) return B_INVALID_OPERATION;
  if (!IsOpen()) return B_TABLE_NOT_OPEN;
  if (!EnsureRecordCapacity(CODESECU_BIBLI_LEN)) return B_DATA_BUFFER_TOO_SHORT;
  memcpy(pRec, record, CODESECU_BIBLI_LEN);
  RecLen = CODESECU_BIBLI_LEN;
  return Index(B_INSERT, 0, 0);
}

int BtrCodeSecu::ChercheCode(const char *code, void *recordOut)
{
  if (!code || !IsOpen()) return -1;
  char *key = KeyBuffer();
  memset(key, 0, BTR_KEYBUF_SIZE);
  // A five-character code fills the key with no terminator, and a longer one is cut: "ABCDEF"
  // searches for "ABCDE".
  strncpy(key, code, CODESECU_BIBLI_CODE_LEN);
  if (!EnsureRecordCapacity(CODESECU_BIBLI_LEN)) return -1;
  int st = Index(B_GET_EQUAL, 1, 0);
  if (st != B_OK) return 0;
  if (recordOut) memcpy(recordOut, pRec, CODESECU_BIBLI_LEN);
  return 1;
}

uint16_t BtrCodeSecu::NouvelIdentifiant()
{
  if (!IsOpen()) return 0;
  memset(KeyBuffer(), 0, BTR_KEYBUF_SIZE);
  // The key-only get puts the highest identifier in the key buffer without reading its record.
  int st = Index(B_GET_KEY_LAST, 0, 0);
  if (st == B_END_OF_FILE || st == B_KEY_NOT_FOUND) return 1;
  if (st != B_OK) return 0;
  uint16_t dernier;
  memcpy(&dernier, KeyBuffer(), 2);
  // 41 gives 42, while 65535 gives 0 instead of wrapping. Nothing is reserved until the insert.
  return dernier == 0xFFFF ? 0 : (uint16_t)(dernier + 1);
}
