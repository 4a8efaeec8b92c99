/* The options dialog (101 and its pages) on a fresh data folder: each
 * setting stored -> shown -> saved, Cancel, the immediate effects, the word
 * link without a word processor, and the pictures of page 370. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/shell/MainInit.h"
#include "C/shell/OptionsDialog.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/MainIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"
#include "tests/shell/fakeword/FakeWordLink.h"

namespace {

/* A setting: the text stored (null: absent), the control that must show it
 * (tab 0: the dialog itself) checked or not, the text saved by OK. */
struct SettingCase {
  // A null `stored` writes nothing, so on the fresh data folder the row checks the default that
  // the dialog falls back on.
  const char *section, *key, *stored;
  int tab, item, checked;
  const char *saved;
};
// The saved text often differs from the stored one. BitPixel3D stored as 24 checks the 3D12 button
// and is saved as 12; ChangeCab 7 checks the JAMAIS button and is saved empty; suivPrec 5 falls
// back to 0. Bulles and ConfDep are inverted: 1 leaves the box unchecked and is saved as 1 again.
// The last row has no control (item 0), so only its saved text is compared.
const SettingCase kCases[] = {
    {"Options", "Bulles", "1", 0, IDC_OPT_BULLES, 0, "1"},
    {"Options", "LockWin", "1", 0, IDC_OPT_LOCKWIN, 1, "1"},
    {"Options", "Effets", NULL, 0, IDC_OPT_EFFETS, 0, "0"},
    {"Heure", "gauche", "0", 0, IDC_OPT_HEURE_DROITE, 1, "0"},
    {"Heure", "Fenetre active", "1", 0, IDC_OPT_HEURE_ACTIVE, 1, "1"},
    {"Options", "NumSS", NULL, IDC_OPT_TAB1, IDC_OPT1_NUMSS, 1, "0"},
    {"Options", "ChangeCab", "7", IDC_OPT_TAB1, IDC_OPT1_CAB_JAMAIS, 1, ""},
    {"Options", "suivPrec", "5", IDC_OPT_TAB1, IDC_OPT1_SUIV0, 1, "0"},
    {"Options", "Chercher", "1", IDC_OPT_TAB1, IDC_OPT1_CHERCHER_NUM, 1, "1"},
    {"Options", "Visibilite Photo Patient", "2", IDC_OPT_TAB1, IDC_OPT1_PHOTO2, 1, "2"},
    {"Options", "FichePat", "1,0,1,0", IDC_OPT_TAB1, IDC_OPT1_FICHE4, 1, "1,0,1,0"},
    {"Options", "ProchainRDV", "1", IDC_OPT_TAB1, IDC_OPT1_RDV_CACHE, 1, "1"},
    {"BoucheMain", "ConfDep", "1", IDC_OPT_TAB2, IDC_OPT2_CONFDEP, 0, "1"},
    {"BoucheMain", "Val", NULL, IDC_OPT_TAB2, IDC_OPT2_VAL, 1, "0"},
    {"BoucheMain", "Schema", "1", IDC_OPT_TAB2, IDC_OPT2_SCHEMA, 1, "1"},
    {"Radios", "arcsup", NULL, IDC_OPT_TAB3, IDC_OPT3_ARCSUP, 1, "1"},
    {"Radios", "Aeffacer", NULL, IDC_OPT_TAB3, IDC_OPT3_AEFFACER, 0, "1"},
    {"Radios", "Taille", "1", IDC_OPT_TAB3, IDC_OPT3_TAILLE1, 1, "1"},
    {"3D Volumes", "BitPixel3D", "24", IDC_OPT_TAB3, IDC_OPT3_3D12, 1, "12"},
    {"PDFVIEWER", "DevisImp", NULL, IDC_OPT_TAB4, IDC_OPT4_DEVIS, 1, "O"},
    {"PDFVIEWER", "Ordonnance", NULL, IDC_OPT_TAB4, IDC_OPT4_ORDONNANCE, 0, "N"},
    {"PDFVIEWER", "RecuHono", "O", IDC_OPT_TAB4, IDC_OPT4_RECU, 1, "O"},
    {"PDFVIEWER", "Facture", "O", IDC_OPT_TAB4, IDC_OPT4_FACTURE, 0, "N"},
    {"Observations", "ObsAlerteFiche", "1", IDC_OPT_TAB4, IDC_OPT4_OBS_ALERTE, 1, "1"},
    {"Imagerie", "Imagerie", "1", 0, 0, 0, "1"},
};

