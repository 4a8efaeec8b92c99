/* Printing the image view: the panoramic caption lines as a table, and the
 * single, comparison and bitewing modes printed on the tests' printer
 * ("PDF") with dialog 772 answered by the script, read back by pdftotext. */
#include <gtest/gtest.h>

#include "C/frame/Profile.h"
#include "C/imaging/core/DibTone.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPrintView.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "res/ImagingIds.h"
#include "res/PrintIds.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

namespace {

// Copies by byte offset with memcpy because the offsets used below, such as 155 and 161, are odd,
// so a direct int16_t store would be misaligned.
void Put16(RadioInfo &r, int offset, int16_t v) { memcpy((uint8_t *)&r + offset, &v, sizeof v); }
void Put32(RadioInfo &r, int offset, int32_t v) { memcpy((uint8_t *)&r + offset, &v, sizeof v); }

// Builds a stamped panoramic record with fixed 70 kV and 8 mA, so the expected captions differ
// only by program, angle and time. The exposure values go in at raw offsets: program at 155, kV at
// 161, mA at 163, milliseconds at 165, angle at 171.
RadioInfo PanoRecord(int program, int angle, int ms)
{
  RadioInfo r = {};
  StampRadioInfo(&r);
  r.panoramic = 1;
  Put16(r, 155, (int16_t)program);
  Put16(r, 161, 70);
  Put16(r, 163, 8);
  Put32(r, 165, ms);
  Put16(r, 171, (int16_t)angle);
  return r;
}

}  // namespace

TEST(RadioPrintView, PanoramicCaptionLines)
{
  // Times are rounded to the nearest second: 1499 ms gives 1s, 1500 gives 2s and 500 gives 1s.
  // Whether the angle is written depends on the program: program 3 shows -7 but leaves out 5,
  // program 4 writes +3 with its sign, program 12 writes 0 with a leading blank, and program 0
  // leaves out -7.
  struct Case {
    int program, angle, ms, name;   /* name: the table's entry, -1 none */
    // The text after the program's name; when name is -1 it is the whole first line.
    const char *rest;
  } cases[] = {
    {3, -7, 12000, 3, "-7 - ( 70kV 08mA 12s )"},
    {3, 5, 12000, 3, " - ( 70kV 08mA 12s )"},
    {4, 3, 1499, 4, "+3 - ( 70kV 08mA 1s )"},
    {12, 0, 1500, 12, " 0 - ( 70kV 08mA 2s )"},
    {0, -7, 500, 0, " - ( 70kV 08mA 1s )"},
    {25, 0, 1000, -1, " - ( 70kV 08mA 1s )"},
    {0x0B00, 0, 1000, 11, " - ( 70kV 08mA 1s )"},   /* bytes exchanged: 11 */
  };
  for (const Case &c : cases) {
    RadioInfo r = PanoRecord(c.program, c.angle, c.ms);
    char line1[PANO_PRINT_LINE], line2[PANO_PRINT_LINE];
    ASSERT_TRUE(FormatPanoPrintLines(&r, line1, line2)) << c.program;
    EXPECT_EQ(std::string(c.name >= 0 ? PanoProgramNames[c.name] : "") + c.rest, line1) << c.program;
    EXPECT_STREQ("Adult - Size:1 - Arch type:1 ", line2);
  }
  // Formatting changes the record it is given: 0x0B00 has its bytes exchanged to 0x000B, which is
  // 11, and that value is stored back at offset 155.
  RadioInfo swapped = PanoRecord(0x0B00, 0, 1000);
  char a[PANO_PRINT_LINE], b[PANO_PRINT_LINE];
  FormatPanoPrintLines(&swapped, a, b);
  int16_t kept;
  memcpy(&kept, (uint8_t *)&swapped + 155, 2);
  EXPECT_EQ(11, kept) << "the record keeps the exchanged value";

  // Byte 158 set to 1 turns Adult into Child. Byte 159 is printed plus one, so 2 reads Size:3,
  // just as 0 read Size:1 above. A 9 in byte 160 prints as type 1, the same as 0.
  RadioInfo child = PanoRecord(0, 0, 1000);
  ((uint8_t *)&child)[158] = 1;
  ((uint8_t *)&child)[159] = 2;
  ((uint8_t *)&child)[160] = 9;
  FormatPanoPrintLines(&child, a, b);
  EXPECT_STREQ("Child - Size:3 - Arch type:1 ", b);

  // The buffer a still holds the child's first line here, so the empty string shows that a refused
  // record also clears the caller's text.
  RadioInfo none = {};
  EXPECT_FALSE(FormatPanoPrintLines(&none, a, b)) << "no exposure data";
  EXPECT_STREQ("", a);
}

