/* The save rules the three code-table editors share, without a window. */
#include "C/acts/CodesTableEditeur.h"

int ReporteMontantSeul(int32_t montants[3], char devises[3], int32_t *date2, int32_t dateDuJour)
{
  if (montants[1] != 0 || montants[2] != 0 || montants[0] == 0) return 0;
  montants[2] = montants[0];
  montants[0] = 0;
  /* The amount keeps its currency: a franc amount stays a franc amount. */
  devises[2] = devises[0];
  if (dateDuJour && *date2 == 0) *date2 = dateDuJour;
  return 1;
}

int DatesCoherentes(int32_t date1, int32_t date2) { return date2 > date1; }
