/* The image print engine: the tone texts, tiles and palette as tables, the
 * entry points on the tests' printer ("PDF", tests/support/PrintSupport.h)
 * read back from their PDF (text and rendered page), the printer's failures
 * through the seam on its device context, and a cancel while spooling.
 *
 * The fixture X-ray is 8-bit, 400 x 200, four vertical bands of grey 0, 85,
 * 170 and 255; the page's rectangles are printer pixels (300 dpi here). */
#include <gtest/gtest.h>

#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/core/Dib.h"
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"
#include "tests/support/TestDibs.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/FakePatientNames.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The levels lie 85 apart, so a sample that Near accepts within 12 can only belong to one band.
// They also mirror: through 255 - v the row reads 255, 170, 85, 0, which is what a negative print
// must show.
const int kBands[4] = {0, 85, 170, 255};

// The caller owns the picture and releases it with GlobalFree. The width of 400 is tied to kBands:
// x / 100 runs from 0 to 3, and a wider picture would index past the table.
HDIB BandedXray(void)
{
  return Make(400, 200, 8, [](int x, int, int) { return kBands[x / 100]; });
}

// The caller's table must hold 256 bytes, one for each value an 8-bit pixel can take.
void Identity(uint8_t *table)
{
  for (int i = 0; i < 256; i++) table[i] = (uint8_t)i;
}
void Negative(uint8_t *table)
{
  for (int i = 0; i < 256; i++) table[i] = (uint8_t)(255 - i);
}

// Every test gets its own installation with practice letterhead and patient names. The job state
// and the device seam are global to the process, so both ends of a test put them back; otherwise
// one test's cancel or fake printer would reach the next.
class RadioPrintTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst_.reset(new TestInstallation("radio-print"));
    std::string data = inst_->Folder("data");
    inst_->Setting("DataDir", data);
    TestInstallation::WritePracticeFile(data, {"Cabinet des Tilleuls"});
    // The path is joined without a separator, so Folder must answer one that ends in a backslash.
    // Ligne0 to Ligne2 print as one header line and address plus telephone as another; with the
    // practice name that makes the three lines by which the print tests expect the rectangle to
    // move.
    std::string practice = data + "CABINET1.INI";
    WritePrivateProfileStringA("Identite", "Ligne0", "Dr Claire Morel", practice.c_str());
    WritePrivateProfileStringA("Identite", "Ligne1", "Chirurgien-dentiste", practice.c_str());
    WritePrivateProfileStringA("Identite", "Ligne2", "Omnipratique", practice.c_str());
    WritePrivateProfileStringA("Identite", "Adresse", "12 rue des Lilas 69003 Lyon", practice.c_str());
    WritePrivateProfileStringA("Identite", "Telephone", "04 78 00 00 00", practice.c_str());
    // Two spellings of the patient, so a test can tell which one was printed: the cases with agree
    // at 1 expect DURAND-LEFEBVRE Paul-Henri, those with 0 expect DURAND Paul.
    SetFakePatientNames("DURAND", "Paul", "DURAND-LEFEBVRE", "Paul-Henri", 1);
    PatientNameLink source = {FakePatientNameFields, NULL};
    SetPatientNameLink(&source);
    ResetPrintJobState();
  }
  void TearDown() override
  {
    // TearDown also runs after an ASSERT has left a test early, and the cancel test relies on this
    // line alone to take its seam away.
    SetPrinterDcSeam(NULL);
    SetPatientNameLink(NULL);
    ResetPrintJobState();
    // The reverse of SetUp: the installation goes while the base fixture is still up.
    inst_.reset();
    ScriptedTest::TearDown();
  }
  std::unique_ptr<TestInstallation> inst_;
};

/* Printer geometry: device pixels to pixels of a page rendered at `dpi`. */
struct PageMap {
  // GDI counts printer pixels from the corner of the printable area, while the rendered page
  // starts at the corner of the paper, hence the physical offsets.
  int offsetX, offsetY, dpiX, dpiY, dpi;
  // Multiplying before dividing keeps the precision of the integers. With no offset, x = 400 at
  // 300 dpi becomes 400 * 100 / 300 = 133 on a page rendered at 100 dpi.
  int X(int x) const { return (x + offsetX) * dpi / dpiX; }
  int Y(int y) const { return (y + offsetY) * dpi / dpiY; }
};
// The `dpi` given here must be the one later passed to RenderPdfPage, or the samples land
// elsewhere on the page. The device context serves only to read the metrics.
PageMap MapOfDefaultPrinter(int dpi)
{
  HDC dc = CreateDCA("WINSPOOL", "PDF", NULL, NULL);
  PageMap m = {GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, LOGPIXELSX),
               GetDeviceCaps(dc, LOGPIXELSY), dpi};
  DeleteDC(dc);
  return m;
}

/* The grey (or colour) in the middle of each band of a picture printed into
 * `drawn` (printer pixels), sampled on the rendered page. */
void BandColours(const PdfRaster &page, const PageMap &map, const RECT &drawn, uint8_t out[4][3])
{
  int y = map.Y((drawn.top + drawn.bottom) / 2);
  for (int b = 0; b < 4; b++) {
    // The odd eighths of the width are the band centres, away from edges where scaling blends two
    // greys. For a rectangle from 400 to 2000 they are 600, 1000, 1400 and 1800. `drawn` must be
    // the rectangle as the print left it, not as it was asked.
    int x = map.X(drawn.left + (drawn.right - drawn.left) * (2 * b + 1) / 8);
    memcpy(out[b], page.At(x, y), 3);
  }
}

