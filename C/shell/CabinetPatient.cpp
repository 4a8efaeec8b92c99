/* The practice follows the current patient's (from the current-patient
 * refresh), and the main window shows a practice as current. */
#include "C/shell/MainServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "C/shell/CaptionBar.h"
#include "C/shell/Cabinets.h"
#include "res/MainIds.h"

// Makes a practice current in the frame state and shows it in the menu, the patient pane and the
// caption strip. FollowPatientCabinet decides whether to take the patient's practice: option 1
// switches at once, 2 asks first, other values refuse. SelectCabinetView runs there only after
// ChangeCabinet has succeeded.
void SelectCabinetView(int n)
{
  FrameState *fs = GetFrameState();
  AppHandlesT *app = GetAppHandles();
  int nb = fs->cabinets.nbCabinets;
  if (nb > 9) nb = 9;
  // The limit of 9 keeps the digit below a single character. With 4 practices, n = 7 selects
  // practice 1.
  if (n < 1 || n > 9 || n > nb) n = 1;
  // Needs the old practice number, so it comes before cabinetCourant changes.
  if (app->hMainMenu) CheckMenuItem(app->hMainMenu, IDM_CABINET_BASE + fs->cabinetCourant, MF_BYCOMMAND | MF_UNCHECKED);
  fs->cabinetCourant = (int16_t)n;
  ReadConstW(n);
  fs->cabinets.digit = (char)('0' + n);
  if (app->hPanes[APP_PANE_FICHE]) ShowCabinetInfoFields(app->hPanes[APP_PANE_FICHE]);
  if (app->hMainMenu) CheckMenuItem(app->hMainMenu, IDM_CABINET_BASE + n, MF_BYCOMMAND | MF_CHECKED);
  if (app->hMainWnd) {
    RECT strip;
    GetCaptionStripRect(app->hMainWnd, &strip);
    InvalidateRect(app->hMainWnd, &strip, FALSE);
    UpdateWindow(app->hMainWnd);
  }
}

int FollowPatientCabinet(void)
{
  FrameState *fs = GetFrameState();
  const CLIENTW *c = ClientCourant();
  int q = c->cabinet;
  if (c->numero <= 0 || fs->cabinets.nbCabinets < 2 || q == fs->cabinetCourant) return 1;
  switch (fs->options.changeCab) {
  case 1: break;
  case 2: {
    EnableCartesLuesWindow(0);
    const int oui = AskQuestionId(GetAppHandles()->hMainWnd, IDS_SUIVRE_CABINET, 0);
    // Enabled again before the answer is tested, so a refusal does not leave the window disabled.
    EnableCartesLuesWindow(1);
    if (!oui) return 0;
    break;
  }
  default: return 0;
  }
  /* A practice the installation does not have (above the count, or below 1) goes to practice 1. */
  if (q < 1 || q > fs->cabinets.nbCabinets) q = 1;
  // Tested again because the correction can land on the current practice: 12 of 4 becomes 1.
  if (q == fs->cabinetCourant) return 1;
  AppHandlesT *app = GetAppHandles();
  if (app->hPanes[APP_PANE_HISTO]) PostMessageA(app->hPanes[APP_PANE_HISTO], WM_COMMAND, IDM_CABINET_BASE + q, 0);
  LOG(INFO) << "FollowPatientCabinet : patient " << c->numero << " of practice " << c->cabinet << ", switch to " << q;
  if (!ChangeCabinet(app->hMainWnd, IDM_CABINET_BASE + q)) return 0;
  SelectCabinetView(q);
  return 1;
}
