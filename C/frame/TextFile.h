/* Writing texts into open files, as they stand or as UTF-8. */
#ifndef FRAME_TEXTFILE_H
#define FRAME_TEXTFILE_H

#include <windows.h>

/* asIs nonzero: the text's bytes unchanged; 0: WriteTextToFileUtf8.
 * Answers 1 on success. */
int WriteTextToFile(HANDLE file, const char *text, int asIs);
/* ANSI (CP1252) -> UTF-16 -> UTF-8 without byte-order mark or terminating zero. */
int WriteTextToFileUtf8(HANDLE file, const char *text);

#endif
