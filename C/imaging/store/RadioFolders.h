/* The patient's image folders and the folder scan: the X-ray (XRAY),
 * colour-image (IMAGE) and 3D (XRAY3D) folders of a patient under the
 * practice's roots, the paths of image files, the scan that fills the
 * module's record arrays from the records stored in every file, the image
 * numbers, and writing an image file with its record. */
#ifndef IMAGING_STORE_RADIOFOLDERS_H
#define IMAGING_STORE_RADIOFOLDERS_H

#include "C/imaging/core/RadioInfo.h"

#include <windows.h>
#include <stdint.h>
#include <functional>

enum { RADIO_NUMBER_MAX = 999 };   /* numbers of new images are 1..999 */

/* Build and keep the folders of patient n; 0 for patient 0 (or no root). */
int SetRadioFolders(int32_t patient);
int SetImageFolders(int32_t patient);
/* Loads bitmap 12351 once per run first. */
int SetRadio3DFolders(int32_t patient);
int RemoveRadio3DFolder(void);

/* The folder scan into the record arrays; `keep` nonzero releases the
 * previous arrays without their contents, zero frees them. Answers 1. */
int LoadPatientRadios(int keep);
int LoadPatientExams3D(void);
int AddExam3DRecord(const char *folderName, int depth);

/* Grow the zone's array (quadrant 0..3, position 0..7; else the general
 * array) by one record, a copy of `record` when given; null on failure.
 * AddRadioInfo remembers the new record as the last added. */
HGLOBAL AddRadioInfo(int quadrant, int position, HGLOBAL record);
HGLOBAL AddImageInfo(int quadrant, int position, HGLOBAL record);

/* Calls f for every record of the X-ray arrays (`radio`) or of the
 * colour-image arrays: the zone arrays, then the general array. */
void ForEachRecord(bool radio, const std::function<void(RadioInfo &)> &f);

/* Highest numbers below 1000 (0 when none). */
int MaxRadioNumber(void);
int MaxExam3DNumber(void);
/* The number of the next X-ray: one more than the highest; past 999 the
 * first number of 1..999 no X-ray record holds; 0 when all are taken. */
int NextRadioNumber(void);
int NextExam3DNumber(void);
/* The X-ray folder and the next number ("%03d", no extension); 0 with an
 * empty path when no number is left. */
int BuildNextRadioPath(char *path);
int BuildExam3DFolderName(char *path);
void BuildRadioPath(char *path, const char *name, const char *extension);
void BuildImagePath(char *path, const char *name, const char *extension);
void BuildRadio3DPath(char *path, const char *name, const char *extension);

int CheckFileExists(const char *path);
int EnsureParentFolder(const char *path);
bool EmptyFolder(const char *folder, const char *mask);
int DeletePatientRadioFolders(void);

/* The zone index of a record's zone text (quadrant '1'..'8' folded to 0..3,
 * position '1'..'8'); -1 for a record of no zone. */
int RadioZoneIndex(const RadioInfo *record);

/* The one way an image file is written with its record: the image-file
 * library's write (#4 for 8 bits, #102 for 24; `replace` 0 never writes over
 * an existing file), then the file's last-write date (its UTC calendar date,
 * which the scan reads back as the record's date) becomes the record's date,
 * the time of day kept. 1 on success. */
int WriteRadioFile(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace);
/* Sets the UTC date part of the file's last-write time to dd/mm/yyyy; 1 when set. */
int StampFileDate(const char *path, const char *date);

#endif
