/* The scanned-sheets page: the list of the scan folder and of the second
 * tree, the sheet viewer, a new sheet named and noted, deletion, print,
 * opening in the scanning library, TWAIN absent. */
#include "tests/patientfile/FicheDocumentsFixture.h"

#include <algorithm>

#include "C/frame/FileSystem.h"
#include "maker/QXSCAN32/QXSCAN32.h"

namespace {

// Each test builds its sheets on disk first, then shows the page, which is filled when it is
// refreshed. Commands are sent straight to the page with WM_COMMAND. Message boxes and dialogs
// take answers scripted beforehand, so these must be queued before the command that raises them.
class FicheScansTest : public FicheDocumentsTest {
protected:
  /* Bilan.tif (1 bit, 5 March 2021) and Devis.tif (8 bits, 10 January 2022)
   * in the scan folder beside scan.jpg and a.b.tif; Fiche.tif in the second
   * tree's folder 20200110. */
  void Sheets()
  {
    // Fills the form state's own folder buffer for patient 42; the page and the direct calls to
    // the listing both read the folder from there.
    ASSERT_EQ(1, BuildScanFolder(42, GetFicheDocumentsState()->dossierScan));
    HGLOBAL one = Sheet1Bit(200, 100, 0, 0, 100, 50), eight = Sheet8Bit(200, 100, 128);
    ASSERT_EQ(1, Qxtiff_WritePlain((scan_ + "Bilan.tif").c_str(), one));
    ASSERT_EQ(1, Qxtiff_WritePlain((scan_ + "Devis.tif").c_str(), eight));
    // A sheet whose base name holds a dot, and below it a file that is no tif: the expected lists
    // leave both out, so three sheets remain of the five files.
    ASSERT_EQ(1, Qxtiff_WritePlain((scan_ + "a.b.tif").c_str(), one));
    WriteBytes(scan_ + "scan.jpg", "not a sheet");
    CreateFolderTree((qm_ + "20200110").c_str());
    // No file date is set for this one: the date expected in its item, 2020/01/10, is the one in
    // its folder's name.
    ASSERT_EQ(1, Qxtiff_WritePlain((qm_ + "20200110\\Fiche.tif").c_str(), one));
    GlobalFree(one);
    GlobalFree(eight);
    // Dated last, because writing a file sets its time to now and would undo these dates.
    SetFileDate(scan_ + "Bilan.tif", 2021, 3, 5);
    SetFileDate(scan_ + "Devis.tif", 2022, 1, 10);
  }
  HWND ScanPage()
  {
    // Sheets written after the page was last filled show up only through the refresh sent next, so
    // Sheets() goes before this call where a test needs them.
    HWND page = ShowSub(IDC_DOCS_SCANS);
    SendMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    GuiPump(50);
    return page;
  }
  int IndexOf(HWND page, const char *text)
  {
    // The start index -1 searches the whole list from the top. A text not found gives CB_ERR, also
    // -1, and CB_SETCURSEL given that clears the selection.
    return (int)SendDlgItemMessageA(page, IDC_SUB_LISTE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
  }
};

// Takes a copy, so the caller's list keeps its order. Both sides of a comparison go through it
// where the order of the items is not under test.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

// Set by the test before the open command, as the factory below only hands it back and creates
// nothing.
HWND g_scanWindow;
HWND FakeScanWindow(HWND) { return g_scanWindow; }

// What the imaging functions below record and answer. These are globals because the link takes
// plain function pointers; a test sets the ones it relies on before each command.
RECT g_setupRect;
int g_setupAnswer, g_printed, g_printedDepth;
int FakeSetup(HWND, RECT *r)
{
  // The rectangle is kept whatever the answer, so it can be checked after a cancelled set-up too.
  g_setupRect = *r;
  return g_setupAnswer;
}
// The image is a movable block holding a packed DIB, header first, so it must be locked to read
// its depth. It is not freed here.
int FakePrint(HGLOBAL image, RECT *)
{
  g_printed++;
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(image);
  g_printedDepth = h->biBitCount;
  GlobalUnlock(image);
  return 1;
}
HGLOBAL FakeGray8(int w, int h, const uint32_t *table)
{
  HGLOBAL g = Sheet8Bit(w, h, 0);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  // The table must hold 256 colours of 4 bytes, 1024 bytes in all, which go right after the header
  // where an 8-bit DIB keeps its palette.
  memcpy(bi + 1, table, 1024);
  GlobalUnlock(g);
  return g;
}
HWND g_realisedIn = NULL;
UINT g_realisedFor = 0;
int FakeRealize(HWND window, WPARAM, UINT message)
{
  g_realisedIn = window;
  g_realisedFor = message;
  return 1;
}

}  // namespace

// The item text is the only thing the combo shows, so the name must come back out of it: in mode 0
// by dropping the 14 characters of " 2021/03/05 - " in front, in mode 1 the 13 of " - 05/03/2021"
// behind.
TEST(FicheScanTexts, ItemTextsAndTheNamesTheyGiveBack)
{
  ScanSheet bilan = {"Bilan", 5, 3, 2021, ""};
  EXPECT_EQ(" 2021/03/05 - Bilan", ScanItemText(bilan, 0));
  EXPECT_EQ("Bilan - 05/03/2021", ScanItemText(bilan, 1));
  EXPECT_EQ("Bilan", ScanItemName(" 2021/03/05 - Bilan", 0));
  EXPECT_EQ("Bilan", ScanItemName("Bilan - 05/03/2021", 1));
  // Five characters cannot hold the 13 of the date part, and the result is an empty name rather
  // than a read before the start of the text.
  EXPECT_EQ("", ScanItemName("court", 1));
}

// In normal mode the ranges are 1000 - 300 = 700 and 800 - 200 = 600. Fitted to the width, the
// height becomes 800 * 300 / 1000 = 240, which leaves 40 to scroll, and the position 60 comes out
// as 40, the end of that range. The short sheet becomes 500 * 300 / 2480 = 60 high, less than the
// window's 200.
TEST(FicheScanScroll, RangesAndPositionsByMode)
{
  struct Case {
    int iw, ih, cw, ch, fit;
    // The function works in place: before goes in and after is what it must leave. The last two
    // numbers are the remembered positions; only the fit cases overwrite them, with the positions
    // held on entry.
    ScanScroll before, after;
  } const cases[] = {
      /* no image: everything 0 */
      {0, 0, 300, 200, 0, {10, 10, 5, 5, 7, 7}, {0, 0, 0, 0, 7, 7}},
      /* normal: the overflow both ways, horizontal position given back, vertical the remembered */
      {1000, 800, 300, 200, 0, {0, 0, 40, 90, 25, 60}, {700, 600, 25, 60, 25, 60}},
      /* fit: horizontal range 0, vertical the scaled height's overflow, positions remembered */
      {1000, 800, 300, 200, 1, {700, 600, 25, 60, 0, 0}, {0, 40, 0, 40, 25, 60}},
      /* an image smaller than the window: both ranges 0, positions 0 */
      {100, 50, 300, 200, 0, {0, 0, 9, 9, 9, 9}, {0, 0, 0, 0, 9, 9}},
      /* fit with a short sheet: nothing to scroll */
      {2480, 500, 300, 200, 1, {0, 0, 0, 0, 3, 3}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    ScanScroll s = c.before;
    ScanScrollRanges(c.iw, c.ih, c.cw, c.ch, c.fit, &s);
    EXPECT_EQ(c.after.rangeH, s.rangeH) << c.iw << "x" << c.ih << " fit " << c.fit;
    EXPECT_EQ(c.after.rangeV, s.rangeV) << c.iw << "x" << c.ih << " fit " << c.fit;
    EXPECT_EQ(c.after.posH, s.posH) << c.iw << "x" << c.ih << " fit " << c.fit;
    EXPECT_EQ(c.after.posV, s.posV) << c.iw << "x" << c.ih << " fit " << c.fit;
    EXPECT_EQ(c.after.memoH, s.memoH) << c.iw << "x" << c.ih << " fit " << c.fit;
    EXPECT_EQ(c.after.memoV, s.memoV) << c.iw << "x" << c.ih << " fit " << c.fit;
  }
}

// The listing is called directly, without the page, so each filter can be tried alone. A date of 0
// means no bound on that side.
TEST_F(FicheScansTest, ListsTheScanFolderAndTheSecondTreeByTheFilters)
{
  Sheets();
  const char *scan = GetFicheDocumentsState()->dossierScan;
  EXPECT_EQ(scan_, scan);
  struct Case {
    int32_t du, au;
    // Case does not count: "BIL" finds Bilan. "2020" finds Fiche through the date in its item
    // text, while no name in the scan folder contains it.
    const char *filtre;
    int parNom;
    std::vector<std::string> expected;
  } const cases[] = {
      {0, 0, "", 0, {" 2020/01/10 - Fiche", " 2021/03/05 - Bilan", " 2022/01/10 - Devis"}},
      {0, 0, "", 1, {"Bilan - 05/03/2021", "Devis - 10/01/2022", "Fiche - 10/01/2020"}},
      /* bounds included */
      {MakePackedDate(2021, 3, 5), MakePackedDate(2021, 3, 5), "", 0, {" 2021/03/05 - Bilan"}},
      /* a from-date after the to-date lists nothing */
      {MakePackedDate(2021, 3, 6), MakePackedDate(2021, 3, 5), "", 0, {}},
      {0, 0, "BIL", 0, {" 2021/03/05 - Bilan"}},
      /* the scan folder filters its names, the second tree its item texts */
      {0, 0, "2020", 0, {" 2020/01/10 - Fiche"}},
  };
  for (const Case &c : cases) {
    // New vectors for each case, so nothing listed for one case can be taken for the result of the
    // next.
    std::vector<std::string> texts, paths;
    ListScanSheets(scan, qm_.c_str(), c.du, c.au, c.filtre, c.parNom, &texts, &paths);
    EXPECT_EQ(c.expected, Sorted(texts)) << c.filtre << " " << c.du << "-" << c.au;
  }
  std::vector<std::string> texts, paths;
  ListScanSheets(scan, qm_.c_str(), 0, 0, "", 0, &texts, &paths);
  // Texts and paths run in parallel, one path per item at the same index. The sheet is looked up
  // by its text because the order is not fixed by this test.
  for (size_t i = 0; i < texts.size(); i++) {
    if (texts[i] == " 2020/01/10 - Fiche") {
      EXPECT_EQ(qm_ + "20200110\\Fiche.tif", paths[i]);
    }
  }
}

TEST_F(FicheScansTest, ThePageListsShowsOneBitAndEightBitSheets)
{
  Sheets();
  HWND page = ScanPage();
  ASSERT_TRUE(page != NULL);
  HWND combo = GetDlgItem(page, IDC_SUB_LISTE);
  EXPECT_EQ(Sorted({" 2020/01/10 - Fiche", " 2021/03/05 - Bilan", " 2022/01/10 - Devis"}), Sorted(GuiComboItems(combo)));
  EXPECT_EQ(1, GuiIsChecked(page, IDC_SUB_AJUSTER)) << "several sheets: fit to width";
  HWND viewer = GetDlgItem(page, IDC_SUB_VISIONNEUSE);
  char cls[32] = "";
  GetClassNameA(viewer, cls, sizeof cls);
  EXPECT_STREQ("qxViewScan", cls);

  /* Bilan: black block on the left half of the top half, fitted to the width */
  SendMessageA(combo, CB_SETCURSEL, IndexOf(page, " 2021/03/05 - Bilan"), 0);
  // CB_SETCURSEL sends no selection notice to the parent, so the load command has to be sent by
  // hand to bring the chosen sheet into the viewer.
  SendMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
  GuiPump(50);
  char name[256];
  ASSERT_EQ(1, GetSelectedScanName(page, combo, name));
  EXPECT_STREQ("Bilan", name);
  RECT rc;
  GetClientRect(viewer, &rc);
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_TRUE(IsWindowVisible(docs_));
  EXPECT_TRUE(IsWindowVisible(viewer));
  /* the pixels come with the frame: client point (x, y) of the viewer */
  RECT wr;
  GetWindowRect(viewer, &wr);
  POINT o = {0, 0};
  ClientToScreen(viewer, &o);
  // W is the width of the whole window, which is the length of a pixel row; ox and oy are how far
  // the client area lies inside it.
  const int W = wr.right - wr.left, ox = o.x - wr.left, oy = o.y - wr.top;
  // With W = 302 and a border of 1, for example, client point (5, 5) is index (1 + 5) * 302 + 1 +
  // 5 = 1818.
  auto at = [&](const std::vector<uint32_t> &v, int x, int y) { return v[(size_t)(oy + y) * W + ox + x]; };
  std::vector<uint32_t> px = GuiScreenPixels(viewer);
  // Checked with ASSERT before any pixel is read, since at() does no bounds check of its own.
  ASSERT_EQ((size_t)W * (wr.bottom - wr.top), px.size());
  EXPECT_EQ(0x000000u, at(px, 5, 5)) << "the black block";
  // Three quarters across is column 150 of the sheet's 200, past the block that ends at column
  // 100.
  EXPECT_EQ(0xFFFFFFu, at(px, rc.right * 3 / 4, 5)) << "white right of it";
  GuiSaveScreenshot(host_, "fiche-scan-1bit");

  /* Devis: 8-bit grey 128 */
  SendMessageA(combo, CB_SETCURSEL, IndexOf(page, " 2022/01/10 - Devis"), 0);
  SendMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
  GuiPump(50);
  // The pixels are a snapshot, so they are taken again once the new sheet is painted.
  px = GuiScreenPixels(viewer);
  EXPECT_EQ(0x808080u, at(px, 5, 5));

  /* by name */
  GuiClick(page, IDC_SUB_FORMAT_NOM);
  GuiPump(50);
  EXPECT_EQ(Sorted({"Bilan - 05/03/2021", "Devis - 10/01/2022", "Fiche - 10/01/2020"}), Sorted(GuiComboItems(combo)));
  /* the text filter unchecks box 145; checking it again empties the filter */
  GuiSetText(page, IDC_SUB_FILTRE, "dev");
  GuiPump(20);
  EXPECT_EQ(std::vector<std::string>({"Devis - 10/01/2022"}), GuiComboItems(combo));
  EXPECT_EQ(0, GuiIsChecked(page, IDC_SUB_TOUS));
  GuiClick(page, IDC_SUB_TOUS);
  GuiPump(20);
  EXPECT_EQ("", GuiText(page, IDC_SUB_FILTRE));
  EXPECT_EQ(3, GuiItemCount(page, IDC_SUB_LISTE));
  EXPECT_EQ(1, GuiIsChecked(page, IDC_SUB_TOUS));
}

// Cancelling the naming dialog does not lose the scan: the sheet is still written, under the first
// free TMP name, and gets its note like a named one.
TEST_F(FicheScansTest, ANewSheetIsNamedWrittenAndNoted)
{
  Sheets();
  HWND page = ScanPage();
  HGLOBAL sheet = Sheet1Bit(64, 40, 8, 8, 16, 16);
  // Answers are used in the order queued, so they follow the order of the refused names typed in
  // the dialog below.
  QxMsgScript_Answer(IDOK);   /* the forbidden character */
  QxMsgScript_Answer(IDOK);   /* the name taken */
  std::vector<std::string> boxes;
  // The script runs while SaveScannedSheet has the dialog open, so it is registered before that
  // call. Each IsWindow check shows that a refused name left the dialog up for another try.
  DialogScript_Expect(IDD_NOM_FICHE_SCAN, [&](HWND dlg) {
    GuiSetText(dlg, IDC_NOM_FICHE_SCAN, "a/b");
    GuiClick(dlg, IDOK);
    ASSERT_TRUE(IsWindow(dlg));
    GuiSetText(dlg, IDC_NOM_FICHE_SCAN, "Bilan");
    GuiClick(dlg, IDOK);
    ASSERT_TRUE(IsWindow(dlg));
    GuiSetText(dlg, IDC_NOM_FICHE_SCAN, "");
    GuiClick(dlg, IDOK);
    ASSERT_TRUE(IsWindow(dlg)) << "an empty name keeps the dialog";
    EXPECT_EQ(NOM_FICHE_SCAN_MAX, (int)SendDlgItemMessageA(dlg, IDC_NOM_FICHE_SCAN, EM_GETLIMITTEXT, 0, 0));
    GuiClick(dlg, IDCANCEL);
  }, IDCANCEL);
  char nom[256] = "";
  ASSERT_EQ(1, SaveScannedSheet(page, GetDlgItem(page, IDC_SUB_LISTE), sheet, nom));
  EXPECT_STREQ("TMP1", nom);
  const std::vector<QxMsgShown> &shown = QxMsgScript_Shown();
  // Two boxes for three refused names: the empty one is refused without a message.
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ("Un nom de fichier ne peut contenir aucun des caract\xE8res suivants \n \\ / * : . ? \" < > |", shown[0].text);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONEXCLAMATION), shown[0].flags);
  EXPECT_EQ("Un fichier est d\xE9j\xE0 nomm\xE9\r\nBilan.\r\nVeuillez changer le nom du fichier.", shown[1].text);
  EXPECT_EQ((UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION), shown[1].flags);

