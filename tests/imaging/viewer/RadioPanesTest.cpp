/* The image panes and the record access: attaching records to panes, the
 * current pane, point mapping, the accessors and the size and device tests,
 * the tone texts, the module palette's animation and the bitmap rendering. */
#include <gtest/gtest.h>

#include "C/frame/DrawTables.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "res/ImagingIds.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

#include <string.h>

namespace {

// Attaches three small X-ray records to plain static windows that carry the panes' control
// numbers, and checks what the pane and record functions make of them. A pane refers to a record
// by array handle and index, while the pictures stay in the array's handles table, so the tests
// look at both sides. The current pane follows from the workspace window, the display mode and the
// panes' marks, all set by the tests. The later tests need no panes: they cover sizes, devices,
// texts, the animated palette and rendering.
HWND Child(HWND parent, int id, DWORD style = 0)
{
  // For a child window the menu argument is its control number, by which GetDlgItem finds it.
  return CreateWindowA("STATIC", "", WS_CHILD | style, 0, 0, 160, 120, parent, (HMENU)(INT_PTR)id, NULL, NULL);
}

std::string TextOf(HWND dialog, int id)
{
  char text[128] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

/* A workspace with the seven panes and their caption controls, and a
 * general X-ray array of three records, each with a picture and an
 * unfiltered picture of its own. */
class RadioPanesTest : public RadioModuleTest {
protected:
  HWND workspace = NULL;
  HGLOBAL records = NULL;
  void SetUp() override
  {
    RadioModuleTest::SetUp();
    workspace = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 800, 600, NULL, NULL, NULL, NULL);
    const int panes[] = {200, 190, 191, 801, 802, 803, 804};
    // Only pane 200 gets scroll bars; the point mapping counts on 190 having none.
    for (int id : panes) Child(workspace, id, id == 200 ? WS_HSCROLL | WS_VSCROLL : 0);
    const int captions[] = {103, 104, 105, 106, 280, 283, 285, 286, 107, 108, 109, 110, 111, 112, 113, 114};
    for (int id : captions) Child(workspace, id);
    GetRadioModuleState()->workspaceWnd = workspace;
    for (int i = 0; i < 3; ++i) {
      RadioInfo r = {};
      StampRadioInfo(&r);
      r.zone[0] = '1';
      // Zones 11, 12 and 13 and names 001 to 003 differ, so a caption tells which record filled
      // it.
      r.zone[1] = (char)('1' + i);
      snprintf(r.name, sizeof r.name, "%03d", i + 1);
      // Ten characters without a closing zero.
      memcpy(r.date, "0" "2/03/2024", 10);
      r.kind = (uint8_t)(i + 1);
      r.gamma = 100;
      RadioHandles h = {};
      // Widths 100, 101 and 102 tell the pictures apart when a size is read back.
      h.image = DibCreate(100 + i, 50, 8);
      h.unfiltered = DibCreate(10, 10, 8);
      ASSERT_TRUE(RadioArrayAppend(GetRadioModuleState()->radioGeneral, &r, &h));
    }
    // Read after the last append, so it is the array's final handle.
    records = GetRadioModuleState()->radioGeneral.records;
  }
  void TearDown() override
  {
    DestroyWindow(workspace);
    RadioModuleTest::TearDown();
  }
  HWND Pane(int id) { return GetDlgItem(workspace, id); }
  // A reference into the module's table, so each use sees the handles as they are at that moment.
  RadioHandles &H(int i) { return GetRadioModuleState()->radioGeneral.handles[i]; }
};

TEST_F(RadioPanesTest, AttachingMovesTheImageBetweenPanes)
{
  ASSERT_EQ(1, SetImageWindowRadio(Pane(190), records, 0));
  HGLOBAL r;
  int i;
  EXPECT_NE(0, GetImageWindowRecords(Pane(190), &r, &i));
  EXPECT_EQ(records, r);
  EXPECT_EQ(0, i);
  EXPECT_EQ("11", TextOf(workspace, 106)) << "the zone caption of pane 190";
  EXPECT_EQ("001", TextOf(workspace, 105));
  EXPECT_EQ(H(0).image, GetImageWindowDib(Pane(190)));

  HDIB kept = H(0).image;
  // Freeing the pane's old pictures before attaching would here destroy the very picture about to
  // be shown, so the same record must be recognised first.
  EXPECT_EQ(1, SetImageWindowRadio(Pane(190), records, 0));
  EXPECT_EQ(kept, H(0).image) << "the record the pane shows keeps its pictures";

  ASSERT_EQ(1, SetImageWindowRadio(Pane(191), records, 1));
  // Pane 191 shows record 1 and now takes record 0 from pane 190. Record 0 moves with its pictures
  // intact, 190 is left empty, and record 1, no longer shown, has its pictures freed.
  ASSERT_EQ(1, SetImageWindowRadio(Pane(191), records, 0));
  EXPECT_EQ(0, GetImageWindowRecords(Pane(190), &r, &i)) << "pane 190 gave the image up";
  EXPECT_EQ(NULL, r);
  EXPECT_EQ(kept, GetImageWindowDib(Pane(191)));
  EXPECT_EQ(NULL, H(1).image) << "the record 191 showed before lost its pictures";
  EXPECT_EQ(NULL, H(1).unfiltered);
  EXPECT_EQ("11", TextOf(workspace, 286)) << "captions of 191 filled";
  EXPECT_EQ("001", TextOf(workspace, 285));

  // The handle value 1 is the order to empty a pane. NULL is not: it is refused with 0, as the
  // last line of this test shows.
  ASSERT_EQ(1, SetImageWindowRadio(Pane(191), (HGLOBAL)1, 0));
  // The caller may pass NULL for the results when it only asks whether the pane shows a record.
  EXPECT_EQ(0, GetImageWindowRecords(Pane(191), NULL, NULL));
  EXPECT_EQ(NULL, H(0).image) << "emptying the pane frees its pictures";
  EXPECT_EQ(NULL, H(0).unfiltered);

  EXPECT_EQ(0, SetImageWindowRadio(NULL, records, 0));
  EXPECT_EQ(0, SetImageWindowRadio(Pane(200), NULL, 0));
}

TEST_F(RadioPanesTest, ListChangesAndSeriesPanes)
{
  SetImageWindowRadio(Pane(802), records, 2);
  EXPECT_EQ(Pane(802), FindComparePane(workspace, records, 2));
  EXPECT_EQ(NULL, FindComparePane(workspace, records, 1));
  // Removing a record from the array moves the later ones down, and the index kept with a pane has
  // to follow. Only the pane's index changes here; the array itself is untouched.
  EXPECT_EQ(1, UpdatePaneRadioIndex(records, 2, 1));
  EXPECT_EQ(Pane(802), FindComparePane(workspace, records, 1));
  // Detaching only makes the pane forget the record, unlike emptying it with the value 1, which
  // also frees the pictures.
  EXPECT_EQ(1, DetachRadioFromPanes(records, 1));
  EXPECT_EQ(NULL, FindComparePane(workspace, records, 1));
  EXPECT_NE((HDIB)NULL, H(2).image) << "detaching leaves the pictures with the record";
  GetRadioModuleState()->workspaceWnd = NULL;
  EXPECT_EQ(0, DetachRadioFromPanes(records, 1));
  EXPECT_EQ(0, UpdatePaneRadioIndex(records, 1, 0));
  EXPECT_EQ(NULL, GetCurrentImageWindow()) << "no workspace, no current pane";
}

TEST_F(RadioPanesTest, CurrentPaneByModeAndMark)
{
  SetImageWindowRadio(Pane(200), records, 2);
  // The display mode decides which panes can be current: 200 in mode 0, 190 or 191 in mode 1, 801
  // to 804 in mode 2, and none in mode 4.
  GetRadioModuleState()->displayMode = 0;
  EXPECT_EQ(Pane(200), GetCurrentImageWindow());
  HGLOBAL r;
  int i;
  EXPECT_EQ(1, GetCurrentRadio(&r, &i));
  EXPECT_EQ(records, r);
  EXPECT_EQ(2, i);

  GetRadioModuleState()->displayMode = 1;
  EXPECT_EQ(Pane(190), GetCurrentImageWindow()) << "no mark on either pane";
  // Marking a pane takes the mark off its neighbour, so the choice between 190 and 191 stays
  // unambiguous.
  MarkPane(Pane(191));
  EXPECT_EQ(Pane(191), GetCurrentImageWindow());
  MarkPane(Pane(190));
  EXPECT_EQ(Pane(190), GetCurrentImageWindow());
  EXPECT_EQ(NULL, GetRadioProp(Pane(191), RADIO_PROP_MARKED)) << "the pane marked before lost its mark";

  GetRadioModuleState()->displayMode = 2;
  EXPECT_EQ(Pane(801), GetCurrentImageWindow());
  // With no mark 801 is current, so the first step goes to 802; after 804 the marks start again at
  // 801.
  const int cycle[] = {802, 803, 804, 801, 802};
  for (int next : cycle) {
    ASSERT_EQ(1, MarkNextSeriesPane(GetCurrentImageWindow()));
    EXPECT_EQ(Pane(next), GetCurrentImageWindow());
    int marked = 0;
    for (int id = 801; id <= 804; ++id) marked += GetRadioProp(Pane(id), RADIO_PROP_MARKED) != NULL;
    EXPECT_EQ(1, marked) << "one series pane marked";
  }
  EXPECT_EQ(0, MarkNextSeriesPane(NULL));

  GetRadioModuleState()->displayMode = 4;
  EXPECT_EQ(NULL, GetCurrentImageWindow());
  EXPECT_EQ(0, GetCurrentRadio(&r, &i));
}

TEST_F(RadioPanesTest, PanePointsToImagePoints)
{
  HWND pane = Pane(200);
  SetScrollRange(pane, SB_HORZ, 0, 500, FALSE);
  SetScrollRange(pane, SB_VERT, 10, 400, FALSE);
  SetScrollPos(pane, SB_HORZ, 7, FALSE);
  SetScrollPos(pane, SB_VERT, 11, FALSE);
  EXPECT_EQ(500, GetScrollExtent(pane, SB_HORZ));
  // The extent is the length of the range, 400 - 10 = 390, not its upper end.
  EXPECT_EQ(390, GetScrollExtent(pane, SB_VERT));
  GetRadioModuleState()->smallImageRect = RadioRect16{24, 30, 184, 230};
  // In the first case the rectangle's corner 24, 30 is taken off, giving 100, 100, and the scroll
  // 7, 11 is added. When fitted, 100 is scaled by 200 / 160 across and 200 / 200 down, and the
  // scroll is left out. Otherwise only the scroll is added: 124 + 7 and 130 + 11.
  struct { int pane, mode, fit, width, height; POINT in, out; } cases[] = {
      {200, 0, 0, 200, 200, {124, 130}, {107, 111}},   /* small image: its rectangle, then the scroll */
      {200, 0, 1, 200, 200, {124, 130}, {125, 100}},   /* fit: 200 × 100 / 160 */
      {200, 0, 0, 300, 200, {124, 130}, {131, 141}},   /* wider than 260: the pane itself */
      {200, 1, 0, 200, 200, {124, 130}, {131, 141}},   /* not the single view */
      {190, 1, 1, 320, 240, {80, 60}, {160, 120}},     /* fit to the 160 × 120 pane */
      {190, 1, 0, 320, 240, {80, 60}, {80, 60}},       /* no scrolling there */
  };
  for (auto c : cases) {
    GetRadioModuleState()->displayMode = (int16_t)c.mode;
    GetRadioModuleState()->fitToPane = c.fit;
    POINT p = c.in;
    PaneToImagePoint(Pane(c.pane), c.width, c.height, &p);
    EXPECT_EQ(c.out.x, p.x) << "pane " << c.pane << " mode " << c.mode << " fit " << c.fit << " width " << c.width;
    EXPECT_EQ(c.out.y, p.y) << "pane " << c.pane << " mode " << c.mode << " fit " << c.fit << " width " << c.width;
  }
  GetRadioModuleState()->displayMode = 1;
  GetRadioModuleState()->fitToPane = 1;
  RECT corners = {80, 60, 160, 120};
  // Both corners are mapped in place: 80, 60 becomes 160, 120 and 160, 120 becomes 320, 240.
  PaneToImagePoints(Pane(190), 320, 240, &corners);
  EXPECT_EQ(160, corners.left);
  EXPECT_EQ(240, corners.bottom);
}

TEST_F(RadioPanesTest, AccessorsByArrayAndByPane)
{
  EXPECT_EQ(2, GetRadioKind(records, 1));
  char dent[2] = {};
  EXPECT_EQ(1, GetRadioDent(records, 2, dent));
  EXPECT_EQ('3', dent[1]);
  EXPECT_EQ(1, SetRadioTone(records, 1, -40, 25, RADIO_FLAG_NEGATIVE | RADIO_FLAG_PSEUDO, 250));
  int c = 0, b = 0, f = 0, g = 0;
  EXPECT_EQ(1, GetRadioToneSettings(records, 1, &c, &b, &f, &g));
  EXPECT_EQ(-40, c);
  EXPECT_EQ(25, b);
  EXPECT_EQ(RADIO_FLAG_NEGATIVE | RADIO_FLAG_PSEUDO, f);
  EXPECT_EQ(250, g);
  EXPECT_EQ(1, SetRadioRotationPending(records, 0, 1));
  EXPECT_EQ(1, GetRadioRotationPending(records, 0));
  {
    // The inner block ends the lock before the accessors below open the record themselves.
    RadioRecordLock lock(records, 0);
    lock.Get()->processing = 140;
    lock.Get()->is3D = 1;
    lock.Get()->archived = 1;
  }
  EXPECT_EQ(140, GetRadioProcessFlag(records, 0));
  EXPECT_EQ(1, IsRadio3D(records, 0));
  EXPECT_EQ(1, IsRadioArchived(records, 0));
  {
    RadioRecordLock lock(records, 0);
    lock.Get()->panoramic = 1;
  }
  // The record still stores 140; the accessor hides it once the record is panoramic.
  EXPECT_EQ(0, GetRadioProcessFlag(records, 0)) << "a panoramic record has no process flag";
  EXPECT_EQ(1, IsRadioPano(records, 0));

  /* a null array, an index outside it: nothing read, nothing written */
  EXPECT_EQ(0, GetRadioKind(NULL, 0));
  // Index 3 is the first one past the three records.
  EXPECT_EQ(0, GetRadioKind(records, 3));
  EXPECT_EQ(0, GetRadioKind(records, -1));
  EXPECT_EQ(0, SetRadioTone(records, 3, 1, 1, 1, 1));
  EXPECT_EQ(0, GetRadioToneSettings(NULL, 0, &c, &b, &f, &g));
  EXPECT_EQ(0, IsRadioPano(NULL, 0));

  HWND pane = Pane(200);
  EXPECT_EQ(NULL, GetImageWindowDib(pane)) << "an empty pane";
  EXPECT_EQ(0, SetImageWindowDib(pane, NULL));
  EXPECT_EQ(0, SetPaneUnfilteredDib(pane, NULL));
  SetImageWindowRadio(pane, records, 2);
  EXPECT_EQ(H(2).thumbnail, GetPaneThumbnail(pane));
  HDIB thumb = DibCreate(4, 4, 8);
  EXPECT_EQ(1, SetPaneThumbnail(pane, thumb));
  // The thumbnail set through the pane is stored with the record, so it is also found by array and
  // index.
  EXPECT_EQ(thumb, GetRadioThumbnail(records, 2));
  int w = 0, h = 0;
  EXPECT_NE(0, GetImageWindowDibSize(pane, &w, &h));
  EXPECT_EQ(102, w);
  EXPECT_EQ(50, h);
  HDIB picture = GetImageWindowDib(pane);
  // Replacing the picture does not free the old one. That is left to the caller, which is why the
  // handle was fetched before and is freed afterwards.
  EXPECT_EQ(1, SetImageWindowDib(pane, NULL));
  GlobalFree(picture);
  GetImageWindowDibSize(pane, &w, &h);
  EXPECT_TRUE(w > 0 && h > 0) << "without a picture, the default size";
  EXPECT_EQ(0, LoadPaneRadio(NULL, 0));
  // The record needs a picture again for the next check, where 0 means that nothing was loaded.
  SetImageWindowDib(pane, DibCreate(8, 8, 8));
  EXPECT_EQ(0, LoadPaneRadio(records, 2)) << "a record with its picture is not loaded again";
}

TEST(RadioTests, SizeAndDeviceTests)
{
  // A side of 899 is still small and 900 is not. The 896 size is recognised upright and lying, but
  // with 640 as the other side no longer.
  struct { int w, h; bool small, s896, s1792; } sizes[] = {
      {632, 896, true, true, false},   {896, 630, true, true, false}, {896, 640, true, false, false},
      {1260, 1792, false, false, true}, {899, 100, true, false, false}, {900, 100, false, false, false},
      {1792, 1261, false, false, false},
  };
  for (auto s : sizes) {
    EXPECT_EQ(s.small, IsSmallRadio(s.w, s.h)) << s.w << " × " << s.h;
    EXPECT_EQ(s.s896, IsSensorSize896(s.w, s.h)) << s.w << " × " << s.h;
    EXPECT_EQ(s.s1792, IsSensorSize1792(s.w, s.h)) << s.w << " × " << s.h;
  }
  // The three tests do not exclude each other: "ST" with program 4 passes both RO and ST. An
  // unknown code is judged by its values, so "XX" is RO with program 4 and ST with 13, while "PV"
  // without values passes none.
  struct { const char *code; bool exp; int program, current; bool pv, ro, st; } devices[] = {
      {"PV", true, 0, 10, true, true, false},  {"PV", false, 0, 10, false, false, false},
      {"RO", true, 13, 20, false, true, true}, {"XX", true, 13, 10, false, false, true},
      {"XX", true, 4, 10, false, true, false}, {"ST", true, 4, 10, false, true, true},
  };
  for (auto d : devices) {
    RadioInfo r = {};
    memcpy(r.expData.deviceCode, d.code, 2);
    r.expData.hasValues16 = d.exp ? 1 : 0;
    r.expData.hasValues32 = d.exp ? 1 : 0;
    r.expData.programName = (int16_t)d.program;
    r.expData.current = d.current;
    EXPECT_EQ(d.pv, IsPanoDevicePV(&r)) << d.code << " " << d.program << " " << d.current;
    EXPECT_EQ(d.ro, IsPanoDeviceRO(&r)) << d.code << " " << d.program << " " << d.current;
    EXPECT_EQ(d.st, IsPanoDeviceST(&r)) << d.code << " " << d.program << " " << d.current;
  }
}

TEST(RadioTexts, MousePositionAndToneTexts)
{
  // Positions left of or above a window are negative and must be read as signed 16-bit halves: -5
  // travels as 65531.
  struct { int x, y; } points[] = {{-5, 3}, {12, -1}, {32767, -32768}, {0, 0}};
  for (auto p : points) {
    POINT q = LParamToPoint(MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y));
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
  }
  HWND tools = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  for (int id : {102, 112, 124}) Child(tools, id);
  SetDlgItemTextA(tools, 102, "Dents 11 et 12 : zone longue");
  // With both values at 0 the text comes from control 102, cut after its colon. As soon as one
  // differs from 0, both are shown.
  struct { int contrast, brightness; const char *text; } tones[] = {
      {0, 0, "Dents 11 et 12 :"}, {-20, 0, "C-20\tL0"}, {0, 15, "C0\tL15"}, {100, -100, "C100\tL-100"}};
  for (auto t : tones) {
    SetToneText(tools, t.contrast, t.brightness);
    EXPECT_EQ(t.text, TextOf(tools, 112)) << t.contrast << " " << t.brightness;
  }
  /* the amount form of the program: two decimals after its separator */
  struct { int gamma; const char *units, *cents; } gammas[] = {{100, "G 1", "00"}, {785, "G 7", "85"}, {5, "G 0", "05"}};
  for (auto g : gammas) {
    SetGammaText(tools, g.gamma);
    std::string text = TextOf(tools, 124);
    EXPECT_EQ(6u, text.size()) << text;
    EXPECT_EQ(g.units, text.substr(0, 3)) << text;
    EXPECT_EQ(g.cents, text.substr(4)) << text;
  }
  DestroyWindow(tools);
}