// A missing key gives "(absent)", which keeps it apart from a key stored with an empty text, as
// ChangeCab is after OK.
std::string Stored(const char *section, const char *key)
{
  char text[256];
  return ReadProfileString(section, key, text, sizeof text) ? text : "(absent)";
}

// Controls are looked up in the window that owns them: IDC_OPT_BULLES (tab 0) in the dialog
// itself, IDC_OPT1_NUMSS in the page of IDC_OPT_TAB1.
HWND Holder(HWND dlg, int tab) { return tab ? OptionsPage(dlg, tab) : dlg; }

class OptionsDialogTest : public ScriptedTest {
protected:
  std::string dir_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    // The order matters: the folder must be the current one before the practice is written, or the
    // practice would not land in this test's data. The tests then build key and folder names from
    // the current practice number, so it has to be above 0.
    dir_ = FreshDataDir("options");
    Vizova_SetDataDir(dir_.c_str());
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, NULL));
    ASSERT_LT(0, Vizova_CurrentPractice());
  }
  void TearDown() override
  {
    // The file chooser is shared by the whole process; without this, a later test would still call
    // the one set by the pictures test.
    SetOptionsOpenFileFn(NULL);
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  // Returns the program profile as raw bytes, so that a comparison also notices a key added,
  // removed or moved, which reading single settings would miss.
  std::string ProfileBytes()
  {
    char path[MAX_PATH];
    Vizova_ProfileFile(ZERUDA_PROFILE_PROGRAM, path, sizeof path);
    return ReadWholeFile(path);
  }
};

/* Saves a 2x1 bitmap file under `path` (the preview reads any picture GDI+ knows). */
void WritePicture(const std::string &path)
{
  // A 14-byte file header and a 40-byte information header put the pixels at offset 54. One row of
  // two 24-bit pixels takes 6 bytes, padded to 8 since bitmap rows end on a multiple of 4, hence
  // the file size of 62. Pixels are stored blue, green, red, so 0, 0, 255 is red.
  const uint8_t bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1,
                         0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f != NULL);
  fwrite(bmp, 1, sizeof bmp, f);
  fclose(f);
}

/* The pixel at (x, y) of a control's preview bitmap. */
uint32_t PreviewPixel(HWND page, int item, int x, int y)
{
  HBITMAP b = (HBITMAP)SendDlgItemMessageA(page, item, STM_GETIMAGE, IMAGE_BITMAP, 0);
  DIBSECTION ds;
  // A control with no bitmap, or with one whose bits cannot be read directly, gives 0. That equals
  // none of the colours the tests expect, so such a case fails the comparison instead of crashing.
  if (!b || GetObjectA(b, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits) return 0;
  EXPECT_EQ(110, ds.dsBm.bmWidth);
  EXPECT_EQ(110, ds.dsBm.bmHeight);
  // Pixels of 32 bits need no padding at the end of a row, so (10, 100) is simply element 100 *
  // 110 + 10 = 11010.
  return ((const uint32_t *)ds.dsBm.bmBits)[y * 110 + x];
}

}  // namespace