TEST(RadioPrintView, ANeutralTableIsTheIdentityAndTheRecordsSettingsApply)
{
  uint8_t neutral[256], negative[256];
  BuildPrintToneTable(NULL, NULL, neutral);
  // Steps of 51 sample 0, 51, 102, 153, 204 and 255, so both ends of the table are covered.
  for (int i = 0; i < 256; i += 51) EXPECT_EQ(i, neutral[i]);
  RadioInfo r = {};
  // The zeroed record needs its gamma set by hand; with the negative flag the two ends change
  // places, 0 to 255 and 255 to 0.
  r.gamma = 100;
  r.flags = RADIO_FLAG_NEGATIVE;
  BuildPrintToneTable(&r, NULL, negative);
  EXPECT_EQ(255, negative[0]);
  EXPECT_EQ(0, negative[255]);
}

namespace {

// Grey levels of the test picture, indexed by x / 100. AddRecord makes it 400 pixels wide, so the
// index runs from 0 to 3; a wider picture needs more entries.
const int kBands[4] = {0, 85, 170, 255};

/* A workspace of panes 200, 190, 191, 801-804 over a general X-ray array. */
class RadioPrintViewTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    // Ends the module before starting it, so that state left by an earlier test does not reach
    // this one. A failed assert in SetUp skips the test body, but TearDown still runs.
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
    inst_.reset(new TestInstallation("radio-print-view"));
    ASSERT_EQ(1, WriteProfileSetting("RVG", "Imprimante", "PDF, CUPS:PDF"));
    workspace_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 800, 600, NULL, NULL, NULL, NULL);
    // For a child window the menu argument is its control id, which is how Show finds the pane
    // again with GetDlgItem.
    for (int id : {200, 190, 191, 801, 802, 803, 804})
      CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 160, 120, workspace_, (HMENU)(INT_PTR)id, NULL, NULL);
    GetRadioModuleState()->workspaceWnd = workspace_;
  }
  // Undoes SetUp in reverse. Destroying the workspace destroys its child panes too, and the base
  // class is torn down last.
  void TearDown() override
  {
    DestroyWindow(workspace_);
    RadioModuleTerm();
    inst_.reset();
    ScriptedTest::TearDown();
  }
  // Appends a record with a four-band picture and returns its index. The texts are fixed-width
  // fields without a terminator: date must supply 10 characters and zone 2, while comment is
  // padded with blanks and cut at 15.
  int AddRecord(const char *date, const char *zone, const char *comment)
  {
    RadioInfo r = {};
    StampRadioInfo(&r);
    memcpy(r.date, date, 10);
    memcpy(r.zone, zone, 2);
    memset(r.comment, ' ', sizeof r.comment);
    memcpy(r.comment, comment, strlen(comment) < 15 ? strlen(comment) : 15);
    r.gamma = 100;
    RadioHandles h = {};
    h.image = Make(400, 200, 8, [](int x, int, int) { return kBands[x / 100]; });
    RadioArray &a = GetRadioModuleState()->radioGeneral;
    // EXPECT and not ASSERT, since a gtest ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(RadioArrayAppend(a, &r, &h));
    return a.count - 1;
  }
  // Puts a record in a pane through two window properties: the array's handle and the index. Index
  // 0 is stored as a NULL handle, which reads the same as an absent property, so the tests empty a
  // pane by removing the records property.
  void Show(int pane, int index)
  {
    HWND w = GetDlgItem(workspace_, pane);
    SetPropA(w, MAKEINTATOM(RADIO_PROP_RECORDS), GetRadioModuleState()->radioGeneral.records);
    SetPropA(w, MAKEINTATOM(RADIO_PROP_INDEX), (HANDLE)(INT_PTR)index);
  }
  // Sets up the answer to the layout dialog, so it has to be called before the print call that
  // raises it. The handler runs after this method has returned, which is why pair is captured by
  // value.
  void Ok(bool pair = false)
  {
    DialogScript_Expect(IDD_PRINT_LAYOUT, [pair](HWND dlg) {
      if (pair) SendDlgItemMessageA(dlg, IDC_LAYOUT_PAIR, BM_CLICK, 0, 0);
      SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0);
    }, 0);
  }
  /* Prints the view with dialog 772 answered OK (the pair ticked when
   * asked); the PDF's path, "" when none came. */
  std::string PrintWithOk(const char *name, bool pair = false)
  {
    TestPrinterOutput out(name);
    EXPECT_TRUE(out.Ready()) << out.Problem();
    // An ASSERT can't leave a function returning a string, so the failure is recorded above and
    // the empty path tells the caller that nothing was printed.
    if (!out.Ready()) return "";
    Ok(pair);
    PrintRadioView(workspace_);
    return out.WaitForPdf();
  }
  std::unique_ptr<TestInstallation> inst_;
  HWND workspace_ = NULL;
};

}  // namespace

