/* The helpers dialog procedures share: control lists from the resource
 * library, texts from string ids, enabling, styles, the Ctrl key, list item
 * heights, centring, the caption with the patient's name, and the thin
 * control helpers. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/TestIds.h"
#include "tests/support/FakePatientNames.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

class DialogHelpersTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dlg = GuiOpenDialog(IDD_TEST_FORM);
    ASSERT_TRUE(dlg != NULL);
  }
  void TearDown() override
  {
    GuiClose(dlg);
    ScriptedTest::TearDown();
  }
  HWND dlg = NULL;
};

}  // namespace

TEST_F(DialogHelpersTest, InitDlgControlsResGivesTheListedControlsTheirFontAndPictures)
{
  AppHandlesT *app = GetAppHandles();
  HFONT saved = app->hFonts[2];
  app->hFonts[2] = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  /* A font of the control's own, which the list replaces and frees. */
  HFONT own = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SendDlgItemMessageA(dlg, IDOK, WM_SETFONT, (WPARAM)own, 0);

  EXPECT_EQ(1, InitDlgControlsRes(dlg, IDR_TEST_CONTROLS, LoadTestResources()));
  HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
  EXPECT_EQ((LRESULT)app->hFonts[2], SendMessageA(ok, WM_GETFONT, 0, 0));
  EXPECT_EQ((LRESULT)app->hFonts[2], SendMessageA(cancel, WM_GETFONT, 0, 0));
  EXPECT_EQ(0u, GetObjectType(own)) << "the control's own font was deleted";
  for (int state = 0; state < 4; state++) EXPECT_TRUE(Qctrl_ControlBitmap(ok, state) != NULL) << state;
  EXPECT_TRUE(Qctrl_ControlBitmap(cancel, 0) != NULL);
  EXPECT_TRUE(Qctrl_ControlBitmap(cancel, 1) == NULL) << "bitmap id 0: none";
  /* The untouched controls keep the dialog's font (the entry for 9998 names no control). */
  EXPECT_EQ(SendMessageA(dlg, WM_GETFONT, 0, 0), SendDlgItemMessageA(dlg, IDC_TEST_NOM, WM_GETFONT, 0, 0));

  EXPECT_EQ(1, InitDlgControlsRes(dlg, IDS_TEST_MISSING, NULL)) << "a missing list is no error";
  GuiClose(dlg);
  dlg = NULL;
  DeleteObject(app->hFonts[2]);
  app->hFonts[2] = saved;
}

TEST_F(DialogHelpersTest, TextsFromStringIds)
{
  SetDlgItemTextId(dlg, IDC_TEST_NOM, IDS_TEST_MESSAGE);
  EXPECT_EQ("Le dossier a \xE9t\xE9 archiv\xE9 ; l'\x9C" "uvre est conserv\xE9" "e.", GuiText(dlg, IDC_TEST_NOM));
  SetDlgItemTextId(dlg, IDC_TEST_NOM, IDS_TEST_MISSING);
  EXPECT_EQ("", GuiText(dlg, IDC_TEST_NOM));

  char buf[300];
  EXPECT_EQ(33, ChargeTexteRessource(IDS_TEST_TITRE, buf, 0));
  EXPECT_STREQ("Remise \xE0 100 % : co\xFBt r\xE9gl\xE9 en \x80.", buf);
  EXPECT_EQ(6, ChargeTexteRessource(IDS_TEST_TITRE, buf, 7)) << "cut to the buffer";
  EXPECT_STREQ("Remise", buf);
  EXPECT_EQ(0, ChargeTexteRessource(IDS_TEST_MISSING, buf, sizeof buf));
}

TEST_F(DialogHelpersTest, EnableDlgChildrenLeavesTheStaticsAlone)
{
  HWND label = GetDlgItem(dlg, IDC_TEST_LIBELLE);
  EXPECT_EQ(1, EnableDlgChildren(dlg, 0));
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_TEST_NOM));
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_TEST_SAISIE));
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDOK));
  EXPECT_TRUE(IsWindowEnabled(label));
  EXPECT_EQ(0, GuiClick(dlg, IDOK)) << "a disabled button cannot be clicked";
  EXPECT_EQ(1, EnableDlgChildren(dlg, 1));
  EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_TEST_NOM));
}