TEST_F(OptionsDialogTest, EverySettingIsShownAsStoredAndSavedInItsEncoding)
{
  // All rows are written before the dialog opens, so a single opening and a single OK cover the
  // whole table.
  for (const SettingCase &c : kCases)
    if (c.stored) WriteProfileSetting(c.section, c.key, c.stored);
  /* the X-ray flags: bits 7 and 15 off, the others on */
  WriteProfileSetting("Radios", "Infos", "1,1,1,1,1,1,1,0,1,1,1,1,1,1,1,0");
  // The script is registered first and runs while OpenOptionsDialog has the dialog open; each
  // script must end with OK or Cancel, or that call would not return.
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    // The shown states are compared before any click, since clicks would change what the table
    // describes.
    for (const SettingCase &c : kCases)
      if (c.item) {
        EXPECT_EQ(c.checked, GuiIsChecked(Holder(dlg, c.tab), c.item)) << c.section << "/" << c.key;
      }
    HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1), p3 = OptionsPage(dlg, IDC_OPT_TAB3);
    EXPECT_FALSE(GuiIsVisible(OptionsPage(dlg, IDC_OPT_TAB4), IDC_OPT4_FACTURE));
    // The table stored FichePat as 1,0,1,0: the first box takes the first 1 and the second box the
    // 0 after it.
    EXPECT_TRUE(GuiIsChecked(p1, IDC_OPT1_FICHE1));
    EXPECT_FALSE(GuiIsChecked(p1, IDC_OPT1_FICHE2));
    // The flags are numbered from 0, so the two zeros in the eighth and sixteenth places of the
    // stored text belong to boxes 7 and 15.
    EXPECT_FALSE(GuiIsChecked(p3, IDC_OPT3_INFOS7));
    EXPECT_FALSE(GuiIsChecked(p3, IDC_OPT3_INFOS15));
    /* no word processor here: the link's boxes cannot be used */
    EXPECT_FALSE(GuiIsEnabled(p1, IDC_OPT1_WORD));
    EXPECT_FALSE(GuiIsEnabled(p1, IDC_OPT1_WORD_IMPRESSION));
    GuiClick(dlg, IDC_OPT_TAB3);
    GuiClick(p3, IDC_OPT3_INFOS7);
    GuiClick(p3, IDC_OPT3_INFOS15);
    GuiClick(dlg, IDOK);
  }, 0);
  EXPECT_EQ(1, OpenOptionsDialog());
  // Read back from the profile once the dialog is closed, so this compares the texts written and
  // not the state of the controls.
  for (const SettingCase &c : kCases) EXPECT_EQ(c.saved, Stored(c.section, c.key)) << c.section << "/" << c.key;
  EXPECT_EQ("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", Stored("Radios", "Infos")) << "bits 7 and 15 changed, the rest kept";
  // This setting has no box in the table: its stored 1 must reach the frame's options on loading
  // and be written back unchanged by OK.
  EXPECT_EQ(1, GetFrameState()->options.imageriePanel);
}

TEST_F(OptionsDialogTest, TheClockAtTheRightIsSavedAsZero)
{
  // The table covers only a stored 0 with the right-hand button already checked; starting from 1
  // shows that a click on the other button changes the saved value.
  WriteProfileSetting("Heure", "gauche", "1");
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    EXPECT_TRUE(GuiIsChecked(dlg, IDC_OPT_HEURE_GAUCHE));
    GuiClick(dlg, IDC_OPT_HEURE_DROITE);
    GuiClick(dlg, IDOK);
  }, 0);
  OpenOptionsDialog();
  EXPECT_EQ("0", Stored("Heure", "gauche"));
}

TEST_F(OptionsDialogTest, CancelLeavesTheProfileByteIdentical)
{
  WriteProfileSetting("Options", "LockWin", "0");
  // OK would rewrite this 24 as 12, so a save made by mistake on Cancel would alter the bytes even
  // if the clicks themselves were dropped.
  WriteProfileSetting("3D Volumes", "BitPixel3D", "24");
  const std::string before = ProfileBytes();
  // Two failed reads would give two equal empty texts, so the profile must be known to have
  // content before it is compared.
  ASSERT_FALSE(before.empty());
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    GuiClick(dlg, IDC_OPT_LOCKWIN);
    GuiClick(dlg, IDC_OPT_TAB3);
    GuiClick(OptionsPage(dlg, IDC_OPT_TAB3), IDC_OPT3_3D16);
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(0, OpenOptionsDialog());
  EXPECT_EQ(before, ProfileBytes());
}

