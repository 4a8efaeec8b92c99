/* The substitute practitioners table (see BtrRemplacant.h). */
#include "maker/qxbtrcl/BtrRemplacant.h"

#include <string.h>

namespace {

const BtrKeySeg numeroK0[] = {{0, 2, BK_UNSIGNED, 0}};
const BtrKeyDef keys[] = {{BKF_MODIFIABLE, 1, numeroK0}};

}  // namespace

const BtrFileSpec BtrRemplacant::Spec = {"REMPLACA.DAT", REMPLACANT_LEN, 0, 1, 1, keys};

BtrRemplacant::BtrRemplacant(HWND owner) : BtrBase(owner, &Spec) {}

int BtrRemplacant::Ajoute(const tagRemplacant *r)
{
  if (!r) return B_INVALID_OPERATION;
  if (!IsOpen()) return B_TABLE_NOT_OPEN;
  if (!EnsureRecordCapacity(REMPLACANT_LEN)) return B_DATA_BUFFER_TOO_SHORT;
  memcpy(pRec, r, REMPLACANT_LEN);
  RecLen = REMPLACANT_LEN;
  return Index(B_INSERT, 0, 0);
}

int BtrRemplacant::Positionne(const tagRemplacant *r)
{
  if (!r) return B_INVALID_OPERATION;
  if (!IsOpen()) return B_TABLE_NOT_OPEN;
  if (!EnsureRecordCapacity(REMPLACANT_LEN)) return B_DATA_BUFFER_TOO_SHORT;
  memset(KeyBuffer(), 0, BTR_KEYBUF_SIZE);
  memcpy(KeyBuffer(), &r->numero, 2);
  RecLen = REMPLACANT_LEN;
  return Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
}

int BtrRemplacant::Modif(const tagRemplacant *r)
{
  int st = Positionne(r);
  if (st != B_OK) return st;
  memcpy(pRec, r, REMPLACANT_LEN);
  RecLen = REMPLACANT_LEN;
  return Index(B_UPDATE, 0, 0);
}

int BtrRemplacant::Delete(const tagRemplacant *r)
{
  int st = Positionne(r);
  return st != B_OK ? st : Index(B_DELETE, 0, 0);
}

int BtrRemplacant::Close()
{
  if (!IsOpen()) return B_TABLE_NOT_OPEN;
  return Index(B_CLOSE, 0, 0);
}
