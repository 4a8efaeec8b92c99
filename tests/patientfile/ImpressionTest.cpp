/* The patient file's print engine on the tests' printer ("PDF", Wine's
 * default printer, tests/support/PrintSupport.h): the default printer, a
 * job of two pages in the three styles read back from its PDF, cancelling,
 * no default printer, the font styles and the print-font dialog 8070. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/patientfile/Impression.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/PrintIds.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the print engine the way a print-out does: OuvreImpression starts the job, each page goes
// through StartPage, drawing and FinPage, and FermeImpression ends it. The job is shared state
// reached through TacheImpressionCourante and ImpressionDC, so it has to be closed before the next
// one. The font tests write style values into the IMPRESSION profile section, let PoliceStyle or
// the font dialog interpret them, and read back what was saved. Where a message box is expected,
// its answer is scripted before the call that raises it.
class ImpressionTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    LoadTestResources();
    inst_.reset(new TestInstallation("impression"));
  }
  void TearDown() override
  {
    // A test that stops at a failed ASSERT can leave its job open. It is closed while the test
    // installation still exists, so the next test starts without a current job.
    if (TacheImpressionCourante()) FermeImpression();
    inst_.reset();
    ScriptedTest::TearDown();
  }
  /* A style's stored value. */
  void Store(const char *key, const char *value)
  {
    ASSERT_EQ(1, Zeruda_WriteProfile("IMPRESSION", key, value, ZERUDA_PROFILE_PRINT));
  }
  std::string Stored(const char *key)
  {
    // The preset text comes back if the read leaves the buffer untouched, which tells a missing
    // key from a stored value in a failure message.
    char value[200] = "(absent)";
    Zeruda_ReadProfile("IMPRESSION", key, NULL, value, sizeof value, ZERUDA_PROFILE_PRINT);
    return value;
  }
  std::unique_ptr<TestInstallation> inst_;
};

/* Draws `text` at the top of the page in a style's font; the line's height. */
int WriteLine(HDC dc, int style, int fixe, int y, const char *text)
{
  LOGFONTA lf;
  // Without a font nothing has been selected or created yet, so returning here needs no cleanup.
  if (!PoliceStyle(NULL, &lf, style, fixe)) return -1;
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm;
  // Measured while the font is selected in the printer's context, so the height is in the
  // printer's own units and can be added directly to y.
  GetTextMetricsA(dc, &tm);
  TextOutA(dc, 100, y, text, lstrlenA(text));
  // The previous font goes back first: GDI does not delete a font that is still selected into a
  // device context.
  SelectObject(dc, old);
  DeleteObject(font);
  return tm.tmHeight;
}

}  // namespace

TEST_F(ImpressionTest, TheDefaultPrinterIsThePdfQueue)
{
  TestPrinterOutput out("defaut");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // One buffer holds three terminated strings at fixed distances of IMPRIMANTE_CHAMP: device,
  // driver and port.
  char triplet[IMPRIMANTE_TRIPLET];
  ASSERT_EQ(1, ImprimanteParDefaut(triplet));
  EXPECT_STREQ("PDF", triplet);
  EXPECT_STREQ("wineps.drv", triplet + IMPRIMANTE_CHAMP);
  EXPECT_STREQ("CUPS:PDF", triplet + 2 * IMPRIMANTE_CHAMP);
}

