/* Storing the workspace picture as the patient's next X-ray, rewriting the
 * record of an image file, removing records from the record arrays, and
 * carrying out the marks the user set on images (radiograph act, archive,
 * delete after a confirmation). SaveNewRadio and AnyRadioFlagged are
 * declared with the acquisition (XrayAcquisition.h), whose callers use them.
 *
 * A new X-ray is written under the next free number; a name another
 * workstation took meanwhile moves the store on to the following free
 * number, never over a file. When the patient's folder cannot be written,
 * the picture goes to {program folder}XRAYTMP\{patient folder}\ and is
 * copied back at once, or recovered the next time the patient is opened. */
#ifndef IMAGING_STORE_RADIOSTORE_H
#define IMAGING_STORE_RADIOSTORE_H

#include "C/imaging/core/RadioInfo.h"

#include <windows.h>

/* Rewrites the record (and the stored annotations) of an existing image file
 * of the current X-ray folder, or of the colour-image folder for a colour
 * record. In the caller's record an empty comment becomes 30 blanks and a
 * zone below the blank two blanks first. 1 when written; 0 for a null
 * record, a PCX or GIF record (never rewritten) or a failed write. */
int WriteRadioInfo(RadioInfo *record);
/* An empty comment becomes 30 blanks, a zone below the blank two blanks. */
void BlankEmptyRecordFields(RadioInfo *record);

/* Remove record `index` of an X-ray or colour-image array (quadrant 0..3 and
 * position 0..7 name a zone array, anything else the general one): the
 * zone's image window closes, later records move down one place (the panes
 * showing X-rays are re-pointed; the current colour image follows its
 * record) and what the removed record owns is freed. 0 when the index is not
 * in the array, else 1. */
int RemoveRadioInfo(int quadrant, int position, int index);
int RemoveImageInfo(int quadrant, int position, int index);

/* Clears the delete mark of every X-ray record (0) or colour-image record (1). */
void ClearDeleteMarks(int which);
/* Clears delete mark, act mark, archive request and act type of the record
 * of every item of the list. */
void ClearListMarks(HWND list);

/* Results of ProcessMarkedRadios and ProcessMarkedImages. */
enum {
  MARKS_NOTHING = 0,        /* nothing changed, or a failure that was reported */
  MARKS_CHANGED = 1,
  MARKS_CURRENT = 2,        /* the current image was among them */
  MARKS_UNARCHIVE_CANCELLED = 4,
};
/* Carries out the marks of the records listed in `list` (X-rays: the act
 * label from control 212 of `dialog`); the list ends up holding the
 * records still marked. */
int ProcessMarkedRadios(HWND list, HWND dialog);
int ProcessMarkedImages(HWND list);

/* A new record's tooth zone (quadrant + '1', position + '1'; two blanks
 * outside the chart) and date (the chart's when valid, else today). */
void SetNewRecordZoneAndDate(RadioInfo *record, int32_t quadrant, int32_t position);

/* Test seam: the next `count` writes into the patient's folder fail as
 * though the folder could not be written (0: none). */
void SetRadioFolderWriteFailures(int count);

#endif
