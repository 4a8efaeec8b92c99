/* After a health-insurance card read from the main window (command 120):
 * the patient's alert note, and the initial deciduous chart of a child of 1
 * to 12 years whose chart holds no deciduous tooth yet. */
#include "C/shell/MainServices.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/LectureCarte.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"

namespace {

bool (*g_lecture)(HWND) = ShowWindowLectureCV;
int g_enCours = 0;  /* the job runs: a second command 120 meanwhile is refused */

void AlertePatient(HWND mainWnd)
{
  const CLIENTW *c = ClientCourant();
  const std::string note = ChampTexte(c->note, sizeof c->note);
  if (note.empty()) return;
  if (ReadProfileInt("Observations", "ObsAlerteFiche") == 0 && c->etatAlerte != '1' && c->etatAlerte != '3') return;
  const tag_clie3Indx *e = IndexCourant();
  std::string texte = TexteRes(IDS_ALERTE_PATIENT, ChampTexte(e->civilite, sizeof e->civilite).c_str(),
                                      ChampTexte(e->nom, sizeof e->nom).c_str(),
                                      ChampTexte(e->prenom, sizeof e->prenom).c_str(), note.c_str());
  char titre[128];
  LoadResString(IDS_ALERTE_PATIENT_TITRE, titre, sizeof titre);
  QxMsg_Box(mainWnd, texte.c_str(), titre, MB_OK | MB_ICONEXCLAMATION, 0);
}

/* The child's initial chart: the form in modification, teeth 1 to 5 of
 * each quadrant deciduous, tooth 8 absent, then validated. */
void SchemaEnfant(void)
{
  FicheEditState &ed = GetFicheState()->edition;
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  ed.enfantEnCreation = 1;
  if (form) SendMessageA(form, WM_COMMAND, IDM_FICHE_MODIFICATION, 0);
  /* The modification clears both flags: the child's creation is set again. */
  ed.schemaInitialDemande = 0;
  ed.enfantEnCreation = 1;
  HWND contact = form ? (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT)) : NULL;
  if (contact) {
    EnableWindow(GetDlgItem(contact, IDC_CONTACT_SCHEMA), TRUE);
    ShowWindow(GetDlgItem(contact, IDC_CONTACT_SCHEMA), SW_SHOW);
    ShowWindow(GetDlgItem(contact, IDC_CONTACT_SCHEMA_CHECK), SW_SHOW);
  }
  ResetEtatSchema();
  for (int q = 0; q < 4; q++) {
    for (int t = 0; t < 5; t++) SetDentLactee(q, t);
    SetDentAbsente(q, 7, 1);
  }
  if (form) PostMessageA(form, WM_COMMAND, IDM_FICHE_VALIDER, 0);
}

}  // namespace

void SetLectureCarteForTest(bool (*lecture)(HWND))
{
  g_lecture = lecture ? lecture : ShowWindowLectureCV;
}

int AlerteApresLectureCarte(void)
{
  HWND mainWnd = GetAppHandles()->hMainWnd;
  if (GetAppHandles()->hPanes[APP_PANE_SCHEMA] && IsRadioSchemaOpen()) FermeRadioSchema();
  if (g_enCours) {
    LOG(INFO) << "AlerteApresLectureCarte : a card read is already running";
    return 0;
  }
  g_enCours = 1;
  int lu = g_lecture(mainWnd) ? 1 : 0;
  if (lu) {
    AlertePatient(mainWnd);
    const CLIENTW *c = ClientCourant();
    const int age = c->dateNaissance ? Zeruda_AgeEnAnnees(c->dateNaissance, TodayPacked()) : 0;
    ChargeBufferHistoSchema();
    if (age >= 1 && age <= 12 && GetMasqueDentsLactees() == 0 && c->schemaInitial != 'O') SchemaEnfant();
    else GetFicheState()->edition.enfantEnCreation = 0;
  }
  g_enCours = 0;
  GetFrameState()->activeDialog = NULL;
  return lu;
}

void LitCarteVitaleFiche(HWND) { AlerteApresLectureCarte(); }
