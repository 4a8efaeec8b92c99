/* The patient's image records in list boxes and combo boxes (item data: a
 * movable block holding a RadioRef, owned by the list until
 * FreeRadioRefs), the panoramic list the chart's scroller walks, and the
 * image windows of the tooth zones over the chart with the counts drawn
 * on it.
 *
 * Orders: the long text (the record's date as yyyymmdd and its 9 name
 * bytes) lists the newest first, same dates by name, highest first; the
 * short text (the zone characters and the name) lists by zone and then by
 * image number, ascending, the records without a zone first. A control
 * whose class name begins with "COMBO" (any case) gets the combo-box
 * messages, any other the list-box ones. */
#ifndef IMAGING_STORE_RADIOLISTS_H
#define IMAGING_STORE_RADIOLISTS_H

#include "C/imaging/core/RadioInfo.h"

#include <windows.h>
#include <stdint.h>

/* Empties the list (its references freed) and fills it with the patient's
 * X-rays: marked only (delete or act mark), of the current tooth only (the
 * general array when there is no current tooth), panoramic images and 3D
 * exams only when asked, dated from/to the texts (dd/mm/yyyy; empty: no
 * bound). With date texts given (buffers of 11 bytes at least, written
 * back as dd/mm/yyyy), an empty bound comes back as the earliest (from) or
 * latest (to) date listed. Answers the position of the
 * current X-ray, else the selection the list had before. */
int FillRadioListEx(HWND list, int shortText, int markedOnly, int currentTooth, int withPano, int with3D, char *fromDate,
                    char *toDate);
/* The same for the colour images (marked only: the delete mark); answers
 * the position of the current image, 0 when it is not listed (the callers
 * then select the first item). */
int FillImageListEx(HWND list, int shortText, int markedOnly, int currentTooth, char *fromDate, char *toDate);
int FillRadioList(HWND list, int shortText, int markedOnly, int currentTooth, int withPano, int with3D);
int FillImageList(HWND list, int shortText, int markedOnly, int currentTooth);
/* Owner-draws one colour-image item (thumbnail, date, name, comment). */
void DrawImageListItem(const DRAWITEMSTRUCT *item);
/* Frees the reference of every item and clears its data; 1. */
int FreeRadioRefs(HWND list);
/* The two fields of an item's reference; nothing written when it cannot
 * be locked. */
void GetRadioRef(LPARAM itemData, HGLOBAL *array, int *index);
/* The position of the item referring to (array, index); -1 when none. */
int FindRadioRefItem(HWND list, HGLOBAL array, int index);
/* With the X-ray list window open: its lists 113 and 117 filled again (all
 * records) and the current X-ray selected in both; its position, 0 when
 * the window is closed. */
int RefreshRadioListWindow(void);
/* The panoramic list rebuilt (panoramic records not archived, by image
 * number); 0 without the module state, else 1. */
int BuildPanoList(void);

/* ---- Tooth-zone windows and the chart's counts (RadioDentWindows.cpp) ---- */
/* Bit quadrant × 8 + position for every zone with an open X-ray or
 * colour-image window, 0 when the chart is closed; `text`, when given,
 * receives their tooth numbers, each "%d, ". */
uint32_t GetRadioDentsMask(char *text);
/* The X-ray window of a zone (quadrant 4..7 taken as 0..3), the general
 * one out of range. */
HWND GetRadioDentWindow(int quadrant, int position);
/* Closes every zone window of both kinds and both general windows. */
void CloseAllDentWindows(void);

#endif
