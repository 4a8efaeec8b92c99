/* The data-selection entry of the regulatory-data library: the stand-in
 * keeps what it was given. */
#include "maker/DADODOR/DADODOR.h"

#include <vector>

namespace {
std::vector<DadodorSelection> selections;
}

int Dadodor_SelectionDonnees(int f1, int f2, int f3, int f4, int f5, int f6, int f7)
{
  selections.push_back(DadodorSelection{{f1, f2, f3, f4, f5, f6, f7}});
  return 1;
}

const DadodorSelection *Dadodor_Selections(int *count)
{
  *count = (int)selections.size();
  return selections.empty() ? nullptr : selections.data();
}

void Dadodor_ViderSelections(void) { selections.clear(); }
