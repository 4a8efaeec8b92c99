/* Commands on the current patient: new and modified patient, validate and
 * cancel with PatientAvantEdition, delete, archive, the family dialog, the
 * card read, and the password-guarded archive and second-code commands. */
#include <windows.h>
#include <string.h>

#include <exception>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/shell/CommandSteps.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/Passwords.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

int CmdNouveauModifie(CommandRun &run)
{
  if (run.id == IDC_MAIN_MODIFIER && NumPatientCourant() <= 0) return 0;
  GetCommandsState()->patientAvantEdition = NumPatientCourant();
  CloseMainPanes();
  EnablePatientControls(0);
  GetFrameState()->captureAllowed = 0;
  ShowCartesLuesWindow(0);
  HWND form = FichePatientWindow();
  if (form)
    SendMessageA(form, WM_COMMAND, run.id == IDC_MAIN_NOUVEAU ? IDM_FICHE_CREATION : IDM_FICHE_MODIFICATION, 0);
  run.keepFocus = 1;
  return 1;
}

int CmdValideAnnule(CommandRun &run)
{
  CommandsState *cs = GetCommandsState();
  if (!Zeruda_IsItemUsable(run.main, IDC_MAIN_PATIENT)) {
    /* The form is being edited: it validates or cancels. */
    HWND form = FichePatientWindow();
    if (form) SendMessageA(form, WM_COMMAND, run.id, 0);
    if (run.id == IDC_MAIN_ANNULER) {
      int32_t before = cs->patientAvantEdition;
      if (before > 0) {
        LoadPatientCourant(before);
        ReadClients2AndCheck(before);
      } else {
        ResetPatientCourant();
      }
      RefreshPatientCourant(1);
    } else {
      Vizova_SetCurrentPatient(run.main, NumPatientCourant());
    }
    FreeMarques();
  }
  cs->patientAvantEdition = 0;
  return 1;
}

int CmdSupprimePatient(CommandRun &run)
{
  int32_t n = NumPatientCourant();
  AfficheRdvFiche(FichePatientWindow());
  int efface = 0;
  try {
    efface = efface_fiche();
  } catch (const std::exception &e) {
    /* The deletion gave everything back before it raised. */
    LOG(INFO) << "CmdSupprimePatient : " << e.what();
    MessageTexte(run.main, e.what(), MB_OK | MB_ICONSTOP);
  }
  if (efface) OrdoApi8(run.main, n);
  StepToolbar();
  Vizova_SetCurrentPatient(run.main, 0);
  return 1;
}

int CmdArchiveFiche(CommandRun &run)
{
  if (!ArchiveFiche()) return 0;
  Vizova_SetCurrentPatient(run.main, 0);
  AttribNewChamps(FichePatientWindow());
  StepToolbar();
  return 1;
}

int CmdDesarchiveFiche(CommandRun &run)
{
  DesarchiveFiche(run.main);
  Vizova_SetCurrentPatient(run.main, NumPatientCourant());
  AttribNewChamps(FichePatientWindow());
  RefreshPatientCourant(1);
  return 1;
}

int CmdFamille(CommandRun &run)
{
  int32_t before = NumPatientCourant();
  int chosen = ShowFamilleDialog(run.main);
  if (NumPatientCourant() != before) {
    if (!chosen && before > 0) LoadPatientCourant(before);
    ReloadPatientCourant(1);
    RefreshPatientCourant(1);
  }
  return chosen;
}

int CmdCarteVitale(CommandRun &run)
{
  GetCommandsState()->patientAvantEdition = NumPatientCourant();
  LitCarteVitaleFiche(run.main);
  return 1;
}

namespace {

/* 1 when the practice record's code (10 scrambled bytes) is empty or the
 * user typed it. */
int CodeAccepte(HWND mainWnd, const char scrambled[PASSWORD_LEN])
{
  char bytes[PASSWORD_LEN], code[PASSWORD_LEN + 1];
  memcpy(bytes, scrambled, PASSWORD_LEN);
  ConstW_Unscramble(bytes, PASSWORD_LEN);
  if (NormalisePassword(bytes, PASSWORD_LEN, code) == 0) return 1;
  return CheckCabinetPassword(mainWnd, code);
}

}  // namespace

int CmdArchivePassword(CommandRun &run)
{
  FrameState *fs = GetFrameState();
  fs->helpContext.mode = 2;
  fs->helpContext.topic = run.id == IDM_DESARCHIVER_RADIOS ? 14341 : 14346;
  CloseMainPanes();
  if (!CodeAccepte(run.main, fs->cabinets.current.cabinet.password)) return 0;
  fs->captureAllowed = 0;
  ShowCartesLuesWindow(0);
  if (run.id == IDM_DESARCHIVER_RADIOS) ShowUnarchiveDialog(run.main);
  else ShowArchiveDialog(run.main);
  fs->captureAllowed = 1;
  fs->activeDialog = NULL;
  return 1;
}

int CmdCodePraticien2(CommandRun &run)
{
  if (!CodeAccepte(run.main, GetFrameState()->cabinets.current.cabinet.code2)) return 0;
  return StepImp(run.main, 185, 0);
}
