/* The chart's line sets as the care rules read them: the index lists of the
 * chart state (performed care: mode 130, plan: 132, initial state: 131). */
#include "C/chart/ChartServices.h"

#include <string.h>

#include "C/chart/EtatSchema.h"

namespace {

int ModeEnsemble(int ensemble)
{
  switch (ensemble) {
  case LIGNES_REALISEES: return SCHEMA_MODE_ACTES;
  case LIGNES_PLAN: return SCHEMA_MODE_PLAN;
  case LIGNES_INITIALES: return SCHEMA_MODE_INITIAL;
  default: return -1;
  }
}

/* The all-zero element the reset puts in each position's initial list. */
int EstSentinelle(const LigneHisto &l)
{
  static const LigneHisto zero = {};
  return memcmp(&l, &zero, sizeof l) == 0;
}

/* Walks the set's lines (sentinels left out); stops when `visite` answers 0.
 * Answers how many lines were visited. */
template <typename Visite>
int ParcourtEnsemble(int ensemble, Visite visite)
{
  const int m = IndexModeSchema(ModeEnsemble(ensemble));
  if (m < 0) return 0;
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
  const EntreeIndexSchema *e = ix.bloc ? (const EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  if (!e) return 0;
  int n = 0;
  for (int i = 0; i < ix.nb; i++) {
    LigneHisto l;
    if (!ReadEntreeIndex(&e[i], &l)) continue;
    if (ensemble == LIGNES_INITIALES && EstSentinelle(l)) continue;
    if (!visite(n, l)) {
      n++;
      break;
    }
    n++;
  }
  GlobalUnlock(ix.bloc);
  return n;
}

}  // namespace

int NbLignesHistoSchema(int ensemble)
{
  return ParcourtEnsemble(ensemble, [](int, const LigneHisto &) { return 1; });
}

int LitLigneHistoSchema(int ensemble, int index, LigneHisto *out)
{
  if (!out || index < 0) return 0;
  int trouve = 0;
  ParcourtEnsemble(ensemble, [&](int i, const LigneHisto &l) {
    if (i != index) return 1;
    *out = l;
    trouve = 1;
    return 0;
  });
  return trouve;
}
