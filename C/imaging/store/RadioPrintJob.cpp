/* The job every image print shares: the job's state, the printer, the cancel
 * window and the abort procedure, the document and its one page, laid out
 * at once or band by band for a banding printer. */
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/store/RadioPrintInterne.h"

#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <string.h>

namespace {
// Carries one PrintJobPage from locked images to a set of error bits. RunPrintJob opens the cancel
// window and the document, then passes the page to PageUnbanded, BandsSingle or BandsMulti. All of
// them share this state: the abort and dialog procedures set cancelled, and the layouts poll it
// between images or bands. The running flag keeps a second job out, because messages are
// dispatched while the first one prints.
PrintJobState g_job;

// A point is 1/72 inch: at 600 dpi, 9 * 600 / 72 gives 75 device units.
int LineHeight9(HDC dc) { return MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72); }

int EscapeSupported(HDC dc, int escape)
{
  return PrinterDc().escape(dc, QUERYESCSUPPORT, sizeof escape, &escape, NULL) > 0;
}

int NextBand(HDC dc, RECT *band)
{
  // Emptied first, so that a driver that writes no rectangle leaves an empty band, which ends the
  // band loops.
  SetRectEmpty(band);
  return PrinterDc().escape(dc, NEXTBAND, 0, NULL, band);
}

/* BANDINFO with graphics and text asked: -1 when it failed, else whether
 * images and text are drawn in this band. */
int BandGraphics(HDC dc)
{
  PrintBandInfo in = {TRUE, TRUE, {0, 0, 0, 0}}, out = {};
  if (PrinterDc().escape(dc, BANDINFO, sizeof in, &in, &out) <= 0) return -1;
  return out.graphics ? 1 : 0;
}

// The lower edge is excluded: with bands 0-100 and 100-200, y = 100 belongs to the second alone,
// so a header line is drawn in one band only.
bool BandHolds(const RECT &band, int y) { return band.top <= y && y < band.bottom; }

RECT UnionOf(const PrintJobPage &page)
{
  // Needs at least one rectangle. Those of missing images count too, so the header keeps its
  // width.
  RECT u = page.rects[0];
  for (int i = 1; i < page.count; i++) UnionRect(&u, &u, &page.rects[i]);
  return u;
}

