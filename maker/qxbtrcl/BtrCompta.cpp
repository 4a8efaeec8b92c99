/* The accounting entries of a practice (BtrCompta.h). */
#include "maker/qxbtrcl/BtrCompta.h"

namespace {
// Maps a practice number to one of ten files with the same layout and keys, a choice fixed when
// the object is constructed.
const BtrKeySeg kDate[] = {{0, 4, BK_PACKED_DATE, 0}};
const BtrKeySeg kGroupe[] = {{4, COMPTA_GROUPE_LEN, BK_STRING, BKF_NOCASE}};
// Neither key is modifiable, so an update must leave the date and the group as they were.
const BtrKeyDef kCles[] = {{BKF_DUPLICATES, 1, kDate}, {BKF_DUPLICATES, 1, kGroupe}};
#define COMPTA_SPEC(n) {"COMPTA" #n ".DAT", COMPTA_LEN, 0, 0, 2, kCles}
const BtrFileSpec kSpecs[] = {COMPTA_SPEC(1), COMPTA_SPEC(2), COMPTA_SPEC(3), COMPTA_SPEC(4), COMPTA_SPEC(5),
                              COMPTA_SPEC(6), COMPTA_SPEC(7), COMPTA_SPEC(8), COMPTA_SPEC(9), COMPTA_SPEC(99)};

const BtrFileSpec *SpecCompta(int cabinet)
{
  if (cabinet == COMPTA_CABINET_COMMUN) return &kSpecs[9];
  // Practice 3 gives kSpecs[2], COMPTA3.DAT; an unlisted number such as 0 or 12 falls back to
  // COMPTA1.DAT.
  return &kSpecs[cabinet >= 1 && cabinet <= 9 ? cabinet - 1 : 0];
}
}  // namespace

BtrCompta::BtrCompta(int cabinet, int32_t, int, HWND owner) : BtrBase(owner, SpecCompta(cabinet)) {}

const char *BtrCompta::NomFichier(int cabinet) { return SpecCompta(cabinet)->fileName; }
