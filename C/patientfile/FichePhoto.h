/* The patient's photo, age and telephone texts as the form shows them. The
 * photo services are those of Photos2.h (PhotoPatient.cpp, the photo page
 * PhotosPage.cpp); the age and telephone texts are built here
 * (FicheTextes.cpp). */
#ifndef PATIENTFILE_FICHEPHOTO_H
#define PATIENTFILE_FICHEPHOTO_H

#include <windows.h>
#include <stdint.h>

#include "C/patientfile/Photos2.h"

/* ---- Photo (PhotoPatient.cpp) ---- */
/* 1 when a picture is loaded. */
int HasPhotoPatient(void);
/* The loaded picture fitted in rect, aspect kept and centred ("Clic droit
 * pour modifier" over the default picture); nothing under display option
 * 2, or 1 with the photo hidden. 1 drawn. */
int DrawPhotoPatient(HDC dc, const RECT *rect);
/* The frame control erased, the photo drawn when shown, framed. */
void RedrawPhotoPatient(HWND dialog, int item);

/* ---- Texts ---- */
/* The age at today's date of a "dd/mm/yyyy" or "dd/mm/yy" text (a two-digit
 * year takes the century that puts it on or before today's year): whole
 * years in the low 16 bits, further months (0-11) in the high 16 bits; a
 * month counts from the birth day of month, or from the last day of today's
 * month. 0 for a birth date in the future. */
int32_t GetAgeFromDateTexte(const char *text);
/* Replaces a birth-date text (at least 64 bytes) by its age text: "<years>
 * ans", "<months> mois", or with 1 to 12 years and some months both on two
 * lines; a non-breaking space (0xA0) before each word (strings 1004 and
 * 1005). No years nor months, or an empty text: empty. */
void FormatAgeTexte(char *text);
/* A stored telephone (the first `length` characters, below 256) into control
 * `item` of `window` for display: trimmed; when the controls library does
 * not take it as it is, converted with `converter` (the postcode; kept
 * trimmed when that fails too); then formatted by the library. */
void SetDlgItemTextConv(const char *source, int length, HWND window, int item, const char *converter);

#endif
