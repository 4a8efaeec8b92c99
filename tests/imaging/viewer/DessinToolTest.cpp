/* The annotation tool (dialog 601) on the real workspace (dialog 751) with
 * a fixture X-ray under Xvfb: real presses, moves and releases per tool and
 * the objects they store byte for byte, the text edit pushed in at the
 * pane's edges, a symbol, the question at closing, and the layer saved into
 * the image file and read back. Screenshots: screenshots/dessin-*.bmp. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/DessinLayer.h"
#include "C/imaging/viewer/DessinTool.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/DessinIds.h"
#include "res/ImagingIds.h"
#include "tests/imaging/viewer/DessinFixtures.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string.h>
#include <string>
#include <vector>

namespace {

// The grey rises to the right and downwards, from 40 to 40 + 119 + 59 = 218 at 800 x 600. It
// therefore stays within a byte and has no pixel that could be mistaken for the pure green counted
// in the drawing tests.
HDIB Grey(int w, int h)
{
  return Make(w, h, 8, [&](int x, int y, int) { return 40 + x * 120 / w + y * 60 / h; });
}

// Offsets used with this: 4 kind, 6 pen width, 16 count, and from 18 the values, two bytes each.
// The result is signed, and memcpy is used because a byte vector promises no alignment for 16-bit
// reads.
int16_t At16(const std::vector<uint8_t> &b, int offset)
{
  int16_t v;
  memcpy(&v, &b[(size_t)offset], 2);
  return v;
}

// Opens the workspace and the annotation tool over one stored X-ray and drives them with mouse
// messages. SetUp prepares the module, but no window of the workspace exists until a test calls
// Open, so Open comes before any drawing helper. Tests that close or reopen the tool must refresh
// `tool`, and one that frees the image lists must fetch `s` again.
class DessinToolTest : public RadioModuleTest {
protected:
  // Owns the temporary folders and settings, so it is released last, after the windows and the
  // module state that use them.
  std::unique_ptr<TestInstallation> inst;
  // `host` owns the workspace `ws`, `pane` is a child of `ws`, and `tool` is the annotation tool's
  // own window.
  HWND host = NULL, ws = NULL, pane = NULL, tool = NULL;
  HMODULE pictures = NULL;
  RadioModuleState *s = NULL;
  // Ends with a backslash, so a file name can be added directly.
  std::string folder;

  void SetUp() override
  {
    inst.reset(new TestInstallation("dessin"));
    inst->Setting("DataDir", inst->Folder("data"));
    pictures = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    // Set before the base SetUp and the dialogs, so that code loading pictures from this module
    // finds the handle in place.
    GetAppHandles()->hBmpInst = pictures;
    RadioModuleTest::SetUp();
    ResetWorkspaceValues();
    ResetDessinToolState();
    s = GetRadioModuleState();
    folder = inst->Folder("xray") + "\\";
    snprintf(s->radioFolder, sizeof s->radioFolder, "%s", folder.c_str());
    host = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    RadioHostWnd = host;
    // From here message boxes are answered from a script: a test queues the answer before the
    // action that asks, and QxMsgScript_Shown lists what was asked.
    QxMsgScript_Begin();
  }
  void TearDown() override
  {
    // A test may have closed either window already, hence the IsWindow checks. The tool goes
    // before the workspace it works on, and the host that owns the workspace goes after both.
    if (tool && IsWindow(tool)) DestroyWindow(tool);
    if (ws && IsWindow(ws)) DestroyWindow(ws);
    DestroyWindow(host);
    // Lets messages left by the destroyed windows run while the module state still exists.
    GuiPump();
    std::string problems;
    QxMsgScript_End(&problems);
    RadioModuleTest::TearDown();
    ResetWorkspaceValues();
    ResetDessinToolState();
    // Cleared before the library is freed, so the shared handles do not keep pointing at an
    // unloaded module.
    GetAppHandles()->hBmpInst = NULL;
    if (pictures) FreeLibrary(pictures);
    inst.reset();
  }
  /* X-ray 005 of 800 x 600, written into the folder as a TIFF, shown fitted. */
  void Open(int orientation = 0, bool jpeg = false, void (*prepare)(RadioInfo &, RadioHandles &) = NULL)
  {
    RadioInfo r = {};
    StampRadioInfo(&r);
    r.zone[0] = '1';
    r.zone[1] = '6';
    memcpy(r.name, "005", 3);
    // The save test reads this back as the file's last-write date: day 5, month 2.
    memcpy(r.date, "05/02/2025", 10);
    r.gamma = 100;
    r.orientation = (uint8_t)orientation;
    r.jpeg = jpeg ? 1 : 0;
    RadioHandles hd = {};
    hd.image = Grey(800, 600);
    // Runs before the record is appended and written, so what a test changes here reaches both the
    // list in memory and the file.
    if (prepare) prepare(r, hd);
    // Must come before Path() is used, because Path() reads the JPEG flag of record 0 to choose
    // the extension.
    ASSERT_TRUE(RadioArrayAppend(s->radioGeneral, &r, &hd));
    // The writer takes its record as a global handle, so a temporary copy of `r` is made for it
    // and freed once the file is written.
    HGLOBAL rec = NewRadioInfo();
    memcpy(GlobalLock(rec), &r, sizeof r);
    GlobalUnlock(rec);
    ASSERT_TRUE(Qxtiff_WriteGray(Path().c_str(), rec, hd.image, NULL, 1));
    GlobalFree(rec);
    s->workspaceIndex = 0;
    ws = GuiOpenDialog(IDD_RADIO_WORKSPACE, RadioWorkspaceDlgProc, (LPARAM)s->radioGeneral.records, host);
    ASSERT_TRUE(ws);
    GuiPump(50);
    pane = GetDlgItem(ws, IDC_RADIO_PANE_SINGLE);
    s->fitToPane = 1;
    ASSERT_EQ(1, ShowDessinTool(ws, 1));
    // Mouse messages sent to the pane should draw, so the mode is switched on here by hand; the
    // panoramic test switches it off the same way.
    GetWorkspaceValues()->dessinMode = 1;
    tool = GetDessinToolState()->window;
    ASSERT_TRUE(tool);
    RECT w;
    GetWindowRect(ws, &w);
    SetWindowPos(tool, NULL, w.right + 4, w.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);   /* beside the pane, not over it */
    GuiPump(20);
  }
  std::string Path() { return folder + (IsJpeg() ? "005.JPG" : "005.TIF"); }
  bool IsJpeg()
  {
    // The record is held only for this read and released on return. Without a record 0 the answer
    // is false, which gives the TIFF name.
    RadioRecordLock l(s->radioGeneral.records, 0);
    return l.Get() && l.Get()->jpeg;
  }
  // Returned by reference and looked up on each call: drawing may create the list and deleting may
  // set it to NULL, and a test can assign NULL itself.
  HGLOBAL &List() { return s->radioGeneral.handles[0].annotations; }
  void Tool(int index) { GuiSelect(tool, IDC_DESSIN_TOOLS, index); }
  // Press, one move to the midpoint, one to the end, then a release there. A free-hand drag from
  // (20, 30) to (60, 70) thus passes through (40, 50) and stores three points, the release adding
  // none. SendMessage returns after the pane has handled each message, so results can be checked
  // at once.
  void Drag(int x1, int y1, int x2, int y2)
  {
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x1, y1));
    SendMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x1 + x2) / 2, (y1 + y2) / 2));
    SendMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y2));
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(x2, y2));
  }
  /* The tools bar's annotations toggle on, as the user leaves it to see them. */
  void ShowAnnotations()
  {
    // The window is made once and kept hidden; what matters is its check box, which has to be set
    // before the repaint below. Anyone destroying it must also set toolsWnd to NULL, or the next
    // call will use a dead handle.
    if (!s->toolsWnd) s->toolsWnd = GuiOpenDialog(IDD_RADIO_TOOLS, GuiPlainDialogProc, 0, host);
    ShowWindow(s->toolsWnd, SW_HIDE);
    CheckDlgButton(s->toolsWnd, IDC_RADIO_TOOLS_ANNOTATIONS, BST_CHECKED);
    RedrawWindow(ws, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GuiPump(50);
  }
  /* A press and release of the left button at one client point of the pane. */
  void Click(int x, int y)
  {
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  /* The symbol list's choice, as the user makes it. */
  void ChooseSymbol()
  {
    // Sends the notification by hand without changing the list's selection, so the symbol placed
    // is the one currently selected.
    SendMessageA(tool, WM_COMMAND, MAKEWPARAM(IDC_DESSIN_SYMBOLS, CBN_SELCHANGE), (LPARAM)GetDlgItem(tool, IDC_DESSIN_SYMBOLS));
  }
  // Expected image coordinates come from the same mapping the pane uses, so these tests hold for
  // any pane size. The mapping itself is checked with fixed numbers in DessinLayerTest.cpp.
  POINT Img(int x, int y)
  {
    POINT p = {x, y};
    DessinWindowToImage(pane, &p);
    return p;
  }
};

}  // namespace

