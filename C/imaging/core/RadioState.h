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
#ifndef IMAGING_CORE_RADIOSTATE_H
#define IMAGING_CORE_RADIOSTATE_H

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioInfo.h"

#include <windows.h>
#include <stdint.h>
#include <vector>

enum { RADIO_ZONES = 32, RADIO_PATH = 260 };

/* The window properties (integer names) by which the image panes and the
 * tooth windows name the record they show. */
enum {
  RADIO_PROP_QUADRANT = 1,   /* tooth window: quadrant + 1 (0 no zone) */
  RADIO_PROP_POSITION = 2,   /* tooth window: position + 1 */
  RADIO_PROP_SHOWN = 3,      /* tooth window: index of the record shown */
  RADIO_PROP_COLOUR = 4,     /* tooth window: colour images instead of X-rays */
  RADIO_PROP_RECORDS = 5,    /* pane: the record array; none: empty */
  RADIO_PROP_INDEX = 6,      /* pane: the record's index */
  RADIO_PROP_MARKED = 7,     /* pane: the marked (current) pane */
};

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

struct RadioRect16 { int32_t left, top, right, bottom; };
struct RadioOverlayButton { int32_t x, y; int16_t command; };
struct RadioSharpen { double ry, gp, gn, sp, sn; };

enum { PRINT_TILES = 20 };

/* The print page of the layout dialogs (dialog 772): lengths on paper in
 * tenths of a millimetre (d * dpi / 254 device pixels), the printer's
 * metrics, and the layout's tiles: before the dialog the caller's tiles in
 * layout units (width = right, height = bottom for the free status and the
 * Pentagon), after OK device pixels of the printer. */
struct PrintPageSetup {
  int32_t pageWidth, pageHeight;         /* printable page; 0 without a printer resolution */
  int32_t areaWidth, areaHeight;         /* the printed area */
  int32_t extentWidth, extentHeight;     /* the layout's natural size (layout units) */
  int32_t areaLeft, areaTop;
  int32_t horzRes, vertRes, dpiX, dpiY;
  int32_t lineHeight;                    /* pixels: one 9-point line */
  int32_t headerAllowance;               /* two 9-point lines, added to the area's height */
  int32_t imageCount;
  RECT tileRects[PRINT_TILES];
  SIZE tileSizes[PRINT_TILES];           /* tenths of a millimetre */
  int32_t printPair;                     /* before/after pair of the single X-ray */
  int32_t printAnnotations;              /* print the annotation layer */
  /* read from the imaging module by the layouts */
  int32_t panoramicCompare;              /* comparison stacked (panoramic) */
  int16_t statusArrangement;             /* 20-tile status: 2 the alternative arrangement */
  int32_t freeExtentWidth, freeExtentHeight;  /* free status: the layout's extent */
  POINT freeOffsets[PRINT_TILES];        /* free status: each tile's offset (layout units) */
};

/* A picture as a paint resampled it: a repaint of the same content (a hash
 * of the picture's whole block), rectangle, size and resize method draws it
 * again without resampling. */
struct RadioDrawCacheEntry {
  uint64_t content;
  SIZE_T blockSize;
  int32_t sx, sy, sw, sh, dw, dh, method;
  HGLOBAL resampled;                     /* null: the entry is free */
  int32_t drawnWidth, drawnHeight;
  uint32_t lastUse;
};
enum { RADIO_DRAW_CACHE = 4 };

/* The block lives in one movable global block, allocated zero-filled by
 * RadioModuleInit and kept locked until RadioModuleTerm (RadioStateMem,
 * RadioStatePtr). The fields follow the block's order; handles are the
 * process's own handles.
 *
 * Ownership: the record arrays own what their records' handles hold.
 * RadioFreeImageLists frees both; RadioReleaseImageLists (the rescan with
 * keep 1) frees only the array blocks: the contents were handed on to the
 * rescan's new arrays, and whatever the rescan does not put back is for the
 * rescan to free (the folder watch's reload settles it when it is built). */
