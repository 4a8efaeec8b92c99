/* The homonym check of a new patient: dialog 114 run for real over a small
 * file, from a page holding the name (101) and the first name (102). */
#include <gtest/gtest.h>

#include "C/frame/DialogScript.h"
#include "C/frame/DrawTables.h"
#include "res/PatientSearchIds.h"
#include "tests/patientfile/SearchFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

class Homonymes : public SearchTest {
protected:
  HWND page_ = NULL;
  void SetUp() override
  {
    SearchTest::SetUp();
    UpdateSystemDrawColours();
    QxMsgScript_Begin();
    DialogScript_Begin();
    Patient p[] = {
        {1, "DURAND", "Jean", "Lyon", 850412},
        {2, "DURAND", "Jeanne", "Paris", 900101},
        {3, "DURAND", "Marie", "Lyon", 720101},
        {4, "LEBLANC", "Anne", "Lyon", 700101, "", "", 'A'},
    };
    for (const Patient &x : p) Ajoute(x);
    ResetPatientCourant();
    page_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 50, NULL, NULL, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 50, 20, page_, (HMENU)101, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD, 0, 20, 50, 20, page_, (HMENU)102, NULL, NULL);
  }
  void TearDown() override
  {
    DestroyWindow(page_);
    std::string problems;
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    EXPECT_TRUE(DialogScript_End(&problems)) << problems;
    SearchTest::TearDown();
  }
  void Saisie(const char *nom, const char *prenom)
  {
    SetDlgItemTextA(page_, 101, nom);
    SetDlgItemTextA(page_, 102, prenom);
  }
};

TEST_F(Homonymes, TheSameNamesAreListedAndOneCanBeOpened)
{
  Saisie("DURAND", "jean");
  DialogScript_Expect(IDD_HOMONYMES, [](HWND dlg) {
    GuiPump();
    EXPECT_EQ("(2)", GuiText(dlg, IDC_RECH_NOMBRE));   /* JEAN and JEANNE */
    EXPECT_EQ(0, (int)SendDlgItemMessageA(dlg, IDC_RECH_LISTE, LB_GETCURSEL, 0, 0));
    GuiSaveScreenshot(dlg, "homonymes");
    GuiSelect(dlg, IDC_RECH_LISTE, 1);
    GuiClick(dlg, IDOK);
  }, 99);
  EXPECT_EQ(1, ChercheHomonymes(page_, 0));
  EXPECT_EQ(2, NumPatientCourant());
}

TEST_F(Homonymes, ABlankFirstNameListsEveryPatientOfThatName)
{
  Saisie("DURAND", "");
  DialogScript_Expect(IDD_HOMONYMES, [](HWND dlg) {
    GuiPump();
    EXPECT_EQ(3, GuiItemCount(dlg, IDC_RECH_LISTE));
    GuiClick(dlg, IDCANCEL);
  }, 99);
  EXPECT_EQ(0, ChercheHomonymes(page_, 0));
}

TEST_F(Homonymes, NobodyToShowAnswers2)
{
  Saisie("ZORRO", "");
  EXPECT_EQ(2, ChercheHomonymes(page_, 0));   /* nobody: no dialog */
  Saisie("DURAND", "Jean");
  EXPECT_EQ(2, ChercheHomonymes(page_, 1));   /* skipped */
  /* The only homonym is archived: the empty list goes on by itself. */
  Saisie("LEBLANC", "Anne");
  DialogScript_Expect(IDD_HOMONYMES, [](HWND) { GuiPump(); }, 99);
  EXPECT_EQ(2, ChercheHomonymes(page_, 0));
  /* The user goes on with the new patient. */
  Saisie("DURAND", "Marie");
  DialogScript_Expect(IDD_HOMONYMES, [](HWND dlg) {
    GuiPump();
    GuiClick(dlg, IDC_HOMO_CONTINUER);
  }, 99);
  EXPECT_EQ(2, ChercheHomonymes(page_, 0));
}

/* The name typed on the form in another case or without its accent finds
 * the patients of that name: through the index when the found patient's
 * entry pairs with its record, through the records when it does not. */
TEST_F(Homonymes, TheCaseAndTheAccentsOfTheNameDoNotMatter)
{
  Ajoute({5, "DUPONT", "Paul"});
  Ajoute({6, "Dupônt", "Pierre"});
  for (const auto &p : {std::make_pair(7, "LEFEVRE"), std::make_pair(8, "Lefèvre")}) {
    CLIENTW c = MakeClient(p.first, p.second, "Anne");
    tag_clie3Indx e = MakeEntry(c);
    e.appariement = 0;   /* no entry pairs: the records are walked */
    Insert(c, &e);
  }
  const struct {
    const char *nom, *prenom, *nombre;
  } cas[] = {
      {"Dupont", "", "(2)"},
      {"dupônt", "paul", "(1)"},
      {"lefevre", "", "(2)"},
      {"LEFÈVRE", "anne", "(2)"},
  };
  for (const auto &k : cas) {
    SCOPED_TRACE(std::string(k.nom) + " / " + k.prenom);
    ResetPatientCourant();
    Saisie(k.nom, k.prenom);
    std::string nombre;
    DialogScript_Expect(IDD_HOMONYMES, [&](HWND dlg) {
      GuiPump();
      nombre = GuiText(dlg, IDC_RECH_NOMBRE);
      GuiClick(dlg, IDCANCEL);
    }, 99);
    EXPECT_EQ(0, ChercheHomonymes(page_, 0));
    EXPECT_EQ(k.nombre, nombre);
  }
}

}  // namespace
