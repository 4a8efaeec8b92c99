/* The image record: one RadioInfo of 358 bytes per X-ray, photo or 3D exam,
 * stored inside each image file and kept in the module's record arrays; its
 * exposure block NewExpData, the orientation codes and their legacy bits,
 * and the small operations that create a record, test it and turn it into
 * display texts.
 *
 * The fields marked "memory" hold handles of the running program. They stay
 * 4-byte fields in both builds (the record is a file format); the live
 * handles are kept beside each record array (RadioHandles, RadioState.h)
 * and a record written to a file carries zeros there. */
#ifndef IMAGING_CORE_RADIOINFO_H
#define IMAGING_CORE_RADIOINFO_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

/* Exposure block at offset 115 of the record. */
struct NewExpData {
  char tag[16];                /* "TalvoNewExpData" */
  int32_t length;              /* 124 */
  uint8_t program;             /* 135: 1..20 panoramic program; 254 "Pano Import", 255 "Pano Scanner" */
  uint8_t programMode;         /* 136 */
  int32_t voltage;             /* 137: tube voltage (tenths) */
  int32_t current;             /* 141: tube current (tenths) */
  int32_t time;                /* 145: exposure time (tenths) */
  int32_t fourth;              /* 149: exposure shown only while below 32000 */
  int16_t fromAcquisition;     /* 153 */
  int16_t programName;         /* 155: index in the program-name table */
  uint8_t reserved157[6];
  int16_t hasValues16;         /* 163 */
  int32_t hasValues32;         /* 165 */
  uint8_t reserved169[10];
  int16_t markerLayout;        /* 179: panoramic markers' layout, 0 or 1 */
  uint8_t reserved181[10];
  char deviceCode[2];          /* 191 */
  uint8_t reserved193[4];
  uint16_t partCount;          /* 197: image parts of a marked panoramic */
  uint16_t part1Left;          /* 199: first part's pixel columns */
  uint16_t part1Right;         /* 201 */
  uint16_t part2Left;          /* 203: second part (layout 1: gap inputs) */
  uint16_t part2Right;         /* 205 */
  uint16_t part2bLeft;         /* 207: layout 1, the second part's columns */
  uint16_t part2bRight;        /* 209 */
  uint8_t reserved211[28];
};

/* Tool values at 248: the zoom frame of the pane; the sensor processing
 * hands its values over at +252, +256 and +260 (the same fields). */
struct RadioToolValues {
  int32_t frameVisible;        /* 248 */
  int32_t zoomActive;          /* 252 */
  int32_t region[4];           /* 256 */
  int32_t frame[4];            /* 272 */
};

struct RadioInfo {
  uint8_t kind;                /* 0: source kind (4 PCX, 5 GIF, 6 panoramic JPEG, 9 colour image, 10 3D exam) */
  char zone[3];                /* 1: quadrant '1'..'8', position '1'..'8' (blanks: no tooth), NUL */
  char name[9];                /* 4: file name without extension, NUL-padded, no terminator at 9 */
  int16_t number;              /* 13 */
  char date[10];               /* 15: dd/mm/yyyy */
  uint8_t dateEnd;             /* 25: NUL */
  uint16_t reserved26;
  uint8_t flags;               /* 28: RADIO_FLAG_* */
  uint16_t version;            /* 29: 5, or 6 for a kind-6 record */
  uint16_t mark;               /* 31: RADIO_MARK */
  uint16_t reserved33;
  uint16_t width;              /* 35: colour images */
  uint16_t height;             /* 37 */
  uint32_t thumbnail;          /* 39: memory */
  uint32_t reserved43;
  char comment[30];            /* 47: two lines of 15 characters */
  int32_t deleteMark;          /* 77 */
  int32_t actMark;             /* 81 */
  int32_t archiveRequest;      /* 85 */
  int32_t archived;            /* 89 */
  uint32_t image;              /* 93: memory */
  uint32_t reserved97;
  int32_t jpeg;                /* 101 */
  int16_t gamma;               /* 105: gamma × 100 */
  int32_t rotationPending;     /* 107 */
  int32_t panoramic;           /* 111 */
  NewExpData expData;          /* 115 */
  int16_t contrast;            /* 239 */
  int16_t brightness;          /* 241 */
  uint32_t unfiltered;         /* 243: memory */
  uint8_t orientation;         /* 247: 0..15 */
  RadioToolValues tools;       /* 248 */
  uint32_t measurements;       /* 288: memory */
  uint32_t measurementsLocked; /* 292: memory */
  uint16_t measurementCount;   /* 296 */
  int32_t rulerFlag;           /* 298 */
  int32_t physicalWidth;       /* 302: tenths of a millimetre */
  int32_t physicalHeight;      /* 306 */
  uint32_t annotations;        /* 310: memory */
  uint8_t reserved314[10];
  uint8_t processing;          /* 324 */
  int32_t marker1Offset;       /* 325 */
  int32_t marker2Offset;       /* 329 */
  uint8_t reserved333[8];
  int32_t marker1Distance;     /* 341 */
  int32_t marker2Distance;     /* 345 */
  int32_t is3D;                /* 349 */
  int32_t depth3D;             /* 353 */
  uint8_t actType;             /* 357 */
};

