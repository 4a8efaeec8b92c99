/* The links start-up installs, seen from the modules that call them: the
 * act editor's view of the tooth chart and of the care entry. */
#include <gtest/gtest.h>

#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/StyleActe.h"
#include "C/frame/ImpModule.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/shell/ModuleLinks.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ActsIds.h"
#include "tests/acts/FicheActeFixture.h"

namespace {

class ModuleLinksTest : public FicheActeHoteTest {
 protected:
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    InstallModuleLinks();
  }
  /* The other tests of this program run without the shell's links: take
   * back those the patient records do not install themselves. */
  void TearDown() override
  {
    SetEnableCartesLuesFn(NULL);
    SetRechargePatientFn(NULL);
    SetFicheShellLink(NULL);
    SetFicheModulesLink(NULL);
    SetHistoShellLink(NULL);
    Dedod_SetTextesPatientSource(NULL);
    SetFicheActeSchemaLink(NULL);
    SetBoucheMainLink(NULL);
    SetRadioLockPanesFn(NULL);
    SetRadioPatientControlsFn(NULL);
    SetChartImagingLink(NULL);
    SetImpressionFicheLink(NULL);
    FicheActeHoteTest::TearDown();
  }
};

/* The editor makes the chart's drawing-style and majorations pages with the
 * chart's procedures, prepares the majorations from the care line, runs the
 * chart's majorations check before it takes an act and reads the page's state. */
TEST_F(ModuleLinksTest, TheActEditorHasTheChartsPagesAndChecks)
{
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  EXPECT_TRUE(l->styleActeDlgProc == StyleActe_DlgProc);
  EXPECT_TRUE(l->apercuStyleActe == ApercuStyleActe);
  EXPECT_TRUE(l->appliqueStyleActeCourant == AppliqueStyleActeCourant);
  EXPECT_TRUE(l->setStyleActeFlag40 == SetStyleActeFlag40);
  EXPECT_TRUE(l->initPageStyleActeCourant != NULL);
  EXPECT_TRUE(l->majorationsDlgProc == Majorations_DlgProcRelais);
  EXPECT_TRUE(l->prepareVoletMajorations != NULL);
  EXPECT_TRUE(l->valideCodeCCAMLigneActe != NULL);
  EXPECT_TRUE(l->etatMajorations == GetEtatMajorationsVolet);
  EXPECT_TRUE(l->enregistreStyleDansActe != NULL) << "the line editor stores the drawing style";
  /* the patient-file print-out reads the prescription module through the shell */
  EXPECT_TRUE(GetImpressionFicheLink()->ordonnance == TexteOrdonnance);
  /* and loads the patient's drawing when the chart window does not show it */
  EXPECT_TRUE(GetImpressionFicheLink()->chargeDessin == ChargeDessinPatient);
  EXPECT_EQ(0, GetImpressionFicheLink()->dessinAffiche()) << "no chart window";
  /* The check on the work line: an unknown CCAM code in the coding page is refused. */
  Ouvre(FICHE_MODE_CREER);
  HWND tarif = GetPageFicheActe(host_, IDC_ONGLET_TARIF);
  ASSERT_TRUE(tarif != NULL);
  GuiSetText(tarif, IDC_TARIF_CCAM, "ZZZZ999");
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(IDC_TARIF_CCAM, l->valideCodeCCAMLigneActe(tarif, NULL, NULL));
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_EQ("Ce code n'existe pas dans la table CCAM.", GuiLastBox()->text);
}

/* A new act whose CCAM code has no known tariff: the editor asks the care
 * entry's question, and No drops the code. */
TEST_F(ModuleLinksTest, TheActEditorAsksAboutACodeWithoutTariff)
{
  Ouvre(FICHE_MODE_CREER);
  HWND tarif = GetPageFicheActe(host_, IDC_ONGLET_TARIF);
  ASSERT_TRUE(tarif != NULL);
  GuiSetText(tarif, IDC_TARIF_CCAM, "ZZZZ999");
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(IDC_TARIF_CCAM, LitDlgFicheActe(host_, 1, FICHE_GENRE_NOUVEAU));
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("ZZZZ999")) << GuiLastBox()->text;
}

}  // namespace