  /* the sheet reads back equal */
  HGLOBAL back = Qxtiff_ReadImage((scan_ + "TMP1.tif").c_str());
  ASSERT_TRUE(back != NULL);
  // The block read back must be at least as large as the source, so the comparisons below stay
  // inside both.
  ASSERT_EQ(GlobalSize(sheet) <= GlobalSize(back), true);
  const BITMAPINFOHEADER *a = (const BITMAPINFOHEADER *)GlobalLock(sheet), *b = (const BITMAPINFOHEADER *)GlobalLock(back);
  EXPECT_EQ(1, b->biBitCount);
  // The 8 bytes skipped are the palette, two colours of 4 bytes. A row of 64 pixels at 1 bit takes
  // 8 bytes, already a multiple of 4 and so without padding, and there are 40 rows.
  EXPECT_EQ(0, memcmp((const uint8_t *)(a + 1) + 8, (const uint8_t *)(b + 1) + 8, 8 * 40)) << "the rows";
  EXPECT_EQ(0, memcmp(a + 1, b + 1, 8)) << "the two colours";
  GlobalUnlock(sheet);
  GlobalUnlock(back);
  GlobalFree(back);

  /* its note, byte for byte */
  ASSERT_EQ(1u, NotesEcrites().size());
  EXPECT_EQ(kToday, NotesEcrites()[0].date);
  EXPECT_EQ(42, NotesEcrites()[0].patient);
  EXPECT_EQ(Vizova_CurrentPractice(), NotesEcrites()[0].practice);
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the final e is one.
  EXPECT_EQ("Fiche scann\xE9""e", NotesEcrites()[0].label);
  EXPECT_EQ("\r\n[SCAN]" + scan_ + "TMP1.tif[FIN SCAN]", NotesEcrites()[0].texte);

