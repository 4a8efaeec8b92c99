/* The links through which the lower layers reach the shell and the modules
 * above them, installed here once at start-up, the one place that does: the
 * patient records' view for the frame, the chart's imaging, the cards-read
 * window, the patient search's reload, the patient form's shell part and its
 * validation (tooth chart, SMS and web modules), the care-history window
 * (focus walk, web address), the regulatory library's patient texts, the act
 * editor's view of the chart (its care line, its drawing-style and
 * majorations pages, the majorations check), the chart window's imaging, video, viewer and
 * web, the imaging module's hold on the main window's panes and patient
 * controls. A link of one function is a `XxxFn` set by `SetXxxFn`; a link of
 * several is a `struct XxxLink` set by `SetXxxLink`. */
#include "C/shell/ModuleLinks.h"

#include "C/acts/CabinetShellLink.h"
#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/ComptePatient.h"
#include "C/care/FenetreHisto.h"
#include "C/care/NotesDocuments.h"
#include "C/care/RdvManque.h"
#include "C/care/ReglesFacturation.h"
#include "C/care/LignesSoin.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/StyleActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ImpModule.h"
#include "C/shell/Cabinets.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainToolbar.h"
#include "C/shell/OrdoModule.h"
#include "C/shell/Passwords.h"
#include "C/shell/PatientRefresh.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/viewer/FicheImaging.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/patientfile/FicheDocumentsLink.h"
#include "C/patientfile/FicheModules.h"
#include "C/quotes/DialogueDevis.h"
#include "C/patientfile/ImpressionFiche.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/patients/Observations.h"
#include "C/patients/PatientNetLink.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/RdvPatient.h"
#include "C/patients/SavePatientCarte.h"
#include "C/patients/TextesPatient.h"
#include "CX/CompoV3NetManager.h"
#include "maker/DADODOR/DADODOR.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ChartIds.h"

#include <string.h>

namespace {

/* The .NET component follows the current patient when it is there. */
void RefreshNetPatient(void)
{
  if (!CompoV3Net().IsCreated()) return;
  try {
    CompoV3Net().RefreshPatient();
  } catch (const TalvoComError &e) {
    LogComError("RefreshPatient", e);
  }
}

/* The print-out loads the drawing only when the chart window does not show it. */
int DessinAfficheSchema(void)
{
  HWND chart = GetChartWindow();
  return chart && IsDlgButtonChecked(chart, IDC_BOUCHE_DESSIN) == BST_CHECKED;
}
void LibereDessinImpression(void) { LibereDessinPatient(); }

int SmsActif(int practice) { return IsSmsApiAvailable() && SmsIsActifCabinet(practice); }
int WebActif(int practice) { return IsWebApiAvailable() && WebIsActifCabinet(practice); }
uint8_t *LigneHistoCouranteOctets(void) { return (uint8_t *)GetLigneHistoCourante(); }
/* The act editor hands the care line as bytes (null: the work line). */
int ValideMajorationsLigne(HWND pageTarif, HWND pageMajorations, void *ligne)
{
  return ValideCodeCCAMLigneActe(pageTarif, pageMajorations, (LigneHisto *)ligne);
}
void PrepareMajorationsLigne(HWND page, uint8_t *ligne) { PrepareVoletMajorations(page, (LigneHisto *)ligne); }
void EnregistreStyleLigne(uint8_t *ligne) { EnregistreStyleDansActe((LigneHisto *)ligne); }
/* The .NET component's signing interface while the component is created;
 * the caller releases it. */
ISignatureTablette *SignatureTablette(void)
{
  CCompoV3NetManager &net = CompoV3Net();
  IDispatch *disp = net.IsCreated() ? net.GetSignatureInterface() : NULL;
  if (!disp) return NULL;
  ISignatureTablette *itf = NULL;
  if (FAILED(disp->QueryInterface(IID_ISignatureTablette, (void **)&itf))) itf = NULL;
  disp->Release();
  return itf;
}

/* The patient-file print-out reads the chart's history lines: the care
 * record, its CCAM code and its teeth. */
int ChargeHistoImpression(void)
{
  LibereEtatSchema();
  ResetEtatSchema();
  return ChargeBufferHistoSchema();
}
void LibereHistoImpression(void) { LibereEtatSchema(); }
int NbLignesImpression(void) { return NbLignesHistoSchema(LIGNES_REALISEES); }
int LitLigneImpression(int index, LigneHistoImpression *out)
{
  LigneHisto ligne;
  if (!LitLigneHistoSchema(LIGNES_REALISEES, index, &ligne)) return 0;
  out->soin = ligne.soin;
  memset(out->codeCCAM, 0, sizeof out->codeCCAM);
  if (ligne.soin2.codeCCAM[0] > ' ') memcpy(out->codeCCAM, ligne.soin2.codeCCAM, 7);
  int16_t dents[64] = {0};
  int n = Dedod_ListeDentsLigne(&ligne, dents);
  if (n > 32) n = 32;
  if (n < 0) n = 0;
  memcpy(out->dents, dents, sizeof(int16_t) * (size_t)n);
  out->nbDents = n;
  return 1;
}

}  // namespace