/* The date band of a fixed-status tile: 7 pt, white on black. */
void PrintTileCaption(HDC dc, const RECT &rect, const char *caption)
{
  char text[13];
  // The 12 bytes may all be text with no terminator, hence the thirteenth byte.
  memcpy(text, caption, 12);
  text[12] = 0;
  int h = MulDiv(7, GetDeviceCaps(dc, LOGPIXELSY), 72);
  LOGFONTA lf = {};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  // A negative height asks for character height. At 600 dpi h is 58, which gives a height of -56
  // and a width of 58 * 5 / 12 = 24.
  lf.lfHeight = 2 - h;
  lf.lfWidth = h * 5 / 12;
  lf.lfWeight = 100;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  int bk = SetBkMode(dc, OPAQUE);
  RECT r = rect;
  DrawTextA(dc, text, -1, &r, DT_NOPREFIX | DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
  SetBkMode(dc, bk);
  SelectObject(dc, old);
  DeleteObject(font);
}

int PageUnbanded(HDC dc, const PrintJobPage &page, const bool *present)
{
  int bits = 0;
  if (page.kind == PRINT_JOB_SCAN) return present[0] ? PrintDibInRect(dc, &page.rects[0], &page.rects[0], page.images[0]) : 0;
  if (page.kind == PRINT_JOB_SINGLE) {
    RECT *rect = &page.rects[0];
    // The practice lines are drawn at the old place, then the whole rectangle moves down by their
    // height. The lines after that raise only the top, so they shrink the image. At 600 dpi a
    // rectangle 0-3000 becomes 228-3228 after three lines of 76, and 380-3228 after the patient
    // and caption lines.
    OffsetRect(rect, 0, PrintPracticeLines(dc, rect));
    rect->top += PrintPatientLine(dc, rect, page.leftText);
    rect->top += PrintImageCaption(dc, rect, 0);
    if (page.extraLeft || page.extraRight) rect->top += PrintTextLine(dc, rect, page.extraLeft, NULL, page.extraRight, 9, 1, 0, 0);
    bits |= PrintDibInRect(dc, rect, rect, page.images[0]);
    if (page.record && PrintAnnotationsOn())
      PrintAnnotationLayer(dc, rect, page.record, page.annotations, DibWidth(page.images[0]), DibHeight(page.images[0]));
    return bits;
  }
  RECT header = UnionOf(page);
  int practice = PrintPracticeLines(dc, &header);
  header.top += practice;
  PrintPatientLine(dc, &header, page.kind == PRINT_JOB_CAPTIONED ? NULL : page.leftText);
  int line = LineHeight9(dc);
  for (int i = 0; i < page.count && !GetPrintJobState()->cancelled; i++) {
    RECT *rect = &page.rects[i];
    // Shifted before the test for a missing image, so that all rectangles move alike: at 600 dpi
    // by 228 + 75 = 303.
    OffsetRect(rect, 0, practice + line);
    if (!present[i]) continue;
    if (page.kind == PRINT_JOB_CAPTIONED) {
      PrintImageCaption(dc, rect, i);
      rect->top += line;
    }
    bits |= PrintDibInRect(dc, rect, rect, page.images[i]);
    if (page.kind == PRINT_JOB_STATUSFIX && page.tileCaptions) PrintTileCaption(dc, *rect, page.tileCaptions[i]);
  }
  return bits;
}

int BandsSingle(HDC dc, const PrintJobPage &page, const bool *present)
{
  if (!EscapeSupported(dc, NEXTBAND)) return RADIO_PRINT_NO_NEXTBAND;
  int bits = 0, bandInfo = EscapeSupported(dc, BANDINFO);
  RECT *rect = &page.rects[0];
  RECT band;
  int answer = NextBand(dc, &band);
  // A failed first request is an error; a positive answer with an empty band is the normal end of
  // the page.
  if (answer <= 0) bits |= RADIO_PRINT_NO_BAND;
  bool headerDone = false;
  while (answer > 0 && !IsRectEmpty(&band) && !g_job.cancelled) {
    int graphics = 1;
    if (bandInfo && (graphics = BandGraphics(dc)) < 0) {
      bits |= RADIO_PRINT_BANDINFO;
      break;
    }
    int drawn = 0;
    if (graphics) {
      // The flag is needed because the header lowers rect->top. At 600 dpi a top of 100 becomes
      // 480 after five lines of 76; with bands 0-300 and 300-600 the second band would hold the
      // new top and print the header again.
      if (!headerDone && BandHolds(band, rect->top)) {
        headerDone = true;
        if (UseHospitalForm()) PrintHospitalHeader(dc);
        RECT at = *rect;
        at.top += PrintPracticeLines(dc, &at);
        at.top += PrintPatientLine(dc, &at, page.leftText);
        at.top += PrintImageCaption(dc, &at, 0);
        if (band.right >= rect->right) rect->top = at.top;
      }
      if (present[0]) drawn = PrintDibInRect(dc, rect, &band, page.images[0]);
    }
    // PrintDibInRect answers with error bits, so a nonzero value stops the bands, while 0 goes on
    // to the next one.
    if (drawn) {
      bits |= drawn;
      break;
    }
    answer = NextBand(dc, &band);
  }
  return bits;
}

/* PrintBandsCaptioned (pair, quad) and PrintBandsPlain (statuses, Pentagon). */
int BandsMulti(HDC dc, const PrintJobPage &page, const bool *present)
{
  if (!EscapeSupported(dc, NEXTBAND)) return RADIO_PRINT_NO_NEXTBAND;
  int bits = 0, bandInfo = EscapeSupported(dc, BANDINFO), line = LineHeight9(dc);
  bool captioned = page.kind == PRINT_JOB_CAPTIONED;
  // Shifted once, ahead of the loop: the rectangles must stay put from band to band, or the pieces
  // of an image would not meet.
  for (int i = 0; i < page.count; i++) OffsetRect(&page.rects[i], 0, line);
  RECT all = UnionOf(page), band;
  int answer = NextBand(dc, &band);
  while (answer > 0 && !IsRectEmpty(&band) && !g_job.cancelled) {
    if (UseHospitalForm()) PrintHospitalHeader(dc);
    // Unlike in BandsSingle, a failed BANDINFO is only noted here and the bands go on.
    if (bandInfo && BandGraphics(dc) < 0) bits |= RADIO_PRINT_BANDINFO;
    if (BandHolds(band, all.top)) PrintPatientLine(dc, &all, captioned ? NULL : page.leftText);
    for (int i = 0; i < page.count; i++) {
      RECT meet;
      // An image is drawn in each band it touches: 50-250 over bands of 100 is sent three times,
      // each time with its whole rectangle and the current band.
      if (!present[i] || !IntersectRect(&meet, &page.rects[i], &band)) continue;
      RECT image = page.rects[i];
      if (captioned) {
        if (BandHolds(band, image.top)) PrintImageCaption(dc, &image, i);
        // Lowered in each band, not just the one that prints the caption, so that the image keeps
        // the same position throughout.
        image.top += line;
      }
      bits |= PrintDibInRect(dc, &image, &band, page.images[i]);
    }
    answer = NextBand(dc, &band);
  }
  if (answer <= 0) bits |= RADIO_PRINT_NO_BAND;
  return bits;
}

}  // namespace

PrintJobState *GetPrintJobState(void) { return &g_job; }

void ResetPrintJobState(void)
{
  // Destroyed before the state is overwritten, since the only handle kept here is lost with it.
  if (g_job.abortWindow) DestroyWindow(g_job.abortWindow);
  g_job = PrintJobState();
}

