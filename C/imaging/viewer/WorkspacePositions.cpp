/* The workspace's process-wide values, what it reads of its panes, and its
 * saved positions: one section per display mode and kind of image, key
 * "Position" in the workstation's own profile (as every window placement),
 * while the workspace's settings ("Taille", "Mode", ...) stay in the shared
 * "Radios" section of the program profile. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/frame/WindowPos.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "res/ImagingIds.h"

#include <string.h>

// Panes are measured here, and a window's placement is tied to a profile section chosen from the
// display mode, the stacked flag, the panoramic flag and the window's orientation. Saving and
// restoring go through the same section function, so a placement comes back only under the same
// four conditions. The stacked flag lives in gValues, which the other functions read, so it must
// be set before a position is saved or restored.
static WorkspaceValues gValues;
static RadioPatientControlsFn gPatientControls = NULL;

WorkspaceValues *GetWorkspaceValues(void) { return &gValues; }
void ResetWorkspaceValues(void) { memset(&gValues, 0, sizeof gValues); }

void SetRadioPatientControlsFn(RadioPatientControlsFn fn) { gPatientControls = fn; }
int EnableRadioPatientControls(int enable) { return gPatientControls ? gPatientControls(enable) : 0; }

int IsWorkspacePicturePending(void)
{
  // The flag alone is not enough: the module state must exist and hold a work DIB.
  return gValues.acquisitionPending && GetRadioModuleState() && GetRadioModuleState()->workDib ? 1 : 0;
}

void GetDefaultImageSize(int *width, int *height)
{
  RadioModuleState *s = GetRadioModuleState();
  // Without a module state the work size is 0 x 0, and DefaultImageSizeFor still chooses from the
  // stacked flag and the sensor model.
  WsSize work = s ? WsSize{s->workDibWidth, s->workDibHeight} : WsSize{0, 0};
  WsSize d = DefaultImageSizeFor(work, gValues.stacked != 0, GetXraySensorModel());
  if (width) *width = d.w;
  if (height) *height = d.h;
}

static WsSize PaneSize(HWND pane)
{
  WsSize s = {0, 0};
  GetImageWindowDibSize(pane, &s.w, &s.h);
  return s;
}

void ReadWorkspaceContent(HWND workspace, int mode, WsContent *c)
{
  memset(c, 0, sizeof *c);
  c->mode = mode;
  RadioModuleState *s = GetRadioModuleState();
  c->stacked = gValues.stacked != 0;
  c->equalSize = s && s->equalSizeCompare;
  c->current = PaneSize(GetCurrentImageWindow());
  // An id left at 0 means no pane in that slot. Modes other than 1 and 2 leave all four at 0, so
  // the sizes and image flags stay zero from the memset.
  int ids[4] = {0, 0, 0, 0};
  if (mode == 1) {
    ids[0] = IDC_RADIO_PANE_LEFT;
    ids[1] = IDC_RADIO_PANE_RIGHT;
  } else if (mode == 2) {
    // This needs the four series pane ids to be consecutive in the resource header.
    for (int i = 0; i < 4; ++i) ids[i] = IDC_RADIO_PANE_SERIES1 + i;
  }
  for (int i = 0; i < 4; ++i) {
    if (!ids[i]) continue;
    HWND pane = GetDlgItem(workspace, ids[i]);
    c->panes[i] = PaneSize(pane);
    c->hasImage[i] = GetImageWindowDib(pane) != NULL;
  }
}

static bool Landscape(HWND window)
{
  RECT r;
  GetWindowRect(window, &r);
  // The comparison is strict, so a square window counts as portrait.
  return r.right - r.left > r.bottom - r.top;
}

int SaveWorkspacePosition(HWND workspace, int mode, int panoramic)
{
  if (!workspace || !IsWindow(workspace)) return 0;
  const char *section = WorkspacePositionSection(mode, gValues.stacked != 0, panoramic != 0, Landscape(workspace));
  return SaveWindowPosition(workspace, section, 1);
}

int RestoreRadioWindowPos(HWND window, int mode, BOOL landscape, BOOL panoramic)
{
  if (!window || !IsWindow(window)) return 0;
  return RestoreWindowPosition(window, WorkspacePositionSection(mode, gValues.stacked != 0, panoramic != 0, landscape != 0));
}

int SaveWorkspacePos(void)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND workspace = s ? s->workspaceWnd : NULL;
  // A hidden workspace is not saved, so its last visible placement stays in the profile.
  if (!workspace || !IsWindow(workspace) || !IsWindowVisible(workspace)) return 0;
  HGLOBAL records;
  int index;
  GetCurrentRadio(&records, &index);
  SaveWorkspacePosition(workspace, s->displayMode, IsRadioPano(records, index));
  return 1;
}
