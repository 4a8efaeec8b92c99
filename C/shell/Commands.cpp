/* The command dispatch: the preamble, the shared steps and the table of
 * commands with their steps; the long actions are in CommandsNavigation.cpp,
 * CommandsPatient.cpp and CommandsModules.cpp. */
#include "C/shell/Commands.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/ActsServices.h"
#include "C/care/CareServices.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/shell/AboutBox.h"
#include "C/shell/Cabinets.h"
#include "C/shell/CommandSteps.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainWnd.h"
#include "C/shell/Passwords.h"
#include "C/shell/Reindex.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/ValeursNum.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/FSCONF32/FSCONF32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"
#include "res/PatientsIds.h"
#include "res/PrintIds.h"

namespace {

CommandsState g_commands;
// While a probe is set, hndl_Command reports the commands to it instead of running them.
CommandProbe g_probe;

/* Dialogs of the resource library the commands run. */

int32_t Patient(void) { return NumPatientCourant(); }
int Practice(void) { return CabinetCourant(); }

/* ---- Small actions ---- */

int ActivatePdfViewer(void)
{
  // The viewer is found by its exact window title. The answer is 1 whether or not it is open, and
  // the message is posted, so a busy viewer does not block this window.
  HWND viewer = FindWindowA(NULL, "Talvo Pdf Viewer");
  if (viewer) PostMessageA(viewer, WM_ACTIVATE, 1, 0);
  return 1;
}

int CmdHisto(CommandRun &) { OuvreFermeFenetreHisto(1); return 1; }
int CmdSchema(CommandRun &)
{
  /* opened from here, the chart's second schema starts on the plan */
  SetBoucheOuverteParMain(1);
  InitBoucheMain(1);
  return 1;
}
int CmdObserv(CommandRun &) { ShowObservWindow(TRUE); return 1; }
int CmdImprimer(CommandRun &run)
{
  // The table entry does not demand a patient, so the test is made here. Without one nothing is
  // printed, yet the panes are still closed and the toolbar updated by the entry's steps.
  if (Patient() > 0) {
    StepImp(run.main, 15, 0);
    StepReReadPatient(run.main);
  }
  return 1;
}
int CmdDevis(CommandRun &run)
{
  RunDevisDialog();
  Zeruda_RefreshItem(run.main, IDC_MAIN_DEVIS);
  return 1;
}
int CmdOrdonnance(CommandRun &run) { return OrdoApi3(run.main, Patient()); }
int CmdOrdonnance14(CommandRun &run) { return OrdoApi14(run.main, Patient()); }
int CmdSms27(CommandRun &run)
{
  int32_t p = Patient();
  // The client record goes along only when a patient is current; otherwise the module gets patient
  // 0 and a null record.
  return SmsApi27(run.main, Practice(), 0, p, p > 0 ? ClientCourant() : NULL);
}
int CmdImagerieBridge(CommandRun &run)
{
  if (!IsImagingApiAvailable()) {
    LOG(INFO) << "hndl_Command : ImagerieBridge : the imaging bridge is not available";
    return 0;
  }
  ImagingApi30();
  // The general call is made only when the current identity could not be sent, that is when
  // EnvoieIdentiteImagerie answers 0.
  if (!EnvoieIdentiteImagerie(run.main)) ImagingApi70(1, "IMAGERY");
  return 1;
}
int CmdWeb24(CommandRun &) { return OuvreWebPraticien(); }
int CmdChangeCabinet(CommandRun &run) { return ChangeCabinet(run.main, run.id); }
int CmdSaisieValeursPatient(CommandRun &run)
{
  SaisieValeursNumPatient(run.main);
  // The current patient is announced again once the dialog has closed; the table entry has no
  // re-read step that would do it.
  Vizova_SetCurrentPatient(run.main, Patient());
  return 1;
}
int CmdCorrespondantsPatient(CommandRun &run)
{
  ShowCorrespondantsPatient(run.main);
  Vizova_SetCurrentPatient(run.main, Patient());
  return 1;
}
// The appointments on the form are refreshed before the treatment is closed. If the history pane
// exists it takes the focus, and keepFocus stops hndl_Command from taking it back for the main
// window.
int CmdCloture(CommandRun &run)
{
  AfficheRdvFiche(FichePatientWindow());
  ClotureTraitementPatient();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (histo) {
    SetFocus(histo);
    run.keepFocus = 1;
  }
  return 1;
}
int CmdListeRdv(CommandRun &run)
{
  ModalDialog(NULL, IDD_LISTE_RDV_PATIENT, run.main, ListeRdvPatient_DlgProc);
  return 1;
}
int CmdSaisieRdv(CommandRun &run)
{
  ModalDialog(NULL, IDD_SAISIE_RDV_PATIENT, run.main, SaisieRdvPatient_DlgProc);
  AfficheRdvFiche(FichePatientWindow());
  return 1;
}
int CmdSolde(CommandRun &) { SoldeComptePatient(); return 1; }

/* Stock and sterilisation entries, then the stock-command ending. */
int CmdStock(CommandRun &run)
{
  // IDM_STOCK has no patient step in the table, so p can be 0 there; the other three entries do
  // need a current patient.
  int32_t p = Patient();
  int answer = 0;
  switch (run.id) {
  case IDM_STOCK: answer = StockApi18(run.main, p); break;
  case IDM_COMMANDES: answer = StockApi9(run.main, p); break;
  case IDM_INVENTAIRE: answer = StockApi11(run.main, p); break;
  case IDM_STERILISATION: answer = SterilApi9(run.main, p); break;
  }
  // Only a nonzero answer from the module refreshes the history views, while the focus goes to the
  // history pane in either case.
  if (answer) RafraichitVuesHisto();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (histo) {
    SetFocus(histo);
    run.keepFocus = 1;
  }
  return answer;
}
// Several table rows, some of them ranges, lead here and the switch tells their ids apart. An id
// added to one of those ranges without a case of its own would answer 0 and do nothing.
int CmdModuleEntry(CommandRun &run)
{
  HWND m = run.main;
  int32_t p = Patient();
  switch (run.id) {
  case IDM_RAPPEL_SMS: return SmsApi39(m, p, 0);
  case IDM_RDV_EN_LIGNE: return WebApi32(m, p, 1);
  case IDM_STOCK_PATIENT: return StockApi3(m, p);
  case IDM_TRACABILITE: return SterilApi3(m, p);
  case IDM_PARAM_STOCK: return StockApi26(m, 0);
  case IDM_SERVICES_GERES: return ManagerSlot94(Practice());
  case IDM_STOCK_ARTICLES: return StockApi7(m);
  case IDM_STOCK_FOURNISSEURS: return StockApi19(m);
  // The same entry as IDM_COMMANDES in CmdStock, but called with patient 0 instead of the current
  // patient.
  case IDM_STOCK_COMMANDES: return StockApi9(m, 0);
  case IDM_STOCK_REGLAGES: return StockApi12(m);
  case IDM_STERIL_CYCLES: return SterilApi7(m);
  case IDM_STERIL_APPAREILS: return SterilApi19(m);
  case IDM_STERIL_REGLAGES: return SterilApi12(m);
  case IDM_CAMPAGNES_SMS: return SmsApi28(m, Practice(), 0, 0, 0, 0);
  case IDM_PARAM_WEB: return WebApi23(m, Practice());
  case IDM_LIAISON_WEB: return WebApi30(m, Practice());
  case IDM_AGENDA_SMS: return SmsApi42(m);
  }
  return 0;
}
int CmdCartesLues(CommandRun &run)
{
  if (run.id == IDM_ACTUALISER_CARTES) RefreshCartesLuesWindow(0);
  else ShowCartesLuesWindow(1);
  return 1;
}
int CmdImpression1301(CommandRun &run)
{
  // This printing can run without a patient. When one is current, its record is loaded again and
  // the form's fields are filled from it, a step that StepReReadPatient does not include.
  StepImp(run.main, 5, 0);
  if (Patient() > 0) {
    LoadPatientCourant(Patient());
    AttribNewChamps(FichePatientWindow());
    Vizova_SetCurrentPatient(run.main, Patient());
  }
  return 1;
}
int CmdImpression1302(CommandRun &run)
{
  // The table gives this command no steps because they depend on the patient: closing the panes,
  // re-reading and the reload on a nonzero answer are done here. The PDF viewer is brought forward
  // in either case.
  if (Patient() > 0) {
    CloseMainPanes();
    StepReReadPatient(run.main);
    if (StepImp(run.main, 7, 0)) StepReload();
  }
  return ActivatePdfViewer();
}
int CmdImpressionFiche(CommandRun &run)
{
  if (run.id == IDM_IMPRESSION_FICHE) ShowImpressionFicheDialog();
  else ShowBonExamenDialog();
  // The entry's R step has read the patient before the dialog; this second read picks up the
  // record as it stands after it.
  StepReReadPatient(run.main);
  return 1;
}
int CmdFacture(CommandRun &)
{
  ImprimeFacturePatient();
  return 1;
}
int CmdIdentificationPS(CommandRun &run)
{
  // Only the low byte counts as the answer, so a result such as 0x100 is taken as no
  // identification.
  if ((Zeruda_HasPsIdentification() & 0xFF) == 0)
    MessageIdAvecTitre(run.main, IDS_SANS_IDENTIFICATION_PS, MB_OK | MB_ICONSTOP);
  return 1;
}
int CmdTableauDeBord(CommandRun &run)
{
  StepHelpMode(-1);
  // Entry 154 is asked first, and 153 is called only when it answers nonzero; otherwise the user
  // is told that the dashboard is absent. Both receive the current practice.
  if (StepImp(run.main, 154, Practice())) {
    StepImp(run.main, 153, Practice());
    StepHelpMode(1);
  } else {
    ShowMessageId(run.main, IDS_TABLEAU_DE_BORD_ABSENT);
  }
  return 1;
}
int CmdDatasFlags(CommandRun &run) { RunDatasFlagsDialog(run.main); return 1; }
int CmdTalvoView(CommandRun &) { LaunchTalvoView(); return 1; }
int CmdFicheCabinet(CommandRun &run)
{
  OpenFicheCabinet();
  // Cleared before the two messages below, so that the practice command posted here is not met by
  // a password question from this flag.
  GetFrameState()->praticienPasswordPending = 0;
  // The patient is opened at once, since SendMessage waits for its result. The practice change is
  // only posted, so it is handled after this command has ended and its dialog bracket is closed.
  SendMessageA(run.main, WM_TALVO_OPEN_PATIENT, 0, (LPARAM)Patient());
  PostMessageA(run.main, WM_COMMAND, IDM_CABINET_BASE + Practice(), 0);
  return 1;
}
int CmdFichierCorrespondants(CommandRun &run) { ShowFichierCorrespondants(run.main); return 1; }
int CmdValeursDefaut(CommandRun &run)
{
  SaisieValeursNumDefaut();
  Vizova_SetCurrentPatient(run.main, Patient());
  return 1;
}
int CmdMdpCabinet(CommandRun &) { return ChangeCabinetPassword(); }
int CmdParmActe(CommandRun &) { ShowParmActe(); return 1; }
int CmdPolices(CommandRun &run)
{
  ModalDialog(NULL, IDD_IMPR_POLICES, run.main, PoliceImpression_DlgProc);
  return 1;
}
int CmdOptions(CommandRun &run)
{
  // This has to be a copy: a reference would show the new values after the dialog and the
  // comparison would find no change.
  FrameOptions before = GetFrameState()->options;
  OpenOptionsDialog();
  const FrameOptions &after = GetFrameState()->options;
  // The next appointment text is redrawn only when one of its three options changed. The other
  // options are left to the reload step of the table entry.
  if (before.prochainRdv != after.prochainRdv || before.alerteSonoreProchainRdv != after.alerteSonoreProchainRdv ||
      before.nomProchainRdv != after.nomProchainRdv)
    AfficheTexteProchainRdv(run.main);
  return 1;
}
int CmdConfigRadios(CommandRun &run)
{
  // The device is closed before its settings are shown, so the dialog does not work on one still
  // open from here.
  CloseXrayDevice();
  ShowXrayConfigDialog(run.main);
  return 1;
}
int CmdReindex(CommandRun &run) { return RunReindexDialog(run.main); }
int CmdConfigAvancee(CommandRun &run)
{
  Fsconf_ShowConfiguration(run.main);
  // The practice's settings are read again because the dialog may have changed them.
  ReadConstW(Practice());
  return 1;
}
int CmdImpModule147(CommandRun &run) { return ImpModule147(run.main); }
// Notice that a background thread has ended: the high word of wp says which one, and its stored id
// is cleared. Other values clear nothing. keepFocus is set so that the end of a thread does not
// move the user's focus.
int CmdFinThread(CommandRun &run)
{
  MainWindowState &m = GetFrameState()->main;
  switch (HIWORD(run.wp)) {
  case FIN_THREAD_UPDATE: m.updateThreadId = 0; break;
  case FIN_THREAD_AGENDA: m.agendaThreadId = 0; break;
  case FIN_THREAD_COMPTA: m.comptaThreadId = 0; break;
  }
  run.keepFocus = 1;
  return 1;
}
// The active window is the owner here, which may be another window than the main one.
int CmdIndexPatients(CommandRun &) { return Dedod_CheckPatientIndex(GetActiveWindow(), 0, 0); }
int CmdDidivo(CommandRun &run)
{
  HMODULE lib = Zeruda_LoadLibrary("Didivo32.dll");
  if (!lib) return StepNothingDone(run, "Didivo32.dll is not installed");
  typedef int(WINAPI * PickerEntry)(char *, HWND, int, char *);
  // The entry is looked up by its ordinal 100, not by a name.
  PickerEntry entry = (PickerEntry)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(100));
  /* The picker writes the code and its label into the buffer it is given. */
  char buffer[2048] = "";
  if (entry) entry(buffer, run.main, 0, buffer);
  FreeLibrary(lib);
  // After FreeLibrary the pointer is only tested, not called; it tells a picker that ran from a
  // library without that entry.
  return entry ? 1 : StepNothingDone(run, "Didivo32.dll has no picker entry 100");
}
int CmdRdvHorsAgenda(CommandRun &run) { RechercheRdvHorsAgenda(run.main); return 1; }
int CmdServeurOnSite(CommandRun &run)
{
  char address[256] = "";
  // An answer below 1 means no address is known; the user gets a message and no page is opened.
  if (ManagerServerAddress(address, sizeof address) < 1) {
    MessageIdAvecTitre(run.main, IDS_ADRESSE_SERVEUR_ONSITE, MB_OK | MB_ICONSTOP);
    return 0;
  }
  // The last byte is forced to zero so that the text ends inside the buffer even if the module
  // filled it completely.
  address[sizeof address - 1] = 0;
  return OpenWebAddress(address);
}
int CmdLiensPayeurs(CommandRun &run) { ReparationLiensPayeurs(run.main); return 1; }
int CmdRsp(CommandRun &) { ResetTraitementRSP(); return 1; }
int CmdFermer(CommandRun &run)
{
  // Posted and not sent, so the window closes after this command has returned through RunCommand
  // and hndl_Command, which still use the window handle.
  PostMessageA(run.main, WM_CLOSE, 0, 0);
  return 1;
}
int CmdAPropos(CommandRun &) { return OpenAboutBox(); }
int CmdAspect(CommandRun &run)
{
  if (Qctrl_ShowAppearanceDialog(run.main, run.main)) return 1;
  return StepNothingDone(run, "the controls library showed no appearance dialog");
}
int CmdNetPage(CommandRun &run) { ShowNetServicePage(run.id); return 1; }
int CmdLecteurs(CommandRun &run)
{
  if (CallLecteursPCSCConfigDlg(run.main)) return 1;
  return StepNothingDone(run, "the card library showed no card readers' set-up");
}
// The order matters: the module may change the record, so the patient is read again before the
// form's list of organisations is reloaded from it.
int CmdOrganismes(CommandRun &run)
{
  StepImp(run.main, 13, 0);
  StepReReadPatient(run.main);
  ReloadFicheOrganismes(FichePatientWindow());
  return 1;
}
int CmdConventions(CommandRun &run) { return GetAllConventions(run.main, 0); }

