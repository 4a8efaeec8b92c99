/* The imaging module's state (one block for subsystems 8 and 9): the
 * current patient's image record arrays with the live handles kept beside
 * them, the patient's image folders, the file mask and default extension.
 *
 * A record array is a movable block of consecutive 358-byte RadioInfo
 * records with a 16-bit count. Its records' memory fields stay zero; the
 * handles they stand for (thumbnail, picture, unfiltered picture,
 * measurements, annotations) live in `handles`, indexed like the records and
 * moved with them whenever a record is added, copied, removed or released.
 * The record arrays own what those handles hold. */
#ifndef IMAGING_VIEWER_RADIOSTATE_H
#define IMAGING_VIEWER_RADIOSTATE_H

#include "C/imaging/store/RadioInfo.h"

#include <windows.h>
#include <stdint.h>
#include <vector>

enum { RADIO_ZONES = 32, RADIO_PATH = 260 };

/* The live handles of one record. */
struct RadioHandles {
  HGLOBAL thumbnail;        /* record +39 */
  HGLOBAL image;            /* +93 */
  HGLOBAL unfiltered;       /* +243 */
  HGLOBAL measurements;     /* +288 */
  void *measurementsLocked; /* +292 */
  HGLOBAL annotations;      /* +310: DessinList */
};

struct RadioArray {
  HGLOBAL records;          /* count × 358 bytes; null while empty */
  uint16_t count;
  std::vector<RadioHandles> handles;
};

struct RadioModuleState {
  int32_t patient;                       /* loaded patient; 0 none */
  RadioArray radioZones[RADIO_ZONES];    /* X-rays per tooth zone (quadrant × 8 + position) */
  RadioArray radioGeneral;               /* X-rays of no single zone, and the 3D exams */
  RadioArray imageZones[RADIO_ZONES];    /* colour images per zone */
  RadioArray imageGeneral;
  HGLOBAL lastAddedArray;                /* the last record AddRadioInfo added */
  int16_t lastAddedIndex;
  HGLOBAL panoList;                      /* RadioRef pairs */
  uint16_t panoCount;
  char radioFolder[RADIO_PATH];          /* {X-ray root}XRAY\{n}\ */
  char radioFolderFormer[RADIO_PATH];    /* {X-ray root}XRAY\{nnnnn} */
  char radioFolderArchive[RADIO_PATH];   /* {X-ray archive root}XRAY\{nnnnn} */
  char imageFolder[RADIO_PATH];
  char imageFolderFormer[RADIO_PATH];
  char imageFolderArchive[RADIO_PATH];
  char radio3DFolder[RADIO_PATH];        /* {3D root}XRAY3D\{n}\ */
  char radio3DFolderFormer[RADIO_PATH];  /* {3D root}XRAY3D\{nnnnn} */
  char fileMask[2];                      /* "*" */
  char defaultExtension[5];              /* ".TIF" */
  HBITMAP volume3DIcon;                  /* bitmap 12351 of the resource library */
  int volume3DIconLoaded;                /* tried once per run */
};

RadioModuleState *GetRadioModuleState(void);
/* Frees the arrays with what they own and clears the state (tests, start). */
void ResetRadioModuleState(void);

/* The array whose record block is `records`; null when none holds it. */
RadioArray *FindRadioArray(HGLOBAL records);
/* The live handles of record `index` of the array block; null out of range. */
RadioHandles *GetRadioHandles(HGLOBAL records, int index);

/* Grows the array by one zero-filled record, copies `record` into it when
 * given (memory fields zeroed) and its handles beside; false on allocation
 * failure (the array unchanged). */
bool RadioArrayAppend(RadioArray &array, const RadioInfo *record, const RadioHandles *handles);
/* Removes record `index` and its handles (later records move down by one);
 * the handles are handed back through `removed` when given, else freed. */
bool RadioArrayRemove(RadioArray &array, int index, RadioHandles *removed);
/* Frees what one record's handles hold. */
void FreeRadioHandles(RadioHandles &handles);

/* Frees the patient's arrays with everything their records own; 1. */
int RadioFreeImageLists(void);
/* Frees only the array blocks and zeroes the counts, leaving what the
 * records' handles hold (handed on elsewhere); 1. */
int RadioReleaseImageLists(void);

#endif
