/* The rights library's answers to the patient form: today's date, the rights
 * aggregate of a patient, the rights tests and texts, the work-accident
 * identifier's dates. */
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>

namespace {

// Gives the patient form its date, patient aggregate, rights flags and rights text. Dates travel
// as one packed integer, built by Packed and taken apart again by division wherever a text or a
// next day is needed. The aggregate comes from a callback that must be registered first, while the
// flags and the fixed date are statics set by the test functions.
int32_t g_dateTest = 0;
DedodAgregatSource g_source = NULL;
int g_acs = 0, g_migrant = 0, g_etranger = 0;

// The year counts from 1900: 15 March 2024 gives (124 * 100 + 3) * 100 + 15 = 1240315.
int32_t Packed(int year, int month, int day) { return ((year - 1900) * 100 + month) * 100 + day; }


}  // namespace

int32_t Dedod_DateCourante(void)
{
  // Zero stands for no fixed date, so setting 0 brings the system clock back.
  if (g_dateTest) return g_dateTest;
  SYSTEMTIME t;
  GetLocalTime(&t);
  return Packed(t.wYear, t.wMonth, t.wDay);
}

void Dedod_SetDateCouranteForTest(int32_t date) { g_dateTest = date; }

void Dedod_NormaliseIdentite(char *text, int length) { Dedod_NormaliseNom(text, length); }

int Dedod_RemplitAgregat(int32_t numero, sclient *out)
{
  if (!out) return 0;
  memset(out, 0, sizeof *out);
  if (numero <= 0 || !g_source) return 0;
  if (!g_source(numero, out)) {
    // A source that fails may already have written part of the aggregate, so it is cleared again.
    memset(out, 0, sizeof *out);
    return 0;
  }
  return 1;
}

void Dedod_SetAgregatSource(DedodAgregatSource source) { g_source = source; }

int IsPatientACS(const sclient *aggregate, int) { return aggregate ? g_acs : 0; }
int IsPatientAutreSitMigrant(const void *clientw2) { return clientw2 ? g_migrant : 0; }
int IsPatientFrancaisEtranger(const void *clientw2) { return clientw2 ? g_etranger : 0; }

void Dedod_SetRightsTestsForTest(int acs, int migrant, int etranger)
{
  g_acs = acs;
  g_migrant = migrant;
  g_etranger = etranger;
}

int AfficheDonnéesAMO_Texte(const void *clientw2, HWND dialog, int item)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  char text[160] = "";
  if (clientw2) {
    const unsigned char *r = (const unsigned char *)clientw2;
    int16_t code;
    int32_t date;
    // The fields lie at odd offsets of a raw record, so memcpy is used instead of a cast pointer.
    memcpy(&code, r + 293, 2);
    memcpy(&date, r + 295, 4);
    char libelle[46];
    memcpy(libelle, r + 299, 45);
    // The label fills its 45 bytes without a guaranteed terminator; the 46th byte provides one
    // before strlen runs.
    libelle[45] = 0;
    for (int n = (int)strlen(libelle); n > 0 && (libelle[n - 1] == ' ' || libelle[n - 1] == 0); n--) libelle[n - 1] = 0;
    // With code, date and label all empty the text stays "", which clears what the control showed
    // before.
    if (code || date || libelle[0]) {
      int y = date / 10000 + 1900, m = date / 100 % 100, d = date % 100;
      if (date > 0)
        snprintf(text, sizeof text, "Droits %d au %02d/%02d/%04d %s", code, d, m, y, libelle);
      else
        snprintf(text, sizeof text, "Droits %d %s", code, libelle);
    }
  }
  SetWindowTextA(ctl, text);
  return 1;
}

int ConvertIdentifiantATToDate(const char *groupe, int32_t *date1, int32_t *date2)
{
  // Both outputs are zeroed before the first return, so a failed conversion leaves no old date
  // behind.
  if (date1) *date1 = 0;
  if (date2) *date2 = 0;
  if (!groupe) return 0;
  int32_t d = Zeruda_PackedFromAAAAMMJJ(groupe);
  if (!d) return 0;
  if (date1) *date1 = d;
  /* The second date is the next day, through the day count of the calendar. */
  int year = d / 10000 + 1900, month = d / 100 % 100, day = d % 100;
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The leap day is added for February only: 28 February 2024 has len 29 and gives the 29th, while
  // in 2023 it gives 1 March.
  int len = lengths[month - 1] + (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  if (++day > len) {
    day = 1;
    // 31 December passes both tests and becomes 1 January of the next year.
    if (++month > 12) {
      month = 1;
      year++;
    }
  }
  if (date2) *date2 = Packed(year, month, day);
  return 1;
}
