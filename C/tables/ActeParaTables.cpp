/* PARACT.DAT (the shared, reference-counted act table) and PARACT2.DAT (the
 * act complement, an object per call): open, operation, write, rename and
 * delete of a parameterised act with its complement and observation. */
#include "C/frame/AppHandles.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

#include <string.h>

static const char PARACT_FILE[] = "%sPARACT.DAT";
static const char PARACT2_FILE[] = "%sPARACT2.DAT";

int OpenBtrActePara(void)
{
  ActeSoinState *s = GetActeSoinState();
  /* A failed open keeps no reference: callers that stop on the failure release nothing. */
  int st;
  int ok = OpenSharedTable(&s->tActe, &s->acteRefs, "OpenBtrActePara", &st);
  // A count above 1 means another caller already had the table open, so st describes no first open
  // and the recorded status stays. After a failed first open the count is 0 and the status is kept
  // for StatutEchecOuverture.
  if (s->acteRefs <= 1) s->acteStatutOuverture = st;
  return ok;
}

int BtrActeParaOperation(int operation, int keyNumber)
{
  ActeSoinState *s = GetActeSoinState();
  // Closing gives back one reference and answers B_OK even when none is left; it never reaches
  // OperationTable.
  if (operation == B_CLOSE) {
    if (s->acteRefs > 0) CloseSharedTable(&s->tActe, &s->acteRefs);
    return B_OK;
  }
  if (!s->tActe) return B_TABLE_NOT_OPEN;
  const TableRecord r = {&s->acte, NACTEPARA_LEN, &s->acteKey, ACTEPARAKEY_LEN, 1, 0};
  return OperationTable(s->tActe, operation, keyNumber, &r);
}

/* The status to answer when PARACT.DAT does not open: never 0. */
static int StatutEchecOuverture(void)
{
  int st = GetActeSoinState()->acteStatutOuverture;
  return st ? st : B_TABLE_NOT_OPEN;
}

void SetActeParaKey(int16_t cabinet, const char *code6)
{
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = cabinet;
  // Six bytes are copied whatever they hold, so code6 must be a full six-byte field, not a shorter
  // string.
  if (code6) memcpy(k->code, code6, 6);
}

int WriteActePara(const char *code, int mode)
{
  NactePara *a = GetNactePara();
  // The caller's act as it stood on entry: it gives the old code for the key and the rename, and
  // puts the working record back when the write fails.
  const NactePara garde = *a;
  char nouveau[6];
  CodeSurSix(nouveau, code);
  if (!OpenBtrActePara()) {
    int st = StatutEchecOuverture();
    ErrBtrv(st, PARACT_FILE);
    return st;
  }
  HWND w = GetAppHandles()->hMainWnd;
  // All six bytes are compared raw, so a trailing zero byte against a blank already counts as a
  // change of code.
  int change = memcmp(garde.code, nouveau, 6) != 0;
  int st;
  if (mode != 3) {
    memcpy(a->code, nouveau, 6);
    st = BtrActeParaOperation(B_INSERT, 0);
    if (st == B_OK) {
      // The complement's result is not added to st, which stays the status of the act;
      // WriteActeParact2 reports its own failure.
      WriteActeParact2(a->cabinet, a);
      if (garde.stock == 'O' && change) StockApi28(w, &garde, nouveau);
    } else {
      /* A code already in use answers 5: the stored act is never overwritten by an insert. */
      *a = garde;
    }
  } else {
    // The stored act is looked up under its old code. With garde.code "ABC   " and a new code "XYZ
    // ", ABC is read and locked, the caller's fields are put back over it, and the update then
    // writes XYZ into the same record.
    SetActeParaKey(garde.cabinet, garde.code);
    st = BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
    /* The locked read brought the stored act: what is written is the caller's. */
    *a = garde;
    if (st == B_OK) {
      memcpy(a->code, nouveau, 6);
      st = BtrActeParaOperation(B_UPDATE, 0);
      if (st == B_OK) {
        // The complement is saved under the old code first, because RenommeCodeActeParact2 looks
        // it up there and changes only its code. In the opposite order the new contents would be
        // left under the old code.
        WriteActeParact2(garde.cabinet, &garde);
        if (change) {
          RenommeCodeObsActeP(&garde, a);
          RenommeCodeActeParact2(&garde, a);
          StockApi6(w, &garde, a);
        }
      } else {
        // The locked read succeeded but the update did not, so the lock is released here.
        BtrActeParaOperation(B_UNLOCK, 0);
        *a = garde;
      }
    }
  }
  BtrActeParaOperation(B_CLOSE, 0);
  if (st != B_OK) {
    LOG(ERROR) << "WriteActePara : mode " << mode << ", status " << st;
    ErrBtrv(st, PARACT_FILE);
  }
  return st;
}