TEST_F(ImpressionTest, TwoPagesInTheThreeStylesComeOutAsAPdf)
{
  TestPrinterOutput out("deux-pages");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  HWND owner = GuiOpenDialog(IDD_IMPR_POLICES, NULL, 0);   /* any dialog stands for the print-out's */
  TacheImpression *job = OuvreImpression(owner);
  ASSERT_TRUE(job != NULL);
  EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner waits for the job";
  EXPECT_STREQ("PDF", job->device);
  // The job's page size is the printable area in device units, the same units the drawing
  // coordinates use.
  EXPECT_EQ(GetDeviceCaps(ImpressionDC(), HORZRES), job->largeurPage);
  EXPECT_EQ(GetDeviceCaps(ImpressionDC(), VERTRES), job->hauteurPage);
  HWND cancel = GuiFindWindow("#32770", "Impression sur PDF", 0);
  EXPECT_TRUE(cancel != NULL) << "the cancel window's title names the printer";
  if (cancel) GuiSaveScreenshot(cancel, "impression-annulation-8060");

  HDC dc = ImpressionDC();
  // No StartDoc is called here: OuvreImpression has already begun the document, and the caller
  // only opens and ends pages.
  ASSERT_GT(StartPage(dc), 0);
  int y = 100;
  y += WriteLine(dc, STYLE_TITRE, 0, y, "Fiche patient");
  // The accents and the dash (\x97) are Windows-1252 bytes. The PDF's text is compared in UTF-8,
  // hence Utf8FromAnsi in the checks below.
  y += WriteLine(dc, STYLE_TABLEAU, 0, y, "R\xE9\xE9valuation \x97 hygi\xE8ne bucco-dentaire");
  y += WriteLine(dc, STYLE_CONDENSE, 1, y, "Condens\xE9 fixe 0123456789");
  EXPECT_EQ(0, FinPage());
  ASSERT_GT(StartPage(dc), 0);
  WriteLine(dc, STYLE_TABLEAU, 1, 100, "Seconde page");
  EXPECT_EQ(0, FinPage());
  // Ends the document, so it must come before the wait for the PDF. It also enables the owner
  // again and removes both the cancel window and the current job.
  FermeImpression();
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(cancel));
  EXPECT_TRUE(TacheImpressionCourante() == NULL);
  GuiClose(owner);

  std::string pdf = out.WaitForPdf();
  ASSERT_FALSE(pdf.empty()) << "no PDF from the job";
  EXPECT_EQ(2, PdfPages(pdf));
  std::string text = PdfText(pdf);
  EXPECT_NE(std::string::npos, text.find("Fiche patient")) << text;
  EXPECT_NE(std::string::npos, text.find(Utf8FromAnsi("R\xE9\xE9valuation \x97 hygi\xE8ne bucco-dentaire"))) << text;
  EXPECT_NE(std::string::npos, text.find(Utf8FromAnsi("Condens\xE9 fixe 0123456789"))) << text;
  EXPECT_NE(std::string::npos, text.find("Seconde page")) << text;
}

TEST_F(ImpressionTest, CancellingAbortsTheDocument)
{
  TestPrinterOutput out("annulation");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  HWND owner = GuiOpenDialog(IDD_IMPR_POLICES, NULL, 0);
  ASSERT_TRUE(OuvreImpression(owner) != NULL);
  HDC dc = ImpressionDC();
  ASSERT_GT(StartPage(dc), 0);
  WriteLine(dc, STYLE_TITRE, 0, 100, "Jamais imprim\xE9");
  HWND cancel = GuiFindWindow("#32770", "Impression sur PDF", 0);
  ASSERT_TRUE(cancel != NULL);
  ASSERT_TRUE(GuiClick(cancel, IDCANCEL));
  // Cancelling only marks the job, which stays current. The print-out still has to notice it
  // through FinPage's non-zero result and then call FermeImpression.
  EXPECT_EQ(1, TacheImpressionCourante()->annule);
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the cancel gives the owner back at once";
  EXPECT_NE(0, FinPage()) << "the print-out stops at its next page end";
  FermeImpression();
  GuiClose(owner);
  EXPECT_EQ(0, out.JobsSince()) << "an aborted document never reaches the scheduler";
  EXPECT_TRUE(out.PdfFiles().empty());
}

TEST_F(ImpressionTest, NoDefaultPrinterIsSaidAndOpensNoJob)
{
  TestPrinterOutput out("sans-imprimante");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // The default printer is a setting shared with the other tests, so its name is kept here and put
  // back below.
  std::string device = DefaultPrinterDevice();
  SetDefaultPrinterDevice(NULL);
  char triplet[IMPRIMANTE_TRIPLET];
  EXPECT_EQ(0, ImprimanteParDefaut(triplet));
  // One answer is queued for each box expected: one for OuvreImpression, one for PoliceStyle.
  QxMsgScript_Answer(IDOK);
  EXPECT_TRUE(OuvreImpression(NULL) == NULL);
  QxMsgScript_Answer(IDOK);
  LOGFONTA lf;
  EXPECT_EQ(0, PoliceStyle(NULL, &lf, STYLE_TITRE, 0));
  // Restored ahead of the ASSERT that follows, since a failure there would leave the test with no
  // default printer set.
  SetDefaultPrinterDevice(device.c_str());
  // Exactly two boxes: the direct call to ImprimanteParDefaut reports the missing printer by its
  // return value alone.
  ASSERT_EQ(2u, QxMsgScript_Shown().size());
  for (const auto &box : QxMsgScript_Shown()) {
    // The literal is split after \xE9 because the following "fa" are hexadecimal digits and would
    // be read as part of the escape.
    EXPECT_NE(std::string::npos, box.text.find("Aucune imprimante par d\xE9""faut")) << box.text;
    EXPECT_TRUE(box.flags & MB_ICONSTOP);
  }
  EXPECT_TRUE(TacheImpressionCourante() == NULL);
  EXPECT_EQ(0, out.JobsSince());
}

