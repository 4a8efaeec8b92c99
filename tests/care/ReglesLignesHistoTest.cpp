/* The rules that walk the chart's line sets: letters once a day, the bridge
 * mark of a day, the scaling limit across a year end. */
#include <gtest/gtest.h>

#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartServices.h"
#include "C/frame/Clock.h"
#include "C/frame/ResStrings.h"
#include "res/CareIds.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t JOUR = 1250315;

class ReglesLignesHistoTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    LoadTestResources();
    LibereLignesSchema();
    SetTestDate(2025, 3, 15, 10);
  }
  void TearDown() override
  {
    ResetClock();
    LibereLignesSchema();
    ScriptedTest::TearDown();
  }
};

TEST_F(ReglesLignesHistoTest, SecondActLettersOfADay)
{
  PoseLignesSchema({LigneRegle(JOUR, "TO", ""), LigneRegle(JOUR - 1, "K", "")}, {LigneRegle(JOUR, "AMO", "")});
  EXPECT_EQ(0, ExisteActeCleNGAPALaDate(JOUR, 0)) << "only TO that day";
  EXPECT_EQ(1, ExisteActeCleNGAPALaDate(JOUR - 1, 0));
  EXPECT_EQ(1, ExisteActeCleNGAPALaDate(JOUR, 1)) << "the plan set";
  LibereLignesSchema();
  EXPECT_EQ(0, ExisteActeCleNGAPALaDate(JOUR - 1, 0)) << "no lines: rule not met";
}

TEST_F(ReglesLignesHistoTest, KfaOrKfbOnceADayIsSaid)
{
  LigneHisto copie = LigneRegle(JOUR - 1, "KFA", "");
  copie.soin.flags = 0x80;
  PoseLignesSchema({LigneRegle(JOUR, "KFB", ""), copie});
  EXPECT_EQ(0, ExisteActeKFAKFBALaDate(JOUR - 1)) << "a per-tooth copy is not looked at";
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ExisteActeKFAKFBALaDate(JOUR));
  char text[256];
  LoadResString(IDS_KFA_KFB_DEJA_SAISI, text, sizeof text);
  EXPECT_EQ(std::string(text), GuiLastBox()->text);
}

TEST_F(ReglesLignesHistoTest, BridgeMarksOfADay)
{
  auto Bridge = [](int32_t date, const char *code, char marque) {
    LigneHisto l = LigneRegle(date, "", code, SOIN2_FLAG_CCAM);
    l.soin2.bridge = marque;
    return l;
  };
  const struct { std::vector<LigneHisto> lignes; int attendu; char marque; } cases[] = {
    {{Bridge(JOUR, "HBLD043", 'O'), Bridge(JOUR, "hbld040", 'O')}, 1, 'O'},
    {{Bridge(JOUR, "HBLD043", 'O'), Bridge(JOUR, "HBLD040", 'N')}, 0, 'O'},   /* a conflict */
    {{Bridge(JOUR, "HBLD043", 'N'), Bridge(JOUR - 1, "HBLD040", 'O')}, 1, 'N'}, /* another day */
    {{Bridge(JOUR, "HBMD081", 'O')}, 0, 0},                                    /* not a bridge code */
    {{LigneRegle(JOUR, "", "HBLD043")}, 0, 0},                                 /* not a CCAM line */
  };
  for (const auto &c : cases) {
    PoseLignesSchema(c.lignes);
    char marque = 'x';
    EXPECT_EQ(c.attendu, GetIndicateurBridgeHisto(JOUR, 0, &marque));
    EXPECT_EQ(c.marque, marque);
  }
}

/* Today is 15 March 2025: six calendar months back is 15 September 2024,
 * which is no longer in the window; lines after today do not count. */
TEST_F(ReglesLignesHistoTest, ScalingsOfTheLastSixMonths)
{
  LigneHisto copie = LigneRegle(1250110, "", "HBJD001");
  copie.soin.flags = 0x80;
  LigneHisto initial = LigneRegle(1250110, "", "HBJD001");
  initial.soin.type = SOIN_TYPE_INITIAL;
  LigneHisto paiement = LigneRegle(1250110, "", "HBJD001");
  paiement.soin.type = 'P';
  PoseLignesSchema({LigneRegle(1240915, "", "HBJD001"),   /* exactly six months: out */
                LigneRegle(1240916, "", "HBJD001"),   /* in */
                LigneRegle(1250110, "", "hbjd001"),   /* in, any case */
                LigneRegle(JOUR, "", "HBJD001"),      /* today: in */
                LigneRegle(1250316, "", "HBJD001"),   /* tomorrow: out */
                    LigneRegle(1250110, "", "HBQK389"), copie, initial, paiement});
  EXPECT_EQ(3, CompteDetartragesHisto());
  LibereLignesSchema();
  EXPECT_EQ(0, CompteDetartragesHisto());
}

}  // namespace