TEST_F(DialogHelpersTest, StylesKeysListsAndCentring)
{
  SetToolWindowStyle(dlg);
  EXPECT_TRUE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  SetWindowLongA(dlg, GWL_EXSTYLE, GetWindowLongA(dlg, GWL_EXSTYLE) | WS_EX_NOPARENTNOTIFY);
  ClearNoParentNotify(dlg);
  EXPECT_FALSE(GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);

  /* Ctrl is pressed for the key and released again. */
  BYTE keys[256];
  EXPECT_EQ(1, SendCtrlKey(GetDlgItem(dlg, IDC_TEST_NOM), 'A'));
  GetKeyboardState(keys);
  EXPECT_FALSE(keys[VK_CONTROL] & 0x80);

  HWND list = GetDlgItem(dlg, IDC_TEST_LISTE);
  for (int i = 0; i < 20; i++) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "ligne");
  SendMessageA(list, LB_SETTOPINDEX, 5, 0);
  SetListItemHeight(list, 0, 22);
  EXPECT_EQ(22, SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(5, SendMessageA(list, LB_GETTOPINDEX, 0, 0)) << "the top item stays";

  RECT before, after;
  GetWindowRect(dlg, &before);
  CentreFenetreEcran(dlg);
  GetWindowRect(dlg, &after);
  EXPECT_EQ(before.right - before.left, after.right - after.left);
  EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (after.right - after.left)) / 2, after.left);
  EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - (after.bottom - after.top)) / 2, after.top);
}

TEST(FormatCaptionText, PutsTheNameInPlaceOfTheFirstPercentS)
{
  struct Case { const char *format, *arg, *out; } cases[] = {
    {"Dossier de %s", "DUPONT Jean", "Dossier de DUPONT Jean"},
    {"Fiche", "DUPONT Jean", "Fiche"},                        /* no %s: the format as it stands */
    {"%s / %s", "A", "A / %s"},                               /* only the first one */
    {"100 %% de %s", "B", "100 % de B"},
    {"%d %s", "C", "%d C"},                                   /* never reads an argument it was not given */
    {"", "D", ""},
  };
  for (const Case &c : cases) {
    char out[256];
    FormatCaptionText(c.format, c.arg, out, sizeof out);
    EXPECT_STREQ(c.out, out) << c.format;
  }
  char small[8];
  FormatCaptionText("Dossier de %s", "DUPONT", small, sizeof small);
  EXPECT_STREQ("Dossier", small);
}

TEST(JoinNomPrenom, TrimsBothFieldsAndPutsOneBlankBetween)
{
  struct Case { const char *nom; int nomWidth; const char *prenom; int prenomWidth; const char *out; } cases[] = {
    {"DUPONT              ", 20, "Jean                ", 20, "DUPONT Jean"},
    {"  MARTIN  ", 10, " H\xE9l\xE8ne", 7, "MARTIN H\xE9l\xE8ne"},
    {"DURAND\0\0\0\0", 10, "          ", 10, "DURAND"},
    {"          ", 10, "Paul", 4, "Paul"},
    {"LEFEVREXXX", 7, "AnneYYY", 4, "LEFEVRE Anne"},          /* fixed widths, not terminated */
  };
  for (const Case &c : cases) {
    char out[256];
    JoinNomPrenom(c.nom, c.nomWidth, c.prenom, c.prenomWidth, out);
    EXPECT_STREQ(c.out, out) << c.nom;
  }
}

namespace {
void FakeDisplay(int payer, char *out) { strcpy(out, payer ? "M. LEBRUN Paul" : "Mme MARTIN-DUVAL H\xE9l\xE8ne"); }
}  // namespace

TEST_F(DialogHelpersTest, TheCaptionTakesTheCurrentPatientsNames)
{
  SetFakePatientNames("MARTIN DUVAL", "Helene", "MARTIN-DUVAL DE LA ROCHEFOUCAULD", "H\xE9l\xE8ne", 0);
  PatientNameLink source = {FakePatientNameFields, FakeDisplay};
  SetPatientNameLink(&source);
  struct Case { int agree; const char *caption; } cases[] = {
    {1, "Dossier de MARTIN-DUVAL DE LA ROCHEFOUCAULD H\xE9l\xE8ne"},   /* the index entry's long names */
    {0, "Dossier de MARTIN DUVAL Helene"},                             /* not its entry: the record's */
  };
  for (const Case &c : cases) {
    TheFakePatient().agree = c.agree;
    HWND d = GuiOpenDialog(IDD_TEST_SIZEABLE);
    SetCaptionNomPatient(d);
    EXPECT_EQ(c.caption, GuiText(d, 0));
    GuiClose(d);
  }
  char name[256];
  GetNomPatientCourant(name);
  EXPECT_STREQ("Mme MARTIN-DUVAL H\xE9l\xE8ne", name);
  GetNomPayeurCourant(name);
  EXPECT_STREQ("M. LEBRUN Paul", name);

  SetPatientNameLink(NULL);
  GetNomPrenomPatient(name);
  EXPECT_STREQ("", name) << "no patient records: no name";
  HWND d = GuiOpenDialog(IDD_TEST_SIZEABLE);
  SetCaptionNomPatient(d);
  EXPECT_EQ("Dossier de ", GuiText(d, 0));
  GuiClose(d);
}

