/* The chart of accounts (see BtrPlan.h). */
#include "maker/qxbtrcl/BtrPlan.h"

#include <stdio.h>

#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

const BtrKeySeg compteK0[] = {{0, PLAN_COMPTE_KEY_LEN, BK_ZSTRING, 0}};
const BtrKeyDef keys[] = {{0, 1, compteK0}};

}  // namespace

/* The class's layout; each object names its own file (practice and year). */
const BtrFileSpec BtrPlan::Spec = {"PLAN.DAT", PLAN_COMPTE_LEN, 0, 0, 1, keys};

BtrPlan::BtrPlan(int practice, int32_t date) : BtrBase(NULL, &Spec), propre_(Spec)
{
  snprintf(nom_, sizeof nom_, "PLAN%d%04d.DAT", practice, (int)(1900 + date / 10000));
  propre_.fileName = nom_;
  spec_ = &propre_;
}

int BtrPlan::Cree() { return BtrBase::Cree(); }
