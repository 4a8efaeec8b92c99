/* What the print engine's files share among themselves. */
#ifndef PATIENTFILE_IMPRESSIONINTERNE_H
#define PATIENTFILE_IMPRESSIONINTERNE_H

#include <windows.h>

/* String `stringId` in a box titled with the product caption, with `icon`. */
void MessageImpression(HWND owner, UINT stringId, UINT icon);

#endif
