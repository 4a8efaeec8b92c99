/* The display texts of an image record: zone, date, comment, name and the
 * exposure text of panoramic images. */
#include "C/imaging/core/RadioInfo.h"

#include "C/chart/ChartServices.h"
#include "C/frame/Montants.h"
#include "C/frame/Scoped.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>
#include <string>

static std::string Trimmed(const std::string &t)
{
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

/* One amount of the exposure: the stored value divided by 10, two decimals. */
static std::string Amount(int32_t value)
{
  return Trimmed(FormatMontantLargeur(value / 10, 6));
}

int FormatExposureText(char *out, const RadioInfo *r, int keepLineBreaks)
{
  if (!out) return 0;
  out[0] = 0;
  if (!r || !r->panoramic) return 0;
  std::string text;
  const NewExpData &e = r->expData;
  /* images of other sources first: their fourth value is no exposure */
  if (e.program == 255) text = "Pano Scanner";
  else if (e.program == 254) text = "Pano Import";
  else if (e.program != 0 && e.fourth < 32000)
    text = std::string("-") + (keepLineBreaks ? "\r\n" : " ") + " (" + Amount(e.voltage) + "kV-" + Amount(e.current) + "mA-" + Amount(e.time) + "s) ";
  snprintf(out, 64, "%s", text.c_str());
  return 1;
}

/* Zone characters of the current tooth, blank when none. */
static void CurrentToothZone(char *zone)
{
  int32_t quadrant = -1, tooth = -1;
  GetPositionCourante(&quadrant, &tooth);
  zone[0] = quadrant >= 0 && quadrant <= 3 ? (char)('1' + quadrant) : ' ';
  zone[1] = tooth >= 0 && tooth <= 7 ? (char)('1' + tooth) : ' ';
  zone[2] = 0;
}

void GetRadioInfoTexts(HGLOBAL array, int index, char *zone, char *date, char *comment, char *name)
{
  char z[3] = {' ', ' ', 0};
  if (date) date[0] = 0;
  if (comment) comment[0] = 0;
  if (name) name[0] = 0;
  if (!array) {
    CurrentToothZone(z);
  } else {
    ScopedGlobalLock lock(array);
    const RadioInfo *records = (const RadioInfo *)lock.Get();
    if (records && index >= 0 && (SIZE_T)(index + 1) * RADIO_INFO_SIZE <= lock.Size()) {
      const RadioInfo &r = records[index];
      z[0] = r.zone[0] ? r.zone[0] : ' ';
      z[1] = r.zone[1] ? r.zone[1] : ' ';
      if (name) snprintf(name, 10, "%.*s", (int)strnlen(r.name, 9), r.name);
      if (date) snprintf(date, 11, "%.*s", (int)strnlen(r.date, 10), r.date);
      if (comment) {
        std::string first(r.comment, strnlen(r.comment, 15)), second(r.comment + 15, strnlen(r.comment + 15, 15));
        std::string text = Trimmed(Trimmed(first) + " " + second);
        if (text.size() > 30) text = Trimmed(text.substr(0, 30));
        if (r.panoramic) {
          char exposure[64];
          FormatExposureText(exposure, &r, 0);
          text = text.empty() ? std::string(exposure) : text + " - " + exposure;
        }
        snprintf(comment, 96, "%s", text.c_str());
      }
    }
  }
  /* a deciduous tooth of the chart shows in quadrants 5 to 8 */
  if (z[0] >= '1' && z[0] <= '4' && z[1] >= '1' && z[1] <= '8' && GetDecalageDentLactee(z[0] - '1', z[1] - '1'))
    z[0] = (char)(z[0] + 4);
  if (zone) memcpy(zone, z, 3);
}

void ShowRadioExposureText(HWND dialog, int control, const RadioInfo *record, int keepLineBreaks)
{
  char text[64];
  FormatExposureText(text, record, keepLineBreaks);
  SetDlgItemTextA(dialog, control, text);
}

void ShowRadioInfoFieldsEx(HWND dialog, HGLOBAL array, int index, int zoneControl, int dateControl, int commentControl, int nameControl)
{
  char zone[3], date[11], comment[96], name[10];
  GetRadioInfoTexts(array, index, zone, date, comment, name);
  SetDlgItemTextA(dialog, zoneControl, zone);
  SetDlgItemTextA(dialog, dateControl, date);
  SetDlgItemTextA(dialog, commentControl, comment);
  SetDlgItemTextA(dialog, nameControl, name);
}

void ShowRadioInfoFields(HWND dialog, HGLOBAL array, int index)
{
  char zone[3], date[11], comment[96], name[10];
  GetRadioInfoTexts(array, index, zone, date, comment, name);
  if (GetDlgItem(dialog, IDC_RADIO_DENT_NAME_HIDDEN)) SetDlgItemTextA(dialog, IDC_RADIO_DENT_NAME_HIDDEN, name);
  SetDlgItemTextA(dialog, IDC_RADIO_DENT_DATE, date);
  SetDlgItemTextA(dialog, IDC_RADIO_DENT_COMMENT, comment);
  if (GetDlgItem(dialog, IDC_RADIO_DENT_ZONE)) {
    SetDlgItemTextA(dialog, IDC_RADIO_DENT_ZONE, zone);
    SetDlgItemTextA(dialog, IDC_RADIO_DENT_NAME, name);
  } else {
    SetDlgItemTextA(dialog, IDC_RADIO_ROWA_ZONE, zone);   /* the workspace's first caption row */
  }
}

void FormatDentNumber(int quadrant, int position, char *out)
{
  bool deciduous = quadrant >= 0 && position >= 0 && GetDecalageDentLactee(quadrant, position) == 40;
  out[0] = quadrant == -1 ? ' ' : (char)('1' + quadrant + (deciduous ? 4 : 0));
  out[1] = position == -1 ? ' ' : (char)('1' + position);
  out[2] = 0;
}
