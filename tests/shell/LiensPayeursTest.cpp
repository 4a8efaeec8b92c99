/* The repair of payer links on fixture families: members whose payer block
 * names their payer without its number. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/shell/JobsCsv.h"
#include "C/shell/LiensPayeurs.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/patients/PatientFixtures.h"

namespace {

// Builds small families of payers and members in a patient file, runs the repair of payer links
// with scripted answers, then reads the stored payer numbers back. The explorer launch and, in one
// test, the record write are replaced by the functions below, which note their calls in these
// globals. The fixture resets the globals before a test and removes the replacements after it.
std::vector<std::string> g_lignes;
int g_ecritures = 0;

DWORD Explorer(const char *ligne)
{
  g_lignes.push_back(ligne);
  return 0;
}

// Fails as a full disk would, and counts the calls so that a test sees whether the job went on
// after the first failure.
int EcritureRefusee(void)
{
  g_ecritures++;
  return B_DISK_FULL;
}

class LiensPayeursTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    QxMsgScript_Begin();
    // The name of the CSV file holds the date and time, so the clock is fixed to match Csv().
    SetTestDate(2026, 6, 15, 10, 5, 0);
    g_lignes.clear();
    g_ecritures = 0;
    SetOuvreExplorerForTest(Explorer);
  }
  void TearDown() override
  {
    std::string problems;
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    SetOuvreExplorerForTest(NULL);
    SetEcritureLienPayeurForTest(NULL);
    ResetClock();
    PatientFilesTest::TearDown();
  }
  /* A payer of the file with its affiliates and family members. */
  static CLIENTW Payeur(int32_t n, const char *nom, std::vector<int32_t> affilies, std::vector<int32_t> famille = {})
  {
    CLIENTW c = MakeClient(n, nom, "Paul");
    // Slots are filled by position, so a 0 in the list leaves an empty slot. The lists must fit
    // the record's tables, as no bound is checked here.
    for (size_t i = 0; i < affilies.size(); i++) c.affilies[i] = affilies[i];
    for (size_t i = 0; i < famille.size(); i++) c.famille[i] = famille[i];
    Insert(c);
    return c;
  }
  /* A member naming payer p; `lie` with its number already. */
  static void Membre(int32_t n, const CLIENTW &p, bool lie = false)
  {
    // The first letter of the payer's name picks the member's: D gives DURAND, any other letter
    // MARTIN.
    CLIENTW c = MakeClient(n, p.nom[0] == 'D' ? "DURAND" : "MARTIN", "Enfant");
    c.payeur = lie ? p.numero : 0;
    memcpy(c.payeurNom, p.nom, sizeof c.payeurNom);
    memcpy(c.payeurPrenom, p.prenom, sizeof c.payeurPrenom);
    tag_clie3Indx e = MakeEntry(c);
    // The index entry must carry the same payer number as the record it is inserted with.
    e.payeur = c.payeur;
    Insert(c, &e);
  }
  static int32_t PayeurStocke(int32_t n)
  {
    CLIENTW c;
    // -1 tells a record that could not be read from one that is merely unlinked, which gives 0.
    return LitClientStocke(n, &c) ? c.payeur : -1;
  }
  std::string Csv() const { return dir_ + "CSV\\PAYEURS_LIENS_REPARES_15-06-2026_10-05.CSV"; }
};

TEST_F(LiensPayeursTest, AffiliatesRepairedFamilyLeftForTheNextRunALinkedMemberStops)
{
  CLIENTW durand = Payeur(1, "DURAND", {2, 3}, {4});
  Membre(2, durand);
  Membre(3, durand);
  Membre(4, durand);
  CLIENTW martin = Payeur(10, "MARTIN", {11, 12});
  Membre(11, martin, true);
  Membre(12, martin);
  Insert(99, "AUTRE", "Patient");
  // Patient 99 belongs to neither family; the job must leave it current when it ends.
  ASSERT_EQ(99, LoadPatientCourant(99));

  // One answer for the question that starts the job, one for the closing message.
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ReparerLiensPayeurs(NULL));
  EXPECT_EQ(1, PayeurStocke(2));
  EXPECT_EQ(1, PayeurStocke(3));
  EXPECT_EQ(0, PayeurStocke(4));   /* the affiliate table was not full: next run */
  EXPECT_EQ(10, PayeurStocke(11));
  EXPECT_EQ(0, PayeurStocke(12));  /* behind a member already linked */
  EXPECT_EQ(99, NumPatientCourant());
  // Zero shows that the job closed the client file as often as it opened it.
  EXPECT_EQ(0, GetPatientsState()->clientRefs);

  EXPECT_EQ("\"N° Payeur\";\"Nom Payeur\";\"N° Ayant-droit\";\"Nom Ayant-droit\"\r\n"
            "\"1\";\"DURAND Paul\";\"2\";\"DURAND Enfant\"\r\n"
            "\"1\";\"DURAND Paul\";\"3\";\"DURAND Enfant\"\r\n",
            ReadWholeFile(Csv()));
  ASSERT_EQ(1u, g_lignes.size());
  EXPECT_EQ("explorer \"" + Csv() + "\"", g_lignes[0]);
  // The 8 patients are 1 to 4, 10 to 12 and 99; only 2 and 3 were corrected.
  EXPECT_EQ("Recherche terminée :\r\n2 patients ont été corrigés sur 8.\r\nLa liste des patients corrigés est dans "
            "le fichier\r\n" + Csv() + ".",
            QxMsgScript_Shown().back().text);
  const std::string rapport = ReadWholeFile(dir_ + "PAYEURS_LIENS_REPARES.txt");
  EXPECT_NE(std::string::npos, rapport.find(" -> (Réussi) 2 patient(s) corrigé(s)")) << rapport;
}