using RadioPaletteTest = RadioModuleTest;

TEST_F(RadioPaletteTest, ToneAnimationAndPaletteMessages)
{
  RadioModuleState *s = GetRadioModuleState();
  ApplyTonePalette(NULL, RADIO_FLAG_NEGATIVE, 0, 0, 300);
  EXPECT_EQ(255, s->toneTable[0]) << "the gamma does not change the animated band";
  EXPECT_EQ(0, s->toneTable[255]);
  // Tone 0 is turned into 255, and 255 / 4 = 63 selects the last grey.
  EXPECT_EQ(255, s->animationEntries[0].peRed) << "negative: band A entry 63 first";
  EXPECT_EQ(0, s->animationEntries[63].peRed);
  EXPECT_EQ(PC_RESERVED, s->animationEntries[0].peFlags);
  PALETTEENTRY band[64];
  // Read back from the palette object and not from the state's own table, which shows that the
  // animation really reached it.
  ASSERT_EQ(64u, GetPaletteEntries(s->palette, 0, 64, band));
  EXPECT_EQ(255, band[0].peRed) << "animated into entries 0-63";
  ApplyTonePalette(NULL, RADIO_FLAG_PSEUDO, 0, 0, 100);
  EXPECT_EQ(s->paletteEntries[64 + 63].peGreen, s->animationEntries[63].peGreen) << "pseudo-colour band B";
  PALETTEENTRY before[64];
  GetPaletteEntries(s->palette, 128, 64, before);
  AnimateRadioPalette(RADIO_PAL_IDENTITY);
  PALETTEENTRY after[64];
  GetPaletteEntries(s->palette, 128, 64, after);
  EXPECT_EQ(0, memcmp(before, after, sizeof before)) << "type 2 animates nothing";

  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
  HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
  // Answering its own palette change by realizing again would send the same message round without
  // end.
  EXPECT_EQ(0, RadioRealizePalette(w, (WPARAM)w, WM_PALETTECHANGED)) << "its own change";
  EXPECT_EQ(1, RadioRealizePalette(w, (WPARAM)other, WM_PALETTECHANGED));
  EXPECT_EQ(1, RadioRealizePalette(w, 0, WM_QUERYNEWPALETTE));
  EXPECT_EQ(1, RadioRealizePalette(w, 0, WM_SIZE));
  DestroyWindow(w);
  DestroyWindow(other);
}

