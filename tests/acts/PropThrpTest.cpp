/* The prosthesis lists of PropThrp.ini: the lists as the file fills them,
 * the dialog's commands and what its save writes back, the lookups and the
 * materials text of the quotes. */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "C/acts/PropThrp.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "res/ActsIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

/* Types: a key of 6 characters and one that shares its first 4; a key
 * without a value. Materials: a label holding a dash. */
const char kFichier[] =
    "[Type Element]\r\nCOURON=Couronne c\xe9ramique\r\nCOURTE=Courte\r\nBR=Bridge\r\nVIDE=\r\n"
    "[Materiau]\r\n3=Zircone\r\n12=C\xe9ramique\r\n7=Or - jaune\r\n";

// The file is written only when a test calls Fixture(), which lets the tests check the answers
// without a file first.
class PropThrpTest : public ActeTablesTest {
protected:
  void Fixture()
  {
    HANDLE h = CreateFileA(PropThrpFichier().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD n = 0;
    // The size less one keeps the string's terminating zero out of the file.
    WriteFile(h, kFichier, sizeof kFichier - 1, &n, NULL);
    // The file was opened without sharing, so it has to be closed before the profile functions can
    // read it.
    CloseHandle(h);
  }
  void TearDown() override
  {
    if (dlg_) GuiClose(dlg_);
    ActeTablesTest::TearDown();
  }
  HWND Ouvre()
  {
    dlg_ = GuiOpenDialog(IDD_PROP_THRP, PropThrp_DlgProc);
    GuiPump(20);
    return dlg_;
  }
  static std::vector<std::string> Entrees(HWND dlg, int id)
  {
    std::vector<std::string> v;
    for (int i = 0; i < GuiItemCount(dlg, id); i++) v.push_back(TexteEntreeListe(GetDlgItem(dlg, id), i));
    return v;
  }
  // Reads the file directly, past the dialog's lists, to see what a save really wrote. A missing
  // key and an empty value both give "".
  std::string Valeur(const char *section, const char *cle)
  {
    char b[300] = "";
    GetPrivateProfileStringA(section, cle, "", b, sizeof b, PropThrpFichier().c_str());
    return b;
  }
  HWND dlg_ = NULL;
};

}  // namespace

TEST_F(PropThrpTest, FillListesPropThrp)
{
  // Opened before the file exists, so the lists start empty and the first fill has nothing to
  // read.
  HWND dlg = Ouvre();
  ASSERT_TRUE(dlg != NULL);
  EXPECT_EQ(0, FillListesPropThrp(dlg)) << "no file";
  EXPECT_EQ(0, GuiItemCount(dlg, IDC_PROPTHRP_TYPES));
  Fixture();
  EXPECT_EQ(1, FillListesPropThrp(dlg));
  EXPECT_EQ(std::vector<std::string>({"COUR - Couronne c\xe9ramique", "COUR - Courte", "BR - Bridge"}),
            Entrees(dlg, IDC_PROPTHRP_TYPES))
      << "keys cut to 4, a key without a value left out";
  // The entries keep the order of the file, not that of the numbers: 12 stands before 7.
  EXPECT_EQ(std::vector<std::string>({"3 - Zircone", "12 - C\xe9ramique", "7 - Or - jaune"}),
            Entrees(dlg, IDC_PROPTHRP_MATERIAUX));

  /* a combo 192 gets " - " first */
  DestroyWindow(GetDlgItem(dlg, IDC_PROPTHRP_TYPES));
  HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 50, 80, dlg,
                             (HMENU)(INT_PTR)IDC_PROPTHRP_TYPES, NULL, NULL);
  EXPECT_EQ(1, FillListesPropThrp(dlg));
  EXPECT_EQ(std::vector<std::string>({" - ", "COUR - Couronne c\xe9ramique", "COUR - Courte", "BR - Bridge"}),
            GuiComboItems(combo));
}