int DeleteActePara(const char *code)
{
  NactePara *a = GetNactePara();
  const NactePara garde = *a;
  if (!OpenBtrActePara()) {
    int st = StatutEchecOuverture();
    ErrBtrv(st, PARACT_FILE);
    return st;
  }
  int16_t cab = CabinetCourant();
  char code6[6];
  memset(code6, 0, 6);
  // Copying stops at the terminating zero, and the rest of the key stays zero: "AB" gives A, B and
  // four zero bytes.
  for (int i = 0; i < 6 && code[i]; i++) code6[i] = code[i];
  SetActeParaKey(cab, code6);
  int st = BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
  if (st == B_KEY_NOT_FOUND && code6[0] == ' ') {
    /* A code beginning with a blank: the first act at or after it, when its
     * code too begins with a blank or a control byte, in this practice. */
    SetActeParaKey(cab, code6);
    int st9 = BtrActeParaOperation(B_GET_GE, 0);
    // The bound admits first bytes 0 to 32. Without the unsigned cast, accented letters above 127
    // could compare as negative and pass for control bytes, and the wrong act would be deleted.
    if (st9 == B_OK && (unsigned char)a->code[0] < '!' && a->cabinet == cab) st = B_OK;
  }
  if (st == B_OK) {
    // The fallback search may have found an act whose code differs from the one asked for, so the
    // stock, observation and complement calls take the code from the record found.
    const NactePara supprime = *a;
    st = BtrActeParaOperation(B_DELETE, 0);
    if (st == B_OK) {
      StockApi5(GetAppHandles()->hMainWnd, &supprime);
      DeleteObsActeP(&supprime);
      DeleteActeParact2(supprime.cabinet, &supprime);
    }
  }
  *a = garde;
  BtrActeParaOperation(B_CLOSE, 0);
  // A missing act is returned to the caller as a status but not shown as an error.
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, PARACT_FILE);
  return st;
}

/* ---- PARACT2.DAT ---- */

static void CleComplement(BtrBase *t, int16_t cabinet, const char *code)
{
  // The layout must match cabCodeK0: practice number in bytes 0 and 1, act code in bytes 2 to 7,
  // zeros after.
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &cabinet, 2);
  memcpy(t->KeyBuf + 2, code, 6);
}

int ReadActeParact2(int16_t cabinet, const NactePara *acte)
{
  ActeParact2Rec *w = GetActeParact2();
  memset(w, 0, sizeof *w);
  int st;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  if (t) {
    CleComplement(t, cabinet, acte->code);
    t->RecLen = ACTEPARACT2_LEN;
    st = t->Index(B_GET_EQUAL, 0, 0);
    if (st == B_OK) memcpy(w, t->pRec, ACTEPARACT2_LEN);
    delete t;
  }
  // The answer does not tell whether a complement exists: for practice 3 without a record, the
  // practice is filled in and 1 is returned with all other fields zero.
  if (st != B_OK) w->cabinet = cabinet;
  return w->cabinet != 0;
}

int WriteActeParact2(int16_t cabinet, const NactePara *acte)
{
  int st;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  if (t) {
    CleComplement(t, cabinet, acte->code);
    // The read goes into the object's own record, so the working complement about to be written is
    // not overwritten. It also makes an existing record the current one, which the update needs.
    st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
    if (st == B_OK || st == B_KEY_NOT_FOUND) {
      ActeParact2Rec *w = GetActeParact2();
      w->cabinet = cabinet;
      memcpy(w->code, acte->code, 6);
      const TableRecord r = {w, ACTEPARACT2_LEN, NULL, 0, 0, 0};
      // The status of the read chooses the operation: found means update, not found means insert.
      st = OperationTable(t, st == B_OK ? B_UPDATE : B_INSERT, 0, &r);
    }
    delete t;
  }
  if (st != B_OK) ErrBtrv(st, PARACT2_FILE);
  return st == B_OK;
}

int DeleteActeParact2(int16_t cabinet, const NactePara *acte)
{
  int st;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  if (!t) return 0;
  CleComplement(t, cabinet, acte->code);
  st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  // The delete acts on the record the locked read has just made current.
  if (st == B_OK) st = t->Index(B_DELETE, 0, 0);
  delete t;
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, PARACT2_FILE);
  return st == B_OK || st == B_KEY_NOT_FOUND;
}

int RenommeCodeActeParact2(const NactePara *ancien, const NactePara *nouveau)
{
  int st;
  BtrActeParact2 *t = OpenTable<BtrActeParact2>(&st);
  if (!t) return 0;
  CleComplement(t, ancien->cabinet, ancien->code);
  st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  if (st == B_OK) {
    // Only the six code bytes are patched in the record just read, so the practice and the rest of
    // the complement go back unchanged.
    memcpy((char *)t->pRec + offsetof(ActeParact2Rec, code), nouveau->code, 6);
    t->RecLen = ACTEPARACT2_LEN;
    st = t->Index(B_UPDATE, 0, 0);
  }
  delete t;
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, PARACT2_FILE);
  return st == B_OK || st == B_KEY_NOT_FOUND;
}
