/* Archive and un-archive of images: what the store needs of it. */
#ifndef IMAGING_STORE_RADIOARCHIVE_H
#define IMAGING_STORE_RADIOARCHIVE_H

#include <windows.h>

/* Asks for the archive medium of the patient named by `text` (OK/Cancel);
 * 1 for OK. */
int AskArchiveDisk(HWND parent, const char *text);

#endif