/* ---- The table ---- */

struct CommandEntry {
  // Both ends belong to the range, and a single command has the same id twice.
  int first, last;
  int steps;
  int32_t help;      /* H n, 0 none */
  int16_t imp;       /* Imp n when there is no action, 0 none */
  int16_t impArg;
  int (*action)(CommandRun &);
  const char *name;
};

// Short forms that keep each table row on one line. STEP_R_PATIENT and STEP_D_KEEP are written out
// in full in the rows.
const int P = STEP_P, C = STEP_C, R = STEP_R, D = STEP_D, DH = STEP_DH, E = STEP_E, F = STEP_F, FOK = STEP_F_OK,
          T = STEP_T, HM = STEP_HELP_MODULE, ORDO = STEP_ORDO;

// The first row whose range holds the id wins, so ranges must not overlap, and the ids inside a
// range must stay consecutive in the resource header. A row has either an action or an Imp number.
// IDM_FEUILLE_SOINS_DUPLICATA, for example, needs a patient, sets help topic 9020, closes the
// panes, calls Imp 22 with argument 1 and then reloads the patient.
const CommandEntry kCommands[] = {
    {IDC_MAIN_PATIENT, IDC_MAIN_PATIENT, 0, 0, 0, 0, CmdNavigation, "RechercherPatient"},
    {IDC_MAIN_HISTO, IDC_MAIN_HISTO, P, 0, 0, 0, CmdHisto, "Histo"},
    {IDC_MAIN_SCHEMA, IDC_MAIN_SCHEMA, P, 0, 0, 0, CmdSchema, "Schema"},
    {IDC_MAIN_OBSERV, IDC_MAIN_OBSERV, P, 0, 0, 0, CmdObserv, "Observations"},
    {IDC_MAIN_ANTECEDENTS, IDC_MAIN_ANTECEDENTS, P | ORDO, 0, 0, 0, CmdAntecedents, "Antecedents"},
    {IDC_MAIN_RADIOS, IDC_MAIN_RADIOS, P, 0, 0, 0, CmdImagerie, "Imagerie"},
    {IDC_MAIN_RADIOS2, IDC_MAIN_RADIOS2, P, 0, 0, 0, CmdImagerie, "Imagerie"},
    {IDM_IMAGERIE_EXTERNE, IDM_IMAGERIE_EXTERNE, P, 0, 0, 0, CmdImagerie, "ImagerieExterne"},
    {IDC_MAIN_IMPRIMER, IDC_MAIN_IMPRIMER, C | T, 0, 0, 0, CmdImprimer, "Imprimer"},
    {IDC_MAIN_AGENDA, IDC_MAIN_AGENDA, STEP_R_PATIENT, 0, 0, 0, CmdAgendaCompta, "Agenda"},
    {IDM_RDV_PRECEDENT, IDM_PATIENT_SUIVANT, 0, 0, 0, 0, CmdNavigation, "Navigation"},
    {IDC_MAIN_FAMILLE, IDC_MAIN_FAMILLE, P | D, 23197, 0, 0, CmdFamille, "Famille"},
    {IDM_SITUATION_PATIENT, IDM_SITUATION_PATIENT, P | C | R | F, 9013, 18, 0, NULL, "Imp18"},
    {IDM_ECHEANCIER, IDM_ECHEANCIER, P | C | R | F, 0, 23, 0, NULL, "Imp23"},
    {IDM_TELETRANSMISSION_P, IDM_TELETRANSMISSION_P, C, 0, 113, 0, NULL, "Imp113"},
    {IDC_MAIN_DEVIS, IDC_MAIN_DEVIS, P | D | C, 9036, 0, 0, CmdDevis, "Devis"},
    {IDC_MAIN_ORDO, IDC_MAIN_ORDO, P | ORDO | D | C | HM | F | T, 0, 0, 0, CmdOrdonnance, "Ordonnance"},
    {IDM_LETTRES, IDM_LETTRES, STEP_R_PATIENT, 0, 0, 0, CmdCourriers, "Courriers"},
    {IDM_LECTURE_CARTE, IDM_LECTURE_CARTE, 0, 0, 0, 0, CmdCarteVitale, "CarteVitale"},
    {IDM_SMS_PATIENT, IDM_SMS_PATIENT, 0, 0, 0, 0, CmdSms27, "SmsPatient"},
    {IDM_ENVOYER_SMS, IDM_ENVOYER_SMS, 0, 0, 0, 0, CmdSms27, "SmsPatient"},
    {IDC_MAIN_IMAGERIE, IDC_MAIN_IMAGERIE, 0, 0, 0, 0, CmdImagerieBridge, "ImagerieBridge"},
    {IDM_ESPACE_WEB, IDM_ESPACE_WEB, 0, 0, 0, 0, CmdWeb24, "AdresseWeb24"},
    {IDC_MAIN_VALIDER, IDC_MAIN_ANNULER, 0, 0, 0, 0, CmdValideAnnule, "ValideAnnule"},
    {IDM_CABINET_BASE + 0, IDM_CABINET_BASE + 9, 0, 0, 0, 0, CmdChangeCabinet, "ChangeCabinet"},
    {IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER, 0, 0, 0, 0, CmdNouveauModifie, "NouveauModifie"},
    {IDM_SUPPRIMER_PATIENT, IDM_SUPPRIMER_PATIENT, C | E, 0, 0, 0, CmdSupprimePatient, "SupprimePatient"},
    {IDM_DESARCHIVER_RADIOS, IDM_DESARCHIVER_RADIOS, 0, 0, 0, 0, CmdArchivePassword, "DesarchiveRadios"},
    {IDM_ARCHIVER_RADIOS, IDM_ARCHIVER_RADIOS, 0, 0, 0, 0, CmdArchivePassword, "ArchiveRadios"},
    {IDM_VALEURS_PATIENT, IDM_VALEURS_PATIENT, D | C, 23212, 0, 0, CmdSaisieValeursPatient, "ValeursPatient"},
    {IDM_CORRESPONDANTS, IDM_CORRESPONDANTS, D | F, 23213, 0, 0, CmdCorrespondantsPatient, "CorrespondantsPatient"},
    {IDM_CLOTURER_TRAITEMENT, IDM_CLOTURER_TRAITEMENT, STEP_D_KEEP, 23220, 0, 0, CmdCloture, "ClotureTraitement"},
    {IDM_LISTE_RDV, IDM_LISTE_RDV, P | D | C, 23217, 0, 0, CmdListeRdv, "ListeRdvPatient"},
    {IDM_SAISIE_RDV, IDM_SAISIE_RDV, P | D, 23216, 0, 0, CmdSaisieRdv, "SaisieRdvPatient"},
    {IDM_RELEVE_PATIENT, IDM_RELEVE_PATIENT, P | C | R | FOK, 23214, 10, 0, NULL, "Imp10"},
    {IDM_SOLDER_COMPTE, IDM_SOLDER_COMPTE, STEP_D_KEEP | F, 0, 0, 0, CmdSolde, "SoldeCompte"},
    {IDM_FEUILLES_SCANNEES, IDM_FEUILLES_SCANNEES, 0, 0, 0, 0, CmdScanViewer, "ScanViewer"},
    {IDM_DOCUMENTS_SCANNES, IDM_DOCUMENTS_SCANNES, 0, 0, 0, 0, CmdScanViewer, "ScanViewer2"},
    {IDM_STOCK, IDM_STOCK, DH, 0, 0, 0, CmdStock, "Stock"},
    {IDM_COMMANDES, IDM_STERILISATION, P | DH, 0, 0, 0, CmdStock, "Stock"},
    {IDM_MORVIQUE, IDM_MORVIQUE, P, 0, 164, 0, NULL, "Imp164"},
    {IDM_RAPPEL_SMS, IDM_RAPPEL_SMS, P, 0, 0, 0, CmdModuleEntry, "Sms39"},
    {IDM_ARCHIVER_PATIENT, IDM_ARCHIVER_PATIENT, C | E, 0, 0, 0, CmdArchiveFiche, "ArchiveFiche"},
    {IDM_DESARCHIVER_PATIENT, IDM_DESARCHIVER_PATIENT, C | E | T, 0, 0, 0, CmdDesarchiveFiche, "DesarchiveFiche"},
    {IDM_ACTUALISER_CARTES, IDM_CARTES_LUES, 0, 0, 0, 0, CmdCartesLues, "CartesLues"},
    {IDM_RDV_EN_LIGNE, IDM_RDV_EN_LIGNE, P | E | F, 0, 0, 0, CmdModuleEntry, "Web32"},
    {IDM_DMP, IDM_DMP, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_PRESCRIPTIONS, IDM_PRESCRIPTIONS, P | ORDO | D | C | HM | R | T | F, 0, 0, 0, CmdOrdonnance14, "Ordonnance14"},
    {IDM_IMPRESSION_DOCUMENTS, IDM_IMPRESSION_DOCUMENTS, C, 0, 0, 0, CmdImpression1301, "Imp5"},
    {IDM_IMPRESSION_COURRIER, IDM_IMPRESSION_COURRIER, 0, 0, 0, 0, CmdImpression1302, "Imp7"},
    {IDM_IMPRESSION_ATTESTATION, IDM_IMPRESSION_ATTESTATION, C | R | FOK, 23215, 11, 0, NULL, "Imp11"},
    {IDM_FEUILLE_SOINS, IDM_FEUILLE_SOINS, P | C | F, 9020, 22, 0, NULL, "Imp22"},
    {IDM_FEUILLE_SOINS_DUPLICATA, IDM_FEUILLE_SOINS_DUPLICATA, P | C | F, 9020, 22, 1, NULL, "Imp22"},
    {IDM_IMPRESSION_DEVIS, IDM_IMPRESSION_DEVIS, P | C | R | F, 31536, 25, 0, NULL, "Imp25"},
    {IDM_IMPRESSION_FICHE, IDM_IMPRESSION_FICHE, D | R, 23218, 0, 0, CmdImpressionFiche, "ImpressionFiche"},
    {IDM_IMPRESSION_NOTE, IDM_IMPRESSION_NOTE, P | C | R | F, 11242, 16, 0, NULL, "Imp16"},
    {IDM_BON_EXAMEN, IDM_BON_EXAMEN, D | R, 23218, 0, 0, CmdImpressionFiche, "BonExamen"},
    {IDM_RECU_HONORAIRES, IDM_RECU_HONORAIRES, P | C | F, 9020, 21, 0, NULL, "Imp21"},
    {IDM_FACTURE_PATIENT, IDM_FACTURE_PATIENT, P | D | F, 9018, 0, 0, CmdFacture, "FacturePatient"},
    {IDM_LISTE_SOINS, IDM_LISTE_SOINS, P | C | R | F, 29466, 24, 0, NULL, "Imp24"},
    {IDM_LISTE_REGLEMENTS, IDM_LISTE_REGLEMENTS, P | C | R | F, 0, 17, 0, NULL, "Imp17"},
    {IDM_LISTE_RELANCES, IDM_LISTE_RELANCES, P | C | R | F, 0, 19, 0, NULL, "Imp19"},
    {IDM_COMPTABILITE, IDM_COMPTABILITE, 0, 0, 0, 0, CmdAgendaCompta, "Comptabilite"},
    {IDM_IDENTIFICATION_PS, IDM_IDENTIFICATION_PS, 0, 0, 0, 0, CmdIdentificationPS, "IdentificationPS"},
    {IDM_RETOURS_NOEMIE, IDM_RETOURS_NOEMIE, C, 0, 14, 0, NULL, "Imp14"},
    {IDM_RELANCES_TIERS, IDM_RELANCES_TIERS, C, 0, 20, 0, NULL, "Imp20"},
    {IDM_TELETRANSMISSION, IDM_TELETRANSMISSION, C, 0, 113, 0, NULL, "Imp113"},
    {IDM_TABLEAU_DE_BORD, IDM_TABLEAU_DE_BORD, 0, 0, 0, 0, CmdTableauDeBord, "TableauDeBord"},
    {IDM_STOCK_PATIENT, IDM_TRACABILITE, 0, 0, 0, 0, CmdModuleEntry, "StockSteri3"},
    {IDM_PARAM_STOCK, IDM_PARAM_STOCK, 0, 0, 0, 0, CmdModuleEntry, "Stock26"},
    {IDM_ECHO, IDM_ECHO, 0, 0, 0, 0, CmdProgramme, "Echo"},
    {IDM_DONNEES_REGLEMENTAIRES, IDM_DONNEES_REGLEMENTAIRES, 0, 0, 0, 0, CmdDatasFlags, "DatasFlags"},
    {IDM_VISIONNEUSE, IDM_VISIONNEUSE, 0, 0, 0, 0, CmdTalvoView, "TalvoView"},
    {IDM_STATISTIQUES, IDM_STATISTIQUES, 0, 0, 188, 0, NULL, "Imp188"},
    {IDM_MORLIND, IDM_MORLIND, 0, 0, 0, 0, CmdProgramme, "Indicateurs"},
    {IDM_SERVICES_GERES, IDM_SERVICES_GERES, C, 0, 0, 0, CmdModuleEntry, "Manager94"},
    {IDM_FICHE_CABINET, IDM_FICHE_CABINET, D, 19021, 0, 0, CmdFicheCabinet, "FicheCabinet"},
    {IDM_FICHIER_CORRESPONDANTS, IDM_FICHIER_CORRESPONDANTS, D, 19117, 0, 0, CmdFichierCorrespondants, "FichierCorrespondants"},
    {IDM_VALEURS_DEFAUT, IDM_VALEURS_DEFAUT, D, 19055, 0, 0, CmdValeursDefaut, "ValeursDefaut"},
    {IDM_MDP_CABINET, IDM_MDP_CABINET, D | C, 19019, 0, 0, CmdMdpCabinet, "MdpCabinet"},
    {IDM_PARAM_ACTES, IDM_PARAM_ACTES, D | C, 19171, 0, 0, CmdParmActe, "ParmActe"},
    {IDM_POLICES_IMPRESSION, IDM_POLICES_IMPRESSION, D, 19056, 0, 0, CmdPolices, "PolicesImpression"},
    {IDM_OPTIONS, IDM_OPTIONS, DH | F, 19194, 0, 0, CmdOptions, "Options"},
    {IDM_CONFIG_RADIOS, IDM_CONFIG_RADIOS, DH | C | T, 0, 0, 0, CmdConfigRadios, "ConfigRadios"},
    {IDM_REINDEXER, IDM_REINDEXER, DH | C, 0, 0, 0, CmdReindex, "Reindexation"},
    {IDM_CONFIG_AVANCEE, IDM_CONFIG_AVANCEE, C, 0, 0, 0, CmdConfigAvancee, "ConfigAvancee"},
    {IDM_MODELES_IMPRESSION, IDM_MODELES_IMPRESSION, HM, 0, 112, 0, NULL, "Imp112"},
    {IDM_PARAM_IMPRESSION, IDM_PARAM_IMPRESSION, HM, 0, 0, 0, CmdImpModule147, "Imp147"},
    {IDM_STOCK_ARTICLES, IDM_STOCK_REGLAGES, 0, 0, 0, 0, CmdModuleEntry, "StockReglages"},
    {IDM_STERIL_CYCLES, IDM_STERIL_REGLAGES, 0, 0, 0, 0, CmdModuleEntry, "SterilisationReglages"},
    {IDM_LIAISON_WORD, IDM_PUBLIPOSTAGE_WORD, 0, 0, 0, 0, CmdLiaisonWord, "LiaisonWord"},
    {IDM_MISE_A_JOUR, IDM_MISE_A_JOUR, 0, 0, 0, 0, CmdUpdate, "MiseAJour"},
    {IDM_CODE_PRATICIEN, IDM_CODE_PRATICIEN, C, 0, 0, 0, CmdCodePraticien2, "CodePraticien2"},
    {IDM_FIN_THREAD, IDM_FIN_THREAD, 0, 0, 0, 0, CmdFinThread, "FinThread"},
    {IDM_DROITS_OPTIONS, IDM_DROITS_OPTIONS, 0, 0, 0, 0, CmdIndexPatients, "IndexPatients"},
    {IDM_CAMPAGNES_SMS, IDM_LIAISON_WEB, 0, 0, 0, 0, CmdModuleEntry, "SmsWeb"},
    {IDM_AGENDA_SMS, IDM_AGENDA_SMS, 0, 0, 0, 0, CmdModuleEntry, "Sms42"},
    {IDM_CODES_CCAM, IDM_CODES_CCAM, 0, 0, 0, 0, CmdDidivo, "CodesCCAM"},
    {IDM_RDV_HORS_AGENDA, IDM_RDV_HORS_AGENDA, 0, 0, 0, 0, CmdRdvHorsAgenda, "RdvHorsAgenda"},
    {IDM_SERVEUR_ONSITE, IDM_SERVEUR_ONSITE, 0, 0, 0, 0, CmdServeurOnSite, "ServeurOnSite"},
    {IDM_LIENS_PAYEURS, IDM_LIENS_PAYEURS, 0, 0, 0, 0, CmdLiensPayeurs, "LiensPayeurs"},
    {IDM_ROVOROROZA, IDM_ROVOROROZA, 0, 0, 0, 0, CmdProgramme, "Rovororoza"},
    {IDM_TRAITEMENTS_RSP, IDM_TRAITEMENTS_RSP, 0, 0, 0, 0, CmdRsp, "TraitementRSP"},
    {IDM_QUITTER, IDM_QUITTER, 0, 0, 0, 0, CmdFermer, "Fermer"},
    {IDM_A_PROPOS, IDM_A_PROPOS, DH, 0, 0, 0, CmdAPropos, "APropos"},
    {IDM_SITE_WEB, IDM_SITE_WEB, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_ASPECT, IDM_ASPECT, C, 0, 0, 0, CmdAspect, "Aspect"},
    {IDM_ASSISTANCE, IDM_ASSISTANCE, 0, 0, 0, 0, CmdProgramme, "Assistance"},
    {IDM_FAQ, IDM_FAQ, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_PAGE_ACTUALITES, IDM_PAGE_ACTUALITES, 0, 0, 0, 0, CmdActualites, "Actualites"},
    {IDM_ACTUALITES, IDM_PORTAIL_ASSURANCE, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_GRANDE_POLICE, IDM_GRANDE_POLICE, 0, 0, 0, 0, CmdGrandePolice, "GrandePolice"},
    {IDM_NOUVEL_AGENDA, IDM_SERVICES_AUTRES, 0, 0, 0, 0, CmdNetPage, "ServicesEnLigne"},
    {IDM_CONDITIONS_VENTE, IDM_DONNEES_PERSONNELLES, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_DROITS_EN_LIGNE, IDM_DROITS_EN_LIGNE, 0, 0, 0, 0, CmdDroitsEnLigne, "DroitsEnLigne"},
    {IDM_LECTEURS_CARTES, IDM_LECTEURS_CARTES, 0, 0, 0, 0, CmdLecteurs, "LecteursPCSC"},
    {IDM_NOTICE, IDM_NOTICE, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {IDM_ORGANISMES_PATIENT, IDM_ORGANISMES_PATIENT, C, 0, 0, 0, CmdOrganismes, "Organismes"},
    {IDM_ESSAI, IDM_ESSAI, C, 0, 0, 0, CmdConventions, "Conventions"},
    {IDM_COMPOSANT_CARTES, IDM_COMPOSANT_CARTES, 0, 0, 0, 0, CmdProgramme, "ProgrammeVx"},
};

// A plain search from the top; null means that the id is not a command of the table.
const CommandEntry *FindCommand(int id)
{
  for (const CommandEntry &e : kCommands)
    if (id >= e.first && id <= e.last) return &e;
  return NULL;
}

/* Preamble, step 1: what a disabled main window lets through. */
bool AllowedWhileDisabled(int id)
{
  // A main window disabled by a modal dialog refuses other commands. The end-of-thread notice must
  // pass, or the stored thread id would stay set after the thread is gone.
  return id == IDC_MAIN_AGENDA || id == IDM_LETTRES || id == IDM_COMPTABILITE || id == IDM_FIN_THREAD;
}

/* Preamble, step 3: the commands that never ask the practitioner password. */
bool ExemptFromPraticienPassword(int id)
{
  // The ten practice ids, the practice's record, quitting and the about box stay reachable while
  // the password is pending, so a user who lacks it can change practice or leave.
  return (id >= IDM_CABINET_BASE && id <= IDM_CABINET_BASE + 9) || id == IDM_FICHE_CABINET || id == IDM_QUITTER ||
         id == IDM_A_PROPOS;
}

/* 1 when the command may run. */
int Preamble(HWND mainWnd, int id)
{
  // Tested before anything is changed: a command refused here leaves the help context of the open
  // dialog as it was.
  if (!IsWindowEnabled(mainWnd) && !AllowedWhileDisabled(id)) return 0;
  FrameState *fs = GetFrameState();
  // Each accepted command starts from help mode 1 and no topic; RunCommand then sets the topic of
  // its table entry.
  fs->helpContext.mode = 1;
  fs->helpContext.topic = 0;
  if (!fs->praticienPasswordPending) return 1;
  // This practice asks for no password, so the flag is cleared and later commands skip the
  // question.
  if (!FlagCPraticien(0, CabinetCourant())) {
    fs->praticienPasswordPending = 0;
    return 1;
  }
  // The command passes but the flag stays set, so the next command that is not exempt still asks.
  if (ExemptFromPraticienPassword(id)) return 1;
  // After a refusal the flag also stays set, and the following command asks again.
  if (!CheckPraticienPassword(mainWnd, CabinetCourant())) {
    LOG(INFO) << "hndl_Command : command " << id << " dropped, practitioner password refused";
    return 0;
  }
  fs->praticienPasswordPending = 0;
  return 1;
}

// Runs one table entry: first the conditions, then the steps before the action, the action itself
// and the steps after it. The answer is that of the action or of the Imp entry, or 0 when a
// condition stopped the command.
int RunCommand(const CommandEntry &e, CommandRun &run)
{
  int s = e.steps;
  // Both conditions come before StepBracketBegin, because a return after it would leave capture
  // off and the cards-read window disabled.
  if ((s & STEP_P) && !StepNeedsPatient()) return StepNothingDone(run, "no current patient");
  if ((s & STEP_ORDO) && !LoadOrdoModule()) return StepNothingDone(run, "the prescription module is not installed");
  if (e.help) StepHelpTopic(e.help);
  StepBracketBegin(s);
  if (s & STEP_C) CloseMainPanes();
  // The re-read follows the closing of the panes, so the record is loaded after whatever that
  // closing does to it. R_PATIENT differs from R only in its own test; StepReReadPatient also does
  // nothing without a patient.
  if ((s & STEP_R) || ((s & STEP_R_PATIENT) && Patient() > 0)) StepReReadPatient(run.main);
  if (s & STEP_HELP_MODULE) StepHelpMode(-1);
  // The Imp number counts only when there is no action. The answer also decides the F_OK step
  // below.
  int answer = e.action ? e.action(run) : StepImp(run.main, e.imp, e.impArg);
  // Back to the normal mode before the reload, so that -1 covers only the action itself.
  if (s & STEP_HELP_MODULE) StepHelpMode(1);
  if ((s & STEP_F) || ((s & STEP_F_OK) && answer)) StepReload();
  if (s & STEP_T) StepToolbar();
  // Closed last, so that the reload and the toolbar update still run with capture off.
  StepBracketEnd(s);
  return answer;
}

}  // namespace