TEST_F(DessinToolTest, EachToolStoresItsObject)
{
  Open();
  EXPECT_EQ(1, IsDessinToolOpen());
  EXPECT_EQ(0, (int)SendDlgItemMessageA(tool, IDC_DESSIN_WIDTHS, LB_GETCURSEL, 0, 0)) << "width 1 selected";
  EXPECT_EQ(46, GuiItemCount(tool, IDC_DESSIN_SYMBOLS));
  EXPECT_EQ(6, GuiItemCount(tool, IDC_DESSIN_TOOLS));
  EXPECT_TRUE(GetDlgItem(tool, IDC_DESSIN_IMPLANTS));
  GuiSaveScreenshot(tool, "dessin-tool");

  /* free-hand: three points */
  Drag(20, 30, 60, 70);
  // Three points take 3 x 4 = 12 bytes after the 18-byte head, and the count is 6 because it
  // counts single coordinates. Offset 18 is the first x, and 18 + 5 x 2 = 28 is the last y.
  ASSERT_EQ(1, GetDessinCount(List()));
  std::vector<uint8_t> b = DessinObjectBytes(List(), 1);
  ASSERT_EQ((size_t)(18 + 12), b.size());
  EXPECT_EQ(0, At16(b, 4));
  EXPECT_EQ(6, At16(b, 16));
  EXPECT_EQ(Img(20, 30).x, At16(b, 18));
  EXPECT_EQ(Img(60, 70).y, At16(b, 28));
  EXPECT_EQ(1, GetDessinLayerState()->modified);

  /* rectangle: a release at the press point stores nothing */
  GetDessinLayerState()->modified = 0;
  // The list positions are not the stored values: position 12 gives pure red and position 2 gives
  // pen width 5, as the checks after the drag show.
  GuiSelect(tool, IDC_DESSIN_COLOURS, 12);
  GuiSelect(tool, IDC_DESSIN_WIDTHS, 2);
  Tool(4);
  Drag(100, 100, 100, 100);
  EXPECT_EQ(1, GetDessinCount(List()));
  EXPECT_EQ(0, GetDessinLayerState()->modified);
  Drag(150, 140, 110, 90);   /* upwards: normalised */
  ASSERT_EQ(2, GetDessinCount(List()));
  b = DessinObjectBytes(List(), 2);
  EXPECT_EQ(4, At16(b, 4));
  EXPECT_EQ(5, At16(b, 6));
  // The colour is a COLORREF, so red is the lowest byte, at offset 8.
  EXPECT_EQ(RGB(255, 0, 0), (COLORREF)(b[8] | b[9] << 8 | b[10] << 16));
  // The drag ran from bottom right to top left, yet the smaller corner is stored first: left at
  // 18, top at 20, right at 22, bottom at 24.
  EXPECT_EQ(Img(110, 90).x, At16(b, 18));
  EXPECT_EQ(Img(150, 140).y, At16(b, 24));

  /* line and ellipse */
  Tool(2);
  Drag(200, 40, 260, 80);
  Tool(5);
  Drag(220, 120, 300, 180);
  ASSERT_EQ(4, GetDessinCount(List()));
  EXPECT_EQ(4, At16(DessinObjectBytes(List(), 3), 16)) << "the line complete";
  EXPECT_EQ(5, At16(DessinObjectBytes(List(), 4), 4));

  /* text: the edit pushed in at the right and bottom of the pane */
  Tool(3);
  RECT c;
  GetClientRect(pane, &c);
  // Three pixels from the corner the edit has no room, so it must be moved to end 4 pixels short
  // of the right and bottom edges.
  Click(c.right - 3, c.bottom - 3);
  HWND edit = GetDlgItem(ws, IDC_DESSIN_TEXT);
  ASSERT_TRUE(edit) << "the edit is a child of the pane's parent";
  RECT e;
  GetWindowRect(edit, &e);
  // The pane is not the edit's parent, so the screen rectangle is converted to pane coordinates
  // before comparing.
  MapWindowPoints(NULL, pane, (POINT *)&e, 2);
  EXPECT_EQ(c.right - (e.right - e.left) - 4, e.left);
  EXPECT_EQ(c.bottom - (e.bottom - e.top) - 4, e.top);
  /* choosing another tool drops the text; a new one is committed by the next click */
  SetWindowTextA(edit, "perdu");
  // Choosing the same tool again counts as a choice too: the edit is destroyed and its text is not
  // stored, which is why the count below rises by just one.
  Tool(3);
  EXPECT_FALSE(IsWindow(edit));
  // The first click opens an edit and the second one, elsewhere, commits it. The stored position
  // must be that of the first click.
  Click(40, 200);
  SetWindowTextA(GetDlgItem(ws, IDC_DESSIN_TEXT), "Carie 16\r\n");
  Click(300, 300);
  ASSERT_EQ(5, GetDessinCount(List()));
  b = DessinObjectBytes(List(), 5);
  EXPECT_EQ(3, At16(b, 4));
  // Eight characters and the zero, the line break having been dropped. The characters begin at 22,
  // after the head and the two coordinates.
  EXPECT_EQ(9, At16(b, 16));
  EXPECT_EQ(std::string("Carie 16"), std::string((const char *)&b[22]));
  EXPECT_EQ(Img(40, 200).x, At16(b, 18));

  /* a symbol */
  ChooseSymbol();
  Click(330, 60);
  ASSERT_EQ(6, GetDessinCount(List()));
  b = DessinObjectBytes(List(), 6);
  EXPECT_EQ(6, At16(b, 4));
  // A symbol's values are code, x, y, width and height, so 18 holds the code and 24 the width.
  EXPECT_EQ(223, At16(b, 18));
  EXPECT_GT(At16(b, 24), 0);
  ShowAnnotations();
  GuiSaveScreenshot(ws, "dessin-workspace-0");

  /* selection: clicks cycle; Ctrl-click deletes the selected object */
  Tool(1);
  // This point lies inside the rectangle drawn from (150, 140) to (110, 90) and away from the
  // other objects, so the click selects object 2.
  POINT in = {130, 115};
  Click(in.x, in.y);
  EXPECT_EQ(2, GetDessinLayerState()->selection);
  EXPECT_EQ(1, GuiIsEnabled(tool, IDC_DESSIN_DELETE_ONE));
  // Ctrl with the press deletes when the point is on the selected object. Five remain, and the
  // selection returns to 0, since its index would otherwise name a different object.
  SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(in.x, in.y));
  EXPECT_EQ(5, GetDessinCount(List()));
  EXPECT_EQ(0, GetDessinLayerState()->selection);
}

