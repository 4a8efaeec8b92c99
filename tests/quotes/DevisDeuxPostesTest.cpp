/* Two workstations adding lines to one proposition at the same time: every
 * line gets a number of its own, nothing is lost. Two, then four,
 * workstations starting new quotes of one patient at the same time: every
 * quote a number of its own, holding only the lines of the workstation that
 * started it, and no error box. A workstation ended inside the rewrite of a
 * line leaves it as stored. One workstation validating a proposition of 20
 * lines while another enters care of the same day: every line stored, each
 * under a care number of its own. The workstations are this test program
 * again. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <set>
#include <vector>

#include "C/care/LigneSoinComplete.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/RecSoin.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/DeuxPostes.h"
#include "tests/support/TestSupport.h"

namespace {

const char ENV_POSTE[] = "TALVO_DEVIS_POSTE";
const int LIGNES_PAR_POSTE = 25;
const char ENV_NOUVEAUX[] = "TALVO_DEVIS_NOUVEAUX";
const int DEVIS_PAR_POSTE = 50, LIGNES_PAR_DEVIS = 2;
const char ENV_RECRIT[] = "TALVO_DEVIS_RECRIT";
const char ENV_VALIDE[] = "TALVO_DEVIS_VALIDE";
const int LIGNES_VALIDEES = 20, SAISIES_MIN = 20, SAISIES_MAX = 400;

/* The workstation "n|data folder" of the environment variable, its data folder set. */
int Poste(const char *variable, std::string *dir)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(variable, valeur, sizeof valeur)) return 0;
  *dir = strchr(valeur, '|') + 1;
  Vizova_SetDataDir(dir->c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 1;
  GetPatientsState()->client.numero = PATIENT;
  return atoi(valeur);
}

/* One new line of quote numDevis, proposition 1, its fee marking it. */
int EcritLigneMarquee(int16_t numDevis, int32_t marque)
{
  LigneDevis l;
  memset(&l, 0, sizeof l);
  l.soin.colonne = 'S';
  l.soin.montantS = marque;
  l.date = JOUR;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof l);
  *(LigneDevis *)GlobalLock(h) = l;
  GlobalUnlock(h);
  int ok = EcritLigneDevis(numDevis, 1, h, 0, 100, 0);
  GlobalFree(h);
  return ok;
}

}  // namespace

/* One workstation: writes its lines once the start file appears. */
TEST(DevisDeuxPostes, Poste)
{
  std::string dir;
  const int poste = Poste(ENV_POSTE, &dir);
  if (!poste) GTEST_SKIP() << "started by TwoWorkstations";
  WaitForFile(dir + "depart");
  for (int i = 0; i < LIGNES_PAR_POSTE; i++)
    EXPECT_EQ(1, EcritLigneMarquee(1, poste * 1000 + i)) << "poste " << poste << " line " << i;
}

/* One workstation starting its new quotes once the start file appears:
 * each takes a quote number, then writes its lines into it. A box (an
 * error, or the question after the patience) fails it: the test program's
 * guard refuses every box, and the parent checks the exit code. */
TEST(DevisDeuxPostes, NouveauxDevis)
{
  std::string dir;
  const int poste = Poste(ENV_NOUVEAUX, &dir);
  if (!poste) GTEST_SKIP() << "started by TwoWorkstationsStartDistinctQuotes";
  WaitForFile(dir + "depart");
  for (int i = 0; i < DEVIS_PAR_POSTE; i++) {
    const int16_t numDevis = ReserveNumDevis(PATIENT);
    ASSERT_GT(numDevis, 0) << "poste " << poste << " quote " << i;
    for (int j = 0; j < LIGNES_PAR_DEVIS; j++)
      EXPECT_EQ(1, EcritLigneMarquee(numDevis, poste * 1000 + i)) << "poste " << poste << " quote " << i;
    LibereNumDevis(PATIENT, numDevis);
  }
}

/* A workstation that rewrites line 1 of quote 1 (another fee, another
 * detail) and stops inside the write, once the line is rewritten and before
 * its detail, until it is ended (DevisDeuxPostesTest below). */
