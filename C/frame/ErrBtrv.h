/* The one report of a failed record operation: a text built from the string
 * table (status, file path, the status's explanation), logged and shown in a
 * task-modal error box. The caller decides what happens next. */
#ifndef FRAME_ERRBTRV_H
#define FRAME_ERRBTRV_H

/* fileFormat: a path pattern with one %s for the data folder ("%sSOINS.DAT"),
 * a full path, or null. Always answers 1. */
int ErrBtrv(int status, const char *fileFormat);

#endif
