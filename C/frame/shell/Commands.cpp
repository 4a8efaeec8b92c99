/* The command dispatch: the preamble, the shared steps and the table of
 * commands with their steps; the long actions are in CommandsNavigation.cpp,
 * CommandsPatient.cpp and CommandsModules.cpp. */
#include "C/frame/shell/Commands.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/ActsServices.h"
#include "C/care/CareServices.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/frame/shell/Cabinets.h"
#include "C/frame/shell/CommandSteps.h"
#include "C/frame/shell/MainServices.h"
#include "C/frame/shell/MainWnd.h"
#include "C/frame/shell/Passwords.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/patientfile/PatientFileServices.h"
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

namespace {

CommandsState g_commands;
CommandProbe g_probe;

/* Dialogs of the resource library the commands run. */
enum { IDD_LISTE_RDV_PATIENT = 8130, IDD_SAISIE_RDV_PATIENT = 8140, IDD_POLICES_IMPRESSION = 8070 };
enum { IDS_TABLEAU_DE_BORD_ABSENT = 1151 };

int32_t Patient(void) { return NumPatientCourant(); }
int Practice(void) { return CabinetCourant(); }

/* ---- Small actions ---- */

int ActivatePdfViewer(void)
{
  HWND viewer = FindWindowA(NULL, "Talvo Pdf Viewer");
  if (viewer) PostMessageA(viewer, WM_ACTIVATE, 1, 0);
  return 1;
}

int CmdHisto(CommandRun &) { OuvreFermeFenetreHisto(1); return 1; }
int CmdSchema(CommandRun &) { InitBoucheMain(1); return 1; }
int CmdObserv(CommandRun &) { ShowObservWindow(TRUE); return 1; }
int CmdImprimer(CommandRun &run)
{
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
  return SmsApi27(run.main, Practice(), 0, p, p > 0 ? ClientCourant() : NULL);
}
int CmdImagerieBridge(CommandRun &run)
{
  if (!IsImagerieApiAvailable()) return 0;
  ImagerieApi30();
  if (!EnvoieIdentiteImagerie(run.main)) ImagerieApi70(1, "IMAGERY");
  return 1;
}
int CmdWeb24(CommandRun &)
{
  char address[1024] = "";
  if (!WebApi24(Practice(), address, 1)) return 0;
  address[sizeof address - 1] = 0;
  return OpenWebAddress(address);
}
int CmdChangeCabinet(CommandRun &run) { return ChangeCabinet(run.main, run.id); }
int CmdSaisieValeursPatient(CommandRun &run)
{
  SaisieValeursNumPatient();
  Vizova_SetCurrentPatient(run.main, Patient());
  return 1;
}
int CmdCorrespondantsPatient(CommandRun &run)
{
  ShowCorrespondantsPatient(run.main);
  Vizova_SetCurrentPatient(run.main, Patient());
  return 1;
}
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
  int32_t p = Patient();
  int answer = 0;
  switch (run.id) {
  case 1224: answer = StockApi18(run.main, p); break;
  case 1225: answer = StockApi9(run.main, p); break;
  case 1226: answer = StockApi11(run.main, p); break;
  case 1227: answer = SteriApi9(run.main, p); break;
  }
  if (answer) RafraichitVuesHisto();
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (histo) {
    SetFocus(histo);
    run.keepFocus = 1;
  }
  return answer;
}
int CmdModuleEntry(CommandRun &run)
{
  HWND m = run.main;
  int32_t p = Patient();
  switch (run.id) {
  case 1229: return SmsApi39(m, p, 0);
  case 1235: return WebApi32(m, p, 1);
  case 1510: return StockApi3(m, p);
  case 1511: return SteriApi3(m, p);
  case 1515: return StockApi26(m, 0);
  case 1521: return ManagerSlot94(Practice());
  case 1617: return StockApi7(m);
  case 1618: return StockApi19(m);
  case 1619: return StockApi9(m, 0);
  case 1620: return StockApi12(m);
  case 1622: return SteriApi7(m);
  case 1623: return SteriApi19(m);
  case 1624: return SteriApi12(m);
  case 1632: return SmsApi28(m, Practice(), 0, 0, 0);
  case 1633: return WebApi23(m, Practice());
  case 1634: return WebApi30(m, Practice());
  case 1637: return SmsApi42(m);
  }
  return 0;
}
int CmdCartesLues(CommandRun &run)
{
  if (run.id == 1233) RefreshCartesLuesWindow(0);
  else ShowCartesLuesWindow(1);
  return 1;
}
int CmdImpression1301(CommandRun &run)
{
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
  if (Patient() > 0) {
    CloseMainPanes();
    StepReReadPatient(run.main);
    if (StepImp(run.main, 7, 0)) StepReload();
  }
  return ActivatePdfViewer();
}
int CmdImpressionFiche(CommandRun &run)
{
  if (run.id == 1307) ShowImpressionFicheDialog();
  else ShowBonExamenDialog();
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
  if ((Zeruda_HasPsIdentification() & 0xFF) == 0)
    QxMsg_Box(run.main,
              "Aucune identification PS renseignée. Veuillez relire votre carte PS dans Utilitaires->Fiche Cabinet.",
              "Talvo", MB_OK | MB_ICONSTOP, 0);
  return 1;
}
int CmdTableauDeBord(CommandRun &run)
{
  StepHelpMode(-1);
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
  GetFrameState()->praticienPasswordPending = 0;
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
  ModalDialog(NULL, IDD_POLICES_IMPRESSION, run.main, PoliceImpression_DlgProc);
  return 1;
}
int CmdOptions(CommandRun &run)
{
  FrameOptions before = GetFrameState()->options;
  OpenOptionsDialog();
  const FrameOptions &after = GetFrameState()->options;
  if (before.prochainRdv != after.prochainRdv || before.alerteSonoreProchainRdv != after.alerteSonoreProchainRdv ||
      before.nomProchainRdv != after.nomProchainRdv)
    AfficheTexteProchainRdv(run.main);
  return 1;
}
int CmdConfigRadios(CommandRun &run)
{
  CloseXrayDevice();
  ShowXrayConfigDialog(run.main);
  return 1;
}
int CmdReindex(CommandRun &run) { return RunReindexDialog(run.main); }
int CmdConfigAvancee(CommandRun &run)
{
  Fsconf_ShowConfiguration(run.main);
  ReadConstW(Practice());
  return 1;
}
int CmdImpModule147(CommandRun &run) { return ImpModule147(run.main); }
int CmdFinThread(CommandRun &run)
{
  MainWindowState &m = GetFrameState()->main;
  switch (HIWORD(run.wp)) {
  case CMD_FIN_UPDATE: m.updateThreadId = 0; break;
  case CMD_FIN_AGENDA: m.agendaThreadId = 0; break;
  case CMD_FIN_COMPTA: m.comptaThreadId = 0; break;
  }
  run.keepFocus = 1;
  return 1;
}
int CmdIndexPatients(CommandRun &) { return Dedod_CheckPatientIndex(GetActiveWindow(), 0, 0); }
int CmdDidivo(CommandRun &run)
{
  HMODULE lib = Zeruda_LoadLibrary("Didivo32.dll");
  if (!lib) return 0;
  typedef int(WINAPI * PickerEntry)(char *, HWND, int, char *);
  PickerEntry entry = (PickerEntry)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(100));
  char buffer[256] = "";
  if (entry) entry(buffer, run.main, 0, buffer);
  FreeLibrary(lib);
  return 1;
}
int CmdRdvHorsAgenda(CommandRun &run) { RechercheRdvHorsAgenda(run.main); return 1; }
int CmdServeurOnSite(CommandRun &run)
{
  char address[256] = "";
  if (ManagerServerAddress(address, sizeof address) < 1) {
    QxMsg_Box(run.main,
              "Erreur sur l'acquisition de l'adresse du serveur TalvoOnSite.\nVeuillez vérifier le fichier servers.register",
              "Talvo", MB_OK | MB_ICONSTOP, 0);
    return 0;
  }
  address[sizeof address - 1] = 0;
  return OpenWebAddress(address);
}
int CmdLiensPayeurs(CommandRun &run) { ReparationLiensPayeurs(run.main); return 1; }
int CmdRsp(CommandRun &) { ResetTraitementRSP(); return 1; }
int CmdFermer(CommandRun &run)
{
  PostMessageA(run.main, WM_CLOSE, 0, 0);
  return 1;
}
int CmdAPropos(CommandRun &) { return OpenAboutBox(); }
int CmdAspect(CommandRun &run) { return Qctrl_ShowAppearanceDialog(run.main, run.main); }
int CmdNetPage(CommandRun &run) { ShowNetServicePage(run.id); return 1; }
int CmdLecteurs(CommandRun &run) { return CallLecteursPCSCConfigDlg(run.main); }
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
  int first, last;
  int steps;
  int32_t help;      /* H n, 0 none */
  int16_t imp;       /* Imp n when there is no action, 0 none */
  int16_t impArg;
  int (*action)(CommandRun &);
  const char *name;
};