TEST_F(OptionsDialogTest, TabsShowOnePageAtATimeAndEnterInAPageMovesOn)
{
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    const int tabs[4] = {IDC_OPT_TAB1, IDC_OPT_TAB2, IDC_OPT_TAB3, IDC_OPT_TAB4};
    const char *names[4] = {"options-fiche", "options-schema", "options-radios", "options-documents"};
    for (int t = 0; t < 4; t++) {
      GuiClick(dlg, tabs[t]);
      // For each tab clicked, all four pages are looked at: the one with the same index must be
      // visible and the other three hidden.
      for (int u = 0; u < 4; u++)
        EXPECT_EQ(t == u, IsWindowVisible(OptionsPage(dlg, tabs[u])) != 0) << t << " " << u;
      // Lets the pending paint messages run, so that the screenshot shows the page just selected.
      GuiPump(50);
      GuiSaveScreenshot(dlg, names[t]);
    }
    GuiClick(dlg, IDC_OPT_TAB1);
    HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1);
    SetFocus(GetDlgItem(p1, IDC_OPT1_FICHE1));
    // This is the command the dialog manager sends for Enter in a page without its own default
    // button. It goes straight to the page, whose handler must move the focus instead of treating
    // IDOK as the end of the dialog.
    SendMessageA(p1, WM_COMMAND, IDOK, 0);
    GuiPump(50);
    EXPECT_TRUE(IsWindow(dlg)) << "Enter in a page does not close the dialog";
    EXPECT_NE(GetDlgItem(p1, IDC_OPT1_FICHE1), GetFocus()) << "the focus moved on";
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

