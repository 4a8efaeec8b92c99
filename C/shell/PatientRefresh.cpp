/* The current-patient refresh and reload, the enabling of the main panes,
 * the focus walk among them and the layout forwarders. */
#include "C/shell/PatientRefresh.h"

#include <string.h>

#include "C/care/CareServices.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Pending.h"
#include "C/frame/Profile.h"
#include "C/shell/MainServices.h"
#include "C/shell/PelmarManager.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

PatientRefreshProbe g_probe;

/* Scan viewers follow the patient through their command 4 (lParam: the number). */
enum { SCAN_CMD_PATIENT = 4 };
/* The teeth handed to the assistant: at most 50 characters. */
enum { ASSISTANT_DENTS_LEN = 50 };

HWND Pane(int pane) { return GetAppHandles()->hPanes[pane]; }

/* The messaging bridge is told the current patient (none: a null record). */
void StepMessagerie(void)
{
  const CLIENTW *c = NumPatientCourant() > 0 ? ClientCourant() : NULL;
  PatientRefreshCall("CPelmarManager", NumPatientCourant(), [c] {
    ExternalSoftware::Interface::CPelmarManager bridge;
    bridge.NewPatient(c);
    bridge.AutoSelect(c);
    return 1;
  });
}

void StepFermeRadios(void)
{
  PatientRefreshCall("RadioClosePatient", 0, [] { return RadioClosePatient(); });
  if (Pane(APP_PANE_SCHEMA) && PatientRefreshCall("IsRadioSchemaOpen", 0, [] { return IsRadioSchemaOpen(); }))
    PatientRefreshCall("FermeRadioSchema", 0, [] {
      FermeRadioSchema();
      return 1;
    });
}

void StepFiche(void)
{
  HWND form = Pane(APP_PANE_FICHE);
  PatientRefreshCall("ResetFicheListSelections", 0, [form] {
    ResetFicheListSelections(form);
    return 1;
  });
  PatientRefreshCall("AttribNewChamps", 0, [form] { return AttribNewChamps(form); });
}

/* The observations window reads the patient's observation again, or closes
 * when the table does not open. */
void StepObservations(void)
{
  HWND obs = Pane(APP_PANE_OBSERV);
  if (!obs) return;
  if (PatientRefreshCall("OpenObservFile", 0, [] { return OpenObservFile(); })) {
    PatientRefreshCall("ReadObservPatient", 0, [] { return ReadObservPatient(); });
    PatientRefreshCall("CloseObservFile", 0, [] {
      CloseObservFile();
      return 1;
    });
  } else {
    PostMessageA(obs, WM_CLOSE, 0, 0);
  }
}

void StepScans(int32_t n)
{
  const int viewers[] = {APP_PANE_SCAN1, APP_PANE_SCAN2};
  for (int v : viewers) {
    HWND w = Pane(v);
    if (w && IsWindow(w)) SendMessageA(w, WM_COMMAND, SCAN_CMD_PATIENT, (LPARAM)n);
  }
}

void StepOuvreRadios(int32_t n)
{
  if (!Pane(APP_PANE_SCHEMA)) return;
  PatientRefreshCall("RadioOpenPatient", n, [n] { return RadioOpenPatient(n, 0); });
  PatientRefreshCall("MajControleRadioSchema", 0, [] {
    MajControleRadioSchema();
    return 1;
  });
}

/* The observations window opens by itself for a patient with observations
 * when every patient's alert is asked for or the patient's own alert comes
 * from the observations ('2', or '3' for both); otherwise it goes. */
void StepAlerteObservations(int32_t n)
{
  int has = n > 0 && PatientRefreshCall("HasObservPatient", 0, [] { return HasObservPatient(); });
  char etat = ClientCourant()->etatAlerte;
  int alerte = has && (ReadProfileInt("Observations", "ObsAlerte") != 0 || etat == '2' || etat == '3');
  PatientRefreshCall("ShowObservWindow", alerte, [alerte] {
    ShowObservWindow(alerte);
    return 1;
  });
}

/* The patient's category for the assistant: 10 low-income cover, 20 a
 * patient for whom the rights library's ACS test holds, else 0. */
