/*
 * Loads care lines given by a test into the chart state. The state is emptied, the lines of each
 * set are appended one by one, and the state is locked once the three sets are in.
 */
#include "tests/care/ChartLineSetsFixture.h"

#include "C/tables/ActeSoinState.h"
#include "C/chart/EtatSchema.h"

namespace {

void Pose(int mode, const std::vector<LigneHisto> &lignes)
{
  for (const LigneHisto &l : lignes) {
    *GetSoinW() = l.soin;
    HGLOBAL index = AjouteLigneIndexSchema(mode, 0, l.solde, &l.soin3);
    /* the whole line as the test gives it, its detail included */
    const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(mode)];
    EntreeIndexSchema *e = index ? (EntreeIndexSchema *)GlobalLock(index) : NULL;
    if (!e) continue;
    // The line just appended is the last of its index, hence nb - 1. Its block is a global memory
    // handle, locked here to be overwritten and unlocked after.
    LigneHisto *el = (LigneHisto *)GlobalLock(e[ix.nb - 1].bloc);
    if (el) *el = l;
    GlobalUnlock(e[ix.nb - 1].bloc);
    GlobalUnlock(index);
  }
}

}  // namespace

void PoseLignesSchema(const std::vector<LigneHisto> &realises, const std::vector<LigneHisto> &plan,
                      const std::vector<LigneHisto> &initiales)
{
  ResetEtatSchemaPourTests();
  Pose(SCHEMA_MODE_ACTES, realises);
  Pose(SCHEMA_MODE_PLAN, plan);
  Pose(SCHEMA_MODE_INITIAL, initiales);
  GetEtatSchema()->VerrouSchema = 1;
}

void LibereLignesSchema(void) { ResetEtatSchemaPourTests(); }
