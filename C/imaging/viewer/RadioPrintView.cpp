/* Printing the image view on the page printer (see the header). */
#include "C/imaging/viewer/RadioPrintView.h"

#include "C/frame/ResStrings.h"
#include "C/imaging/core/DibTone.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Prints what the image view shows, with one routine for each printable display mode chosen in
// PrintRadioView. The single, comparison and bitewing routines copy the records and their texts
// into Printed, build a tone table for each, and write the picture sizes into the module's shared
// print page. They then open the configuration dialog, and if it is accepted read the tiles back
// and hand everything to the print calls. StartLayout must come before the tiles are written,
// because it clears them. Picture handles stay the property of the records; only the enlarged zoom
// cut-out is made and freed here.
const char kTag[] = "RAD:";
const int kLensAutoContrast = 102;   /* the lens's check box */

enum { PRINT_VIDEO = 0x01, PRINT_PAGE = 0x02, PRINT_PAIR = 0x04 };

int16_t Int16At(const RadioInfo *r, int offset)
{
  // Copied bytewise because the offsets used, such as 155, are odd and a direct 16-bit read would
  // be misaligned.
  int16_t v;
  memcpy(&v, (const uint8_t *)r + offset, sizeof v);
  return v;
}
uint8_t ByteAt(const RadioInfo *r, int offset) { return ((const uint8_t *)r)[offset]; }

/* A printed picture with its record's texts. */
struct Printed {
  HGLOBAL records = NULL;
  int index = 0;
  RadioInfo record = {};
  bool hasRecord = false;
  // The record's own handle, not a copy, unlike `record` above. It must not be freed here, and the
  // record lock is already released when the print routines use it.
  HDIB picture = NULL;
  HDIB unfiltered = NULL;
  HGLOBAL annotations = NULL;      /* the record's layer (its live handle) */
  int width = 0, height = 0;
  uint8_t table[256];
  std::string date, zone, comment;
};

// Answers true for any record that could be locked, even one without a picture, so callers test
// `picture` as well.
bool ReadPrinted(HGLOBAL records, int index, Printed *out)
{
  out->records = records;
  out->index = index;
  RadioRecordLock lock(records, index);
  if (!lock.Get()) return false;
  out->record = *lock.Get();
  out->hasRecord = true;
  if (RadioHandles *h = lock.Handles()) {
    out->picture = h->image;
    out->unfiltered = h->unfiltered;
    out->annotations = h->annotations;
  }
  if (out->picture) {
    out->width = DibWidth(out->picture);
    out->height = DibHeight(out->picture);
  }
  RadioThumbTexts texts;
  GetRadioThumbTexts(&out->record, &texts);
  char zone[8];
  // Cuts the zone text to seven characters plus the terminator before it is trimmed.
  lstrcpynA(zone, texts.zone.c_str(), sizeof zone);
  Qctrl_Trim(zone);
  out->date = texts.date;
  out->zone = zone;
  out->comment = texts.comment;
  BuildPrintToneTable(&out->record, out->picture, out->table);
  return true;
}

bool ReadPane(HWND view, int item, Printed *out)
{
  HGLOBAL records = NULL;
  int index = 0;
  HWND pane = view ? GetDlgItem(view, item) : NULL;
  if (!pane || !GetImageWindowRecords(pane, &records, &index)) return false;
  return ReadPrinted(records, index, out);
}

// A pane whose record was not read gives 0.
uint32_t Settings(const Printed &p) { return p.hasRecord ? ToneWordOf(&p.record) : 0; }
int Pseudo(const Printed &p) { return p.hasRecord && (p.record.flags & RADIO_FLAG_PSEUDO) ? 1 : 0; }

/* The print page's tiles in layout units before the dialog. */
PrintPageSetup *StartLayout(int count)
{
  // Null only without the module state. PrintRadioView has checked that before it calls the
  // routines, which use the page untested.
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  PrintPageSetup &page = s->printPage;
  memset(page.tileRects, 0, sizeof page.tileRects);
  page.imageCount = count;
  return &page;
}

