/* Pages of the practice sheet: the installation page and its header (the
 * customer code kept across a save), the codes page (in clear on screen,
 * scrambled in the record, the flags written on a click). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/CabinetShellLink.h"
#include "C/acts/FicheCabinet.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "C/frame/Montants.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrFeuillesPapier.h"
#include "res/ActsIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

std::vector<std::pair<int, int>> g_ecritures;   /* (flag: 1 CModif, 2 CPraticien; value) */
// Logs the flag as it stands in the frame state when a write is asked, so the page must change the
// flag before it calls the link. A plain read, with write at 0, logs nothing.
int FauxCModif(int write)
{
  if (write) g_ecritures.push_back({1, GetFrameState()->cabinets.flagCModif});
  return GetFrameState()->cabinets.flagCModif;
}
int FauxCPraticien(int write, int)
{
  if (write) g_ecritures.push_back({2, GetFrameState()->cabinets.flagCPraticien});
  return GetFrameState()->cabinets.flagCPraticien;
}

// Opens one page at a time on a plain parent window, without the sheet around it, with practice 1
// loaded and the two flag writers replaced by fakes.
class FicheCabinetPagesTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, NULL));
    ASSERT_EQ(1, ReadConstW(1));
    GetFrameState()->cabinets.nbCabinets = 1;
    ResetFicheCabinetEtat();
    g_ecritures.clear();
    // The two flag entries alone are filled; the password and duplicate-number entries stay NULL.
    static const CabinetShellLink lien = {NULL, FauxCModif, FauxCPraticien, NULL};
    SetCabinetShellLink(&lien);
  }
  void TearDown() override
  {
    // The page goes before its parent: DestroyWindow on the parent also destroys its children, and
    // page_ would then name a dead window.
    if (page_) GuiClose(page_);
    if (parent_) DestroyWindow(parent_);
    SetCabinetShellLink(NULL);
    ActeTablesTest::TearDown();
  }
  HWND Ouvre(UINT templ, DLGPROC proc)
  {
    // Visible, because Windows counts a child window as visible only when its parents are.
    parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 560, 330, NULL, NULL, NULL, NULL);
    page_ = GuiOpenDialog(templ, proc, 0, parent_);
    GuiPump(20);
    return page_;
  }
  // Reads record n from the disk, so the assertions see what was written and not what memory
  // holds.
  static ConstWRecord Fichier(int n)
  {
    ConstWRecord r;
    char path[MAX_PATH];
    ConstW_Path(path, sizeof path);
    EXPECT_EQ(1, ConstW_ReadAt(path, n, &r));
    return r;
  }
  HWND parent_ = NULL, page_ = NULL;
};

}  // namespace

