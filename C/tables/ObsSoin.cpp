/* OBSSOINS.DAT: the free observation text of a care line, keyed (key 1) by
 * the line's date and care number, with the line's mark (offset 94) kept in
 * step in SOINS.DAT. A fresh table object per call. */
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

#include <string.h>

static const char OBSSOINS_FILE[] = "%sOBSSOINS.DAT";
static const char SOINS_FILE[] = "%sSOINS.DAT";

enum { OBS_KEY = 1, OBS_LEN_OFFSET = offsetof(ObsSoinHeader, longueur) };

// Date comes first, then care number, four bytes each; swapping them would search for another
// line's key.
static void CleObs(char key[8], int32_t date, int32_t numSoin)
{
  memcpy(key, &date, 4);
  memcpy(key + 4, &numSoin, 4);
}

static int LitObs(BtrObsSoin *t, int operation, int32_t date, int32_t numSoin)
{
  char key[8];
  CleObs(key, date, numSoin);
  return LitEnregistrementVariable(t, operation, OBS_KEY, key, 8, OBS_LEN_OFFSET, OBSSOIN_EXTRA);
}

HGLOBAL ReadObsSoin(soinW *ligne)
{
  int st;
  BtrObsSoin *t = OpenTable<BtrObsSoin>(&st);
  if (!t) return NULL;
  HGLOBAL texte = NULL;
  st = LitObs(t, B_GET_EQUAL, ligne->date, ligne->numSoin);
  if (st == B_OK) texte = TexteObservation(t, OBSSOIN_HEADER_LEN, OBS_LEN_OFFSET);
  delete t;
  // Corrects a mark that announces a text when none came back. Only the caller's line changes, not
  // SOINS.DAT, and a table that failed to open has already returned above with the mark untouched.
  if (!texte && ligne->marqueObs == 'O') ligne->marqueObs = 'N';
  return texte;
}

/* Sets the line's observation mark in SOINS.DAT (locked read on key 1,
 * rewrite) and in the caller's line. */
static int MarqueObsLigne(soinW *ligne, char marque, int open)
{
  int ouvert;
  ActeSoinState *s = GetActeSoinState();
  if (!OuvreSoinSiBesoin(open, &ouvert)) {
    ErrBtrv(B_TABLE_NOT_OPEN, SOINS_FILE);
    return 0;
  }
  int32_t date = ligne->date, numSoin = ligne->numSoin;
  SetSoinKey1(date, numSoin);
  // The read fills the shared record s->soin, so the update rewrites the line as stored with only
  // its mark changed. Whatever s->soin held before the call is lost.
  int st = BtrSoinOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 1);
  if (st == B_OK) {
    s->soin.marqueObs = marque;
    ligne->marqueObs = marque;
    st = BtrSoinOperation(B_UPDATE, 0);
  }
  if (st != B_OK) ErrBtrv(st, SOINS_FILE);
  // Closes SOINS.DAT only when this call opened it, leaving a caller's open table in place.
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  return st == B_OK;
}

// Writes the text and returns the status, with no message and no change to the line's mark;
// WriteObsSoin adds both.
int WriteObsSoinRecord(const soinW *ligne, const char *text, size_t n)
{
  int st;
  BtrObsSoin *t = OpenTable<BtrObsSoin>(&st);
  // A failed open that left status 0 must not look like success, hence the substitute status.
  if (!t) return st ? st : B_TABLE_NOT_OPEN;
  ObsSoinHeader h;
  h.numPatient = ligne->numPatient;
  h.zone = ligne->zones[0];
  h.date = ligne->date;
  h.cabinet = ligne->cabinet;
  h.numSoin = ligne->numSoin;
  h.longueur = 0;
  char key[8];
  CleObs(key, ligne->date, ligne->numSoin);
  st = EcritObservation(t, OBS_KEY, key, 8, &h, OBSSOIN_HEADER_LEN, OBS_LEN_OFFSET, text, n);
  delete t;
  return st;
}

int WriteObsSoin(soinW *ligne, HGLOBAL text, int length, int open)
{
  TexteVerrouille texte(text, length);
  if (!texte.Ok()) return 0;

  const int st = WriteObsSoinRecord(ligne, texte.Texte(), texte.Longueur());
  if (st != B_OK) {
    /* The mark is left alone: it must not announce a text that was not written. */
    LOG(ERROR) << "WriteObsSoin : status " << st;
    ErrBtrv(st, OBSSOINS_FILE);
    return 0;
  }
  char marque = texte.Longueur() ? 'O' : 'N';
  // SOINS.DAT is touched only when the mark changes: editing the text of a line already marked 'O'
  // writes OBSSOINS.DAT alone, while emptying it turns the mark to 'N'.
  if (ligne->marqueObs != marque) return MarqueObsLigne(ligne, marque, open);
  return 1;
}

// Having no observation is the state the caller wants, so B_KEY_NOT_FOUND becomes B_OK. The line's
// mark is not updated here.
int DeleteObsSoinStatus(const soinW *ligne)
{
  int st;
  BtrObsSoin *t = OpenTable<BtrObsSoin>(&st);
  if (!t) return B_TABLE_NOT_OPEN;
  st = LitObs(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, ligne->date, ligne->numSoin);
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = t->Index(B_DELETE, OBS_KEY, 0);
  delete t;
  return st == B_KEY_NOT_FOUND ? B_OK : st;
}

int DeleteObsSoin(const soinW *ligne)
{
  const int st = DeleteObsSoinStatus(ligne);
  // A table that cannot be opened gives 0 without a call to ErrBtrv here; other failures are
  // reported.
  if (st == B_TABLE_NOT_OPEN) return 0;
  if (st != B_OK) ErrBtrv(st, OBSSOINS_FILE);
  return st == B_OK;
}

int ObsSoinExists(const soinW *ligne)
{
  int st;
  BtrObsSoin *t = OpenTable<BtrObsSoin>(&st);
  if (!t) return 0;
  char key[8];
  CleObs(key, ligne->date, ligne->numSoin);
  memcpy(t->KeyBuf, key, 8);
  // A key-only read fetches no record data, so the length of the text does not matter.
  st = t->Index(B_GET_EQUAL + B_KEY_ONLY, OBS_KEY, 0);
  delete t;
  // Once the table is open, only B_KEY_NOT_FOUND means absent; another error status still answers
  // 1.
  return st != B_KEY_NOT_FOUND;
}

int ChangeKeysObsSoinStatus(int32_t oldNum, int32_t oldDate, int32_t newNum, int32_t newDate)
{
  int st;
  BtrObsSoin *t = OpenTable<BtrObsSoin>(&st);
  if (!t) return B_TABLE_NOT_OPEN;
  st = LitObs(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, oldDate, oldNum);
  if (st == B_OK) {
    ObsSoinHeader *h = (ObsSoinHeader *)t->pRec;
    // Date and number together form key 1, so both are replaced before the single update; the text
    // and the other header fields stay as read.
    h->date = newDate;
    h->numSoin = newNum;
    st = t->Index(B_UPDATE, OBS_KEY, 2);
  }
  delete t;
  return st == B_KEY_NOT_FOUND ? B_OK : st;
}

// Number comes before date in the parameters, the reverse of their order in the key. A line
// without an observation returns 1.
int ChangeKeysObsSoin(int32_t oldNum, int32_t oldDate, int32_t newNum, int32_t newDate)
{
  const int st = ChangeKeysObsSoinStatus(oldNum, oldDate, newNum, newDate);
  if (st == B_TABLE_NOT_OPEN) return 0;
  if (st != B_OK) ErrBtrv(st, OBSSOINS_FILE);
  return st == B_OK;
}
