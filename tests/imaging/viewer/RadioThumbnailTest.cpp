/* Thumbnail items (their texts, and an owner-drawn list of the kinds of
 * record, screenshots/radio-thumbnails.bmp) and the label bitmaps. */
#include <gtest/gtest.h>

#include "C/imaging/store/RadioLists.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/GuiHarness.h"

#include <string.h>

namespace {

// Builds a stamped record whose texts are copied without a terminator. The zone must supply 2
// characters and the date 10; the name is copied at its own length and has to fit its field.
RadioInfo Record(const char *name, const char *zone, const char *date)
{
  RadioInfo r = {};
  StampRadioInfo(&r);
  memcpy(r.name, name, strlen(name));
  memcpy(r.zone, zone, 2);
  memcpy(r.date, date, 10);
  r.gamma = 100;
  return r;
}

// Builds a panoramic record. The exposure argument sets both value flags, and with them the text
// comes from nameIndex in place of program and mode.
RadioInfo Pano(uint8_t program, uint8_t mode, bool exposure, int16_t nameIndex, int32_t fourth)
{
  RadioInfo r = Record("PANO", "  ", "01/02/2023");
  r.panoramic = 1;
  r.expData.program = program;
  r.expData.programMode = mode;
  r.expData.programName = nameIndex;
  r.expData.fourth = fourth;
  if (exposure) r.expData.hasValues16 = 1, r.expData.hasValues32 = 1;
  return r;
}

TEST(RadioThumbTexts, ProgramAndDepthTexts)
{
  // Program 3 with mode x is spelled out as long as there is no exposure data; with it, index 5
  // names the program. Program 255 without exposure data gives the scanner text for a fourth value
  // of 5 but nothing for 32767, and 254 gives nothing.
  struct { RadioInfo r; const char *program; } cases[] = {
      {Pano(3, 'x', false, 0, 0), "Prog 3 - Mode x"},
      {Pano(3, 'x', true, 5, 0), "Impr. dentition "},
      {Pano(20, 0, true, 19, 0), "Bitewing R&L    "},
      /* an index from the file outside the table names nothing */
      {Pano(3, 'x', true, 300, 0), ""},
      {Pano(3, 'x', true, -1, 0), ""},
      {Pano(255, 0, false, 0, 5), "Pano Scanner"},
      {Pano(255, 0, false, 0, 32767), ""},
      {Pano(254, 0, false, 0, 5), ""},
      {Record("0001", "11", "01/02/2023"), ""},
  };
  for (auto &c : cases) {
    RadioThumbTexts t;
    GetRadioThumbTexts(&c.r, &t);
    EXPECT_EQ(c.program, t.program) << c.program;
  }
  RadioInfo r = Record("0042", "26", "15/01/2023");
  // The 24 characters have blanks at both ends and a run of eight in the middle; the expected text
  // is trimmed and the run is reduced to one blank.
  memcpy(r.comment, "  carie        mesiale  ", 24);
  RadioThumbTexts t;
  GetRadioThumbTexts(&r, &t);
  EXPECT_EQ("15/01/2023", t.date);
  EXPECT_EQ("26", t.zone);
  EXPECT_EQ("0042", t.name);
  EXPECT_EQ("carie mesiale", t.comment);
  // Only 8, 16 and 12 have a label among these depths; 10 and 0 give the question marks.
  struct { int depth; const char *label; } depths[] = {{8, "8b "}, {16, "16b "}, {12, "12b "}, {10, "???"}, {0, "???"}};
  for (auto d : depths) EXPECT_STREQ(d.label, Depth3DLabel(d.depth)) << d.depth;
}

/* Records in the general X-ray array with their live handles. */
class RadioThumbnailTest : public RadioModuleTest {
protected:
  // Appends a record with its thumbnail, which may be NULL. For an annotated one it adds a block
  // of four zero bytes, which reads as a list with a count of 0 objects.
  void Add(const RadioInfo &r, HDIB thumbnail, bool annotated = false)
  {
    RadioHandles h = {};
    h.thumbnail = thumbnail;
    if (annotated) h.annotations = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    ASSERT_TRUE(RadioArrayAppend(GetRadioModuleState()->radioGeneral, &r, &h));
  }
  // Makes an 8-bit picture that brightens from left to right. DIB rows are padded to four bytes,
  // hence the stride. The last column stays just under white: at width 80 it is 79 * 255 / 80 =
  // 251.
  static HDIB Gradient(int w, int h)
  {
    HDIB d = DibCreate(w, h, 8);
    uint8_t *bits = (uint8_t *)DibLockBits(d);
    int stride = (w + 3) & ~3;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bits[y * stride + x] = (uint8_t)((x * 255) / w);
    DibUnlock(d);
    return d;
  }
};

// Parent window of the owner-drawn list. Windows sends the measure and draw messages to the
// parent, and the measure message already comes while the list is being created, so the host has
// to exist first with this procedure.
LRESULT CALLBACK ListHost(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  if (m == WM_DRAWITEM) {
    DrawRadioThumbnail((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  }
  if (m == WM_MEASUREITEM) {
    ((MEASUREITEMSTRUCT *)lp)->itemHeight = 130;
    return TRUE;
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(RadioThumbnailTest, OwnerDrawnListOfEveryKind)
{
  Add(Record("0001", "11", "03/05/2023"), Gradient(80, 100));
  RadioInfo pano = Pano(3, 'A', true, 0, 0);
  pano.expData.programName = 10;
  Add(pano, Gradient(200, 100));
  Add(Pano(4, 'B', false, 0, 0), Gradient(200, 100));
  RadioInfo archived = Record("0004", "21", "01/01/2020");
  archived.archived = 1;
  Add(archived, Gradient(80, 100));
  RadioInfo annotated = Record("0005", "36", "12/12/2022");
  memcpy(annotated.comment, "annotee", 7);
  Add(annotated, Gradient(80, 100), true);
  RadioInfo exam = Record("X3D01", "  ", "20/06/2023");
  // The 3D exam has no thumbnail; its kind, its 3D mark and its depth of 12 are what set it apart.
  exam.kind = RADIO_KIND_EXAM3D;
  exam.is3D = 1;
  exam.depth3D = 12;
  Add(exam, NULL);
  Add(Record("0099", "48", "02/02/2021"), NULL);   /* no file behind it */
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ListHost;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "RadioThumbListHost";
  wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
  RegisterClassA(&wc);
  // Room for four columns of 112 and two rows of 130, eight places for the seven records, so that
  // all of them are on the screenshot.
  HWND host = CreateWindowA(wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 4 * 112 + 8, 2 * 130 + 24, NULL, NULL,
                            wc.hInstance, NULL);
  HWND list = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, 0, 0,
                            4 * 112, 2 * 130 + 20, host, (HMENU)101, wc.hInstance, NULL);
  SendMessageA(list, LB_SETCOLUMNWIDTH, 112, 0);
  EXPECT_EQ(-1, FillRadioList(list, 1, 0, 0, 1, 1));   /* no current X-ray: the selection before, none */
  ASSERT_EQ(7, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));
  // Selects the first panoramic, so that the screenshot also shows an item in its selected state.
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  UpdateWindow(host);
  GuiPump(50);
  /* the record without a file was looked for and is drawn with the placeholder */
  EXPECT_EQ(NULL, GetRadioHandles(GetRadioModuleState()->radioGeneral.records, 6)->thumbnail);
  GuiSaveScreenshot(host, "radio-thumbnails");
  // The references are freed through the list window, so this comes before the host is destroyed
  // and the list with it. The class can be unregistered only once its window is gone.
  FreeRadioRefs(list);
  DestroyWindow(host);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// Checks the size and the single bit per pixel, then deletes the bitmap, so callers pass a fresh
// one and don't keep it. A NULL bitmap ends this helper only; the calling test goes on.
void ExpectBitmap(HBITMAP b, int w, int h)
{
  ASSERT_TRUE(b) << w << "x" << h;
  BITMAP bm = {};
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(w, bm.bmWidth);
  EXPECT_EQ(h, bm.bmHeight);
  EXPECT_EQ(1, bm.bmBitsPixel);
  DeleteObject(b);
}

TEST_F(RadioThumbnailTest, LabelsOfTheirSizes)
{
  RadioInfo one = Record("0001", "11", "03/05/2023"), two = Record("0002", "12", "04/05/2023");
  memcpy(one.comment, "premiere", 8);
  one.contrast = -5;
  one.flags = RADIO_FLAG_NEGATIVE;
  /* X-rays store no size (35, 37 are 0): the pair label takes the pictures' */
  Add(one, Gradient(80, 100));
  Add(two, NULL);
  HGLOBAL records = GetRadioModuleState()->radioGeneral.records;
  // Only the first record gets a full picture, set through its live handles after the append; the
  // second has neither picture nor thumbnail.
  GetRadioHandles(records, 0)->image = Gradient(640, 480);
  // Heights of 3 and 0 are refused with NULL.
  EXPECT_EQ(NULL, MakePatientLabelBitmap(1, 400, 3));
  EXPECT_EQ(NULL, MakePatientLabelBitmap(0, 400, 0));
  // A height of 400 comes back as 100, while the 90 asked for next is kept.
  ExpectBitmap(MakePatientLabelBitmap(1, 400, 400), 400, 100);
  ExpectBitmap(MakePatientLabelBitmap(0, 600, 90), 600, 90);
  ExpectBitmap(MakeRadioLabelBitmap(records, 0, 500, 80), 500, 80);
  EXPECT_EQ(NULL, MakeRadioLabelBitmap(records, 0, 500, 0));
  EXPECT_EQ(NULL, MakeRadioLabelBitmap(NULL, 0, 500, 80));
  // The array holds two records, so index 5 is out of range.
  EXPECT_EQ(NULL, MakeRadioLabelBitmap(records, 5, 500, 80));
  // Both sides, each with and without the star, must give a label of the full size asked for.
  for (int side = 0; side < 2; ++side)
    for (int star = 0; star < 2; ++star) ExpectBitmap(MakeRadioPrintLabel(records, 0, 700, 120, side, star), 700, 120);
  EXPECT_EQ(NULL, MakeRadioPrintLabel(records, 0, 700, 0, 1, 0));
  ExpectBitmap(MakePairLabelBitmap(records, 0, records, 1, 900, 160), 900, 160);
  ExpectBitmap(MakePairLabelBitmap(records, 1, records, 0, 900, 160), 900, 160);   /* no picture at all: half the width */
  // The second image may be missing and the label keeps its size; without the first, as in the
  // next call, there is no label.
  ExpectBitmap(MakePairLabelBitmap(records, 0, NULL, 0, 900, 160), 900, 160);
  EXPECT_EQ(NULL, MakePairLabelBitmap(NULL, 0, records, 1, 900, 160));
  const RadioInfo *stored = (const RadioInfo *)GlobalLock(records);
  // The picture's width at a height of 480, times 5 / 4, less 24: 640 * 5 / 4 - 24 = 776. With
  // neither a stored size nor a picture the width is 0.
  EXPECT_EQ((640 * 480 / 480) * 5 / 4 - 24, PairLabelColumnWidth(&stored[0], GetRadioHandles(records, 0)->image, 24));
  EXPECT_EQ(0, PairLabelColumnWidth(&stored[1], NULL, 24));
  GlobalUnlock(records);
}

}  // namespace
