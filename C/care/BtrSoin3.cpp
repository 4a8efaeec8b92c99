/*
 * Reads and changes the tooth and graphic record of a care line through Btrieve. The changing
 * operations share one path: LitVerrouille opens the table and reads the record under a lock, the
 * operation updates, inserts or deletes according to that read, and Fin deletes the table object
 * and turns the status into the answer. Reads take no lock and, while a run is open, share one
 * table object. The last status is a single static, so it has to be asked for before the next
 * operation replaces it.
 */
#include "C/care/BtrSoin3.h"

#include <string.h>

#include "C/frame/Log.h"
#include "C/tables/ActeSoinClasses.h"

// Two 4-byte segments, the date at 0 and the care number at 4; every KeyBuf below is filled in
// this layout. The key must be modifiable, or Btrieve would refuse the update in SmartChangeKeys.
static const BtrKeySeg soin3K0[] = {{0, 4, BK_PACKED_DATE, 0}, {4, 4, BK_UNSIGNED, 0}};
static const BtrKeyDef soin3Keys[] = {{BKF_MODIFIABLE, 2, soin3K0}};
const BtrFileSpec BtrSoin3::Spec = {"SOINS3.DAT", SOIN3_LEN, 0, 1, 1, soin3Keys};

static int g_dernierStatut = B_OK;

int BtrSoin3::DernierStatut() { return g_dernierStatut; }

/* Opens SOINS3.DAT and reads (date, care number) with a wait lock; null when
 * the table does not open. *st: the read's status. */
static BtrSoin3 *LitVerrouille(int32_t date, int32_t numSoin, int *st)
{
  BtrSoin3 *t = OpenTable<BtrSoin3>(st);
  if (!t) {
    g_dernierStatut = *st ? *st : B_TABLE_NOT_OPEN;
    LOG(ERROR) << "BtrSoin3 : SOINS3.DAT does not open, status " << *st;
    return NULL;
  }
  memcpy(t->KeyBuf, &date, 4);
  memcpy(t->KeyBuf + 4, &numSoin, 4);
  // Btrieve uses the data length both ways, so it is set again before each call that passes a
  // record.
  t->RecLen = SOIN3_LEN;
  *st = t->Index(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, 0);
  return t;
}

// Deletes the object, so the caller must not use t afterwards. A missing record answers 0 like a
// failure but is not logged as one.
static int Fin(BtrSoin3 *t, int st, const char *operation, int32_t date, int32_t numSoin)
{
  delete t;
  g_dernierStatut = st;
  if (st != B_OK && st != B_KEY_NOT_FOUND)
    LOG(ERROR) << "BtrSoin3::" << operation << " : status " << st << ", date " << date << ", numSoin " << numSoin;
  return st == B_OK;
}

int BtrSoin3::SmartAdd(const Soin3 *rec)
{
  int st;
  BtrSoin3 *t = LitVerrouille(rec->date, rec->numSoin, &st);
  if (!t) return 0;
  // The read decides the write: found means update, not found means insert. Any other status goes
  // straight to Fin and nothing is written.
  if (st == B_OK || st == B_KEY_NOT_FOUND) {
    memcpy(t->pRec, rec, SOIN3_LEN);
    t->RecLen = SOIN3_LEN;
    st = t->Index(st == B_OK ? B_UPDATE : B_INSERT, 0, 0);
  }
  return Fin(t, st, "SmartAdd", rec->date, rec->numSoin);
}

/* The object of a run of reads, and how many runs are open. */
static BtrSoin3 *g_lectures;
static int g_nbLectures;

void BtrSoin3::BeginReads() { g_nbLectures++; }

void BtrSoin3::EndReads()
{
  // The test on the count makes an extra EndReads harmless; the shared object is closed only when
  // the outermost run ends.
  if (g_nbLectures > 0 && --g_nbLectures == 0) {
    delete g_lectures;
    g_lectures = NULL;
  }
}

int BtrSoin3::SmartGetSoin3(int32_t date, int32_t numSoin, Soin3 *out)
{
  int st = B_OK;
  // Within a run the table is opened by the first read, not by BeginReads. If that fails the
  // shared pointer stays null and the next read tries again.
  BtrSoin3 *t = g_nbLectures ? g_lectures : NULL;
  if (!t) t = OpenTable<BtrSoin3>(&st);
  if (!t) {
    g_dernierStatut = st ? st : B_TABLE_NOT_OPEN;
    return 0;
  }
  if (g_nbLectures) g_lectures = t;
  memcpy(t->KeyBuf, &date, 4);
  memcpy(t->KeyBuf + 4, &numSoin, 4);
  t->RecLen = SOIN3_LEN;
  st = t->Index(B_GET_EQUAL, 0, 0);
  // The output is filled only when the record is found; otherwise it keeps its content.
  if (st == B_OK) memcpy(out, t->pRec, SOIN3_LEN);
  if (!g_nbLectures) delete t;
  g_dernierStatut = st;
  return st == B_OK;
}

int BtrSoin3::SmartChangeKeys(int32_t oldDate, int32_t oldNum, int32_t newDate, int32_t newNum)
{
  int st;
  BtrSoin3 *t = LitVerrouille(oldDate, oldNum, &st);
  if (!t) return 0;
  if (st == B_OK) {
    // The record is found under its old key and the new one is written into its data. The key
    // allows no duplicates, so the update fails if another record already has the new date and
    // number.
    Soin3 *r = (Soin3 *)t->pRec;
    r->date = newDate;
    r->numSoin = newNum;
    t->RecLen = SOIN3_LEN;
    st = t->Index(B_UPDATE, 0, 0);
  }
  return Fin(t, st, "SmartChangeKeys", oldDate, oldNum);
}

int BtrSoin3::SmartChangeNumSoin(int32_t date, int32_t oldNum, int32_t newNum)
{
  return SmartChangeKeys(date, oldNum, date, newNum);
}

int BtrSoin3::SmartChangeCodeGraphique(int32_t date, int32_t numSoin, const Soin3 *rec)
{
  int st;
  BtrSoin3 *t = LitVerrouille(date, numSoin, &st);
  if (!t) return 0;
  if (st == B_OK) {
    // Only the styles are replaced; the other bytes go back as they were just read under the lock.
    memcpy(((Soin3 *)t->pRec)->styles, rec->styles, sizeof rec->styles);
    t->RecLen = SOIN3_LEN;
    st = t->Index(B_UPDATE, 0, 0);
  }
  return Fin(t, st, "SmartChangeCodeGraphique", date, numSoin);
}

int BtrSoin3::SmartDelete(int32_t date, int32_t numSoin)
{
  int st;
  BtrSoin3 *t = LitVerrouille(date, numSoin, &st);
  if (!t) return 0;
  if (st == B_OK) st = t->Index(B_DELETE, 0, 0);
  return Fin(t, st, "SmartDelete", date, numSoin);
}
