/* The hospital form of image pages (a "CH" locale, portrait pages): the
 * hospital's header, the boxes of the patient's identity and address, the
 * images' box and the diagnosis box with its signature and date line. Its
 * labels come from the print-label file "QXKPPRT.INI" beside the program. */
#include "C/imaging/store/RadioPrint.h"

#include "C/frame/Dates.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Prints the hospital page in one pass onto a printer context. GetHospitalFormGeometry turns the
// page size and vertical resolution into the header and box rectangles, and PrintHospitalHeader
// fills them: header lines, boxes, labels, date line, then the current patient's values. Labels
// come through Label and ReadPrintLabel, which keep a built-in text when the label file has none.
// Patient values are read by byte offset from two differently laid out records, so an offset and
// its record must be changed together.
const int kPoints = 12;

/* A fixed-width field at `offset` of a record, trimmed. */
std::string Field(const void *record, int offset, int width)
{
  char text[128] = "";
  // The copy stops at 127 bytes to leave room for the NUL. Fields that fill their whole width
  // carry no terminator, hence a raw copy and an added NUL.
  if (width > (int)sizeof text - 1) width = sizeof text - 1;
  memcpy(text, (const char *)record + offset, (size_t)width);
  text[width] = 0;
  Qctrl_Trim(text);
  return text;
}

/* A field padded with blanks to its width (it stops at its first NUL). */
std::string Padded(const void *record, int offset, int width)
{
  // With width 18, a field holding "0123" and a NUL gives those 4 characters and 14 blanks, so a
  // text appended to it starts at character 18.
  std::string s((const char *)record + offset, (size_t)width);
  size_t end = s.find('\0');
  if (end != std::string::npos) s.resize(end);
  s.resize((size_t)width, ' ');
  return s;
}

std::string Label(const char *section, const char *key, const char *fallback, int size = 512)
{
  char text[512];
  // The fallback goes in first because ReadPrintLabel takes the buffer's content as its default.
  lstrcpynA(text, fallback, size < (int)sizeof text ? size : (int)sizeof text);
  ReadPrintLabel(section, key, text, size < (int)sizeof text ? size : (int)sizeof text);
  return text;
}

int Line(HDC dc, const RECT &at, const char *left, const char *centre = NULL, const char *right = NULL, UINT flags = 0)
{
  // The answer is the amount the callers add to their rectangle's top to reach the next line.
  return PrintTextLine(dc, &at, left, centre, right, kPoints, 0, 1, flags);
}

void Box(HDC dc, const RECT &r)
{
  // The white brush fills the interior, so a box wipes out what was printed there before. Stock
  // objects need no deletion, but the former ones are selected back.
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
}

/* The name join: a blank only after a last name ending below 127. */
std::string Join(const std::string &last, const std::string &first)
{
  if (last.empty()) return first;
  // The cast matters where char is signed: byte 0xE9 would be negative, pass the test below 127
  // and get a blank it must not have.
  unsigned char end = (unsigned char)last[last.size() - 1];
  return end < 127 ? last + " " + first : last + first;
}

}  // namespace

int ReadPrintLabel(const char *section, const char *key, char *buffer, int size)
{
  if (!buffer || size <= 0) return 0;
  char path[MAX_PATH] = "";
  DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
  char *slash = n ? strrchr(path, '\\') : NULL;
  if (!slash) return 0;
  lstrcpynA(slash + 1, "QXKPPRT.INI", (int)(sizeof path - (slash + 1 - path)));
  // The buffer is both default and output, so the default is copied before the call overwrites it.
  // A default that is not empty therefore also answers 1.
  std::string fallback = buffer;
  return GetPrivateProfileStringA(section, key, fallback.c_str(), buffer, (DWORD)size, path) > 0;
}

HospitalFormGeometry GetHospitalFormGeometry(int W, int H, int dpiY)
{
  HospitalFormGeometry g;
  // A line is 1.8 times the height of 9 points: at 600 dpi MulDiv gives 75, so f is 135.
  int f = (int)(1.8 * MulDiv(9, dpiY, 72));
  // For W 4800 and H 7000: l 480, l2 960, xm 3120, r 4320, top 1000. With f 135 the first row ends
  // at 1135, the second at 1810, the images' box at 5600 and the diagnosis box at 6300.
  int xm = W - W / 10 - W / 4, l = W / 10, r = W - W / 10, l2 = 2 * (W / 10), top = H / 7;
  g.line = f;
  g.header = RECT{l, H / 10 - 2 * f, r, H / 7};
  g.boxes[HOSPITAL_BOX_A] = RECT{l, top, l2, top + f};
  g.boxes[HOSPITAL_BOX_G] = RECT{l2, top, xm, top + f};
  g.boxes[HOSPITAL_BOX_B] = RECT{xm, top, xm + W / 11, top + f};
  g.boxes[HOSPITAL_BOX_H] = RECT{xm + W / 11, top, r, top + f};
  g.boxes[HOSPITAL_BOX_C] = RECT{l, top + f, l2, top + 6 * f};
  g.boxes[HOSPITAL_BOX_I] = RECT{l2, top + f, xm, top + 6 * f};
  g.boxes[HOSPITAL_BOX_D] = RECT{xm, top + f, xm + W / 11, top + 6 * f};
  g.boxes[HOSPITAL_BOX_J] = RECT{xm + W / 11, top + f, r, top + 6 * f};
  g.boxes[HOSPITAL_BOX_E] = RECT{l, top + 6 * f, r, H - H / 5};
  g.boxes[HOSPITAL_BOX_F] = RECT{l, H - H / 5, r, H - H / 10};
  return g;
}