  /* cancelled again: TMP2 */
  DialogScript_Expect(IDD_NOM_FICHE_SCAN, [](HWND dlg) { GuiClick(dlg, IDCANCEL); }, IDCANCEL);
  // TMP1.tif now exists, so the next number is taken. The same handle serves for both saves and is
  // freed here afterwards: saving does not take it over.
  ASSERT_EQ(1, SaveScannedSheet(page, GetDlgItem(page, IDC_SUB_LISTE), sheet, nom));
  EXPECT_STREQ("TMP2", nom);
  GlobalFree(sheet);
}

// The second argument says whether a file of that name exists. A forbidden character is reported
// before a taken name, as "c:d" shows, and the dot is forbidden as well.
TEST(FicheScanNames, CheckScanName)
{
  struct Case {
    const char *nom;
    int existe, expected;
  } const cases[] = {{"", 0, SCAN_NOM_VIDE},        {"Bilan", 0, SCAN_NOM_ACCEPTE}, {"Bilan", 1, SCAN_NOM_PRIS},
                     {"a.b", 0, SCAN_NOM_INTERDIT}, {"x|y", 0, SCAN_NOM_INTERDIT},  {"q\"", 0, SCAN_NOM_INTERDIT},
                     {"c:d", 1, SCAN_NOM_INTERDIT}};
  for (const Case &c : cases) EXPECT_EQ(c.expected, CheckScanName(c.nom, c.existe)) << c.nom;
}

