/* The act-choice dialog 122 run modally as its callers run it, over fixture
 * families and acts: a family's acts and the choice, cancel from either
 * side, the search over hidden acts, a group act's code, ineligible acts
 * greyed or left out, command 12 to the editor; the quote line's caller
 * taking the chosen act. Screenshot acts-choix-122 in <bin>/screenshots. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/ActsLaterDevis.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Profile.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives the act-choice dialog from inside its own modal loop and checks the code it leaves in the
// caller's buffer. Each test hands Lance a function; Lance registers it, then blocks until the
// dialog closes. The function acts as a user through Commande, Famille and Choisit, which send
// real commands, and reads the list back with Codes. The teardown fails the test if the dialog
// script reports a problem. The loader here resolves a module name against the test programs'
// directory, and only the eligibility test installs it.
HMODULE ChargeDepuisBin(const char *name) { return Zeruda_LoadLibrary((BinDir() + name).c_str()); }

struct ActeFixture {
  // The code is six bytes without a terminator of its own: padded with spaces, or byte 7 and five
  // letters for a group act. An empty ccam makes an act that the eligibility answer leaves alone.
  const char *code, *famille, *libelle, *ccam;
  // 1 hides the act from its family's list, though a search still finds it.
  int cache;
};
/* Family 1: an NGAP act, a hidden one, a CCAM act; family 2: a group act and a crown. */
const ActeFixture kActes[] = {
    {"SC12  ", "01", "Soin une face", "", 0},
    {"CACHE1", "01", "Soin cache", "", 1},
    {"RADIO ", "01", "Radio retro", "HBQK389", 0},
    {"\7BILAN", "02", "Bilan et soins", "", 0},
    {"CCM01 ", "02", "Couronne", "", 0},
};

class ChoixActeTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    // Reset here and in the teardown, so that a loader or an eligibility answer set by one test
    // does not reach the next.
    ResetImpModuleState();
    Qxbtt_ResetForTest();
    memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    // The codes returned must be 1 and 2, since the fixture acts name their families as "01" and
    // "02".
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    for (const ActeFixture &f : kActes) EcritActeFixture(f.code, f.famille, f.libelle, "SC12  CCM01 ", f.cache, f.ccam);
    // Written before each test because the dialog saves its boxes: the eligibility test leaves the
    // second setting at "1".
    WriteProfileSetting("Actes", "Tri Position Liste", "0");
    WriteProfileSetting("Actes", "Masquer actes in\xe9ligibles", "0");
    WriteIniBits(0, 2, "Actes", "Choix");
    // Filled with a visible character, so that an emptied code can be told from a buffer the
    // dialog never wrote.
    memset(tampon_, 'x', sizeof tampon_);
    DialogScript_Begin();
  }
  void TearDown() override
  {
    std::string problemes;
    EXPECT_TRUE(DialogScript_End(&problemes)) << problemes;
    // Called until it answers 0, and before the bitmap library is unloaded.
    while (FreeActeIcons()) {
    }
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    Qxbtt_ResetForTest();
    ResetImpModuleState();
    ActeTablesTest::TearDown();
  }
  /* Runs dialog 122 as its callers do, `act` inside its modal loop. */
  INT_PTR Lance(DialogScriptAct act)
  {
    // Registered first, because the next call does not return before the dialog has ended.
    DialogScript_Expect(IDD_CHOIX_ACTE, act, 99);
    return RunModalDialog(NULL, ChoixActeDlgProc, IDD_CHOIX_ACTE, NULL, (LPARAM)tampon_);
  }
  static void Commande(HWND dlg, int id)
  {
    // SendMessageA returns once the dialog has handled the command; the pump then lets posted
    // messages and repaints through before the caller checks anything.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
    GuiPump(20);
  }
  /* Enter on the family side with family `code` selected. */
  static void Famille(HWND dlg, int code)
  {
    HWND f = GetDlgItem(dlg, IDC_ACTES_FAMILLES);
    SetFocus(f);
    // Looks the item up by family code, since its index depends on the sort order.
    SendMessageA(f, LB_SETCURSEL, (WPARAM)FindListItemByNum(f, code, 0), 0);
    Commande(dlg, IDOK);
  }
  // Returns the codes in list order with their padding, and appends each act's eligibility to the
  // optional vector in the same order.
  static std::vector<std::string> Codes(HWND dlg, std::vector<int> *eligibles = NULL)
  {
    std::vector<std::string> out;
    HWND l = GetDlgItem(dlg, IDC_ACTES_LISTE);
    for (int i = 0, n = GuiItemCount(dlg, IDC_ACTES_LISTE); i < n; i++) {
      out.push_back(std::string(GetActeListeItem(l, i)->acte.code, 6));
      if (eligibles) eligibles->push_back(GetActeListeItem(l, i)->eligible);
    }
    return out;
  }
  static void Choisit(HWND dlg, const char *code)
  {
    HWND l = GetDlgItem(dlg, IDC_ACTES_LISTE);
    std::vector<std::string> c = Codes(dlg);
    // Compares all six bytes. A code that is not listed leaves the selection as it was, and Enter
    // is still sent, so callers pass only codes they expect in the list.
    for (size_t i = 0; i < c.size(); i++)
      if (c[i] == std::string(code, 6)) SendMessageA(l, LB_SETCURSEL, i, 0);
    SetFocus(l);
    Commande(dlg, IDOK);
  }
  // Built with a length, so the trailing spaces and the byte 7 take part in the comparison.
  std::string Tampon() const { return std::string(tampon_, 6); }
  HINSTANCE bmp_ = NULL;
  char tampon_[16];
};

