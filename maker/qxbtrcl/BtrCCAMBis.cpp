/* The library's CCAM bis table and CCAM 2015 transposition codes (see BtrCCAMBis.h). */
#include "maker/qxbtrcl/BtrCCAMBis.h"

#include <ctype.h>
#include <string.h>

namespace {

// Keeps a small keyed table that fills itself when opened empty, and checks codes against a fixed
// list held in memory. Open relies on the base class to open or create the file, then probes for a
// first record before inserting the built-in rows. The list check touches no file and needs no
// open table.
const BtrKeySeg cleK0[] = {{0, CCAMBIS_BIBLI_KEY_LEN, BK_STRING, 0}};
const BtrKeyDef keys[] = {{0, 1, cleK0}};

/* The rows of the billing library's own bis codes (QXBTT32, QxbttCcam.cpp). */
const CCAMBisBibliRec kLignes[] = {
    {{'H', 'B', 'L', 'B', '9', '0', '0'}, '1', "ADC", {0}},
    {{'H', 'B', 'M', 'D', '9', '0', '0'}, '1', "ADA", {0}},
    {{'L', 'B', 'L', 'D', '9', '0', '0'}, '1', "IMP", {0}},
};

/* Removable prostheses, the list's guess (unconfirmed). */
const char *const kTranspo2015[] = {"HBLD131", "HBLD101", "HBLD031", "HBLD035"};

}  // namespace

const BtrFileSpec BtrCCAMBis::Spec = {"CCAMBIS.DAT", CCAMBIS_BIBLI_LEN, 0, 1, 1, keys};

BtrCCAMBis::BtrCCAMBis(HWND owner) : BtrBase(owner, &Spec) {}

int BtrCCAMBis::Open(int reserved, int mode)
{
  int st = BtrBase::Open(reserved, mode);
  if (st != B_OK) return st;
  if (!EnsureRecordCapacity(CCAMBIS_BIBLI_LEN)) return st;
  memset(KeyBuffer(), 0, BTR_KEYBUF_SIZE);
  RecLen = CCAMBIS_BIBLI_LEN;
  // One readable record is enough to skip the filling, so a built-in row deleted from a table that
  // still holds others is not put back.
  if (Index(B_GET_FIRST, 0, 0) == B_OK) return st;
  for (const CCAMBisBibliRec &l : kLignes) {
    memcpy(pRec, &l, CCAMBIS_BIBLI_LEN);
    RecLen = CCAMBIS_BIBLI_LEN;
    Index(B_INSERT, 0, 0);
  }
  return st;
}

int COdeTranspoExiste_CCAM2015(const char *code)
{
  // Longer text is accepted but only its first seven characters count: "hbld1319" matches HBLD131.
  if (!code || strnlen(code, 8) < 7) return 0;
  for (const char *c : kTranspo2015) {
    int egal = 1;
    for (int i = 0; i < 7; i++)
      if (toupper((unsigned char)code[i]) != c[i]) egal = 0;
    if (egal) return 1;
  }
  return 0;
}
