/* Tooth groups of the dental rules: group codes, their first and last teeth
 * along the arch, and the wisdom-tooth exclusion. */
#include "maker/DEDOD32/DEDOD32.h"

namespace {

// Answers questions about tooth groups from one constant table, and converts between a quadrant
// and tooth pair and a rank from 0 to 31 along both arches. The group tests share TrouveGroupe,
// whose null means an unknown code. The tooth counts sit in a separate switch, so a new group has
// to be entered in both places.
struct GroupeDents {
  int code, debut, fin;
};

// The first tooth is not always the lower rank: group 6 runs from 38 (rank 31) to 34 (rank 27).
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

// Only the presence of detail matters, its contents are not read; with it 18 becomes 17, without
// it 18 stays.
int GetdntExcluantDentsDeSagesse(int dent, const void *detail)
{
  if (!detail) return dent;
  if (dent == 18 || dent == 28 || dent == 38 || dent == 48) return dent - 1;
  return dent;
}

// Tooth 18 gives 0, 11 gives 7, 21 gives 8, 48 gives 16, 41 gives 23 and 38 gives 31. A quadrant
// other than 1, 2 or 4 is counted as 3.
int Dedod_RangArcade(int q, int t)
{
  switch (q) {
  case 1: return 8 - t;
  case 2: return 7 + t;
  case 4: return 24 - t;
  default: return 23 + t;
  }
}

// Inverse of Dedod_RangArcade for ranks 0 to 31: 27 falls in the last branch and gives quadrant 3,
// tooth 4.
void Dedod_PlaceArcade(int rang, int *q, int *t)
{
  if (rang < 8) { *q = 1; *t = 8 - rang; }
  else if (rang < 16) { *q = 2; *t = rang - 7; }
  else if (rang < 24) { *q = 4; *t = 24 - rang; }
  else { *q = 3; *t = rang - 23; }
}

int GetNombreDentDansSextant(int code)
{
  switch (code) {
  case 1:
  case 2:
    return 16;
  case 10:
  case 20:
  case 30:
  case 40:
    return 8;
  case 4:
  case 7:
    return 6;
  case 3:
  case 5:
  case 6:
  case 8:
    return 5;
  }
  return 0;
}
