/* QXTYPE32: the maker's date library (stand-in): the difference of two dates. */
#ifndef MAKER_QXTYPE32_H
#define MAKER_QXTYPE32_H

#include <stdint.h>

/* ordinal 79: the number of days from `earlier` to `later`, both packed
 * dates ((year - 1900) * 100 + month) * 100 + day; negative when `later`
 * comes first; 0 when either is not a date. */
int32_t Qxtype_DateDifference(int32_t later, int32_t earlier);

/* ordinal 144: the calendar date `year`-`month`-`day` as the text
 * "yyyymmdd" into out (9 bytes). Answers 1, 0 (out emptied) for a year
 * outside 1..9999, a month outside 1..12 or a day outside 1..31. */
int Qxtype_DateTexteAAAAMMJJ(int year, int month, int day, char *out);

/* ordinal 142: the packed date `months` months after `date` (before it when
 * negative); a day past the end of the month becomes its last day. 0 when
 * `date` is not a date. */
int32_t Qxtype_AddMonths(int32_t date, int months);
/* ---- Differences in calendar months (QxtypeMois.cpp) ---- */

/* ordinal 80: how far `earlier` lies before `later` in calendar months and
 * days, as 100 x whole months + the days left over (0..30): so 600 means
 * exactly six calendar months (15 September to 15 March is 600, to
 * 14 March 529). A day that the later month lacks counts as its last day
 * (31 August to 28 February is 600). Negative when `later` comes first; 0
 * when either is not a date. */
int32_t Qxtype_DateDifferenceMois(int32_t later, int32_t earlier);

/* ---- Comparisons of packed dates (QxtypeComparaisons.cpp) ---- */

/* ordinal 108: 1 when `date` is a date on or after `reference`, else 0. */
int Qxtype_DateApresOuEgale(int32_t date, int32_t reference);
/* ordinal 122: 1 when `date` is a date on or before `reference`, else 0. */
int Qxtype_DateAvantOuEgale(int32_t date, int32_t reference);
/* ordinal 115: 1 when `date` is a date strictly before `reference` (it has
 * passed), else 0. */
int Qxtype_DateDepassee(int32_t date, int32_t reference);
/* ordinal 183: 1 when `date` is a real calendar date (not 0), else 0. */
int Qxtype_EstDate(int32_t date);

/* ---- Public holidays (QxtypeFeries.cpp) ---- */

/* 1 when `date` (packed) is a French public holiday: the fixed
 * days (1 January, 1 and 8 May, 14 July, 15 August, 1 and 11 November,
 * 25 December) and those that follow Easter (its Monday, Ascension Thursday,
 * Whit Monday); else 0. */
int Qxtype_EstJourFerie(int32_t date);

#endif