/* The thin control helpers: each does its one call on the control, and a
 * missing dialog or control reads as nothing and changes nothing. */
TEST_F(DialogHelpersTest, ControlHelpersActOnTheirControl)
{
  SetDlgItemCheck(dlg, IDC_TEST_ARCHIVE, 7);
  EXPECT_EQ(1, GuiIsChecked(dlg, IDC_TEST_ARCHIVE));
  EXPECT_EQ(1, IsDlgItemChecked(dlg, IDC_TEST_ARCHIVE));
  SetDlgItemCheck(dlg, IDC_TEST_ARCHIVE, 0);
  EXPECT_EQ(0, IsDlgItemChecked(dlg, IDC_TEST_ARCHIVE));

  EnableDlgItem(dlg, IDC_TEST_NOM, 0);
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_TEST_NOM));
  EnableDlgItem(dlg, IDC_TEST_NOM, 2);
  EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_TEST_NOM));

  ShowDlgItem(dlg, IDC_TEST_PRENOM, 0);
  EXPECT_EQ(0, IsDlgItemVisible(dlg, IDC_TEST_PRENOM));
  ShowDlgItem(dlg, IDC_TEST_PRENOM, 1);
  EXPECT_EQ(1, IsDlgItemVisible(dlg, IDC_TEST_PRENOM));

  GuiSetText(dlg, IDC_TEST_NOM, "  Dupont  ");
  char texte[16];
  EXPECT_EQ(6, GetDlgItemTrimmed(dlg, IDC_TEST_NOM, texte, sizeof texte));
  EXPECT_EQ(std::string("Dupont"), texte);
  EXPECT_EQ(1, GetDlgItemTrimmed(dlg, IDC_TEST_NOM, texte, 4)) << "cut to the buffer, then trimmed";
  EXPECT_EQ(std::string("D"), texte);
  GuiSetText(dlg, IDC_TEST_NOM, " 1234 rue");
  EXPECT_EQ(1234, GetDlgItemNumber(dlg, IDC_TEST_NOM));

  HWND combo = GetDlgItem(dlg, IDC_TEST_CIVILITE);
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "M.");
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "Mme");
  EXPECT_EQ(-1, GetDlgItemSel(dlg, IDC_TEST_CIVILITE));
  SetDlgItemSel(dlg, IDC_TEST_CIVILITE, 1);
  EXPECT_EQ(1, GetDlgItemSel(dlg, IDC_TEST_CIVILITE));

  LimitDlgItemText(dlg, IDC_TEST_NOM, 4);
  EXPECT_EQ(4, (int)SendDlgItemMessageA(dlg, IDC_TEST_NOM, EM_GETLIMITTEXT, 0, 0));
}

TEST_F(DialogHelpersTest, ControlHelpersReadAMissingDialogOrControlAsNothing)
{
  const int absent = 9998;
  for (HWND w : {(HWND)NULL, dlg}) {
    EXPECT_EQ(0, IsDlgItemChecked(w, absent));
    EXPECT_EQ(0, IsDlgItemVisible(w, absent));
    char texte[8] = "x";
    EXPECT_EQ(0, GetDlgItemTrimmed(w, absent, texte, sizeof texte));
    EXPECT_EQ(std::string(""), texte);
    EXPECT_EQ(0, GetDlgItemNumber(w, absent));
    SetDlgItemCheck(w, absent, 1);
    EnableDlgItem(w, absent, 0);
    ShowDlgItem(w, absent, 0);
  }
  EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_TEST_NOM)) << "the dialog's own controls untouched";
  EXPECT_EQ(1, GuiIsVisible(dlg, IDC_TEST_NOM));
}