TEST_F(FicheScansTest, DeleteAsksAndHandsTheSheetToTheClipboardNeverASecondTreeSheet)
{
  Sheets();
  HWND page = ScanPage();
  HWND combo = GetDlgItem(page, IDC_SUB_LISTE);
  SendMessageA(combo, CB_SETCURSEL, IndexOf(page, " 2021/03/05 - Bilan"), 0);
  SendMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
  GuiPump(20);
  // Queued before the command, because the box is raised and answered inside SendMessageA.
  QxMsgScript_Answer(IDNO);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((scan_ + "Bilan.tif").c_str())) << "No keeps it";
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ("Confirmez l'effacement de l'image\r\nBilan", QxMsgScript_Shown()[0].text);
  // MB_DEFBUTTON2 makes No the default, so a stray Enter deletes nothing.
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), QxMsgScript_Shown()[0].flags);

  QxMsgScript_Answer(IDYES);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((scan_ + "Bilan.tif").c_str()));
  EXPECT_TRUE(GetViewScanImage(GetDlgItem(page, IDC_SUB_VISIONNEUSE)) == NULL);
  ASSERT_TRUE(OpenClipboard(NULL));
  // The handle stays the clipboard's property: it is locked to be read but not freed, and is good
  // only until CloseClipboard. The width of 200 matches that of Bilan.
  HANDLE dib = GetClipboardData(CF_DIB);
  EXPECT_TRUE(dib != NULL);
  if (dib) {
    const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(dib);
    EXPECT_EQ(200, h->biWidth);
    GlobalUnlock(dib);
  }
  CloseClipboard();
  EXPECT_EQ(2, GuiItemCount(page, IDC_SUB_LISTE));

  /* a sheet of the second tree is told, not deleted */
  SendMessageA(combo, CB_SETCURSEL, IndexOf(page, " 2020/01/10 - Fiche"), 0);
  QxMsgScript_Answer(IDOK);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((qm_ + "20200110\\Fiche.tif").c_str()));
  // Two confirmations for Bilan and one message for Fiche.
  EXPECT_EQ(3u, QxMsgScript_Shown().size());
}

