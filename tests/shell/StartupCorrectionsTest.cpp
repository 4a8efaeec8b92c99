/* The one-time fee correction of start-up: the tariff's cut applied to the
 * acts of its code once, the all-practices mark written, the next start
 * leaving the acts alone. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "C/shell/Startup.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class StartupCorrectionsTest : public ActeTablesTest {
protected:
  static void Ecrit(int32_t montant, int insere)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, "PANO  ", 6);
    memcpy(a->famille, "01", 2);
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memset(a->codeCCAM, 0, sizeof a->codeCCAM);
    memcpy(a->codeCCAM, "HBQK002", 7);
    a->montant1 = montant;
    a->euro = 'O';
    ASSERT_EQ(0, WriteActePara("PANO  ", insere ? 0 : 3));
  }
  static int32_t Montant1(void) { return LoadActeParaByCode("PANO  ") == 0 ? GetNactePara()->montant1 : -1; }
};

TEST_F(StartupCorrectionsTest, TheTariffCutRunsOnce)
{
  Ecrit(2128, 1);
  OneTimeFeeCorrections(NULL);
  EXPECT_EQ(2000, Montant1()) << "the old fee cut to the new one";
  char fait[8] = "";
  Zeruda_ReadPracticeProfile("Mise_\xe0_jour_tarifs", "Maj_01092018", "", fait, sizeof fait, ZERUDA_PROFILE_ALL_PRACTICES);
  EXPECT_EQ('O', fait[0]);

  Ecrit(2128, 0);
  OneTimeFeeCorrections(NULL);
  EXPECT_EQ(2128, Montant1()) << "marked done: not run again";
}

}  // namespace
