/* A record that moved to another array: every pane of the workspace, of the
 * fixed status display and of the documents area's image pair that showed
 * it is pointed at its new place (window properties 5 and 6). */
#include "C/imaging/store/FolderWatch.h"

#include "C/imaging/store/StvVideo.h"
#include "C/imaging/core/RadioState.h"
#include "res/ImagingIds.h"

static void Repoint(HWND window, const int *ids, int count, HGLOBAL oldArray, int oldIndex, HGLOBAL newArray, int newIndex)
{
  if (!window || !IsWindow(window)) return;
  for (int i = 0; i < count; ++i) {
    HWND pane = GetDlgItem(window, ids[i]);
    if (!pane || (HGLOBAL)GetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS)) != oldArray ||
        (int)(INT_PTR)GetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX)) != oldIndex)
      continue;
    SetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS), (HANDLE)newArray);
    if (newIndex)
      SetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX), (HANDLE)(INT_PTR)newIndex);
    else
      RemovePropA(pane, MAKEINTATOM(RADIO_PROP_INDEX));
  }
}

void RepointWorkspacePanes(HGLOBAL oldArray, int oldIndex, HGLOBAL newArray, int newIndex)
{
  if (!oldArray) return;
  static const int kWorkspace[] = {IDC_RADIO_PANE_SINGLE,  IDC_RADIO_PANE_LEFT,    IDC_RADIO_PANE_RIGHT, IDC_RADIO_PANE_SERIES1,
                                   IDC_RADIO_PANE_SERIES2, IDC_RADIO_PANE_SERIES3, IDC_RADIO_PANE_SERIES4};
  static const int kPair[] = {IDC_RADIO_PANE_LEFT, IDC_RADIO_PANE_RIGHT, 1303, 1304};
  int status[20];
  for (int i = 0; i < 20; ++i) status[i] = 101 + i;
  RadioModuleState *s = GetRadioModuleState();
  if (s) {
    Repoint(s->workspaceWnd, kWorkspace, 7, oldArray, oldIndex, newArray, newIndex);
    Repoint(s->statusFixWnd, status, 20, oldArray, oldIndex, newArray, newIndex);
  }
  Repoint(GetPairCompareWindow(), kPair, 4, oldArray, oldIndex, newArray, newIndex);
}
