/* The one report of a failed record operation: a text built from the string
 * table (status, file path, the status's explanation), logged and shown in a
 * task-modal error box. The caller decides what happens next. */
#ifndef FRAME_ERRBTRV_H
#define FRAME_ERRBTRV_H

#include <stddef.h>

/* fileFormat: a path pattern with one %s for the data folder ("%sSOINS.DAT"),
 * a full path, or null. Always answers 1. */
int ErrBtrv(int status, const char *fileFormat);
/* The text ErrBtrv shows, without the box (for a report of its own that
 * ends with it). out of n bytes, always terminated. */
void ErrBtrvTexte(int status, const char *fileFormat, char *out, size_t n);

#endif