int OuvreWebPraticien(void)
{
  char address[1024] = "";
  // A zero answer means there is no address to open, and the command answers 0 in turn.
  if (!WebApi24(Practice(), address, 1)) return 0;
  address[sizeof address - 1] = 0;
  return OpenWebAddress(address);
}

/* ---- Steps ---- */

HWND FichePatientWindow(void) { return GetAppHandles()->hPanes[APP_PANE_FICHE]; }

// Zero and negative numbers both mean that no patient is current.
int StepNeedsPatient(void) { return NumPatientCourant() > 0; }

void StepReReadPatient(HWND mainWnd)
{
  int32_t n = NumPatientCourant();
  if (n <= 0) return;
  // The main record is loaded first, then its second file is read and checked, and the viewer is
  // told last.
  LoadPatientCourant(n);
  ReadClients2AndCheck(n);
  Vizova_SetCurrentPatient(mainWnd, n);
}

// Opens the bracket that StepBracketEnd closes with the same step bits. E alone disables the
// cards-read window and leaves capture as it is; DH hides that window, and takes precedence over
// disabling it.
void StepBracketBegin(int steps)
{
  if (steps & (STEP_D | STEP_DH | STEP_D_KEEP)) GetFrameState()->captureAllowed = 0;
  if (steps & STEP_DH) ShowCartesLuesWindow(0);
  else if (steps & (STEP_D | STEP_D_KEEP | STEP_E)) EnableCartesLuesWindow(0);
}

