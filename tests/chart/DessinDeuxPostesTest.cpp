/* Two workstations and DESSIN.DAT: both open the missing file first (the
 * second creation must not replace the first one's file), then both save
 * one patient's drawing again and again (the file always holds one whole
 * drawing, never a mix of the two). */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"

namespace {

const char ENV_POSTE[] = "TALVO_DESSIN_POSTE";
const int TOURS = 10;

/* `n` lines in the workstation's own colour. */
void Dessin(int poste, int n)
{
  LibereDessinPatient();
  for (int i = 0; i < n; i++) {
    uint8_t f[26] = {0};
    FormeDessin *h = (FormeDessin *)f;
    h->longueur = sizeof f;
    h->genre = DESSIN_LIGNE;
    h->epaisseur = 1;
    h->couleur = (uint32_t)poste;
    h->mot = 4;
    const int16_t c[4] = {(int16_t)(10 * i), 5, (int16_t)(10 * i + 8), 50};
    memcpy(f + DESSIN_ENTETE, c, sizeof c);
    AjouteFormeDessin(h);
  }
}

}  // namespace

TEST(DessinDeuxPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_POSTE, valeur, sizeof valeur)) GTEST_SKIP() << "started by TwoWorkstations";
  const int poste = atoi(valeur);
  std::string dir = strchr(valeur, '|') + 1;
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  WaitForFile(dir + "depart");
  GetPatientsState()->client.numero = PATIENT + poste;
  Dessin(poste, 3);
  EXPECT_EQ(1, EnregistreDessinPatient());
  GetPatientsState()->client.numero = PATIENT;
  for (int i = 0; i < TOURS; i++) {
    Dessin(poste, 2 * poste + 1);
    EXPECT_EQ(1, EnregistreDessinPatient()) << i;
  }
  LibereDessinPatient();
}

namespace {

class DessinDeuxPostesTest : public ChartTest {};

TEST_F(DessinDeuxPostesTest, TwoWorkstationsKeepWholeDrawings)
{
  LanceDeuxPostes("DessinDeuxPostes.Poste", ENV_POSTE, dir_);
  if (HasFatalFailure()) return;
  for (int poste : {1, 2}) {
    GetPatientsState()->client.numero = PATIENT + poste;
    ASSERT_EQ(1, ChargeDessinPatient()) << poste;
    EXPECT_EQ(3, NbFormesDessin()) << "workstation " << poste << " lost its drawing";
  }
  GetPatientsState()->client.numero = PATIENT;
  ASSERT_EQ(1, ChargeDessinPatient());
  const int n = NbFormesDessin();
  ASSERT_TRUE(n == 3 || n == 5) << n;
  const uint32_t poste = (uint32_t)(n - 1) / 2;
  for (int k = 1; k <= n; k++) EXPECT_EQ(poste, FormeDessinN(k)->couleur) << k;
  LibereDessinPatient();
}

}  // namespace