TEST_F(ChoixActeTest, AFamilysActsThenTheChoice)
{
  const INT_PTR r = Lance([](HWND dlg) {
    EXPECT_EQ(GetDlgItem(dlg, IDC_ACTES_RECHERCHE), GetFocus()) << "the search edit has the focus";
    EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_ACTES_LISTE)) << "the family side";
    EXPECT_EQ(1, GuiIsChecked(dlg, IDC_CHOIX_FAMILLE_ACTES));
    EXPECT_EQ(1, GuiIsChecked(dlg, IDC_ACTES_TRI_CODE));
    EXPECT_EQ(0, GuiIsChecked(dlg, IDC_ACTES_MASQUER));
    Famille(dlg, 1);
    // Sorted by code, as the position setting is "0": RADIO comes before SC12 although it was
    // written after it.
    EXPECT_EQ((std::vector<std::string>{"RADIO ", "SC12  "}), Codes(dlg)) << "the hidden act left out";
    EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_ACTES_LISTE));
    EXPECT_EQ(GetDlgItem(dlg, IDC_ACTES_LISTE), GetFocus());
    EXPECT_NE("", GuiSaveScreenshot(dlg, "acts-choix-122"));
    Choisit(dlg, "SC12  ");
  });
  EXPECT_EQ(0, r) << "the dialog ends with 0 on a choice";
  EXPECT_EQ("SC12  ", Tampon());
}

TEST_F(ChoixActeTest, CancelLeavesAnEmptyCode)
{
  /* Escape on the act side goes back to the families; a second one cancels. */
  EXPECT_EQ(0, Lance([](HWND dlg) {
    Famille(dlg, 2);
    ASSERT_EQ(1, GuiIsEnabled(dlg, IDC_ACTES_LISTE));
    Commande(dlg, IDCANCEL);
    EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_ACTES_LISTE));
    EXPECT_EQ(GetDlgItem(dlg, IDC_ACTES_FAMILLES), GetFocus());
    EXPECT_TRUE(IsWindowVisible(dlg)) << "still open";
    Commande(dlg, IDCANCEL);
  }));
  // The dialog answers 0 for a cancel as well as for a choice, so a caller can tell them apart
  // only by this first byte.
  EXPECT_EQ(0, tampon_[0]);

  /* Enter on the act side without a selection keeps the dialog open. */
  memset(tampon_, 'x', sizeof tampon_);
  EXPECT_EQ(0, Lance([](HWND dlg) {
    Famille(dlg, 2);
    // Index -1 clears the list box's selection.
    SendMessageA(GetDlgItem(dlg, IDC_ACTES_LISTE), LB_SETCURSEL, (WPARAM)-1, 0);
    Commande(dlg, IDOK);
    EXPECT_TRUE(IsWindowVisible(dlg));
    // Two cancels are needed: the first leaves the act side, the second closes the dialog.
    Commande(dlg, IDCANCEL);
    Commande(dlg, IDCANCEL);
  }));
  EXPECT_EQ(0, tampon_[0]);
}

TEST_F(ChoixActeTest, SearchListsHiddenActsOfAllFamilies)
{
  Lance([](HWND dlg) {
    GuiSetText(dlg, IDC_ACTES_RECHERCHE, "SOIN");
    SetFocus(GetDlgItem(dlg, IDC_ACTES_RECHERCHE));
    Commande(dlg, IDOK);
    // The capitals typed match "Soin cache", "Soin une face" and the end of "Bilan et soins", so
    // the search ignores case and looks anywhere in the label. Byte 7 sorts before the letters,
    // which puts the group act first.
    EXPECT_EQ((std::vector<std::string>{"\7BILAN", "CACHE1", "SC12  "}), Codes(dlg));
    EXPECT_EQ(1, GuiIsChecked(dlg, IDC_CHOIX_TOUS_ACTES));
    EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_ACTES_TRI_POSITION)) << "no positions over all families";
    EXPECT_EQ(GetDlgItem(dlg, IDC_ACTES_LISTE), GetFocus());
    Choisit(dlg, "\7BILAN");
  });
  EXPECT_EQ(std::string("\7BILAN", 6), Tampon()) << "a group act keeps its byte 7";
}