struct RadioModuleState {
  /* patient and palette */
  int32_t patient;                       /* loaded patient; 0 none */
  WNDPROC listBoxProc;                   /* X-ray list boxes' own procedure while subclassed */
  HPALETTE palette;                      /* the module palette */
  PALETTEENTRY paletteEntries[256];      /* bands A (animated grey), B (pseudo-colour), C (cube), D (static grey) */
  PALETTEENTRY animationEntries[64];
  PALETTEENTRY systemPalette[256];       /* saved at start, written back at the end */
  /* image record arrays */
  RadioArray radioZones[RADIO_ZONES];    /* X-rays per tooth zone (quadrant × 8 + position) */
  RadioArray radioGeneral;               /* X-rays of no single zone, and the 3D exams */
  RadioArray imageZones[RADIO_ZONES];    /* colour images per zone */
  RadioArray imageGeneral;
  HGLOBAL imageSelArray;                 /* current colour-image selection */
  int16_t imageSelIndex;
  char dentClass[12];                    /* string 231 */
  /* tooth windows */
  HWND radioDentWnd[RADIO_ZONES];
  HWND radioDentWndGeneral;
  int32_t radioDentWidth, radioDentHeight;
  HWND imageDentWnd[RADIO_ZONES];
  HWND imageDentWndGeneral;
  int32_t imageDentWidth, imageDentHeight;
  /* display state */
  int16_t displayMode;                   /* 0 single, 1 comparison, 2 bitewings, 4 fixed status, 6 video, 7 status, 8 pentagon */
  int32_t dragging;
  POINT pointer, anchor;
  HGLOBAL radioSelArray;                 /* current X-ray selection */
  int16_t radioSelIndex;
  HGLOBAL workDib;                       /* workspace picture */
  int16_t workDibWidth, workDibHeight;
  uint8_t toneTable[256];                /* palette animation's tone table */
  char gradientClass[12];                /* string 236 */
  /* patient folders */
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
  /* labels and windows */
  char label225[12], label226[12], label227[16], label228[16], label229[12], label230[12];  /* 226: the negative print label */
  char paneClass[12];                    /* string 232 */
  HWND workspaceWnd;                     /* dialog 751 */
  HWND panelWnd;                         /* dialog 759 */
  char label239[12];
  HWND acquisitionWnd;
  char label244[12];
  HWND toolsWnd;                         /* dialog 773 */
  char reliefClass[12];                  /* string 234 */
  HWND reliefWnd;
  char statusTileClass[12];              /* string 237 */
  HWND statusFixWnd;                     /* dialog 757 */
  HWND statusWnd;
  HWND galleryWnd;                       /* dialog 749 */
  HWND listWnd;                          /* dialog 753 */
  char label238[18];
  /* acquisition view */
  int32_t patientChanged;                /* the module changed the current patient's record */
  RadioRect16 smallImageRect;
  POINT thumbPositions[4];
  HGLOBAL lastThumbs[4];
  int16_t lastThumbCount;
  RadioOverlayButton overlayButtons[17];
  int32_t sensorOption;
  int16_t sensorMode;
  RadioRect16 acquisitionRects[6];
  HINSTANCE bmpModule;                   /* copy of the bitmap-and-cursor module */
  /* tooth-chart picker */
  char pickerClass[8];                   /* "XSCHM" */
  HWND pickerWnd;
  int16_t pickerQuadrant, pickerPosition;
  /* further state */
  int32_t fitToPane;
  HWND toothHistoryWnd;
  RECT videoRect;
  uint8_t inverseMap[220];               /* blue × 64 + green × 8 + red (levels 0..3) to the cube's palette index */
  PrintPageSetup printPage;
  char tagRvg[4], tagStv[4];             /* "RVG", "STV" */
  uint16_t gammaScale[193];
  int32_t acquisitionState;
  uint8_t newExpData[104];               /* copied into each new record's exposure block */
  RGBQUAD pseudoColours[256];            /* pseudo-colour table of true-colour screens */
  int32_t statusPrintCount;
  RECT statusPrintRects[32];
  WNDPROC statusListProc;
  int16_t statusMode;
  HGLOBAL statusTileDibs[32];            /* not owned: the records' own pictures */
  int32_t filtre;                        /* "Radios"/"Filtre", 0..99 */
  HGLOBAL panoList;                      /* RadioRef pairs */
  uint16_t panoCount;
  HWND videoWnd;
  int32_t videoValue;
  HWND vgaStvWnd;
  HWND lensWnd;
  HWND sharpenPopup0;
  HWND nameOverlayWnd;
  int32_t nameOverlayFiltered;
  int32_t workspaceIndex;
  int32_t loupe;
  HBITMAP loupeBitmap, loupeMask;
  int32_t loupeFactor;                   /* 3..10 */
  HWND sharpenPopup1, sharpenPopup2;
  RadioSharpen sharpen;
  HGLOBAL lastAddedArray;                /* the last record AddRadioInfo added */
  int32_t lastAddedIndex;
  int32_t equalSizeCompare, savedFitToPane;
  HWND pentagonWnd;
  int32_t printLens;
  uint8_t processingFlags;
  int32_t toneIntra[3], tonePano[3];     /* gamma, contrast, brightness */
  uint8_t acquisitionFlag;
  int32_t printOption, acqOrientationCtrl;
  int32_t select3D;
  HBITMAP volume3DIcon;                  /* bitmap 12351 of the resource library */
  int volume3DIconLoaded;                /* tried once per run */
  /* the pictures the last paints resampled (DrawRadioDib), owned here */
  RadioDrawCacheEntry drawCache[RADIO_DRAW_CACHE];
  uint32_t drawCacheClock;
  /* the acquisition layout shows one frame (set by the sensor's set-up) */
  int16_t singleFrame;
};