TEST_F(OptionsDialogTest, ChartBoxesAndPhotoRadiosActAtOnce)
{
  // Starting from 0 lets the comparisons below be exact: the first click must give the SCHEMA bit
  // alone, and the second must add NOALV without dropping it. Both are checked while the dialog is
  // still open, so the effect cannot come from OK.
  GetFrameState()->options.chartDisplayMask = 0;
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    HWND p2 = OptionsPage(dlg, IDC_OPT_TAB2), p1 = OptionsPage(dlg, IDC_OPT_TAB1);
    GuiClick(dlg, IDC_OPT_TAB2);
    GuiClick(p2, IDC_OPT2_SCHEMA);
    EXPECT_EQ(CHART_OPTION_SCHEMA, GetFrameState()->options.chartDisplayMask);
    GuiClick(p2, IDC_OPT2_NOALV);
    EXPECT_EQ(CHART_OPTION_SCHEMA | CHART_OPTION_NOALV, GetFrameState()->options.chartDisplayMask);
    GuiClick(dlg, IDC_OPT_TAB1);
    GuiClick(p1, IDC_OPT1_PHOTO1);
    EXPECT_EQ(1, GetFrameState()->options.visibilitePhoto);
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

TEST_F(OptionsDialogTest, PicturesAreCopiedShownAndRemovedAndCancelChangesNothing)
{
  // `chosen`, `answer` and `folder` are static because the lambdas below read them without
  // capturing them; the language allows that for statics but not for ordinary locals.
  static std::string chosen;
  chosen = dir_ + "\\source-logo.jpg";
  // The file is named .jpg but holds bitmap bytes; GDI+ recognises a picture by its content, so
  // the preview can still read it.
  WritePicture(chosen);
  static int answer;
  SetOptionsOpenFileFn([](OPENFILENAMEA *ofn) -> BOOL {
    // FALSE plays a chooser closed with Cancel, as GetOpenFileName reports it. With `answer` set
    // to 1 the chosen path is copied into the caller's buffer, where the real chooser would put
    // it.
    if (!answer) return FALSE;
    strcpy(ofn->lpstrFile, chosen.c_str());
    return TRUE;
  });
  const int n = Vizova_CurrentPractice();
  static std::string folder;
  char f[MAX_PATH];
  ASSERT_EQ(1, PracticePictureFolder(n, f, sizeof f));
  folder = f;
  DialogScript_Expect(IDD_OPTIONS, [n](HWND dlg) {
    HWND p4 = OptionsPage(dlg, IDC_OPT_TAB4);
    GuiClick(dlg, IDC_OPT_TAB4);
    // Two pixels five apart on the same row must differ, grey then white; this tells the
    // checkerboard from a plain fill.
    EXPECT_EQ(0xFF505050u, PreviewPixel(p4, IDC_OPT4_LOGO, 0, 0)) << "no logo: the checkerboard";
    EXPECT_EQ(0xFFFFFFFFu, PreviewPixel(p4, IDC_OPT4_LOGO, 5, 0));
    answer = 1;
    GuiClick(p4, IDC_OPT4_LOGO_CHOISIR);
    char logo[MAX_PATH] = "";
    Zeruda_ReadPracticeProfile("Courrier", "LogoFile", "", logo, sizeof logo, n);
    // Only the bare file name is stored; the picture itself has to be in the practice's folder,
    // which the next check confirms.
    EXPECT_STREQ("source-logo.jpg", logo);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder + "\\source-logo.jpg").c_str()));
    // The 2x1 picture, widened to 110 with its proportions kept, is 55 rows high, so (10, 10)
    // falls inside it and (10, 100) below it. Green is only held under 0x80 because scaling may
    // blend colours.
    const uint32_t red = PreviewPixel(p4, IDC_OPT4_LOGO, 10, 10);
    EXPECT_EQ(0xFFu, (red >> 16) & 0xFF) << std::hex << red << ": the red picture, scaled";
    EXPECT_GT(0x80u, (red >> 8) & 0xFF) << std::hex << red;
    EXPECT_EQ(0xFFFFFFu, PreviewPixel(p4, IDC_OPT4_LOGO, 10, 100) & 0xFFFFFF) << "white under the picture";
    GuiClick(p4, IDC_OPT4_SIGNATURE_CHOISIR);
    // Unlike the logo, the signature is stored as a path, with the data folder left as a
    // placeholder and the practice number in the folder name: practice 1 gives Cab1.
    EXPECT_EQ("%TalvoData%\\Courrier\\Cab" + std::to_string(n) + "\\source-logo.jpg",
              std::string(GetTalvoManager()->GetSignaturePath(n)));
    /* a cancelled choice keeps both */
    answer = 0;
    GuiClick(p4, IDC_OPT4_LOGO_CHOISIR);
    GuiClick(p4, IDC_OPT4_SIGNATURE_CHOISIR);
    Zeruda_ReadPracticeProfile("Courrier", "LogoFile", "", logo, sizeof logo, n);
    EXPECT_STREQ("source-logo.jpg", logo);
    EXPECT_NE(std::string(""), GetTalvoManager()->GetSignaturePath(n));
    GuiPump(50);
    GuiSaveScreenshot(dlg, "options-pictures");
    GuiClick(p4, IDC_OPT4_LOGO_ENLEVER);
    GuiClick(p4, IDC_OPT4_SIGNATURE_ENLEVER);
    // The default is "x" here, so an empty result means that the logo's name was stored empty; a
    // missing key would have given "x" back.
    Zeruda_ReadPracticeProfile("Courrier", "LogoFile", "x", logo, sizeof logo, n);
    EXPECT_STREQ("", logo);
    EXPECT_STREQ("", GetTalvoManager()->GetSignaturePath(n));
    EXPECT_EQ(0xFF505050u, PreviewPixel(p4, IDC_OPT4_SIGNATURE, 0, 0));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

TEST_F(OptionsDialogTest, ALogoNameWithoutExtensionShowsTheCheckerboard)
{
  const int n = Vizova_CurrentPractice();
  char f[MAX_PATH];
  ASSERT_EQ(1, PracticePictureFolder(n, f, sizeof f));
  // CreateDirectoryA makes only the last level of a path, so the parent folder has to come first.
  CreateDirectoryA((dir_ + "\\Courrier").c_str(), NULL);
  CreateDirectoryA(f, NULL);
  // The picture is readable and lies in the practice's folder under the very name stored, so the
  // missing extension is the one reason left for the checkerboard.
  WritePicture(std::string(f) + "\\logo");
  Zeruda_WritePracticeProfile("Courrier", "LogoFile", "logo", n);
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    EXPECT_EQ(0xFF505050u, PreviewPixel(OptionsPage(dlg, IDC_OPT_TAB4), IDC_OPT4_LOGO, 0, 0));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

namespace {

/* A word processor of version 16 registered, and optionally the link's
 * window running; both gone at the end. */
class WordLinkTest : public OptionsDialogTest {
protected:
  HWND link_ = NULL;
  void SetUp() override
  {
    OptionsDialogTest::SetUp();
    // RegSetValueA creates the key when it is missing and sets its default value. 19 is the length
    // of "Word.Application.16" without the terminating null.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueA(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", REG_SZ,
                                          "Word.Application.16", 19));
  }
  void TearDown() override
  {
    if (link_) DestroyWindow(link_);
    // RegDeleteKeyA refuses a key that still has subkeys, so CurVer goes before its parent.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "Word.Application\\CurVer");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "Word.Application");
    OptionsDialogTest::TearDown();
  }
  void StartLink()
  {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "TALVO_WORDLIASON";
    // The class stays registered after the window is destroyed, so this call fails when an earlier
    // test in the same process made it. The creation below then uses the existing class, which is
    // why only the window is asserted.
    RegisterClassA(&wc);
    link_ = CreateWindowA("TALVO_WORDLIASON", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
    ASSERT_TRUE(link_ != NULL);
  }
};

}  // namespace

TEST_F(WordLinkTest, WithoutTheLinkModuleTheBoxGoesBackAndSaysSo)
{
  // The box appears inside the click itself, so its answer has to be queued before the dialog
  // opens.
  QxMsgScript_Answer(IDOK);
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1);
    EXPECT_TRUE(GuiIsEnabled(p1, IDC_OPT1_WORD)) << "a version above 7";
    EXPECT_FALSE(GuiIsEnabled(p1, IDC_OPT1_WORD_IMPRESSION)) << "while 103 is unchecked";
    GuiClick(p1, IDC_OPT1_WORD);
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_EQ("Le module RevarOord est absent !", GuiLastBox()->text);
    EXPECT_EQ("Erreur", GuiLastBox()->title);
    EXPECT_FALSE(GuiIsChecked(p1, IDC_OPT1_WORD));
    EXPECT_FALSE(GuiIsEnabled(p1, IDC_OPT1_WORD_IMPRESSION));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

TEST_F(WordLinkTest, CheckingWithoutTheMacroFileTellsItsPathAndGoesBack)
{
  // With the link's window running, the click gets past the message about the absent module and
  // reaches the check of the macro file.
  StartLink();
  QxMsgScript_Answer(IDOK);
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1);
    GuiClick(p1, IDC_OPT1_WORD);
    // Both parameters are already changed when the macro file is found missing, and they keep
    // these values although the box goes back to unchecked.
    EXPECT_STREQ("2", Vizova_Parameter(980));
    EXPECT_STREQ("1", Vizova_Parameter(993));
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_EQ("Le fichier " + std::string(Vizova_ProgramDir()) + "talvo.mac n'a pas été trouvé.", GuiLastBox()->text);
    EXPECT_EQ("Talvo", GuiLastBox()->title);
    EXPECT_FALSE(GuiIsChecked(p1, IDC_OPT1_WORD));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
}