TEST_F(FicheCabinetPagesTest, TheInstallationPageKeepsTheCustomerCode)
{
  // Points into the settings held in memory; the edits below reach the file at
  // Vizova_SaveSettings, which has to come before the page opens.
  uint8_t *e = Vizova_SettingsBlock();
  memcpy(e + 152, "Centre dentaire des Lilas", 25);
  memcpy(e + 272, "75020", 5);
  memcpy(e + VIZOVA_SETTINGS_CUSTOMER_CODE, "QXF-ABC123      ", 16);
  e[VIZOVA_SETTINGS_ACCOUNT_MARK] = 'O';
  ASSERT_EQ(1, Vizova_SaveSettings(NULL));
  HWND p = Ouvre(IDD_FICHCAB_INSTALLATION, FicheCabinetInstallation_DlgProc);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, AffichePageInstallation(p));
  EXPECT_EQ("Centre dentaire des Lilas", GuiText(p, IDC_FCI_NOM));
  EXPECT_EQ("75020", GuiText(p, IDC_FCI_CODE_POSTAL));
  // The stored "QXF-" and the trailing spaces are taken off for display.
  EXPECT_EQ("ABC123", GuiText(p, IDC_FCI_CODE_CLIENT));
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCI_COMPTE));
  GuiSaveScreenshot(p, "fiche-cabinet-installation-309");

  /* saved unchanged: the header as it was, the customer code with it */
  const ConstWRecord avant = Fichier(0);
  // Saves as well as reads: the header on disk is compared before and after this call.
  EXPECT_EQ(1, LitPageInstallation(p, NULL));
  const ConstWRecord apres = Fichier(0);
  for (int i = 0; i < CONSTW_RECORD_SIZE; i++) EXPECT_EQ(avant.bytes[i], apres.bytes[i]) << "header byte " << i;

  /* typed: cut to its width, the code to 12 characters */
  GuiSetText(p, IDC_FCI_VILLE, "Paris");
  // The spaces around it are dropped, leaving 13 characters; 12 are kept and the prefix is put
  // back: "QXF-" and "XYZ456789012" fill the 16 bytes exactly.
  GuiSetText(p, IDC_FCI_CODE_CLIENT, "  XYZ4567890123 ");
  // The box was ticked from the stored 'O'; this click clears it, hence the 'N' below.
  GuiClick(p, IDC_FCI_COMPTE);
  EXPECT_EQ(1, LitPageInstallation(p, NULL));
  const ConstWRecord r = Fichier(0);
  EXPECT_EQ(0, memcmp(r.bytes + 277, "Paris\0", 6));
  EXPECT_EQ(0, memcmp(r.bytes + VIZOVA_SETTINGS_CUSTOMER_CODE, "QXF-XYZ456789012", 16));
  EXPECT_EQ('N', r.bytes[VIZOVA_SETTINGS_ACCOUNT_MARK]);

  // 12 characters and the terminating zero.
  char code[13];
  // The prefix is removed when present and not required: "ABC" without it is shown whole, and a
  // prefix with nothing behind it shows as empty.
  struct {
    const char *stocke, *montre;
  } cas[] = {{"QXF-ABC         ", "ABC"}, {"                ", ""}, {"QXF-            ", ""}, {"ABC             ", "ABC"}};
  for (const auto &c : cas) {
    uint8_t entete[512] = {};
    memcpy(entete + VIZOVA_SETTINGS_CUSTOMER_CODE, c.stocke, 16);
    CodeClientAffiche(entete, code);
    EXPECT_STREQ(c.montre, code) << c.stocke;
  }
}

TEST_F(FicheCabinetPagesTest, TheCodesPage)
{
  ConstWCabinet &c = GetFrameState()->cabinets.current.cabinet;
  // The field has a fixed width of 10 and no terminator: shorter codes are padded with spaces
  // before scrambling.
  memcpy(c.password, "SECRET    ", 10);
  ConstW_Scramble(c.password, 10);
  memcpy(c.code2, "ABC       ", 10);
  ConstW_Scramble(c.code2, 10);
  GetFrameState()->cabinets.flagCModif = 1;
  GetFrameState()->cabinets.flagCPraticien = 0;
  HWND p = Ouvre(IDD_FICHCAB_CODES, FicheCabinetCodes_DlgProc);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, AffichePageCodes(p));
  // The padding is shown too. The control does hold the readable code; its password style is what
  // hides it on screen.
  EXPECT_EQ("SECRET    ", GuiText(p, IDC_FCO_CODE1));
  EXPECT_NE(0, (int)(GetWindowLongA(GetDlgItem(p, IDC_FCO_CODE1), GWL_STYLE) & ES_PASSWORD)) << "not shown";
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCO_CMODIF));
  EXPECT_FALSE(GuiIsChecked(p, IDC_FCO_CPRATICIEN));
  GuiSaveScreenshot(p, "fiche-cabinet-codes-303");

  /* a click writes the flag at once */
  ASSERT_EQ(1, GuiClick(p, IDC_FCO_CPRATICIEN));
  ASSERT_EQ(1, GuiClick(p, IDC_FCO_CMODIF));
  // In click order: the practitioner flag goes from 0 to 1, then the modification flag from 1 to
  // 0. The values logged are the new ones.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}), g_ecritures);

  /* read back scrambled */
  GuiSetText(p, IDC_FCO_CODE1, "nouveau");
  ConstWRecord r = {};
  LitPageCodes(p, &r);
  // One byte more than the field, left at zero, so that the 10 copied characters end as a string.
  char clair[11] = {};
  memcpy(clair, r.cabinet.password, 10);
  EXPECT_NE(0, memcmp(clair, "nouveau   ", 10)) << "stored scrambled";
  ConstW_Unscramble(clair, 10);
  EXPECT_STREQ("nouveau   ", clair);
  // The second code was not retyped, yet it must survive the trip through the page with its
  // padding.
  memcpy(clair, r.cabinet.code2, 10);
  ConstW_Unscramble(clair, 10);
  EXPECT_STREQ("ABC       ", clair);
}

