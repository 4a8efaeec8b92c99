/* The card component's return journal of a practice (BtrJnret.h). */
#include "maker/qxbtrcl/BtrJnret.h"

namespace {
const BtrKeySeg kNumero[] = {{0, 4, BK_UNSIGNED, 0}};
const BtrKeyDef kCles[] = {{BKF_DUPLICATES, 1, kNumero}};
#define JNRET_SPEC(n) {"JNRET" #n ".dat", JNRET_SIZE, 0, 1, 1, kCles}
const BtrFileSpec kSpecs[] = {JNRET_SPEC(1), JNRET_SPEC(2), JNRET_SPEC(3), JNRET_SPEC(4), JNRET_SPEC(5),
                              JNRET_SPEC(6), JNRET_SPEC(7), JNRET_SPEC(8), JNRET_SPEC(9), JNRET_SPEC(99)};

const BtrFileSpec *SpecJnret(int cabinet)
{
  if (cabinet == 99) return &kSpecs[9];
  return &kSpecs[cabinet >= 1 && cabinet <= 9 ? cabinet - 1 : 0];
}
}  // namespace

BtrJnret::BtrJnret(int cabinet, HWND owner) : BtrBase(owner, SpecJnret(cabinet)) {}

const char *BtrJnret::NomFichier(int cabinet) { return SpecJnret(cabinet)->fileName; }
