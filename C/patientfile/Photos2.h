/* The patient's pictures: the photo "PhotoPatient.jpg" of the patient's
 * IMAGE folder and the four picture paths of PHOTOS2.DAT (one record per
 * patient; PHOTOS.DAT, the former file of the same layout, is read by the
 * one-time migration only). */
#ifndef PATIENTFILE_PHOTOS2_H
#define PATIENTFILE_PHOTOS2_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

enum {
  PHOTO_SLOTS = 4,
  PHOTO_PATH_LEN = 260,
  PHOTO_BLOCK_LEN = PHOTO_SLOTS * PHOTO_PATH_LEN, /* the joined paths: 1040 */
  PHOTO_BLOCK_ALLOC = 1045,                       /* what LitPhotos2 hands out */
};

#pragma pack(push, 1)
struct PhotoRecord {
  int32_t numero;                          /* 0 patient number (key 0) */
  char chemin[PHOTO_SLOTS][PHOTO_PATH_LEN]; /* 4 slots 0 to 3, NUL-padded */
};
#pragma pack(pop)
static_assert(sizeof(PhotoRecord) == 1044, "PhotoRecord is 1044 bytes");
static_assert(offsetof(PhotoRecord, chemin) == 4, "the paths follow the number");

/* ---- Folders (PhotosStore.cpp) ---- */
/* The patient's IMAGE and X-ray folders, without a final backslash; "" for
 * patient 0 or without a root. */
std::string DossierImagePatient(int32_t numero);
std::string DossierRadioPatient(int32_t numero);
/* The mark of a path as PHOTOS2.DAT stores it: '@' when the file lies in the
 * patient's IMAGE folder itself, '#' in the patient's X-ray folder (whole
 * folders compared without case), 0 otherwise (stored as it is). */
char MarqueCheminPhoto(const char *path, int32_t numero);

/* ---- PHOTOS2.DAT (PhotosStore.cpp) ---- */
/* Creates PHOTOS2.DAT (raw create): 0 or the status. */
int CreePhotos2(void);
/* The patient's record with rebuilt paths joined into a new 1045-byte block
 * (free()), its bytes below 32 blanked and byte 1039 0; null when absent. */
char *LitPhotos2(int32_t numero);
/* The patient's record of PHOTOS.DAT as stored, into *out: 1 found. */
int LitPhotosAncien(int32_t numero, PhotoRecord *out);
/* Stores path in slot (0-3), creating the file and the record when needed:
 * 1 written. */
int EcritPhoto2(int32_t numero, const char *path, int slot);
/* Blanks a slot; the record is deleted when all four are then blank: 1 done. */
int EffacePhoto2(int32_t numero, int slot);
/* Slot `slot` of a 1040-character block, trimmed ("" when blank). */
std::string CheminSlotPhoto(const char *block, int slot);

/* ---- The patient photo (PhotoPatient.cpp) ---- */
HANDLE ChargePhotoPatient(int32_t numero);
int ChangePhotoPatient(HWND window, int32_t numero);
int ArchivePhotoPatient(HWND window, int32_t numero);
int SetPhotoPatientVisible(BOOL shown);
/* The rectangle of a width × height picture fitted in `frame`, aspect kept
 * (the limiting side fills it), centred. */
RECT AjustePhotoRect(const RECT *frame, int width, int height);
/* A packed DIB drawn stretched into r. */
void DessineImagePhoto(HDC dc, const BITMAPINFOHEADER *bi, const RECT *r);
/* "Precedente (n) PhotoPatient.jpg" of the folder, with the first n from 1
 * whose name is free. */
std::string NomPhotoPrecedente(const std::string &folder);
/* An 8-bit palette picture as a new 24-bit one; null for other depths. */
HGLOBAL ConvertitEnRgb24(HGLOBAL dib);
/* Reads a picture file (the bitmap reader for a name holding "BMP", else the
 * image-file library). */
HGLOBAL LitImagePhoto(const char *path);
/* Makes sure the picture file lies in the patient's IMAGE folder: the path
 * to use, in a process-wide buffer. */
const char *ImportePhotoPatient(const char *path, int32_t numero);

/* The open-file dialog of the photo choices, a seam for tests: fills path
 * (MAX_PATH) from `folder`; 1 chosen. Null restores the system's. */
typedef int (*ChoixFichierPhotoFn)(HWND owner, const char *folder, char *path);
void SetChoixFichierPhotoFn(ChoixFichierPhotoFn fn);
int ChoisitFichierPhoto(HWND owner, const char *folder, char *path);

/* ---- Migration (PhotosMigration.cpp) ---- */
/* The registry key of the migration's mark under HKEY_LOCAL_MACHINE (tests
 * give their own; null: "Software\Talvo\Talvo"). */
void SetClePhotosMigration(const char *key);
/* A path of PHOTOS.DAT as a file path: cut three characters after the dot
 * of its file name, trimmed, a leading '@' made the images root's drive. */
std::string CheminPhotoAncien(const char *stored, size_t length);

/* ---- The photo page, template 206 (PhotosPage.cpp) ---- */
INT_PTR CALLBACK PhotosPageDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* The page reloaded from the current patient's record: 1 when one exists. */
int RechargePhotosPage(HWND page);
/* The cell count the page shows (1, 2 or 4) and its selected slot. */
int NbCellulesPhotos(void);
int SlotPhotoSelectionne(void);
/* The cell count of a block outside edit mode: 4 when slot 2 or 3 holds a
 * path, else 2 when slot 1 does, else 1. */
int CellulesPourBlocPhotos(const char *block);
/* Cell `cell` of `count` in the drawing area. */
RECT CellulePhoto(const RECT *area, int count, int cell, int rowHeight);

#endif