namespace {

/* Four practices: 1 current, 2 "Nord" and 3 "Sud" free, 4 linked to 2. */
void QuatreCabinets(void)
{
  // An ASSERT that fails in here ends this helper but not the test that called it.
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  ConstWRecord h;
  ASSERT_EQ(1, ConstW_ReadAt(path, 0, &h));
  h.header.nbCabinets = 4;
  ASSERT_EQ(1, ConstW_WriteAt(path, 0, &h));
  const char *noms[5] = {"", "Centre", "Nord", "Sud", "Est"};
  for (int n = 1; n <= 4; n++) {
    ConstWRecord r;
    // The records start from zeros, so practices 1 to 3 carry no link.
    memset(&r, 0, sizeof r);
    memset(r.cabinet.nom, ' ', sizeof r.cabinet.nom);
    memcpy(r.cabinet.nom, noms[n], strlen(noms[n]));
    ConstW_Scramble(r.cabinet.nom, sizeof r.cabinet.nom);
    if (n == 4) {
      r.cabinet.marqueLien = 'O';
      r.cabinet.lien = 2;
    }
    ASSERT_EQ(1, ConstW_WriteAt(path, n, &r));
  }
  Vizova_SetDataDir(Vizova_DataDir());   /* read the file again */
  // The count and the current record in the frame state are brought in line with the new file; the
  // link list depends on how many practices there are.
  GetFrameState()->cabinets.nbCabinets = 4;
  ASSERT_EQ(1, ReadConstW(1));
}

}  // namespace

