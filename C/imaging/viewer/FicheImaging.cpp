/* The imaging module for the documents' sub-pages of the patient form: the
 * lists of X-rays and colour images, an item's file, its readable copy for
 * a mail, its opening in the workspace or the video window, the drawing of
 * the items, the 8-bit copy and the print of a scanned sheet. */
#include "C/imaging/viewer/FicheImaging.h"

#include <string.h>

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioHost.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "C/patientfile/FicheDocumentsLink.h"
#include "C/patients/PatientsState.h"

namespace {

// Gives the patient form's document pages their way into the imaging module, as one table of
// functions handed to SetFicheImagingLink. Several entries are thin adapters that fix the
// arguments the pages don't choose. The item entries take a list item's LPARAM, which GetRadioRef
// turns into a record array and an index, and they read the record under a RadioRecordLock.
// Opening an item stores the selection in RadioModuleState before the window that shows it is
// called.
enum { kChartImagingCommand = 104 };

int OpenPatient(void) { return RadioOpenPatient(NumPatientCourant(), 0); }
int FillRadios(HWND list, char *from, char *to) { return FillRadioListEx(list, 0, 0, 0, 1, 1, from, to); }
int FillImages(HWND list, char *from, char *to) { return FillImageListEx(list, 0, 0, 0, from, to); }

int ItemPath(LPARAM data, char *path)
{
  path[0] = 0;
  HGLOBAL array = NULL;
  int index = -1;
  GetRadioRef(data, &array, &index);
  if (!array || index < 0) return 0;
  RadioRecordLock rec(array, index);
  if (!rec.Get()) return 0;
  BuildRecordPath(rec.Get(), path);
  return path[0] != 0;
}

// With data 0 there is no list item, so the copy is made without a record; a reference that leads
// to no record gives 0 instead.
int CopyReadable(const char *source, char *target, LPARAM data)
{
  if (!data) return CopyRadioWithPatientName(source, target, ClientCourant(), NULL) ? 1 : 0;
  HGLOBAL array = NULL;
  int index = -1;
  GetRadioRef(data, &array, &index);
  if (!array || index < 0) return 0;
  RadioRecordLock rec(array, index);
  return rec.Get() && CopyRadioWithPatientName(source, target, ClientCourant(), rec.Get()) ? 1 : 0;
}

int OpenItem(LPARAM data, int colour)
{
  RadioModuleState *s = GetRadioModuleState();
  HGLOBAL array = NULL;
  int index = -1;
  GetRadioRef(data, &array, &index);
  if (!s || !array || index < 0) return 0;
  // Bound by reference, so the tests below see a handle stored during InitBoucheMain; a copy would
  // still be null.
  HWND &chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (chart && IsWindow(chart)) BringWindowToTop(chart);
  else InitBoucheMain(1);
  // SendMessageA returns after the command is handled, so panelWnd can be tested straight away.
  if (!s->panelWnd && chart) SendMessageA(chart, WM_COMMAND, kChartImagingCommand, 0);
  if (!s->panelWnd) return 0;
  if (!colour) {
    // Refused before the selection is written, so the earlier selection stays in place.
    if (IsRadioArchived(array, index) || IsRadio3D(array, index)) return 0;
    s->radioSelArray = array;
    s->radioSelIndex = (int16_t)index;
    if (s->toolsWnd && IsWindow(s->toolsWnd)) OnRadioToolCommand(s->workspaceWnd, s->toolsWnd, 1);
    else ShowRadioWorkspace(1, RadioHostWnd, 0);
    if (s->workspaceWnd) SetFocus(s->workspaceWnd);
    return 1;
  }
  // Worked out before the selection is overwritten, since it compares the old one: the same image
  // in a visible video window is not opened again.
  const int shown = s->imageSelArray == array && s->imageSelIndex == index && s->videoWnd && IsWindowVisible(s->videoWnd);
  s->imageSelArray = array;
  s->imageSelIndex = (int16_t)index;
  if (shown) return 1;
  RadioRecordLock rec(array, index);
  return rec.Get() ? ShowImageInStvWindow(rec.Get()) : 0;
}

HGLOBAL Gray8(int w, int h, const uint32_t *table) { return DibCreateGray8(w, h, table); }
int ScanSetup(HWND owner, RECT *rect) { return ShowScanImpConfigDialog(owner, rect, NULL); }
int Print(HGLOBAL image, RECT *rect) { return PrintScan(image, rect); }

}  // namespace

void InstallImagingInFiche(void)
{
  // Static, so the table outlives this call and its address stays valid for the pages.
  static const FicheImagingLink link = {OpenPatient, FillRadios,         FillImages,   FreeRadioRefs,
                                        ImportRadioFile, ItemPath,       CopyReadable, OpenItem,
                                        DrawRadioThumbnail, DrawImageListItem, Gray8,  ScanSetup,
                                        Print,           RadioRealizePalette};
  SetFicheImagingLink(&link);
}