// With no wrapper to load, both commands must come back quietly: same list, no note, and 0 or NULL
// from the calls beneath them.
TEST_F(FicheScansTest, WithoutTheTwainWrapperScanAndSourceChangeNothing)
{
  Sheets();
  HWND page = ScanPage();
  const std::vector<std::string> before = GuiComboItems(GetDlgItem(page, IDC_SUB_LISTE));
  SendMessageA(page, WM_COMMAND, IDC_SUB_NOUVEAU, 0);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SOURCE, 0);
  GuiPump(20);
  EXPECT_EQ(before, GuiComboItems(GetDlgItem(page, IDC_SUB_LISTE)));
  EXPECT_TRUE(NotesEcrites().empty());
  EXPECT_EQ(0, TwainSelectSource(page, "Fiches soin"));
  EXPECT_TRUE(TwainAcquire(page, "Fiches soin") == NULL);
}

TEST_F(FicheScansTest, PrintHandsAnEightBitCopyAndTheSheetsRectangle)
{
  Sheets();
  // Zeroed first, so the functions this test does not provide are null.
  FicheImagingLink link = {};
  link.createGray8 = FakeGray8;
  link.showScanPrintSetup = FakeSetup;
  link.printScan = FakePrint;
  SetFicheImagingLink(&link);
  HWND page = ScanPage();
  SendMessageA(GetDlgItem(page, IDC_SUB_LISTE), CB_SETCURSEL, IndexOf(page, " 2021/03/05 - Bilan"), 0);
  SendMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
  g_printed = 0;
  g_setupAnswer = 0;
  SendMessageA(page, WM_COMMAND, IDC_SUB_IMPRIMER, 0);
  EXPECT_EQ(0, g_printed) << "a cancelled set-up prints nothing";
  // The set-up gets the sheet's own size in pixels, 200 by 100.
  EXPECT_EQ(200, g_setupRect.right);
  EXPECT_EQ(100, g_setupRect.bottom);
  g_setupAnswer = 1;
  SendMessageA(page, WM_COMMAND, IDC_SUB_IMPRIMER, 0);
  EXPECT_EQ(1, g_printed);
  // Bilan has 1 bit per pixel, so a depth of 8 shows that the converted copy was printed.
  EXPECT_EQ(8, g_printedDepth);

  /* the 8-bit copy: 0 and 255, the palette's two colours at its ends */
  HGLOBAL one = Sheet1Bit(16, 2, 0, 0, 8, 1);
  HGLOBAL eight = Dib1To8Bits(one);
  ASSERT_TRUE(eight != NULL);
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(eight);
  // The palette takes 256 * 4 = 1024 bytes. The rows after it are 16 bytes each, one per pixel,
  // stored bottom row first: rows[0] starts the bottom row and rows[16] the top one, whose first 8
  // pixels are the block.
  const uint8_t *pal = (const uint8_t *)(h + 1), *rows = pal + 1024;
  EXPECT_EQ(255, pal[0]) << "entry 0 the first colour (white)";
  EXPECT_EQ(0, pal[4 * 255]) << "entry 255 the second (black)";
  EXPECT_EQ(255, rows[16 + 0]) << "top row (stored last), a set bit";
  EXPECT_EQ(0, rows[16 + 8]);
  EXPECT_EQ(0, rows[0]);
  GlobalUnlock(eight);
  GlobalFree(eight);
  EXPECT_TRUE(Dib1To8Bits(Sheet8Bit(4, 4, 1)) == NULL) << "another depth";
  GlobalFree(one);
}