namespace {

/* The link window's messages, in order. */
std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> g_linkMessages;

LRESULT CALLBACK LinkWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  // Only these two messages are recorded, so the system's own traffic to the window cannot disturb
  // the counts and the order the tests check.
  if (msg == 11036 || msg == 11034) g_linkMessages.push_back({msg, {wp, lp}});
  return DefWindowProcA(w, msg, wp, lp);
}

/* The link module present: the tests' library stands for "TalWord.dll",
 * the macro file lies in the program folder, the link window records. */
class WordLinkModuleTest : public WordLinkTest {
protected:
  HMODULE module_ = NULL;
  std::string macro_;
  void SetUp() override
  {
    WordLinkTest::SetUp();
    module_ = LoadLibraryA((BinDir() + "talword_fake.dll").c_str());
    ASSERT_TRUE(module_ != NULL);
    // 1 makes the module's set-up succeed and 0 makes it fail; a test that wants the failure
    // resets it again.
    Reset()(1);
    GetFrameState()->main.wordLinkModule = module_;
    macro_ = std::string(Vizova_ProgramDir()) + "talvo.mac";
    // An empty file is enough: the tests here need it to exist, not to hold anything.
    FILE *f = fopen(macro_.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fclose(f);
    StartLink();
    // Replaces the procedure of this one window after its creation, leaving the shared class as it
    // is. The list is cleared afterwards, so a test starts with no message in it.
    SetWindowLongPtrA(link_, GWLP_WNDPROC, (LONG_PTR)LinkWindowProc);
    g_linkMessages.clear();
  }
  void TearDown() override
  {
    // The frame state must give up the handle before FreeLibrary, or it would keep pointing at an
    // unloaded module. The practice count goes back to 1 because LinkedPractices may have raised
    // it.
    GetFrameState()->main.wordLinkModule = NULL;
    DeleteFileA(macro_.c_str());
    if (module_) FreeLibrary(module_);
    GetFrameState()->cabinets.nbCabinets = 1;
    WordLinkTest::TearDown();
  }
  FakeWordResetFn Reset() { return (FakeWordResetFn)(void *)GetProcAddress(module_, "FakeWord_Reset"); }
  std::vector<FakeWordCall> Calls()
  {
    int n = 0;
    const FakeWordCall *c = ((FakeWordCallsFn)(void *)GetProcAddress(module_, "FakeWord_Calls"))(&n);
    // The entries are copied out of the module's own array, so a test keeps its list whatever the
    // module records next.
    return std::vector<FakeWordCall>(c, c + n);
  }
  /* Practices 1 and 2 of two, `linked` of them with the link on. */
  void LinkedPractices(int linked)
  {
    GetFrameState()->cabinets.nbCabinets = 2;
    // The current practice gets "1" whatever `linked` says, since its box must start checked for
    // the unchecking test. With practice 1 current, a `linked` of 1 writes 1 then 0, and 2 writes
    // 1 twice.
    for (int c = 1; c <= 2; c++)
      WriteProfileSetting(("Talvo-Word Liaison Cab " + std::to_string(c)).c_str(), "WordExists",
                          c <= linked || c == Vizova_CurrentPractice() ? "1" : "0");
  }
};

}  // namespace

