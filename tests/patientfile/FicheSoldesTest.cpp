/* The contact page's balances on the real form: the patient's own over the
 * practices shown (its place in the family list), the family's over every
 * practice, the display currency, the tolerance, the colour by sign, and no
 * current patient. The care accounts are a table of this test's own. */
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "C/frame/DrawTables.h"
#include "C/frame/Montants.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientCourant.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

/* Per patient: francs and euros over every practice, then over those shown. */
struct Compte {
  int32_t tousF, tousE, cabF, cabE;
};
std::map<int32_t, Compte> g_comptes;

int Tous(int32_t p, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3)
{
  const Compte c = g_comptes[p];
  *f1 = c.tousF, *f2 = 0, *f3 = 0, *e1 = c.tousE, *e2 = 0, *e3 = 0;
  return 1;
}
int Cabinet(int32_t p, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3)
{
  const Compte c = g_comptes[p];
  *f1 = c.cabF, *f2 = 0, *f3 = 0, *e1 = c.cabE, *e2 = 0, *e3 = 0;
  return 1;
}

class FicheSoldesTest : public FicheTest {
protected:
  void SetUp() override
  {
    FicheTest::SetUp();
    link_.calculSoldePatient = Tous;
    link_.calculSoldePatientCabinet = Cabinet;
    SetFicheModulesLink(&link_);
    GetFicheState()->afficheSoldePatient = 1;
    GetFicheState()->afficheSoldeFamille = 1;
    Qctrl_SetAffichageEuro(1);
  }
  void TearDown() override
  {
    SetFicheModulesLink(NULL);
    g_comptes.clear();
    FicheTest::TearDown();
  }
  static std::string Attendu(int32_t montant) { return std::string(FormatMontant(montant, 12, 1)) + " "; }
  std::string Solde(int id)
  {
    char t[64] = "";
    GetDlgItemTextA(Page(IDC_FICHE_PAGE_CONTACT), id, t, sizeof t);
    return t;
  }
  COLORREF Couleur(int id) { return Qctrl_TextColourOf(GetDlgItem(Page(IDC_FICHE_PAGE_CONTACT), id)); }
  FicheModulesLink link_ = {};
};

}  // namespace

TEST_F(FicheSoldesTest, PatientAndFamilyBalances)
{
  CLIENTW payeur = MakeClient(10, "MARTIN", "Paul");
  payeur.payeur = 10;
  payeur.affilies[0] = 11;
  payeur.famille[0] = 12;
  payeur.famille[1] = 10; /* the payer itself is not counted twice */
  InsertPatientFixture(payeur);
  for (int32_t n : {11, 12}) {
    CLIENTW m = MakeClient(n, "MARTIN", n == 11 ? "Julie" : "Marc");
    m.payeur = 10;
    InsertPatientFixture(m);
  }
  g_comptes[10] = {0, 5000, 0, 4000};
  g_comptes[11] = {6560, -2500, 0, -2500}; /* 10,00 euros in francs count in the family's sum */
  g_comptes[12] = {0, 40, 0, 40};
  ASSERT_EQ(11, LoadPatientCourant(11));
  HWND contact = Page(IDC_FICHE_PAGE_CONTACT);
  ASSERT_TRUE(contact != NULL);

  EXPECT_EQ(0, AfficheSoldesFamille(contact));
  EXPECT_EQ(Attendu(-2500), Solde(IDC_CONTACT_SOLDE_PATIENT)) << "the patient's place in the list, practices shown";
  EXPECT_EQ(ProgramColour(0), Couleur(IDC_CONTACT_SOLDE_PATIENT));
  EXPECT_EQ(Attendu(5000 + 1000 - 2500 + 40), Solde(IDC_CONTACT_SOLDE_FAMILLE)) << "every practice";
  EXPECT_EQ(ProgramColour(12), Couleur(IDC_CONTACT_SOLDE_FAMILLE));
  EXPECT_EQ(11, NumPatientCourant()) << "the current patient loaded again";

  /* Under the tolerance a balance reads 0; the family member 12 alone. */
  ASSERT_EQ(12, LoadPatientCourant(12));
  AfficheSoldesFamille(contact);
  EXPECT_EQ(Attendu(0), Solde(IDC_CONTACT_SOLDE_PATIENT));
  EXPECT_EQ(ProgramColour(0), Couleur(IDC_CONTACT_SOLDE_PATIENT));

  /* An option off empties its item; no current patient empties both. */
  GetFicheState()->afficheSoldeFamille = 0;
  AfficheSoldesFamille(contact);
  EXPECT_EQ("", Solde(IDC_CONTACT_SOLDE_FAMILLE));
  ResetPatientCourant();
  GetFicheState()->afficheSoldeFamille = 1;
  AfficheSoldesFamille(contact);
  EXPECT_EQ("", Solde(IDC_CONTACT_SOLDE_PATIENT));
  EXPECT_EQ("", Solde(IDC_CONTACT_SOLDE_FAMILLE));
}
