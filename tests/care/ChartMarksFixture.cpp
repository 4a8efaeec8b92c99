/*
 * Turns tooth masks into marks of the chart state, and reads back from the care file the
 * initial-state lines written there.
 */
#include "tests/care/ChartMarksFixture.h"

#include <string.h>

#include "C/chart/EtatSchema.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"

namespace {

template <typename F>
void ParBit(uint32_t masque, F f)
{
  // Bit 13, for example, gives quadrant 1 and place 5, both counted from 0.
  for (int b = 0; b < 32; b++)
    if (masque >> b & 1) f(b / 8, b % 8);
}

}  // namespace

void ResetMarquesSchema(void) { ResetEtatSchemaPourTests(); }

void PoseLacteesSchema(uint32_t lactees)
{
  ParBit(lactees, [](int q, int t) { SetDentLactee(q, t); });
}

void PoseAbsentesSchema(uint32_t absentes)
{
  ParBit(absentes, [](int q, int t) { SetDentAbsente(q, t, 1); });
}

void PoseRemplaceesSchema(uint32_t remplacees)
{
  ParBit(remplacees, [](int q, int t) {
    // The act travels through the shared care record, so its content is saved first and put back
    // after each tooth.
    soinW sauve = *GetSoinW();
    memset(GetSoinW(), 0, sizeof(soinW));
    GetSoinW()->codeGraphique = CODE_GRAPHIQUE_REMPLACEE;
    AjouteLigneDentSchema(q, t, SCHEMA_MODE_INITIAL, 0, 0, NULL);
    *GetSoinW() = sauve;
  });
}

int LignesInitialesEcrites(uint8_t *zones, int max)
{
  int n = 0;
  if (!OpenBtrSoin()) return 0;
  SetSoinKey1(0, 0);
  int st = BtrSoinOperation(B_GET_GE, 1);
  while (st == B_OK) {
    if (GetSoinW()->type == SOIN_TYPE_INITIAL) {
      if (n < max) zones[n] = GetSoinW()->zones[0];
      // Counting goes on past max, so the result can exceed the number of zones filled in.
      n++;
    }
    st = BtrSoinOperation(B_GET_NEXT, 1);
  }
  BtrSoinOperation(B_CLOSE, 0);
  return n;
}