TEST_F(ChoixActeTest, IneligibleActsGreyedOrLeftOut)
{
  // Must be in place before the dialog opens, so that the module answering on eligibility is
  // loaded from the test directory.
  GetImpModuleState()->loader = ChargeDepuisBin;
  QxbttEligibiliteTest t = {};
  t.reponseCode = 'N';
  Qxbtt_SetEligibiliteForTest(&t);
  Lance([](HWND dlg) {
    std::vector<int> eligibles;
    Famille(dlg, 1);
    EXPECT_EQ((std::vector<std::string>{"RADIO ", "SC12  "}), Codes(dlg, &eligibles));
    // The refusal touches RADIO alone, the one act of the family with a CCAM code; SC12 has none
    // and stays eligible.
    EXPECT_EQ((std::vector<int>{0, 1}), eligibles) << "the CCAM act greyed";
    EXPECT_EQ(1, GuiClick(dlg, IDC_ACTES_MASQUER));
    GuiPump(20);
    EXPECT_EQ((std::vector<std::string>{"CACHE1", "SC12  "}), Codes(dlg)) << "left out with 618 (the box lists hidden acts, as a search)";
    EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_ACTES_MASQUER)) << "enabled again after the fill";
    Choisit(dlg, "SC12  ");
  });
  char lu[8] = "";
  ReadProfileString("Actes", "Masquer actes in\xe9ligibles", lu, sizeof lu);
  EXPECT_STREQ("1", lu) << "written at once";
  /* The next opening starts with the box checked: the greyed act absent. */
  Lance([](HWND dlg) {
    EXPECT_EQ(1, GuiIsChecked(dlg, IDC_ACTES_MASQUER));
    Famille(dlg, 1);
    // Entering a family with the box already checked leaves out the hidden act too, unlike the
    // refill made by clicking the box above.
    EXPECT_EQ((std::vector<std::string>{"SC12  "}), Codes(dlg));
    Commande(dlg, IDCANCEL);
    Commande(dlg, IDCANCEL);
  });
}

TEST_F(ChoixActeTest, CommandTwelveOpensTheEditorTheGroupOrTheFamilyDialog)
{
  Lance([](HWND dlg) {
    Famille(dlg, 2);
    HWND l = GetDlgItem(dlg, IDC_ACTES_LISTE);
    // Index 1 is the crown: the group act, with its leading byte 7, sorts to index 0.
    SendMessageA(l, LB_SETCURSEL, 1, 0);
    ASSERT_EQ("CCM01 ", Codes(dlg)[1]);
    // Registered before command 12 is sent, because the editor runs its own modal loop inside that
    // command and Commande returns only after it closes.
    DialogScript_Expect(IDD_FICHE_ACTE, [](HWND fiche) {
      EXPECT_EQ(FICHE_GENRE_ACTE, GetFicheActeEtat()->genre);
      EXPECT_EQ("CCM01", GuiText(fiche, IDC_FICHE_CODE));
      GuiClick(fiche, IDCANCEL);
    }, 0);
    Commande(dlg, IDC_CHOIX_MODIFIER);
    EXPECT_EQ(1, (int)SendMessageA(l, LB_GETCURSEL, 0, 0)) << "the act stays selected";
    EXPECT_EQ(l, GetFocus());
    /* A group act opens dialog 150 on that group. */
    SendMessageA(l, LB_SETCURSEL, 0, 0);
    DialogScript_Expect(IDD_GROUPES_ACTES, [](HWND groupes) {
      // The group dialog shows the code without its leading byte 7.
      EXPECT_EQ("BILAN", GuiText(groupes, IDC_GROUPES_CODE));
      EXPECT_EQ(1, GuiItemCount(groupes, IDC_GROUPES_LISTE));
    }, 0);
    Commande(dlg, IDC_CHOIX_MODIFIER);
    EXPECT_EQ(2, GuiItemCount(dlg, IDC_ACTES_LISTE)) << "nothing written: the list as it was";
    /* On the family side: the family dialog, for management only. */
    Commande(dlg, IDCANCEL);
    DialogScript_Expect(IDD_CHOIX_FAMILLE, [](HWND familles) {
      EXPECT_EQ(NULL, GetDlgItem(familles, IDOK)) << "management mode";
    }, 0);
    Commande(dlg, IDC_CHOIX_MODIFIER);
    EXPECT_EQ(GetDlgItem(dlg, IDC_ACTES_FAMILLES), GetFocus());
    Commande(dlg, IDCANCEL);
  });
}

}  // namespace