TEST_F(FicheCabinetPagesTest, TheIdentityPageAndItsLink)
{
  QuatreCabinets();
  // The page shows the record in memory, so the fields are set there and nothing needs writing to
  // disk.
  uint8_t *r = GetFrameState()->cabinets.current.bytes;
  memcpy(r + 30, "Dr Martin", 9);
  memcpy(r + 440, "Texte de 18 lettre", 18);
  Zeruda_WritePracticeProfile("ACS", "TpiACS", "M", 1);
  HWND p = Ouvre(IDD_FICHCAB_IDENTITE, FicheCabinetIdentite_DlgProc);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, AffichePageIdentite(p));
  EXPECT_EQ(std::vector<std::string>({"2 - Nord", "3 - Sud"}), GuiComboItems(GetDlgItem(p, IDC_FCID_LIEN)))
      << "neither itself nor a linked practice";
  EXPECT_EQ("Dr Martin", GuiText(p, IDC_FCID_LIGNE1));
  EXPECT_EQ("Texte de 18 lettre", GuiText(p, IDC_FCID_TEXTE2));
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCID_ACS_M));
  EXPECT_FALSE(GuiIsChecked(p, IDC_FCID_LIE));
  // The list is usable only while the link box is ticked.
  EXPECT_FALSE(GuiIsEnabled(p, IDC_FCID_LIEN));
  EXPECT_TRUE(GuiIsEnabled(p, IDC_FCID_LIE)) << "no practice links to this one";
  EXPECT_FALSE(GuiIsEnabled(p, IDC_FCID_REGLEMENTS));
  GuiSaveScreenshot(p, "fiche-cabinet-identite-301");

  /* a stored link: the item of its number; 0, negative or too large: none, no text */
  r[268] = 'O';
  // Item positions are not practice numbers: with practice 1 left out, 2 is item 0 and 3 is item
  // 1. -1 means nothing selected.
  struct {
    int8_t lien;
    int sel;
  } cas[] = {{2, 0}, {3, 1}, {0, -1}, {-3, -1}, {9, -1}};
  for (const auto &c : cas) {
    // The byte is signed: -3 is stored as 253 and must still be taken as no link. 9 is out of
    // range because there are four practices.
    r[458] = (uint8_t)c.lien;
    AffichePageIdentite(p);
    EXPECT_EQ(c.sel, GetDlgItemSel(p, IDC_FCID_LIEN)) << (int)c.lien;
    if (c.sel < 0) {
      EXPECT_EQ("", GuiText(p, IDC_FCID_LIEN)) << (int)c.lien;
    }
  }
  /* 119 clicked off and on: the combo follows, the stored number chosen again when in range */
  r[458] = 3;
  AffichePageIdentite(p);
  ASSERT_EQ(1, GuiClick(p, IDC_FCID_LIE));
  EXPECT_FALSE(GuiIsEnabled(p, IDC_FCID_LIEN));
  ASSERT_EQ(1, GuiClick(p, IDC_FCID_LIE));
  EXPECT_TRUE(GuiIsEnabled(p, IDC_FCID_LIEN));
  // Practice 3 is still in the record, so ticking the box again selects item 1.
  EXPECT_EQ(1, GetDlgItemSel(p, IDC_FCID_LIEN));
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCID_REGLEMENTS));

  /* read back */
  ConstWRecord lu = GetFrameState()->cabinets.current;
  // Selects item 0, "2 - Nord"; what is read back must be the practice number 2 and not the
  // position 0.
  SendDlgItemMessageA(p, IDC_FCID_LIEN, CB_SETCURSEL, 0, 0);
  LitPageIdentite(p, &lu);
  EXPECT_EQ('O', lu.bytes[268]);
  EXPECT_EQ(2, lu.bytes[458]);
  EXPECT_EQ('O', lu.bytes[459]);
  EXPECT_EQ(0, memcmp(lu.bytes + 30, "Dr Martin\0", 10));
  ASSERT_EQ(1, GuiClick(p, IDC_FCID_LIE));
  LitPageIdentite(p, &lu);
  EXPECT_EQ('N', lu.bytes[268]);
  // Without the link the number is cleared as well, so that no stale practice stays behind the
  // 'N'.
  EXPECT_EQ(0, lu.bytes[458]);

  /* 146 tells what it does */
  EnableDlgItem(p, IDC_FCID_REGLEMENTS, 1);
  // Queued before the click, since the box opens while the click is being handled.
  QxMsgScript_Answer(IDOK);
  ASSERT_EQ(1, GuiClick(p, IDC_FCID_REGLEMENTS));
  EXPECT_EQ(ResText(IDS_FCID_REGLEMENTS), GuiLastBox()->text);

  /* typing one date empties the other */
  ResetFicheCabinetEtat();
  SetDlgItemTextA(p, IDC_FCID_DATE2, "31/12/2024");
  // The focus goes to the field first, as it would when a user types in it. Windows also signals a
  // change when a program sets the text of the other date.
  SetFocus(GetDlgItem(p, IDC_FCID_DATE1));
  GuiSetText(p, IDC_FCID_DATE1, "01/01/2024");
  EXPECT_EQ("", GuiText(p, IDC_FCID_DATE2));
  EXPECT_EQ(1, GetFicheCabinetEtat()->modifie);
  SetFocus(GetDlgItem(p, IDC_FCID_DATE2));
  GuiSetText(p, IDC_FCID_DATE2, "31/12/2024");
  EXPECT_EQ("", GuiText(p, IDC_FCID_DATE1));
}

TEST_F(FicheCabinetPagesTest, LitDatePeriode)
{
  // A date becomes (year - 1900) * 10000 + month * 100 + day: 01/02/2024 gives 124 * 10000 + 201 =
  // 1240201, and 1999 gives 990315. A two-digit 24 is read as 2024. Text without leading zeros or
  // with an impossible day or month gives 0.
  struct {
    const char *texte;
    int32_t date;
  } cas[] = {{"01/02/24", 1240201}, {"01/02/2024", 1240201}, {"01-02-2024", 1240201}, {" 15/03/1999 ", 990315},
             {"", 0},               {"1/2/24", 0},           {"32/01/2024", 0},      {"01/13/2024", 0},
             {"ab/cd/efgh", 0}};
  for (const auto &c : cas) EXPECT_EQ(c.date, LitDatePeriode(c.texte)) << c.texte;
}

