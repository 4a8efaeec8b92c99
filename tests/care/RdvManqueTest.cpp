/* The care history's line of a missed appointment: the questions asked and
 * their answers, the line written with its label and taken away again, on
 * the appointment's date for the current patient. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/care/LignesSoin.h"
#include "C/care/RdvManque.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

const int32_t DATE_RDV = 1240315; /* 15/03/2024 */
const int32_t PATIENT = 42;

class RdvManqueTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    GetPatientsState()->client.numero = PATIENT;
  }
  void TearDown() override
  {
    GetPatientsState()->client.numero = 0;
    ActeTablesTest::TearDown();
  }
  /* The labels of the patient's kind 'R' lines, in the order stored. */
  std::vector<std::string> LignesR(void)
  {
    std::vector<std::string> r;
    EXPECT_EQ(1, OpenBtrSoin());
    memset(GetSoinKey(), 0, 16);
    memcpy(GetSoinKey(), &PATIENT, sizeof PATIENT);
    int st = BtrSoinOperation(B_GET_GE, 0);
    while (st == B_OK && GetSoinW()->numPatient == PATIENT) {
      const soinW &l = *GetSoinW();
      if (l.type == SOIN_TYPE_RDV_MANQUE) {
        EXPECT_EQ(DATE_RDV, l.date);
        EXPECT_EQ(1, l.cabinet);
        std::string t(l.libelle, 20);
        t.erase(t.find_last_not_of(' ') + 1);
        r.push_back(t);
      }
      st = BtrSoinOperation(B_GET_NEXT, 0);
    }
    BtrSoinOperation(B_CLOSE, 0);
    return r;
  }
};

using Lignes = std::vector<std::string>;

}  // namespace

TEST_F(RdvManqueTest, LesQuestionsDecidentDeLaLigne)
{
  const uint16_t jour = Dadodor_NumeroJour(DATE_RDV);
  struct Cas {
    char marque;
    std::vector<int> reponses; /* 240 then 315, or 321 */
    int attendu, choix317;
    Lignes apres;
  } cas[] = {
      {' ', {IDNO}, 0, 0, {}},                              /* not noted */
      {' ', {IDYES, IDNO}, 1, 0, {"RDV manqu\xE9"}},        /* noted, no notice */
      {'M', {IDNO}, 0, 0, {"RDV manqu\xE9"}},               /* kept */
      {'M', {IDYES}, 1, 0, {}},                             /* taken away */
      {' ', {IDYES, IDYES}, 1, 1, {"RDV manqu\xE9 excus\xE9"}}, /* notice given */
      {'M', {IDYES}, 1, 0, {}},                             /* the excused one taken away too */
      {'M', {IDYES}, 0, 0, {}},                             /* none left to take away */
  };
  for (const Cas &c : cas) {
    for (int r : c.reponses) QxMsgScript_Answer(r);
    int choix = -1;
    EXPECT_EQ(c.attendu, MajHistoRdvManque(jour, c.marque, &choix)) << c.marque << " " << c.reponses.size();
    EXPECT_EQ(c.choix317, choix);
    EXPECT_EQ(c.apres, LignesR()) << c.marque << " " << c.reponses.size();
  }
  EXPECT_EQ(317, GetChoixRdvManque()) << "the excused choice kept for the process";
}

TEST_F(RdvManqueTest, SansPatientRienNEstDemande)
{
  GetPatientsState()->client.numero = 0;
  int choix = -1;
  EXPECT_EQ(0, MajHistoRdvManque(Dadodor_NumeroJour(DATE_RDV), ' ', &choix));
  EXPECT_EQ(0, choix);
}
