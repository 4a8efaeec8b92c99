/* The image print engine: one page of images on a Windows printer (a
 * single X-ray or video image, a before/after pair, four images, the
 * five-image "Pentagon" sheet, the fixed and free statuses, a scanned
 * document), with the practice's header, the patient's name, each image
 * scaled into its rectangle through its colour table, and its captions.
 *
 * Every entry point answers error bits, 0 printed (RADIO_PRINT_*).
 * Rectangles are device pixels of the printer (left, top, right, bottom),
 * filled by the print-layout dialog; the engine moves and shrinks them in
 * place while it lays the page out, so callers pass rectangles they own for
 * the job. Grey tables are 256 bytes: the grey printed for each pixel value.
 * The caption texts belong to the caller; the engine keeps them for the job
 * only. One job runs at a time, on the user-interface thread; the cancel
 * window (template 500) and the abort procedure pump messages meanwhile. */
#ifndef IMAGING_STORE_RADIOPRINT_H
#define IMAGING_STORE_RADIOPRINT_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <stdint.h>

enum {
  RADIO_PRINT_NOTHING = 1,        /* no image given */
  RADIO_PRINT_NO_PRINTER = 2,     /* no printer device context */
  RADIO_PRINT_NO_NEXTBAND = 4,    /* banding printer without NEXTBAND */
  RADIO_PRINT_BANDINFO = 8,       /* BANDINFO failed for a band */
  RADIO_PRINT_PIXELS = 16,        /* sending image pixels failed */
  RADIO_PRINT_STARTDOC = 64,
  RADIO_PRINT_ABORTPROC = 128,    /* SetAbortProc failed */
  RADIO_PRINT_STARTPAGE = 256,
  RADIO_PRINT_ENDPAGE = 512,
  RADIO_PRINT_ENDDOC = 1024,
  RADIO_PRINT_NO_BAND = 2048,     /* banding gave no band to draw in */
  RADIO_PRINT_BUSY = 4096,        /* a job already runs (a print asked from inside a running one) */
  RADIO_PRINT_MESSAGE_PROGRESS = 2024  /* to the cancel window: wParam the percentage */
};

/* The in and out block of the BANDINFO escape (the SDK's BANDINFOSTRUCT). */
struct PrintBandInfo {
  BOOL graphics;
  BOOL text;
  RECT graphicsRect;
};

/* The one job of the process. The caption pointers are the caller's. */
struct PrintJobState {
  const char *captionMain[4], *captionSecond[4], *captionThird[4];
  ABORTPROC abortProc;            /* PrintAbortProc, stored before each job */
  DLGPROC abortDlgProc;           /* PrintAbortDlgProc, stored before each job */
  HWND abortWindow;               /* the cancel window of the running job */
  int32_t cancelled;              /* set by the cancel window or a spooler error */
  int32_t toneCaptions;           /* 1 while an entry point that prints tone values runs */
  uint32_t tone[4];               /* ToneWord of images 0-3 */
  int32_t reference;              /* image 0 is the reference image of a pair */
  int32_t running;                /* a job runs */
};
PrintJobState *GetPrintJobState(void);
void ResetPrintJobState(void);

/* ToneWord: bits 0-7 contrast (signed), 8-15 brightness (signed), 16-31
 * gamma in hundredths (100 neutral). */
uint32_t MakeToneWord(int contrast, int brightness, int gamma);
uint32_t ToneWordOf(const RadioInfo *record);
/* The right text of a caption for a ToneWord: " C%d L%d " (either nonzero)
 * or " Lin.", then " G:" and the gamma (width 4, the user's decimal
 * separator) when it is not 100. out: 64 bytes. */
void FormatToneText(uint32_t tone, char *out);

/* The pseudo-colour palette of printed images (four runs of 64 entries). */
void BuildPrintPseudoPalette(RGBQUAD *palette);
/* Sets the colour table of an 8-bit picture: entry i grey GreyTable[i], or
 * with `pseudo` the palette entry GreyTable[i]; null table: the identity
 * ramp. 0 for a picture without colour table. */
int SetPrintColourTable(HDIB dib, const uint8_t *greyTable, int pseudo);

