/* The module's own small windows: the blend of the host's photo, the
 * host's opacity drag, the patient name overlay's text and the tooth-chart
 * picker over a dialog's tooth field. */
#include <gtest/gtest.h>

#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Clock.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/imaging/viewer/RadioHost.h"
#include "C/imaging/core/RadioState.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <string>

namespace {

/* A 32-bit top-down section of w × 1 selected into a memory dc, its pixels
 * given as 0xAARRGGBB. */
struct Row {
  HDC dc;
  HBITMAP bitmap;
  // The bitmap the new dc came with, kept so that the destructor can put it back.
  HGDIOBJ old;
  // Points into the section's own memory, so it is valid only as long as the bitmap. At 32 bits
  // per pixel there is no padding, and bits[x] is pixel x.
  uint32_t *bits;
  Row(std::initializer_list<uint32_t> pixels)
  {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = (LONG)pixels.size();
    bi.bmiHeader.biHeight = -1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *p = NULL;
    bitmap = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &p, NULL, 0);
    dc = CreateCompatibleDC(NULL);
    old = SelectObject(dc, bitmap);
    bits = (uint32_t *)p;
    int i = 0;
    for (uint32_t v : pixels) bits[i++] = v;
  }
  ~Row()
  {
    // GDI does not delete a bitmap that is still selected into a dc, so the old one is put back
    // before the dc and the section go.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

TEST(AlphaBlendFromDC, ConstantAndPerPixelOpacity)
{
  /* constant opacity 128: (A × 128 + B × 127) / 256 per channel */
  Row dest({0x00000000, 0x00FFFFFF, 0x00102030}), src({0x00FFFFFF, 0x00000000, 0x00804020});
  // The weights add up to 255 and not 256, so results fall slightly low: white over black gives
  // 255 * 128 / 256 = 127 (7F), black over white 255 * 127 / 256 = 126 (7E). In the third pixel
  // red is (128 * 128 + 16 * 127) / 256 = 71.
  ASSERT_EQ(1, AlphaBlendFromDC(dest.dc, 0, 0, 3, 1, src.dc, 0, 0, 3, 1, RadioBlendConstant(128)));
  // GDI may hold drawing calls back in a batch; the flush completes them before the section's
  // memory is read directly.
  GdiFlush();
  // The fourth byte is masked out, so the test makes no demand on what the blend leaves there.
  EXPECT_EQ(0x007F7F7Fu, dest.bits[0] & 0xFFFFFF);
  EXPECT_EQ(0x007E7E7Eu, dest.bits[1] & 0xFFFFFF);
  EXPECT_EQ((uint32_t)(((0x80 * 128 + 0x10 * 127) / 256) << 16 | ((0x40 * 128 + 0x20 * 127) / 256) << 8 | ((0x20 * 128 + 0x30 * 127) / 256)),
            dest.bits[2] & 0xFFFFFF);
  /* per pixel: the source's fourth byte; 255 leaves 255/256 of the source */
  Row dest2({0x00646464, 0x00646464}), src2({0xFFC8C8C8, 0x00C8C8C8});
  // The first source pixel has opacity 255: 200 * 255 / 256 = 199 (C7). The second has 0 and still
  // costs the destination a step: 100 * 255 / 256 = 99 (63).
  ASSERT_EQ(1, AlphaBlendFromDC(dest2.dc, 0, 0, 2, 1, src2.dc, 0, 0, 2, 1, RADIO_BLEND_PER_PIXEL));
  GdiFlush();
  EXPECT_EQ(0x00C7C7C7u, dest2.bits[0] & 0xFFFFFF);
  EXPECT_EQ(0x00636363u, dest2.bits[1] & 0xFFFFFF);
  /* stretched: one source pixel over two */
  Row dest3({0x00000000, 0x00000000}), src3({0x00FF0000});
  ASSERT_EQ(1, AlphaBlendFromDC(dest3.dc, 0, 0, 2, 1, src3.dc, 0, 0, 1, 1, RadioBlendConstant(255)));
  GdiFlush();
  // The full constant opacity does not quite reach the source: 255 * 255 / 256 = 254 (FE), the
  // same in both pixels of the stretch.
  EXPECT_EQ(0x00FE0000u, dest3.bits[0] & 0xFFFFFF);
  EXPECT_EQ(0x00FE0000u, dest3.bits[1] & 0xFFFFFF);
  // A destination of zero width is refused with 0.
  EXPECT_EQ(0, AlphaBlendFromDC(dest3.dc, 0, 0, 0, 1, src3.dc, 0, 0, 1, 1, 0));
}

class RadioHostTest : public RadioModuleTest {
protected:
  void SetUp() override
  {
    // The data folder is set before the module starts and taken back only after it has ended, so
    // settings written while the module shuts down still go to this test's fresh folder.
    Vizova_SetDataDir(FreshDataDir("radio-host").c_str());
    RadioModuleTest::SetUp();
  }
  void TearDown() override
  {
    RadioModuleTest::TearDown();
    Vizova_SetDataDir(NULL);
  }
};

TEST_F(RadioHostTest, PhotoBlendedFittedAndCentred)
{
  HDIB photo = DibCreate(40, 20, 24);
  HDC screen = GetDC(NULL);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen and not with the memory dc, which starts out with a monochrome
  // bitmap and would give a monochrome canvas.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 200);
  HGDIOBJ old = SelectObject(dc, canvas);
  RECT r = {0, 0, 200, 200};
  // The rectangle is both input and output: it comes back as the area the photo took. 40 × 20 fits
  // 200 × 200 at a factor of 5, giving 200 × 100, with (200 - 100) / 2 = 50 left above and below.
  EXPECT_EQ(1, PaintPhotoBlended(dc, &r, photo, 64));
  RECT fitted = {0, 50, 200, 150};
  EXPECT_TRUE(EqualRect(&fitted, &r));
  RECT empty = {0, 0, 0, 0};
  EXPECT_EQ(0, PaintPhotoBlended(dc, &empty, photo, 64));
  EXPECT_EQ(0, PaintPhotoBlended(dc, &r, NULL, 64));
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(NULL, screen);
  GlobalFree(photo);
}

TEST_F(RadioHostTest, OpacityDragRepaintOnReleaseWrittenBack)
{
  // 300 lies outside the accepted range, so the host is expected to start at 32 instead of the
  // stored value.
  WriteProfileSetting("Radios", "XBKGNDPhotoPatientTransparency", "300");
  HWND host = CreateRadioHostWindow(1);
  ASSERT_TRUE(host);
  EXPECT_EQ(host, RadioHostWnd);
  EXPECT_EQ(32, GetHostPhotoOpacity());   /* out of range */
  ShowWindow(host, SW_SHOWNOACTIVATE);
  UpdateWindow(host);
  // Clears the update region left from showing the window, so that the later GetUpdateRect checks
  // see only what the drag and the release invalidate.
  ValidateRect(host, NULL);
  SendMessageA(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  // The moves build on each other and must run in this order. The opacity follows the path and not
  // just the position: a step of 10 to the right adds one, a step back by a single pixel changes
  // nothing, and two moves to 125 in a row give 34 and then 35.
  struct { int x, opacity; } moves[] = {{110, 33}, {120, 34}, {130, 35}, {129, 35}, {125, 34}, {125, 35}};
  for (auto m : moves) {
    SendMessageA(host, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m.x, 10));
    EXPECT_EQ(m.opacity, GetHostPhotoOpacity()) << m.x;
  }
  SendMessageA(host, WM_MOUSEMOVE, 0, MAKELPARAM(300, 10));   /* button up: nothing */
  EXPECT_EQ(35, GetHostPhotoOpacity());
  // The drag alone marks nothing for repainting; the button's release does that once.
  EXPECT_FALSE(GetUpdateRect(host, NULL, FALSE));
  SendMessageA(host, WM_LBUTTONUP, 0, MAKELPARAM(125, 10));
  EXPECT_TRUE(GetUpdateRect(host, NULL, FALSE));
  // Argument 0 destroys the host, and by then the opacity has been written to the profile, which
  // the read below relies on.
  CreateRadioHostWindow(0);
  EXPECT_FALSE(IsWindow(host));
  char text[16] = "";
  ReadProfileString("Radios", "XBKGNDPhotoPatientTransparency", text, sizeof text);
  EXPECT_STREQ("35", text);
  /* the next host starts at the value written */
  host = CreateRadioHostWindow(1);
  EXPECT_EQ(35, GetHostPhotoOpacity());
  CreateRadioHostWindow(0);
}

TEST_F(RadioHostTest, NameAndAgeText)
{
  InstallPatientsInFrame();
  // SYSTEMTIME holds the weekday third, so this is Saturday 1 June 2024 at 10:00. The fixed date
  // keeps the age stable: someone born on 15 March 1980 has already turned 44.
  SYSTEMTIME now = {2024, 6, 6, 1, 10, 0, 0, 0};
  SetTestClock(&now, 1000);
  CLIENTW *c = ClientCourant();
  memset(c, 0, sizeof *c);
  c->numero = 7;
  // Twenty characters padded with blanks are copied without a terminating zero; the formatted text
  // must come out with the padding trimmed.
  memcpy(c->nom, "DURAND              ", 20);
  memcpy(c->prenom, "Claire              ", 20);
  memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
  // The birth date is a number in the order year, month, day: 800315 is 15/03/1980, and 0 means
  // none, which drops the whole line. The string is split after \xA0 because the hex escape would
  // otherwise take in the a of "ans".
  struct { int32_t birth; int filtered; const char *expected; } cases[] = {
      {0, 0, " DURAND Claire \n Non filtrée "},
      {0, 1, " DURAND Claire \n Filtrée "},
      {800315, 0, " DURAND Claire \n Né(e) le 15/03/1980 (44\xA0" "ans) \n Non filtrée "},
      {800315, 1, " DURAND Claire \n Né(e) le 15/03/1980 (44\xA0" "ans) \n Filtrée "},
  };
  for (auto k : cases) {
    c->dateNaissance = k.birth;
    GetRadioModuleState()->nameOverlayFiltered = k.filtered;
    char text[256];
    FormatPatientNameAge(text, sizeof text);
    EXPECT_STREQ(k.expected, text);
  }
  // The clock and the current patient are shared by the whole process, so both are put back for
  // the tests that follow.
  ResetClock();
  memset(c, 0, sizeof *c);
}

/* The picker under a window with the tooth field 198. */
class SchemaPickerTest : public RadioHostTest {
protected:
  HWND dialog = NULL, field = NULL;
  void SetUp() override
  {
    RadioHostTest::SetUp();
    ResetEtatSchemaPourTests();
    dialog = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, NULL, NULL, NULL, NULL);
    // For a child window the menu argument carries its control id, here 198, by which the picker
    // finds the field to write to.
    field = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, dialog, (HMENU)198, NULL, NULL);
  }
  void TearDown() override
  {
    DestroyWindow(dialog);
    ResetEtatSchemaPourTests();
    // The current position outlives the dialog, so it is reset to none along with the tooth chart.
    SetPositionCourante(-1, -1);
    RadioHostTest::TearDown();
  }
  std::string Field(void)
  {
    char text[16] = "";
    GetWindowTextA(field, text, sizeof text);
    return text;
  }
  HWND OpenPicker(void)
  {
    // Creates the picker directly and not through ShowDentSchemaPopup, which would wait in its own
    // loop. The tests can then send messages and check after each one.
    HWND p = CreateWindowExA(0, GetRadioModuleState()->pickerClass, "", WS_POPUP | WS_VISIBLE, 100, 140, 200, 90, dialog, NULL,
                             GetModuleHandleA(NULL), NULL);
    // Recorded by hand because the popup function is bypassed; closing the picker must set it back
    // to NULL.
    GetRadioModuleState()->pickerWnd = p;
    return p;
  }

public:
  /* The centre of a tooth's crown area in the picker's client coordinates. */
  static LPARAM Centre(HWND picker, int q, int t)
  {
    RECT box, client;
    // The box comes in the chart's logical units. The same mapping as for drawing is set on the
    // dc, and LPtoDP turns the point into client pixels, which must happen before the dc is
    // released. Quadrants 0 and 1 are measured 60 units up from the box's bottom, 2 and 3 the same
    // distance down from its top.
    QschmBoite(0, q, t, &box);
    GetClientRect(picker, &client);
    HDC dc = GetDC(picker);
    QschmMapping(dc, &client, 0);
    POINT p = {(box.left + box.right) / 2, q < 2 ? box.bottom - 60 : box.top + 60};
    LPtoDP(dc, &p, 1);
    ReleaseDC(picker, dc);
    return MAKELPARAM(p.x, p.y);
  }
};

