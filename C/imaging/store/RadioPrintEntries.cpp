/* The image print entry points: each sets the colour tables of its images,
 * the captions and tone words of the job, takes its layout's printer and
 * runs the job skeleton (RunPrintJob). */
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/store/RadioPrintInterne.h"

#include "C/frame/ResStrings.h"

#include <string.h>

namespace {

// Turns each print request into a PrintJobPage and hands it to RunPrintJob, which owns the printer
// context from then on. The images' colour tables, captions, tones and reference flag are set
// first, because PrintImageCaption reads the shared PrintJobState while the page is drawn. That
// state keeps only the caption pointers, so the caller's strings must live until the job has
// returned. Entries that change the shared state stay off it while another job is running, and
// PrintPentagon and PrintScan set no captions at all.
void SetCaptions(int index, const char *main, const char *second, const char *third)
{
  PrintJobState *job = GetPrintJobState();
  job->captionMain[index] = main;
  job->captionSecond[index] = second;
  job->captionThird[index] = third;
}

/* What an entry point leaves in the job's state when it returns. */
void ClearCaptions(void)
{
  PrintJobState *job = GetPrintJobState();
  if (job->running) return;   /* a refused print leaves the running job alone */
  // Four slots serve the largest captioned page, the quad; a pair fills only 0 and 1.
  for (int i = 0; i < 4; i++) {
    SetCaptions(i, NULL, NULL, NULL);
    job->tone[i] = 0;
  }
  job->toneCaptions = 0;
  job->reference = 0;
}

/* The page of a job: its kind, printer, document and images. */
PrintJobPage PageOf(PrintJobKind kind, HDC printer, const char *document, int count, const HDIB *images, RECT *rects)
{
  // Zeroing first leaves the texts, tile captions, record and annotations null, so an entry sets
  // only the fields its kind of page uses. The images and rectangles are borrowed, and the layout
  // moves the rectangles in place.
  PrintJobPage page = {};
  page.kind = kind;
  page.printer = printer;
  page.document = document;
  page.count = count;
  page.images = images;
  page.rects = rects;
  return page;
}

}  // namespace

int PrintDibJob(HDC printer, HDIB image, RECT *rect, const char *document, const char *caption1, const char *caption2,
                const char *caption3, const char *extraLeft, const char *extraRight, const RadioInfo *record,
                HGLOBAL annotations)
{
  // The context was made for this call and RunPrintJob would have deleted it; on this early return
  // it has to be deleted here or it leaks.
  if (!image || !rect) {
    if (printer) DeleteDC(printer);
    return RADIO_PRINT_NOTHING;
  }
  // While another job runs, the captions are still being read for its page. RunPrintJob then
  // answers RADIO_PRINT_BUSY and deletes the printer context.
  if (!GetPrintJobState()->running) SetCaptions(0, caption1, caption2, caption3);
  PrintJobPage page = PageOf(PRINT_JOB_SINGLE, printer, document, 1, &image, rect);
  page.extraLeft = extraLeft;
  page.extraRight = extraRight;
  page.record = record;
  page.annotations = annotations;
  return RunPrintJob(page);
}

int PrintRadio(HDIB image, const uint8_t *greyTable, RECT *rect, uint32_t tone, int pseudo, const char *document,
               const char *caption1, const char *caption2, const char *caption3, const char *extraLeft, const char *extraRight,
               const RadioInfo *record, HGLOBAL annotations)
{
  if (!image) return RADIO_PRINT_NOTHING;
  PrintJobState *job = GetPrintJobState();
  // Tested before the colour table is touched: this call can come from a message dispatched in
  // mid-print, when the same image may be on its way to the printer.
  if (job->running) return RADIO_PRINT_BUSY;
  SetPrintColourTable(image, greyTable, pseudo);
  job->toneCaptions = 1;
  job->tone[0] = tone;
  // A null context is accepted: RunPrintJob then takes the default printer. A null rect is turned
  // away inside PrintDibJob, and the captions are cleared all the same.
  int bits = PrintDibJob(GetRadioPrinterDC(), image, rect, document, caption1, caption2, caption3, extraLeft, extraRight, record, annotations);
  ClearCaptions();
  return bits;
}

int PrintRadioPair(HDIB imageA, const uint8_t *greyA, RECT *rectA, uint32_t toneA, const char *captionA1, const char *captionA2,
                   const char *captionA3, HDIB imageB, const uint8_t *greyB, RECT *rectB, uint32_t toneB, const char *captionB1,
                   const char *captionB2, const char *captionB3, const char *document, int reference)
{
  if (!imageA || !imageB || !rectA || !rectB) return RADIO_PRINT_NOTHING;
  PrintJobState *job = GetPrintJobState();
  if (job->running) return RADIO_PRINT_BUSY;
  // A DIB has one colour table, so a picture passed as both A and B needs two blocks to carry two
  // tables. The copies also leave the caller's images as they were.
  HDIB copies[2] = {CopyGlobalBlock(imageA), CopyGlobalBlock(imageB)};
  int bits;
  // The lock only proves that copy A is usable. Without A nothing is printed; without B the job
  // still prints A, because RunPrintJob marks a null image as not present.
  void *lockedA = copies[0] ? GlobalLock(copies[0]) : NULL;
  if (!lockedA) {
    /* Nothing can be printed: said so, rather than answered as printed. */
    bits = RADIO_PRINT_NOTHING;
  } else {
    GlobalUnlock(copies[0]);
    /* The same picture twice: A as it was taken, B through its table. */
    SetPrintColourTable(copies[0], imageA == imageB ? NULL : greyA, 0);
    if (copies[1]) SetPrintColourTable(copies[1], greyB, 0);
    SetCaptions(0, captionA1, captionA2, captionA3);
    SetCaptions(1, captionB1, captionB2, captionB3);
    job->toneCaptions = 1;
    job->tone[0] = toneA;
    job->tone[1] = toneB;
    // With the flag set, PrintImageCaption gives image 0 the reference text in place of its third
    // caption, and " * " in place of its tone.
    job->reference = reference ? 1 : 0;
    // The job wants its rectangles side by side in one array and shifts them while laying out the
    // page; the shifted values are then handed back to the caller.
    RECT rects[2] = {*rectA, *rectB};
    bits = RunPrintJob(PageOf(PRINT_JOB_CAPTIONED, GetRadioPrinterDC(), document, 2, copies, rects));
    *rectA = rects[0];
    *rectB = rects[1];
  }
  // Freed only once RunPrintJob has returned, since it keeps the blocks locked for the whole job.
  for (HDIB copy : copies)
    if (copy) GlobalFree(copy);
  ClearCaptions();
  return bits;
}