void Single(HWND view)
{
  RadioModuleState *s = GetRadioModuleState();
  HGLOBAL records = NULL;
  int index = 0;
  Printed p;
  // GetCurrentRadio also succeeds for an empty pane, hence the separate test of `records`.
  if (!GetCurrentRadio(&records, &index) || !records || !ReadPrinted(records, index, &p) || !p.picture) return;
  HDIB before = p.unfiltered ? p.unfiltered : p.picture;
  HDIB shown = p.picture, cut = NULL;
  bool lens = s->lensWnd && IsWindow(s->lensWnd);
  RECT zoom;
  HWND pane = GetCurrentImageWindow();
  // An active zoom with a non-empty rectangle goes before the lens; the lens result is not used
  // then, even if the cut-out fails.
  if (p.record.tools.zoomActive && pane && GetZoomRect(pane, &zoom, 0) && zoom.right > zoom.left && zoom.bottom > zoom.top) {
    // The vertical start is counted from the bottom of the picture: with a height of 1000, a zoom
    // from 100 to 300 starts at 700 and takes 200 rows.
    HDIB part = DibCopyRect(p.picture, zoom.left, p.height - zoom.bottom, zoom.right - zoom.left, zoom.bottom - zoom.top,
                            zoom.right - zoom.left, zoom.bottom - zoom.top);
    if (part) {
      // Enlarged back to the full picture size so that the tile of p.width by p.height still fits.
      // If this fails, the whole picture is printed.
      cut = DibResize(part, p.width, p.height);
      GlobalFree(part);
    }
    if (cut) shown = cut;
  } else if (lens) {
    if (HDIB result = GetLocalProcessingDib()) shown = result;
  }

  PrintPageSetup *page = StartLayout(1);
  RECT rect = {0, 0, p.width, p.height};
  page->tileRects[0] = rect;
  int flags = ShowImpConfigDialog(view, &rect);
  if (flags > 0) {
    uint8_t neutral[256];
    // Gamma 100 with all settings at zero, for the "before" half of a pair.
    BuildPrintToneTable(NULL, NULL, neutral);
    // With the lens open the table is built anew: gamma 100 instead of the record's, and auto
    // contrast by the lens's check box, measured on the picture really printed. The steps keep the
    // order of BuildPrintToneTable.
    if (lens) {
      BuildGammaLut(p.table, 100);
      if (IsDlgButtonChecked(s->lensWnd, kLensAutoContrast) == BST_CHECKED) DibAutoContrastLut(shown, p.table);
      BuildContrastLut(p.table, p.record.flags & RADIO_FLAG_HIGH_CONTRAST, p.record.flags & RADIO_FLAG_NEGATIVE, p.record.contrast,
                       p.record.brightness);
    }
    bool pano = p.record.panoramic != 0;
    char line1[PANO_PRINT_LINE] = "", line2[PANO_PRINT_LINE] = "";
    // Works on the copied record, so a program number rewritten by the formatter does not reach
    // the stored one.
    bool panoLines = pano && FormatPanoPrintLines(&p.record, line1, line2);
    /* The video printer is not offered (option 100 of the dialog is off):
     * a panoramic image never goes there, and the page printer prints the rest. */
    if (flags & PRINT_PAGE) {
      if (flags & PRINT_PAIR) {
        RECT a = page->tileRects[0], b = page->tileRects[1];
        // The untouched picture goes out with the neutral table and tone word 0, the processed one
        // with its own; both carry the same texts.
        PrintRadioPair(before, neutral, &a, 0, p.date.c_str(), p.zone.c_str(), p.comment.c_str(), shown, p.table, &b, Settings(p),
                       p.date.c_str(), p.zone.c_str(), p.comment.c_str(), kTag, 1);
      } else {
        RECT a = page->tileRects[0];
        PrintRadio(shown, p.table, &a, Settings(p), Pseudo(p), kTag, p.date.c_str(), p.zone.c_str(), p.comment.c_str(),
                   panoLines ? line1 : NULL, panoLines ? line2 : NULL, &p.record, p.annotations);
      }
    }
  }
  // Only now, since `shown` may be this cut-out. Cancelling the dialog also ends here.
  if (cut) GlobalFree(cut);
}

