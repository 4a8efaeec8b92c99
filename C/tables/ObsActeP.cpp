/* OBSACTP.DAT: the observation text of a parameterised act, keyed by
 * practice number and act code; a fresh table object per call. */
#include "C/frame/ErrBtrv.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"

#include <string.h>

static const char OBSACTP_FILE[] = "%sOBSACTP.DAT";

enum { OBSA_LEN_OFFSET = offsetof(ObsActePHeader, longueur) };

// The key has the layout of the first eight bytes of ObsActePHeader: two of practice, six of code,
// with no terminator.
static void CleObsActe(char key[8], int16_t cabinet, const char *code)
{
  memcpy(key, &cabinet, 2);
  memcpy(key + 2, code, 6);
}

static int LitObsActe(BtrObsActP *t, int operation, int16_t cabinet, const char *code)
{
  char key[8];
  CleObsActe(key, cabinet, code);
  return LitEnregistrementVariable(t, operation, 0, key, 8, OBSA_LEN_OFFSET, OBSACTEP_EXTRA);
}

HGLOBAL ReadObsActeP(int16_t cabinet, const NactePara *acte)
{
  int st;
  BtrObsActP *t = OpenTable<BtrObsActP>(&st);
  if (!t) return NULL;
  HGLOBAL texte = NULL;
  if (LitObsActe(t, B_GET_EQUAL, cabinet, acte->code) == B_OK)
    texte = TexteObservation(t, OBSACTEP_HEADER_LEN, OBSA_LEN_OFFSET);
  // The text is taken from the table object's record, so the object is deleted only after
  // TexteObservation has run.
  delete t;
  return texte;
}

int WriteObsActeP(int16_t cabinet, const NactePara *acte, HGLOBAL text, int length)
{
  TexteVerrouille texte(text, length);
  // Checked before the table is opened, so an unusable text leaves the file untouched.
  if (!texte.Ok()) return 0;
  int st;
  BtrObsActP *t = OpenTable<BtrObsActP>(&st);
  if (t) {
    ObsActePHeader h;
    h.cabinet = cabinet;
    memcpy(h.code, acte->code, 6);
    h.longueur = 0;
    char key[8];
    CleObsActe(key, cabinet, acte->code);
    st = EcritObservation(t, 0, key, 8, &h, OBSACTEP_HEADER_LEN, OBSA_LEN_OFFSET, texte.Texte(), texte.Longueur());
    delete t;
  }
  if (st != B_OK) ErrBtrv(st, OBSACTP_FILE);
  return st == B_OK;
}

int RenommeCodeObsActeP(const NactePara *ancien, const NactePara *nouveau)
{
  int st;
  BtrObsActP *t = OpenTable<BtrObsActP>(&st);
  if (!t) return 0;
  // The lock is taken with the read, which keeps the record from being changed by another station
  // before the update.
  st = LitObsActe(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, ancien->cabinet, ancien->code);
  if (st == B_OK) {
    // The code is part of key 0, so rewriting it in place moves the record to its new key with its
    // text intact. The practice stays that of the old act; nouveau->cabinet is not used.
    memcpy((char *)t->pRec + offsetof(ObsActePHeader, code), nouveau->code, 6);
    st = t->Index(B_UPDATE, 0, 2);
  }
  delete t;
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, OBSACTP_FILE);
  // An act without an observation has nothing to rename, so a missing record counts as success.
  return st == B_OK || st == B_KEY_NOT_FOUND;
}

int DeleteObsActeP(const NactePara *acte)
{
  int st;
  BtrObsActP *t = OpenTable<BtrObsActP>(&st);
  if (!t) return 0;
  st = LitObsActe(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, acte->cabinet, acte->code);
  // A record too long for the buffer has still been found, and deleting it does not need its full
  // text.
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = t->Index(B_DELETE, 0, 0);
  delete t;
  if (st != B_OK && st != B_KEY_NOT_FOUND) ErrBtrv(st, OBSACTP_FILE);
  return st == B_OK || st == B_KEY_NOT_FOUND;
}
