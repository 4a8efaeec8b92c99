/* ZERUDA32: the maker's utility library (profile access, dialog layout, dates
 * and numbers, library loading). This folder is the project's own stand-in:
 * each function carries the name of what it does and the ordinal the program
 * knows it by. */
#ifndef MAKER_ZERUDA32_H
#define MAKER_ZERUDA32_H

#include <stdint.h>

/* ordinal 113: packed date -> "dd/mm/yyyy" into out (at least 11 bytes);
 * 0 gives "". Answers the text length. */
int Zeruda_PackedDateText(int32_t packed, char *out);

/* ordinal 100: day of week (0 = Sunday .. 6) of a date text in the form
 * dd/mm/yyyy, dd/mm/yy or ddmmyy (two-digit years below 80 are 20yy);
 * `mode` 0 is the only one used. Answers -1 for a text that is no date. */
int Zeruda_JourSemaine(const char *text, int mode);

/* Day of week (0 = Sunday) of a calendar date, -1 when it is no date. */
int Zeruda_WeekdayOf(int year, int month, int day);

#endif