const int P = STEP_P, C = STEP_C, R = STEP_R, D = STEP_D, DH = STEP_DH, E = STEP_E, F = STEP_F, FOK = STEP_F_OK,
          T = STEP_T, HM = STEP_HELP_MODULE, ORDO = STEP_ORDO;

const CommandEntry kCommands[] = {
    {101, 101, 0, 0, 0, 0, CmdNavigation, "RechercherPatient"},
    {102, 102, P, 0, 0, 0, CmdHisto, "Histo"},
    {103, 103, P, 0, 0, 0, CmdSchema, "Schema"},
    {104, 104, P, 0, 0, 0, CmdObserv, "Observations"},
    {105, 105, P, 0, 0, 0, CmdAntecedents, "Antecedents"},
    {106, 106, P, 0, 0, 0, CmdImagerie, "Imagerie"},
    {351, 351, P, 0, 0, 0, CmdImagerie, "Imagerie"},
    {1609, 1609, P, 0, 0, 0, CmdImagerie, "ImagerieExterne"},
    {107, 107, C | T, 0, 0, 0, CmdImprimer, "Imprimer"},
    {108, 108, STEP_R_PATIENT, 0, 0, 0, CmdAgendaCompta, "Agenda"},
    {109, 112, 0, 0, 0, 0, CmdNavigation, "Navigation"},
    {113, 113, P | D, 23197, 0, 0, CmdFamille, "Famille"},
    {114, 114, P | C | R | F, 9013, 18, 0, NULL, "Imp18"},
    {115, 115, P | C | R | F, 0, 23, 0, NULL, "Imp23"},
    {116, 116, C, 0, 113, 0, NULL, "Imp113"},
    {117, 117, P | D | C, 9036, 0, 0, CmdDevis, "Devis"},
    {118, 118, P | ORDO | D | C | HM | F | T, 0, 0, 0, CmdOrdonnance, "Ordonnance"},
    {119, 119, STEP_R_PATIENT, 0, 0, 0, CmdCourriers, "Courriers"},
    {120, 120, 0, 0, 0, 0, CmdCarteVitale, "CarteVitale"},
    {350, 350, 0, 0, 0, 0, CmdSms27, "SmsPatient"},
    {1230, 1230, 0, 0, 0, 0, CmdSms27, "SmsPatient"},
    {352, 352, 0, 0, 0, 0, CmdImagerieBridge, "ImagerieBridge"},
    {353, 353, 0, 0, 0, 0, CmdWeb24, "AdresseWeb24"},
    {401, 402, 0, 0, 0, 0, CmdValideAnnule, "ValideAnnule"},
    {1100, 1109, 0, 0, 0, 0, CmdChangeCabinet, "ChangeCabinet"},
    {1201, 1202, 0, 0, 0, 0, CmdNouveauModifie, "NouveauModifie"},
    {1203, 1203, C | E, 0, 0, 0, CmdSupprimePatient, "SupprimePatient"},
    {1205, 1205, 0, 0, 0, 0, CmdArchivePassword, "DesarchiveRadios"},
    {1613, 1613, 0, 0, 0, 0, CmdArchivePassword, "ArchiveRadios"},
    {1206, 1206, D | C, 23212, 0, 0, CmdSaisieValeursPatient, "ValeursPatient"},
    {1207, 1207, D | F, 23213, 0, 0, CmdCorrespondantsPatient, "CorrespondantsPatient"},
    {1208, 1208, STEP_D_KEEP, 23220, 0, 0, CmdCloture, "ClotureTraitement"},
    {1209, 1209, P | D | C, 23217, 0, 0, CmdListeRdv, "ListeRdvPatient"},
    {1210, 1210, P | D, 23216, 0, 0, CmdSaisieRdv, "SaisieRdvPatient"},
    {1211, 1211, P | C | R | FOK, 23214, 10, 0, NULL, "Imp10"},
    {1212, 1212, STEP_D_KEEP | F, 0, 0, 0, CmdSolde, "SoldeCompte"},
    {1222, 1222, 0, 0, 0, 0, CmdScanViewer, "ScanViewer"},
    {1237, 1237, 0, 0, 0, 0, CmdScanViewer, "ScanViewer2"},
    {1224, 1224, DH, 0, 0, 0, CmdStock, "Stock"},
    {1225, 1227, P | DH, 0, 0, 0, CmdStock, "Stock"},
    {1228, 1228, P, 0, 164, 0, NULL, "Imp164"},
    {1229, 1229, P, 0, 0, 0, CmdModuleEntry, "Sms39"},
    {1231, 1231, C | E, 0, 0, 0, CmdArchiveFiche, "ArchiveFiche"},
    {1232, 1232, C | E | T, 0, 0, 0, CmdDesarchiveFiche, "DesarchiveFiche"},
    {1233, 1234, 0, 0, 0, 0, CmdCartesLues, "CartesLues"},
    {1235, 1235, P | E | F, 0, 0, 0, CmdModuleEntry, "Web32"},
    {1236, 1236, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1238, 1238, P | ORDO | D | C | HM | R | T | F, 0, 0, 0, CmdOrdonnance14, "Ordonnance14"},
    {1301, 1301, C, 0, 0, 0, CmdImpression1301, "Imp5"},
    {1302, 1302, 0, 0, 0, 0, CmdImpression1302, "Imp7"},
    {1303, 1303, C | R | FOK, 23215, 11, 0, NULL, "Imp11"},
    {1304, 1304, P | C | F, 9020, 22, 0, NULL, "Imp22"},
    {1305, 1305, P | C | F, 9020, 22, 1, NULL, "Imp22"},
    {1306, 1306, P | C | R | F, 31536, 25, 0, NULL, "Imp25"},
    {1307, 1307, D | R, 23218, 0, 0, CmdImpressionFiche, "ImpressionFiche"},
    {1308, 1308, P | C | R | F, 11242, 16, 0, NULL, "Imp16"},
    {1309, 1309, D | R, 23218, 0, 0, CmdImpressionFiche, "BonExamen"},
    {1310, 1310, P | C | F, 9020, 21, 0, NULL, "Imp21"},
    {1311, 1311, P | D | F, 9018, 0, 0, CmdFacture, "FacturePatient"},
    {1401, 1401, P | C | R | F, 29466, 24, 0, NULL, "Imp24"},
    {1402, 1402, P | C | R | F, 0, 17, 0, NULL, "Imp17"},
    {1403, 1403, P | C | R | F, 0, 19, 0, NULL, "Imp19"},
    {1501, 1501, 0, 0, 0, 0, CmdAgendaCompta, "Comptabilite"},
    {1502, 1502, 0, 0, 0, 0, CmdIdentificationPS, "IdentificationPS"},
    {1503, 1503, C, 0, 14, 0, NULL, "Imp14"},
    {1504, 1504, C, 0, 20, 0, NULL, "Imp20"},
    {1507, 1507, C, 0, 113, 0, NULL, "Imp113"},
    {1509, 1509, 0, 0, 0, 0, CmdTableauDeBord, "TableauDeBord"},
    {1510, 1511, 0, 0, 0, 0, CmdModuleEntry, "StockSteri3"},
    {1515, 1515, 0, 0, 0, 0, CmdModuleEntry, "Stock26"},
    {1516, 1516, 0, 0, 0, 0, CmdProgramme, "Echo"},
    {1517, 1517, 0, 0, 0, 0, CmdDatasFlags, "DatasFlags"},
    {1518, 1518, 0, 0, 0, 0, CmdTalvoView, "TalvoView"},
    {1519, 1519, 0, 0, 188, 0, NULL, "Imp188"},
    {1520, 1520, 0, 0, 0, 0, CmdProgramme, "Indicateurs"},
    {1521, 1521, C, 0, 0, 0, CmdModuleEntry, "Manager94"},
    {1601, 1601, D, 19021, 0, 0, CmdFicheCabinet, "FicheCabinet"},
    {1602, 1602, D, 19117, 0, 0, CmdFichierCorrespondants, "FichierCorrespondants"},
    {1604, 1604, D, 19055, 0, 0, CmdValeursDefaut, "ValeursDefaut"},
    {1605, 1605, D | C, 19019, 0, 0, CmdMdpCabinet, "MdpCabinet"},
    {1606, 1606, D | C, 19171, 0, 0, CmdParmActe, "ParmActe"},
    {1608, 1608, D, 19056, 0, 0, CmdPolices, "PolicesImpression"},
    {1610, 1610, DH | F, 19194, 0, 0, CmdOptions, "Options"},
    {1611, 1611, DH | C, 0, 0, 0, CmdConfigRadios, "ConfigRadios"},
    {1612, 1612, DH | C, 0, 0, 0, CmdReindex, "Reindexation"},
    {1614, 1614, C, 0, 0, 0, CmdConfigAvancee, "ConfigAvancee"},
    {1615, 1615, HM, 0, 112, 0, NULL, "Imp112"},
    {1616, 1616, HM, 0, 0, 0, CmdImpModule147, "Imp147"},
    {1617, 1620, 0, 0, 0, 0, CmdModuleEntry, "Stock"},
    {1622, 1624, 0, 0, 0, 0, CmdModuleEntry, "Sterilisation"},
    {1625, 1627, 0, 0, 0, 0, CmdLiaisonWord, "LiaisonWord"},
    {1628, 1628, 0, 0, 0, 0, CmdUpdate, "MiseAJour"},
    {1629, 1629, C, 0, 0, 0, CmdCodePraticien2, "CodePraticien2"},
    {1630, 1630, 0, 0, 0, 0, CmdFinThread, "FinThread"},
    {1631, 1631, 0, 0, 0, 0, CmdIndexPatients, "IndexPatients"},
    {1632, 1634, 0, 0, 0, 0, CmdModuleEntry, "SmsWeb"},
    {1637, 1637, 0, 0, 0, 0, CmdModuleEntry, "Sms42"},
    {1650, 1650, 0, 0, 0, 0, CmdDidivo, "CodesCCAM"},
    {1651, 1651, 0, 0, 0, 0, CmdRdvHorsAgenda, "RdvHorsAgenda"},
    {1652, 1652, 0, 0, 0, 0, CmdServeurOnSite, "ServeurOnSite"},
    {1654, 1654, 0, 0, 0, 0, CmdLiensPayeurs, "LiensPayeurs"},
    {1655, 1655, 0, 0, 0, 0, CmdProgramme, "Rovororoza"},
    {1656, 1656, 0, 0, 0, 0, CmdRsp, "TraitementRSP"},
    {1701, 1701, 0, 0, 0, 0, CmdFermer, "Fermer"},
    {1902, 1902, DH, 0, 0, 0, CmdAPropos, "APropos"},
    {1904, 1904, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1905, 1905, C, 0, 0, 0, CmdAspect, "Aspect"},
    {1906, 1906, 0, 0, 0, 0, CmdProgramme, "Assistance"},
    {1907, 1907, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1908, 1908, 0, 0, 0, 0, CmdActualites, "Actualites"},
    {1909, 1910, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1911, 1911, 0, 0, 0, 0, CmdGrandePolice, "GrandePolice"},
    {1912, 1914, 0, 0, 0, 0, CmdNetPage, "ServicesEnLigne"},
    {1915, 1916, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1917, 1917, 0, 0, 0, 0, CmdDroitsEnLigne, "DroitsEnLigne"},
    {1918, 1918, 0, 0, 0, 0, CmdLecteurs, "LecteursPCSC"},
    {1919, 1919, 0, 0, 0, 0, CmdAdresseWeb, "AdresseWeb"},
    {1920, 1920, C, 0, 0, 0, CmdOrganismes, "Organismes"},
    {40001, 40001, C, 0, 0, 0, CmdConventions, "Conventions"},
    {CMD_LANCE_VX, CMD_LANCE_VX, 0, 0, 0, 0, CmdProgramme, "ProgrammeVx"},
};

