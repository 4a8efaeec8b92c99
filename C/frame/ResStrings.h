/* Strings of the resource library's string table, read as CP1252 text. */
#ifndef FRAME_RESSTRINGS_H
#define FRAME_RESSTRINGS_H

#include <windows.h>

/* Copies string `id` into buf (size bytes, always terminated).
 * Answers the length, 0 when the string is missing (buf is then ""). */
int LoadResString(UINT id, char *buf, int size);

#endif
