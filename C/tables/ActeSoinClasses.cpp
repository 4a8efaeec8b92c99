/* File definitions of the act and care tables (see ActeSoinClasses.h). */
#include "C/tables/ActeSoinClasses.h"

#include "C/tables/RecActePara.h"
#include "C/tables/RecCodes.h"
#include "C/tables/RecSoin.h"

namespace {

// KM keys are unique and KD keys accept duplicates. Both are modifiable, which renaming an act
// relies on: the update changes the code inside key 0 of the stored record.
const uint16_t KM = BKF_MODIFIABLE;
const uint16_t KD = BKF_MODIFIABLE | BKF_DUPLICATES;

/* SOINS.DAT */
const BtrKeySeg soinK0[] = {{6, 4, BK_INTEGER, 0}, {10, 4, BK_PACKED_DATE, 0}};
// A segment starts with its offset, length and type. Here the four date bytes at 10 are compared
// first, then the four care number bytes at 90.
const BtrKeySeg soinK1[] = {{10, 4, BK_PACKED_DATE, 0}, {90, 4, BK_UNSIGNED, 0}};
// The position in this array is the key number callers pass, so reordering the entries would
// change what key 0 and key 1 mean.
const BtrKeyDef soinKeys[] = {{KD, 2, soinK0}, {KM, 2, soinK1}};

/* SOINS2.DAT */
const BtrKeySeg soin2K0[] = {{0, 4, BK_PACKED_DATE, 0}, {4, 4, BK_UNSIGNED, 0}};
const BtrKeyDef soin2Keys[] = {{KM, 2, soin2K0}};

/* OBSSOINS.DAT */
const BtrKeySeg obsSoinK0[] = {{0, 4, BK_INTEGER, 0}};
const BtrKeySeg obsSoinK1[] = {{6, 4, BK_PACKED_DATE, 0}, {12, 4, BK_UNSIGNED, 0}};
const BtrKeyDef obsSoinKeys[] = {{KD, 1, obsSoinK0}, {KM, 2, obsSoinK1}};

/* PARACT.DAT */
const BtrKeySeg acteK0[] = {{8, 2, BK_INTEGER, 0}, {0, 6, BK_STRING, 0}};
// The order of the segments sets the sort, not their place in the record: the practice at offset 8
// is compared before the two family bytes at 6, which keeps a practice's acts together.
const BtrKeySeg acteK1[] = {{8, 2, BK_INTEGER, 0}, {6, 2, BK_STRING, 0}};
const BtrKeyDef acteKeys[] = {{KM, 2, acteK0}, {KD, 2, acteK1}};

/* PARACT2.DAT and OBSACTP.DAT: practice number and act code first */
const BtrKeySeg cabCodeK0[] = {{0, 2, BK_INTEGER, 0}, {2, 6, BK_STRING, 0}};
// CleComplement fills these same eight bytes by hand, so a change here must be made there too.
const BtrKeyDef cabCodeKeys[] = {{KM, 2, cabCodeK0}};

/* CODESECU.DAT */
const BtrKeySeg codeSSK0[] = {{0, 7, BK_STRING, 0}};
const BtrKeyDef codeSSKeys[] = {{KM, 1, codeSSK0}};

/* CODESFD.DAT */
const BtrKeySeg transpoK0[] = {{0, 2, BK_UNSIGNED, 0}};
const BtrKeySeg transpoK1[] = {{2, 8, BK_STRING, 0}};
const BtrKeyDef transpoKeys[] = {{KM, 1, transpoK0}, {KM, 1, transpoK1}};

/* CCAMCDTR.DAT */
const BtrKeySeg transpoCcamK0[] = {{0, 7, BK_STRING, 0}};
const BtrKeyDef transpoCcamKeys[] = {{KD, 1, transpoCcamK0}};

/* FAMACTES.DAT */
const BtrKeySeg famK0[] = {{0, 1, BK_INTEGER, 0}, {1, 1, BK_INTEGER, 0}};
const BtrKeyDef famKeys[] = {{KM, 2, famK0}};

} // namespace

// The number before the key array is its count of keys, written by hand; it must follow when a key
// is added or removed.
const BtrFileSpec BtrSoin::Spec = {"SOINS.DAT", SOINW_LEN, 0, 1, 2, soinKeys};
const BtrFileSpec BtrSoin2::Spec = {"SOINS2.DAT", SOINW2_LEN, 0, 1, 1, soin2Keys};
// For the two observation files the length covers only the fixed header, with the text after it,
// and the next field is 1 instead of 0.
const BtrFileSpec BtrObsSoin::Spec = {"OBSSOINS.DAT", OBSSOIN_HEADER_LEN, 1, 1, 2, obsSoinKeys};
const BtrFileSpec BtrActePara::Spec = {"PARACT.DAT", NACTEPARA_LEN, 0, 1, 2, acteKeys};
const BtrFileSpec BtrActeParact2::Spec = {"PARACT2.DAT", ACTEPARACT2_LEN, 0, 1, 1, cabCodeKeys};
const BtrFileSpec BtrObsActP::Spec = {"OBSACTP.DAT", OBSACTEP_HEADER_LEN, 1, 1, 1, cabCodeKeys};
const BtrFileSpec BtrCodeSS::Spec = {"CODESECU.DAT", CODESECU_LEN, 0, 1, 1, codeSSKeys};
const BtrFileSpec BtrCodeTranspo::Spec = {"CODESFD.DAT", CODETRANSPO_LEN, 0, 1, 2, transpoKeys};
const BtrFileSpec BtrCodeTranspoCCAM::Spec = {"CCAMCDTR.DAT", CODETRANSPOCCAM_LEN, 0, 1, 1, transpoCcamKeys};
const BtrFileSpec BtrFamAct::Spec = {"FAMACTES.DAT", FAMACTE_LEN, 0, 1, 1, famKeys};