const CommandEntry *FindCommand(int id)
{
  for (const CommandEntry &e : kCommands)
    if (id >= e.first && id <= e.last) return &e;
  return NULL;
}

/* Preamble, step 1: what a disabled main window lets through. */
bool AllowedWhileDisabled(int id) { return id == 108 || id == 119 || id == 1501 || id == CMD_RETOUR_COURRIERS; }

/* Preamble, step 3: the commands that never ask the practitioner password. */
bool ExemptFromPraticienPassword(int id)
{
  return (id >= IDM_CABINET_BASE && id <= IDM_CABINET_BASE + 9) || id == IDM_FICHE_CABINET || id == CMD_FERMER ||
         id == IDM_A_PROPOS;
}

/* 1 when the command may run. */
int Preamble(HWND mainWnd, int id)
{
  if (!IsWindowEnabled(mainWnd) && !AllowedWhileDisabled(id)) return 0;
  FrameState *fs = GetFrameState();
  fs->helpContext.mode = 1;
  fs->helpContext.topic = 0;
  if (!fs->praticienPasswordPending) return 1;
  if (!FlagCPraticien(0, CabinetCourant())) {
    fs->praticienPasswordPending = 0;
    return 1;
  }
  if (ExemptFromPraticienPassword(id)) return 1;
  if (!CheckPraticienPassword(mainWnd, CabinetCourant())) {
    LOG(INFO) << "hndl_Command : command " << id << " dropped, practitioner password refused";
    return 0;
  }
  fs->praticienPasswordPending = 0;
  return 1;
}

