/* The texts of an image page: one text line (PrintTextLine), the header
 * block (the practice, its identity lines, the patient) and the caption
 * line of an image with its tone values. */
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/store/RadioPrintInterne.h"

#include "C/frame/Dialog.h"
#include "C/frame/ResStrings.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

namespace {

// Builds the page's texts on one primitive: PrintTextLine draws a line and returns the height it
// used, and callers add that height to place the next one. The header and caption functions
// compose their strings and pass them to it at 9 points, framed. PrintImageCaption takes its words
// and tones from PrintJobState, so an entry must fill that before the job runs.
HFONT LinePont(int height, int width, int weight)
{
  LOGFONTA lf = {};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  return CreateFontIndirectA(&lf);
}

void Cadre(HDC dc, const RECT &r, int whitePen)
{
  // The null brush leaves the inside of the box unpainted. Stock objects are selected back out but
  // need no deleting.
  HGDIOBJ pen = SelectObject(dc, GetStockObject(whitePen ? WHITE_PEN : BLACK_PEN));
  HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
}

}  // namespace

HFONT CreatePrintLineFont(HDC dc, int points, int bold)
{
  // At 600 dpi, 9 points give h = 75, a height of -73 and a width of 31. The caller owns the font
  // and must delete it.
  int h = MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  return LinePont(2 - h, h * 5 / 12, bold ? 800 : 100);
}

int PrintTextLine(HDC dc, const RECT *rect, const char *left, const char *centre, const char *right, int points, int framed,
                  int bold, UINT extraFlags)
{
  // In MM_TEXT one unit is one device pixel, which the heights worked out from LOGPIXELSY rely on.
  // The former mode is put back at the end.
  int mode = SetMapMode(dc, MM_TEXT);
  int h = MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  HFONT font = CreatePrintLineFont(dc, points, bold);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT line = {rect->left, rect->top, rect->right, rect->top + h};
  if (framed) {
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, line.left, line.top, line.right, line.top + h + 1);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
  }
  SetTextColor(dc, RGB(0, 0, 0));
  int bk = SetBkMode(dc, TRANSPARENT);
  UINT flags = DT_SINGLELINE | DT_NOPREFIX | extraFlags;
  if (left && left[0]) DrawTextA(dc, left, -1, &line, flags);
  if (centre && centre[0]) DrawTextA(dc, centre, -1, &line, flags | DT_CENTER);
  HFONT starFont = NULL;
  if (right && right[0]) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, right, (int)strlen(right), &size);
    RECT box = {line.right - size.cx > line.left ? line.right - size.cx : line.left, line.top, line.right, line.bottom};
    // Only the first four characters are searched, which is enough for the " * " of a reference
    // image.
    if (memchr(right, '*', strnlen(right, 4))) {
      /* A mark: larger and upright, in its own box. */
      starFont = LinePont(-(size.cy * 3 / 2), 0, 100);
      // The mark is half as high again as the normal text, so it has to be measured anew before
      // its box is placed.
      SelectObject(dc, starFont);
      GetTextExtentPoint32A(dc, right, (int)strlen(right), &size);
      box.left = line.right - size.cx > line.left ? line.right - size.cx : line.left;
      if (framed) Cadre(dc, box, 0);
    } else {
      InflateRect(&box, -1, -1);
      if (framed) Cadre(dc, box, 1);
    }
    /* Not clipped by its box: the box shrunk by a pixel on each side would
     * cut the text's last letter off. */
    DrawTextA(dc, right, -1, &box, flags | DT_RIGHT | DT_NOCLIP);
  }
  SetBkMode(dc, bk);
  // The old font goes back first, because a font still selected in a context cannot be deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  if (starFont) DeleteObject(starFont);
  SetMapMode(dc, mode);
  // Counts the frame's bottom row: with h = 75 the frame covers rows 0 to 75 and the next line
  // starts at 76, so neighbouring frames do not overlap.
  return h + 1;
}

int PrintPracticeLines(HDC dc, const RECT *at)
{
  char text[3][800];
  const char *name = Vizova_PracticeName(Vizova_CurrentPractice());
  snprintf(text[0], sizeof text[0], " %s", name ? name : "");
  snprintf(text[1], sizeof text[1], " %s %s %s", Vizova_PracticeIdentityLine(0), Vizova_PracticeIdentityLine(1),
           Vizova_PracticeIdentityLine(2));
  snprintf(text[2], sizeof text[2], " %s %s", Vizova_PracticeAddress(), Vizova_PracticePhone());
  RECT r = *at;
  int used = 0;
  // Moves a copy of the rectangle, so the caller must apply the returned sum itself: 3 * 76 = 228
  // at 600 dpi.
  for (int i = 0; i < 3; i++) {
    int h = PrintTextLine(dc, &r, NULL, text[i], NULL, 9, 1, 0, 0);
    r.top += h;
    used += h;
  }
  return used;
}

int PrintPatientLine(HDC dc, const RECT *at, const char *leftText)
{
  char name[256], centre[300];
  /* The index entry's long names when it belongs to the record, else the
   * record's own (the patient-rights library joins them, ordinal 1548). */
  GetNomPrenomPatient(name);
  snprintf(centre, sizeof centre, " Patient: %s", name);
  return PrintTextLine(dc, at, leftText, centre, NULL, 9, 1, 0, 0);
}

int PrintImageCaption(HDC dc, const RECT *at, int index)
{
  // Returning 0 makes the caller reserve no space, and it keeps the index within the four caption
  // slots.
  if (index < 0 || index > 3) return 0;
  const PrintJobState *job = GetPrintJobState();
  bool reference = job->reference && index == 0;
  char left[400], right[64] = "";
  const char *main = job->captionMain[index], *second = job->captionSecond[index], *third = job->captionThird[index];
  snprintf(left, sizeof left, " %s", main ? main : "");
  // Parts are appended within the space left, so long captions are cut rather than overrun the
  // buffer. "A", "B" and "C" give " A - B - C".
  if (second && second[0]) snprintf(left + strlen(left), sizeof left - strlen(left), " - %s", second);
  char referenceText[128] = "";
  if (reference) {
    LoadResString(IDS_RADIO_PRINT_REFERENCE, referenceText, sizeof referenceText);
    // Replaces the caller's third caption for this image; the pointer stays valid because the
    // buffer lives to the end of the function.
    third = referenceText;
  }
  if (third) snprintf(left + strlen(left), sizeof left - strlen(left), " - %s", third);
  // With tone captions off, right stays empty and PrintTextLine draws nothing there.
  if (job->toneCaptions) {
    if (reference) strcpy(right, " * ");
    else FormatToneText(job->tone[index], right);
  }
  return PrintTextLine(dc, at, left, NULL, right, 9, 1, 0, 0);
}