void Comparison(HWND view)
{
  Printed a, b;
  // The left picture is required; without the right one the comparison goes on as a single print.
  if (!ReadPane(view, IDC_RADIO_PANE_LEFT, &a) || !a.picture) return;
  bool second = ReadPane(view, IDC_RADIO_PANE_RIGHT, &b) && b.picture;
  // The same record on both sides would print two equal tiles, so the left one takes the neutral
  // table.
  if (second && a.records == b.records && a.index == b.index) BuildPrintToneTable(NULL, NULL, a.table);
  PrintPageSetup *page = StartLayout(2);
  page->tileRects[0] = RECT{0, 0, a.width, a.height};
  page->tileRects[1] = second ? RECT{0, 0, b.width, b.height} : RECT{0, 0, 0, 0};
  RECT rect = {0, 0, a.width, a.height};
  int flags = ShowImpConfigDialog(view, &rect);
  if (flags <= 0 || !(flags & PRINT_PAGE)) return;
  RECT ra = page->tileRects[0], rb = page->tileRects[1];
  // The count is read again after the dialog; below 2, only the left picture is printed, in the
  // rectangle the dialog was given.
  if (second && page->imageCount >= 2)
    PrintRadioPair(a.picture, a.table, &ra, Settings(a), a.date.c_str(), a.zone.c_str(), a.comment.c_str(), b.picture, b.table, &rb,
                   Settings(b), b.date.c_str(), b.zone.c_str(), b.comment.c_str(), kTag, 0);
  else
    PrintRadio(a.picture, a.table, &rect, Settings(a), Pseudo(a), kTag, a.date.c_str(), a.zone.c_str(), a.comment.c_str(), NULL, NULL,
               NULL, NULL);
}

void Bitewings(HWND view)
{
  Printed p[4];
  bool any = false;
  int W = 0, H = 0;
  // All four panes are read before any tile is set, because an empty pane borrows the largest
  // width and height: widths 600, 800, 0 and 600 give the third tile 800.
  for (int i = 0; i < 4; i++) {
    if (ReadPane(view, IDC_RADIO_PANE_SERIES1 + i, &p[i]) && p[i].picture) any = true;
    if (p[i].width > W) W = p[i].width;
    if (p[i].height > H) H = p[i].height;
  }
  if (!any) return;
  PrintPageSetup *page = StartLayout(4);
  for (int i = 0; i < 4; i++) page->tileRects[i] = RECT{0, 0, p[i].width ? p[i].width : W, p[i].height ? p[i].height : H};
  RECT rect = page->tileRects[0];
  int flags = ShowImpConfigDialog(view, &rect);
  if (flags <= 0 || !(flags & PRINT_PAGE)) return;
  HDIB pictures[4];
  const uint8_t *tables[4];
  RECT rects[4];
  uint32_t tones[4];
  const char *dates[4], *zones[4], *comments[4];
  for (int i = 0; i < 4; i++) {
    pictures[i] = p[i].picture;
    tables[i] = p[i].table;
    rects[i] = page->tileRects[i];
    tones[i] = Settings(p[i]);
    // These pointers lead into `p`, which must outlive the print call.
    dates[i] = p[i].date.c_str();
    zones[i] = p[i].zone.c_str();
    comments[i] = p[i].comment.c_str();
  }
  char title[17] = "";
  LoadResString(IDS_RADIO_PRINT_BITEWING, title, sizeof title);
  PrintRadioQuad(pictures, tables, rects, tones, dates, zones, comments, title);
}

}  // namespace

