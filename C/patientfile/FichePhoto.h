/* The patient's photo, age and telephone texts as the form shows them. The
 * photo services belong to later work (temporary bodies in
 * PatientFilePending.cpp); the age and telephone texts are built here
 * (FicheTextes.cpp). */
#ifndef PATIENTFILE_FICHEPHOTO_H
#define PATIENTFILE_FICHEPHOTO_H

#include <windows.h>
#include <stdint.h>

/* ---- Photo (later work) ---- */
HANDLE LoadPhotoPatient(int32_t numero);
int HasPhotoPatient(void);
int DrawPhotoPatient(HDC dc, const RECT *rect);
int SetPhotoSurvol(BOOL over);
void RedrawPhotoPatient(HWND dialog, int item);
int AjoutePhotoPatient(HWND window, int32_t numero);
int EnlevePhotoPatient(HWND window, int32_t numero);
int RafraichitPhotoPage(HWND page);
INT_PTR CALLBACK PagePhoto_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
void OuvreCartesLuesDuJour(void);

/* ---- Texts ---- */
/* The age at today's date of a "dd/mm/yyyy" text (a two-digit year takes
 * 1900): whole years in the low 16 bits, months in the high 16 bits; 0 for a
 * negative age or a text that is no date. */
int32_t GetAgeFromDateTexte(const char *text);
/* Replaces a birth-date text (at least 64 bytes) by its age text, the years
 * and months words from strings 1004 and 1005; an empty text stays empty. */
void FormatAgeTexte(char *text);
/* A stored telephone (the first `length` characters, below 256) into out
 * (`size` bytes) for display: trimmed; when the controls library does not
 * take it as it is, converted with the postcode (kept trimmed when that fails
 * too); then formatted. */
void SetDlgItemTextConv(const char *stored, int length, char *out, int size, const char *postcode);

#endif
