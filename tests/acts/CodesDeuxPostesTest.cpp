/* Two workstations on one CODESFD.DAT: the entry being changed in dialog 228
 * on one is deleted by the other meanwhile. The change reports it, writes
 * nothing, and the list shows the file again. The other workstation is this
 * test program again. */
#include "tests/acts/CodesTablesFixture.h"

#include <stdlib.h>

namespace {

const char ENV_POSTE[] = "TALVO_CODES_POSTE";

class CodesDeuxPostesTest : public CodesTablesTest {};

}  // namespace

/* The other workstation: deletes practice 1's entry "PARTI" and ends. */
TEST(CodesDeuxPostes, Supprime)
{
  char dir[MAX_PATH];
  if (!GetEnvironmentVariableA(ENV_POSTE, dir, sizeof dir)) GTEST_SKIP() << "started by AnEntryDeletedMeanwhile";
  Vizova_SetDataDir(dir);
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 1;
  ASSERT_EQ(1, OpenBtrCodeTranspo());
  char key[16] = {0};
  memcpy(key, "01PARTI ", 8);
  ASSERT_EQ(B_OK, BtrCodeTranspoOperation(B_GET_EQUAL, key, 1));
  ASSERT_EQ(B_OK, BtrCodeTranspoOperation(B_DELETE, NULL, 1));
  BtrCodeTranspoOperation(B_CLOSE, NULL, 1);
}

TEST_F(CodesDeuxPostesTest, AnEntryDeletedMeanwhile)
{
  EcritTranspo(Transpo(1, "GARDE", 1000, 0, 0, 0, 0));
  EcritTranspo(Transpo(1, "PARTI", 2000, 0, 0, 0, 0));
  CodeTranspoRec garde;
  ASSERT_TRUE(LitTranspo(1, "GARDE", &garde));
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  ASSERT_EQ(2, Nb());
  Choisit("PARTI");
  Clique(IDC_CODES_MODIFIER);
  Tape(IDC_CODES_MONTANT1, "25,00");

  HANDLE poste = StartThisProgramOn("CodesDeuxPostes.Supprime", ENV_POSTE, dir_);
  ASSERT_TRUE(poste != NULL);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(poste, 60000));
  DWORD code = 1;
  GetExitCodeProcess(poste, &code);
  CloseHandle(poste);
  ASSERT_EQ(0u, code);

  QxMsgScript_Answer(IDOK);   /* the report of the record gone */
  Clique(IDC_CODES_MODIFIER);
  const QxMsgShown *box = GuiLastBox();
  ASSERT_TRUE(box != NULL);
  EXPECT_NE(std::string::npos, box->text.find("CODESFD.DAT"));
  EXPECT_FALSE(EnEdition());
  EXPECT_EQ(1, Nb()) << "the list shows the file again";
  EXPECT_FALSE(LitTranspo(1, "PARTI", NULL)) << "nothing written";
  CodeTranspoRec apres;
  ASSERT_TRUE(LitTranspo(1, "GARDE", &apres));
  EXPECT_EQ(0, memcmp(&garde, &apres, sizeof garde));
  EXPECT_EQ(1, NbTranspo());
}
