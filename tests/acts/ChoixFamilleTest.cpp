/* The family dialog 129 over fixture families: management mode without a
 * choose button, a new family's position, renaming keeping the code, a
 * family in use not deleted, the order written at closing (-1) in place,
 * keeping a family written meanwhile elsewhere; the choice mode's answer.
 * Screenshots acts-familles-129-* in <bin>/screenshots. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks the family dialog against what it leaves in the family file, reread through Stockees
// after each step. The management test keeps the dialog open without a modal loop, by way of
// Ouvre, and drives it with Commande and Selectionne. The other two run it modally and act from a
// scripted function, because they check its answer or what closing writes. Stored families come
// back in key order, so with the codes used here the family of code n is at index n - 1, whatever
// its position in the list.
struct Famille {
  std::string nom;
  int code, position, icone;
};

/* The practice's families in key order, as stored. */
std::vector<Famille> Stockees()
{
  std::vector<Famille> out;
  // An empty result can therefore also mean that the file did not open.
  if (!OpenBtrFamAct()) return out;
  const char key[2] = {1, 0};
  // Starts at the first key not below practice 1 and walks on in key order; the test on the
  // practice below ends the walk at the next practice's records.
  for (int st = BtrFamActOperation(B_GET_GE, key); st == B_OK; st = BtrFamActOperation(B_GET_NEXT, NULL)) {
    const FamActeRec *f = GetFamActeRecord();
    if (f->cabinet != 1) break;
    std::string nom(f->nom, 20);
    // For a name made only of spaces the search gives npos, and npos + 1 wraps to 0, so the whole
    // name is erased.
    nom.erase(nom.find_last_not_of(' ') + 1);
    out.push_back({nom, f->code, f->position, f->icone});
  }
  BtrFamActOperation(B_CLOSE, NULL);
  return out;
}

class ChoixFamilleTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    // The last number is the position. The codes are given out in order of creation, and the tests
    // below rely on 1, 2 and 3.
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    ASSERT_EQ(3, AjouteFamille("Radios", 3, 3));
    // This act makes family 1 a family in use, the one whose deletion must be refused.
    EcritActeFixture("SC12  ", "01", "Soin une face");
  }
  void TearDown() override
  {
    // The dialog goes first, then the icons, then the library they come from. The modal tests
    // leave dlg_ null.
    if (dlg_) GuiClose(dlg_);
    while (FreeActeIcons()) {
    }
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    ActeTablesTest::TearDown();
  }
  void Ouvre(char *param)
  {
    dlg_ = GuiOpenDialog(IDD_CHOIX_FAMILLE, ChoixFamilleDlgProc, (LPARAM)param);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(dlg_ != NULL);
    liste_ = GetDlgItem(dlg_, IDC_FAMILLE_LISTE);
    GuiPump(20);
  }
  void Commande(int id)
  {
    SendMessageA(dlg_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg_, id));
    GuiPump(10);
  }
  void Selectionne(int index)
  {
    SendMessageA(liste_, LB_SETCURSEL, (WPARAM)index, 0);
    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand, as a click
    // would cause it.
    SendMessageA(dlg_, WM_COMMAND, MAKEWPARAM(IDC_FAMILLE_LISTE, LBN_SELCHANGE), (LPARAM)liste_);
  }
  HINSTANCE bmp_ = NULL;
  HWND dlg_ = NULL, liste_ = NULL;
};