int PrintRadioQuad(const HDIB *images, const uint8_t *const *greyTables, RECT *rects, const uint32_t *tones,
                   const char *const *captionsMain, const char *const *captionsSecond, const char *const *captionsThird,
                   const char *document)
{
  if (!images || !rects) return RADIO_PRINT_NOTHING;
  PrintJobState *job = GetPrintJobState();
  if (job->running) return RADIO_PRINT_BUSY;
  // A null image keeps its slot, so the captions and tones after it stay with their own pictures.
  // Its rectangle must still be valid, because the header is laid over the union of all four.
  for (int i = 0; i < 4; i++) {
    if (images[i]) SetPrintColourTable(images[i], greyTables ? greyTables[i] : NULL, 0);
    SetCaptions(i, captionsMain ? captionsMain[i] : NULL, captionsSecond ? captionsSecond[i] : NULL,
                captionsThird ? captionsThird[i] : NULL);
    job->tone[i] = tones ? tones[i] : 0;
  }
  job->toneCaptions = 1;
  PrintJobPage page = PageOf(PRINT_JOB_CAPTIONED, GetRadioPrinterDC(), document, 4, images, rects);
  int bits = RunPrintJob(page);
  ClearCaptions();
  return bits;
}

int PrintStatusFix(const HDIB *images, RECT *rects, const char *leftText, const char *document, const char (*captions)[12])
{
  if (!images || !rects) return RADIO_PRINT_NOTHING;
  PrintJobState *job = GetPrintJobState();
  if (job->running) return RADIO_PRINT_BUSY;
  // Both arrays must hold 20 entries; a null handle leaves its tile empty.
  for (int i = 0; i < 20; i++)
    if (images[i]) SetPrintColourTable(images[i], NULL, 0);
  job->toneCaptions = 1;
  PrintJobPage page = PageOf(PRINT_JOB_STATUSFIX, GetRadioPrinterDC(), document, 20, images, rects);
  page.leftText = leftText;
  page.tileCaptions = captions;
  int bits = RunPrintJob(page);
  ClearCaptions();
  return bits;
}

int PrintStatusSeries(const HDIB *images, const uint8_t *const *greyTables, RECT *rects, const char *leftText, const char *document,
                      int count, const int *pseudo)
{
  if (!images || !rects || count <= 0) return RADIO_PRINT_NOTHING;
  PrintJobState *job = GetPrintJobState();
  if (job->running) return RADIO_PRINT_BUSY;
  // The limit equals the size of RunPrintJob's present array, which the layouts index up to
  // page.count. With 40 images the first 32 are printed and the rest are left untouched.
  if (count > 32) count = 32;
  for (int i = 0; i < count; i++)
    if (images[i]) SetPrintColourTable(images[i], greyTables ? greyTables[i] : NULL, pseudo ? pseudo[i] : 0);
  job->toneCaptions = 1;
  PrintJobPage page = PageOf(PRINT_JOB_PLAIN, GetRadioPrinterDC(), document, count, images, rects);
  page.leftText = leftText;
  int bits = RunPrintJob(page);
  ClearCaptions();
  return bits;
}

int PrintPentagon(const HDIB *images, RECT *rects, const char *document)
{
  if (!images || !rects) return RADIO_PRINT_NOTHING;
  if (GetPrintJobState()->running) return RADIO_PRINT_BUSY;
  // Five images and five rectangles are read. Colour tables and job state are not changed here, so
  // there is nothing to clear afterwards.
  PrintJobPage page = PageOf(PRINT_JOB_PLAIN, GetVideoPrinterDC(), document, 5, images, rects);
  return RunPrintJob(page);
}

int PrintScan(HDIB image, RECT *rect)
{
  if (!image || !rect) return RADIO_PRINT_NOTHING;
  if (GetPrintJobState()->running) return RADIO_PRINT_BUSY;
  /* Only the scan printer: without one nothing is tried. */
  HDC printer = GetScanPrinterDC();
  // A null context passed on would make RunPrintJob fall back to the default printer, so it has to
  // be stopped here.
  if (!printer) return RADIO_PRINT_NO_PRINTER;
  PrintJobPage page = PageOf(PRINT_JOB_SCAN, printer, "SCAN", 1, &image, rect);
  return RunPrintJob(page);
}