// Allows for small shifts of grey between the printer, the PDF and its rendering, far below the 85
// between two bands.
bool Near(int a, int b) { return abs(a - b) <= 12; }

/* One 9-pt text line of the printer, its frame included. */
int LineOfDefaultPrinter(void)
{
  HDC dc = CreateDCA("WINSPOOL", "PDF", NULL, NULL);
  // MulDiv rounds to nearest where a plain division would truncate: at 300 dpi 9 * 300 / 72 is
  // 37.5, so 38, and the frame makes it 39.
  int line = MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72) + 1;
  DeleteDC(dc);
  return line;
}

/* The PDF of a print that answered `bits`. A failed print sends nothing to
 * the scheduler: it fails here at once, with what failed, rather than
 * waiting for a PDF that cannot come. */
std::string PdfOf(TestPrinterOutput &out, int bits)
{
  // The answer is a set of bits, so several failures can come together; the table lets the message
  // name each of them.
  static const struct {
    int bit;
    const char *what;
  } kBits[] = {{RADIO_PRINT_NOTHING, "nothing to print"}, {RADIO_PRINT_NO_PRINTER, "no printer"},
               {RADIO_PRINT_NO_NEXTBAND, "no NEXTBAND"},  {RADIO_PRINT_BANDINFO, "BANDINFO"},
               {RADIO_PRINT_PIXELS, "pixels"},            {RADIO_PRINT_STARTDOC, "StartDoc refused"},
               {RADIO_PRINT_ABORTPROC, "SetAbortProc"},   {RADIO_PRINT_STARTPAGE, "StartPage"},
               {RADIO_PRINT_ENDPAGE, "EndPage"},          {RADIO_PRINT_ENDDOC, "EndDoc"},
               {RADIO_PRINT_NO_BAND, "no band"},          {RADIO_PRINT_BUSY, "a job runs"}};
  if (!bits) return out.WaitForPdf();
  std::string what;
  // A comma goes before every name but the first: StartPage with EndDoc reads "StartPage, EndDoc".
  for (const auto &b : kBits)
    if (bits & b.bit) what += std::string(what.empty() ? "" : ", ") + b.what;
  // ADD_FAILURE records the failure without leaving the function; the empty name returned next is
  // what makes the caller's ASSERT_FALSE(pdf.empty()) stop the test.
  ADD_FAILURE() << "the print answered " << bits << " (" << what << "): no PDF to wait for";
  return "";
}

}  // namespace

TEST(RadioPrintTables, ToneTextsTilesAndPalette)
{
  // Gamma is in hundredths and written with a decimal comma, 120 giving 1,20. Both 100 and 0 count
  // as no gamma and add nothing, and "Lin." stands only when contrast and brightness are both 0.
  struct {
    int contrast, brightness, gamma;
    const char *text;
  } tones[] = {{0, 0, 100, " Lin."}, {0, 0, 0, " Lin."}, {-5, 0, 100, " C-5 L0 "}, {0, 12, 100, " C0 L12 "},
               {0, 0, 120, " Lin. G:1,20"}, {3, -2, 250, " C3 L-2  G:2,50"}};
  for (const auto &t : tones) {
    char text[64];
    FormatToneText(MakeToneWord(t.contrast, t.brightness, t.gamma), text);
    EXPECT_STREQ(t.text, text) << t.contrast << " " << t.brightness << " " << t.gamma;
  }
  // Brightness is left at 0 by the initialiser, so the word must equal the one built from -5, 0
  // and 120.
  RadioInfo record = {};
  record.contrast = -5;
  record.gamma = 120;
  EXPECT_EQ(MakeToneWord(-5, 0, 120), ToneWordOf(&record));

  /* bytes / 64000 + 1 asks n x n tiles; the last column and row take the remainder. */
  struct {
    // For 400 x 400 at 8 bits, 160000 / 64000 + 1 asks 3 tiles, which a 2 x 2 grid covers. At 24
    // bits, 480000 bytes ask 8, so 3 x 3, with tiles of 133 and a last one of 134.
    int w, h, depth, n, tile, last;
  } tiles[] = {{400, 400, 8, 2, 200, 200}, {400, 400, 24, 3, 133, 134}, {100, 100, 8, 1, 100, 100}, {1000, 1000, 8, 4, 250, 250},
               {401, 401, 8, 2, 200, 201}};
  for (const auto &t : tiles) {
    PrintTilePlan plan = PlanPrintTiles(t.w, t.h, t.depth);
    EXPECT_EQ(t.n, plan.n) << t.w << "x" << t.h << "x" << t.depth;
    EXPECT_EQ(t.tile, plan.tileWidth);
    EXPECT_EQ(t.tile, plan.tileHeight);
    EXPECT_EQ(t.last, plan.lastWidth);
    // All tiles but the last share one width, so 2 * 133 + 134 must give back 400; a smaller sum
    // would mean columns lost at the right edge.
    EXPECT_EQ((t.n - 1) * t.tile + t.last, t.w) << "every column printed";
  }

  RGBQUAD palette[256];
  BuildPrintPseudoPalette(palette);
  // The two ends stay black and white, outside the colours, so the darkest and lightest parts of a
  // picture keep their look. Neighbours such as 63 and 64, or 127 and 128, are listed to pin the
  // joins between the ramps.
  struct {
    int index, r, g, b;
  } entries[] = {{0, 0, 0, 0}, {63, 255, 0, 0}, {64, 255, 0, 0}, {127, 170, 255, 0}, {128, 170, 255, 0}, {192, 0, 127, 255}, {255, 255, 255, 255}};
  for (const auto &e : entries) {
    EXPECT_EQ(e.r, palette[e.index].rgbRed) << e.index;
    EXPECT_EQ(e.g, palette[e.index].rgbGreen) << e.index;
    EXPECT_EQ(e.b, palette[e.index].rgbBlue) << e.index;
  }
}

