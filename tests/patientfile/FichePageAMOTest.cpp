/* The compulsory-insurance page: its letter keys, the fund and its code
 * both ways, "Non renseigné", the exoneration in the card module's mode, the
 * change of a dropped-down combo done at close-up, and the rights change flag. */
#include "C/patientfile/FichePageAssurance.h"

#include "C/frame/ImpModule.h"
#include "C/patients/PatientCourant.h"
#include "res/MainIds.h"
#include "C/patientfile/FicheDroits.h"
#include "C/patientfile/FicheEdition.h"
#include "C/patients/Mutuelle.h"
#include "maker/qxvx/qxvx.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// Sends the compulsory-insurance page the notifications and keys of its combos and reads the
// controls back. Several lists depend on each other: the scheme is chosen first, then the funds or
// the management codes are filled for it, then one of them is selected. The last test takes the
// longer way, writing a patient to the files, loading it and showing both insurance pages. The
// card module's mode is global and is put back in TearDown.
class PageAMOTest : public FicheTest {
protected:
  HWND Amo() { return Page(IDC_FICHE_PAGE_DROITS); }
  void TearDown() override
  {
    Qxvx_SetModeTalvoForTest(0);
    FicheTest::TearDown();
  }
  void Notifie(int id, int code) { SendMessageA(Amo(), WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(Amo(), id)); }
  int Sel(int id) { return (int)SendDlgItemMessageA(Amo(), id, CB_GETCURSEL, 0, 0); }
};

}  // namespace

TEST_F(PageAMOTest, LetterKeysSelectByTextOrByFlag)
{
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
  FillComboCbt25(GetDlgItem(Amo(), IDC_AMO_CAISSE), "01", 0);
  // The answers are those of WM_VKEYTOITEM: -2 when the page has made the selection itself and the
  // list must do nothing more, -1 to leave the key to the list's own handling.
  const struct {
    int id;
    int key;
    int answer;
  } cases[] = {
      {IDC_AMO_REGIME, 'M', -2},      /* a scheme whose label begins with M */
      {IDC_AMO_QUALITE, 'Q', -1},     /* no quality begins with Q */
      {IDC_AMO_CAISSE, 'L', -2},      /* a fund of Lyon: its flag letter */
      {IDC_AMO_CAISSE, 'Q', -1},
      {IDC_AMO_REGIME, '5', -1},      /* not a letter */
      {IDC_AMO_CENTRE, 'P', -1},      /* not a combo of these searches */
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.answer, PageAMO_VKeyToItem(Amo(), c.key, GetDlgItem(Amo(), c.id))) << c.id << " " << (char)c.key;
  // No control handle answers -1 as well.
  EXPECT_EQ(-1, PageAMO_VKeyToItem(Amo(), 'A', NULL));
}

TEST_F(PageAMOTest, TheFundAndItsCodeFollowEachOtherWhileEditing)
{
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
  FillComboCbt25(GetDlgItem(Amo(), IDC_AMO_CAISSE), "01", 0);
  // Selecting by code sends no notification, so the code box can change only through the Notifie
  // calls that follow.
  ComboSelectByCode(Amo(), IDC_AMO_CAISSE, "931", NULL);
  Notifie(IDC_AMO_CAISSE, CBN_SELCHANGE);
  EXPECT_EQ("", Text(Amo(), IDC_AMO_CODE_CAISSE)) << "in consultation the code is not written";
  SetModeFiche(1);
  Notifie(IDC_AMO_CAISSE, CBN_SELCHANGE);
  EXPECT_EQ("931", Text(Amo(), IDC_AMO_CODE_CAISSE));
  SetDlgItemTextA(Amo(), IDC_AMO_CENTRE, "6902");
  // The other direction: the typed code selects the fund. The list still has the funds of scheme
  // "01", 691 among them.
  SetDlgItemTextA(Amo(), IDC_AMO_CODE_CAISSE, "691"); /* EN_CHANGE reaches the page */
  GuiPump();
  char code[8] = "";
  ASSERT_EQ(1, ComboGetSelCode(Amo(), IDC_AMO_CAISSE, code));
  EXPECT_EQ("691", std::string(code, 3));
  EXPECT_EQ(1, GetFicheState()->edition.droitsModifies) << "a typed fund code is a rights change";
  SetModeFiche(0);
}

