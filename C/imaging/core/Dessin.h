/* The annotation layer of an image record (DessinList): a movable block
 * holding a 32-bit count and then one handle per object (the layout the
 * image-file library hands lists out in, maker/QXTIFF32/QXTIFF32.h); each
 * object a self-sized block whose first 32-bit value is its size. */
#ifndef IMAGING_CORE_DESSIN_H
#define IMAGING_CORE_DESSIN_H

#include <windows.h>

/* Frees every object block, then the list; null is ignored. */
void FreeDessinList(HGLOBAL list);
/* A deep copy: each object a new block of exactly its size; null for a
 * null or unlockable source or a failed allocation. */
HGLOBAL CopyDessinList(HGLOBAL list);

#endif
