/* The dialogs on single images: the image browser of the colour photos
 * (dialog 766), the marked-images dialog of the X-rays (dialog 756), and
 * what they share with the patient form's photo chooser: resizing, colours
 * and palette (PhotoChooserProc), the colour-image item, the marks. */
#ifndef IMAGING_STORE_IMAGEDIALOGS_H
#define IMAGING_STORE_IMAGEDIALOGS_H

#include "C/imaging/core/RadioInfo.h"

#include <windows.h>

#include <string>

/* Resizing (list 101 follows the dialog's height, the dialog keeps at least
 * its width), colours and palette of the three dialogs; 0 for any other
 * message, else the message's answer. */
INT_PTR PhotoChooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/* Owner-draw of one colour-image item (thumbnail, date, zone, name,
 * comment, status word; crossed out when marked for deletion). */
void DrawPhotoListItem(const DRAWITEMSTRUCT *item);

/* The image browser, modal without owner; its result (that of
 * ProcessMarkedImages in the low 16 bits, or 0). */
int ShowImageBrowseDialog(HWND ignored, LPARAM parameter);
INT_PTR CALLBACK ImageBrowseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* The browser's list while the live video window exists. */
LRESULT CALLBACK BrowseListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

/* The marked-images dialog (ShowExportDialog of XrayAcquisition.h). */
INT_PTR CALLBACK ExportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void DrawExportListItem(HWND dialog, const DRAWITEMSTRUCT *item);

/* An act button (206 first code, 207 none, 208 second code) applied to the
 * record: a 3D exam never takes the act mark, a panoramic image not 208. */
void ApplyActButton(RadioInfo *record, int button);
/* The record (array, index) moved to the zone `zone` (two characters,
 * quadrant '1'..'8' or blank, position '1'..'8' or blank): its file is
 * rewritten with the new zone first (a failed write, an invalid or unchanged
 * zone: nothing changes, 0); then it joins the zone's array with its
 * pictures, the panes showing it follow it and it leaves the old array.
 * Answers 1 + its index in the new array (RadioModuleState's lastAddedArray). */
int MoveRadioToZone(HGLOBAL array, int index, const char *zone);

/* The image record dialog (dialog 755), run by the image tool command 315. */
INT_PTR CALLBACK RadioInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* The record written into its file: in place (#3), else a copy of the
 * file's own pixels with the record written as "TMP" in the X-ray folder
 * and put in the file's place once complete. 1 when the file holds the
 * record; 0 leaves the file as it was. */
int RewriteRadioRecord(const RadioInfo *record);
/* Tests: the in-place write of RewriteRadioRecord (null: WriteRadioInfo). */
void SetInPlaceRecordWriteSeam(int (*write)(RadioInfo *record));

/* ---- The marks, shared by both dialogs ---- */

/* The control whose text is the record's status word: 205 marked for
 * deletion, 105 archived with an archive request, 104 archive request,
 * 203 neither (0 for an archived record without request). */
int MarkStatusControl(const RadioInfo *record);
/* 203, 204 or 205 for the record's marks, and 204's label from 104 or 105. */
void ShowRecordMarks(HWND dialog, const RadioInfo *record);
/* A mark button (203 keep, 204 archive, 205 delete) applied to the record;
 * a 3D exam never takes an archive request. */
void ApplyMarkButton(RadioInfo *record, int button);
/* A mark or act button applied to the record of the list's selection (101),
 * the list redrawn. */
void MarkSelectedItem(HWND dialog, int button);
/* The height of "1" in the dialog's font. */
int DialogTextHeight(HWND dialog);
/* A focus-only change of an owner-drawn item (or no item): the focus
 * rectangle drawn, 1; else 0. */
int DrawItemFocusOnly(const DRAWITEMSTRUCT *item);
/* The two red diagonals of an item marked for deletion (pen 12). */
void CrossOutItem(HDC dc, const RECT *item);
/* The text of a control without its '&', upper-cased when asked. */
std::string MarkWord(HWND dialog, int control, bool upper);
/* The array and index of list item `item` (null, -1 when none). */
HGLOBAL ListItemArray(HWND list, int item, int *index);

#endif
