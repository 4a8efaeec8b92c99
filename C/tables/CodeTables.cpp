/* The shared objects of the code tables CODESECU.DAT, CODESFD.DAT and
 * FAMACTES.DAT, each with its working record. Opening a table that is
 * already open keeps the object in place. */
#include "C/frame/Log.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

#include <string.h>

// The result is B_OK whatever the slot holds, so closing through the operation functions below
// reports success even for a table that is not open.
template <class T> static int FermePartage(T **slot)
{
  CloseSharedTable(slot, NULL);
  return B_OK;
}

int OpenBtrCodeSS(void) { return OpenSharedTable(&GetActeSoinState()->tCodeSS, NULL, "OpenBtrCodeSS"); }

int BtrCodeSSOperation(int operation, const char *key)
{
  ActeSoinState *s = GetActeSoinState();
  // Emptied before the write is attempted, so cached codes are dropped even when the write then
  // fails or the table turns out to be closed.
  if (operation == B_INSERT || operation == B_UPDATE || operation == B_DELETE) ViderCacheCodeSS();
  if (operation == B_CLOSE) return FermePartage(&s->tCodeSS);
  if (!s->tCodeSS) return B_TABLE_NOT_OPEN;
  // Sixteen bytes are read from the caller's key, so its buffer must be that long although key 0
  // covers only bytes 0..6.
  char k[CODESECU_KEY_LEN];
  if (key) memcpy(k, key, CODESECU_KEY_LEN);
  const TableRecord r = {&s->codeSS, CODESECU_LEN, key ? k : NULL, key ? CODESECU_KEY_LEN : 0, 0, 0};
  return OperationTable(s->tCodeSS, operation, 0, &r);
}

int OpenBtrCodeTranspo(void) { return OpenSharedTable(&GetActeSoinState()->tTranspo, NULL, "OpenBtrCodeTranspo"); }

void SetLibereCodesTranspoFn(LibereCodesTranspoFn fn) { GetActeSoinState()->libereCodesTranspo = fn; }

int BtrCodeTranspoOperation(int operation, const void *key, int keyNumber)
{
  ActeSoinState *s = GetActeSoinState();
  if ((operation == B_INSERT || operation == B_UPDATE || operation == B_DELETE) && s->libereCodesTranspo)
    s->libereCodesTranspo();
  if (operation == B_CLOSE) return FermePartage(&s->tTranspo);
  if (!s->tTranspo) return B_TABLE_NOT_OPEN;
  // An insert overrides any number the caller put in the shared record: after last record 41 the
  // new entry gets 42, readable in s->transpo afterwards.
  if (operation == B_INSERT) s->transpo.numero = (uint16_t)(s->tTranspo->BtrLastEnreg() + 1);
  char k[16];
  if (key) memcpy(k, key, sizeof k);
  const TableRecord r = {&s->transpo, CODETRANSPO_LEN, key ? k : NULL, key ? (int)sizeof k : 0, 0, 0};
  return OperationTable(s->tTranspo, operation, keyNumber, &r);
}

int OpenBtrFamAct(void) { return OpenSharedTable(&GetActeSoinState()->tFamAct, NULL, "OpenBtrFamAct"); }

int BtrFamActOperation(int operation, const void *key)
{
  ActeSoinState *s = GetActeSoinState();
  if (operation == B_CLOSE) return FermePartage(&s->tFamAct);
  if (!s->tFamAct) return B_TABLE_NOT_OPEN;
  // Practice byte, then family code byte, as at the head of FamActeRec.
  char k[2];
  if (key) memcpy(k, key, 2);
  const TableRecord r = {&s->famille, FAMACTE_LEN, key ? k : NULL, key ? 2 : 0, 0, 0};
  return OperationTable(s->tFamAct, operation, 0, &r);
}

// Each case tests the pointer before opening; tested afterwards, it would no longer tell whether
// this object opened the table.
TableCodesTenue::TableCodesTenue(TableCodes table) : table_(table), ouverte_(0), ok_(0)
{
  ActeSoinState *s = GetActeSoinState();
  switch (table) {
  case TABLE_CODESECU: ouverte_ = !s->tCodeSS; ok_ = OpenBtrCodeSS(); break;
  case TABLE_CODESFD: ouverte_ = !s->tTranspo; ok_ = OpenBtrCodeTranspo(); break;
  case TABLE_FAMACTES: ouverte_ = !s->tFamAct; ok_ = OpenBtrFamAct(); break;
  }
}

TableCodesTenue::~TableCodesTenue()
{
  // Only the holder that found the table closed closes it. With two nested holders, the inner one
  // has ouverte_ at 0 and leaves the table to the outer one.
  if (!ok_ || !ouverte_) return;
  switch (table_) {
  case TABLE_CODESECU: BtrCodeSSOperation(B_CLOSE, NULL); break;
  case TABLE_CODESFD: BtrCodeTranspoOperation(B_CLOSE, NULL, 0); break;
  case TABLE_FAMACTES: BtrFamActOperation(B_CLOSE, NULL); break;
  }
}