TEST_F(RadioPrintTest, PrintRadioPrintsTheHeaderCaptionAndBandsOnTheDefaultPrinter)
{
  PageMap map = MapOfDefaultPrinter(100);
  const int kLine = LineOfDefaultPrinter();
  // Each case changes one thing at a time: the spelling of the patient, the lookup table, the
  // pseudo-colours or the tone caption. The name also serves as document title and output name.
  struct Case {
    const char *name;
    int agree, negative, pseudo;
    uint32_t tone;
    const char *patient, *toneText;
  } cases[] = {
      {"radio-index", 1, 0, 0, MakeToneWord(-5, 0, 100), "Patient: DURAND-LEFEBVRE Paul-Henri", "C-5 L0"},
      {"radio-fiche", 0, 0, 0, MakeToneWord(0, 0, 120), "Patient: DURAND Paul", "Lin. G:1,20"},
      {"radio-negatif", 1, 1, 0, MakeToneWord(0, 0, 100), "Patient: DURAND-LEFEBVRE", "Lin."},
      {"radio-pseudo", 1, 0, 1, MakeToneWord(0, 0, 100), "Patient: DURAND-LEFEBVRE", "Lin."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TheFakePatient().agree = c.agree;
    TestPrinterOutput out(c.name);
    ASSERT_TRUE(out.Ready()) << out.Problem();
    HDIB xray = BandedXray();
    uint8_t table[256];
    c.negative ? Negative(table) : Identity(table);
    // Declared inside the loop because PrintRadio moves the rectangle it is given; a shared one
    // would slide further down the page with each case.
    RECT rect = {400, 600, 2000, 1400};
    int bits = PrintRadio(xray, table, &rect, c.tone, c.pseudo, c.name, "12/03/2024", "Dent 36",
                          "Contr\xF4le apr\xE8s soin", NULL, NULL, NULL, NULL);
    /* Three practice lines move the rectangle, patient and caption lines its top. */
    EXPECT_EQ(600 + 3 * kLine + 2 * kLine, rect.top);
    // The bottom moves by the practice lines only, so the picture loses two lines of height. With
    // a line of 39 the top goes from 600 to 795 and the bottom from 1400 to 1517.
    EXPECT_EQ(1400 + 3 * kLine, rect.bottom);
    // The tone captions pass through the global job state, so a value left behind would show up
    // under the next print.
    EXPECT_EQ(0, GetPrintJobState()->toneCaptions) << "cleared when the entry point returns";
    EXPECT_EQ(0u, GetPrintJobState()->tone[0]);
    std::string pdf = PdfOf(out, bits);
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(std::string::npos, PdfInfo(pdf).find("A4")) << PdfInfo(pdf);
    EXPECT_EQ(1, PdfPages(pdf));
    std::string text = PdfText(pdf);
    for (const char *expected : {"Cabinet des Tilleuls", "Dr Claire Morel Chirurgien-dentiste Omnipratique",
                                 "12 rue des Lilas 69003 Lyon 04 78 00 00 00", c.patient, c.toneText})
      EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
    // The captions go in as ANSI bytes, where F4 and E8 are accented letters, while the text read
    // from the PDF is UTF-8; without the conversion the search would miss them.
    EXPECT_NE(std::string::npos, text.find(Utf8FromAnsi("12/03/2024 - Dent 36 - Contr\xF4le apr\xE8s soin"))) << text;

    PdfRaster page;
    ASSERT_TRUE(RenderPdfPage(pdf, 100, &page));
    uint8_t colours[4][3];
    BandColours(page, map, rect, colours);
    for (int b = 0; b < 4; b++) {
      if (c.pseudo) continue;
      int grey = c.negative ? 255 - kBands[b] : kBands[b];
      for (int ch = 0; ch < 3; ch++) EXPECT_TRUE(Near(grey, colours[b][ch])) << "band " << b << ": " << (int)colours[b][ch];
    }
    if (c.pseudo) {
      EXPECT_TRUE(Near(0, colours[0][0]) && Near(0, colours[0][1]) && Near(0, colours[0][2])) << "0 prints black";
      EXPECT_TRUE(Near(255, colours[3][0]) && Near(255, colours[3][1]) && Near(255, colours[3][2])) << "255 prints white";
      // Near 85 the palette keeps red high and blue at 0, as its entries 64 and 127 show. A grey
      // has equal channels, so a gap above 100 between red and blue can only come from the
      // pseudo-colours.
      EXPECT_TRUE(abs(colours[1][0] - colours[1][2]) > 100) << "85 prints in colour";
    }
    /* Above the picture, the page is not the picture's. */
    const uint8_t *above = page.At(map.X(rect.left + 50), map.Y(rect.top - 5 * kLine - 10));
    // Five lines above the moved top is the 600 where the rectangle began; ten more pixels give
    // 590, just over the header.
    EXPECT_GT(above[0], 200) << "the page above the header stays white";
    GlobalFree(xray);
  }
}

// Each block prints one layout under its own output name and ends its objects before the next
// begins. The bands tell by their order which table a tile went through: dark to light for
// identity, light to dark for negative.
TEST_F(RadioPrintTest, PairQuadAndStatusesPrintEachImageInItsPlace)
{
  PageMap map = MapOfDefaultPrinter(100);
  uint8_t identity[256], negative[256];
  Identity(identity);
  Negative(negative);
  {
    SCOPED_TRACE("the same image twice, A the reference");
    TestPrinterOutput out("paire");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    HDIB xray = BandedXray();
    RECT a = {200, 500, 1200, 1000}, b = {1250, 500, 2250, 1000};
    // Both sides get the same handle and the same negative table, so any difference on the page
    // comes from the last argument, which makes A the reference: it keeps its own greys and its
    // third caption is replaced.
    std::string pdf = PdfOf(out, PrintRadioPair(xray, negative, &a, MakeToneWord(0, 0, 100), "01/02/2024", "Dent 11", "avant", xray, negative,
                                                &b, MakeToneWord(4, 0, 100), "01/03/2024", "Dent 11", "apr\xE8s", "RAD:paire", 1));
    ASSERT_FALSE(pdf.empty());
    std::string text = PdfText(pdf);
    EXPECT_NE(std::string::npos, text.find(Utf8FromAnsi("01/02/2024 - Dent 11 - Image de r\xE9""f\xE9rence"))) << text;
    EXPECT_NE(std::string::npos, text.find("*")) << text;
    EXPECT_NE(std::string::npos, text.find("C4 L0")) << text;
    EXPECT_EQ(std::string::npos, text.find("avant")) << "the reference's third text gives way";
    PdfRaster page;
    ASSERT_TRUE(RenderPdfPage(pdf, 100, &page));
    uint8_t ca[4][3], cb[4][3];
    BandColours(page, map, a, ca);
    BandColours(page, map, b, cb);
    EXPECT_TRUE(Near(0, ca[0][0]) && Near(255, ca[3][0])) << "A keeps its own greys";
    EXPECT_TRUE(Near(255, cb[0][0]) && Near(0, cb[3][0])) << "B prints through its table";
    // The colour table follows the 40-byte header at 4 bytes an entry, so this is the blue byte of
    // entry 1. The grey ramp holds 1 there; the negative table written into the caller's picture
    // would have left 254.
    uint8_t pixels = ((uint8_t *)GlobalLock(xray))[40 + 4 * 1];
    GlobalUnlock(xray);
    EXPECT_EQ(1, pixels) << "the caller's picture keeps its colour table";
    GlobalFree(xray);
  }
  {
    SCOPED_TRACE("four images");
    TestPrinterOutput out("quad");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    // The third picture is missing on purpose, though its rectangle, table and caption are given:
    // the engine must skip the tile and still print the fourth in its own place.
    HDIB x[4] = {BandedXray(), BandedXray(), NULL, BandedXray()};
    const uint8_t *tables[4] = {identity, negative, identity, identity};
    RECT rects[4] = {{200, 500, 1200, 1000}, {1250, 500, 2250, 1000}, {200, 1100, 1200, 1600}, {1250, 1100, 2250, 1600}};
    uint32_t tones[4] = {MakeToneWord(0, 0, 100), MakeToneWord(0, 0, 100), 0, MakeToneWord(0, 0, 150)};
    const char *mains[4] = {"Dent 16", "Dent 26", "Dent 36", "Dent 46"};
    std::string pdf = PdfOf(out, PrintRadioQuad(x, tables, rects, tones, mains, NULL, NULL, "RAD:bitewing"));
    ASSERT_FALSE(pdf.empty());
    std::string text = PdfText(pdf);
    for (const char *t : {"Dent 16", "Dent 26", "Dent 46", "G:1,50"}) EXPECT_NE(std::string::npos, text.find(t)) << t << text;
    EXPECT_EQ(std::string::npos, text.find("Dent 36")) << "a missing image leaves its tile empty, caption included";
    PdfRaster page;
    ASSERT_TRUE(RenderPdfPage(pdf, 100, &page));
    uint8_t c1[4][3], c2[4][3];
    BandColours(page, map, rects[1], c1);
    BandColours(page, map, rects[2], c2);
    EXPECT_TRUE(Near(255, c1[0][0]) && Near(0, c1[3][0]));
    EXPECT_TRUE(Near(255, c2[0][0]) && Near(255, c2[3][0])) << "the empty tile stays white";
    for (HDIB d : x)
      if (d) GlobalFree(d);
  }
  {
    SCOPED_TRACE("fixed status of 20 tiles");
    TestPrinterOutput out("statut-fixe");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    HDIB x[20];
    RECT rects[20];
    char captions[20][12];
    for (int i = 0; i < 20; i++) {
      x[i] = BandedXray();
      // The negative table goes into the picture's own colours here, yet the page is expected dark
      // to light below: a fixed status does not print through the table its pictures carry.
      SetPrintColourTable(x[i], negative, 0);   /* the status prints each as it was taken */
      // Five tiles to a row, 440 apart and 400 wide, rows 500 apart. Tile 7 is column 2 of row 1,
      // so it runs from (1030, 900) to (1430, 1320).
      rects[i] = {150 + (i % 5) * 440, 400 + (i / 5) * 500, 150 + (i % 5) * 440 + 400, 400 + (i / 5) * 500 + 420};
      char text[16];
      // The two trailing spaces bring the text to exactly 12 characters, the width of a caption.
      // The copy leaves the terminator out, so the captions are fixed-width fields and not C
      // strings.
      snprintf(text, sizeof text, "%02d/05/2023  ", i + 1);
      memcpy(captions[i], text, 12);
    }
    std::string pdf = PdfOf(out, PrintStatusFix(x, rects, "14/06/2024", "Statut radiologique", captions));
    ASSERT_FALSE(pdf.empty());
    std::string text = PdfText(pdf);
    for (const char *t : {"14/06/2024", "01/05/2023", "20/05/2023", "Patient: DURAND-LEFEBVRE"})
      EXPECT_NE(std::string::npos, text.find(t)) << t << text;
    PdfRaster page;
    ASSERT_TRUE(RenderPdfPage(pdf, 100, &page));
    uint8_t c[4][3];
    RECT upper = rects[7];
    // Done on a copy, because the uncut bottom of rects[7] is still needed to find the band. The
    // sample row rises by half of the 60, from 1110 to 1080.
    upper.bottom -= 60;   /* above the date band */
    BandColours(page, map, upper, c);
    EXPECT_TRUE(Near(0, c[0][0]) && Near(255, c[3][0])) << "identity ramp";
    const uint8_t *band = page.At(map.X(rects[7].left + 5), map.Y(rects[7].bottom - 5));
    EXPECT_LT(band[0], 60) << "the date band is black";
    for (HDIB d : x) GlobalFree(d);
  }
  {
    SCOPED_TRACE("free status and Pentagon");
    TestPrinterOutput out("statut-libre");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    HDIB x[3] = {BandedXray(), BandedXray(), BandedXray()};
    const uint8_t *tables[3] = {identity, negative, identity};
    // One flag per tile: the third alone is asked in pseudo-colour, although it shares the
    // identity table with the first.
    int pseudo[3] = {0, 0, 1};
    RECT rects[3] = {{200, 500, 1000, 900}, {1100, 500, 1900, 900}, {200, 1000, 1000, 1400}};
    std::string pdf = PdfOf(out, PrintStatusSeries(x, tables, rects, "Mon statut", "Statut radiologique", 3, pseudo));
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(std::string::npos, PdfText(pdf).find("Mon statut"));
    PdfRaster page;
    ASSERT_TRUE(RenderPdfPage(pdf, 100, &page));
    uint8_t c1[4][3], c2[4][3];
    BandColours(page, map, rects[1], c1);
    BandColours(page, map, rects[2], c2);
    EXPECT_TRUE(Near(255, c1[0][0]) && Near(0, c1[3][0]));
    EXPECT_TRUE(abs(c2[1][0] - c2[1][2]) > 100) << "the pseudo-colour tile";
    for (HDIB d : x) GlobalFree(d);
  }
  {
    TestPrinterOutput out("pentagone");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    HDIB x[5] = {BandedXray(), BandedXray(), BandedXray(), NULL, BandedXray()};
    // Three tiles stacked in the middle, one to the left and one to the right of the centre; the
    // left one has no picture.
    RECT rects[5] = {{900, 400, 1500, 700}, {900, 710, 1500, 1010}, {900, 1020, 1500, 1320}, {290, 710, 890, 1010}, {1510, 710, 2110, 1010}};
    std::string pdf = PdfOf(out, PrintPentagon(x, rects, "Pentagon"));
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(std::string::npos, PdfText(pdf).find("Cabinet des Tilleuls"));
    for (HDIB d : x)
      if (d) GlobalFree(d);
  }
}

// The blocks depend on their order, since settings written here last until the end of the test:
// the case without a scan printer must come before the one that writes it.
TEST_F(RadioPrintTest, ScanAndLayoutPrintersComeFromTheProfile)
{
  HDIB xray = BandedXray();
  {
    TestPrinterOutput out("scan-sans");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    RECT rect = {100, 100, 1100, 600};
    EXPECT_EQ(RADIO_PRINT_NO_PRINTER, PrintScan(xray, &rect)) << "no scan printer: not the default one either";
    EXPECT_EQ(0, out.JobsSince());
  }
  {
    TestPrinterOutput out("scan");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    // The value is the printer's name, a comma, then its port.
    ASSERT_EQ(1, Zeruda_WriteProfile("ScanImp", "Imprimante", "PDF, CUPS:PDF", ZERUDA_PROFILE_PRINT));
    RECT rect = {100, 100, 1100, 600};
    std::string pdf = PdfOf(out, PrintScan(xray, &rect));
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(std::string::npos, PdfText(pdf).find("Patient")) << "a scan has no header";
  }
  {
    TestPrinterOutput out("radio-imprimante");
    ASSERT_TRUE(out.Ready()) << out.Problem();
    ASSERT_EQ(1, WriteProfileSetting("RVG", "Imprimante", "PDF, CUPS:PDF"));
    HDC dc = GetRadioPrinterDC();
    ASSERT_TRUE(dc != NULL);
    DeleteDC(dc);
    // Unlike the scan printer, a radio printer that cannot be opened is replaced, so the caller
    // still gets a device context to delete.
    ASSERT_EQ(1, WriteProfileSetting("RVG", "Imprimante", "Imprimante disparue, LPT1:"));
    dc = GetRadioPrinterDC();
    EXPECT_TRUE(dc != NULL) << "a printer no longer installed falls back to the default one";
    if (dc) DeleteDC(dc);
  }
  GlobalFree(xray);
}

TEST_F(RadioPrintTest, ADevModeStoredFortyBytesAKeyComesBackWhole)
{
  std::vector<uint8_t> mode(1200, 0);
  // The pattern passes through zero inside the data, at i = 73 where 73 * 7 + 1 is 512, so a
  // loader that took a zero byte for the end would be caught. The 300 bytes after it stay zero.
  for (int i = 0; i < 900; i++) mode[i] = (uint8_t)(i * 7 + 1);
  /* As the layout dialog stores it: the size, then 40 bytes a key, trailing zeros dropped. */
  WriteProfileSetting("RVG", "32ImpConfig00", "1200");
  // 900 bytes at 40 a key need 23 keys, the last with 20 bytes. Numbering starts at 01 because 00
  // holds the size.
  for (int k = 0; k < 23; k++) {
    char key[16], value[96] = "";
    snprintf(key, sizeof key, "32ImpConfig%2.2d", k + 1);
    // Each byte writes two digits and a terminator, which the next byte overwrites; a full key is
    // 80 digits, within the 96 of the buffer.
    for (int i = 0; i < 40 && k * 40 + i < 900; i++) snprintf(value + 2 * i, 3, "%2.2x", mode[k * 40 + i]);
    WriteProfileSetting("RVG", key, value);
  }
  int size = 0;
  HGLOBAL block = LoadPrinterDevMode("RVG", &size);
  ASSERT_TRUE(block != NULL);
  EXPECT_EQ(1200, size);
  // Compares all 1200 bytes, so the 300 zeros that were never stored must have been filled in by
  // the loader.
  EXPECT_EQ(0, memcmp(GlobalLock(block), mode.data(), 1200));
  GlobalUnlock(block);
  GlobalFree(block);

  /* A key of more than 80 digits discards it all; no size key clears the rest. */
  WriteProfileSetting("RVG", "32ImpConfig02", std::string(82, 'a').c_str());
  EXPECT_TRUE(LoadPrinterDevMode("RVG", &size) == NULL);
  WriteProfileSetting("RVG", "32ImpConfig00", NULL);
  EXPECT_TRUE(LoadPrinterDevMode("RVG", &size) == NULL);
  char value[8];
  EXPECT_EQ(1, ReadProfileString("RVG", "32ImpConfig01", value, sizeof value)) << "keys after a gap are not the set's";
}

namespace {

/* The seam's case: a banding printer whose escapes answer as told, pages
 * and documents refused as told; nothing reaches the scheduler. */
struct SeamCase {
  // The cases fill this by position, so the order of the fields matters. `nextBand` and `bandInfo`
  // are the answers to the support query, `bands` the number handed out, negative to make NEXTBAND
  // fail. In the second row 0 lets the real call through and any other value replaces its result.
  int banding, nextBand, bandInfo, bandInfoFails, bands;
  int setAbortProc, startDoc, startPage, endPage, endDoc, noPrinter;
} g_case;
// Counts the bands of one job. Set it to 0 before each print, or the next job finds its page
// already finished.
int g_bandsGiven;

int SeamCaps(HDC dc, int index) { return index == RASTERCAPS && g_case.banding ? GetDeviceCaps(dc, index) | RC_BANDING : GetDeviceCaps(dc, index); }
int SeamEscape(HDC dc, int escape, int, const void *in, void *out)
{
  // The engine asks for each escape before using it; every escape other than these two is answered
  // as unsupported.
  if (escape == QUERYESCSUPPORT) {
    int asked = *(const int *)in;
    return asked == NEXTBAND ? g_case.nextBand : asked == BANDINFO ? g_case.bandInfo : 0;
  }
  if (escape == BANDINFO) {
    if (g_case.bandInfoFails) return -1;
    ((PrintBandInfo *)out)->graphics = TRUE;
    return 1;
  }
  if (escape == NEXTBAND) {
    RECT *band = (RECT *)out;
    if (g_case.bands < 0) return -1;
    // An empty rectangle with a successful answer is how a banding driver says the page is
    // complete. With two bands the engine thus calls three times: upper half, lower half, empty.
    if (g_bandsGiven >= g_case.bands) {
      SetRectEmpty(band);
      return 1;
    }
    int h = GetDeviceCaps(dc, VERTRES) / g_case.bands;
    SetRect(band, 0, g_bandsGiven * h, GetDeviceCaps(dc, HORZRES), (g_bandsGiven + 1) * h);
    g_bandsGiven++;
    return 1;
  }
  return 0;
}
int SeamSetAbortProc(HDC dc, ABORTPROC proc) { return g_case.setAbortProc ? g_case.setAbortProc : SetAbortProc(dc, proc); }
int SeamStartDoc(HDC dc, const DOCINFOA *doc) { return g_case.startDoc ? g_case.startDoc : StartDocA(dc, doc); }
int SeamStartPage(HDC dc) { return g_case.startPage ? g_case.startPage : StartPage(dc); }
int SeamEndPage(HDC dc) { return g_case.endPage ? g_case.endPage : EndPage(dc); }
int SeamEndDoc(HDC dc)
{
  // StartDoc may have opened a real document, so it is aborted whatever the case says; the 1
  // returned in its place lets the engine believe the job was sent.
  AbortDoc(dc);
  return g_case.endDoc ? g_case.endDoc : 1;
}
HDC SeamDefault(void)
{
  if (g_case.noPrinter) return NULL;
  return CreateDCA("WINSPOOL", "PDF", NULL, NULL);
}

}  // namespace

TEST_F(RadioPrintTest, PrinterFailuresAnswerTheirBits)
{
  TestPrinterOutput out("seam");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  PrinterDcSeam seam = {SeamCaps, SeamEscape, SeamSetAbortProc, SeamStartDoc, SeamStartPage, SeamEndPage, SeamEndDoc, SeamDefault};
  SetPrinterDcSeam(&seam);
  // The eleven numbers follow the fields of SeamCase: a -1 in seventh place refuses StartDoc, in
  // eighth StartPage. When StartPage and EndDoc both fail both bits are expected, so the engine
  // must still end the document after a refused page.
  struct {
    const char *name;
    SeamCase c;
    int single, pair;
  } cases[] = {
      {"unbanded", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"banded in two bands", {1, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"banding without BANDINFO draws at once", {1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"no NEXTBAND", {1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0}, RADIO_PRINT_NO_NEXTBAND, RADIO_PRINT_NO_NEXTBAND},
      {"BANDINFO fails", {1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0}, RADIO_PRINT_BANDINFO, RADIO_PRINT_BANDINFO},
      {"no band", {1, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0}, RADIO_PRINT_NO_BAND, RADIO_PRINT_NO_BAND},
      {"StartDoc", {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0}, RADIO_PRINT_STARTDOC, RADIO_PRINT_STARTDOC},
      {"SetAbortProc", {0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0}, RADIO_PRINT_ABORTPROC, RADIO_PRINT_ABORTPROC},
      {"StartPage", {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0}, RADIO_PRINT_STARTPAGE, RADIO_PRINT_STARTPAGE},
      {"EndPage", {0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0}, RADIO_PRINT_ENDPAGE, RADIO_PRINT_ENDPAGE},
      {"EndDoc", {0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0}, RADIO_PRINT_ENDDOC, RADIO_PRINT_ENDDOC},
      {"StartPage and EndDoc", {0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0}, RADIO_PRINT_STARTPAGE | RADIO_PRINT_ENDDOC,
       RADIO_PRINT_STARTPAGE | RADIO_PRINT_ENDDOC},
      {"no printer", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, RADIO_PRINT_NO_PRINTER, RADIO_PRINT_NO_PRINTER},
  };
  uint8_t identity[256];
  Identity(identity);
  for (const auto &c : cases) {
    g_case = c.c;
    g_bandsGiven = 0;
    HDIB xray = BandedXray();
    RECT rect = {400, 600, 2000, 1400}, a = {200, 500, 1200, 1000}, b = {1250, 500, 2250, 1000};
    EXPECT_EQ(c.single, PrintRadio(xray, identity, &rect, 0, 0, "RAD:seam", "d", "t", "c", NULL, NULL, NULL, NULL)) << c.name;
    // The first print used up the bands; without this the pair would be told at once that its page
    // is complete.
    g_bandsGiven = 0;
    EXPECT_EQ(c.pair, PrintRadioPair(xray, identity, &a, 0, "a", NULL, NULL, xray, identity, &b, 0, "b", NULL, NULL, "RAD:seam", 0))
        << c.name << " (pair)";
    GlobalFree(xray);
  }
  SetPrinterDcSeam(NULL);
  EXPECT_EQ(0, out.JobsSince()) << "the seam's documents never reach the scheduler";
  RECT rect = {0, 0, 10, 10};
  EXPECT_EQ(RADIO_PRINT_NOTHING, PrintRadio(NULL, identity, &rect, 0, 0, "RAD:vide", NULL, NULL, NULL, NULL, NULL, NULL, NULL));
}

TEST_F(RadioPrintTest, APairWhoseCopyCannotBeMadeIsNotAnsweredAsPrinted)
{
  TestPrinterOutput out("paire-vide");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // Discarding frees the memory but keeps the handle, which is then not NULL yet cannot be locked.
  // That gets past a plain NULL test and makes the copy itself fail.
  HGLOBAL gone = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 64);
  gone = GlobalDiscard(gone);
  HDIB xray = BandedXray();
  uint8_t identity[256];
  Identity(identity);
  RECT a = {200, 500, 1200, 1000}, b = {1250, 500, 2250, 1000};
  // An answer of 0 would read as printed, so the failed copy must set a bit. No job may start
  // either, although the second picture is good.
  EXPECT_EQ(RADIO_PRINT_NOTHING,
            PrintRadioPair((HDIB)gone, identity, &a, 0, "a", NULL, NULL, xray, identity, &b, 0, "b", NULL, NULL, "RAD:x", 0));
  EXPECT_EQ(0, out.JobsSince());
  GlobalFree(gone);
  GlobalFree(xray);
}

namespace {

/* Pressed from a timer while the job sends its bands: a second print first
 * (refused), then the cancel button once the progress shows a percentage. */
struct CancelRun {
  // Starts at -1, a value no print answers, so a second print that was never tried cannot pass for
  // one that succeeded.
  int secondPrint = -1;
  std::string progress;
  bool pressed = false;
} g_cancel;
HDIB g_second;

int g_ticks, g_ticksWithWindow;
// A timer without a window is called from message dispatch, so this runs on the test's own thread,
// and only while the running job pumps its messages.
void CALLBACK PressCancel(HWND, UINT, UINT_PTR id, DWORD)
{
  g_ticks++;
  HWND window = GetPrintJobState()->abortWindow;
  if (window) g_ticksWithWindow++;
  if (!window || g_cancel.pressed) return;
  char text[128] = "";
  GetDlgItemTextA(window, IDC_RADIO_PRINT_PROGRESS, text, sizeof text);
  // A percentage in the text shows that the bands have started; pressing earlier would not test a
  // cancel in mid-job.
  if (!strchr(text, '%')) return;
  g_cancel.progress = text;
  RECT rect = {0, 0, 100, 100};
  // Asked before the button is pressed, while the first job still runs, since only then is the
  // busy answer due.
  g_cancel.secondPrint = PrintRadio(g_second, NULL, &rect, 0, 0, "RAD:second", NULL, NULL, NULL, NULL, NULL, NULL, NULL);
  g_cancel.pressed = true;
  // Posted rather than sent, so the click reaches the dialog through the job's own message pump,
  // as a user's would.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(window, IDCANCEL));
  KillTimer(NULL, id);
}

}  // namespace

TEST_F(RadioPrintTest, TheCancelButtonStopsTheJobBeforeTheSpooler)
{
  TestPrinterOutput out("annulation");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // Large enough for the job to last over several timer ticks: 3,000,000 bytes against the 80,000
  // of the banded picture.
  HDIB xray = Make(2000, 1500, 8, [](int x, int y, int) { return (x + y) & 255; });
  g_second = BandedXray();
  g_cancel = CancelRun();
  /* A banding printer (the progress moves band by band); the spooler's own
   * document, pages and end. */
  g_case = SeamCase{1, 1, 1, 0, 4, 0, 0, 0, 0, 0, 0};
  g_bandsGiven = 0;
  // The members left NULL fall back to the real calls. SeamEndDoc is not there to abort the
  // document, so the empty queue checked below is the engine's own doing.
  PrinterDcSeam seam = {SeamCaps, SeamEscape, NULL, NULL, NULL, NULL, NULL, NULL};
  SetPrinterDcSeam(&seam);
  UINT_PTR timer = SetTimer(NULL, 0, 10, PressCancel);
  RECT rect = {100, 200, 2300, 3300};
  int bits = PrintRadio(xray, NULL, &rect, 0, 0, "RAD:annulee", "d", NULL, NULL, NULL, NULL, NULL, NULL);
  // Needed when the button was never pressed; otherwise the callback has already removed the timer
  // and this call changes nothing.
  KillTimer(NULL, timer);
  EXPECT_TRUE(g_cancel.pressed) << "the job ended before the button was pressed " << g_ticks << " " << g_ticksWithWindow << " bands " << g_bandsGiven;
  // A cancel is no failure and sets no bit; a caller that must tell it from a finished print has
  // to read `cancelled`.
  EXPECT_EQ(0, bits) << "the bits gathered until the cancel";
  EXPECT_EQ(1, GetPrintJobState()->cancelled);
  EXPECT_EQ(RADIO_PRINT_BUSY, g_cancel.secondPrint) << "a print asked inside the running job";
  EXPECT_NE(std::string::npos, g_cancel.progress.find("%")) << g_cancel.progress;
  EXPECT_TRUE(GetPrintJobState()->abortWindow == NULL);
  EXPECT_EQ(0, out.JobsSince()) << "a cancelled document is given up";
  EXPECT_TRUE(out.PdfFiles().empty());
  GlobalFree(xray);
  GlobalFree(g_second);
}

TEST_F(RadioPrintTest, TheCancelWindowShowsTheProgressAndAnyCommandCancels)
{
  HWND dlg = GuiOpenDialog(IDD_RADIO_PRINT_ABORT, PrintAbortDlgProc, 0);
  ASSERT_TRUE(dlg != NULL);
  SendMessageA(dlg, RADIO_PRINT_MESSAGE_PROGRESS, 40, 0);
  EXPECT_EQ("Impression en cours : 40 %", GuiText(dlg, IDC_RADIO_PRINT_PROGRESS));
  GuiSaveScreenshot(dlg, "radio-impression-500");
  // Cleared first, so that the 1 read afterwards can only come from the click.
  GetPrintJobState()->cancelled = 0;
  GuiClick(dlg, IDCANCEL);
  EXPECT_EQ(1, GetPrintJobState()->cancelled);
  GuiClose(dlg);
}

namespace {
HGLOBAL Gray8ForSheet(int w, int h, const uint32_t *table) { return DibCreateGray8(w, h, table); }
}  // namespace

/* A scanned sheet of 1 bit, as the scanned-sheets page prints it: its
 * 8-bit copy (Dib1To8Bits through the bitmap library) printed by PrintScan
 * on the scan printer, read back from the PDF's pixels. */
TEST_F(RadioPrintTest, AOneBitSheetPrintsItsBlackAndWhiteThroughItsEightBitCopy)
{
  HGLOBAL sheet = TestDib(800, 1000, 1);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(sheet);
  const size_t stride = TestDibStride(800, 1);
  // The rows of the bitmap are stored from the bottom up, so rows 500 to 999 are the upper half. A
  // row of 800 bits takes 100 bytes, already a multiple of 4.
  for (int y = 500; y < 1000; y++) memset(TestDibBits(bi) + (size_t)y * stride, 0xFF, stride);   /* top half black */
  GlobalUnlock(sheet);
  FicheImagingLink link = {};
  link.createGray8 = Gray8ForSheet;
  // The conversion creates its 8-bit bitmap through this link, so it must be set before
  // Dib1To8Bits is called; it is global and is removed at the end.
  SetFicheImagingLink(&link);
  HGLOBAL copy = Dib1To8Bits(sheet);
  ASSERT_TRUE(copy != NULL);
  TestPrinterOutput out("scan-fiche");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  ASSERT_EQ(1, Zeruda_WriteProfile("ScanImp", "Imprimante", "PDF, CUPS:PDF", ZERUDA_PROFILE_PRINT));
  RECT rect = {0, 0, 800, 1000};
  const std::string pdf = PdfOf(out, PrintScan(copy, &rect));
  ASSERT_FALSE(pdf.empty());
  PdfRaster page;
  // At 20 dpi the 800 x 1000 rectangle covers about 53 x 67 pixels, so its black half gives far
  // more than the 20 asked for.
  ASSERT_TRUE(RenderPdfPage(pdf, 20, &page));
  /* somewhere dark (the black half) and the page's white around */
  int dark = 0, light = 0;
  for (int y = 0; y < page.height; y++)
    for (int x = 0; x < page.width; x++) {
      const uint8_t *p = page.At(x, y);
      // Blended pixels along the edges, between 60 and 200, count as neither dark nor light.
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) dark++;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) light++;
    }
  EXPECT_GT(dark, 20) << "the sheet's black half printed";
  EXPECT_GT(light, 20);
  SetFicheImagingLink(NULL);
  GlobalFree(copy);
  GlobalFree(sheet);
}
