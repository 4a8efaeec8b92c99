/* Removing one record from an X-ray or colour-image array. */
#include "C/imaging/store/RadioStore.h"

#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"

// Takes a record out of a zone's array, or out of the general array when quadrant and position
// name no zone, and corrects the indexes that point past it. Both public functions go through
// RemoveRecord, which differs for X-rays only in its fields and in updating the viewer panes.
static bool IsZone(int q, int p) { return q >= 0 && q <= 3 && p >= 0 && p <= 7; }

static void CloseWindowField(HWND &w)
{
  if (w && IsWindow(w)) DestroyWindow(w);
  w = NULL;
}

static int RemoveRecord(bool radio, int quadrant, int position, int index)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  bool zone = IsZone(quadrant, position);
  // Zones run from 0 to 31: quadrant 2, position 5 is 21.
  int z = zone ? quadrant * 8 + position : -1;
  RadioArray &a = radio ? (zone ? s->radioZones[z] : s->radioGeneral) : (zone ? s->imageZones[z] : s->imageGeneral);
  // Done before the index is checked, so the window closes even when nothing is removed.
  CloseWindowField(radio ? (zone ? s->radioDentWnd[z] : s->radioDentWndGeneral) : (zone ? s->imageDentWnd[z] : s->imageDentWndGeneral));
  if (index < 0 || index >= a.count || !a.records) return 0;

  HGLOBAL records = a.records;
  // Ascending order matters: going down, a pane moved from 3 to 2 would be moved again to 1.
  if (radio) {
    /* the panes of the later records follow them down one place */
    for (int i = index + 1; i < a.count; ++i) ViewerUpdatePaneRadioIndex(records, i, i - 1);
  }
  HGLOBAL &selArray = radio ? s->radioSelArray : s->imageSelArray;
  int16_t &selIndex = radio ? s->radioSelIndex : s->imageSelIndex;
  bool wasLast = a.count == 1;
  if (!RadioArrayRemove(a, index, NULL)) return 0;   /* what the record owned is freed with it */
  // With record 2 removed, a selection of 5 becomes 4, 1 stays, and 2 is cleared.
  if (selArray == records) {
    if (selIndex == index || wasLast) {
      selArray = NULL;
      selIndex = 0;
    } else if (selIndex > index) {
      --selIndex;
    }
    if (selArray) selArray = a.records;
  }
  return 1;
}

int RemoveRadioInfo(int quadrant, int position, int index) { return RemoveRecord(true, quadrant, position, index); }
int RemoveImageInfo(int quadrant, int position, int index) { return RemoveRecord(false, quadrant, position, index); }
