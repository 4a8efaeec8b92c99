/* Thumbnail items of the image lists. */
#include "C/imaging/viewer/RadioThumbnail.h"

#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/core/RadioState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <string.h>

// Draws one owner-drawn list item for an image record. The item data is resolved to a record block
// and index, the record stays locked while it is drawn, and a missing thumbnail is loaded on the
// way. Background and picture come first, then the archive frame, the texts from
// GetRadioThumbTexts, the annotation mark and the outer frame, so later parts lie over the
// picture.
const char PanoProgramNames[PANO_PROGRAM_COUNT][17] = {
    "Std panoramic   ", "Emi panoramic L ", "Emi panoramic R ", "Sinus           ", "Lat. sinus L    ",
    "Impr. dentition ", "Front. dentition", "TMJ O/C         ", "TMJ biaxial     ", "TMJ A/P         ",
    "Ceph            ", "Implant         ", "Lat. sinus R    ", "Hand            ", "Low dose Pan    ",
    "Implant2        ", "Implant4        ", "Bitewing R      ", "Bitewing L      ", "Bitewing R&L    ",
};

// Indexes start at 0, and the names come back padded with spaces to 16 characters.
const char *PanoProgramName(int index)
{
  return index >= 0 && index < PANO_PROGRAM_COUNT ? PanoProgramNames[index] : NULL;
}

const char *Depth3DLabel(int depth)
{
  switch (depth) {
  case 8: return "8b ";
  case 16: return "16b ";
  case 12: return "12b ";
  default: return "???";
  }
}

