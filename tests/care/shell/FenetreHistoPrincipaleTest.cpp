/* The care-history window reached as the user reaches it: on the real main
 * window, command 102 opens it on the current patient's lines of the care
 * file, a second 102 brings the same window to the top, and the next
 * patient by navigation brings that patient's lines and names. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/EtatSchema.h"
#include "C/shell/ModuleLinks.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "res/CareIds.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

/* `nb` performed lines of `patient` in SOINS.DAT, care numbers from `premier`. */
void EcritLignes(int32_t patient, int nb, int32_t premier)
{
  ASSERT_EQ(1, OpenBtrSoin());
  for (int i = 0; i < nb; i++) {
    soinW *s = GetSoinW();
    memset(s, 0, sizeof *s);
    s->numPatient = patient;
    s->date = 1240401 + i;
    s->numSoin = premier + i;
    s->cabinet = 1;
    s->type = 'D';
    s->euro = 'O';
    s->colonne = 'S';
    s->montantS = 1000 + i;
    memcpy(s->codeActe, "SC12  ", 6);
    memcpy(s->lettreCle, "SC   ", 5);
    memset(s->libelle, ' ', sizeof s->libelle);
    memcpy(s->libelle, "Soin du fichier", 15);
    memset(s->depassement, ' ', sizeof s->depassement);
    memcpy(s->impression, "ONN", 3);
    s->marqueObs = 'N';
    EXPECT_EQ(0, BtrSoinOperation(B_INSERT, 0));
  }
  BtrSoinOperation(B_CLOSE, 0);
}

class FenetreHistoPrincipaleTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetPatientsState();
    ResetEtatSchemaPourTests();
    ResetEtatTotauxHisto();
    ResetEtatFenetreHisto();
    Install({{"Cabinet Nord", "", 'O', 0}}, "histo-principale");
    InstallPatientsInFrame();
    InstallModuleLinks();
    StartMainWindow();
    InsertPatientFixture(MakeClient(5, "DUPONT", "Jean"));
    InsertPatientFixture(MakeClient(6, "MARTIN", "Paul"));
    EcritLignes(5, 3, 1);
    EcritLignes(6, 1, 100);
    ASSERT_EQ(5, LoadPatientCourant(5));
  }
  void TearDown() override
  {
    OuvreFermeFenetreHisto(0);
    GuiPump();
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    PracticesTest::TearDown();
  }
  HWND Histo() { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }
};

}  // namespace

TEST_F(FenetreHistoPrincipaleTest, Command102OpensTheWindowAndItFollowsTheNextPatient)
{
  SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0);
  GuiPump();
  HWND w = Histo();
  ASSERT_TRUE(w != NULL);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(main, GetParent(w)) << "owned by the main window";
  EXPECT_EQ(3, GuiItemCount(w, IDC_HISTO_LISTE)) << "the patient's lines of the care file";
  /* the index entry belongs to the record: its names */
  EXPECT_EQ("Historique des soins: DUPONT JEAN", GuiText(w, 0));
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);

  /* a second command brings the same window back */
  SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0);
  GuiPump();
  EXPECT_EQ(w, Histo());

  /* the next patient: list, totals and title follow, nothing of the first left */
  SendMessageA(main, WM_COMMAND, IDM_PATIENT_SUIVANT, 0);
  GuiPump();
  ASSERT_EQ(6, NumPatientCourant());
  ASSERT_EQ(w, Histo());
  EXPECT_EQ(1, GuiItemCount(w, IDC_HISTO_LISTE));
  EXPECT_EQ("Historique des soins: MARTIN PAUL", GuiText(w, 0));
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema) << "counted once after the rebuild";
  GuiSaveScreenshot(w, "historique-fenetre-principale");

  /* closed by its own close: the entry is cleared, the main window stays */
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(Histo());
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(IsWindow(main));
}
