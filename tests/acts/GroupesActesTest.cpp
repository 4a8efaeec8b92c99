/* The group acts' dialog 150 over fixture families and acts: the entry
 * checks as a table, a short group code created, renamed, found by the
 * act choice's blank-padded code and deleted, the order of the sub-acts, the
 * 20-act limit, a sub-act no longer stored, closing from an editing mode;
 * screenshot acts-groupes-150 in <bin>/screenshots. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/acts/GroupesActes.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/tables/ActeLookups.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives the group acts' dialog through window messages, as a user would, then checks both its
// controls and the stored records. SetUp writes three ordinary acts and one group; in the code,
// groups differ by a leading \7 byte, which the dialog's code field does not show or take. The
// helpers act on dlg_, so Ouvre comes first, except in the closing test, which runs the dialog
// through its own entry point. Message box answers are queued before the step that raises the box.
// Records are read back through the shared buffer that LoadActeParaByCode fills.
class GroupesActesTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    // This state outlives a test in the same process, so it is zeroed to keep one test's group out
    // of the next.
    memset(&GetParmActeEtat()->groupe, 0, sizeof GetParmActeEtat()->groupe);
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    EcritActeFixture("SC12  ", "01", "Soin une face");
    EcritActeFixture("SC13  ", "01", "Soin deux faces");
    EcritActeFixture("CCM01 ", "02", "Couronne");
    // Sub-acts are stored end to end in six-byte slots; ZZZZZZ names no stored act, which tests
    // how a missing one is handled.
    EcritActeFixture("\7BILAN", "02", "Bilan et soins", "SC13  ZZZZZZSC12  ");
  }
  void TearDown() override
  {
    // dlg_ stays NULL when a test never calls Ouvre; the window goes before the tables it works on
    // are torn down.
    if (dlg_) GuiClose(dlg_);
    ActeTablesTest::TearDown();
  }
  void Ouvre()
  {
    dlg_ = GuiOpenDialog(IDD_GROUPES_ACTES, ListeActesCabinetDlgProc);
    ASSERT_TRUE(dlg_ != NULL);
    GuiPump(20);
  }
  void Commande(int id)
  {
    // SendMessageA returns once the handler has run; the pump then takes what it posted.
    SendMessageA(dlg_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg_, id));
    GuiPump(10);
  }
  std::vector<std::string> Actes()
  {
    std::vector<std::string> out;
    HWND l = GetDlgItem(dlg_, IDC_GROUPES_ACTES);
    // The length is given because the code fills its field with blanks, so expected values must
    // carry the padding: "SC12  ", not "SC12".
    for (int i = 0, n = GuiItemCount(dlg_, IDC_GROUPES_ACTES); i < n; i++)
      out.push_back(std::string(GetActeListeItem(l, i)->acte.code, 6));
    return out;
  }
  void Ajoute(const char *code)
  {
    HWND c = GetDlgItem(dlg_, IDC_GROUPES_CODES);
    // Searching from -1 covers the whole list. A code not found gives LB_ERR, which is -1 and
    // clears the selection.
    SendMessageA(c, LB_SETCURSEL, (WPARAM)SendMessageA(c, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)code), 0);
    Commande(IDC_GROUPES_AJOUTER);
  }
  void Famille(int code)
  {
    HWND f = GetDlgItem(dlg_, IDC_GROUPES_FAMILLE);
    SendMessageA(f, CB_SETCURSEL, (WPARAM)FindListItemByNum(f, code, 1), 0);
  }
  /* Group `index` loaded, modified, its code typed anew and saved. */
  void Renomme(int index, const char *ancien, const char *nouveau)
  {
    SendDlgItemMessageA(dlg_, IDC_GROUPES_LISTE, LB_SETCURSEL, (WPARAM)index, 0);
    // LB_SETCURSEL sends no selection notice to the dialog, so the load is called directly.
    ChargeGroupe(dlg_);
    ASSERT_EQ(ancien, GuiText(dlg_, IDC_GROUPES_CODE).substr(0, strlen(ancien)));
    Commande(IDC_GROUPES_MODIFIER);
    GuiSetText(dlg_, IDC_GROUPES_CODE, nouveau);
    // The same button first enters modify mode, then saves.
    Commande(IDC_GROUPES_MODIFIER);
  }
  // Zero means found. The call also loads the record, replacing what GetNactePara held.
  static int Existe(const char *code) { return LoadActeParaByCode(code) == 0; }
  HWND dlg_ = NULL;
};