#pragma pack(pop)

static_assert(sizeof(NewExpData) == 124, "NewExpData size");
static_assert(sizeof(RadioToolValues) == 40, "RadioToolValues size");
static_assert(sizeof(RadioInfo) == 358, "RadioInfo size");
static_assert(offsetof(RadioInfo, zone) == 1 && offsetof(RadioInfo, name) == 4 && offsetof(RadioInfo, number) == 13 &&
              offsetof(RadioInfo, date) == 15 && offsetof(RadioInfo, dateEnd) == 25 && offsetof(RadioInfo, flags) == 28 &&
              offsetof(RadioInfo, version) == 29 && offsetof(RadioInfo, mark) == 31 && offsetof(RadioInfo, width) == 35 &&
              offsetof(RadioInfo, height) == 37 && offsetof(RadioInfo, thumbnail) == 39 && offsetof(RadioInfo, comment) == 47,
              "RadioInfo head");
static_assert(offsetof(RadioInfo, deleteMark) == 77 && offsetof(RadioInfo, actMark) == 81 && offsetof(RadioInfo, archiveRequest) == 85 &&
              offsetof(RadioInfo, archived) == 89 && offsetof(RadioInfo, image) == 93 && offsetof(RadioInfo, jpeg) == 101 &&
              offsetof(RadioInfo, gamma) == 105 && offsetof(RadioInfo, rotationPending) == 107 &&
              offsetof(RadioInfo, panoramic) == 111 && offsetof(RadioInfo, expData) == 115, "RadioInfo marks");
static_assert(offsetof(RadioInfo, expData) + offsetof(NewExpData, length) == 131 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, program) == 135 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, voltage) == 137 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, current) == 141 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, time) == 145 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, fourth) == 149 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, fromAcquisition) == 153 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, programName) == 155 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, hasValues16) == 163 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, hasValues32) == 165 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, deviceCode) == 191, "NewExpData offsets");
static_assert(offsetof(RadioInfo, expData) + offsetof(NewExpData, markerLayout) == 179 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, partCount) == 197 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part1Left) == 199 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part1Right) == 201 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part2Left) == 203 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part2Right) == 205 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part2bLeft) == 207 &&
              offsetof(RadioInfo, expData) + offsetof(NewExpData, part2bRight) == 209, "NewExpData marker offsets");
static_assert(offsetof(RadioInfo, contrast) == 239 && offsetof(RadioInfo, brightness) == 241 && offsetof(RadioInfo, unfiltered) == 243 &&
              offsetof(RadioInfo, orientation) == 247 && offsetof(RadioInfo, tools) == 248 &&
              offsetof(RadioInfo, tools) + offsetof(RadioToolValues, zoomActive) == 252 &&
              offsetof(RadioInfo, tools) + offsetof(RadioToolValues, region) == 256 &&
              offsetof(RadioInfo, tools) + offsetof(RadioToolValues, frame) == 272 &&
              offsetof(RadioInfo, measurements) == 288 && offsetof(RadioInfo, measurementsLocked) == 292 &&
              offsetof(RadioInfo, measurementCount) == 296 && offsetof(RadioInfo, rulerFlag) == 298 &&
              offsetof(RadioInfo, physicalWidth) == 302 && offsetof(RadioInfo, physicalHeight) == 306 &&
              offsetof(RadioInfo, annotations) == 310, "RadioInfo tools");
