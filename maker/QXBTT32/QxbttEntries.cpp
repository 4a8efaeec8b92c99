/* The card read, the practice dialog and the practice-data check, as an
 * installation without the billing library's own windows and reader answers. */
#include "maker/QXBTT32/QXBTT32.h"

int Qxbtt_ReadCarte(HWND, void *, int16_t *count, int, int, int32_t)
{
  if (count) *count = 0;
  return 2;
}

int Qxbtt_ShowCabinetDialog(const char *, int) { return 0; }

int Qxbtt_ShowCabinetDialogSuite(int, int32_t *out1, int32_t *out2)
{
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  return 0;
}

int Qxbtt_CheckDonneesPS(const char *, const void *record, int) { return record ? 0 : 1; }