TEST_F(FicheScansTest, PaletteMessagesRealiseTheImagingPaletteInThePage)
{
  HWND page = ScanPage();
  g_realisedIn = NULL;
  SendMessageA(page, WM_QUERYNEWPALETTE, 0, 0);   /* without the imaging module: nothing */
  FicheImagingLink link = {};
  link.realizePalette = FakeRealize;
  SetFicheImagingLink(&link);
  // The wParam of this message names the window that changed the palette. It is docs_ here, not
  // the page, so the page is not answering a change of its own.
  SendMessageA(page, WM_PALETTECHANGED, (WPARAM)docs_, 0);
  EXPECT_EQ(page, g_realisedIn);
  EXPECT_EQ((UINT)WM_PALETTECHANGED, g_realisedFor);
}

TEST_F(FicheScansTest, OpenCreatesTheScanningWindowThenShowsTheSheet)
{
  Sheets();
  HWND page = ScanPage();
  SendMessageA(GetDlgItem(page, IDC_SUB_LISTE), CB_SETCURSEL, IndexOf(page, " 2021/03/05 - Bilan"), 0);
  // Created without WS_VISIBLE, so finding it visible at the end shows that the command displayed
  // it.
  g_scanWindow = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  Qxscan_SetViewerFactoryForTest(FakeScanWindow);
  Qxscan_ClearCalls();
  // An empty pane handle is what makes the command create the window first: call 100 creates it,
  // then call 108 hands it the sheet.
  GetAppHandles()->hPanes[APP_PANE_SCAN1] = NULL;
  SendMessageA(page, WM_COMMAND, IDC_SUB_OUVRIR, 0);
  const QxscanCall *calls = NULL;
  ASSERT_EQ(2, Qxscan_Calls(&calls));
  EXPECT_EQ(100, calls[0].ordinal);
  EXPECT_EQ(data_, calls[0].dataDir);
  EXPECT_EQ(42, calls[0].patient);
  EXPECT_EQ(0, calls[0].flags) << "the classic look";
  EXPECT_EQ(108, calls[1].ordinal);
  EXPECT_STREQ("Bilan -", calls[1].sheet);
  EXPECT_EQ(1, calls[1].flags);
  EXPECT_EQ(g_scanWindow, calls[1].window);
  EXPECT_TRUE(IsWindowVisible(g_scanWindow));
  // The shared pane handle is cleared before the window is destroyed, so that later tests do not
  // find a dead window there.
  GetAppHandles()->hPanes[APP_PANE_SCAN1] = NULL;
  Qxscan_SetViewerFactoryForTest(NULL);
  Qxscan_ClearCalls();
  DestroyWindow(g_scanWindow);
}