TEST_F(PageAMOTest, NonRenseigneLosesItsSelection)
{
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
  RemplitComboCodeAMO(Amo());
  HWND codes = GetDlgItem(Amo(), IDC_DROITS_CODES);
  // The "Non renseigné" entry is the last of the list. More than one entry is required so that
  // index 0 is a different one, a real management code.
  const int n = (int)SendMessageA(codes, CB_GETCOUNT, 0, 0);
  ASSERT_GT(n, 1);
  SendMessageA(codes, CB_SETCURSEL, n - 1, 0);
  Notifie(IDC_DROITS_CODES, CBN_SELCHANGE);
  EXPECT_EQ(-1, Sel(IDC_DROITS_CODES));
  SendMessageA(codes, CB_SETCURSEL, 0, 0);
  Notifie(IDC_DROITS_CODES, CBN_SELCHANGE);
  EXPECT_EQ(0, Sel(IDC_DROITS_CODES)) << "a management code stays";
}

TEST_F(PageAMOTest, TheExonerationWritesItsDigitOnlyInTheCardModulesMode)
{
  for (int talvo : {0, 1}) {
    Qxvx_SetModeTalvoForTest(talvo);
    // Emptied on each pass, so that a text seen afterwards was written in that pass. Entry 4 of
    // the list gives the digit "4".
    SetDlgItemTextA(Amo(), IDC_AMO_EXO_TEXTE, "");
    SendDlgItemMessageA(Amo(), IDC_AMO_EXONERATION, CB_SETCURSEL, 4, 0);
    Notifie(IDC_AMO_EXONERATION, CBN_SELCHANGE);
    EXPECT_EQ(talvo ? "4" : "", Text(Amo(), IDC_AMO_EXO_TEXTE)) << talvo;
  }
}

TEST_F(PageAMOTest, ADroppedDownChangeWaitsForTheCloseUp)
{
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
  // The fund code serves as a marker: the reset of the pane erases it, so its presence tells
  // whether the change has been carried out.
  SetDlgItemTextA(Amo(), IDC_AMO_CODE_CAISSE, "691");
  HWND regime = GetDlgItem(Amo(), IDC_AMO_REGIME);
  SetFocus(regime);
  SendMessageA(regime, CB_SHOWDROPDOWN, TRUE, 0);
  GuiPump();
  ASSERT_TRUE(SendMessageA(regime, CB_GETDROPPEDSTATE, 0, 0));
  ComboSelectByCode(Amo(), IDC_AMO_REGIME, "02", NULL);
  // With the list open, moving through the schemes must not reset the pane at each step; the
  // change is remembered until the list closes.
  Notifie(IDC_AMO_REGIME, CBN_SELCHANGE);
  EXPECT_EQ("691", Text(Amo(), IDC_AMO_CODE_CAISSE)) << "noted only";
  SendMessageA(regime, CB_SHOWDROPDOWN, FALSE, 0);
  Notifie(IDC_AMO_REGIME, CBN_CLOSEUP);
  EXPECT_EQ("", Text(Amo(), IDC_AMO_CODE_CAISSE)) << "the pane reset for the new scheme";
  // The marker is put back with no new change pending, so a second close-up has nothing to carry
  // out.
  SetDlgItemTextA(Amo(), IDC_AMO_CODE_CAISSE, "691");
  Notifie(IDC_AMO_REGIME, CBN_CLOSEUP);
  EXPECT_EQ("691", Text(Amo(), IDC_AMO_CODE_CAISSE)) << "a close-up without a change does nothing";
  Notifie(IDC_AMO_REGIME, CBN_SELCHANGE);
  EXPECT_EQ("", Text(Amo(), IDC_AMO_CODE_CAISSE)) << "a change with the list closed works at once";
}

/* Both insurance pages of a patient with its rights, complementary record
 * and the tests' printing module (the insurer's label of entry 133), in
 * consultation and in modification. */
namespace {
// Global because the loader is a plain function, which cannot capture the path; it ignores the
// name it is given and loads this copy.
std::string g_fakeImp;
HMODULE ChargeFakeImp(const char *) { return LoadLibraryA(g_fakeImp.c_str()); }
}  // namespace