TEST_F(PropThrpTest, TheDialogsCommandsAndItsSave)
{
  Fixture();
  // Opening the dialog fills its lists, so the file must be there beforehand.
  HWND dlg = Ouvre();
  ASSERT_EQ(3, GuiItemCount(dlg, IDC_PROPTHRP_MATERIAUX));
  GuiSaveScreenshot(dlg, "propthrp-165");

  /* a selection fills the fields; only the first dash splits */
  ASSERT_EQ(1, GuiSelect(dlg, IDC_PROPTHRP_MATERIAUX, 2));
  EXPECT_EQ("7", GuiText(dlg, IDC_PROPTHRP_MAT_NUMERO));
  EXPECT_EQ("Or - jaune", GuiText(dlg, IDC_PROPTHRP_MAT_LIBELLE));

  struct Cas {
    const char *nom;
    int liste, cle, libelle, commande;
    const char *texteCle, *texteLibelle;
    int selection;     /* -1: none */
    int nombre;        /* entries afterwards */
    int place;         /* where the new text stands, -1: nowhere */
    const char *entree;
  } cas[] = {
      {"number above 255", IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
       IDC_PROPTHRP_MAT_AJOUTER, "300", "Titane", -1, 4, 3, "255 - Titane"},
      {"duplicate key", IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
       IDC_PROPTHRP_MAT_AJOUTER, "3", "Autre", -1, 4, -1, "3 - Autre"},
      {"replace without selection", IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
       IDC_PROPTHRP_MAT_REMPLACER, "12", "Zzz", -1, 4, -1, "12 - Zzz"},
      {"replace in place", IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
       IDC_PROPTHRP_MAT_REMPLACER, "12", "Disilicate", 1, 4, 1, "12 - Disilicate"},
      {"delete", IDC_PROPTHRP_MATERIAUX, IDC_PROPTHRP_MAT_NUMERO, IDC_PROPTHRP_MAT_LIBELLE,
       IDC_PROPTHRP_MAT_SUPPRIMER, "", "", 0, 3, -1, "3 - Zircone"},
      {"type key holding a dash", IDC_PROPTHRP_TYPES, IDC_PROPTHRP_TYPE_CODE, IDC_PROPTHRP_TYPE_LIBELLE,
       IDC_PROPTHRP_TYPE_AJOUTER, "A-B", "Inlay", -1, 4, 3, "A-B - Inlay"},
  };
  // The cases share one dialog and build on each other, so their order matters. The materials go
  // from 3, 12, 7 to four entries with 255, for which 300 was typed, and end as 12, 7, 255 once 3
  // is deleted.
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // Selecting by message sends the dialog no selection notice, and -1 clears the selection. The
    // fields are set afterwards, so they hold the case's texts when the button is clicked.
    SendDlgItemMessageA(dlg, c.liste, LB_SETCURSEL, (WPARAM)c.selection, 0);
    GuiSetText(dlg, c.cle, c.texteCle);
    GuiSetText(dlg, c.libelle, c.texteLibelle);
    ASSERT_EQ(1, GuiClick(dlg, c.commande));
    const std::vector<std::string> e = Entrees(dlg, c.liste);
    EXPECT_EQ(c.nombre, (int)e.size());
    // Stays -1 when the text is nowhere in the list, which is how the refused and deleted entries
    // are checked.
    int place = -1;
    for (int i = 0; i < (int)e.size(); i++)
      if (e[i] == c.entree) place = i;
    EXPECT_EQ(c.place, place);
  }

  /* saved: keys sharing their first 4 characters collapse, the dash of a
   * label survives, a key with a dash does not */
  DialogScript_Expect(IDD_PROP_THRP, [](HWND d) { GuiClick(d, IDC_PROPTHRP_ENREGISTRER); }, 0);
  EXPECT_EQ(1, ShowPropThrp(NULL));
  // The first dialog is saved last, so the file ends with its edited lists and not with those of
  // the dialog just closed.
  EXPECT_EQ(1, SavePropThrp(dlg));
  // Both COURON and COURTE were cut to COUR; written under one key, the later entry wins.
  EXPECT_EQ("Courte", Valeur("Type Element", "COUR"));
  EXPECT_EQ("", Valeur("Type Element", "COURON"));
  EXPECT_EQ("Bridge", Valeur("Type Element", "BR"));
  // "A-B - Inlay" is split at its first dash, which leaves the key A and the value "B - Inlay".
  EXPECT_EQ("B - Inlay", Valeur("Type Element", "A"));
  EXPECT_EQ("Or - jaune", Valeur("Materiau", "7"));
  EXPECT_EQ("Disilicate", Valeur("Materiau", "12"));
  EXPECT_EQ("Titane", Valeur("Materiau", "255"));
  EXPECT_EQ("", Valeur("Materiau", "3"));

  DialogScript_Expect(IDD_PROP_THRP, [](HWND d) { GuiClick(d, IDCANCEL); }, 1);
  EXPECT_EQ(0, ShowPropThrp(NULL)) << "closed unsaved";
}

TEST_F(PropThrpTest, LookupsAndTheMaterialsText)
{
  char l[256];
  // Materials are passed as a run of byte numbers ended by 0.
  const uint8_t deux[] = {3, 12, 0};
  EXPECT_EQ(0, GetTypeElementLibelle("BR", l)) << "no file";
  EXPECT_TRUE(BuildLibelleMateriaux(deux) == NULL);
  Fixture();
  EXPECT_NE(0, GetTypeElementLibelle("BR", l));
  EXPECT_STREQ("Bridge", l);
  EXPECT_EQ(0, GetTypeElementLibelle("VIDE", l)) << "an empty value is absent";
  EXPECT_NE(0, GetMateriauLibelle(7, l));
  EXPECT_STREQ("Or - jaune", l);

  // A number without a label, such as 99, still appears in the brackets but adds no name; when no
  // number has a label there is no text at all.
  struct {
    std::vector<uint8_t> materiaux;
    const char *texte;   /* null: no block */
  } cas[] = {
      {{3, 12, 0}, "Mat\xe9riaux: (3+12) Zircone + C\xe9ramique"},
      {{99, 3, 0}, "Mat\xe9riaux: (99+3) Zircone"},
      {{99, 0}, NULL},
      {{0}, NULL},
  };
  for (const auto &c : cas) {
    HGLOBAL h = BuildLibelleMateriaux(c.materiaux.data());
    if (!c.texte) {
      EXPECT_TRUE(h == NULL);
      continue;
    }
    ASSERT_TRUE(h != NULL);
    // The text comes in a global block that the caller owns: it is locked to be read, then
    // unlocked and freed.
    EXPECT_STREQ(c.texte, (const char *)GlobalLock(h));
    GlobalUnlock(h);
    GlobalFree(h);
  }
  /* at most 32 materials are read */
  std::vector<uint8_t> long_(40, 3);
  long_.push_back(0);
  HGLOBAL h = BuildLibelleMateriaux(long_.data());
  ASSERT_TRUE(h != NULL);
  // Copied into a string because the block is freed before the count.
  const std::string t = (const char *)GlobalLock(h);
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_EQ(32u, (size_t)std::count(t.begin(), t.end(), '3')) << t;
}
