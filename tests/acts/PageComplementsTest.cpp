/* The act editor's complements page (355) in the real host dialog 350: its
 * preparation by use and kind, and the FINESS entries as the user types,
 * chooses and deletes them, written to "NumerosFiness.ini" when the page
 * closes. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/Familles.h"
#include "C/acts/FicheActe.h"
#include "C/frame/ResStrings.h"
#include "res/ActsIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

const char kSection[] = "Num\xe9rosFiness";


class PageComplementsTest : public FicheActeHoteTest {
protected:
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    EcritActe("SC12  ", "01", "Soin conservateur", "Obs ancienne", 2);
  }
  void Ouvre(int32_t mode, const char *code)
  {
    memset(GetNactePara(), 0, sizeof(NactePara));
    FicheActeHoteTest::Ouvre(mode, code);
    if (HasFatalFailure()) return;
    ClickOngletFicheActe(host_, IDC_ONGLET_COMPLEMENTS);
    GuiPump(30);
  }
  void Ferme()
  {
    GuiClose(host_);
    host_ = NULL;
  }
  HWND Combo() { return GetDlgItem(Compl(), IDC_COMPL_ETABLISSEMENTS); }
  HWND Edit()
  {
    COMBOBOXINFO ci = {};
    ci.cbSize = sizeof ci;
    GetComboBoxInfo(Combo(), &ci);
    return ci.hwndItem;
  }
  HWND Liste()
  {
    COMBOBOXINFO ci = {};
    ci.cbSize = sizeof ci;
    GetComboBoxInfo(Combo(), &ci);
    return ci.hwndList;
  }
  std::string Fichier() const { return dir_ + "NumerosFiness.ini"; }
  std::string Valeur(const char *cle) const
  {
    char v[300] = "";
    GetPrivateProfileStringA(kSection, cle, "<absent>", v, sizeof v, Fichier().c_str());
    return v;
  }
  std::string TexteEdit() { return GuiText(Compl(), IDC_COMPL_ETABLISSEMENTS); }
};

}  // namespace

TEST_F(PageComplementsTest, PreparedForEachUseAndKind)
{
  struct Cas {
    int32_t mode;
    const char *code;
    int ligne;                /* prepared again for the care-line editor */
    int bloc, copie, flag2;   /* controls present */
    int copieCochee, flag2Cochee, flag2Actif;
    const char *observation;
    UINT titre;
  } cas[] = {
      {FICHE_MODE_MODIFIER, "SC12  ", 0, 0, 1, 1, 0, 1, 1, "Obs ancienne", IDS_COMPL_TITRE_ACTE},
      {FICHE_GENRE_ACTE, "SC12  ", 0, 1, 1, 1, 0, 1, 1, "Obs ancienne", IDS_COMPL_TITRE_ACTE},
      {FICHE_GENRE_NOUVEAU, NULL, 0, 1, 1, 1, 1, 0, 0, "", IDS_COMPL_TITRE_ACTE},
      {FICHE_GENRE_ACTE, "SC12  ", 1, 1, 0, 0, 0, 0, 0, "", IDS_COMPL_TITRE_LIGNE},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.ligne ? " care line" : ""));
    Ouvre(c.mode, c.code);
    /* the care-line editor without a current line shows no observation */
    if (c.ligne) {
      ASSERT_EQ(1, InitPageComplements(Compl(), FICHE_GENRE_LIGNE));
    }
    EXPECT_EQ(ResText(c.titre), GuiText(Compl(), IDC_COMPL_TITRE_OBS));
    for (int id : {IDC_COMPL_CADRE_PRESCRIPTEUR, IDC_COMPL_FINESS, IDC_COMPL_ETABLISSEMENTS, IDC_COMPL_DATE_PRESCRIPTION,
                   IDC_COMPL_IDENT, IDC_COMPL_JUSTIFICATIFS, IDC_COMPL_TYPES, IDC_COMPL_PRENOM}) {
      EXPECT_EQ(c.bloc, GetDlgItem(Compl(), id) != NULL) << id;
    }
    EXPECT_EQ(c.copie, GetDlgItem(Compl(), IDC_COMPL_COPIE_OBS) != NULL);
    EXPECT_EQ(c.flag2, GetDlgItem(Compl(), IDC_COMPL_FLAG2) != NULL);
    if (c.copie) {
      EXPECT_EQ(c.copieCochee, GuiIsChecked(Compl(), IDC_COMPL_COPIE_OBS));
      EXPECT_EQ(c.flag2Cochee, GuiIsChecked(Compl(), IDC_COMPL_FLAG2));
      EXPECT_EQ(c.flag2Actif, GuiIsEnabled(Compl(), IDC_COMPL_FLAG2));
    }
    EXPECT_EQ(c.observation, GuiText(Compl(), IDC_COMPL_OBSERVATION));
    Ferme();
  }
}