static_assert(offsetof(RadioInfo, processing) == 324 && offsetof(RadioInfo, marker1Offset) == 325 &&
              offsetof(RadioInfo, marker2Offset) == 329 && offsetof(RadioInfo, marker1Distance) == 341 &&
              offsetof(RadioInfo, marker2Distance) == 345 && offsetof(RadioInfo, is3D) == 349 &&
              offsetof(RadioInfo, depth3D) == 353 && offsetof(RadioInfo, actType) == 357, "RadioInfo tail");

enum {
  RADIO_INFO_SIZE = 358,
  RADIO_MARK = 0x1234,
  RADIO_EXP_LENGTH = 124,
  /* display flags (byte 28) */
  RADIO_FLAG_PSEUDO = 0x01,
  RADIO_FLAG_NEGATIVE = 0x02,
  RADIO_FLAG_HALF_TURN = 0x04,
  RADIO_FLAG_HIGH_CONTRAST = 0x08,
  RADIO_FLAG_SENSOR_FILTER = 0x10,
  RADIO_FLAG_MIRROR = 0x20,
  RADIO_FLAG_QUARTER_TURN = 0x40,
  RADIO_FLAG_AUTO_CONTRAST = 0x80,
  RADIO_ORIENTATION_BITS = RADIO_FLAG_HALF_TURN | RADIO_FLAG_MIRROR | RADIO_FLAG_QUARTER_TURN,
  /* orientation operations */
  RADIO_OP_QUARTER_LEFT = 1,
  RADIO_OP_HALF_TURN = 2,
  RADIO_OP_MIRROR = 3,
  /* kinds set by the folder scan */
  RADIO_KIND_PCX = 4,
  RADIO_KIND_GIF = 5,
  RADIO_KIND_PANO_JPEG = 6,
  RADIO_KIND_COLOUR = 9,
  RADIO_KIND_EXAM3D = 10,
};

extern const char kRadioExpTag[16];

/* The item data of an image list entry: the record array (the block of
 * records) and the record's index. Memory only: a real handle in both builds. */
struct RadioRef {
  HGLOBAL array;
  int32_t index;
};

/* A movable zero-filled 358-byte block stamped with the mark, the exposure
 * tag and its length; null when it cannot be allocated (a block that cannot
 * be locked comes back unstamped). The caller frees it. */
HGLOBAL NewRadioInfo(void);
/* Stamps a record in place (the stamp of NewRadioInfo). */
void StampRadioInfo(RadioInfo *record);
/* True when the record has exposure values (163 and 165 both nonzero). */
bool HasExpData(const RadioInfo *record);

/* The orientation code after one more operation (1 quarter turn left,
 * 2 half turn, 3 mirror); 0 for any other argument. */
int NextOrientation(int code, int operation);
/* Rewrites the three legacy bits of the flags byte for the code; codes
 * 16..255 leave it unchanged. */
void SetOrientationBits(int code, uint8_t *flags);
/* The code derived from the legacy bits alone (the folder scan's rule). */
int OrientationFromBits(uint8_t flags);
/* Carries out the code's operations on the picture, each only when its bit
 * is set in the record's flags; answers the picture to use (a quarter turn
 * makes a new one and frees the old). */
HGLOBAL ApplyOrientationBits(int code, HGLOBAL image, const RadioInfo *record);

/* The exposure text of a panoramic record ("" and 0 for another record);
 * `out` holds at least 64 bytes. Answers 1. */
int FormatExposureText(char *out, const RadioInfo *record, int keepLineBreaks);
/* The display texts of record `index` of the array (zone 3, date 11,
 * comment 96, name 10 bytes at least); a null array gives the zone of the
 * current tooth and empty texts. */
void GetRadioInfoTexts(HGLOBAL array, int index, char *zone, char *date, char *comment, char *name);
void ShowRadioExposureText(HWND dialog, int control, const RadioInfo *record, int keepLineBreaks);
void ShowRadioInfoFields(HWND dialog, HGLOBAL array, int index);
/* A tooth zone's two characters: '1' + quadrant (+ 4 for a deciduous
 * tooth of the chart) and '1' + position, a blank for -1; out holds 3. */
void FormatDentNumber(int quadrant, int position, char *out);
void ShowRadioInfoFieldsEx(HWND dialog, HGLOBAL array, int index, int zoneControl, int dateControl, int commentControl, int nameControl);

#endif