int StatutPatientAssistant(void) { return TALVO_PENDING("StatutPatientAssistant"); }

/* The rights library's clean-up of the teeth text (its ordinal 1155, with a blank). */
void NettoieTexteDents(char *) { TALVO_PENDING("DEDOD32 1155"); }

void StepAssistant(void)
{
  AxAssistantBiblioCCAMManager &assistant = AssistantBiblioCCAM();
  if (!PatientRefreshCall("AssistantBiblioCCAM::IsWindowVisible", 0,
                          [&assistant] { return assistant.IsWindowVisible() ? 1 : 0; }))
    return;
  char teeth[ASSISTANT_DENTS_LEN + 1] = "", present[ASSISTANT_DENTS_LEN + 1] = "",
       dropped[ASSISTANT_DENTS_LEN + 1] = "";
  GetTexteDentsSelectionnees(teeth, sizeof teeth);
  teeth[ASSISTANT_DENTS_LEN] = 0;
  NettoieTexteDents(teeth);
  FiltreDentsPresentes(teeth, present, dropped, sizeof present, 1);
  HWND main = GetAppHandles()->hMainWnd;
  int32_t n = NumPatientCourant();
  PatientRefreshCall("AssistantBiblioCCAM::InitTalvoAssistant", n, [&] {
    return assistant.InitTalvoAssistant(main, CabinetCourant(), n, StatutPatientAssistant(), NULL, NULL, present,
                                        GetDestinationSaisieActe(), 0);
  });
}

}  // namespace

void SetPatientRefreshProbe(PatientRefreshProbe probe) { g_probe = probe; }
PatientRefreshProbe GetPatientRefreshProbe(void) { return g_probe; }

void RefreshPatientCourant(int flags)
{
  HWND main = GetAppHandles()->hMainWnd;
  int32_t n = NumPatientCourant();
  StepMessagerie();
  StepFermeRadios();
  StepFiche();
  if (flags) Vizova_SetCurrentPatient(main, n);
  PatientRefreshCall("ActualiseSchemaPatient", 0, [] {
    ActualiseSchemaPatient();
    return 1;
  });
  StepObservations();
  StepScans(n);
  StepOuvreRadios(n);
  if (flags) PatientRefreshCall("FollowPatientCabinet", 0, [] { return FollowPatientCabinet(); });
  /* The practice follow-up may have changed the patient's practice, never the patient. */
  n = NumPatientCourant();
  PatientRefreshCall("EnablePatientControls", n > 0, [n] { return EnablePatientControls(n > 0); });
  PatientRefreshCall("UpdatePatientToolbar", 0, [] { return UpdatePatientToolbar(); });
  StepAlerteObservations(n);
  StepAssistant();
}

void ReloadPatientCourant(int flags)
{
  int32_t n = NumPatientCourant();
  if (n <= 0) return;
  LoadPatientCourant(n);
  ReadClients2AndCheck(n);
  if (flags) {
    HWND form = Pane(APP_PANE_FICHE);
    PatientRefreshCall("AttribNewChamps", 0, [form] { return AttribNewChamps(form); });
    RefreshPatientCourant(1);
  }
  Vizova_SetCurrentPatient(GetAppHandles()->hMainWnd, NumPatientCourant());
}

void LockMainPanes(int lock)
{
  Zeruda_EnableWindow(GetAppHandles()->hMainWnd, !lock);
  const int panes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
  for (int p : panes)
    if (Pane(p)) Zeruda_EnableWindow(Pane(p), !lock);
}

void FocusNextMainPane(HWND window)
{
  if (!window) return;
  AppHandlesT *app = GetAppHandles();
  HWND targets[] = {app->hMainWnd, Pane(APP_PANE_HISTO), Pane(APP_PANE_SCAN1), Pane(APP_PANE_SCAN2),
                    Pane(APP_PANE_SCHEMA), Pane(APP_PANE_OBSERV)};
  for (HWND w = GetWindow(window, GW_HWNDNEXT); w && w != window; w = GetWindow(w, GW_HWNDNEXT)) {
    for (HWND t : targets) {
      if (t && t == w) {
        SetFocus(w);
        return;
      }
    }
  }
}