TEST_F(LiensPayeursTest, AWriteErrorReleasesTheFileOnceAndEndsTheJob)
{
  CLIENTW durand = Payeur(1, "DURAND", {2, 3});
  Membre(2, durand);
  Membre(3, durand);
  CLIENTW martin = Payeur(10, "MARTIN", {11});
  Membre(11, martin);
  ASSERT_EQ(1, LoadPatientCourant(1));
  SetEcritureLienPayeurForTest(EcritureRefusee);

  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  // The job still answers 1 after a failed write; 0 is what a refusal at the first question gives.
  EXPECT_EQ(1, ReparerLiensPayeurs(NULL));
  EXPECT_EQ(1, g_ecritures);       /* ended at the first failure: payer 10 never reached */
  EXPECT_EQ(0, PayeurStocke(2));
  EXPECT_EQ(0, PayeurStocke(11));
  EXPECT_EQ(0, GetPatientsState()->clientRefs);
  EXPECT_EQ(1, NumPatientCourant());
  /* The file still opens and closes as usual. */
  ASSERT_EQ(1, OpenClientFile());
  // A file released twice by the job would have left the count below zero, and this opening would
  // not bring it to 1.
  EXPECT_EQ(1, GetPatientsState()->clientRefs);
  CloseClientFile();
  // With nothing corrected, no list is opened in the explorer.
  EXPECT_TRUE(g_lignes.empty());
  EXPECT_EQ("Recherche terminée :\r\nAucun patient n'a besoin d'être corrigé sur 5.", QxMsgScript_Shown().back().text);
}

TEST_F(LiensPayeursTest, FiveAffiliatesRepairedOpenTheFamilyTableItsEmptySlotsSkipped)
{
  // Five affiliates let the repair go on to the family table in the same run, unlike the two of
  // the first test. Its slots 0 and 2 are empty, and members 7 and 8 behind them must still be
  // reached.
  CLIENTW durand = Payeur(1, "DURAND", {2, 3, 4, 5, 6}, {0, 7, 0, 8});
  for (int32_t n = 2; n <= 8; n++) Membre(n, durand);
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ReparerLiensPayeurs(NULL));
  for (int32_t n = 2; n <= 8; n++) EXPECT_EQ(1, PayeurStocke(n)) << n;
  EXPECT_EQ(0, GetPatientsState()->clientRefs);
}

TEST_F(LiensPayeursTest, NoAnswersZeroAndAKeyPressAsksToStop)
{
  CLIENTW durand = Payeur(1, "DURAND", {2});
  Membre(2, durand);
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, ReparerLiensPayeurs(NULL));
  EXPECT_EQ(0, PayeurStocke(2));

  Zeruda_SetInterruptionForTest(0);
  QxMsgScript_Answer(IDYES);
  // This second yes accepts the stop. Payer 1 has been handled by then, so the closing message
  // still counts one correction.
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, ReparerLiensPayeurs(NULL));
  // Puts the simulated key press back, since the setting outlives this test.
  Zeruda_SetInterruptionForTest(-1);
  EXPECT_EQ("Voulez-vous ARRETER la recherche des payeurs présents dans le fichier ?\r\n1 patients ont été traités "
            "sur 2.",
            QxMsgScript_Shown()[2].text);
  EXPECT_EQ("Recherche terminée :\r\nUn seul patient a été corrigé sur 2.\r\nIl est dans le fichier\r\n" + Csv() + ".",
            QxMsgScript_Shown().back().text);
}

}  // namespace
