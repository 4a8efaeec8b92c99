/* Start-up, message loop and shut-down of the program. Every step is
 * announced in the log by its name before it runs. */
#include "C/shell/Startup.h"

#include <windows.h>
#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/ActsServices.h"
#include "C/care/CareServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/LogSetup.h"
#include "C/frame/MsgBox.h"
#include "C/shell/Cabinets.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainToolbar.h"
#include "C/shell/MainWnd.h"
#include "C/shell/MessageLoop.h"
#include "C/shell/ModuleLinks.h"
#include "C/shell/PatientRefresh.h"
#include "C/shell/SmartTalvo.h"
#include "C/shell/StartupChecks.h"
#include "C/shell/StartupText.h"
#include "C/shell/UpdateThread.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxnet/qxnet.h"
#include "maker/TaToKernelWrap/TaToKernelWrap.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

namespace {

// Brings the program up in a fixed order, runs its message loop and then closes its modules. The
// early checks leave TalvoRun directly with an exit code; from the start-up picture on, a failure
// goes through Stop, which also frees the resource library and ends COM support. Steps hand their
// results on through the frame state and the application handles. The main window needs the loaded
// resources, the registered classes and the practice data, and the manager gets its event sink
// only once that window exists.
void Step(const char *name) { LOG(INFO) << "WinMain : " << name; }

/* What a stop from the start-up picture on releases. */
int Stop(int code)
{
  AppHandlesT *app = GetAppHandles();
  // When no library could be loaded the program's own instance stands in for it, and that one must
  // not be freed.
  if (app->hResInst && app->hResInst != app->hInst) FreeLibrary(app->hResInst);
  app->hResInst = app->hInst;
  TermActiveXSupport();
  LOG(INFO) << "WinMain : start-up stopped, code " << code;
  return code;
}

/* "forcesms" under HKLM "SOFTWARE\Talvo\Talvo": set only by the exact text "1". */
int ForceSms(void)
{
  char value[16] = "";
  DWORD size = sizeof value - 1;
  // A missing value, one of another type such as a DWORD 1, or a text too long for the buffer
  // makes the call fail and counts as not set.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Talvo\\Talvo", "forcesms", RRF_RT_REG_SZ, NULL, value, &size) !=
      ERROR_SUCCESS)
    return 0;
  return strcmp(value, "1") == 0;
}

}  // namespace

void OneTimeFeeCorrections(HWND owner)
{
  char done[8] = "";
  // The empty default leaves the first byte 0 when the mark was never written, so the corrections
  // run.
  Zeruda_ReadPracticeProfile("Mise_à_jour_tarifs", "Maj_01092018", "", done, sizeof done,
                             ZERUDA_PROFILE_ALL_PRACTICES);
  if (done[0] != 'O') {
    LOG(INFO) << "Tarification CCAM v54 : gèrer la baisse de tarif";
    // Both calls are made before either result is tested. If one fails, the next start repeats
    // both, including the one that had worked.
    int a = MajTarifActeParCode(owner, "HBQK002", 2000, 2128);
    int b = MajTarifActeParCode(owner, "LAQK027", 6900, 7266);
    /* Marked done only when both corrections ran: otherwise the next start tries again. */
    if (a && b)
      Zeruda_WritePracticeProfile("Mise_à_jour_tarifs", "Maj_01092018", "O", ZERUDA_PROFILE_ALL_PRACTICES);
  }
  // These two lie outside the mark and run at every start that gets this far, so they must stay
  // repeatable.
  AjoutCodeSecuAuxCabinets(owner, "RQD", 0, 0, 0, DateTextToPacked("01/01/2021"), 500);
  AjoutCodeSecuAuxCabinets(owner, "VAC", 0, 0, 0, DateTextToPacked("23/02/2021"), 2500);
}

int ResourceLibraryChoices(int appearance, const char *out[2])
{
  if (appearance == 0 || appearance == 1) {
    out[0] = "qxres032.dll";
    out[1] = "qxres32.dll";
    return 2;
  }
  // out[1] is left unset here; the caller may read only as many entries as the returned count.
  out[0] = "qxres32.dll";
  return 1;
}

HINSTANCE LoadResourceLibrary(int appearance, HINSTANCE program, HMODULE (*load)(const char *), int *pictoImages)
{
  const char *choices[2];
  int n = ResourceLibraryChoices(appearance, choices);
  for (int i = 0; i < n; i++) {
    HMODULE lib = load(choices[i]);
    if (lib) {
      *pictoImages = (n == 2 && i == 0);
      // The picture flag is 1 only for the new-look library. Appearance 0 with "qxres032.dll"
      // missing loads the second choice and gives 0; appearance 5 has a single choice and gives 0
      // as well.
      return (HINSTANCE)lib;
    }
  }
  *pictoImages = 0;
  OutputDebugStringA(" hResInst < 32");
  return program;
}