TEST_F(ChoixFamilleTest, ManagementCreateRenameDelete)
{
  Ouvre(NULL);
  EXPECT_EQ(NULL, GetDlgItem(dlg_, IDOK)) << "management: no choose button";
  EXPECT_EQ(3, GuiItemCount(dlg_, IDC_FAMILLE_LISTE));
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_FAMILLE_NOM)) << "idle";

  /* New: position = the number listed. */
  Commande(IDC_FAMILLE_NOUVELLE);
  EXPECT_EQ(1, GuiIsEnabled(dlg_, IDC_FAMILLE_NOM));
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_FAMILLE_LISTE));
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_FAMILLE_RENOMMER));
  GuiSetText(dlg_, IDC_FAMILLE_NOM, "Implants");
  SendDlgItemMessageA(dlg_, IDC_FAMILLE_ICONES, LB_SETCURSEL, 4, 0);
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "acts-familles-129-nouvelle"));
  Commande(IDC_FAMILLE_CONFIRMER);
  ASSERT_EQ(4u, Stockees().size());
  EXPECT_EQ(4, Stockees()[3].code);
  // Three families were listed before the creation, so the position is 3, while the code is the
  // next one, 4.
  EXPECT_EQ(3, Stockees()[3].position) << "the number of families listed";
  EXPECT_EQ(4, Stockees()[3].icone) << "the selected slot";
  EXPECT_EQ(3, (int)SendMessageA(liste_, LB_GETCURSEL, 0, 0)) << "the item at the former count selected";
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_FAMILLE_NOM)) << "back to idle";

  /* Rename keeps the code. */
  Selectionne(FindListItemByNum(liste_, 3, 0));
  Commande(IDC_FAMILLE_RENOMMER);
  GuiSetText(dlg_, IDC_FAMILLE_NOM, "Radiographies");
  Commande(IDC_FAMILLE_CONFIRMER);
  EXPECT_EQ("Radiographies", Stockees()[2].nom);
  EXPECT_EQ(3, Stockees()[2].code);

  /* A family acts use is not deleted. */
  Selectionne(FindListItemByNum(liste_, 1, 0));
  // The answer is queued before the command, because the message box opens while the command is
  // being handled.
  QxMsgScript_Answer(IDOK);
  Commande(IDC_FAMILLE_SUPPRIMER);
  EXPECT_EQ(ResText(IDS_FAMILLE_UTILISEE), QxMsgScript_Shown().back().text);
  EXPECT_EQ(4u, Stockees().size());
  /* An unused one is, after the question. */
  Selectionne(FindListItemByNum(liste_, 2, 0));
  QxMsgScript_Answer(IDYES);
  Commande(IDC_FAMILLE_SUPPRIMER);
  EXPECT_EQ(ResText(IDS_FAMILLE_SUPPRIMER), QxMsgScript_Shown().back().text);
  EXPECT_EQ(3u, Stockees().size());
  EXPECT_EQ(3, GuiItemCount(dlg_, IDC_FAMILLE_LISTE));
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "acts-familles-129-gestion"));
}

TEST_F(ChoixFamilleTest, MovedThenClosedRenumbersInPlace)
{
  char param[22] = {0};
  param[21] = (char)0x80;
  DialogScript_Expect(IDD_CHOIX_FAMILLE, [](HWND dlg) {
    HWND l = GetDlgItem(dlg, IDC_FAMILLE_LISTE);
    // Index 2 is Radios, last by position; two moves up bring it to the top.
    SendMessageA(l, LB_SETCURSEL, 2, 0);
    SendMessageA(dlg, WM_COMMAND, IDC_FAMILLE_MONTER, 0);
    SendMessageA(dlg, WM_COMMAND, IDC_FAMILLE_MONTER, 0);
    /* Meanwhile another workstation creates a family. */
    EXPECT_EQ(4, AjouteFamille("Parodontie", 2, 9));
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  }, 99);
  /* The dialog ends with -1, which the dialog layer answers as 0 (a modal
   * dialog's -1 is its failure): callers take a code above 0 only. */
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_CHOIX_FAMILLE, NULL, ChoixFamilleDlgProc, (LPARAM)param));
  const std::vector<Famille> f = Stockees();
  ASSERT_EQ(4u, f.size()) << "the family created meanwhile survives";
  EXPECT_EQ("Radios", f[2].nom);
  // Positions are renumbered from 1 in list order: Radios 1, Soins 2, Prothèses 3. The codes do
  // not move, so Radios is still at index 2 here.
  EXPECT_EQ(1, f[2].position) << "moved to the top";
  EXPECT_EQ(2, f[0].position);
  EXPECT_EQ(3, f[1].position);
  EXPECT_EQ(9, f[3].position) << "not listed: left as it was";
  EXPECT_EQ(3, f[2].icone) << "nothing else changed";
}

TEST_F(ChoixFamilleTest, ChoiceAnswersTheCodeAndName)
{
  char param[22] = {0};
  // The first five letters of the name are enough to preselect the family.
  memcpy(param, "Proth", 5);
  DialogScript_Expect(IDD_CHOIX_FAMILLE, [](HWND dlg) {
    EXPECT_TRUE(GetDlgItem(dlg, IDOK) != NULL);
    EXPECT_EQ(1, (int)SendDlgItemMessageA(dlg, IDC_FAMILLE_LISTE, LB_GETCURSEL, 0, 0)) << "preselected by name";
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  }, 99);
  // The answer is the family's code, 2, which here differs from its list index, 1.
  EXPECT_EQ(2, ModalAxDialog(NULL, IDD_CHOIX_FAMILLE, NULL, ChoixFamilleDlgProc, (LPARAM)param));
  EXPECT_EQ(std::string("Proth\xe8ses", 8), std::string(param, 8));
  // The name takes up to 20 bytes, so byte 20 has to stay the terminator.
  EXPECT_EQ(0, param[20]);
}

}  // namespace
