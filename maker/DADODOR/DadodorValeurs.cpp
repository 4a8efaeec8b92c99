/* Key-letter values, act amounts and low-income-cover ceilings. */
#include "maker/DADODOR/DADODOR.h"

#include <string.h>

static int32_t Int32At(const void *rec, int offset)
{
  int32_t v;
  memcpy(&v, (const char *)rec + offset, 4);
  return v;
}

int32_t Dadodor_ValeurLettreCle(int32_t date, const void *codeSecu, int *euro)
{
  if (!codeSecu) return 0;
  int32_t date1 = Int32At(codeSecu, 19), date2 = Int32At(codeSecu, 23);
  int i = 0;
  if (date1 && date >= date1) i = 1;
  if (date2 && date >= date2) i = 2;
  if (euro) *euro = ((const char *)codeSecu)[28 + i] == 'O';
  return Int32At(codeSecu, 7 + 4 * i);
}

int32_t Dadodor_Datas55(const void *acte, int valeur, int32_t date, void *reserve)
{
  (void)date;
  (void)reserve;
  if (!acte) return 0;
  return Int32At(acte, valeur ? 83 : 79);
}

namespace {
struct PlafondCmu {
  const char *code;
  int32_t du, au;     /* PackedDate, 0 = open */
  int32_t plafond;    /* cents */
};
/* Published maxima (reference data of the project, ccam_dental.tsv). */
const PlafondCmu kPlafonds[] = {
  {"HBLD036", 0, 1190331, 37500},
  {"HBLD007", 0, 1190331, 12255},
  {"HBLD033", 0, 1190331, 69000},
  {"HBLD040", 0, 1190331, 83500},
  {"HBLD043", 0, 1190331, 98000},
  {"HBLD023", 0, 1190331, 112500},
  {"HBLD038", 1240225, 1241231, 26218},
  {"HBLD634", 1240225, 1241231, 45125},
};
}

int32_t Dadodor_GetMontantCMU_PRM(const void *acte, int32_t date)
{
  if (!acte) return 0;
  const char *code = (const char *)acte + 140;
  for (const PlafondCmu &p : kPlafonds) {
    if (memcmp(code, p.code, 7) != 0) continue;
    if (p.du && date < p.du) continue;
    if (p.au && date > p.au) continue;
    return p.plafond;
  }
  return 0;
}

void Dadodor_Termine(void) {}