// Takes ownership of page.printer and deletes it on the busy path as well as after the job;
// callers must not use it again.
int RunPrintJob(const PrintJobPage &page)
{
  if (g_job.running) {
    /* The abort procedure dispatches messages: a print asked meanwhile
     * would share this job's state. */
    if (page.printer) DeleteDC(page.printer);
    return RADIO_PRINT_BUSY;
  }
  bool present[32] = {};
  int count = page.count < 32 ? page.count : 32;
  // An image that is null or cannot be locked is left out of the page without failing the job. The
  // others stay locked until the end.
  for (int i = 0; i < count; i++) present[i] = page.images[i] && GlobalLock(page.images[i]) != NULL;
  HDC dc = page.printer ? page.printer : GetDefaultPrinterDC();
  int bits = 0;
  if (!dc) {
    bits = RADIO_PRINT_NO_PRINTER;
  } else {
    // Set before the cancel window exists, because from then on messages can lead back into a
    // print entry.
    g_job.running = 1;
    // Bands are used only if the driver both reports banding and supports BANDINFO; otherwise the
    // page is drawn in one go between StartPage and EndPage.
    bool banded = (PrinterDc().deviceCaps(dc, RASTERCAPS) & RC_BANDING) && EscapeSupported(dc, BANDINFO);
    SetStretchBltMode(dc, COLORONCOLOR);
    g_job.abortProc = PrintAbortProc;
    g_job.abortDlgProc = PrintAbortDlgProc;
    g_job.abortWindow = CreateModelessDialog(NULL, IDD_RADIO_PRINT_ABORT, GetFocus(), PrintAbortDlgProc);
    g_job.cancelled = 0;
    // Failure is assumed until the abort procedure is accepted; without it no document is started.
    bits = RADIO_PRINT_ABORTPROC;
    if (PrinterDc().setAbortProc(dc, PrintAbortProc) > 0) {
      bits = 0;
      DOCINFOA doc = {};
      doc.cbSize = sizeof doc;
      doc.lpszDocName = page.document ? page.document : "";
      if (PrinterDc().startDoc(dc, &doc) <= 0) {
        /* Nothing reaches the spooler: the job ends here, its answer says so. */
        LOG(WARNING) << "RunPrintJob : StartDoc refused for \"" << doc.lpszDocName << "\" (" << GetLastError() << ")";
        bits |= RADIO_PRINT_STARTDOC;
      } else {
        if (!banded) {
          if (PrinterDc().startPage(dc) < 0) bits |= RADIO_PRINT_STARTPAGE;
          if (page.kind != PRINT_JOB_SCAN && UseHospitalForm()) PrintHospitalHeader(dc);
          bits |= PageUnbanded(dc, page, present);
          if (PrinterDc().endPage(dc) < 0) bits |= RADIO_PRINT_ENDPAGE;
        } else {
          bits |= page.kind == PRINT_JOB_SINGLE ? BandsSingle(dc, page, present) : BandsMulti(dc, page, present);
        }
        /* A cancelled document is given up, so that the spooler drops it. */
        if (g_job.cancelled) AbortDoc(dc);
        else if (PrinterDc().endDoc(dc) < 0) bits |= RADIO_PRINT_ENDDOC;
      }
    }
    if (g_job.abortWindow) DestroyWindow(g_job.abortWindow);
    g_job.abortWindow = NULL;
    DeleteDC(dc);
    // Cleared after the window and the context are gone, so that a print asked while they are
    // being destroyed is still refused.
    g_job.running = 0;
  }
  for (int i = 0; i < count; i++)
    if (present[i]) GlobalUnlock(page.images[i]);
  return bits;
}

// Called by GDI during printing. It empties the message queue so that the cancel window can react,
// and returns FALSE to stop the job. Messages for other windows of the thread are dispatched as
// well, which is why entries can be re-entered.
BOOL CALLBACK PrintAbortProc(HDC, int error)
{
  if (error) g_job.cancelled = 1;
  MSG msg;
  while (!g_job.cancelled && PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    if (g_job.abortWindow && IsDialogMessageA(g_job.abortWindow, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return g_job.cancelled ? FALSE : TRUE;
}

INT_PTR CALLBACK PrintAbortDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Zeruda_CentreWindow(dlg, NULL);
    SetFocus(dlg);
    // FALSE keeps the focus set just above; TRUE would let Windows choose the control.
    return FALSE;
  case WM_COMMAND:
    // Any command cancels, whatever its control or identifier. The job stops when the abort
    // procedure or a layout loop next looks at the flag.
    g_job.cancelled = 1;
    return TRUE;
  case WM_CTLCOLORDLG:
    return (INT_PTR)ProgramBrush(18);
  case RADIO_PRINT_MESSAGE_PROGRESS: {
    char format[128] = "", text[160];
    LoadResString(IDS_RADIO_PRINT_PROGRESS, format, sizeof format);
    wsprintfA(text, format, (int)wp);
    SetDlgItemTextA(dlg, IDC_RADIO_PRINT_PROGRESS, text);
    Zeruda_RefreshItem(dlg, IDC_RADIO_PRINT_PROGRESS);
    return TRUE;
  }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