TEST(DevisDeuxPostes, RecritEtArrete)
{
  std::string dir;
  if (!Poste(ENV_RECRIT, &dir)) GTEST_SKIP() << "started by AWorkstationEndedInsideARewriteLeavesTheStoredLine";
  static std::string arrete;
  arrete = dir + "arrete";
  SetEtapeLigneDevisEcrite([](const DevisKey *) {
    CloseHandle(CreateFileA(arrete.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    for (;;) Sleep(1000);
  });
  LigneDevis l;
  memset(&l, 0, sizeof l);
  l.soin.colonne = 'S';
  l.soin.montantS = 2000;
  l.soin2.prixUnitaire = 2000;
  l.date = JOUR;
  l.numLigne = 1;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof l);
  *(LigneDevis *)GlobalLock(h) = l;
  GlobalUnlock(h);
  EcritLigneDevis(1, 1, h, 0, MODE_LIGNE_MODIFIEE, 0);
  ADD_FAILURE() << "the rewrite went through the seam without stopping";
}

/* Workstation 1 validates proposition 1 of quote 1, then leaves the file
 * "valide"; workstation 2 enters care lines of the same day, labelled
 * "saisie nnn", from the start until it sees that file (SAISIES_MIN at
 * least), so that its entries surround the whole validation. */
TEST(DevisDeuxPostes, ValideOuSaisit)
{
  std::string dir;
  const int poste = Poste(ENV_VALIDE, &dir);
  if (!poste) GTEST_SKIP() << "started by AValidationBesideCareEntryLosesNoLine";
  SetTestDate(2024, 4, 2, 10, 0, 0);
  WaitForFile(dir + "depart");
  if (poste == 1) {
    EXPECT_EQ(1, ValideProposition(1, 1, 1));
    CloseHandle(CreateFileA((dir + "valide").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    return;
  }
  ASSERT_EQ(1, OpenBtrSoin());
  const std::string valide = dir + "valide";
  for (int i = 0; i < SAISIES_MAX; i++) {
    if (i >= SAISIES_MIN && GetFileAttributesA(valide.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    LigneHisto l;
    memset(&l, 0, sizeof l);
    memcpy(l.soin.codeActe, "SC12  ", 6);
    l.soin.numPatient = PATIENT;
    l.soin.cabinet = 1;
    l.soin.date = TodayPacked();
    l.soin.type = SOIN_TYPE_REALISE;
    l.soin.marqueObs = 'N';
    l.soin.euro = 'O';
    l.soin.montantS = 2880;
    char libelle[21];
    snprintf(libelle, sizeof libelle, "saisie %03d          ", i);
    memcpy(l.soin.libelle, libelle, 20);
    memcpy(l.soin2.codeCCAM, "HBJD001", 7);
    EXPECT_EQ(1, InsereLigneSoin(&l, NULL, 0)) << libelle;
  }
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();
}

/* Another workstation holding the first DEVIS.DAT record (the first
 * DEVIS2.DAT record when the folder is followed by "|2") locked until the
 * file "fin" appears (DevisTest::TientVerrou). */
TEST(DevisVerrou, Tient)
{
  char dir[MAX_PATH];
  if (!GetEnvironmentVariableA("TALVO_DEVIS_VERROU", dir, sizeof dir)) GTEST_SKIP() << "started by a lock test";
  char *detail = strchr(dir, '|');
  if (detail) *detail = 0;
  Vizova_SetDataDir(dir);
  int st;
  BtrBase *t = detail ? (BtrBase *)OpenTable<BtrDevis2>(&st) : (BtrBase *)OpenTable<BtrDevis>(&st);
  ASSERT_TRUE(t);
  ASSERT_EQ(0, t->Index(B_GET_FIRST + B_SINGLE_NOWAIT_LOCK, 0, 0));
  CloseHandle(CreateFileA((std::string(dir) + "verrou").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  WaitForFile(std::string(dir) + "fin");
  delete t;
}

class DevisDeuxPostesTest : public DevisTest {
protected:
  /* After `postes` workstations started their new quotes at once: every
   * quote stored with its details, a number each, each holding the lines of
   * one workstation's quote only. */
  void VerifieNouveauxDevis(int postes)
  {
    std::map<int, std::set<int>> marques;   /* quote number -> the marks of its lines */
    std::map<int, int> lignes;
    for (const std::string &s : Records<BtrDevis>()) {
      DevisRec r = RecDevisBrut(s);
      EXPECT_EQ(PATIENT, r.key.numPatient);
      EXPECT_FALSE(EstReservationDevis(&r.key)) << "quote " << r.key.numDevis << " still held";
      marques[r.key.numDevis].insert(r.soin.montantS);
      lignes[r.key.numDevis]++;
    }
    EXPECT_EQ((size_t)postes * DEVIS_PAR_POSTE, marques.size()) << "a number each";
    for (const auto &q : marques) {
      EXPECT_EQ(1u, q.second.size()) << "quote " << q.first << " holds the lines of one workstation's quote only";
      EXPECT_EQ(LIGNES_PAR_DEVIS, lignes[q.first]) << "quote " << q.first;
    }
    /* Each workstation's quotes are all there. */
    std::set<int> toutes;
    for (const auto &q : marques) toutes.insert(q.second.begin(), q.second.end());
    EXPECT_EQ((size_t)postes * DEVIS_PAR_POSTE, toutes.size());
    EXPECT_EQ((size_t)postes * DEVIS_PAR_POSTE * LIGNES_PAR_DEVIS, Records<BtrDevis2>().size()) << "a detail each";
  }
};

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

TEST_F(DevisDeuxPostesTest, TwoWorkstationsStartDistinctQuotes)
{
  LanceDeuxPostes("DevisDeuxPostes.NouveauxDevis", ENV_NOUVEAUX, dir_);
  if (HasFatalFailure()) return;
  VerifieNouveauxDevis(2);
}

TEST_F(DevisDeuxPostesTest, FourWorkstationsStartDistinctQuotes)
{
  LancePostes(4, "DevisDeuxPostes.NouveauxDevis", ENV_NOUVEAUX, dir_);
  if (HasFatalFailure()) return;
  VerifieNouveauxDevis(4);
}

/* A workstation ended inside the rewrite of a stored line, between the line
 * and its detail: both are found as they were stored. */
TEST_F(DevisDeuxPostesTest, AWorkstationEndedInsideARewriteLeavesTheStoredLine)
{
  ASSERT_EQ(1, EcritLigneMarquee(1, 1000));
  const std::vector<std::string> lignes = Records<BtrDevis>(), details = Records<BtrDevis2>();
  ASSERT_EQ(1u, lignes.size());
  ASSERT_EQ(1u, details.size());
  HANDLE poste = StartThisProgramOn("DevisDeuxPostes.RecritEtArrete", ENV_RECRIT, "1|" + dir_);
  ASSERT_TRUE(poste);
  ASSERT_TRUE(WaitForFile(dir_ + "arrete", 60000)) << "the workstation never reached the seam";
  EXPECT_TRUE(TerminateProcess(poste, 9));
  WaitForSingleObject(poste, 30000);
  CloseHandle(poste);
  EXPECT_EQ(lignes, Records<BtrDevis>()) << "the line as stored";
  EXPECT_EQ(details, Records<BtrDevis2>()) << "its detail as stored";
}

/* Proposition 1 of 20 lines (fees 1000 .. 1019) validated by one
 * workstation while the other enters care of that day: the 20 plan lines
 * and every entered line are in SOINS.DAT, each with its detail, no care
 * number twice, the plan lines in their ordinal order among the entered
 * ones; the quote lines all marked validated. */
TEST_F(DevisDeuxPostesTest, AValidationBesideCareEntryLosesNoLine)
{
  for (int i = 0; i < LIGNES_VALIDEES; i++) {
    LigneDevis l = Ligne(11 + i % 8, 1000 + i);
    l.soin.numSoin = i + 1;
    l.soin3.codeDessin = 255;
    ASSERT_EQ(1, Ecrit(l, 1, 1));
  }
  LanceDeuxPostes("DevisDeuxPostes.ValideOuSaisit", ENV_VALIDE, dir_);
  if (HasFatalFailure()) return;
  SetTestDate(2024, 4, 2, 10, 0, 0);
  const int32_t today = TodayPacked();
  std::map<int32_t, soinW> parNumero;
  size_t lignes = 0;
  for (const std::string &s : Records<BtrSoin>()) {
    soinW w;
    memcpy(&w, s.data(), sizeof w);
    if (w.date != today) continue;
    lignes++;
    parNumero[w.numSoin] = w;
    EXPECT_EQ(1, ReadSoin2(w.numSoin, today, 1, NULL)) << "detail of care line " << w.numSoin;
  }
  std::set<int32_t> plan;
  std::set<std::string> saisies;
  int32_t dernierPlan = 0;
  for (const auto &n : parNumero) {
    if (n.second.type != '*') {
      saisies.insert(std::string(n.second.libelle, 10));
      continue;
    }
    EXPECT_LT(dernierPlan, n.second.montantS) << "the plan lines in their ordinal order";
    dernierPlan = n.second.montantS;
    plan.insert(n.second.montantS);
  }
  ResetClock();
  EXPECT_EQ(lignes, parNumero.size()) << "a care number each";
  ASSERT_EQ((size_t)LIGNES_VALIDEES, plan.size()) << "every plan line stored";
  EXPECT_EQ(1000, *plan.begin());
  EXPECT_EQ(1000 + LIGNES_VALIDEES - 1, *plan.rbegin());
  EXPECT_GE(saisies.size(), (size_t)SAISIES_MIN);
  EXPECT_EQ(lignes, plan.size() + saisies.size()) << "every entered line once";
  char derniere[16];
  snprintf(derniere, sizeof derniere, "saisie %03d", (int)saisies.size() - 1);
  EXPECT_EQ(derniere, *saisies.rbegin()) << "the entered lines without a gap";
  for (const std::string &s : Records<BtrDevis>())
    EXPECT_EQ(DEVIS_STATUT_VALIDE, RecDevisBrut(s).soin.type) << "line " << RecDevisBrut(s).key.numLigne;
}
