/* The age and telephone texts of the patient form. */
#include "C/patientfile/FichePhoto.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientFileIds.h"

namespace {
int JoursDuMois(int mois, int annee)
{
  static const int kJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A year divisible by 4 is enough from 1901 to 2099; the age calculation passes today's year
  // here.
  if (mois == 2) return annee % 4 == 0 ? 29 : 28;
  return mois >= 1 && mois <= 12 ? kJours[mois - 1] : 31;
}

/* "%<width>d" and a non-breaking space, trimmed, then `mot`, appended to out. */
void AjouteNombre(char *out, size_t size, const char *format, int n, const char *mot)
{
  char t[32];
  snprintf(t, sizeof t, format, n);
  Qctrl_Trim(t);
  // The text goes after what out already holds, so out must be terminated on entry; the bound is
  // the room left.
  const size_t l = strlen(out);
  snprintf(out + l, size - l, "%s\xA0%s", t, mot);
}
}  // namespace

int32_t GetAgeFromDateTexte(const char *text)
{
  // The day is read at offset 0, the month at 3 and the year at 6, so seven characters leave at
  // least one digit of the year.
  if (!text || strlen(text) < 7) return 0;
  const int jour = atoi(text), mois = atoi(text + 3);
  int annee = atoi(text + 6);
  const PackedDate today = TodayPacked();
  const int ty = PackedDateYear(today), tm = PackedDateMonth(today), td = PackedDateDay(today);
  /* A two-digit year takes the century that puts it on or before this year. */
  if (strlen(text + 6) <= 2) annee += 2000 + annee <= ty ? 2000 : 1900;
  int ans = ty - annee;
  int m = tm - mois;
  // The current month counts only once the birth day is reached, or on the month's last day: born
  // on 31 January, the third month is complete on 30 April.
  if (!(td == JoursDuMois(tm, ty) || td >= jour)) m--;
  if (m < 0) {
    ans--;
    m += 12;
  }
  if (ans < 0) return 0;
  // Years go in the low 16 bits and months in the high 16: 5 years 3 months is 0x00030005. Zero
  // also stands for a future date or a text too short.
  return (int32_t)((uint32_t)(ans & 0xFFFF) | ((uint32_t)m << 16));
}

void FormatAgeTexte(char *text)
{
  if (!text || !text[0]) return;
  const int32_t age = GetAgeFromDateTexte(text);
  const int ans = age & 0xFFFF, mois = (age >> 16) & 0xFFFF;
  char motAns[32] = "", motMois[32] = "";
  LoadResString(IDS_AGE_ANS, motAns, sizeof motAns);
  LoadResString(IDS_AGE_MOIS, motMois, sizeof motMois);
  char r[64] = "";
  // Months are dropped after 12 years: 13 years 5 months shows years only, 12 years 5 months shows
  // both on two lines.
  if (ans && (!mois || ans > 12)) {
    AjouteNombre(r, sizeof r, "%3d", ans, motAns);
  } else if (ans) {
    AjouteNombre(r, sizeof r, "%3d", ans, motAns);
    strcat(r, "\r\n");
    AjouteNombre(r, sizeof r, "%2d", mois, motMois);
  } else if (mois) {
    AjouteNombre(r, sizeof r, "%2d", mois, motMois);
  }
  Qctrl_Trim(r);
  // The date is overwritten by its age in the caller's buffer, which must have room for both
  // words. An age of 0 leaves it empty.
  strcpy(text, r);
}

void SetDlgItemTextConv(const char *source, int length, HWND window, int item, const char *converter)
{
  if (length > 255) length = 255;
  // A negative precision would make "%.*s" print the whole source, so it becomes 0.
  if (length < 0) length = 0;
  char text[256];
  snprintf(text, sizeof text, "%.*s", length, source ? source : "");
  Qctrl_Trim(text);
  char converted[256];
  // A number already valid skips the conversion, and one that cannot be converted is shown as
  // typed.
  if (!Qctrl_TelephoneValide(text) && Qctrl_ConvertTelephone(converter, text, converted, sizeof converted))
    strcpy(text, converted);
  char shown[256];
  Qctrl_FormatTelephone(text, shown, sizeof shown);
  SetDlgItemTextA(window, item, shown);
}
