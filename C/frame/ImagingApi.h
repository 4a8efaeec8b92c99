/* Forwarders to the optional imaging bridge "qxBrApi.dll"
 * (OptionalModules.h): each fills the table on first use and answers 0 when
 * the module or its entry is missing. The number in a name is the entry's
 * ordinal. */
#ifndef FRAME_IMAGINGAPI_H
#define FRAME_IMAGINGAPI_H

#include <windows.h>
#include <stdint.h>

/* Entry 20, kept once nonzero: the bridge is there and ready. */
int IsImagingApiAvailable(void);
/* 30: before a patient is handed over (command 352). */
int ImagingApi30(void);
/* 40: the patient's identity and contact fields, twenty texts in the
 * order of the patient form's hand-over; 0 when the bridge refused them. */
int ImagingApi40(const char *const texts[20]);
/* 50: the patient handed over by its number text. */
int ImagingApi50(const char *patient);
/* 70: a hand-over failed (1, "IMAGERY"). */
int ImagingApi70(int mode, const char *name);

#endif