TEST_F(FicheCabinetPagesTest, TheOptionsPage)
{
  uint8_t *r = GetFrameState()->cabinets.current.bytes;
  // The counter is set to 41 in memory, which is the value the page loads and later compares with.
  const int32_t compteur = 41, seuil = 150;
  memcpy(r + 264, &compteur, 4);
  memcpy(r + 198, "RX-1", 4);
  memcpy(r + 213, "RX-2", 4);
  memcpy(r + 288, "Domicile", 8);
  memcpy(r + 348, "Colonne 5", 9);
  memcpy(r + 474, &seuil, 4);
  r[478] = 'O';
  HWND p = Ouvre(IDD_FICHCAB_OPTIONS, FicheCabinetOptions_DlgProc);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, AffichePageOptions(p));
  // Right-aligned on 10 characters, so the text differs from a typed "41".
  EXPECT_EQ("        41", GuiText(p, IDC_FCP_COMPTEUR));
  EXPECT_EQ("RX-1", GuiText(p, IDC_FCP_RADIO1));
  EXPECT_EQ("RX-2", GuiText(p, IDC_FCP_RADIO2));
  EXPECT_EQ("Domicile", GuiText(p, IDC_FCP_LIBELLE1));
  // The label controls have consecutive ids and their texts lie 15 bytes apart: the fifth is at
  // 288 + 4 * 15 = 348.
  EXPECT_EQ("Colonne 5", GuiText(p, IDC_FCP_LIBELLE1 + 4));
  EXPECT_EQ(150, GetDlgItemMontant(p, IDC_FCP_SEUIL));
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCP_SEUIL_ACTIF));
  EXPECT_TRUE(GuiIsVisible(p, IDC_FCP_RADIO2));
  GuiSaveScreenshot(p, "fiche-cabinet-options-302");

  /* the counter: another workstation advanced it to 45 since; unchanged here, 45 stays */
  ConstWRecord lu = GetFrameState()->cabinets.current;
  const int32_t avance = 45;
  memcpy(lu.bytes + 264, &avance, 4);
  LitPageOptions(p, &lu);
  int32_t v;
  memcpy(&v, lu.bytes + 264, 4);
  // Writing the displayed 41 here would lose the four radiographs counted elsewhere.
  EXPECT_EQ(45, v);
  GuiSetText(p, IDC_FCP_COMPTEUR, "100");
  LitPageOptions(p, &lu);
  memcpy(&v, lu.bytes + 264, 4);
  EXPECT_EQ(100, v) << "typed";
  EXPECT_EQ(0, memcmp(lu.bytes + 213, "RX-2\0", 5));

  /* the approval layout */
  RECT avant, apres;
  // Measured before the click, to compare the width of the first field in the two layouts.
  GetChildRect(GetDlgItem(p, IDC_FCP_RADIO1), p, &avant);
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_AGREMENT));
  GetChildRect(GetDlgItem(p, IDC_FCP_RADIO1), p, &apres);
  EXPECT_FALSE(GuiIsVisible(p, IDC_FCP_RADIO2));
  EXPECT_FALSE(GuiIsVisible(p, IDC_FCP_APPROB3));
  EXPECT_EQ("Agr\xe9ment", GuiText(p, IDC_FCP_TITRE_RADIOS));
  // The first field takes over the room of the hidden second one.
  EXPECT_EQ(2 * (avant.right - avant.left), apres.right - apres.left);
  // The two 15-byte texts at 198 and 213 become a single text of 30.
  EXPECT_EQ(30, (int)SendDlgItemMessageA(p, IDC_FCP_RADIO1, EM_GETLIMITTEXT, 0, 0));
  GuiSetText(p, IDC_FCP_RADIO1, "123456789012345678901234567890");
  LitPageOptions(p, &lu);
  EXPECT_EQ('O', lu.bytes[497]);
  // The text fills both fields to the last byte, so there is no terminating zero to look for.
  EXPECT_EQ(0, memcmp(lu.bytes + 198, "123456789012345678901234567890", 30));
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_AGREMENT));
  EXPECT_TRUE(GuiIsVisible(p, IDC_FCP_RADIO2));
  EXPECT_EQ("radios", GuiText(p, IDC_FCP_TITRE_RADIOS));
  // Back to two fields, the limit must return to 15, or typing in the first could run into the
  // second.
  EXPECT_EQ(15, (int)SendDlgItemMessageA(p, IDC_FCP_RADIO1, EM_GETLIMITTEXT, 0, 0));
}

