/* Commands that open the maker's modules and programs: the agenda and the
 * accounting, the letters, the imaging, the antecedents popup, the scan
 * viewers, the programs started, the online rights query, the web
 * addresses, the word-processor link and two program settings. */
#include <windows.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/StartProcess.h"
#include "C/shell/CommandSteps.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/UpdateThread.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientNetLink.h"
#include "C/patients/PatientsState.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/QXSCAN32/QXSCAN32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxvx/qxvx.h"
#include "res/ChartIds.h"
#include "res/MainIds.h"

namespace {

enum { TALWORD_LIAISON = 11034, TALWORD_MODELES = 11035, TALWORD_PUBLIPOSTAGE = 11041 };
enum { WORD_PARAM_MODE = 999, WORD_PARAM_DOSSIER = 982 };

int32_t Patient(void) { return NumPatientCourant(); }

/* A module window brought up: shown maximised or normal when iconic. */
void BringUp(HWND w, int maximise)
{
  BringWindowToTop(w);
  if (IsIconic(w)) ShowWindow(w, maximise ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  else ShowWindow(w, SW_SHOW);
  SetFocus(w);
}

/* A fixed-width name field trimmed into out. */
void Field(const char *field, int width, char *out, int size)
{
  int n = width < size - 1 ? width : size - 1;
  memcpy(out, field, n);
  out[n] = 0;
  for (int i = n - 1; i >= 0 && (out[i] == ' ' || out[i] == 0); i--) out[i] = 0;
}

}  // namespace

int CmdAgendaCompta(CommandRun &run)
{
  MainWindowState &m = GetFrameState()->main;
  bool agenda = run.id == IDC_MAIN_AGENDA;
  DWORD &thread = agenda ? m.agendaThreadId : m.comptaThreadId;
  if (thread) {
    HWND w = FindWindowA(agenda ? "QXAGENDA" : "COMPTA", NULL);
    if (w) {
      char etat[8] = "0";
      if (agenda) ReadProfileString("Agenda", "Etat", etat, sizeof etat);
      BringUp(w, agenda && strcmp(etat, "1") == 0);
      run.keepFocus = 1;
    }
    return 1;
  }
  thread = agenda ? StartAgendaLoader(run.main) : StartComptaLoader(run.main);
  return thread != 0;
}

int CmdCourriers(CommandRun &run)
{
  if (Vizova_LettersMode(0) > 0) {
    Vizova_SetParameter(WORD_PARAM_MODE, "2");
    char value[8] = "";
    if (Vizova_WordLinkValue(value, 5)) {
      char folder[MAX_PATH];
      const char *data = Vizova_DataDir();
      snprintf(folder, sizeof folder, "%sWORD\\CAB%d\\TALVO\\", data ? data : "", CabinetCourant());
      Vizova_SetParameter(WORD_PARAM_DOSSIER, DirectoryExists(folder) ? folder : "DEFAULT");
    }
    char line[256] = "";
    Vizova_WordLinkCommand(line, 255);
    Vizova_PrepareDocument();
    if (line[0]) WinExec(line, SW_SHOWNORMAL);
    return 1;
  }
  HWND w = FindWindowA("COURRIER", NULL);
  if (w) {
    BringUp(w, 0);
    run.keepFocus = 1;
    return 1;
  }
  MainWindowState &m = GetFrameState()->main;
  m.lettersModule = Zeruda_LoadLibrary("COUR32.DLL");
  if (!m.lettersModule) return StepNothingDone(run, "COUR32.DLL is not installed");
  typedef int(WINAPI * CourEntry)(int, int, int, int);
  CourEntry entry = (CourEntry)(void *)GetProcAddress(m.lettersModule, MAKEINTRESOURCEA(1));
  if (entry) entry(0, 0, 0, 5);
  FreeLibrary(m.lettersModule);
  m.lettersModule = NULL;
  return 1;
}

int CmdImagerie(CommandRun &run)
{
  if (!UsesExternalImagingProgram() && run.id != IDM_IMAGERIE_EXTERNE) {
    InitBoucheMain(1);
    HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
    if (chart && !IsRadioSchemaOpen()) PostMessageA(chart, WM_COMMAND, IDC_BOUCHE_RADIOS, 0);
    return 1;
  }
  if (run.id == IDM_IMAGERIE_EXTERNE && IsXraySensorLoaded()) {
    CloseXrayDevice();
    GetFrameState()->main.xrayReopenPending = 1;
  }
  int index = ImagingProgramIndex(run.id, ExternalImagingProgram());
  const CLIENTW *c = ClientCourant();
  char nom[81], prenom[81], name[256];
  const NomsPatient noms = ChoisitNomsPatient(run.main, c, IndexCourant());
  Field(noms.nom, noms.largeur, nom, sizeof nom);
  Field(noms.prenom, noms.largeur, prenom, sizeof prenom);
  JoinNomPrenom(nom, (int)strlen(nom), prenom, (int)strlen(prenom), name);
  char flag = GetFrameState()->cabinets.current.cabinet.optionFlag == 'O' ? 'O' : 'N';
  char line[512];
  if (!BuildImagingCommandLine(ImagingProgramName(index), c->numero, flag, name, line, sizeof line)) return 0;
  WinExec(line, SW_SHOW);
  return 1;
}

/* An item of a popup menu, its text from the string table. */
static void AppendResItem(HMENU menu, UINT id, UINT textId)
{
  char text[96];
  LoadResString(textId, text, sizeof text);
  AppendMenuA(menu, MF_STRING, id, text);
}

int CmdAntecedents(CommandRun &run)
{
  StepBracketBegin(STEP_D);
  CloseMainPanes();
  StepHelpMode(-1);
  StepReReadPatient(run.main);
  HMENU menu = CreatePopupMenu();
  AppendResItem(menu, IDM_ANT_INTOLERANCES, IDS_ANT_INTOLERANCES);
  AppendResItem(menu, IDM_ANT_QUESTIONNAIRE, IDS_ANT_QUESTIONNAIRE);
  AppendResItem(menu, IDM_ANT_APECS, IDS_ANT_APECS);
  AppendResItem(menu, IDM_ANT_TRAITEMENTS, IDS_ANT_TRAITEMENTS);
  AppendResItem(menu, IDM_ANT_ORDONNANCES, IDS_ANT_ORDONNANCES);
  HMODULE vidal = Zeruda_LoadLibrary("vidalhelper.dll");
  if (vidal) {
    FreeLibrary(vidal);
    AppendResItem(menu, IDM_ANT_PHYSIO, IDS_ANT_PHYSIO);
  }
  RECT r = {0, 0, 0, 0};
  Zeruda_ItemRect(run.main, IDC_MAIN_ANTECEDENTS, &r);
  int choice = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.bottom, 0, run.main, NULL);
  DestroyMenu(menu);
  int32_t p = Patient();
  switch (choice) {
  case IDM_ANT_INTOLERANCES: OrdoApi4(run.main, p); break;
  case IDM_ANT_PHYSIO: OrdoApi17(run.main, p); break;
  case IDM_ANT_TRAITEMENTS: OrdoApi19(run.main, p); break;
  case IDM_ANT_QUESTIONNAIRE:
    PatientsRefreshNetComponent();
    OrdoApi18(run.main, p);
    break;
  case IDM_ANT_ORDONNANCES:
    WriteProfileSetting("Ordonnance", "ActiverOrdoPatient", "1");
    OrdoApi3(run.main, p);
    break;
  case IDM_ANT_APECS: ManagerFormulaireApecs(CabinetCourant(), p); break;
  }
  ReloadPatientCourant(1);
  StepHelpMode(1);
  StepToolbar();
  StepBracketEnd(STEP_D);
  return 1;
}

