/* QCTRL32: the maker's controls and skin library. This folder is the
 * project's own stand-in; each function carries the ordinal the program
 * knows it by. */
#ifndef MAKER_QCTRL32_H
#define MAKER_QCTRL32_H

/* ordinal 109: trims blanks at both ends of text, in place. Answers the new length. */
int Qctrl_Trim(char *text);

/* ordinal 154: locale override. code 1: the currency digit count as text into
 * buf (16 bytes); code 4: buf holds "1" followed by zeros and receives the
 * currency sign first. Answers 1 when it gave a value, 0 when it has none
 * (the caller then asks the system). */
int Qctrl_LocaleOverride(int code, char *buf);

/* Test seam: make code 1 answer `digits` (-1 = no override). */
void Qctrl_SetCurrencyDigitsOverride(int digits);

#endif
