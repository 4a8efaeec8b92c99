/* qxbtrcl: the chart of accounts of one practice for one financial year
 * (class BtrPlan). The object built for a practice and a date stands for the
 * chart of that practice and of the calendar year of the date: file
 * "PLANnYYYY.DAT" of the data folder (n the practice, YYYY the year), never
 * created by opening (a year without a chart does not open: status 12).
 * 71-byte records (PlanCompteRec):
 *   key 0  the 6-character account text and its zero (unique) */
#ifndef MAKER_QXBTRCL_BTRPLAN_H
#define MAKER_QXBTRCL_BTRPLAN_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
struct PlanCompteRec {
  char compte[7];     /*  0 key 0: 6 characters and a zero */
  char libelle[24];   /*  7 */
  uint8_t flags;      /* 31 bit 0: an account that must not be used */
  uint8_t r32[39];    /* 32 */
};
#pragma pack(pop)

enum { PLAN_COMPTE_LEN = 71, PLAN_COMPTE_KEY_LEN = 7, PLAN_COMPTE_INTERDIT = 0x01 };
static_assert(sizeof(PlanCompteRec) == PLAN_COMPTE_LEN, "chart-of-accounts record is 71 bytes");
static_assert(offsetof(PlanCompteRec, flags) == 31, "chart-of-accounts record");

class BtrPlan : public BtrBase {
public:
  /* practice 1..9, date a PackedDate ((year - 1900) x 10000 + ...). */
  BtrPlan(int practice, int32_t date);
  static const BtrFileSpec Spec;
  /* Creates the file of this practice and year (for the accounting set-up
   * and the tests): the status of the create. */
  int Cree() override;

private:
  BtrFileSpec propre_;
  char nom_[32];
};

#endif