int TexteOrdonnance(int entry, int32_t patient, char *out, int size)
{
  if (out && size > 0) out[0] = 0;
  LoadOrdoModule();
  HWND main = GetAppHandles()->hMainWnd;
  return entry == 11 ? OrdoApi11(main, patient, out, size) : entry == 12 ? OrdoApi12(main, patient, out, size) : 0;
}

void InstallModuleLinks(void)
{
  /* The patient records tell the frame the current patient's names and
   * birth date; the imaging module gives the chart its counts and zones. */
  InstallPatientsInFrame();
  InstallImagingInChart();
  SetEnableCartesLuesFn(EnableCartesLuesWindow);
  /* A patient browsed in the search dialog becomes current in every window. */
  SetRechargePatientFn(ReloadPatientCourant);
  SetRefreshNetComponentFn(RefreshNetPatient);
  /* The patient form reaches the toolbar, the SMS module and the start-up
   * practice switch through the shell. */
  static const FicheShellLink ficheLink = {ApplyStartupCabinet, UpdatePatientToolbar, IsSmsApiAvailable,
                                             RefreshPatientCourant, GetActiveMainPane};
  SetFicheShellLink(&ficheLink);
  static const ObservShellLink observLink = {UpdatePatientToolbar, FocusNextMainPane};
  SetObservShellLink(&observLink);
  /* A card-read patient saved by the managed services is shown everywhere. */
  static const SavePatientCarteLink carteLink = {RefreshPatientCourant, RefreshCartesLuesWindow};
  SetSavePatientCarteLink(&carteLink);
  static const FicheModulesLink fiche = {ResetEtatSchema, SetDentLactee, SetDentAbsente, EcritSchemaInitial,
                                         SmsActif,        SmsApi34,      SmsApi30,       SmsApi39,
                                         SmsApi26,        SmsApi40,      WebActif,       WebApi32,
                                         CalculSoldePatient, CalculSoldePatientCabinet, CheckPraticienPassword,
                                         EffaceTouslesSoins, EffaceDessinPatient, EffaceDevisPatient,
                                         DeletePatientRadioFolders, IsSmsApiAvailable, SmsIsActifCabinet,
                                         SmsApi24, SmsApi27, IsWebApiAvailable, WebIsActifCabinet, WebApi24,
                                         SmsApi38, SmsApi47, SmsApi29,
                                         DessineSchemaInitial, SurligneDent, IsDentAbsente,
                                         GetDecalageDentLactee, EffaceDentLactee};
  SetFicheModulesLink(&fiche);
  /* The appointment dialogs reach the SMS module and the care history. */
  static const RdvPatientLink rdv = {IsSmsApiAvailable, SmsIsActifCabinet, SmsApi34, SmsApi38, SmsApi25,
                                     MajHistoRdvManque};
  SetRdvPatientLink(&rdv);
  /* The form's documents reach the imaging module and the signing tablet;
   * the notes of their imports are document lines of the care history. */
  InstallImagingInFiche();
  SetSignatureTabletteFn(SignatureTablette);
  static const DadodorNoteWriter notes = {CreeLigneDocument, AjouteObservationLigne};
  Dadodor_SetNoteWriter(&notes);
  static const HistoShellLink histo = {FocusNextMainPane, OuvreWebPraticien};
  SetHistoShellLink(&histo);
  static const DevisShellLink devis = {RefreshPatientCourant, OuvreWebPraticien};
  SetDevisShellLink(&devis);
  static ImpressionFicheLink impression;
  impression.chargeHisto = ChargeHistoImpression;
  impression.libereHisto = LibereHistoImpression;
  impression.nbLignes = NbLignesImpression;
  impression.litLigne = LitLigneImpression;
  impression.dessineSchema = DessineSchemaImpression;
  impression.dessinAffiche = DessinAfficheSchema;
  impression.chargeDessin = ChargeDessinPatient;
  impression.libereDessin = LibereDessinImpression;
  impression.inscritLigneNote = InscritLigneNote;
  impression.ordonnance = TexteOrdonnance;
  SetImpressionFicheLink(&impression);
  Dedod_SetTextesPatientSource(TextesPatientClients2);
  /* The act editor reads the chart's current history line and hosts the
   * chart's drawing-style and majorations pages, whose check it runs before
   * an act is taken; a CCAM code without an amount is asked about. */
  static FicheActeSchemaLink acte;
  acte.ligneHistoCourante = LigneHistoCouranteOctets;
  acte.modeEditionActe = GetModeEditionActe;
  acte.styleActeDlgProc = StyleActe_DlgProc;
  acte.apercuStyleActe = ApercuStyleActe;
  acte.appliqueStyleActeCourant = AppliqueStyleActeCourant;
  acte.initPageStyleActeCourant = InitPageStyleActeLien;
  acte.setStyleActeFlag40 = SetStyleActeFlag40;
  acte.enregistreStyleDansActe = EnregistreStyleLigne;
  acte.majorationsDlgProc = Majorations_DlgProcRelais;
  acte.prepareVoletMajorations = PrepareMajorationsLigne;
  acte.valideCodeCCAMLigneActe = ValideMajorationsLigne;
  acte.etatMajorations = GetEtatMajorationsVolet;
  acte.questionCodeSansMontant = QuestionCodeSansMontant;
  SetFicheActeSchemaLink(&acte);
  /* The teeth page asks the jaw and keeps the patient's initial deciduous
   * chart through the care entry and the chart; the care-line editor prices
   * a line through the care entry's services. */
  static const FicheActeSoinsLink soins = {AskMaxillaire,          GetDecalageDentLactee,   SetDentLactee,
                                           EcritSoinInitialLactee, GetMasqueDentsLactees,   CalculBaseSecuActe,
                                           MessageMontantCCAMNul,  MessageCodeActeInvalide, CalculMajorationsNuitDimanche,
                                           AgregatPatientCourant,  IsPatientCourantC2S,     CalculBaseSecuActeP};
  SetFicheActeSoinsLink(&soins);
  /* The practice settings ask the practice password and keep its flags
   * through the shell. */
  static const CabinetShellLink cabinet = {CheckCabinetPassword, FlagCModif, FlagCPraticien, FindCabinetMemeNumero};
  SetCabinetShellLink(&cabinet);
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
  /* The imaging module locks the main window's panes and its patient controls. */
  SetRadioLockPanesFn(LockMainPanes);
  SetRadioPatientControlsFn(EnablePatientControls);
}
