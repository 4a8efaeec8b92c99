/* The build date of the program, as the about box shows it: the link time
 * stamp of the program file, else this build's compile date, else the
 * file's last-write date. The date text made last is kept for the whole run
 * (the about box paints it). */
#ifndef FRAME_SHELL_BUILDDATE_H
#define FRAME_SHELL_BUILDDATE_H

#include <windows.h>

/* Where a build date came from. */
enum BuildDateSource {
  BUILD_DATE_STAMP = 1,        /* the link time stamp of the file's header */
  BUILD_DATE_COMPILED = 2,     /* the compile date text */
  BUILD_DATE_LAST_WRITE = 3    /* the file's last-write time, or today when it cannot be opened */
};

/* The build date of program file `path` (day, month and year of *date):
 * the link time stamp (seconds since 1970, UTC) when the file begins with
 * "MZ" and the header it points to lies in the file (248 bytes) and begins
 * with "PE" and two zero bytes, and the stamp is not 0; else the compile
 * date text `compiled` ("Sep 16 2021") when its month is known, its day
 * 1..31 and its year 1..2999; else the file's last-write date (local time),
 * or today when the file cannot be opened. Answers the source. */
int BuildDateOfFile(const char *path, const char *compiled, SYSTEMTIME *date);

/* A compile date text "Mmm dd yyyy" (the month "Jan" .. "Dec"): 1 and the
 * day, month and year when it is one, else 0. */
int ParseCompileDate(const char *text, int *day, int *month, int *year);

/* Appends " - " and the build date of the program ("%2d/%2d/%4d": day,
 * month, year) to the text of control `item` of `dialog`, and keeps the
 * date text. The compile date is this build's own (__DATE__ of this file).
 * Answers 1, 0 when the control is missing (the date is kept all the same). */
int FormatBuildDate(HWND dialog, int item);

/* The date text FormatBuildDate made last ("18/12/2026", blank-padded by
 * "%2d"), empty before the first call. */
const char *GetBuildDateText(void);

/* Test seam: the file FormatBuildDate dates (null: the program's own). */
void SetBuildDateProgramPath(const char *path);

#endif