TEST_F(WordLinkModuleTest, CheckingRunsTheSetUpThenTellsTheLinkWindow)
{
  HWND page = NULL;
  // Capturing `page` by reference works because the script runs inside OpenOptionsDialog, while
  // this local is alive. Afterwards the handle is only compared, never used as a window.
  DialogScript_Expect(IDD_OPTIONS, [&page](HWND dlg) {
    page = OptionsPage(dlg, IDC_OPT_TAB1);
    GuiClick(page, IDC_OPT1_WORD);
    EXPECT_TRUE(GuiIsChecked(page, IDC_OPT1_WORD));
    EXPECT_TRUE(GuiIsEnabled(page, IDC_OPT1_WORD_IMPRESSION));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
  const std::vector<FakeWordCall> calls = Calls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(page, calls[0].page);
  EXPECT_STREQ("", calls[0].value) << "the link's value text, empty in this installation";
  EXPECT_EQ(1, calls[0].on);
  // The order is part of the check: first 11036 with the new state 1 in its second parameter, then
  // 11034 with the page's handle in its first.
  ASSERT_EQ(2u, g_linkMessages.size());
  EXPECT_EQ(11036u, g_linkMessages[0].first);
  EXPECT_EQ(0u, g_linkMessages[0].second.first);
  EXPECT_EQ(1, g_linkMessages[0].second.second);
  EXPECT_EQ(11034u, g_linkMessages[1].first);
  EXPECT_EQ((WPARAM)page, g_linkMessages[1].second.first);
}

TEST_F(WordLinkModuleTest, ASetUpThatFailsSendsTheLinkWindowNothing)
{
  // The set-up is still called once but answers 0, which shows that the link's window is told only
  // after a success.
  Reset()(0);
  DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
    GuiClick(OptionsPage(dlg, IDC_OPT_TAB1), IDC_OPT1_WORD);
    GuiClick(dlg, IDCANCEL);
  }, 0);
  OpenOptionsDialog();
  EXPECT_EQ(1u, Calls().size());
  EXPECT_TRUE(g_linkMessages.empty());
}