int CmdScanViewer(CommandRun &run)
{
  bool second = run.id == IDM_DOCUMENTS_SCANNES;
  HWND &viewer = GetAppHandles()->hPanes[second ? APP_PANE_SCAN2 : APP_PANE_SCAN1];
  if (!viewer || !IsWindow(viewer)) {
    /* The display flag of the controls library's styles 0 and 1 (the only
     * ones this library has), with the record's 16-bit field at 164. */
    int flags = QXSCAN_FLAG_STYLE | ClientCourant()->mot164;
    const char *data = Vizova_DataDir();
    viewer = second ? Qxscan_CreateViewer2(run.main, data, Patient(), flags)
                    : Qxscan_CreateViewer(run.main, data, Patient(), flags);
  }
  if (!viewer) return StepNothingDone(run, "the scanning library opened no viewer");
  ShowWindow(viewer, SW_SHOW);
  SetFocus(viewer);
  run.keepFocus = 1;
  return 1;
}

int CmdProgramme(CommandRun &run)
{
  char line[MAX_PATH + 64];
  switch (run.id) {
  case IDM_ECHO: {
    char folder[260] = "C:\\Program Files\\Echo\\Echo";
    if (!Vizova_ExternalViewerFolder(folder, sizeof folder)) return StepNothingDone(run, "no folder for Echo.jar");
    char jar[MAX_PATH + 16];
    snprintf(jar, sizeof jar, "%s\\Echo.jar", folder);
    if (!Vizova_FileExists(jar)) return StepNothingDone(run, "Echo.jar is not installed");
    return StartProcess("javaw -jar -Xms1024m -Xmx1024m Echo.jar", folder);
  }
  case IDM_MORLIND:
  case IDM_ROVOROROZA:
    snprintf(line, sizeof line, "%s %d", run.id == IDM_MORLIND ? "Morlind.exe" : "Rovororoza2018.exe",
             CabinetCourant());
    return StartProcess(line, NULL);
  case IDM_ASSISTANCE: {
    const char *dir = Vizova_ProgramDir();
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%sISL Light Client.exe", dir ? dir : "");
    if (!dir || !Vizova_FileExists(path) || !BuildQuotedCommandLine("explorer ", path, line, sizeof line))
      return StepNothingDone(run, "ISL Light Client.exe is not installed");
    return StartProcess(line, NULL);
  }
  case IDM_COMPOSANT_CARTES: {
    char path[MAX_PATH];
    if (!GetVxExePath(path, sizeof path) || !BuildQuotedCommandLine("", path, line, sizeof line))
      return StepNothingDone(run, "the card component's program is not installed");
    return WinExec(line, SW_SHOW) > 31;
  }
  }
  return 0;
}