TEST_F(DessinToolTest, SaveWritesTheLayerAndClosingAsksOnlyWhenChanged)
{
  Open();
  Drag(20, 30, 60, 70);
  Tool(4);
  Drag(100, 100, 150, 140);
  // Copied before saving, to compare the file's layer with what was drawn.
  std::vector<uint8_t> stroke = DessinObjectBytes(List(), 1), rect = DessinObjectBytes(List(), 2);
  ASSERT_EQ(1, GuiClick(tool, IDC_DESSIN_SAVE));
  GuiPump(20);
  EXPECT_EQ(0, GetDessinLayerState()->modified);
  HGLOBAL rec = NewRadioInfo(), stored = NULL;
  ASSERT_EQ(1, Qxtiff_ReadRecord(Path().c_str(), rec, &stored));
  ASSERT_EQ(2, GetDessinCount(stored));
  EXPECT_EQ(stroke, DessinObjectBytes(stored, 1));
  EXPECT_EQ(rect, DessinObjectBytes(stored, 2));
  FreeDessinList(stored);
  GlobalFree(rec);
  /* the file keeps its pixels and takes the record's date as its last-write date */
  HGLOBAL dib = Qxtiff_ReadImage(Path().c_str());
  ASSERT_TRUE(dib);
  // One byte per pixel and a width divisible by 4 give rows of 800 bytes, so 480,000 bytes are
  // compared. Each lock has its own unlock below.
  EXPECT_EQ(0, memcmp(DibLockBits(dib), DibLockBits(s->radioGeneral.handles[0].image), DibStride(800, 8) * 600));
  DibUnlock(dib);
  DibUnlock(s->radioGeneral.handles[0].image);
  GlobalFree(dib);
  WIN32_FILE_ATTRIBUTE_DATA a;
  ASSERT_TRUE(GetFileAttributesExA(Path().c_str(), GetFileExInfoStandard, &a));
  FILETIME local;
  SYSTEMTIME st;
  // File times are kept in UTC, so the time is converted to local before its day is compared; near
  // midnight the two can differ by a day.
  FileTimeToLocalFileTime(&a.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &st);
  EXPECT_TRUE(st.wDay == 5 && st.wMonth == 2 && st.wYear == 2025) << st.wDay << "/" << st.wMonth << "/" << st.wYear;

  /* closing after the save asks nothing */
  EXPECT_EQ(1, ShowDessinTool(ws, 0));
  EXPECT_EQ(0u, QxMsgScript_Shown().size());
  /* unsaved changes: No keeps the tool and the changes; Yes drops them */
  ASSERT_EQ(1, ShowDessinTool(ws, 1));
  // Reopening creates another window, so the handle taken by Open must be replaced before the tool
  // is used.
  tool = GetDessinToolState()->window;
  Tool(0);
  Drag(300, 300, 320, 330);
  ASSERT_EQ(3, GetDessinCount(List()));
  // Queued first because the question is put inside ShowDessinTool, which does not return until it
  // is answered.
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, ShowDessinTool(ws, 0));
  EXPECT_EQ(1, IsDessinToolOpen());
  EXPECT_EQ(3, GetDessinCount(List()));
  // Yes closes the tool and replaces the layer in memory with the one in the file, so the third
  // stroke goes and the two saved objects remain.
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, ShowDessinTool(ws, 0));
  EXPECT_EQ(0, IsDessinToolOpen());
  EXPECT_EQ(2, GetDessinCount(List())) << "the stored layer read again";

  /* an emptied layer saves as none */
  FreeDessinList(List());
  // FreeDessinList received the handle by value, so the field still holds the freed one. It has to
  // be cleared before the save reads it.
  List() = NULL;
  ASSERT_EQ(1, SaveDessinToImage(s->radioGeneral.records, 0));
  rec = NewRadioInfo();
  // Starts as a value that is no real list, so the zero count below depends on the reader having
  // replaced it.
  stored = (HGLOBAL)1;
  ASSERT_EQ(1, Qxtiff_ReadRecord(Path().c_str(), rec, &stored));
  EXPECT_EQ(0, GetDessinCount(stored));
  FreeDessinList(stored);
  GlobalFree(rec);
}