TEST_F(ImpressionTest, NothingIsOpenedWhenTheWorkstationMayNotPrint)
{
  inst_->Setting("Printing", "0");
  // No answer is scripted, as this refusal is expected to be silent, unlike the one for a missing
  // default printer.
  EXPECT_TRUE(OuvreImpression(NULL) == NULL);   /* and no box */
}

TEST_F(ImpressionTest, PoliceStyleBuildsTheStoredFontOrSaysWhy)
{
  TestPrinterOutput out("polices");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // Opened only to learn the vertical resolution, from which the expected font heights are worked
  // out.
  HDC printer = CreateDCImprimanteParDefaut();
  ASSERT_TRUE(printer != NULL);
  int dpi = GetDeviceCaps(printer, LOGPIXELSY);
  DeleteDC(printer);

  /* The defaults: Arial and Courier New, TrueType. */
  struct {
    int style, fixe, points;
    const char *face;
  } defaults[] = {{STYLE_TITRE, 0, 16, "Arial"},     {STYLE_TABLEAU, 0, 14, "Arial"},       {STYLE_CONDENSE, 0, 12, "Arial"},
                  {STYLE_TITRE, 1, 14, "Courier New"}, {STYLE_TABLEAU, 1, 11, "Courier New"}, {STYLE_CONDENSE, 1, 9, "Courier New"}};
  for (const auto &d : defaults) {
    LOGFONTA lf;
    ASSERT_EQ(1, PoliceStyle(NULL, &lf, d.style, d.fixe)) << d.face << " " << d.points;
    EXPECT_STREQ(d.face, lf.lfFaceName);
    // A negative height asks GDI for the character height without internal leading. For example,
    // 12 points at 600 dpi give -(12 x 600 / 72) = -100.
    EXPECT_EQ(-MulDiv(d.points, dpi, 72), lf.lfHeight);
    // A zero width lets GDI keep the face's natural proportions.
    EXPECT_EQ(0, lf.lfWidth);
    EXPECT_EQ(OUT_TT_ONLY_PRECIS, lf.lfOutPrecision);
    EXPECT_EQ(PROOF_QUALITY, lf.lfQuality);
  }

  /* A face of the printer itself. */
  Store("Tableau", "IHelvetica,10");
  LOGFONTA lf;
  ASSERT_EQ(1, PoliceStyle(NULL, &lf, STYLE_TABLEAU, 0));
  EXPECT_STREQ("Helvetica", lf.lfFaceName);
  EXPECT_EQ(OUT_DEVICE_PRECIS, lf.lfOutPrecision);

  /* The stored values the printer cannot honour: a box each, no font. */
  struct {
    const char *value;
    const char *message;
  } refused[] = {{"", "n'est pas d\xE9""finie"}, {"TArial 12", "n'existe pas"}, {"TPolice Absente,12", "n'existe pas"}};
  for (const auto &r : refused) {
    Store("Titre", r.value);
    QxMsgScript_Answer(IDOK);
    EXPECT_EQ(0, PoliceStyle(NULL, &lf, STYLE_TITRE, 0)) << r.value;
    // Has to stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(QxMsgScript_Shown().empty());
    EXPECT_NE(std::string::npos, QxMsgScript_Shown().back().text.find(r.message)) << r.value;
    EXPECT_TRUE(QxMsgScript_Shown().back().flags & MB_ICONEXCLAMATION);
  }
}