int RunCommand(const CommandEntry &e, CommandRun &run)
{
  int s = e.steps;
  if ((s & STEP_P) && !StepNeedsPatient()) return 0;
  if ((s & STEP_ORDO) && !LoadOrdoModule()) return 0;
  if (e.help) StepHelpTopic(e.help);
  StepBracketBegin(s);
  if (s & STEP_C) CloseMainPanes();
  if ((s & STEP_R) || ((s & STEP_R_PATIENT) && Patient() > 0)) StepReReadPatient(run.main);
  if (s & STEP_HELP_MODULE) StepHelpMode(-1);
  int answer = e.action ? e.action(run) : StepImp(run.main, e.imp, e.impArg);
  if (s & STEP_HELP_MODULE) StepHelpMode(1);
  if ((s & STEP_F) || ((s & STEP_F_OK) && answer)) StepReload();
  if (s & STEP_T) StepToolbar();
  StepBracketEnd(s);
  return answer;
}

}  // namespace

/* ---- Steps ---- */

HWND FichePatientWindow(void) { return GetAppHandles()->hPanes[APP_PANE_FICHE]; }

int StepNeedsPatient(void) { return NumPatientCourant() > 0; }

void StepReReadPatient(HWND mainWnd)
{
  int32_t n = NumPatientCourant();
  if (n <= 0) return;
  LoadPatientCourant(n);
  ReadClients2AndCheck(n);
  Vizova_SetCurrentPatient(mainWnd, n);
}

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
  if (steps & (STEP_D | STEP_DH | STEP_D_KEEP)) fs->captureAllowed = 1;
  if (steps & (STEP_D | STEP_DH)) fs->activeDialog = NULL;
}