TEST_F(SchemaPickerTest, ClicksWriteTheToothNumber)
{
  // Marks position (1, 2) as a milk tooth, so the last row expects 63 where the permanent tooth
  // would read 23. Otherwise the number is quadrant + 1 followed by tooth + 1: (2, 7) is 38.
  GetEtatSchema()->EtatDent[1][2] |= ETAT_DENT_LACTEE;
  struct { int q, t; const char *number; } teeth[] = {{0, 0, "11"}, {1, 4, "25"}, {2, 7, "38"}, {3, 1, "42"}, {1, 2, "63"}};
  for (auto k : teeth) {
    HWND picker = OpenPicker();
    ASSERT_TRUE(picker);
    LPARAM at = Centre(picker, k.q, k.t);
    // Pressing the button already writes the number; the release closes the picker. That is why
    // every tooth needs a picker of its own.
    SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(k.number, Field());
    SendMessageA(picker, WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(IsWindow(picker)) << k.number;
    EXPECT_EQ(NULL, GetRadioModuleState()->pickerWnd);
    int32_t q = -1, t = -1;
    GetPositionCourante(&q, &t);
    EXPECT_EQ(k.q, q) << k.number;
    EXPECT_EQ(k.t, t) << k.number;
  }
}

TEST_F(SchemaPickerTest, OutsideShowsTheCurrentZoneRightClickChangesNothing)
{
  SetPositionCourante(2, 5);
  HWND picker = OpenPicker();
  // The point hits no tooth, so the field falls back to the current position (2, 5), which is 36.
  SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
  EXPECT_EQ("36", Field());
  // A text no tooth can produce, so that the next check proves whether the field was written
  // again.
  SetWindowTextA(field, "xx");
  // Dragging with the button held writes the tooth under the pointer to the field, yet the current
  // position is still (2, 5) at the end: a move alone does not choose.
  SendMessageA(picker, WM_MOUSEMOVE, MK_LBUTTON, Centre(picker, 0, 3));
  EXPECT_EQ("14", Field());
  SetWindowTextA(field, "xx");
  SendMessageA(picker, WM_RBUTTONDOWN, MK_RBUTTON, Centre(picker, 0, 3));
  EXPECT_FALSE(IsWindow(picker));
  EXPECT_EQ("xx", Field());
  int32_t q = -1, t = -1;
  GetPositionCourante(&q, &t);
  EXPECT_EQ(2, q);
  EXPECT_EQ(5, t);
}

/* The popup's own loop: it waits for messages and ends with the picker. */
void CALLBACK ClickTooth21(HWND, UINT, UINT_PTR id, DWORD)
{
  // A thread timer without a window repeats until it is killed by the id passed in; ending it
  // first makes this a single click.
  KillTimer(NULL, id);
  HWND picker = GetRadioModuleState() ? GetRadioModuleState()->pickerWnd : NULL;
  if (!picker) return;
  LPARAM at = SchemaPickerTest::Centre(picker, 1, 0);
  // Posted and not sent, so the clicks go through the popup's message loop, which is what this
  // test is about.
  PostMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(picker, WM_LBUTTONUP, 0, at);
}

TEST_F(SchemaPickerTest, PopupUnderTheFieldUntilClosed)
{
  // Set before the popup opens, because ShowDentSchemaPopup returns only once the picker is
  // closed. Its loop dispatches the timer, and the timer's clicks end it.
  SetTimer(NULL, 0, 50, ClickTooth21);
  EXPECT_EQ(1, ShowDentSchemaPopup(dialog));
  EXPECT_EQ("21", Field());
  EXPECT_EQ(NULL, GetRadioModuleState()->pickerWnd);
}

}  // namespace
