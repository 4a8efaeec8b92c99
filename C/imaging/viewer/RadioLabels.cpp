/* The monochrome label bitmaps of printed images: the patient's name and
 * the date, the texts of one image or of a pair. */
#include "C/imaging/viewer/RadioThumbnail.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "res/ImagingIds.h"
#include "res/PrintIds.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Draws the one-bit label bitmaps that go with printed images: patient, date, tooth, comments and
// tone settings. Each maker checks its sizes and, where it takes records, locks the record; it
// then draws into a Label, placing lines by the text height its SetFont answers, and hands the
// bitmap over with Take. The caller owns the result, which is null when the first record is
// missing, a size is not positive or the bitmap cannot be made. Record texts have fixed widths and
// may lack a terminating zero, so they are cut to their field length before use.
std::string Field(const char *p, size_t n) { return std::string(p, strnlen(p, n)); }

std::string Trim(const std::string &t)
{
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  // Text of spaces only leaves both positions at npos, where substr would throw, hence the
  // separate case. For "  ab " a is 2 and b is 3, giving 2 characters.
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

/* A label being drawn: a monochrome bitmap in a memory dc, background of
 * brush 0, text in colour 15 on a transparent background, lines in pen 15. */
class Label {
public:
  Label(int w, int h) : w_(w), h_(h)
  {
    if (w <= 0 || h <= 0) return;
    dc_ = CreateCompatibleDC(NULL);
    bitmap_ = dc_ ? CreateBitmap(w, h, 1, 1, NULL) : NULL;
    // From here on Ok() answers false; the destructor still releases a dc that was made.
    if (!bitmap_) return;
    oldBitmap_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, w, h};
    FillRect(dc_, &all, ProgramBrush(0));
    SetTextColor(dc_, ProgramColour(15));
    SetBkMode(dc_, TRANSPARENT);
    oldPen_ = SelectObject(dc_, ProgramPen(15));
  }
  ~Label()
  {
    // The font goes first, while the dc it is selected into still exists. After Take only the pen
    // and the dc are left to release.
    SetFont(0, false);
    if (dc_) {
      if (oldPen_) SelectObject(dc_, oldPen_);
      if (oldBitmap_) SelectObject(dc_, oldBitmap_);
      DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
  }
  bool Ok() const { return bitmap_ != NULL; }
  HDC Dc() const { return dc_; }
  /* The label font (AppHandles 4) at `height` (the system font when it
   * cannot be made); answers the text height. 0 frees the font. */
  int SetFont(int height, bool bold)
  {
    if (font_) {
      // The earlier font is selected back before the delete, since a font must not be deleted
      // while a dc uses it.
      SelectObject(dc_, oldFont_);
      DeleteObject(font_);
      font_ = NULL;
    }
    if (!height || !dc_) return 0;
    LOGFONTA lf = {};
    HFONT base = GetAppHandles()->hFonts[4];
    if (!base || !GetObjectA(base, sizeof lf, &lf)) strcpy(lf.lfFaceName, "Arial");
    // A positive height is that of the whole character cell; the font found may differ, so callers
    // lay out with the tmHeight answered.
    lf.lfHeight = height;
    lf.lfWidth = 0;
    lf.lfWeight = bold ? FW_BOLD : lf.lfWeight;
    font_ = CreateFontIndirectA(&lf);
    oldFont_ = SelectObject(dc_, font_ ? (HGDIOBJ)font_ : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc_, &tm);
    return tm.tmHeight;
  }
  void Text(const std::string &text, RECT r, UINT format)
  {
    // DT_SINGLELINE is what makes DT_BOTTOM and DT_VCENTER work, and DT_NOPREFIX keeps an & in a
    // name from becoming an underline. r is a copy, so the caller's rectangle stays as it was.
    DrawTextA(dc_, text.c_str(), -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
  }
  void Mark(int top, int height)
  {
    MoveToEx(dc_, 0, top, NULL);
    // LineTo leaves out its end point, so the marks of consecutive lines meet without overlapping.
    LineTo(dc_, 0, top + height);
  }
  HBITMAP Take()
  {
    SetFont(0, false);
    // A bitmap can be selected into one dc at a time, so it leaves this one before the caller gets
    // it. Call Take last: later drawing would no longer reach the label.
    SelectObject(dc_, oldBitmap_);
    oldBitmap_ = NULL;
    HBITMAP b = bitmap_;
    bitmap_ = NULL;
    return b;
  }

private:
  int w_, h_;
  HDC dc_ = NULL;
  HBITMAP bitmap_ = NULL;
  HGDIOBJ oldBitmap_ = NULL, oldPen_ = NULL, oldFont_ = NULL;
  HFONT font_ = NULL;
};

std::string PatientName(void)
{
  char name[256] = "";
  GetNomPrenomPatient(name);
  return name;
}

std::string Today(void)
{
  char today[16] = "";
  TodayText(1, today);
  return today;
}

std::string ToothText(const RadioInfo &r)
{
  // The cast keeps accented bytes, negative as signed char, above the limit. A zone starting with
  // a space, a control character or zero gives an empty text; otherwise at most two characters are
  // taken.
  return (unsigned char)r.zone[0] >= '!' ? std::string(r.zone, strnlen(r.zone, 2)) : std::string();
}

std::string ToneText(const RadioInfo &r)
{
  char text[32];
  snprintf(text, sizeof text, "C%d L%d", r.contrast, r.brightness);
  return text;
}

const UINT kLeft = DT_LEFT, kRight = DT_RIGHT, kBottom = DT_BOTTOM;

}  // namespace

HBITMAP MakePatientLabelBitmap(int narrow, int width, int height)
{
  // The narrow label takes a quarter of the height: 400 gives 100. A height under 4 then gives 0
  // and no bitmap.
  int used = narrow ? height / 4 : height;
  if (used <= 0) return NULL;
  Label label(width, used);
  if (!label.Ok()) return NULL;
  int th = label.SetFont(32, false);
  // The wide label's frame is two text lines tall at the bottom: with used = 200 and th = 32 it
  // runs from 132 to 196. The narrow one fills nearly the whole bitmap.
  RECT r = {2, narrow ? 2 : used - 4 - 2 * th, width - 8, used - 4};
  Zeruda_FrameRect(label.Dc(), &r);
  // Inset only after the frame is drawn, so the texts stay one text height away from its sides.
  r.left += th;
  r.right -= th;
  if (narrow)
    r.top += th;
  else
    label.Mark(r.top, r.bottom - r.top);
  label.Text(PatientName(), r, kLeft);
  label.Text(Today(), r, kRight);
  return label.Take();
}

HBITMAP MakeRadioLabelBitmap(HGLOBAL records, int index, int width, int height)
{
  RadioRecordLock lock(records, index);
  const RadioInfo *r = lock.Get();
  if (!r || height <= 0) return NULL;
  Label label(width, height);
  if (!label.Ok()) return NULL;
  int th = label.SetFont(32, false);
  RECT line = {0, 0, width - 16, th};
  label.Text(PatientName(), line, kLeft);
  label.Text(Field(r->date, 10), line, kRight);
  label.Mark(line.top, th);
  OffsetRect(&line, 0, th);
  // The comment is stored as two halves of 15 characters. Each is trimmed and they are joined by
  // one space; the outer Trim removes that space when a half is empty.
  std::string comments = Trim(Trim(Field(r->comment, 15)) + " " + Trim(Field(r->comment + 15, 15)));
  label.Text(comments, line, kLeft | kBottom);
  label.Text(ToothText(*r), line, kRight | kBottom);
  label.Mark(line.top, th);
  return label.Take();
}

HBITMAP MakeRadioPrintLabel(HGLOBAL records, int index, int width, int height, int side, int star)
{
  RadioRecordLock lock(records, index);
  const RadioInfo *r = lock.Get();
  if (!r || height <= 0) return NULL;
  Label label(width, height);
  if (!label.Ok()) return NULL;
  int th = label.SetFont(24, false);
  std::string first = Trim(Field(r->comment, 15)), second = Trim(Field(r->comment + 15, 15));
  std::string tooth = ToothText(*r), tone = ToneText(*r);
  RECT area = {side ? 16 : 0, 0, width - 16, height - 16};
  // With side set, the three lines sit at the bottom: height 480 and th = 24 give an area from 392
  // to 464. Otherwise the area starts one line below the top.
  area.top = side ? area.bottom - 3 * th : th;
  auto line = [&](int n) { return RECT{area.left, area.top + n * th, area.right, area.top + (n + 1) * th}; };
  if (side) {
    RECT l = line(0);
    label.Text(PatientName(), l, kLeft);
    label.Text(Field(r->date, 10), l, kRight);
    label.Mark(l.top, th);
    l = line(2);
    if (star) {
      char text[128] = "";
      ChargeTexteRessource(IDS_RADIO_PRINT_REFERENCE, text, sizeof text);
      label.Text(text, l, kLeft);
    } else {
      label.Text(Trim(first.substr(0, 16)) + " " + second, l, kLeft);
    }
    label.Text(tooth, l, kRight);
    label.Mark(l.top, th);
    l = line(1);
    if (star) {
      int big = label.SetFont(40, true);
      RECT centre = {l.left, l.top - (big - th) / 2, l.right, l.top - (big - th) / 2 + big};
      label.Text(" * ", centre, DT_CENTER);
      // Puts the small font back for whatever is drawn after the star.
      label.SetFont(24, false);
    } else {
      label.Text(tone, l, DT_CENTER);
    }
    label.Mark(l.top, th);
  } else {
    RECT l = line(0);
    label.Text(PatientName(), l, kRight);
    label.Mark(l.top, th);
    l = line(1);
    label.Text(Field(r->date, 10), l, kRight);
    label.Mark(l.top, th);
    // Filled from the bottom edge upwards, so the second comment half is lowest and the tooth is
    // two lines above it.
    const std::string bottomUp[3] = {second, first, tooth};
    for (int i = 0; i < 3; ++i) {
      RECT b = {area.left, area.bottom - (i + 1) * th, area.right, area.bottom - i * th};
      label.Text(bottomUp[i], b, kRight);
      label.Mark(b.top, th);
    }
    RECT info = {528, area.top + 3 * th, area.right, area.top + 4 * th};
    if (r->flags & RADIO_FLAG_NEGATIVE) {
      char negative[32] = "";
      ChargeTexteRessource(IDS_RADIO_LABEL_NEGATIF, negative, sizeof negative);
      label.Text(negative, info, kLeft);
      // The negative notice takes the first row and pushes the tone text one line down.
      OffsetRect(&info, 0, th);
    }
    label.Text(tone, info, kLeft);
    label.Mark(info.top, th);
  }
  return label.Take();
}

int PairLabelColumnWidth(const RadioInfo *r, HDIB picture, int textHeight)
{
  int w = r ? r->width : 0, h = r ? r->height : 0;
  /* X-rays store no size: the picture's own then */
  if (h <= 0 || w <= 0) {
    w = DibWidth(picture);
    h = DibHeight(picture);
  }
  if (h <= 0 || w <= 0) return 0;
  // The picture's width at a height of 480, plus a quarter, less one text height: 640 × 480 with a
  // height of 24 gives 800 - 24 = 776. A very narrow picture can give a negative result, which the
  // caller has to handle.
  return (int)((long long)w * 480 / h) * 5 / 4 - textHeight;
}

HBITMAP MakePairLabelBitmap(HGLOBAL records1, int index1, HGLOBAL records2, int index2, int width, int height)
{
  RadioRecordLock lock1(records1, index1);
  const RadioInfo *r1 = lock1.Get();
  if (!r1 || height <= 0) return NULL;
  RadioRecordLock lock2(records2, index2);
  const RadioInfo *r2 = lock2.Get();
  Label label(width, height);
  if (!label.Ok()) return NULL;
  int th = label.SetFont(32, false);
  // One and a half text lines tall at the bottom: height 200 and th = 32 give 148 to 196. The
  // image texts are later stacked upwards from frame.top.
  RECT frame = {2, height - 3 * th / 2 - 4, width - 8, height - 4};
  Zeruda_FrameRect(label.Dc(), &frame);
  label.Mark(frame.top, frame.bottom - frame.top);
  RECT inside = {frame.left + th / 2, frame.top, frame.right - th / 2, frame.bottom};
  label.Text(PatientName(), inside, kLeft | DT_VCENTER);
  label.Text(Today(), inside, kRight | DT_VCENTER);
  int small = label.SetFont(24, false);
  RadioHandles *h1 = lock1.Handles();
  // The full image is preferred and the thumbnail stands in; it matters only when the record
  // stores no size.
  HDIB picture = h1 ? (HDIB)(h1->image ? h1->image : h1->thumbnail) : NULL;
  int column = PairLabelColumnWidth(r1, picture, small);
  // Without a usable picture size, or with a column of 0 or less, the label is split in half.
  if (column <= 0) column = width / 2;
  const RadioInfo *both[2] = {r1, r2};
  for (int k = 0; k < 2; ++k) {
    const RadioInfo *r = both[k];
    // The second record may be missing; its column then stays empty, whereas a missing first one
    // ended the call above.
    if (!r) continue;
    int left = k ? column : 0;
    std::string lines[3] = {Field(r->date, 10),
                            Trim(Trim(Field(r->comment, 15)) + " " + Trim(Field(r->comment + 15, 15))),
                            ToothText(*r) + " - " + Field(r->name, 9)};
    for (int i = 0; i < 3; ++i) {
      // The last of the three lines ends 2 pixels above the frame: with frame.top = 148 and small
      // = 24 they start at 74, 98 and 122, and the last ends at 146.
      RECT l = {left + 4, frame.top - (3 - i) * small - 2, k ? width - 8 : column, frame.top - (2 - i) * small - 2};
      label.Text(lines[i], l, kLeft);
    }
    label.Mark(frame.top - 3 * small - 2, 3 * small);
  }
  return label.Take();
}