TEST_F(RadioPaletteTest, RenderedBitmapAndPlaceholder)
{
  if (GetScreenBitsPixel() == 8) GTEST_SKIP() << "true-colour screen only";
  HDIB dib = DibCreate(40, 20, 8);
  // Every pixel gets the same index, so stretching cannot mix colours and the place that is
  // sampled does not matter for the value.
  memset(DibLockBits(dib), 200, (size_t)DibStride(40, 8) * 20);
  DibUnlock(dib);
  // A full copy of the block, taken before drawing: rendering may use other colours, but the
  // picture must come out byte for byte the same.
  HGLOBAL before = CopyGlobalBlock(dib);
  HDC screen = GetDC(NULL);
  struct { int type; COLORREF colour; } cases[] = {
      {RADIO_PAL_STATIC, RGB(202, 202, 202)},   /* band D entry 128 + 200 / 4 */
      {RADIO_PAL_IDENTITY, RGB(200, 200, 200)}, /* the picture's own colours */
  };
  for (auto c : cases) {
    HBITMAP bitmap = RenderDibToBitmap(screen, c.type, dib, 0, 0, 40, 20, 80, 40);
    ASSERT_TRUE(bitmap) << "type " << c.type;
    BITMAP bm;
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(80, bm.bmWidth);
    EXPECT_EQ(40, bm.bmHeight);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The point 70, 30 lies outside the 40 × 20 source size, so it has the colour only if the
    // picture was stretched to 80 × 40.
    EXPECT_EQ(c.colour, GetPixel(memory, 70, 30)) << "type " << c.type;
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(NULL, RenderDibToBitmap(screen, 0, NULL, 0, 0, 1, 1, 10, 10));
  ReleaseDC(NULL, screen);
  EXPECT_EQ(0, memcmp(GlobalLock(before), GlobalLock(dib), GlobalSize(dib))) << "the picture's colour table stays";
  GlobalUnlock(before);
  GlobalUnlock(dib);
  GlobalFree(before);
  GlobalFree(dib);

  Canvas canvas(32, 32);
  RECT r = {0, 0, 32, 32};
  FillHatchRect(canvas.dc(), &r);
  int black = 0, face = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      COLORREF p = canvas.At(x, y);
      black += p == RGB(0, 0, 0);
      face += p == ProgramColour(18);
    }
  EXPECT_GT(black, 32) << "the hatch";
  EXPECT_GT(face, 32 * 16) << "on the button face";
  // Together the two colours make up all 1024 pixels, so no third colour was drawn.
  EXPECT_EQ(32 * 32, black + face);
}

}  // namespace
