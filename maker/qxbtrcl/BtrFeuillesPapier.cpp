/* The paper care-sheet counter (see BtrFeuillesPapier.h). */
#include "maker/qxbtrcl/BtrFeuillesPapier.h"

namespace {

const BtrKeySeg numeroK0[] = {{0, 4, BK_INTEGER, 0}, {4, 2, BK_INTEGER, 0}};
const BtrKeySeg dateK1[] = {{4, 2, BK_INTEGER, 0}, {6, 4, BK_INTEGER, 0}};
const BtrKeyDef keys[] = {{BKF_MODIFIABLE | BKF_DUPLICATES, 2, numeroK0}, {BKF_MODIFIABLE | BKF_DUPLICATES, 2, dateK1}};

}  // namespace

const BtrFileSpec BtrCMPTFSSPapier::Spec = {"CMPTFSSP.DAT", FEUILLE_PAPIER_LEN, 0, 1, 2, keys};

BtrCMPTFSSPapier::BtrCMPTFSSPapier() : BtrBase(NULL, &Spec) {}
