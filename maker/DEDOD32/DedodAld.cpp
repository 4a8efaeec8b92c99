/* The rights library's ALD rows of a patient (ordinal 53). The stand-in holds
 * no rights data of its own: tests give the rows of one patient. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

namespace {

int32_t g_numero = 0;
char g_rows[DEDOD_ALD_ROW * DEDOD_ALD_ROWS];

}  // namespace

int Dedod_AldPatient(int32_t numero, char *rows)
{
  if (!rows) return 0;
  memset(rows, 0, sizeof g_rows);
  if (numero <= 0 || numero != g_numero) return 0;
  memcpy(rows, g_rows, sizeof g_rows);
  return 1;
}

void Dedod_SetAldPatientPourTests(int32_t numero, const char *rows)
{
  g_numero = rows ? numero : 0;
  memset(g_rows, 0, sizeof g_rows);
  if (rows) memcpy(g_rows, rows, sizeof g_rows);
}
