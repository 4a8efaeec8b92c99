/* The links through which the lower layers reach the shell and the modules
 * above them, installed once at start-up: the patient form's validation
 * (tooth chart, SMS and web modules), the care-history window (focus walk,
 * web address), the regulatory library's patient texts and the act editor's
 * view of the chart (its care line, its drawing-style and majorations pages,
 * the majorations check), the chart window's imaging, video, viewer and web. */
#include "C/shell/ModuleLinks.h"

#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/ComptePatient.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/PatientRefresh.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/FicheModules.h"
#include "C/patients/TextesPatient.h"
#include "maker/DEDOD32/DEDOD32.h"

namespace {

int SmsActif(int practice) { return IsSmsApiAvailable() && SmsApi21(practice); }
int WebActif(int practice) { return IsWebApiAvailable() && WebApi21(practice); }
uint8_t *LigneHistoCouranteOctets(void) { return (uint8_t *)GetLigneHistoCourante(); }
/* The act editor hands the care line as bytes (null: the work line). */
int ValideMajorationsLigne(HWND pageTarif, HWND pageMajorations, void *ligne)
{
  return ValideCodeCCAMLigneActe(pageTarif, pageMajorations, (LigneHisto *)ligne);
}
void PrepareMajorationsLigne(HWND page, uint8_t *ligne) { PrepareVoletMajorations(page, (LigneHisto *)ligne); }

}  // namespace

void InstallModuleLinks(void)
{
  static const FicheModulesLink fiche = {ResetEtatSchema, SetDentLactee, SetDentAbsente, EcritSchemaInitial,
                                         SmsActif,        SmsApi34,      SmsApi30,       SmsApi39,
                                         SmsApi26,        SmsApi40,      WebActif,       WebApi32,
                                         CalculSoldePatient, CalculSoldePatientCabinet};
  SetFicheModulesLink(&fiche);
  static const HistoShellLink histo = {FocusNextMainPane, OuvreWebPraticien};
  SetHistoShellLink(&histo);
  Dedod_SetTextesPatientSource(TextesPatientClients2);
  /* The act editor reads the chart's current history line and hosts the
   * chart's drawing-style and majorations pages, whose check it runs before
   * an act is taken; a CCAM code without an amount is asked about. */
  static FicheActeLiensSchema acte;
  acte.ligneHistoCourante = LigneHistoCouranteOctets;
  acte.modeEditionActe = GetModeEditionActe;
  acte.styleActeDlgProc = StyleActe_DlgProc;
  acte.majorationsDlgProc = Majorations_DlgProcRelais;
  acte.prepareVoletMajorations = PrepareMajorationsLigne;
  acte.valideCodeCCAMLigneActe = ValideMajorationsLigne;
  acte.etatMajorations = GetEtatMajorationsVolet;
  acte.questionCodeSansMontant = QuestionCodeSansMontant;
  SetFicheActeLiensSchema(&acte);
  /* The chart window's X-ray pane, video, image viewer and web page. */
  BoucheMainLink bouche = {};
  bouche.radioOpenPatient = RadioOpenPatient;
  bouche.radioLeaveView = RadioLeaveView;
  bouche.findTalvoViewFolder = FindTalvoViewFolder;
  bouche.launchTalvoView = LaunchTalvoView;
  bouche.stvVideoWindow = GetStvVideoWindow;
  bouche.openStvVideo = OpenStvVideo;
  bouche.setStvMode = SetStvMode;
  bouche.setStvLive = SetStvLive;
  bouche.ouvreWebCabinet = OuvreWebPraticien;
  bouche.focusNextMainPane = FocusNextMainPane;
  SetBoucheMainLink(&bouche);
}
