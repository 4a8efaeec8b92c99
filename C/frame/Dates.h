/* Dates: the packed date, the day number and their texts.
 *   PackedDate = ((year - 1900) * 100 + month) * 100 + day, 0 for no date
 *   (15/03/2024 is 1240315, 31/12/1999 is 991231).
 *   Day number = unsigned days since 01/01/1980 (day 0). */
#ifndef FRAME_DATES_H
#define FRAME_DATES_H

#include <windows.h>
#include <stdint.h>

typedef int32_t PackedDate;

#pragma pack(push, 1)
struct DateRecord {  /* 7 bytes */
  uint8_t day;
  uint8_t month;
  int32_t year;
  uint8_t dayOfWeek; /* 0 = Sunday */
};
struct TimeRecord {  /* 4 bytes */
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t hundredths;
};
#pragma pack(pop)
static_assert(sizeof(DateRecord) == 7, "DateRecord is 7 bytes");
static_assert(sizeof(TimeRecord) == 4, "TimeRecord is 4 bytes");

/* "dd/mm/yyyy" or "dd/mm/yy" (read as 19yy) -> PackedDate; 0 when the trimmed
 * text is not 8 or 10 characters, the day is outside 1..31 or the month
 * outside 1..12. A leading blank counts as "0". */
PackedDate DateTextToPacked(const char *text);
/* The same without the day and month tests. */
PackedDate DateTextToPackedNoCheck(const char *text);

/* dd/mm/yyyy in this thread's buffer ("" for 0). */
const char *PackedDateText(PackedDate date);
PackedDate TodayPacked(void);

/* mode 1: "dd/mm/yyyy"; mode 0: "<weekday> <day> <month> <year>" from the
 * string table. Answers the text length, 0 (nothing written) for another mode. */
int TodayText(int mode, char *out);
void TodayDateRecord(DateRecord *rec);
void NowTimeRecord(TimeRecord *rec);

/* Day number -> "dd/mm/yy" into out (9 bytes). */
void JoursVersDateJJMMAA(uint16_t dayNumber, char *out);

/* Date text in layout 2 (dd/mm/yyyy), 1 (ddmmyy) or 0 (dd/mm/yy) ->
 * "<weekday> <day> <month> <year>" into out. Answers 1, 0 for a bad layout. */
int DateVersLibelleLong(const char *text, int layout, char *out);

void SetDlgItemDate(HWND dlg, int item, PackedDate date);
PackedDate GetDlgItemDate(HWND dlg, int item);

/* Calendar helpers shared by the date code. */
int PackedDateYear(PackedDate date);   /* full year, e.g. 2024 */
int PackedDateMonth(PackedDate date);
int PackedDateDay(PackedDate date);
PackedDate MakePackedDate(int year, int month, int day);

#endif