TEST_F(DessinToolTest, GifIsNotSavedAndTheFlagStays)
{
  Open();
  {
    // The inner block ends the lock before the drag, which needs the record itself. Only the
    // record in memory becomes a GIF; the file on disk stays a TIFF.
    RadioRecordLock l(s->radioGeneral.records, 0);
    l.Get()->kind = RADIO_KIND_GIF;
  }
  Drag(20, 30, 60, 70);
  // Called directly, the save just returns 0. The button is what reports the failure, so exactly
  // one message is expected after both attempts.
  EXPECT_EQ(0, SaveDessinToImage(s->radioGeneral.records, 0));
  QxMsgScript_Answer(IDOK);
  GuiClick(tool, IDC_DESSIN_SAVE);
  GuiPump(20);
  // The flag must survive a failed save, or closing would drop the stroke without asking.
  EXPECT_EQ(1, GetDessinLayerState()->modified);
  EXPECT_EQ(1u, QxMsgScript_Shown().size()) << "the failed save is said";
}

TEST_F(DessinToolTest, EveryKindDrawnTurnedWithItsPicture)
{
  // Each pass opens and tears down its own workspace inside one test, so the end of the loop has
  // to undo all that Open and ShowAnnotations set up.
  for (int orientation : {0, 1}) {
    Open(orientation);
    Drag(40, 40, 200, 120);
    GuiSelect(tool, IDC_DESSIN_COLOURS, 10);
    GuiSelect(tool, IDC_DESSIN_WIDTHS, 2);
    // The left edge depends on the tool: 200 for the line (2), 320 for the rectangle (4) and 380
    // for the ellipse (5). The line thus has columns 200 to 260 to itself, the area searched
    // below.
    for (int t : {2, 4, 5}) {
      Tool(t);
      Drag(80 + 60 * t, 200, 140 + 60 * t, 300);
    }
    Tool(3);
    Click(60, 380);
    SetWindowTextA(GetDlgItem(ws, IDC_DESSIN_TEXT), "Lésion apicale 36");
    // Commits the open edit directly instead of through another click.
    ASSERT_EQ(1, CommitDessinText());
    ChooseSymbol();
    Click(500, 80);
    ASSERT_EQ(6, GetDessinCount(List()));
    ShowAnnotations();
    /* the line runs in lime where it was drawn, whatever the orientation */
    std::vector<uint32_t> px = GuiScreenPixels(pane);
    RECT c;
    GetWindowRect(pane, &c);
    OffsetRect(&c, -c.left, -c.top);
    ASSERT_EQ((size_t)c.right * c.bottom, px.size());
    int lime = 0;
    // Five rows of margin above and below allow for the pen's width. The line falls 100 rows over
    // these columns, so well over 40 pixels match if it is drawn in the right place.
    for (int x = 200; x <= 260; ++x)
      for (int y = 195; y <= 305; ++y)
        if ((px[(size_t)y * c.right + x] & 0xFFFFFF) == 0x00FF00) ++lime;
    EXPECT_GT(lime, 40) << orientation;
    GuiSaveScreenshot(ws, orientation ? "dessin-workspace-1" : "dessin-workspace-0-every-kind");
    // Marks the layer as unchanged so that closing asks nothing; no answer is queued here.
    GetDessinLayerState()->modified = 0;
    ShowDessinTool(ws, 0);
    DestroyWindow(ws);
    ws = NULL;
    DestroyWindow(s->toolsWnd);
    // Cleared so that ShowAnnotations builds a new window in the next pass.
    s->toolsWnd = NULL;
    // Empties the lists after the windows using them are gone, so the next Open puts its X-ray at
    // index 0 again. The state is then fetched afresh.
    RadioFreeImageLists();
    s = GetRadioModuleState();
  }
}

