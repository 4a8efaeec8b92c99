/* What the patient-file print-out reads through its links, as the tests and
 * the benchmark give it: the history lines in a vector, the first euro
 * column of each patient's balance in a map. */
#ifndef TESTS_PATIENTFILE_IMPRESSIONFICHEFIXTURE_H
#define TESTS_PATIENTFILE_IMPRESSIONFICHEFIXTURE_H

#include <map>
#include <vector>

#include "C/patientfile/ImpressionFiche.h"

inline std::vector<LigneHistoImpression> &LignesImpression(void)
{
  static std::vector<LigneHistoImpression> lignes;
  return lignes;
}
inline std::map<int32_t, int32_t> &SoldesEurosImpression(void)
{
  static std::map<int32_t, int32_t> soldes;
  return soldes;
}
inline int NbLignesImpression(void) { return (int)LignesImpression().size(); }
inline int LitLigneImpression(int i, LigneHistoImpression *out)
{
  if (i < 0 || i >= NbLignesImpression()) return 0;
  *out = LignesImpression()[(size_t)i];
  return 1;
}
inline int SoldeImpression(int32_t p, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3)
{
  *f1 = *f2 = *f3 = *e2 = *e3 = 0;
  *e1 = SoldesEurosImpression()[p];
  return 1;
}

#endif
