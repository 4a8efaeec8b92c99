/* The payer-link repair's report: the line as written, appended run after run. */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Compares the report line with fixed texts, then checks that EcritRapportLiensPayeurs writes that
// same line from the clock, the workstation name and the current practice.
TEST(LigneRapportLiensPayeurs, WorkstationOrPracticeAndCount)
{
  // The workstation is named when its name is known; the practice takes its place when that name
  // is empty. Trailing blanks are cut, and a count of 0 has its own wording.
  EXPECT_EQ(std::string("\r\nLiens sur payeurs r\xE9par\xE9s le 05/03/2026\xE0 09:07 par le poste CABINET-PC -> "
                        "(R\xE9ussi) 3 patient(s) corrig\xE9(s)"),
            LigneRapportLiensPayeurs(3, "05/03/2026", "09:07", "CABINET-PC  ", 1, "Nord"));
  EXPECT_EQ(std::string("\r\nLiens sur payeurs r\xE9par\xE9s le 05/03/2026\xE0 09:07 par le cabinet 2 (Cabinet Sud) -> "
                        "(R\xE9ussi) aucun patient \xE0 corriger"),
            LigneRapportLiensPayeurs(0, "05/03/2026", "09:07", "", 2, "Cabinet Sud   "));
}

TEST(EcritRapportLiensPayeurs, AppendsOneLineARun)
{
  std::string dir = FreshDataDir("rapportliens");
  ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes({{"Cabinet Nord", "", 'O', 0}})));
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  SetTestDate(2026, 3, 5, 9, 7, 0);
  ASSERT_EQ(1, EcritRapportLiensPayeurs(2));
  ASSERT_EQ(1, EcritRapportLiensPayeurs(0));
  ResetClock();
  char poste[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof poste;
  GetComputerNameA(poste, &size);
  // Binary mode keeps the \r\n at the head of each line; text mode would turn it into \n and the
  // comparison would fail.
  std::ifstream in(dir + "PAYEURS_LIENS_REPARES.txt", std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  // The second run must leave the first line in place.
  EXPECT_EQ(LigneRapportLiensPayeurs(2, "05/03/2026", "09:07", poste, 1, "Cabinet Nord") +
                LigneRapportLiensPayeurs(0, "05/03/2026", "09:07", poste, 1, "Cabinet Nord"),
            got.str());
  Vizova_SetDataDir(NULL);
  // With no data folder set, the answer is 0.
  EXPECT_EQ(0, EcritRapportLiensPayeurs(1));
}

}  // namespace
