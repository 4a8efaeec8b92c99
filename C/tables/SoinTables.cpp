/* SOINS.DAT and SOINS2.DAT: the shared table objects and the care-line
 * operations on them (existence test, CCAM detail read, move and delete). */
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

#include <string.h>

static const char SOINS2_FILE[] = "%sSOINS2.DAT";

// The object is opened without a reference count, so a second open answers 1 and changes nothing,
// and one B_CLOSE closes it for every user.
int OpenBtrSoin(void) { return OpenSharedTable(&GetActeSoinState()->tSoin, NULL, "OpenBtrSoin"); }

int BtrSoinOperation(int operation, int keyNumber)
{
  ActeSoinState *s = GetActeSoinState();
  // Close is answered before the open test, so closing a table that has no object is B_OK as well.
  if (operation == B_CLOSE) {
    delete s->tSoin;
    s->tSoin = NULL;
    return B_OK;
  }
  if (!s->tSoin || !s->tSoin->IsOpen()) return B_TABLE_NOT_OPEN;
  // keyBack is 1, so after a successful read soinKey holds the key of the line found. positionAt
  // is 0: get position overwrites the first 4 bytes of the working line, and get direct takes the
  // position from there.
  const TableRecord r = {&s->soin, SOINW_LEN, s->soinKey, BTR_KEYBUF_SIZE, 1, 0};
  return OperationTable(s->tSoin, operation, keyNumber, &r);
}

void SetSoinKey1(int32_t date, int32_t numSoin)
{
  char *k = GetSoinKey();
  // The whole buffer is cleared first, so nothing of a longer key set earlier stays behind the 8
  // bytes of key 1.
  memset(k, 0, BTR_KEYBUF_SIZE);
  memcpy(k, &date, 4);
  memcpy(k + 4, &numSoin, 4);
}

int OpenBtrSoin2(void)
{
  ActeSoinState *s = GetActeSoinState();
  // Object, open file and record block are all required, since the operations below work directly
  // in the block.
  if (s->tSoin2 && s->tSoin2->IsOpen() && s->soin2) return 1;
  if (!s->hSoin2) {
    s->hSoin2 = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SOINW2_LEN);
    if (!s->hSoin2) return 0;
    s->soin2 = (soinW2 *)GlobalLock(s->hSoin2);
  }
  if (OpenSharedTable(&s->tSoin2, NULL, "OpenBtrSoin2")) return 1;
  // A failed open gives the block back too, so the next open starts from an empty state.
  CloseBtrSoin2();
  return 0;
}

int CloseBtrSoin2(void)
{
  ActeSoinState *s = GetActeSoinState();
  CloseSharedTable(&s->tSoin2, NULL);
  if (s->hSoin2) {
    GlobalUnlock(s->hSoin2);
    GlobalFree(s->hSoin2);
  }
  s->hSoin2 = NULL;
  s->soin2 = NULL;
  return 1;
}

// *ouvert is 1 only when this call opened the table, so the caller closes just what it opened
// itself. With open 0 a closed table stays closed and the answer is 0.
int OuvreSoinSiBesoin(int open, int *ouvert)
{
  ActeSoinState *s = GetActeSoinState();
  *ouvert = 0;
  if (s->tSoin && s->tSoin->IsOpen()) return 1;
  if (!open || !OpenBtrSoin()) return 0;
  *ouvert = 1;
  return 1;
}

int OuvreSoin2SiBesoin(int open, int *ouvert)
{
  ActeSoinState *s = GetActeSoinState();
  *ouvert = 0;
  if (s->tSoin2 && s->tSoin2->IsOpen() && s->soin2) return 1;
  if (!open || !OpenBtrSoin2()) return 0;
  *ouvert = 1;
  return 1;
}

// The arguments follow the key's order, date then number, while ReadSoin2 and DeleteSoin2 take the
// number first. The key is a local copy, so it is not brought back after a read.
int BtrSoin2Operation(int operation, int32_t date, int32_t numSoin)
{
  ActeSoinState *s = GetActeSoinState();
  if (!s->tSoin2 || !s->soin2) return B_TABLE_NOT_OPEN;
  char key[8];
  memcpy(key, &date, 4);
  memcpy(key + 4, &numSoin, 4);
  const TableRecord r = {s->soin2, SOINW2_LEN, key, 8, 0, 0};
  return OperationTable(s->tSoin2, operation, 0, &r);
}

