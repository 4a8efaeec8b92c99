/* qxbtrcl: the paper care-sheet counter (class BtrCMPTFSSPapier), one record
 * per care sheet printed on paper, marked once a reset counted it out.
 *
 * File CMPTFSSP.DAT of the data folder, created when missing, 80-byte
 * records (FeuillePapierRec):
 *   key 0  the 32-bit number at 0, then the practice (duplicates allowed)
 *   key 1  the practice, then the date of the sheet (duplicates allowed) */
#ifndef MAKER_QXBTRCL_BTRFEUILLESPAPIER_H
#define MAKER_QXBTRCL_BTRFEUILLESPAPIER_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
struct FeuillePapierRec {
  int32_t numero;     /*  0 key 0 */
  int16_t cabinet;    /*  4 keys 0 and 1 */
  int32_t date;       /*  6 key 1: PackedDate of the printed sheet */
  uint8_t r10[5];     /* 10 */
  char decompte;      /* 15 'O' once counted out by a reset */
  uint8_t r16[64];    /* 16 */
};
#pragma pack(pop)

enum { FEUILLE_PAPIER_LEN = 80, FEUILLE_PAPIER_DECOMPTEE = 'O' };
static_assert(sizeof(FeuillePapierRec) == FEUILLE_PAPIER_LEN, "paper care-sheet record is 80 bytes");
static_assert(offsetof(FeuillePapierRec, cabinet) == 4 && offsetof(FeuillePapierRec, date) == 6 &&
                  offsetof(FeuillePapierRec, decompte) == 15,
              "paper care-sheet record");

class BtrCMPTFSSPapier : public BtrBase {
public:
  BtrCMPTFSSPapier();
  static const BtrFileSpec Spec;
};

#endif
