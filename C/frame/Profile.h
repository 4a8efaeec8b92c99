/* Profile access of the program: program-wide values (the program profile,
 * shared by the workstations of the data folder) and per-practice values,
 * through the utility library's profile layer. Booleans are stored by their
 * owners as "O"/"N" (or "1"/"0" for the program's own flags). */
#ifndef FRAME_PROFILE_H
#define FRAME_PROFILE_H

#include <stdint.h>

/* The program profile's `key` of `section` into buffer (size bytes).
 * Answers 1 when the key exists, else 0 with the buffer left as it was. */
int ReadProfileString(const char *section, const char *key, char *buffer, int size);

/* The program profile's value as an integer (its leading decimal part); 0 when absent. */
int ReadProfileInt(const char *section, const char *key);

/* Practice `practice`'s value (1..9, or 99 for the values of all practices)
 * as an integer; 0 when absent. */
int ReadCabinetProfileInt(int practice, const char *section, const char *key);

/* Writes `text` to the program profile. Answers the profile layer's result (1 written). */
int WriteProfileSetting(const char *section, const char *key, const char *text);

/* The leading decimal part of a profile text ("12abc" 12, " -3" -3, "x" 0). */
int ProfileTextToInt(const char *text);

/* Bit lists of the program profile: "1,0,0,1" sets bits 0 and 3 (at most
 * 16 bits are read; a list of up to 130 entries is written). */
uint16_t ReadIniBits(const char *section, const char *key);
int WriteIniBits(uint16_t mask, int count, const char *section, const char *key);
/* The pure forms: mask of a list text, list text of a mask (out: 2 x count bytes). */
uint16_t BitsFromList(const char *text);
void ListFromBits(uint16_t mask, int count, char *out);

#endif