namespace {
// The script functions exported by the tests' wrapper: the size and depth of the next scan, the
// number of calls made to an ordinal, and the caption last passed as source.
typedef void (*FakeTwainSetFn)(int width, int height, int depth);
typedef int (*FakeTwainCallsFn)(int ordinal);
typedef const char *(*FakeTwainSourceFn)(void);
}  // namespace

TEST_F(FicheScansTest, AScanThroughTheTwainWrapperBecomesTheShownSheet)
{
  Sheets();
  HWND page = ScanPage();
  /* the tests' wrapper found as "qtwain32.dll", kept loaded for its script */
  const std::string folder = dir_ + "twain\\";
  CreateDirectoryA(folder.c_str(), NULL);
  ASSERT_TRUE(CopyFileA((BinDir() + "faketwain.dll").c_str(), (folder + "qtwain32.dll").c_str(), FALSE));
  // Adds the folder to the DLL search path, so a load by bare file name finds this copy.
  SetDllDirectoryA(folder.c_str());
  // This reference keeps the module in memory when the program releases its own; otherwise the
  // scripted size and the call counts would be lost between commands.
  HMODULE twain = LoadLibraryA((folder + "qtwain32.dll").c_str());
  ASSERT_TRUE(twain != NULL);
  FakeTwainSetFn set = (FakeTwainSetFn)(void *)GetProcAddress(twain, "FakeTwain_Set");
  FakeTwainCallsFn calls = (FakeTwainCallsFn)(void *)GetProcAddress(twain, "FakeTwain_Calls");
  FakeTwainSourceFn source = (FakeTwainSourceFn)(void *)GetProcAddress(twain, "FakeTwain_LastSource");
  set(240, 120, 1);
  DialogScript_Expect(IDD_NOM_FICHE_SCAN, [](HWND dlg) {
    GuiSetText(dlg, IDC_NOM_FICHE_SCAN, "Radio panoramique");
    GuiSaveScreenshot(dlg, "fiche-scan-nom-315");
    GuiClick(dlg, IDOK);
  }, IDOK);
  SendMessageA(page, WM_COMMAND, IDC_SUB_NOUVEAU, 0);
  GuiPump(50);
  EXPECT_EQ(1, calls(101));
  EXPECT_STREQ("Fiches soin", source());
  const std::string path = scan_ + "Radio panoramique.tif";
  HGLOBAL back = Qxtiff_ReadImage(path.c_str());
  ASSERT_TRUE(back != NULL);
  const BITMAPINFOHEADER *b = (const BITMAPINFOHEADER *)GlobalLock(back);
  EXPECT_EQ(1, b->biBitCount);
  EXPECT_EQ(240, b->biWidth);
  GlobalUnlock(back);
  GlobalFree(back);
  // Only locked and read: the viewer is still showing this image, so it is not freed here.
  HGLOBAL shown = GetViewScanImage(GetDlgItem(page, IDC_SUB_VISIONNEUSE));
  ASSERT_TRUE(shown != NULL);
  const BITMAPINFOHEADER *s = (const BITMAPINFOHEADER *)GlobalLock(shown);
  EXPECT_EQ(240, s->biWidth);
  GlobalUnlock(shown);
  HWND combo = GetDlgItem(page, IDC_SUB_LISTE);
  EXPECT_EQ(path, SelectedScanPath(combo)) << "the new sheet selected";
  ASSERT_EQ(1u, NotesEcrites().size());
  EXPECT_EQ("\r\n[SCAN]" + path + "[FIN SCAN]", NotesEcrites()[0].texte);
  GuiSaveScreenshot(host_, "fiche-scan-nouvelle");

  /* the source chosen with the same caption */
  SendMessageA(page, WM_COMMAND, IDC_SUB_SOURCE, 0);
  EXPECT_EQ(1, calls(100));
  /* a cancelled source: nothing */
  set(0, 0, 1);
  SendMessageA(page, WM_COMMAND, IDC_SUB_NOUVEAU, 0);
  // Still the single note of the first scan.
  EXPECT_EQ(1u, NotesEcrites().size());
  // Restores the default search path, so later tests again run without the wrapper.
  SetDllDirectoryA(NULL);
  FreeLibrary(twain);
}
