/* File definitions of the quote files (see DevisTables.h). */
#include "C/quotes/DevisTables.h"

#include "C/quotes/RecDevis.h"

namespace {

// Describes the three quote files with one shared key, whose six segments fill bytes 0 to 15
// without a gap, so the same key value designates a line in each file.
const BtrKeySeg devisK0[] = {{0, 2, BK_INTEGER, 0}, {2, 4, BK_INTEGER, 0},  {6, 2, BK_UNSIGNED, 0},
                             {8, 2, BK_INTEGER, 0}, {10, 4, BK_UNSIGNED, 0}, {14, 2, BK_UNSIGNED, 0}};
const BtrKeyDef devisKeys[] = {{BKF_MODIFIABLE, 6, devisK0}};

}  // namespace

const BtrFileSpec BtrDevis::Spec = {"DEVIS.DAT", DEVIS_LEN, 0, 1, 1, devisKeys};
const BtrFileSpec BtrDevis2::Spec = {"DEVIS2.DAT", DEVIS2_LEN, 0, 1, 1, devisKeys};
const BtrFileSpec BtrObsDevis::Spec = {"OBSDEVIS.DAT", OBSDEVIS_HEADER_LEN, 1, 1, 1, devisKeys};
