/* The parts of the form's save around the patient files: the shade table
 * and the new name carried into the appointments of every practice. */
#include "C/patientfile/FicheEdition.h"
#include "maker/DADODOR/DADODOR.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

class FicheSaveTest : public FicheTest {
protected:
  /* The shade number the form's save gives the text of combo 113. */
  int32_t Teinte(const char *texte)
  {
    SetDlgItemTextA(form_, IDC_FICHE_NOM, "DURAND");
    SetDlgItemTextA(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_REF2, texte);
    ClientCourant()->teinte = -7;
    EXPECT_EQ(1, CollectFicheFields(form_, 1));
    return ClientCourant()->teinte;
  }
  static std::string TexteTeinte(int32_t n)
  {
    BtrTeinte t(NULL);
    if (t.Open(0, 0) != B_OK) return "?";
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &n, 4);
    if (t.Index(B_GET_EQUAL, TEINTE_KEY_NUMERO, 0) != B_OK) return "?";
    std::string s((char *)t.pRec + TEINTE_TEXTE, TEINTE_TEXTE_LEN);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

}  // namespace

TEST_F(FicheSaveTest, ShadeTableGivesANumberToEachText)
{
  Patient();
  EXPECT_EQ(1, Teinte("A2")) << "an empty table gives 1";
  EXPECT_EQ(2, Teinte("B1")) << "a new text: the last number + 1";
  EXPECT_EQ(1, Teinte("A2")) << "an existing text: its number";
  EXPECT_EQ("A2", TexteTeinte(1));
  EXPECT_EQ("B1", TexteTeinte(2));
}

/* Patient 7 is renamed in both practices' appointments from today on; the
 * days before and the other patients keep their names; a day whose count
 * says 151 is rewritten with the 150 appointments it holds, never past them. */
TEST_F(FicheSaveTest, TheNewNameGoesToTheAppointmentsOfEveryPractice)
{
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un", "Cabinet deux"}).c_str());
  ASSERT_EQ(2, Vizova_PracticeCount());
  const uint16_t aujourdhui = Dadodor_NumeroJour(TodayPacked());
  std::vector<RdvFixture> plein(AGENDA_RDV_MAX, RdvFixture{8, "AUTRE", "Luc"});
  plein[149] = RdvFixture{7, "MARTIN", "Paul"};
  EcritJours(1, {JourAgenda(aujourdhui - 1, {{7, "MARTIN", "Paul"}}),
                 JourAgenda(aujourdhui, {{8, "AUTRE", "Luc"}, {7, "MARTIN", "Paul"}}),
                 JourAgenda(aujourdhui + 30, plein, 151)});
  EcritJours(2, {JourAgenda(aujourdhui + 2, {{7, "MARTIN", "Paul"}})});

  CLIENTW c = MakeClient(7, "martinez", "PAUL-henri", "7");
  RenommePatientAgendas(7, (const char *)&c + 6, NULL);

  const std::string nouveau = "MARTINEZ            |Paul-henri          ";
  EXPECT_EQ("MARTIN              |Paul                ", NomRdv(LitJour(1, aujourdhui - 1), 0)) << "yesterday stays";
  std::vector<char> jour = LitJour(1, aujourdhui);
  EXPECT_EQ("AUTRE               |Luc                 ", NomRdv(jour, 0));
  EXPECT_EQ(nouveau, NomRdv(jour, 1));
  EXPECT_EQ(nouveau, NomRdv(LitJour(2, aujourdhui + 2), 0)) << "the second practice";
  jour = LitJour(1, aujourdhui + 30);
  EXPECT_EQ((size_t)AGENDA_JOUR_MAX, jour.size()) << "not written past the 150 appointments";
  EXPECT_EQ(nouveau, NomRdv(jour, 149));
  Vizova_Reset(nullptr);
  Vizova_SetDataDir(dir_.c_str());
}