int CmdDroitsEnLigne(CommandRun &run)
{
  int practice = CabinetCourant();
  TableCPSReadByCabinet *table = TableCPSReadByCabinet::getInstance();
  if (!table->IsCPSRead(practice - 1)) {
    LOG(INFO) << "hndl_Command : First CPS use for this cabinet = " << practice << " : need to read CPS";
    if (!table->RelireCPS(NULL, practice)) return 0;
  }
  return AppelADRiManuelEtSauvegarde(run.main, Patient(), 0);
}

int CmdAdresseWeb(CommandRun &run)
{
  const char *key = NULL;
  switch (run.id) {
  case IDM_DMP: key = "DossierMedical"; break;
  case IDM_SITE_WEB: key = "SiteWeb"; break;
  case IDM_FAQ: key = "Faq"; break;
  case IDM_ACTUALITES: key = "Actualites"; break;
  case IDM_PORTAIL_ASSURANCE: key = "PortailPS"; break;
  case IDM_CONDITIONS_VENTE: key = "ConditionsVente"; break;
  case IDM_DONNEES_PERSONNELLES: key = "DonneesPersonnelles"; break;
  case IDM_NOTICE: key = "NoticeLogiciel"; break;
  default: return 0;
  }
  char address[1024] = "";
  ReadProfileString("Adresses", key, address, sizeof address);
  if (!address[0]) {
    LOG(INFO) << "hndl_Command : no address \"" << key << "\" in section [Adresses]";
    return 0;
  }
  return OpenWebAddress(address);
}

int CmdLiaisonWord(CommandRun &run)
{
  HWND link = Vizova_WordLinkWindow(run.main);
  if (!link) {
    char text[96], title[32];
    LoadResString(IDS_LIAISON_WORD_ABSENTE, text, sizeof text);
    LoadResString(IDS_TITRE_ERREUR, title, sizeof title);
    QxMsg_Box(run.main, text, title, MB_OK | MB_ICONEXCLAMATION, 0);
    return 0;
  }
  UINT msg = run.id == IDM_LIAISON_WORD   ? TALWORD_LIAISON
             : run.id == IDM_MODELES_WORD ? TALWORD_MODELES
                                          : TALWORD_PUBLIPOSTAGE;
  SendMessageA(link, msg, (WPARAM)run.main, 0);
  return 1;
}

int CmdUpdate(CommandRun &run)
{
  UpdateThreadParams *p = NewUpdateParams(run.main, 0);
  if (!p) return 0;
  DWORD id = StartUpdateThread(p);
  if (!id) return 0;
  GetFrameState()->main.updateThreadId = id;
  return 1;
}

int CmdActualites(CommandRun &run)
{
  char value[8] = "1";
  ReadProfileString("TALVOBIQ", "ActiverActualites", value, sizeof value);
  bool on = value[0] == '1';
  UINT question = on ? IDS_ACTUALITES_DESACTIVER : IDS_ACTUALITES_ACTIVER;
  if (MessageIdAvecTitre(run.main, question, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  WriteProfileSetting("TALVOBIQ", "ActiverActualites", on ? "0" : "1");
  return 1;
}

int CmdGrandePolice(CommandRun &run)
{
  char value[8] = "0";
  ReadProfileString("Options", "GrandePolice", value, sizeof value);
  WriteProfileSetting("Options", "GrandePolice", strcmp(value, "0") == 0 ? "1" : "0");
  MessageIdAvecTitre(run.main, IDS_GRANDE_POLICE, MB_OK | MB_TASKMODAL);
  return 1;
}