/* How PrintDibInRect cuts the part of a resampled picture it sends: n x n
 * tiles of tileWidth x tileHeight; the last column and row take the
 * remainder of the divisions (lastWidth, lastHeight). */
struct PrintTilePlan {
  int n, tileWidth, tileHeight, lastWidth, lastHeight;
};
PrintTilePlan PlanPrintTiles(int width, int height, int bitsPerPixel);

/* Draws the picture scaled to `rect`, only what falls inside `clip`;
 * RADIO_PRINT_PIXELS when a transfer failed. */
int PrintDibInRect(HDC dc, const RECT *rect, const RECT *clip, HDIB dib);

/* One text line at the top of `rect` (its left and right edges): left,
 * centre and right texts (each may be null) at `points`, framed and bold as
 * asked. Answers its height; callers move the rectangle's top by it. */
/* The font of those lines at `points` on `dc` (thin, or bold); the caller deletes it. */
HFONT CreatePrintLineFont(HDC dc, int points, int bold);
int PrintTextLine(HDC dc, const RECT *rect, const char *left, const char *centre, const char *right, int points, int framed,
                  int bold, UINT extraFlags);

/* ---- Entry points ---- */
int PrintRadio(HDIB image, const uint8_t *greyTable, RECT *rect, uint32_t tone, int pseudo, const char *document,
               const char *caption1, const char *caption2, const char *caption3, const char *extraLeft, const char *extraRight,
               const RadioInfo *record, HGLOBAL annotations);
int PrintRadioPair(HDIB imageA, const uint8_t *greyA, RECT *rectA, uint32_t toneA, const char *captionA1, const char *captionA2,
                   const char *captionA3, HDIB imageB, const uint8_t *greyB, RECT *rectB, uint32_t toneB, const char *captionB1,
                   const char *captionB2, const char *captionB3, const char *document, int reference);
int PrintRadioQuad(const HDIB *images, const uint8_t *const *greyTables, RECT *rects, const uint32_t *tones,
                   const char *const *captionsMain, const char *const *captionsSecond, const char *const *captionsThird,
                   const char *document);
/* 20 images (null: an empty tile), their rectangles, the patient line's
 * left text (today's date), 20 captions of 12 characters. */
int PrintStatusFix(const HDIB *images, RECT *rects, const char *leftText, const char *document, const char (*captions)[12]);
int PrintStatusSeries(const HDIB *images, const uint8_t *const *greyTables, RECT *rects, const char *leftText, const char *document,
                      int count, const int *pseudo);
int PrintPentagon(const HDIB *images, RECT *rects, const char *document);
int PrintScan(HDIB image, RECT *rect);
/* The scan print set-up (dialog 772) for a sheet of `rect` (0, 0, width,
 * height); 1 to print, 0 cancelled. */
int ShowScanImpConfigDialog(HWND owner, RECT *rect, HINSTANCE module);
/* The single-image job: on `printer` (null: the default printer), which it
 * deletes. `annotations` is the record's annotation layer (its live handle,
 * null: none), printed over the image when the print-annotations switch is on. */
int PrintDibJob(HDC printer, HDIB image, RECT *rect, const char *document, const char *caption1, const char *caption2,
                const char *caption3, const char *extraLeft, const char *extraRight, const RadioInfo *record,
                HGLOBAL annotations);

/* The cancel window and the spooler's abort procedure. */
BOOL CALLBACK PrintAbortProc(HDC dc, int error);
INT_PTR CALLBACK PrintAbortDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* ---- Printer device contexts (RadioPrintDc.cpp) ----
 * The printers of the layouts: key "Imprimante" ("device, port") of
 * section "RVG", "STV" (program profile) or "ScanImp" (print settings);
 * null when the key is absent. */
HDC GetRadioPrinterDC(void);
HDC GetVideoPrinterDC(void);
HDC GetScanPrinterDC(void);
HDC CreatePrinterDC(const char *section, const char *device, const char *rest);
/* The default printer's context (print dialog, return-default); null when none. */
HDC GetDefaultPrinterDC(void);
/* The DEVMODE stored under keys "32ImpConfig%2.2d" of the section (program
 * profile): a movable block the caller frees, its size in *size; null when
 * none is stored or what is stored does not hold together. */