void PrintHospitalHeader(HDC dc)
{
  if (!dc) return;
  HospitalFormGeometry g = GetHospitalFormGeometry(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSY));
  const RECT *b = g.boxes;

  RECT at = g.header;
  static const char *const kHeader[4][2] = {
    {"Name", "HOSPITAL NAME"}, {"Address1", "HOSPITAL Address1"}, {"Address2", "HOSPITAL Address2"}, {"Phone", "HOSPITAL Phone"}};
  for (const auto &h : kHeader) at.top += Line(dc, at, NULL, Label("HOSPITAL", h[0], h[1]).c_str());

  // Boxes come before the texts inside them, since Box paints its interior white.
  for (int i = 0; i < HOSPITAL_BOXES; i++) Box(dc, b[i]);
  Line(dc, b[HOSPITAL_BOX_A], Label("PATIENT", "Name", "PATIENT Name").c_str());
  Line(dc, b[HOSPITAL_BOX_B], Label("PATIENT", "Sex", "PATIENT Sex").c_str());
  Line(dc, b[HOSPITAL_BOX_C], Label("PATIENT", "Address", "PATIENT Address").c_str());
  Line(dc, b[HOSPITAL_BOX_D], Label("PATIENT", "Identity", "PATIENT Identity").c_str());
  Line(dc, b[HOSPITAL_BOX_E], Label("PATIENT", "Images", "PATIENT Images:").c_str());
  Line(dc, b[HOSPITAL_BOX_F], Label("DOCTOR", "Diagnosis", "DOCTOR Diagnosis:").c_str());

  char today[128] = "";
  TodayText(0, today);
  std::string bottom = Label("DOCTOR", "Signature", "DOCTOR Signature:") + std::string(39, ' ') +
                       Label("DOCTOR", "Date", "Date:", 128) + "    " + today;
  RECT sign = b[HOSPITAL_BOX_F];
  // The signature line takes the lowest line height of the diagnosis box.
  sign.top = sign.bottom - g.line;
  Line(dc, sign, NULL, NULL, bottom.c_str());

  /* The patient: the index entry's long fields when it belongs to the
   * record, else the record's own. */
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *e = IndexCourant();
  // Without a current patient the form still has its header, boxes, labels and date.
  if (!c || !c->numero) return;
  bool entry = EntreeAccordeeAuDossier(NULL, c, e) != 0;
  std::string name = entry ? Join(Field(e, 34, 80), Field(e, 114, 80)) : Join(Field(c, 13, 20), Field(c, 33, 20));
  Line(dc, b[HOSPITAL_BOX_G], name.c_str());
  Line(dc, b[HOSPITAL_BOX_H], (entry ? Field(e, 4, 30) : Field(c, 10, 3)).c_str());

  RECT lines = b[HOSPITAL_BOX_I];
  lines.top += Line(dc, lines, (entry ? Field(e, 490, 80) : Field(c, 166, 30)).c_str());
  lines.top += Line(dc, lines, (entry ? Field(e, 570, 80) : Field(c, 196, 30)).c_str());
  /* Line 3: two blanks (byte 965 is the quote refund byte, no text of the
   * address), the number at 506 and the text at 231. */
  char line3[80];
  // The longest result is 2 + 10 + 30 = 42 characters, well inside the 80. A shorter number is
  // right-aligned in its 10 columns.
  snprintf(line3, sizeof line3, "%2s%10s%s", "", Field(c, 506, 10).c_str(), Field(c, 231, 30).c_str());
  lines.top += Line(dc, lines, line3);
  std::string phoneLabel = Label("PATIENT", "Phone", "PATIENT Phone");
  std::string measured = phoneLabel + " ";
  SIZE extent = {0, 0};
  // The width of the label and one blank becomes the left shift of both phone numbers, which puts
  // them under each other.
  GetTextExtentPoint32A(dc, measured.c_str(), (int)measured.size(), &extent);
  std::string phone1 = (entry ? Padded(e, 660, 32) : Padded(c, 261, 18)) + Field(c, 516, 10);
  std::string phone2 = (entry ? Padded(e, 692, 32) : Padded(c, 279, 18)) + Field(c, 526, 10);
  // The answer is not added to the top here, so the first number lands on the label's own line.
  Line(dc, lines, phoneLabel.c_str());
  RECT after = lines;
  after.left += extent.cx;
  lines.top += Line(dc, after, phone1.c_str());
  after.top = lines.top;
  Line(dc, after, phone2.c_str());
  Line(dc, b[HOSPITAL_BOX_J], Field(c, 314, 20).c_str());
}