void StepReload(void) { ReloadPatientCourant(1); }

void StepToolbar(void) { UpdatePatientToolbar(); }

void StepHelpTopic(int32_t topic) { GetFrameState()->helpContext.topic = topic; }

void StepHelpMode(int16_t mode) { GetFrameState()->helpContext.mode = mode; }

int StepImp(HWND mainWnd, int ordinal, INT_PTR a1) { return ordinal ? CallImpModule(mainWnd, ordinal, a1, 0, 0, 0) : 0; }

/* ---- The dispatch ---- */

CommandsState *GetCommandsState(void) { return &g_commands; }

void ResetCommandsState(void) { g_commands = CommandsState(); }

void ResetRdvNavigationTime(void) { g_commands.rdvNavigationTime = 0; }

void SetCommandProbe(CommandProbe probe) { g_probe = probe; }

const char *CommandHandlerName(int id)
{
  const CommandEntry *e = FindCommand(id);
  return e ? e->name : NULL;
}

uint16_t HeureToBCD(const uint8_t hm[2])
{
  return (uint16_t)(((hm[0] / 10) << 12) | ((hm[0] % 10) << 8) | ((hm[1] / 10) << 4) | (hm[1] % 10));
}

LRESULT hndl_Command(HWND mainWnd, WPARAM wp, LPARAM lp)
{
  int id = LOWORD(wp);
  const CommandEntry *e = FindCommand(id);
  if (!e) {
    if (g_probe) g_probe(id, NULL);
    return DefWindowProcA(mainWnd, WM_COMMAND, wp, lp);
  }
  if (!Preamble(mainWnd, id)) return 0;
  if (g_probe) {
    g_probe(id, e->name);
    return 0;
  }
  CommandRun run = {mainWnd, id, wp, lp, 0};
  RunCommand(*e, run);
  if (!run.keepFocus && IsWindow(mainWnd)) SetFocus(mainWnd);
  return 0;
}