TEST_F(GroupesActesTest, EntryChecks)
{
  Ouvre();
  // attendu is the control at fault, or 0 when the entry is accepted; message is 0 when no box is
  // due.
  struct Cas {
    const char *code, *libelle;
    int famille, attendu;
    UINT message;
  };
  // A rejected row has a single fault, so the result does not depend on the order of the checks.
  // "BILAN" is refused although the stored code is "\7BILAN".
  const Cas cas[] = {
      {"  ", "Bilan", 1, IDC_GROUPES_CODE, IDS_FICHE_CODE_VIDE},
      {"CCM01", "Bilan", 1, IDC_GROUPES_CODE, IDS_FICHE_CODE_EXISTE},  /* an ordinary act's code and a blank */
      {"BILAN", "Bilan", 1, IDC_GROUPES_CODE, IDS_FICHE_CODE_EXISTE},  /* a group's */
      {"NEUF", " ", 1, IDC_GROUPES_LIBELLE, IDS_FICHE_LIBELLE_VIDE},
      {"NEUF", "Bilan", 0, IDC_GROUPES_FAMILLE, IDS_FICHE_FAMILLE_VIDE},
      {"NEUF", "Bilan", 1, 0, 0},
  };
  for (const Cas &c : cas) {
    SetGroupesDlgMode(dlg_, IDC_GROUPES_NOUVEAU);
    GuiSetText(dlg_, IDC_GROUPES_CODE, c.code);
    GuiSetText(dlg_, IDC_GROUPES_LIBELLE, c.libelle);
    // Index -1 clears the family that an earlier row left selected.
    if (c.famille) Famille(c.famille);
    else SendDlgItemMessageA(dlg_, IDC_GROUPES_FAMILLE, CB_SETCURSEL, (WPARAM)-1, 0);
    const size_t avant = QxMsgScript_Shown().size();
    if (c.message) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.attendu, VerifieSaisieGroupe(dlg_, 0)) << c.code;
    // Counting the boxes also catches one shown for the valid row.
    ASSERT_EQ(avant + (c.message ? 1 : 0), QxMsgScript_Shown().size()) << c.code;
    if (c.message) {
      EXPECT_EQ(ResText(c.message), QxMsgScript_Shown().back().text) << c.code;
    }
  }
}

TEST_F(GroupesActesTest, ShortCodeCreatedRenamedFoundAndDeleted)
{
  Ouvre();
  EXPECT_EQ(1, GuiItemCount(dlg_, IDC_GROUPES_LISTE));
  EXPECT_EQ(3, GuiItemCount(dlg_, IDC_GROUPES_CODES)) << "the ordinary acts only";
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_GROUPES_CODE)) << "browsing";
  EXPECT_EQ((std::vector<std::string>{"SC13  ", "SC12  "}), Actes()) << "in the group's order, the missing act dropped";

  Commande(IDC_GROUPES_NOUVEAU);
  EXPECT_EQ(1, GuiIsEnabled(dlg_, IDC_GROUPES_CODE));
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_GROUPES_LISTE));
  EXPECT_EQ(0, GuiItemCount(dlg_, IDC_GROUPES_ACTES));
  GuiSetText(dlg_, IDC_GROUPES_CODE, "AB");
  GuiSetText(dlg_, IDC_GROUPES_LIBELLE, "Deux actes");
  Famille(2);
  Ajoute("CCM01 ");
  Ajoute("SC12  ");
  EXPECT_EQ((std::vector<std::string>{"CCM01 ", "SC12  "}), Actes());
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "acts-groupes-150"));
  Commande(IDC_GROUPES_ENREGISTRER);
  EXPECT_EQ(1, GuiIsEnabled(dlg_, IDC_GROUPES_LISTE)) << "back to browsing";
  EXPECT_EQ(2, GuiItemCount(dlg_, IDC_GROUPES_LISTE));
  EXPECT_EQ((HANDLE)1, GetPropA(dlg_, (LPCSTR)MAKEINTATOM(GROUPE_PROP_ECRIT)));

  /* Stored blank-padded, found by the act choice's code. */
  ASSERT_EQ(0, LoadActeParaByCode("\7AB   "));
  EXPECT_EQ(0, memcmp(GetNactePara()->code, "\7AB   ", 6));
  EXPECT_EQ("02", std::string(GetNactePara()->famille, 2));
  // Thirteen bytes: two codes of six, then the zero that ends the list.
  EXPECT_EQ(0, memcmp((const char *)GetNactePara() + GROUPE_SOUS_ACTES_AT, "CCM01 SC12  \0", 13)) << "list order, a zero after";

  /* Renamed in modify mode: the same record under the new short code. */
  HWND l = GetDlgItem(dlg_, IDC_GROUPES_LISTE);
  // AB sorts before BILAN, hence index 0; as XY it comes after, hence index 1 below.
  Renomme(0, "AB", "XY");
  EXPECT_FALSE(Existe("\7AB   "));
  EXPECT_TRUE(Existe("\7XY   "));

  /* Renaming onto a code taken is refused. */
  QxMsgScript_Answer(IDOK);
  Renomme(1, "XY", "BILAN");
  EXPECT_TRUE(Existe("\7XY   "));
  EXPECT_EQ(ResText(IDS_FICHE_CODE_EXISTE), QxMsgScript_Shown().back().text);

  /* Deleted by its short code. */
  SendMessageA(l, LB_SETCURSEL, 1, 0);
  ChargeGroupe(dlg_);
  // Answers the confirmation that the delete asks for.
  QxMsgScript_Answer(IDYES);
  Commande(IDC_GROUPES_SUPPRIMER);
  EXPECT_FALSE(Existe("\7XY   "));
  EXPECT_EQ(1, GuiItemCount(dlg_, IDC_GROUPES_LISTE));
}