namespace {

// Stops at n characters, since a full field may have no terminating zero.
std::string Field(const char *p, size_t n) { return std::string(p, strnlen(p, n)); }

// Only the ends are trimmed; text of nothing but spaces gives an empty string.
std::string Trim(const std::string &t)
{
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

}  // namespace

void GetRadioThumbTexts(const RadioInfo *r, RadioThumbTexts *out)
{
  *out = RadioThumbTexts();
  if (!r) return;
  out->date = Field(r->date, 10);
  // A zero byte becomes a space, so the zone is two characters wide even when half filled.
  out->zone = std::string(1, r->zone[0] ? r->zone[0] : ' ') + std::string(1, r->zone[1] ? r->zone[1] : ' ');
  out->name = Field(r->name, 9);
  // The comment is stored as two halves of 15 characters. They are joined with one space, and the
  // outer trim removes that space when either half is blank.
  out->comment = Trim(Trim(Field(r->comment, 15)) + " " + Trim(Field(r->comment + 15, 15)));
  if (!r->panoramic) return;
  const NewExpData &e = r->expData;
  if (e.program >= 1 && e.program <= 20) {
    if (HasExpData(r)) {
      /* the index comes from the file: one outside the table names nothing */
      const char *name = PanoProgramName(e.programName);
      if (name) out->program = name;
    } else {
      // Without exposure data the number and mode are shown directly: program 3 with mode 'A'
      // reads "Prog 3 - Mode A".
      out->program = std::string("Prog ") + (char)('0' + e.program) + " - Mode " + (char)e.programMode;
    }
  } else if (e.program == 255 && e.fourth >= 1 && e.fourth <= 32766) {
    out->program = "Pano Scanner";
  }
}

void DrawRadioThumbnail(const DRAWITEMSTRUCT *di)
{
  if (!di) return;
  HDC dc = di->hDC;
  RECT item = di->rcItem;
  // An item of -1 stands for an empty list. DrawFocusRect inverts pixels, so drawing it a second
  // time on a focus change removes it; the item itself need not be redrawn.
  if ((int)di->itemID == -1 || di->itemAction == ODA_FOCUS) {
    RECT focus = item;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(dc, &focus);
    return;
  }
  HGLOBAL records = NULL;
  int index = -1;
  GetRadioRef((LPARAM)di->itemData, &records, &index);
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r) return;
  // Loaded when the item is first drawn. 3D exams are left out because they have an icon instead.
  if (h && !h->thumbnail && !r->is3D) LoadRadioThumb(r, h);
  HGDIOBJ oldFont = SelectFont(dc, 2);
  DWORD size = Zeruda_CharSizeDC(dc, NULL);
  int cw = LOWORD(size), ch = HIWORD(size);
  bool selected = (di->itemState & ODS_SELECTED) != 0;
  Qctrl_GradientFill(dc, &item, selected ? 0x808080 : 0xEBEBEB, selected ? 0x404040 : 0xCDC8C8);
  int textColour = selected ? 15 : 0, shadow = selected ? 0 : 15;
  RECT r2 = item;
  InflateRect(&r2, -2, -2);
  HDIB thumb = h ? (HDIB)h->thumbnail : NULL;
  int tw = DibWidth(thumb), th = DibHeight(thumb);
  if (thumb && tw > 0 && th > 0) {
    bool landscape = th < tw;
    // A landscape picture gives up two text lines of height and a portrait one gives up one. With
    // 104 × 82 free, a portrait of 100 × 200 fitted by width would be 208 high, so the height
    // becomes 82 and the width 41.
    int spaceW = (r2.right - r2.left) - 2 * cw, spaceH = (r2.bottom - r2.top) - (landscape ? 2 : 1) * ch - 2;
    int dw = spaceW, dh = spaceW > 0 ? th * spaceW / tw : 0;
    if (dh > spaceH) {
      dh = spaceH;
      dw = spaceH > 0 ? tw * spaceH / th : 0;
    }
    // A landscape picture starts below the first text line, leaving the date clear above it.
    int x = r2.left, y = landscape ? r2.top + ch + 2 : r2.top;
    if (dw > 0 && dh > 0) {
      DrawRadioDib(dc, r->kind == RADIO_KIND_COLOUR ? RADIO_PAL_IDENTITY : RADIO_PAL_STATIC, 0, 0, 0, 100, thumb, 0, 0, tw, th, x,
                   y, dw, dh);
      DrawToneStrip(dc, r->processing, x, y, dw, 4);
    }
  } else if (!thumb && r->is3D) {
    RadioModuleState *s = GetRadioModuleState();
    RECT square = {r2.left, r2.top, r2.left + 80, r2.top + 80};
    if (s && s->volume3DIcon) {
      HDC memory = CreateCompatibleDC(dc);
      BITMAP bm = {};
      GetObjectA(s->volume3DIcon, sizeof bm, &bm);
      HGDIOBJ old = SelectObject(memory, s->volume3DIcon);
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, square.left, square.top, 80, 80, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      // The icon belongs to the module state and is reused, so it is taken out of the memory DC
      // before that is deleted.
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    const char *label = Depth3DLabel(r->depth3D);
    RECT place = square;
    InflateRect(&place, -4, -4);
    DrawTextShadow(dc, label, -1, &place, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX, strcmp(label, "???") ? 15 : 14, 0);
  } else {
    RECT hatch = {r2.left, r2.top, r2.left + 80, r2.top + 100};
    FillHatchRect(dc, &hatch);
  }
  if (r->archived) {
    RECT frame = item;
    InflateRect(&frame, -1, -1);
    HGDIOBJ oldPen = SelectPen(dc, 14);
    // The null brush leaves the inside unfilled; otherwise Rectangle would cover the picture.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
  }
  RadioThumbTexts t;
  GetRadioThumbTexts(r, &t);
  RECT text = r2;
  text.left += cw / 2;
  text.right -= cw / 2;
  const UINT right = DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX, left = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;
  auto line = [&](int top) { return RECT{text.left, top, text.right, top + ch}; };
  RECT l = line(text.top);
  DrawTextShadow(dc, t.date.c_str(), -1, &l, right, textColour, shadow);
  // Marks the line for the annotation square: the fourth from the top normally, the program line
  // for a panoramic record, whose texts are placed from the bottom up.
  int markTop;
  if (!r->panoramic) {
    l = line(text.top + ch);
    DrawTextShadow(dc, t.zone.c_str(), -1, &l, right, textColour, shadow);
    l = line(text.top + 2 * ch);
    DrawTextShadow(dc, t.name.c_str(), -1, &l, right, textColour, shadow);
    markTop = text.top + 3 * ch;
  } else {
    l = line(text.bottom - 3 * ch);
    DrawTextShadow(dc, t.name.c_str(), -1, &l, right, textColour, shadow);
    l = line(text.bottom - 2 * ch);
    if (!t.program.empty()) DrawTextShadow(dc, t.program.c_str(), -1, &l, left, textColour, shadow);
    markTop = text.bottom - 2 * ch;
  }
  if (h && h->annotations) {
    // An 8-pixel square centred in its line; with ch 16 it starts 4 pixels down.
    RECT mark = {text.right - 8, markTop + (ch - 8) / 2, text.right, markTop + (ch - 8) / 2 + 8};
    FillRect(dc, &mark, ProgramBrush(5));
  }
  if (!t.comment.empty()) {
    l = line(text.bottom - ch);
    DrawTextShadow(dc, t.comment.c_str(), -1, &l, left, textColour, shadow);
  }
  RECT frame = {item.left, item.top, item.right - 1, item.bottom - 1};
  DrawFrame3DColors(dc, &frame, textColour, shadow);
  // The list's DC gets back the font it came with.
  SelectObject(dc, oldFont);
}