void StepBracketEnd(int steps)
{
  FrameState *fs = GetFrameState();
  if (steps & (STEP_D | STEP_D_KEEP | STEP_E)) EnableCartesLuesWindow(1);
  // Capture is set to 1 whatever its value was before the bracket; no earlier state is kept.
  if (steps & (STEP_D | STEP_DH | STEP_D_KEEP)) fs->captureAllowed = 1;
  // With D_KEEP the active dialog stays recorded; D and DH forget it.
  if (steps & (STEP_D | STEP_DH)) fs->activeDialog = NULL;
}

void StepReload(void) { ReloadPatientCourant(1); }

void StepToolbar(void) { UpdatePatientToolbar(); }

void StepHelpTopic(int32_t topic) { GetFrameState()->helpContext.topic = topic; }

void StepHelpMode(int16_t mode) { GetFrameState()->helpContext.mode = mode; }

// Ordinal 0 stands for no entry and answers 0 without calling the module.
int StepImp(HWND mainWnd, int ordinal, INT_PTR a1) { return ordinal ? CallImpModule(mainWnd, ordinal, a1, 0, 0, 0) : 0; }

int StepNothingDone(const CommandRun &run, const char *why)
{
  // The name comes from the command table by id; an id without a row is logged as "?". The 0
  // answered lets an action return this call directly.
  const char *name = CommandHandlerName(run.id);
  LOG(INFO) << "hndl_Command : " << (name ? name : "?") << " (" << run.id << ") : " << why;
  return 0;
}