HGLOBAL LoadPrinterDevMode(const char *section, int *size);
/* Deletes keys "32ImpConfig00".. of the section, up to the first missing one. */
void ClearPrinterDevMode(const char *section);
/* Stores `size` bytes of the block: key 0 the size, then 40 bytes a key as
 * lower-case hexadecimal, trailing zero bytes left out. */
void SavePrinterDevMode(HGLOBAL block, int size, const char *section);
/* A stored DEVMODE fits its block: dmSize + dmDriverExtra within `size`. */
bool DevModeHoldsTogether(const void *devMode, int size);
/* The driver's property sheet for `device` over the section's stored
 * settings (replaced when stored for another device or size); the result
 * stored on OK. 1 stored, 0 otherwise. */
int EditPrinterDevMode(HWND window, const char *section, const char *device);
/* The installed printers as "device, port" entries of a combo or list box. */
void FillPrinterList(HWND list);

/* Test seam on the printer device context, for what a real spooler does
 * not show: banding printers and refused documents or pages. A null member
 * (or a null seam) is the system's own call. */
struct PrinterDcSeam {
  int (*deviceCaps)(HDC dc, int index);
  int (*escape)(HDC dc, int escape, int inSize, const void *in, void *out);
  int (*setAbortProc)(HDC dc, ABORTPROC proc);
  int (*startDoc)(HDC dc, const DOCINFOA *doc);
  int (*startPage)(HDC dc);
  int (*endPage)(HDC dc);
  int (*endDoc)(HDC dc);
  HDC (*defaultPrinter)(void);
};
void SetPrinterDcSeam(const PrinterDcSeam *seam);
const PrinterDcSeam &PrinterDc(void);

/* ---- The print-layout dialog 772 (PrintLayoutDlg.cpp) ----
 * `rect` in: (0, 0, the layout's natural width and height); out: the area
 * in device pixels of the layout's printer. The module's print page
 * (RadioModuleState.printPage) holds the tiles: the caller sets imageCount
 * and tileRects in layout units before, and prints with tileRects after.
 * 0 cancelled; 2 print on the Windows printer, plus 4 for the before/after
 * pair; -1 when the dialog cannot run. */
int ShowImpConfigDialog(HWND owner, RECT *rect);
/* The video layouts (display mode 8 the Pentagon, whose five tiles the
 * caller sets): 0 cancelled, 2 print. */
int ShowVideoImpConfigDialog(HWND owner, RECT *rect);
/* The print-annotations switch of the layout settings. */
int PrintAnnotationsOn(void);
/* The hospital form applies: a "CH" locale and a portrait page. */
int UseHospitalForm(void);

/* ---- The hospital form (HospitalForm.cpp) ----
 * The label `key` of `section` of the print-label file "QXKPPRT.INI" in
 * the program's folder, the buffer's text as default; 1 when text came. */
int ReadPrintLabel(const char *section, const char *key, char *buffer, int size);
/* The whole form with its header and the current patient's data. */
void PrintHospitalHeader(HDC dc);
/* The form's boxes in device pixels of a page W x H. */
enum {
  HOSPITAL_BOX_A, HOSPITAL_BOX_G, HOSPITAL_BOX_B, HOSPITAL_BOX_H, HOSPITAL_BOX_C,
  HOSPITAL_BOX_I, HOSPITAL_BOX_D, HOSPITAL_BOX_J, HOSPITAL_BOX_E, HOSPITAL_BOX_F, HOSPITAL_BOXES
};
struct HospitalFormGeometry {
  int line;                         /* one form line: int(1.8 x a 9-point line) */
  RECT header;
  RECT boxes[HOSPITAL_BOXES];
};
HospitalFormGeometry GetHospitalFormGeometry(int width, int height, int dpiY);

/* The annotation layer `annotations` of `record` over a printed single
 * image: each object's points turned by the record's orientation for a
 * working image of w x h pixels, then scaled into imageRect (pen widths kept).
 * Nothing without a record, a layer or a size (RadioPrintDessin.cpp). */
void PrintAnnotationLayer(HDC dc, const RECT *imageRect, const RadioInfo *record, HGLOBAL annotations, int w, int h);

#endif
