/* Patient navigation from the main window: the patient search (101), the
 * previous and next appointment of the day (109, 110) walked from
 * RdvNavigationTime, and the previous and next patient (111, 112). */
#include <windows.h>

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/shell/CommandSteps.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainWnd.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/QuotesServices.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ChartIds.h"

namespace {

enum { RDV_SANS_PATIENT_ESSAIS = 100, QUESTIONNAIRE_AGE_MAX = 600 };

/* Step 2: the day's previous or next appointment with a patient. */
void StepRdvDuJour(HWND mainWnd, int next)
{
  CommandsState *cs = GetCommandsState();
  if (cs->rdvNavigationTime == 0) {
    SYSTEMTIME now;
    ClockLocalTime(&now);
    const uint8_t hm[2] = {(uint8_t)now.wHour, (uint8_t)now.wMinute};
    cs->rdvNavigationTime = HeureToBCD(hm);
  }
  int32_t patient = GetRdvSuivantDuJour(next, TodayPacked(), &cs->rdvNavigationTime, NULL, NULL, NULL, NULL, NULL, NULL);
  for (int i = 0; patient == 0 && cs->rdvNavigationTime != 0 && i < RDV_SANS_PATIENT_ESSAIS; i++)
    patient = GetRdvSuivantDuJour(next, TodayPacked(), &cs->rdvNavigationTime, NULL, NULL, NULL, NULL, NULL, NULL);
  if (patient <= 0) {
    LOG(INFO) << "StepRdvDuJour : no appointment of a patient " << (next ? "after" : "before") << " this one today";
    cs->rdvNavigationTime = 0;
    return;
  }
  if (Vizova_SetCurrentPatient(mainWnd, patient)) LoadPatientCourant(patient);
}

/* Step 5: the warning on an old medical questionnaire. */
void AlerteQuestionnaire(HWND mainWnd)
{
  if (ReadCabinetProfileInt(1, "QuesMedical", "AlerteFiche") != 1) return;
  int32_t date = Get_Last_Questionnaire(mainWnd, NumPatientCourant());
  if (date <= 0 || Qxtype_DateDifference(TodayPacked(), date) <= QUESTIONNAIRE_AGE_MAX) return;
  MessageIdAvecTitre(mainWnd, IDS_QUESTIONNAIRE_ANCIEN, MB_OK | MB_ICONSTOP);
}

}  // namespace

int CmdNavigation(CommandRun &run)
{
  FrameState *fs = GetFrameState();
  int32_t before = NumPatientCourant();
  int radioOpen = IsRadioSchemaOpen();
  RadioClosePatient();
  RemoveEmptyDocFolders();
  if (radioOpen) FermeRadioSchema();
  fs->captureAllowed = 0;
  SaveObservIfModified();
  EnableCartesLuesWindow(0);

  switch (run.id) {
  case IDM_RDV_PRECEDENT:
  case IDM_RDV_SUIVANT:
    StepRdvDuJour(run.main, run.id == IDM_RDV_SUIVANT);
    break;
  case IDM_PATIENT_PRECEDENT:
  case IDM_PATIENT_SUIVANT:
    ShowDevisListWindow(FALSE, run.main);
    if (run.id == IDM_PATIENT_PRECEDENT) PatientPrecedent();
    else PatientSuivant();
    break;
  default: {
    ShowDevisListWindow(FALSE, run.main);
    int follow = fs->options.changeCab;
    fs->options.changeCab = 0;
    RunRecherchePatient(run.main);
    fs->options.changeCab = follow;
  }
  }
  bool walk = run.id == IDM_RDV_PRECEDENT || run.id == IDM_RDV_SUIVANT;
  if (!walk && NumPatientCourant() != before && NumPatientCourant() > 0) AlerteQuestionnaire(run.main);

  int32_t n = NumPatientCourant();
  if (n > 0) ReadClients2AndCheck(n);
  RefreshPatientCourant(1);
  WarnObsoleteQuestionnaire();
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (radioOpen && n > 0 && chart) {
    RadioOpenPanel(chart);
    /* the pane was closed above, which unchecked the chart's button */
    SuitRadioSchema();
    InvalidateRect(GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL), NULL, TRUE);
  }
  if (n > 0) ShowPatientAlert();
  fs->captureAllowed = 1;
  EnableCartesLuesWindow(1);
  if (!walk) GetCommandsState()->rdvNavigationTime = 0;
  return 1;
}