/* ---- The dispatch ---- */

CommandsState *GetCommandsState(void) { return &g_commands; }

// Assigning a fresh object puts all the fields back to their initial values in one go.
void ResetCommandsState(void) { g_commands = CommandsState(); }

void ResetRdvNavigationTime(void) { g_commands.rdvNavigationTime = 0; }

// A null probe makes the commands run again.
void SetCommandProbe(CommandProbe probe) { g_probe = probe; }

const char *CommandHandlerName(int id)
{
  const CommandEntry *e = FindCommand(id);
  return e ? e->name : NULL;
}

// Packs two bytes into four decimal digits, one per nibble: 14 and 35 give 0x1435. Both values
// must be below 100, or the tens would no longer fit a digit.
uint16_t HeureToBCD(const uint8_t hm[2])
{
  return (uint16_t)(((hm[0] / 10) << 12) | ((hm[0] % 10) << 8) | ((hm[1] / 10) << 4) | (hm[1] % 10));
}

// Finds the table entry, passes the preamble, runs the steps and then settles the focus. The
// result is 0 for each id in the table, even when the command was refused or did nothing.
LRESULT hndl_Command(HWND mainWnd, WPARAM wp, LPARAM lp)
{
  // Only the low word selects the command. The high word travels on in wp for CmdFinThread.
  int id = LOWORD(wp);
  const CommandEntry *e = FindCommand(id);
  // An id outside the table goes to the default procedure; the probe, if set, hears of it with a
  // null name.
  if (!e) {
    if (g_probe) g_probe(id, NULL);
    return DefWindowProcA(mainWnd, WM_COMMAND, wp, lp);
  }
  // The preamble comes before the probe, so a command refused there is not reported, and a pending
  // password is asked for even while a probe is set.
  if (!Preamble(mainWnd, id)) return 0;
  if (g_probe) {
    g_probe(id, e->name);
    return 0;
  }
  CommandRun run = {mainWnd, id, wp, lp, 0};
  // The answer is not used here: an action that wants to influence what follows does it through
  // run.keepFocus.
  RunCommand(*e, run);
  /* The focus goes back to the main window only while it is the active
   * window: a command that opened a window, or that another window sent,
   * leaves that window in front (the main window would otherwise cover it). */
  if (!run.keepFocus && IsWindow(mainWnd) && GetActiveWindow() == mainWnd) SetFocus(mainWnd);
  return 0;
}