TEST_F(GroupesActesTest, TwentyActsAtMost)
{
  for (int i = 0; i < 20; i++) {
    char code[8];
    // "A%02d" and three blanks make six characters, as in "A07   "; with the final zero, seven of
    // the eight bytes are used.
    snprintf(code, sizeof code, "A%02d   ", i);
    EcritActeFixture(code, "01", "Acte");
  }
  Ouvre();
  Commande(IDC_GROUPES_NOUVEAU);
  for (int i = 0; i < 20; i++) {
    char code[8];
    snprintf(code, sizeof code, "A%02d   ", i);
    Ajoute(code);
  }
  ASSERT_EQ(20, GuiItemCount(dlg_, IDC_GROUPES_ACTES));
  Ajoute("SC12  ");
  EXPECT_EQ(20, GuiItemCount(dlg_, IDC_GROUPES_ACTES)) << "the 21st add does nothing";
  GuiSetText(dlg_, IDC_GROUPES_CODE, "VINGT");
  GuiSetText(dlg_, IDC_GROUPES_LIBELLE, "Vingt actes");
  Famille(1);
  Commande(IDC_GROUPES_ENREGISTRER);
  ASSERT_EQ(0, LoadActeParaByCode("\7VINGT"));
  const char *zone = (const char *)GetNactePara() + GROUPE_SOUS_ACTES_AT;
  // The twentieth code starts at 19 * 6 = 114 and ends at 119, so the closing zero is byte 120.
  EXPECT_EQ(0, memcmp(zone + 19 * 6, "A19   ", 6));
  EXPECT_EQ(0, zone[120]) << "a zero byte after the twentieth";

  /* Remove keeps a selection: the same index, or the one before at the end. */
  HWND a = GetDlgItem(dlg_, IDC_GROUPES_ACTES);
  SendDlgItemMessageA(dlg_, IDC_GROUPES_LISTE, LB_SETCURSEL, 1, 0);
  ChargeGroupe(dlg_);
  ASSERT_EQ(20, GuiItemCount(dlg_, IDC_GROUPES_ACTES));
  Commande(IDC_GROUPES_MODIFIER);
  // Removing index 19, the last of twenty, leaves 0 to 18, so the selection moves to 18.
  SendMessageA(a, LB_SETCURSEL, 19, 0);
  Commande(IDC_GROUPES_RETIRER);
  EXPECT_EQ(18, (int)SendMessageA(a, LB_GETCURSEL, 0, 0));
}

TEST_F(GroupesActesTest, CloseLeavesAnEditingModeFirst)
{
  // The script is registered first because ShowListeActesCabinet returns only once the dialog has
  // closed. The first IDCANCEL drops the new group, the second closes.
  DialogScript_Expect(IDD_GROUPES_ACTES, [](HWND dlg) {
    SendMessageA(dlg, WM_COMMAND, IDC_GROUPES_NOUVEAU, 0);
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(dlg)) << "back to browsing";
    EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_GROUPES_LISTE));
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  }, 99);
  EXPECT_EQ(0, ShowListeActesCabinet(NULL)) << "nothing written";
}

}  // namespace
