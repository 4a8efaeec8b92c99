/* Two workstations adding lines to one proposition at the same time: every
 * line gets a number of its own, nothing is lost. The workstations are this
 * test program again. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <set>

#include "tests/quotes/DevisFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"

namespace {

const char ENV_POSTE[] = "TALVO_DEVIS_POSTE";
const int LIGNES_PAR_POSTE = 25;

}  // namespace

/* One workstation: writes its lines once the start file appears. */
TEST(DevisDeuxPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_POSTE, valeur, sizeof valeur)) GTEST_SKIP() << "started by TwoWorkstations";
  int poste = atoi(valeur);
  std::string dir = strchr(valeur, '|') + 1;
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 1;
  GetPatientsState()->client.numero = PATIENT;
  WaitForFile(dir + "depart");
  for (int i = 0; i < LIGNES_PAR_POSTE; i++) {
    LigneDevis l;
    memset(&l, 0, sizeof l);
    l.soin.colonne = 'S';
    l.soin.montantS = poste * 1000 + i;
    l.date = JOUR;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof l);
    *(LigneDevis *)GlobalLock(h) = l;
    GlobalUnlock(h);
    EXPECT_EQ(1, EcritLigneDevis(1, 1, h, 0, 100, 0)) << "poste " << poste << " line " << i;
    GlobalFree(h);
  }
}

/* Another workstation holding the first DEVIS.DAT record locked until the
 * file "fin" appears (DevisTest::TientVerrou). */
TEST(DevisVerrou, Tient)
{
  char dir[MAX_PATH];
  if (!GetEnvironmentVariableA("TALVO_DEVIS_VERROU", dir, sizeof dir)) GTEST_SKIP() << "started by a lock test";
  Vizova_SetDataDir(dir);
  int st;
  BtrDevis *t = OpenTable<BtrDevis>(&st);
  ASSERT_TRUE(t);
  ASSERT_EQ(0, t->Index(B_GET_FIRST + B_SINGLE_NOWAIT_LOCK, 0, 0));
  CloseHandle(CreateFileA((std::string(dir) + "verrou").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  WaitForFile(std::string(dir) + "fin");
  delete t;
}

class DevisDeuxPostesTest : public DevisTest {};

TEST_F(DevisDeuxPostesTest, TwoWorkstationsTakeDistinctLineNumbers)
{
  LanceDeuxPostes("DevisDeuxPostes.Poste", ENV_POSTE, dir_);
  if (HasFatalFailure()) return;
  std::set<int> numeros, montants;
  for (const std::string &s : Records<BtrDevis>()) {
    DevisRec r = RecDevisBrut(s);
    numeros.insert(r.key.numLigne);
    montants.insert(r.soin.montantS);
  }
  EXPECT_EQ((size_t)2 * LIGNES_PAR_POSTE, numeros.size()) << "a line number each";
  EXPECT_EQ((size_t)2 * LIGNES_PAR_POSTE, montants.size()) << "every line kept";
  EXPECT_EQ((size_t)2 * LIGNES_PAR_POSTE, Records<BtrDevis2>().size());
}
