/* Loading a record's picture and thumbnail when it is first shown, with the
 * picture's size in tenths of a millimetre. The pictures go to the record's
 * live handles (RadioState.h), which own them. */
#ifndef IMAGING_STORE_RADIOLOAD_H
#define IMAGING_STORE_RADIOLOAD_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/RadioState.h"

/* The file of a record: the colour-image folder for kind 9, else the X-ray
 * folder; ".PCX", ".GIF" or ".JPG" by kind and JPEG flag, else the default
 * extension. */
void BuildRecordPath(const RadioInfo *record, char *path);
/* The full picture into `handles->image`, oriented, and the physical size
 * into the record (302, 306); 1 loaded, 0 not. */
int LoadRadioImage(RadioInfo *record, RadioHandles *handles);
/* The thumbnail into `handles->thumbnail` (left as it was when none can be
 * made); answers that handle. */
HGLOBAL LoadRadioThumb(RadioInfo *record, RadioHandles *handles);
/* The file's stored thumbnail rows (top first, padded to 4 bytes); null when none. */
HGLOBAL ReadRadioThumbPixels(const RadioInfo *record, int *width, int *height);
/* The physical size of a picture of `width` × `height` pixels at the given
 * resolutions (pixels per metre, 0 unknown), before any turn. */
void RadioPhysicalSize(const RadioInfo *record, int width, int height, int xPerMetre, int yPerMetre, int32_t *physicalWidth,
                       int32_t *physicalHeight);
/* True for the orientation codes that hold a quarter turn. */
bool OrientationHasQuarterTurn(int code);

/* The sensor calibration of a pixel format (profile section "CCD", key
 * "{smaller}X{larger}", value "{w},{h}" in tenths of a millimetre, smaller
 * first): flag 0 reads it (the profile, else the built-in table, else the
 * values given; a value found in the table is written to the profile),
 * flag 1 stores the given values; the values come back through the
 * pointers (0 × 0 unknown). Always 1. (SensorCalibration.cpp) */
int GetSensorCalibration(int flag, int width, int height, int32_t *physicalWidth, int32_t *physicalHeight);
/* Gives up the picture of panoramic list entry `index` (memory pressure). */
int FreePanoImageDib(int index);

#endif
