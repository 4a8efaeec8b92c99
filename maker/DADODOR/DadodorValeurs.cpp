/* Key-letter values, act amounts and low-income-cover ceilings. */
#include "maker/DADODOR/DADODOR.h"

#include <string.h>

#include "maker/refdata/RefData.h"

// Reads values at fixed offsets of raw records, copied bytewise because they may be unaligned; a
// null record gives 0.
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
  // A zero date is unused, and the second test overrides the first: past both dates, the value
  // comes from offset 15 and the euro flag from 30.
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

int32_t Dadodor_GetMontantCMU_PRM(const void *acte, int32_t date)
{
  if (!acte) return 0;
  // The eighth byte stays zero and terminates the code.
  char code[8] = {0};
  memcpy(code, (const char *)acte + 140, 7);
  RefValeur v = Refdata_PlafondCmu(code, date);
  return v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME ? v.montant : 0;
}

void Dadodor_Termine(void) {}
