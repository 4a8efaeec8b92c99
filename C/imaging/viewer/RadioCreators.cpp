/* The creators of the imaging module's windows: each keeps its window's
 * handle in RadioModuleState, creates the window once (a handle left in
 * the field that is no longer a window is cleared first) and destroys it
 * with flag 0. A creation that fails is not reported: the field stays null
 * and the next call tries again. */
#include "C/imaging/viewer/RadioHost.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "res/ImagingIds.h"

namespace {


/* The field without a handle that is no longer a window. */
HWND Live(HWND &field)
{
  if (field && !IsWindow(field)) field = NULL;
  return field;
}

void Destroy(HWND &field)
{
  if (Live(field)) DestroyWindow(field);
  field = NULL;
}

/* Creates the dialog into the field once, shown; the field. */
HWND CreateOnce(HWND &field, UINT templ, HWND parent, DLGPROC proc, LPARAM parameter, bool show)
{
  if (!Live(field)) {
    field = CreateModelessDialogParam(NULL, templ, parent, proc, parameter);
    if (field && show) ShowWindow(field, SW_SHOW);
  }
  return field;
}

bool IsZone(int quadrant, int position) { return quadrant >= 0 && quadrant <= 3 && position >= 0 && position <= 7; }

HWND &DentField(RadioModuleState &s, int colour, int quadrant, int position)
{
  if (!IsZone(quadrant, position)) return colour ? s.imageDentWndGeneral : s.radioDentWndGeneral;
  return colour ? s.imageDentWnd[quadrant * 8 + position] : s.radioDentWnd[quadrant * 8 + position];
}

HWND DentWindow(int flag, HWND parent, int quadrant, int position, int colour)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  HWND &field = DentField(*s, colour, quadrant, position);
  if (!flag) {
    Destroy(field);
    return NULL;
  }
  /* the dialog runs on its class's procedure (string 231) */
  return CreateOnce(field, IDD_RADIO_DENT, parent, NULL, DentWindowParameter(quadrant, position, colour), false);
}

}  // namespace

LPARAM DentWindowParameter(int quadrant, int position, int colour)
{
  if (!IsZone(quadrant, position)) quadrant = position = -1;
  return (LPARAM)(((DWORD)(uint8_t)position << 24) | ((DWORD)(uint8_t)quadrant << 16) | (colour ? 1u : 0u));
}

HWND ShowRadioWorkspace(int flag, HWND parent, LPARAM parameter)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  if (!flag) {
    Destroy(s->workspaceWnd);
    HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
    if (RadioHostWnd && RadioHostWnd != chart) CreateRadioHostWindow(0);
    return s->workspaceWnd;
  }
  if (!Live(s->workspaceWnd)) {
    CreateOnce(s->workspaceWnd, IDD_RADIO_WORKSPACE, parent, RadioWorkspaceDlgProc, parameter, false);
    if (s->workspaceWnd && RadioHostWnd) ShowWindow(RadioHostWnd, SW_SHOW);
  }
  return s->workspaceWnd;
}

HWND ShowRadioListDialog(int flag, HWND parent, LPARAM parameter)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  if (!flag) {
    Destroy(s->listWnd);
    return NULL;
  }
  return CreateOnce(s->listWnd, IDD_RADIO_LIST, parent, RadioListDlgProc, parameter, true);
}

int ShowRadioListWindow(int show)
{
  HWND list = ShowRadioListDialog(show, RadioHostWnd, 0);
  RadioModuleState *s = GetRadioModuleState();
  if (s && Live(s->panelWnd)) CheckDlgButton(s->panelWnd, IDC_RADIO_PANEL_LIST, show ? BST_CHECKED : BST_UNCHECKED);
  return list != NULL;
}

HWND ShowRadiototaliteWindow(int flag, HWND parent)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  if (!flag) {
    Destroy(s->galleryWnd);
    return NULL;
  }
  if (Live(s->galleryWnd)) {
    SetFocus(s->galleryWnd);
    return s->galleryWnd;
  }
  return CreateOnce(s->galleryWnd, IDD_RADIO_GALLERY, parent, RadiototaliteDlgProc, 0, true);
}

HWND ShowStatusFixWindow(int flag, HWND parent)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  if (!flag) {
    Destroy(s->statusFixWnd);
    return NULL;
  }
  return CreateOnce(s->statusFixWnd, IDD_RADIO_STATUSFIX, parent, StatusFixDlgProc, 0, true);
}

HWND CreateRadioDentWindow(int flag, HWND parent, int quadrant, int position)
{
  return DentWindow(flag, parent, quadrant, position, 0);
}

HWND CreateImageDentWindow(int flag, HWND parent, int quadrant, int position)
{
  return DentWindow(flag, parent, quadrant, position, 1);
}

HWND ShowToolsWindow(int flag, HWND parent)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  if (!flag) {
    ShowPatientNameAge(0, NULL);
    Destroy(s->toolsWnd);
    return NULL;
  }
  if (!Live(s->toolsWnd) && CreateOnce(s->toolsWnd, IDD_RADIO_TOOLS, parent, RadioToolsBarDlgProc, 0, false))
    ShowPatientNameAge(1, s->toolsWnd);
  return s->toolsWnd;
}