TEST_F(FicheCabinetPagesTest, TheOptionsPageCountsPaperSheets)
{
  {
    // The inner block ends the table object's life before the page opens and does its own
    // counting.
    BtrCMPTFSSPapier t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    // 10 January and 15 February 2024, both for practice 1, in the same coding as LitDatePeriode.
    for (int32_t date : {1240110, 1240215}) {
      FeuillePapierRec f;
      memset(&f, 0, sizeof f);
      // The date serves as the number too, which gives the two records different numbers.
      f.numero = date;
      f.cabinet = 1;
      f.date = date;
      memcpy(t.pRec, &f, sizeof f);
      t.RecLen = FEUILLE_PAPIER_LEN;
      ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
    }
  }
  HWND p = Ouvre(IDD_FICHCAB_OPTIONS, FicheCabinetOptions_DlgProc);
  AffichePageOptions(p);
  GuiSetText(p, IDC_FCP_DU, "01/02/24");
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_COMPTER));
  // From 1 February, the sheet of 10 January falls outside and the one of 15 February remains.
  EXPECT_EQ("1", GuiText(p, IDC_FCP_NB_FEUILLES)) << "an empty last date is open";
  GuiSetText(p, IDC_FCP_DU, "");
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_COMPTER));
  EXPECT_EQ("2", GuiText(p, IDC_FCP_NB_FEUILLES));

  /* a last date before the first: told, nothing counted or reset */
  GuiSetText(p, IDC_FCP_DU, "01/03/2024");
  GuiSetText(p, IDC_FCP_AU, "01/02/2024");
  QxMsgScript_Answer(IDOK);
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_RAZ));
  EXPECT_EQ(ResText(IDS_FEUILLES_PERIODE), GuiLastBox()->text);
  // Counted through the function, not read from the page: 0 for both dates leaves the period open,
  // so the two sheets must still be there.
  EXPECT_EQ(2, CompteFeuillesPapier(1, 0, 0));

  /* the reset asks, then shows 0 */
  GuiSetText(p, IDC_FCP_DU, "");
  GuiSetText(p, IDC_FCP_AU, "");
  // First No, which must leave the two sheets, then Yes on the same empty period.
  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_RAZ));
  EXPECT_EQ(2, CompteFeuillesPapier(1, 0, 0));
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(1, GuiClick(p, IDC_FCP_RAZ));
  // The last box is the question itself: no further message follows the reset.
  EXPECT_EQ(ResText(IDS_FEUILLES_RAZ), GuiLastBox()->text);
  EXPECT_EQ("0", GuiText(p, IDC_FCP_NB_FEUILLES));
  EXPECT_EQ(0, CompteFeuillesPapier(1, 0, 0));
}

