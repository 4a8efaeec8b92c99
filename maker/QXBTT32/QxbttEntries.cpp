/* The card read, the practice dialog and the practice-data check, as an
 * installation without the billing library's own windows and reader answers. */
#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

static int g_lectureStatus = 2;
static int16_t g_lectureCount;
static const void *g_lectureOctets;
static size_t g_lectureTaille;
static int32_t g_lectureDate = -1;

int Qxbtt_ReadCarte(HWND, void *block, int16_t *count, int, int, int32_t date)
{
  g_lectureDate = date;
  if (count) *count = g_lectureStatus > 1 ? 0 : g_lectureCount;
  if (g_lectureStatus <= 1 && block && g_lectureOctets) memcpy(block, g_lectureOctets, g_lectureTaille);
  return g_lectureStatus;
}

void Qxbtt_SetLectureCartePourTests(int status, int16_t count, const void *octets, size_t taille)
{
  g_lectureStatus = status;
  g_lectureCount = count;
  g_lectureOctets = octets;
  g_lectureTaille = taille;
}

int32_t Qxbtt_DerniereDateLecture(void) { return g_lectureDate; }

int Qxbtt_ShowCabinetDialog(const char *, int) { return 0; }

int Qxbtt_ShowCabinetDialogSuite(int, int32_t *out1, int32_t *out2)
{
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  return 0;
}

int Qxbtt_CheckDonneesPS(const char *, const void *record, int) { return record ? 0 : 1; }