TEST_F(ImpressionTest, TheFontDialogListsThePrinterFacesAndSavesTheSixStyles)
{
  TestPrinterOutput out("dialogue");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // Only two of the six styles are stored, so the dialog has to show these next to the defaults of
  // the other four.
  Store("Tableau(fixe)", "TCourier New,10");
  Store("Condens\xE9", "TArial,8");
  HWND dlg = GuiOpenDialog(IDD_IMPR_POLICES, PoliceImpression_DlgProc, 0);
  ASSERT_TRUE(dlg != NULL);

  /* Each face once, with its kind letter; fixed-pitch lists only fixed faces. */
  auto items = [&](int combo) {
    std::vector<std::string> list;
    int n = (int)SendDlgItemMessageA(dlg, combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char text[64] = "";
      SendDlgItemMessageA(dlg, combo, CB_GETLBTEXT, i, (LPARAM)text);
      list.push_back(text);
    }
    return list;
  };
  std::vector<std::string> faces = items(IDC_IMPR_TITRE), fixed = items(IDC_IMPR_TITRE_FIXE);
  ASSERT_FALSE(faces.empty());
  std::set<std::string> seen;
  for (const std::string &f : faces) {
    // An item is the kind letter followed by the face padded to 32 characters, so 33 in all.
    EXPECT_EQ(33u, f.size()) << f;
    EXPECT_TRUE(f[0] == 'T' || f[0] == 'I' || f[0] == 'Z') << f;
    // Compared without the kind letter, so a face offered both as TrueType and as a printer font
    // would count as listed twice.
    EXPECT_TRUE(seen.insert(f.substr(1)).second) << "listed twice: " << f;
  }
  auto has = [](const std::vector<std::string> &list, const char *item) {
    return std::find(list.begin(), list.end(), std::string(item)) != list.end();
  };
  char arial[40], courier[40], helvetica[40];
  // Builds the item exactly as the list shows it, padding included, because the comparisons and
  // the exact search below match the whole text.
  snprintf(arial, sizeof arial, "T%-32s", "Arial");
  snprintf(courier, sizeof courier, "T%-32s", "Courier New");
  snprintf(helvetica, sizeof helvetica, "I%-32s", "Helvetica");
  EXPECT_TRUE(has(faces, arial));
  EXPECT_TRUE(has(faces, helvetica)) << "the printer's own faces";
  EXPECT_TRUE(has(fixed, courier));
  EXPECT_FALSE(has(fixed, arial)) << "a proportional face in a fixed-pitch list";

  /* The stored choices (defaults and the one stored) are selected. */
  EXPECT_EQ(std::string(arial), GuiText(dlg, IDC_IMPR_TITRE));
  // Sizes are right-aligned in three columns, so 16 has one leading blank and 8 has two.
  EXPECT_EQ(" 16", GuiText(dlg, IDC_IMPR_TITRE_TAILLE));
  EXPECT_EQ("  8", GuiText(dlg, IDC_IMPR_CONDENSE_TAILLE));
  EXPECT_EQ(std::string(courier), GuiText(dlg, IDC_IMPR_TABLEAU_FIXE));
  EXPECT_EQ(" 10", GuiText(dlg, IDC_IMPR_TABLEAU_FIXE_TAILLE));

  /* No size of 6 points or less, nor one where 100 condensed characters pass the page. */
  HDC printer = CreateDCImprimanteParDefaut();
  int page = GetDeviceCaps(printer, HORZRES), dpi = GetDeviceCaps(printer, LOGPIXELSY);
  int n = (int)SendDlgItemMessageA(dlg, IDC_IMPR_CONDENSE_TAILLE, CB_GETCOUNT, 0, 0);
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; i++) {
    char text[8] = "";
    SendDlgItemMessageA(dlg, IDC_IMPR_CONDENSE_TAILLE, CB_GETLBTEXT, i, (LPARAM)text);
    int size = atoi(text);
    EXPECT_GT(size, 6);
    LOGFONTA lf = {};
    lf.lfHeight = -MulDiv(size, dpi, 72);
    // Arial is the face stored for the condensed style above, so the sizes in that list are
    // measured with it.
    strcpy(lf.lfFaceName, "Arial");
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(printer, font);
    TEXTMETRICA tm;
    GetTextMetricsA(printer, &tm);
    // The printer context is reused for each size, so the font is taken out before being deleted
    // and the next one starts from the original selection.
    SelectObject(printer, old);
    DeleteObject(font);
    // One unit is added to the average width before multiplying: a width of 40 needs 100 x 41 =
    // 4100 units, which must not exceed the printable width.
    EXPECT_LE(100 * (tm.tmAveCharWidth + 1), page) << size;
  }
  DeleteDC(printer);
  GuiSaveScreenshot(dlg, "impression-polices-8070");

  /* A face picked: its largest size is selected; saving writes the six keys. */
  int courierIndex = (int)SendDlgItemMessageA(dlg, IDC_IMPR_TITRE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)courier);
  ASSERT_GE(courierIndex, 0);
  GuiSelect(dlg, IDC_IMPR_TITRE, courierIndex);
  // Counted after the selection, because the size list depends on the face chosen. Its last entry
  // is taken as the largest.
  int sizes = GuiItemCount(dlg, IDC_IMPR_TITRE_TAILLE);
  ASSERT_GT(sizes, 0);
  char largest[8] = "";
  SendDlgItemMessageA(dlg, IDC_IMPR_TITRE_TAILLE, CB_GETLBTEXT, sizes - 1, (LPARAM)largest);
  EXPECT_EQ(std::string(largest), GuiText(dlg, IDC_IMPR_TITRE_TAILLE));
  /* What each style shows is what is written: kind letter, face, comma, size. */
  struct {
    int face;
    const char *key;
  } styles[] = {{IDC_IMPR_TITRE, "Titre"},           {IDC_IMPR_TABLEAU, "Tableau"},           {IDC_IMPR_CONDENSE, "Condens\xE9"},
                {IDC_IMPR_TITRE_FIXE, "Titre(fixe)"}, {IDC_IMPR_TABLEAU_FIXE, "Tableau(fixe)"}, {IDC_IMPR_CONDENSE_FIXE, "Condens\xE9(fixe)"}};
  std::string shown[6];
  for (int i = 0; i < 6; i++) {
    // Relies on the resource identifiers: each size combo's number directly follows that of its
    // face combo.
    std::string face = GuiText(dlg, styles[i].face), size = GuiText(dlg, styles[i].face + 1);
    // Strips the display padding, the face's trailing blanks and the size's leading ones, so that
    // a padded "TArial" and "  8" become "TArial,8".
    face.erase(face.find_last_not_of(' ') + 1);
    size.erase(0, size.find_first_not_of(' '));
    shown[i] = face + "," + size;
  }
  // The six expected values were collected before this click, so they reflect what the dialog
  // showed and not what saving may have changed.
  GuiClick(dlg, IDC_IMPR_ENREGISTRER);
  for (int i = 0; i < 6; i++) EXPECT_EQ(shown[i], Stored(styles[i].key)) << styles[i].key;
  // The inner parentheses matter: they move the pointer past the leading blanks before the text is
  // appended to the string.
  EXPECT_EQ(std::string("TCourier New,") + (largest + strspn(largest, " ")), Stored("Titre"));
  // The two styles stored at the start were not touched in the dialog and must come back unchanged
  // after saving.
  EXPECT_EQ("TArial,8", Stored("Condens\xE9"));
  EXPECT_EQ("TCourier New,10", Stored("Tableau(fixe)"));
  GuiClose(dlg);
}

TEST_F(ImpressionTest, AFaceThePrinterLacksLeavesItsStyleUnselected)
{
  TestPrinterOutput out("face-absente");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  Store("Titre", "TPolice Absente,12");
  HWND dlg = GuiOpenDialog(IDD_IMPR_POLICES, PoliceImpression_DlgProc, 0);
  ASSERT_TRUE(dlg != NULL);
  // CB_GETCURSEL returns -1 (CB_ERR) when no item is selected. With no face chosen, the size list
  // stays empty too.
  EXPECT_EQ(-1, (int)SendDlgItemMessageA(dlg, IDC_IMPR_TITRE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(0, GuiItemCount(dlg, IDC_IMPR_TITRE_TAILLE));
  GuiClick(dlg, IDC_IMPR_ENREGISTRER);
  EXPECT_EQ("TPolice Absente,12", Stored("Titre")) << "a style without choice keeps its value";
  GuiClose(dlg);
}