TEST_F(FicheCabinetPagesTest, TheSheetAndItsPages)
{
  memcpy(GetFrameState()->cabinets.noms[0], " Centre                         ", 32);
  GetFrameState()->cabinets.nbCabinets = 1;
  HWND d = GuiOpenDialog(IDD_FICHE_CABINET, FicheCabinet_DlgProc);
  ASSERT_TRUE(d != NULL);
  EXPECT_EQ("Fiche du cabinet", GuiText(d, 0)) << "one practice: the template's title";
  // With a single practice there is no other to link to, so the list is empty.
  EXPECT_EQ(0, GuiItemCount(FicheCabinetPage(d, IDC_FCAB_ONGLET_IDENTITE), IDC_FCID_LIEN));
  GuiClose(d);

  QuatreCabinets();
  d = GuiOpenDialog(IDD_FICHE_CABINET, FicheCabinet_DlgProc);
  ASSERT_TRUE(d != NULL);
  // The string is cut after \xb0 because a hex escape takes as many hex digits as follow: "\xb01"
  // would be read as one oversized character.
  EXPECT_EQ("FICHE D'IDENTIFICATION DU CABINET n\xb0" "1 : Centre", GuiText(d, 0));
  EXPECT_TRUE(IsWindowVisible(FicheCabinetPage(d, IDC_FCAB_ONGLET_IDENTITE)));
  EXPECT_TRUE(GuiIsChecked(d, IDC_FCAB_ONGLET_IDENTITE));
  // Filling the controls while opening must not count as a change, or cancelling an untouched
  // sheet would ask a question.
  EXPECT_EQ(0, GetFicheCabinetEtat()->modifie);
  struct {
    int onglet;
    const char *nom;
  } pages[] = {{IDC_FCAB_ONGLET_INSTALLATION, "fiche-cabinet-115-installation"},
               {IDC_FCAB_ONGLET_IDENTITE, "fiche-cabinet-115-identite"},
               {IDC_FCAB_ONGLET_PRATICIEN, "fiche-cabinet-115-praticien"},
               {IDC_FCAB_ONGLET_OPTIONS, "fiche-cabinet-115-options"},
               {IDC_FCAB_ONGLET_CODES, "fiche-cabinet-115-codes"},
               {IDC_FCAB_ONGLET_COMPTES, "fiche-cabinet-115-comptes"}};
  // After each click the six pages are checked against the tab clicked: its own page is visible
  // and the other five are hidden. The pages are looked up by the id of their tab.
  for (const auto &p : pages) {
    ASSERT_EQ(1, GuiClick(d, p.onglet)) << p.nom;
    GuiPump(20);
    for (const auto &q : pages)
      EXPECT_EQ(q.onglet == p.onglet, IsWindowVisible(FicheCabinetPage(d, q.onglet)) != 0) << p.nom << " " << q.nom;
    GuiSaveScreenshot(d, p.nom);
  }
  EXPECT_FALSE(GuiIsEnabled(d, IDC_FCAB_ONGLET_REMPLACANT)) << "not built yet";
  GuiClose(d);
}

TEST_F(FicheCabinetPagesTest, CancellingAChangedSheet)
{
  /* unchanged: closes with 0 without a question */
  DialogScript_Expect(IDD_FICHE_CABINET, [](HWND d) { GuiClick(d, IDCANCEL); }, 7);
  // 0 and not the script's 7: the cancel button closed the dialog before the script had to.
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_FICHE_CABINET, NULL, FicheCabinet_DlgProc, 0));
  /* changed, No: closes with 0 */
  QxMsgScript_Answer(IDNO);
  DialogScript_Expect(IDD_FICHE_CABINET, [](HWND d) {
    // Set inside the callback, because opening the sheet leaves the flag at 0.
    GetFicheCabinetEtat()->modifie = 1;
    GuiClick(d, IDCANCEL);
  }, 7);
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_FICHE_CABINET, NULL, FicheCabinet_DlgProc, 0));
  EXPECT_EQ(ResText(IDS_FCAB_MODIFIEE), GuiLastBox()->text);
  /* changed, Yes: the save is asked for (command 8); refused here (no
   * billing number), the sheet stays open */
  QxMsgScript_Answer(IDYES);
  // The answers are used in order: Yes to the question about the changes, then OK to the refusal
  // that the save shows.
  QxMsgScript_Answer(IDOK);
  DialogScript_Expect(IDD_FICHE_CABINET, [](HWND d) {
    GetFicheCabinetEtat()->modifie = 1;
    GuiClick(d, IDCANCEL);
    // Lets the save asked for by the Yes run before the window is checked.
    GuiPump(30);
    EXPECT_TRUE(IsWindow(d));
  }, 7);
  // 7 this time: the sheet was still open after the refusal, and the script ended it.
  EXPECT_EQ(7, ModalAxDialog(NULL, IDD_FICHE_CABINET, NULL, FicheCabinet_DlgProc, 0));
}
