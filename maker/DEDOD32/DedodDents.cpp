/* Tooth groups of the dental rules: group codes, their first and last teeth
 * along the arch, and the wisdom-tooth exclusion. */
#include "maker/DEDOD32/DEDOD32.h"

namespace {

struct GroupeDents {
  int code, debut, fin;
};

const GroupeDents GROUPES[] = {
    {1, 18, 28}, {2, 48, 38}, {3, 18, 14}, {4, 13, 23}, {5, 24, 28}, {6, 38, 34},
    {7, 33, 43}, {8, 44, 48}, {10, 18, 11}, {20, 21, 28}, {30, 31, 38}, {40, 48, 41},
};

const GroupeDents *TrouveGroupe(int code)
{
  for (const GroupeDents &g : GROUPES)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace

int IsNumDentGroupe(int code) { return TrouveGroupe(code) != nullptr; }

int GetdntDebFinDansSextant(int code, int *debut, int *fin)
{
  const GroupeDents *g = TrouveGroupe(code);
  if (debut) *debut = g ? g->debut : 0;
  if (fin) *fin = g ? g->fin : 0;
  return g != nullptr;
}

int GetdntExcluantDentsDeSagesse(int dent, const void *detail)
{
  if (!detail) return dent;
  if (dent == 18 || dent == 28 || dent == 38 || dent == 48) return dent - 1;
  return dent;
}
