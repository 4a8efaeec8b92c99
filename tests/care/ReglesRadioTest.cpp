/* Radiograph acts: the films of an HBQK act, and the label of the current
 * patient's last line, also when another workstation's line came after it. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/care/LignesSoin.h"
#include "C/frame/FrameState.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/Clock.h"
#include "C/patients/PatientsState.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

const int32_t JOUR = 1240601;

TEST(ReglesRadioFilmsTest, FilmsOfAnHbqkAct)
{
  const struct { const char *code; char activite; int32_t date; int films; } cases[] = {
    {"HBLD038", '1', JOUR, 1},     /* not a radiograph code */
    {"HBQK389", '1', JOUR, 1},     /* allowed (0) */
    {"HBQK041", '1', JOUR, 1},     /* allowed as the full series (14) */
    {"HBQK999", '1', JOUR, 1},     /* not checked, nothing set */
    {"HBQK389", '1', 1140101, 1},  /* before CCAM: not checked */
  };
  for (const auto &c : cases) {
    LigneHisto l = LigneRegle(c.date, "", c.code, SOIN2_FLAG_CCAM);
    l.soin2.activite = c.activite;
    EXPECT_EQ(c.films, VerifieActeRadioHBQK(l.soin2)) << c.code;
  }
  EXPECT_STREQ("1 radio (1 secteur)", GetLibelleRadio("HBQK389"));
  EXPECT_TRUE(GetLibelleRadio("LAQK027NPC"));
  EXPECT_FALSE(GetLibelleRadio("HBLD038"));
}

class ReglesRadioTest : public SoinsOuvertsTest {
 protected:
  void SetUp() override
  {
    SoinsOuvertsTest::SetUp();
    SetTestDate(2024, 6, 1);
    ResetPatientsState();
    ClientCourant()->numero = 77;
  }
  void TearDown() override
  {
    ResetPatientsState();
    ResetClock();
    SoinsOuvertsTest::TearDown();
  }
  /* A line of the patient with its CCAM detail; answers its care number. */
  int32_t Ecrit(int32_t patient, int32_t date, const char *code)
  {
    LigneHisto l = LigneRegle(date, "", code, SOIN2_FLAG_CCAM);
    l.soin.numPatient = patient;
    memset(l.soin.libelle, ' ', sizeof l.soin.libelle);
    memcpy(l.soin.libelle, "avant", 5);
    *GetSoinW() = l.soin;
    EXPECT_EQ(0, InsertSoinCourant());
    l.soin2.numSoin = GetSoinW()->numSoin;
    EXPECT_EQ(1, WriteSoin2(&l.soin2, 1));
    return l.soin2.numSoin;
  }
  std::string Libelle(int32_t date, int32_t num)
  {
    SetSoinKey1(date, num);
    EXPECT_EQ(0, BtrSoinOperation(B_GET_EQUAL, 1));
    return std::string(GetSoinW()->libelle, 20);
  }
};

TEST_F(ReglesRadioTest, LabelOfTheLastLineIn20Bytes)
{
  Ecrit(77, JOUR - 1, "HBQK002");
  const int32_t num = Ecrit(77, JOUR, "HBQK389");
  EXPECT_EQ(1, LibelleRadioDernierSoin("HBQK389"));
  EXPECT_EQ(std::string("1 radio (1 secteur)\0", 20), Libelle(JOUR, num)) << "the rest zeroed";
  EXPECT_EQ(0, LibelleRadioDernierSoin("HBQK002")) << "the last line holds another code";
}

TEST_F(ReglesRadioTest, AnotherPatientsLineInBetweenDoesNotHideIt)
{
  const int32_t num = Ecrit(77, JOUR, "HBQK002");
  Ecrit(88, JOUR, "HBQK389");   /* another workstation, another patient, meanwhile */
  EXPECT_EQ(1, LibelleRadioDernierSoin("HBQK002"));
  EXPECT_EQ(std::string("Radiographie panoram", 20), Libelle(JOUR, num)) << "cut at 20 characters";
}

/* ---- another workstation ---- */

const char ENV_POSTE[] = "TALVO_RADIO_AUTRE_POSTE";

/* Another workstation: inserts a line of patient 88 dated JOUR with its
 * detail into the data folder it is given, then ends. Nothing to do in an
 * ordinary run. */
TEST(RadioAutrePoste, Insere)
{
  char dir[MAX_PATH];
  if (!GetEnvironmentVariableA(ENV_POSTE, dir, sizeof dir)) GTEST_SKIP() << "started by AnotherWorkstation";
  Vizova_SetDataDir(dir);
  GetFrameState()->cabinetCourant = 1;
  ASSERT_EQ(1, OpenBtrSoin());
  LigneHisto l = LigneRegle(JOUR, "", "HBQK389", SOIN2_FLAG_CCAM);
  l.soin.numPatient = 88;
  *GetSoinW() = l.soin;
  ASSERT_EQ(0, InsertSoinCourant());
  l.soin2.numSoin = GetSoinW()->numSoin;
  ASSERT_EQ(1, WriteSoin2(&l.soin2, 1));
  BtrSoinOperation(B_CLOSE, 0);
}

TEST_F(ReglesRadioTest, AnotherWorkstationsLineInBetweenDoesNotHideIt)
{
  const int32_t num = Ecrit(77, JOUR, "HBQK191");
  HANDLE autre = StartThisProgramOn("RadioAutrePoste.Insere", ENV_POSTE, dir_);
  ASSERT_TRUE(autre != NULL);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(autre, 120000));
  DWORD code = 1;
  GetExitCodeProcess(autre, &code);
  CloseHandle(autre);
  ASSERT_EQ(0u, code) << "the other workstation failed its insert";
  EXPECT_EQ(num + 1, ProchainNumSoin(JOUR) - 1) << "its line came after ours";
  EXPECT_EQ(1, LibelleRadioDernierSoin("HBQK191"));
  EXPECT_EQ(std::string("2 rx (2 secteurs)\0\0\0", 20), Libelle(JOUR, num));
}

TEST_F(ReglesRadioTest, NothingWithoutPatientOrLabel)
{
  Ecrit(77, JOUR, "HBLD038");
  EXPECT_EQ(0, LibelleRadioDernierSoin("HBLD038")) << "no label in the table";
  ClientCourant()->numero = 0;
  EXPECT_EQ(0, LibelleRadioDernierSoin("HBQK389"));
  ClientCourant()->numero = 99;
  EXPECT_EQ(0, LibelleRadioDernierSoin("HBQK389")) << "a patient without lines";
}

}  // namespace