namespace {

/* The file's bytes from the JPEG's start of scan to its end: the coded
 * picture, which a record rewrite must leave alone. */
std::vector<char> JpegScan(const std::string &path)
{
  // Read in binary mode, so no byte is translated. The extra parentheses around the first iterator
  // keep the next line from being parsed as a function declaration.
  std::ifstream f(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Looks for the first FF DA pair. Writing the bound as i + 1 < size also covers an empty file,
  // where size - 1 would wrap around.
  for (size_t i = 0; i + 1 < d.size(); ++i)
    if ((uint8_t)d[i] == 0xFF && (uint8_t)d[i + 1] == 0xDA) return std::vector<char>(d.begin() + (long)i, d.end());
  return {};
}

}  // namespace

TEST_F(DessinToolTest, JpegLayerSavedWithoutRecodingThePicture)
{
  Open(0, true);
  std::vector<char> before = JpegScan(Path());
  // A missing marker gives an empty result, and two empty results would compare equal, so this
  // must hold first.
  ASSERT_FALSE(before.empty());
  Drag(20, 30, 60, 70);
  std::vector<uint8_t> stroke = DessinObjectBytes(List(), 1);
  // Repeated because recoding loses a little each time. The layer must also be replaced at each
  // save, not added, as the count of 1 below shows.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(1, SaveDessinToImage(s->radioGeneral.records, 0)) << i;
  EXPECT_EQ(before, JpegScan(Path())) << "the coded picture byte for byte after three saves";
  HGLOBAL rec = NewRadioInfo(), stored = NULL;
  ASSERT_EQ(1, Qxtiff_ReadRecord(Path().c_str(), rec, &stored));
  ASSERT_EQ(1, GetDessinCount(stored));
  EXPECT_EQ(stroke, DessinObjectBytes(stored, 1));
  FreeDessinList(stored);
  GlobalFree(rec);
}

TEST_F(DessinToolTest, MarkedPanoramicWithMarkersAndRulers)
{
  // The lambda captures nothing, which lets it convert to the plain function pointer that Open
  // takes.
  Open(0, false, [](RadioInfo &r, RadioHandles &h) {
    r.panoramic = 1;
    r.expData.programName = 15;
    r.expData.markerLayout = 0;
    r.expData.partCount = 2;
    r.expData.part1Left = 0;
    r.expData.part1Right = 380;
    r.expData.part2Left = 420;
    r.expData.part2Right = 800;
    r.marker1Offset = 12;
    r.marker2Offset = -8;
    r.marker1Distance = 3;
    r.marker2Distance = -2;
    r.physicalWidth = 2940;
    r.physicalHeight = 1470;
    static const RulerSegment chain[] = {{100, 400, 200, 420, 0}, {202, 421, 260, 480, 0}, {262, 482, 380, 470, 0}, {500, 300, 700, 300, 0}};
    // The segments go into global memory that the record's handles then refer to, and
    // measurementCount must match the four entries copied.
    h.measurements = GlobalAlloc(GMEM_MOVEABLE, sizeof chain);
    memcpy(GlobalLock(h.measurements), chain, sizeof chain);
    GlobalUnlock(h.measurements);
    r.measurementCount = 4;
    r.rulerFlag = 1;
  });
  // Nothing was drawn, so the tool closes without a question. The mode is then reset by hand, as
  // Open had set it by hand.
  ShowDessinTool(ws, 0);
  GetWorkspaceValues()->dessinMode = 0;
  CheckDlgButton(ws, IDC_RADIO_MARKERS, BST_CHECKED);
  s->displayMode = 0;
  ShowAnnotations();
  int w1, w2, c1, c2;
  ASSERT_EQ(1, GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2));
  std::vector<uint32_t> px = GuiScreenPixels(pane);
  RECT c;
  GetWindowRect(pane, &c);
  OffsetRect(&c, -c.left, -c.top);
  RECT client;
  GetClientRect(pane, &client);
  // The zones are in client coordinates but the pixels start at the window's edge, so half the
  // difference in width is added to reach the same column.
  int border = (c.right - client.right) / 2;
  int lime = 0;
  // Counts pure green along one row, five below the middle of the pane, where the rulers pass.
  for (int x = 0; x < c.right; ++x) lime += (px[(size_t)(c.bottom / 2 + 5) * c.right + x] & 0xFFFFFF) == 0x00FF00;
  EXPECT_GT(lime, 0) << "the rulers in green";
  // The first marker is looked for 12 pixels right of c1, matching the marker1Offset of 12 set
  // above, and compared with the picture 28 pixels further along the same row.
  uint32_t marker = px[(size_t)(c.bottom / 2) * c.right + border + c1 + 12];
  EXPECT_NE(px[(size_t)(c.bottom / 2) * c.right + border + c1 + 40], marker) << "the first marker line stands out";
  GuiSaveScreenshot(ws, "dessin-panoramic-markers-rulers");
}