TEST_F(RadioPrintViewTest, TheSingleImagePrintsWithItsCaptionsAndCancelPrintsNothing)
{
  int i = AddRecord("12/03/2024", "16", "Carie distale");
  Show(200, i);
  GetRadioModuleState()->displayMode = 0;
  {
    std::string pdf = PrintWithOk("radio-view-single");
    ASSERT_FALSE(pdf.empty());
    std::string text = PdfText(pdf);
    EXPECT_NE(std::string::npos, text.find("12/03/2024")) << text;
    EXPECT_NE(std::string::npos, text.find("Carie distale")) << text;
    EXPECT_NE(std::string::npos, text.find("16")) << text;
  }
  {
    TestPrinterOutput out("radio-view-cancel");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    DialogScript_Expect(IDD_PRINT_LAYOUT, [](HWND dlg) { SendDlgItemMessageA(dlg, IDCANCEL, BM_CLICK, 0, 0); }, 0);
    // Taken before printing, so that the check after the cancel can tell whether the cursor was
    // put back.
    HCURSOR before = GetCursor();
    PrintRadioView(workspace_);
    EXPECT_EQ(0, out.JobsSince());
    EXPECT_TRUE(IsWindowEnabled(workspace_)) << "the view is enabled again";
    EXPECT_EQ(before, GetCursor());
  }
  /* No current image: no dialog, nothing printed. */
  RemovePropA(GetDlgItem(workspace_, 200), MAKEINTATOM(RADIO_PROP_RECORDS));
  // No dialog answer is set up before this call, because none should be asked for.
  PrintRadioView(workspace_);
}

TEST_F(RadioPrintViewTest, ThePairComparisonAndBitewingsPrintEachImagesCaptions)
{
  int a = AddRecord("01/02/2023", "11", "Avant");
  int b = AddRecord("05/06/2024", "21", "Apres");
  Show(200, a);
  GetRadioModuleState()->displayMode = 0;
  {
    std::string text = PdfText(PrintWithOk("radio-view-pair", true));
    size_t first = text.find("01/02/2023 - 11");
    // This must be an ASSERT: npos + 1 wraps to 0, so after a failed first search the second would
    // start again from the beginning. Starting at first + 1 makes the second search need another
    // copy of the caption.
    ASSERT_NE(std::string::npos, first) << text;
    EXPECT_NE(std::string::npos, text.find("01/02/2023 - 11", first + 1)) << "before and after: " << text;
    EXPECT_NE(std::string::npos, text.find("Image")) << "the reference image's caption: " << text;
  }
  // Empties pane 200, so the comparison's two dates can come only from panes 190 and 191.
  RemovePropA(GetDlgItem(workspace_, 200), MAKEINTATOM(RADIO_PROP_RECORDS));
  Show(190, a);
  Show(191, b);
  GetRadioModuleState()->displayMode = 1;
  {
    std::string text = PdfText(PrintWithOk("radio-view-compare"));
    EXPECT_NE(std::string::npos, text.find("01/02/2023")) << text;
    EXPECT_NE(std::string::npos, text.find("05/06/2024")) << text;
  }
  /* Bitewings with an empty tile. */
  Show(801, a);
  // Tiles 802 and 804 stay empty. Finding the text of record b shows that printing goes on past an
  // empty tile.
  Show(803, b);
  GetRadioModuleState()->displayMode = 2;
  {
    std::string pdf = PrintWithOk("radio-view-bitewing");
    // The document's name is looked for in the PDF's properties, the captions in its page text.
    std::string text = PdfText(pdf), info = PdfInfo(pdf);
    EXPECT_NE(std::string::npos, info.find("bite-wing")) << "the document is named by string 31082: " << info;
    EXPECT_NE(std::string::npos, text.find("Apres")) << text;
  }
}
