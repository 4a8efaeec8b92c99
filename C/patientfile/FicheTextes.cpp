/* The age and telephone texts of the patient form. */
#include "C/patientfile/FichePhoto.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientFileIds.h"

int32_t GetAgeFromDateTexte(const char *text)
{
  if (!text || strlen(text) < 8 || text[2] != '/' || text[5] != '/') return 0;
  int day = atoi(text), month = atoi(text + 3), year = atoi(text + 6);
  if (strlen(text + 6) <= 2) year += 1900;
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  PackedDate today = TodayPacked();
  int ty = PackedDateYear(today), tm = PackedDateMonth(today), td = PackedDateDay(today);
  int months = (ty - year) * 12 + (tm - month) - (td < day ? 1 : 0);
  if (months < 0) return 0;
  return (int32_t)((months / 12) | ((months % 12) << 16));
}

void FormatAgeTexte(char *text)
{
  if (!text || !text[0]) return;
  int32_t age = GetAgeFromDateTexte(text);
  char ans[32] = "", mois[32] = "";
  LoadResString(IDS_AGE_ANS, ans, sizeof ans);
  LoadResString(IDS_AGE_MOIS, mois, sizeof mois);
  snprintf(text, 64, "%d %s %d %s", (int)(age & 0xFFFF), ans, (int)(age >> 16), mois);
}

void SetDlgItemTextConv(const char *stored, int length, char *out, int size, const char *postcode)
{
  if (!out || size <= 0) return;
  out[0] = 0;
  if (length > 255) length = 255;
  char text[256];
  snprintf(text, sizeof text, "%.*s", length, stored ? stored : "");
  Qctrl_Trim(text);
  char converted[256];
  if (!Qctrl_TelephoneValide(text) && Qctrl_ConvertTelephone(postcode, text, converted, sizeof converted))
    strcpy(text, converted);
  Qctrl_FormatTelephone(text, out, size);
}