int SoinExists(int32_t numSoin, int32_t date)
{
  if (numSoin == 0 || date == 0) return 0;
  /* An object of its own: the caller's shared object and working line stay as they are. */
  int st;
  BtrSoin *t = OpenTable<BtrSoin>(&st);
  if (!t) return 0;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &date, 4);
  memcpy(t->KeyBuf + 4, &numSoin, 4);
  t->RecLen = SOINW_LEN;
  // Key-only: the answer is the status alone, and no line is transferred.
  st = t->Index(B_GET_EQUAL + B_KEY_ONLY, 1, 0);
  delete t;
  return st == B_OK;
}

int ReadSoin2(int32_t numSoin, int32_t date, int open, soinW2 *out)
{
  // Cleared before anything can fail, so the caller gets zeros whenever the answer is 0.
  if (out) memset(out, 0, SOINW2_LEN);
  int ouvert;
  if (!OuvreSoin2SiBesoin(open, &ouvert)) return 0;
  ActeSoinState *s = GetActeSoinState();
  memset(s->soin2, 0, SOINW2_LEN);
  int st = BtrSoin2Operation(B_GET_EQUAL, date, numSoin);
  // The copy must come before the close below, which frees the block behind s->soin2.
  if (st == B_OK && out) memcpy(out, s->soin2, SOINW2_LEN);
  if (ouvert) CloseBtrSoin2();
  return st == B_OK;
}

int ChangeKeysSoin2Status(int32_t oldNum, int32_t newNum, int32_t oldDate, int32_t newDate)
{
  ActeSoinState *s = GetActeSoinState();
  if (!s->tSoin2 || !s->soin2) return B_TABLE_NOT_OPEN;
  // The locked read makes the record current for the update and keeps other stations from changing
  // it in between.
  int st = BtrSoin2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, oldDate, oldNum);
  if (st != B_OK && st != B_DATA_BUFFER_TOO_SHORT) return st;
  // OperationTable copies the record back only on status 0, so on "buffer too short" the first 430
  // bytes are fetched from the object's own block.
  if (st == B_DATA_BUFFER_TOO_SHORT) memcpy(s->soin2, s->tSoin2->pRec, SOINW2_LEN);
  s->soin2->date = newDate;
  s->soin2->numSoin = newNum;
  const TableRecord r = {s->soin2, SOINW2_LEN, NULL, 0, 0, 0};
  return OperationTable(s->tSoin2, B_UPDATE, 0, &r);
}

int ChangeKeysSoin2(int32_t oldNum, int32_t newNum, int32_t oldDate, int32_t newDate, int open)
{
  int ouvert;
  if (!OuvreSoin2SiBesoin(open, &ouvert)) return 0;
  int st = ChangeKeysSoin2Status(oldNum, newNum, oldDate, newDate);
  // A line without a detail record is normal (initial-state lines have none): no message, though
  // the answer is still 0.
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, SOINS2_FILE);
  if (ouvert) CloseBtrSoin2();
  return st == B_OK;
}

int DeleteSoin2Status(int32_t numSoin, int32_t date)
{
  int st;
  BtrSoin2 *t = OpenTable<BtrSoin2>(&st);
  // Whatever status the open gave, the caller sees B_TABLE_NOT_OPEN, which DeleteSoin2 passes over
  // without a message.
  if (!t) return B_TABLE_NOT_OPEN;
  memcpy(t->KeyBuf, &date, 4);
  memcpy(t->KeyBuf + 4, &numSoin, 4);
  st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  // The delete acts on the record the read made current. A read that was too short has still found
  // it, so that status goes on to the delete.
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = t->Index(B_DELETE, 0, 0);
  delete t;
  return st;
}

int DeleteSoin2(int32_t numSoin, int32_t date)
{
  const int st = DeleteSoin2Status(numSoin, date);
  if (st != B_OK && st != B_KEY_NOT_FOUND && st != B_TABLE_NOT_OPEN) ErrBtrv(st, SOINS2_FILE);
  return st == B_OK;
}