TEST_F(DessinToolTest, DeletingWithTheButtonsAndCtrlClick)
{
  Open();
  Tool(4);
  // Two rectangles that do not overlap, so each click below can hit one object at most.
  Drag(100, 100, 150, 150);
  Drag(300, 100, 350, 150);
  ASSERT_EQ(2, GetDessinCount(List()));
  Tool(1);
  EXPECT_EQ(1, GuiIsEnabled(tool, IDC_DESSIN_DELETE_ALL)) << "the selection tool with a layer";
  Click(120, 120);
  ASSERT_EQ(1, GetDessinLayerState()->selection);
  /* Ctrl-click on another object than the selected one does nothing */
  SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(320, 120));
  SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(320, 120));
  EXPECT_EQ(2, GetDessinCount(List()));
  EXPECT_EQ(1, GetDessinLayerState()->selection);
  ASSERT_EQ(1, GuiClick(tool, IDC_DESSIN_DELETE_ONE));
  EXPECT_EQ(1, GetDessinCount(List()));
  // Once the first rectangle is deleted the second takes its number, so this click at its old
  // place selects object 1.
  Click(320, 120);
  ASSERT_EQ(1, GetDessinLayerState()->selection);
  ASSERT_EQ(1, GuiClick(tool, IDC_DESSIN_DELETE_ONE));
  EXPECT_EQ(NULL, List()) << "the last object frees the list";
  // With the list gone, both delete buttons must be disabled even though the selection tool is
  // still chosen.
  EXPECT_EQ(0, GuiIsEnabled(tool, IDC_DESSIN_DELETE_ALL));
  EXPECT_EQ(0, GuiIsEnabled(tool, IDC_DESSIN_DELETE_ONE));
  // Drawing again after the list was freed has to create a new one, which Delete all then frees in
  // a single step.
  Tool(4);
  Drag(100, 100, 150, 150);
  Tool(1);
  ASSERT_EQ(1, GuiClick(tool, IDC_DESSIN_DELETE_ALL));
  EXPECT_EQ(NULL, List());
  // An emptied layer still counts as a change, since the file has not been told of it.
  EXPECT_EQ(1, GetDessinLayerState()->modified);
}