int MainShowCommand(int given, int screenWidth, int restoredPlacement)
{
  // The width is compared for equality: 640 maximizes, while 800 keeps the command given unless a
  // placement was restored.
  if (screenWidth == 640 || restoredPlacement) return SW_MAXIMIZE;
  return given;
}

int TalvoRun(HINSTANCE inst, int showCmd)
{
  FrameState *fs = GetFrameState();
  AppHandlesT *app = GetAppHandles();
  app->hInst = inst;
  // Has to precede the first log line, since each later step announces itself there.
  SetupLogging("Talvo.exe", NULL);
  LOG(INFO) << "  ---   Talvo";
  /* Record errors are reported by the frame; every upward link is
   * installed before the first window. */
  BtrSetErrorReport(ErrBtrv);
  InstallModuleLinks();
  Step("Check XTalvo");
  TalvoManager *manager = GetTalvoManager();
  // Two facts are kept apart. xTalvoOK chooses between the manager's start-up picture and the
  // local one; a manager whose service is not running is still contacted and given the event sink
  // further on.
  int xTalvoOK = manager && manager->IsServiceRunning();
  fs->main.xTalvoOK = xTalvoOK;
  if (xTalvoOK) LOG(INFO) << "WinMain : XTalvo OK";
  else LOG(ERROR) << "WinMain : XTalvo KO";

  Step("Check multiple instances");
  // From here to the start-up picture the returns bypass Stop: the resource library is not loaded
  // yet, so there is none to free.
  if (!CheckSingleInstance(ProductCaption)) return TALVO_EXIT_OK;
  if (CheckUpdateInProgress()) {
    LOG(ERROR) << "WinMain : Update is in progress. Can't open Talvo";
    StartupMessage(IDS_MAJ_EN_COURS, IDS_TITRE_TALVO, MB_OK | MB_ICONEXCLAMATION);
    return TALVO_EXIT_OK;
  }
  Step("Check OS for Vista or +");
  if (!Zeruda_IsVistaOrLater()) {
    StartupMessage(IDS_WINDOWS_XP, IDS_TITRE_TALVO, MB_OK | MB_ICONERROR);
    return TALVO_EXIT_OK;
  }
  Step("Change Windows message filter");
  ChangeWindowMessageFilterForAdmin();
  SetWaitCursor();
  Step("ADD7 Compatibility RF");
  if (!CheckInterfaceVersions()) return TALVO_EXIT_CHECKS;
  Step("Check compatibility tiff <-> jpeg");
  if (!CheckJpegCompatibility()) return TALVO_EXIT_CHECKS;
  Step("Check ActiveX support");
  if (!CheckActiveXSupport(inst)) return TALVO_EXIT_CHECKS;
  Step("Init controls");
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
  InitCommonControlsEx(&icc);
  const char *version = Vizova_LibraryVersion();
  LOG(INFO) << "WinMain : QXVer version = " << (version ? version : "");
  Step("Check update");
  if (!StartUpdateCheck()) return TALVO_EXIT_CHECKS;
  app->hInst = inst;
  // Set before the first call of Stop, which compares the two handles and then finds no library to
  // free.
  app->hResInst = inst;
  Step("Check DarudAroreze");
  if (manager) manager->Contact(1, 0);
  if (!StartupScreen(xTalvoOK, 1)) return Stop(TALVO_EXIT_OK);
  const char *programDir = Vizova_ProgramDir();
  // Relative file names used from here on are resolved in the program's folder, whatever folder it
  // was started from.
  if (programDir) SetCurrentDirectoryA(programDir);

  Step("Load resources");
  int pictoImages = 0;
  app->hResInst = LoadResourceLibrary(Qctrl_DisplayStyle(), inst, Zeruda_LoadLibrary, &pictoImages);
  fs->main.pictoImagesEnabled = pictoImages;

  Step("Register classes");
  // Windows cannot create a dialog whose class is unknown, so this comes before the main dialog.
  if (RegisterAppClasses() != 0) {
    // The start-up picture is taken down first, so that it does not stay on screen with the
    // message.
    StartupScreen(xTalvoOK, 0);
    StartupMessage(IDS_REGISTER_CLASSES, IDS_TITRE_TALVO, MB_OK | MB_ICONSTOP);
    return Stop(TALVO_EXIT_CHECKS);
  }
  Step("Check data initialization");
  if (!InitCabinets(0)) {
    StartupScreen(xTalvoOK, 0);
    return Stop(TALVO_EXIT_CHECKS);
  }
  SetContratsCabinets();
  OneTimeFeeCorrections(app->hMainWnd);

  Step("Check servers.register");
  GetServersRegisterContent();
  Step("Init Vidal");
  if (LoadOrdoModule()) OrdoApi7(NULL, 0);
  Step("Start TalvoTph");
  StartSmsClient();
  MigratePhotosPatient();

  Step("Create main dialog");
  // No dialog procedure is passed: messages go to the window procedure of the registered class.
  // The template comes from the resource library, or from the program itself when none was loaded.
  HWND main = CreateDialogParamA(app->hResInst, MAKEINTRESOURCEA(IDD_MAIN), NULL, NULL, 0);
  if (!main) {
    LOG(ERROR) << "WinMain : CreateWindow Main failed, error " << GetLastError();
    StartupScreen(xTalvoOK, 0);
    char text[64];
    StartupText(IDS_CREATEWINDOW_MAIN, text, sizeof text);
    StartupMessageText(text, "", MB_OK | MB_ICONEXCLAMATION);
    return Stop(TALVO_EXIT_NO_WINDOW);
  }
  app->hMainWnd = main;
  if (!InitMainWindow(0, xTalvoOK)) {
    // The window goes before Stop frees the library its template came from.
    DestroyWindow(main);
    StartupScreen(xTalvoOK, 0);
    return Stop(TALVO_EXIT_OK);
  }
  /* The main window's initialisation leaves the practitioner password to
   * ask at the first command. */
  fs->praticienPasswordPending = 1;
  fs->cabinets.stockFirstSwitch = 1;
  int deviceType = LoadXrayDeviceConfig();
  // The argument is 0 only for device type 8 without the registry setting: type 8 with "1" gives
  // 1, and so does type 3. The device configuration must therefore be loaded first.
  SmsApi49(ForceSms() || deviceType != 8);
  Step("Check XSms");
  if (!IsSmsApiAvailable()) {
    // Without the SMS service these commands are removed from the menu, so they cannot be chosen
    // there; the start-up itself goes on.
    const UINT sms[] = {1229, 1230, 1632, 1637};
    for (UINT id : sms) DeleteMenu(app->hMainMenu, id, MF_BYCOMMAND);
    LOG(ERROR) << "WinMain : XSms KO";
  } else {
    LOG(INFO) << "WinMain : XSms OK";
  }
  /* The sink knows the main window before the manager can call it. */
  GetTalvoEvents().SetMainWindow(main);
  if (manager) manager->RegisterEvents(&GetTalvoEvents());

  Step("Init main dialog");
  RunMainInitDialog(main);
  ApplyStartupCabinet(main);
  Step("Init data radios");
  RadioModuleInit();
  OpenXrayDevice();

  // The property is a one-time mark of a restored placement: it is read into a local and then
  // removed, and its value does not matter, only its presence.
  int restored = GetPropA(main, MAKEINTATOM(0x1011)) != NULL;
  if (restored) RemovePropA(main, MAKEINTATOM(0x1011));
  int show = MainShowCommand(showCmd, GetSystemMetrics(SM_CXSCREEN), restored);
  AxAssistantBiblioCCAMManager &assistant = AssistantBiblioCCAM();
  if (assistant.IsAssistantCreated() && !assistant.IsWindowVisible())
    assistant.InitTalvoAssistant(main, Vizova_CurrentPractice(), atoi(Vizova_CurrentPatientText()), 0, NULL, NULL,
                                 "", GetDestinationSaisieActe(), 0);
  StartupScreen(xTalvoOK, 0);
  // An exception from the manager is swallowed here: the program is ready by now and opens without
  // it.
  try {
    if (manager) manager->AfterStart();
  } catch (...) {
  }

  Step("Show main dialog");
  // The show command is applied only now, after the initialisation and the closing of the start-up
  // picture, so the user meets a filled window.
  ShowWindow(main, show);
  UpdateMainCaption(main);
  InvalidateRect(main, NULL, FALSE);
  UpdateWindow(main);
  Zeruda_EnableWindow(main, 1);
  SetForegroundWindow(main);
  SetFocus(main);
  SignalMainProgramStart();
  Step("Check clie3Indx file");
  Dedod_CheckPatientIndex(GetActiveWindow(), 1, 0);
  Step("Start main loop");
  HACCEL accel = LoadAcceleratorsA(app->hResInst, MAKEINTRESOURCEA(IDR_ACCEL_MAIN));
  // Returns when the program is to end; what follows is the shut-down.
  RunMessageLoop(accel);

  LOG(INFO) << "Talvo stop";
  RadioModuleTerm();
  TermMainResources();
  TermSmsApi();
  TermWebApi();
  Qxbtt_Shutdown27();
  Qxbtt_Shutdown28();
  Qxbtt_Shutdown25();
  KernelWrap().CommStop();
  TermActiveXSupport();
  // Comes last, so that a new instance is refused until the modules and COM support above have
  // been closed.
  CloseSingleInstance();
  return TALVO_EXIT_OK;
}