/* Unchecking undoes the set-up only when this is the one practice linked. */
TEST_F(WordLinkModuleTest, UncheckingUndoesTheSetUpOnlyForTheLastLinkedPractice)
{
  // With two practices linked the set-up must stay for the other one, hence no call; with one
  // left, a single call with `on` at 0 undoes it.
  const struct {
    int linked;
    size_t calls;
  } cases[] = {{2, 0}, {1, 1}};
  for (const auto &c : cases) {
    Reset()(1);
    LinkedPractices(c.linked);
    DialogScript_Expect(IDD_OPTIONS, [](HWND dlg) {
      HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1);
      EXPECT_TRUE(GuiIsChecked(p1, IDC_OPT1_WORD)) << "this practice's link is on";
      GuiClick(p1, IDC_OPT1_WORD);
      // Unchecking puts both parameters to 0 while the dialog is still open, against the 2 and 1
      // that checking gives them.
      EXPECT_STREQ("0", Vizova_Parameter(980));
      EXPECT_STREQ("0", Vizova_Parameter(993));
      EXPECT_FALSE(GuiIsEnabled(p1, IDC_OPT1_WORD_IMPRESSION));
      GuiClick(dlg, IDCANCEL);
    }, 0);
    OpenOptionsDialog();
    const std::vector<FakeWordCall> calls = Calls();
    ASSERT_EQ(c.calls, calls.size()) << c.linked << " practices linked";
    if (!calls.empty()) {
      EXPECT_EQ(0, calls[0].on);
    }
    EXPECT_TRUE(g_linkMessages.empty()) << "unchecking tells the link window nothing";
  }
}

TEST_F(OptionsDialogTest, ALinkSwitchedOnForgetsTheQuotesLastPrinting)
{
  // The options are loaded before anything is saved, so the first save finds the link as it was
  // and keeps the quote's keys. Only the change of wordExists to 1 before the second save makes
  // them go.
  LoadOptions();
  const int n = Vizova_CurrentPractice();
  const std::string printing = "DevisDerniereImpression" + std::to_string(n), doc = "DevisDernierDoc" + std::to_string(n);
  WriteProfileSetting("Devis", printing.c_str(), "12");
  WriteProfileSetting("Devis", doc.c_str(), "x.doc");
  SaveOptionsProfile(0);
  EXPECT_EQ("12", Stored("Devis", printing.c_str())) << "the link unchanged: kept";
  GetFrameState()->options.wordExists = 1;
  SaveOptionsProfile(0);
  EXPECT_EQ("(absent)", Stored("Devis", printing.c_str()));
  EXPECT_EQ("(absent)", Stored("Devis", doc.c_str()));
  EXPECT_EQ("1", Stored(("Talvo-Word Liaison Cab " + std::to_string(n)).c_str(), "WordExists"));
  // The frame state outlives the test, so the link is switched off again for those that follow.
  GetFrameState()->options.wordExists = 0;
}