// Gamma comes first, auto contrast then works on that table, and contrast and brightness come
// last. A null record gives the neutral table; a null picture only skips auto contrast.
void BuildPrintToneTable(const RadioInfo *record, HDIB picture, uint8_t *table)
{
  BuildGammaLut(table, record ? record->gamma : 100);
  if (!record) {
    BuildContrastLut(table, 0, 0, 0, 0);
    return;
  }
  if ((record->flags & RADIO_FLAG_AUTO_CONTRAST) && picture) DibAutoContrastLut(picture, table);
  BuildContrastLut(table, record->flags & RADIO_FLAG_HIGH_CONTRAST, record->flags & RADIO_FLAG_NEGATIVE, record->contrast,
                   record->brightness);
}

// Both lines are emptied first, so a false answer leaves empty strings. The record is not const
// because the program number may be rewritten in it.
bool FormatPanoPrintLines(RadioInfo *record, char *line1, char *line2)
{
  line1[0] = line2[0] = 0;
  if (!record || !HasExpData(record)) return false;
  uint16_t program = (uint16_t)Int16At(record, 155);
  // A number above 255 is taken as byte-swapped: 0x0300 becomes 3. It is written back, so a second
  // call finds 3 and leaves it alone.
  if (program > 255) {
    program = (uint16_t)((program >> 8) | (program << 8));
    memcpy((uint8_t *)record + 155, &program, sizeof program);
  }
  const char *name = PanoProgramName(program);
  int angle = Int16At(record, 171);
  const char *step = "";
  // Only programs 3, 4 and 12 carry a step, and only for the listed angles; any other angle adds
  // nothing to the name.
  if (program == 3) step = angle == -7 ? "-7" : angle == 7 ? "+7" : angle == 0 ? " 0" : "";
  else if (program == 4 || program == 12) step = angle == -3 ? "-3" : angle == 3 ? "+3" : angle == 0 ? " 0" : "";
  int32_t ms;
  memcpy(&ms, (const uint8_t *)record + 165, sizeof ms);
  // Time is rounded to whole seconds: 12499 ms gives 12 and 12500 gives 13. The current has at
  // least two digits, so 8 prints as 08, and a voltage of 0 prints as two blanks.
  snprintf(line1, PANO_PRINT_LINE, "%s%s - ( %2.dkV %.2dmA %ds )", name ? name : "", step, (int)Int16At(record, 161),
           (int)Int16At(record, 163), (int)((ms + 500) / 1000));
  static const char *const kSizes[3] = {"1", "2", "3"};
  static const char *const kArches[3] = {"1 ", "2 ", "3 "};
  uint8_t size = ByteAt(record, 159), arch = ByteAt(record, 160);
  // The stored values count from 0 and print from 1; anything above 2 falls back to the first
  // entry.
  snprintf(line2, PANO_PRINT_LINE, "%s - Size:%s - Arch type:%s", ByteAt(record, 158) ? "Child" : "Adult", kSizes[size <= 2 ? size : 0],
           kArches[arch <= 2 ? arch : 0]);
  return true;
}

void PrintRadioView(HWND view)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  // Read once, so that the disabling and enabling below agree even if the display mode changes
  // while printing.
  int mode = s->displayMode;
  bool module = mode != 6 && mode != 8;
  HWND video = s->videoWnd;
  Zeruda_EnableWindow(video, 0);
  Zeruda_EnableWindow(view, 0);
  if (module) RadioDisableWindows(1);
  HCURSOR cursor = SetCursor(LoadCursor(NULL, IDC_WAIT));
  // The print routines may return early at any point because the cursor and windows are restored
  // after the switch. Modes not listed print nothing but take the same path.
  switch (mode) {
  case 0: Single(view); break;
  case 1: Comparison(view); break;
  case 2: Bitewings(view); break;
  case 4: PrintStatusFixTiles(view); break;
  case 7: PrintStatusTiles(view); break;
  default: break;
  }
  SetCursor(cursor);
  Zeruda_EnableWindow(video, 1);
  Zeruda_EnableWindow(view, 1);
  if (module) RadioDisableWindows(0);
}