TEST_F(PageAMOTest, ScreenshotsOfBothPagesInConsultationAndModification)
{
  const std::string dir = FreshDataDir("xqimp-amo");
  g_fakeImp = dir + "xqimp32.dll";
  ASSERT_TRUE(CopyFileA((BinDir() + "xqimp32_fake.dll").c_str(), g_fakeImp.c_str(), FALSE));
  // The state is reset before the loader is set, so the module comes from the fake loader and not
  // from an earlier load.
  ResetImpModuleState();
  GetImpModuleState()->loader = ChargeFakeImp;

  for (int id : {IDC_MAIN_VALIDER, IDC_MAIN_ANNULER})
    CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE, 600, id / 10, 30, 10, host_, (HMENU)(INT_PTR)id, NULL, NULL);
  GetAppHandles()->hMainWnd = host_;
  CLIENTW *c = Patient();
  c->codeMutuelle = 410;
  PUT(c->libelleMutuelle, "Mutuelle du littoral");
  c->boxMutuelle = 'O';
  c->droitsMutuelle = 'O';
  // The patient goes through the files: written here and below, then read back by
  // LoadPatientCourant and ReadClients2AndCheck, so the pages show what was stored and not what
  // was left in the buffers.
  InsertPatientFixture(*c);
  Clients2Fixture fx;
  fx.droits = DroitsVides();
  SetCount(fx.droits, 2, 1);
  SetPair(fx.droits, 30, 1240101, 1241231);
  ASSERT_EQ(1, OpenClients2File());
  CLIENTW2 *r = PutClients2(42, fx);
  // Changed in the buffer after PutClients2 and before the write, so the file receives the scheme
  // and the situation too.
  r->regime = '3';
  int16_t situation = 3;
  // Copied by bytes, as 637 is an odd offset.
  memcpy((char *)r + 637, &situation, 2);
  ASSERT_EQ(1, WriteClients2Record(42));
  CloseClients2File();
  ASSERT_EQ(1, OpenClie4File());
  PutClie4(42);
  ASSERT_EQ(B_OK, WriteClie4Record(42));
  CloseClie4File();
  ASSERT_TRUE(AllocMutuelleBuffer());
  MUTUELLE *m = MutuelleCourante();
  memset(m, 0, sizeof *m);
  m->numero = 42;
  m->organisme = 410;
  m->contrat = 2;
  strcpy(m->texteContrat, "GARANTIE 200 %");
  memcpy(m->texte121, "CT-2024", 7);
  strcpy(m->libelleContrat, "Responsable");
  ASSERT_EQ(1, WriteMutuelleRecord(0));
  ASSERT_EQ(42, LoadPatientCourant(42));
  ReadClients2AndCheck(42);
  ASSERT_EQ(1, Fill());
  // Consultation comes first, since the modification pass changes the scheme and the codes on the
  // page.
  for (int mode : {0, 1}) {
    if (mode) {
      SendMessageA(form_, WM_COMMAND, IDM_FICHE_MODIFICATION, 0);
      GuiPump();
      ASSERT_EQ(1, GetModeFiche());
      ComboSelectByCode(Amo(), IDC_AMO_REGIME, "01", NULL);
      RemplitComboCodeAMO(Amo());
      SendDlgItemMessageA(Amo(), IDC_DROITS_CODES, CB_SETCURSEL, 0, 0); /* a code drawn on two lines */
    }
    for (int tab : {IDC_FICHE_PAGE_DROITS, IDC_FICHE_PAGE_AMC}) {
      GuiClick(form_, tab);
      GuiPump(50);
      const std::string name = std::string(tab == IDC_FICHE_PAGE_DROITS ? "fiche-amo-" : "fiche-amc-") +
                               (mode ? "modification" : "consultation");
      EXPECT_FALSE(GuiSaveScreenshot(host_, name.c_str()).empty()) << name;
    }
  }
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Amo(), IDC_AMO_REGIME)));
  // Cancelling drops the scheme and code chosen for the pictures; the texts checked below are
  // those of the record.
  SendMessageA(form_, WM_COMMAND, IDM_FICHE_ANNULER, 0);
  GuiPump();
  GetAppHandles()->hMainWnd = NULL;
  SetModeFiche(0);
  EXPECT_EQ("Assureur 301", Text(Amo(), IDC_AMO_ORGANISME)) << "the label of entry 133 for the record's key";
  EXPECT_EQ("Mutuelle du littoral", Text(Page(IDC_FICHE_PAGE_AMC), IDC_ORGANISMES));
  EXPECT_EQ("GARANTIE 200 %", Text(Page(IDC_FICHE_PAGE_AMC), IDC_AMC_CONTRAT1));
  // Without this the fake loader would stay in place for the tests that follow.
  ResetImpModuleState();
}