TEST_F(PageComplementsTest, ANumberAndNameTypedAndLeftAddOneEntryWrittenAtClose)
{
  Ouvre(FICHE_GENRE_ACTE, "SC12  ");
  EXPECT_EQ(0, FillComboNumerosFiness(Combo())) << "no file yet";
  /* what would change the file's lines is not taken */
  GuiSetText(Compl(), IDC_COMPL_FINESS, "7500;00=001");
  EXPECT_EQ("750000001", GuiText(Compl(), IDC_COMPL_FINESS));
  SetFocus(Edit());
  SetWindowTextA(Edit(), " [Clinique] des Pins ");
  SetFocus(GetDlgItem(Compl(), IDC_COMPL_DATE_PRESCRIPTION));
  GuiPump();
  EXPECT_EQ(std::vector<std::string>{"750000001 :\t Clinique des Pins"}, GuiComboItems(Combo()));
  EXPECT_EQ(0, (int)SendMessageA(Combo(), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Clinique des Pins", TexteEdit());
  /* left again as it is: no second entry */
  SetFocus(Edit());
  SetFocus(GetDlgItem(Compl(), IDC_COMPL_NOM));
  GuiPump();
  EXPECT_EQ(1u, GuiComboItems(Combo()).size());
  /* the sheet prepared again (another act) reads the list anew: the entry
   * typed is kept */
  EXPECT_EQ(1, FillComboNumerosFiness(Combo()));
  EXPECT_EQ((std::vector<std::string>{" ", "750000001 :\t Clinique des Pins"}), GuiComboItems(Combo()));
  Ferme();
  EXPECT_EQ("Clinique des Pins", Valeur("750000001"));
}

TEST_F(PageComplementsTest, ChoosingTypingAndDeletingEntries)
{
  WritePrivateProfileStringA(kSection, "750000001", "H\xf4pital Saint-\xc9loi", Fichier().c_str());
  WritePrivateProfileStringA(kSection, "130000003", "Clinique des Pins", Fichier().c_str());
  WritePrivateProfileStringA(NULL, NULL, NULL, Fichier().c_str());
  Ouvre(FICHE_GENRE_ACTE, "SC12  ");
  ASSERT_EQ(1, FillComboNumerosFiness(Combo()));
  ASSERT_EQ(3u, GuiComboItems(Combo()).size());
  /* a choice in the list: the name in the combo, the number in 220 */
  GuiSelect(Compl(), IDC_COMPL_ETABLISSEMENTS, 1);
  GuiPump();
  EXPECT_EQ("H\xf4pital Saint-\xc9loi", TexteEdit());
  EXPECT_EQ("750000001", GuiText(Compl(), IDC_COMPL_FINESS));
  /* a number typed selects the first entry that begins with it */
  GuiSetText(Compl(), IDC_COMPL_FINESS, "13");
  EXPECT_EQ(2, (int)SendMessageA(Combo(), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Clinique des Pins", TexteEdit());
  GuiSetText(Compl(), IDC_COMPL_FINESS, "99");
  EXPECT_EQ(CB_ERR, (int)SendMessageA(Combo(), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("", TexteEdit());
  /* the list widens by half of 220, a scroll bar and 2 pixels */
  SendMessageA(Combo(), CB_SHOWDROPDOWN, TRUE, 0);
  RECT rc, rn;
  GetWindowRect(Combo(), &rc);
  GetWindowRect(GetDlgItem(Compl(), IDC_COMPL_FINESS), &rn);
  EXPECT_EQ((rc.right - rc.left) + (rn.right - rn.left) / 2 + GetSystemMetrics(SM_CXVSCROLL) + 2,
            (int)SendMessageA(Combo(), CB_GETDROPPEDWIDTH, 0, 0));
  /* Delete on the list removes the selected entry and keeps the index */
  SendMessageA(Combo(), CB_SETCURSEL, 1, 0);
  SendMessageA(Liste(), WM_KEYDOWN, VK_DELETE, 0);
  SendMessageA(Combo(), CB_SHOWDROPDOWN, FALSE, 0);
  GuiPump();
  EXPECT_EQ((std::vector<std::string>{" ", "130000003 :\t Clinique des Pins"}), GuiComboItems(Combo()));
  EXPECT_EQ(1, (int)SendMessageA(Combo(), CB_GETCURSEL, 0, 0));
  Ferme();
  EXPECT_EQ("<absent>", Valeur("750000001"));
  EXPECT_EQ("Clinique des Pins", Valeur("130000003"));
}