/* The block's handle (nonzero while the module is initialised) and the
 * window that hosts the imaging windows. */
extern HGLOBAL RadioStateMem;
extern HWND RadioHostWnd;

/* The one way to the state: the block's locked address, null while the
 * module is not initialised. */
RadioModuleState *GetRadioModuleState(void);
/* Allocates the zero-filled block (null when it cannot); the bare fields
 * (mask, extension, tags) set. */
RadioModuleState *AllocRadioModuleState(void);
/* Frees the arrays and the block; both variables cleared. */
void FreeRadioModuleState(void);
/* Tests: frees the arrays with what they own and clears the patient part of
 * the state, allocating the block when the module is not initialised. */
void ResetRadioModuleState(void);

/* The one setter of the workspace picture: `dib` (null: none) with its size
 * becomes the module's; the picture held before is freed unless it is
 * `dib` itself. Nothing without a state. */
void SetWorkPicture(RadioModuleState *s, HDIB dib, int w, int h);
/* Hands the workspace picture on: the caller owns what it answers (null:
 * none); the field is cleared, its size kept, nothing freed. */
HDIB TakeWorkPicture(RadioModuleState *s);

/* Forgets the resampled pictures kept for repaints (memory pressure, tests). */
void ClearRadioDrawCache(void);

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
/* Record `index` of the array, locked while the holder lives; Get() is
 * null when it cannot be reached. Handles() are its live handles (null for
 * an array the module does not hold). */
class RadioRecordLock {
public:
  RadioRecordLock(HGLOBAL records, int index);
  ~RadioRecordLock();
  RadioInfo *Get() const { return record_; }
  RadioHandles *Handles() const { return record_ ? handles_ : NULL; }

private:
  HGLOBAL records_;
  RadioInfo *record_;
  RadioHandles *handles_;
  RadioRecordLock(const RadioRecordLock &) = delete;
  RadioRecordLock &operator=(const RadioRecordLock &) = delete;
};

/* Frees what one record's handles hold. */
void FreeRadioHandles(RadioHandles &handles);

/* Frees the patient's arrays with everything their records own; 1. */
int RadioFreeImageLists(void);
/* Frees only the array blocks and zeroes the counts, leaving what the
 * records' handles hold (handed on elsewhere); 1. */
int RadioReleaseImageLists(void);

#endif
