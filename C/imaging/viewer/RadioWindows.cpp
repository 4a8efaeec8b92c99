/* The imaging module's window classes, the destruction of the view's windows
 * and their disabling around modal work. */
#include "C/imaging/viewer/RadioWindows.h"

#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Log.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/RadioState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"

// Registers the module's six window classes, destroys the view's windows and disables them during
// modal work. One function fills the class description for an index, and registering, undoing a
// failed registration and unregistering all go through it, so that names and order agree. Closing
// works through the window handles in the module state and clears the fields it handles. Disabling
// marks a window with a property that enabling looks for, and the flag also goes to a callback
// installed from outside.
static RadioLockPanesFn gLockPanes = NULL;

void SetRadioLockPanesFn(RadioLockPanesFn fn) { gLockPanes = fn; }

static const UINT kFirstStyle = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

/* The six classes in registration order; null background: none. */
static void ClassAt(int i, const RadioModuleState &s, WNDCLASSA &wc)
{
  // Zeroed first, so that the gradient class, whose case sets no background brush, has none and
  // Windows erases nothing for it.
  wc = WNDCLASSA();
  wc.cbWndExtra = RADIO_CLASS_EXTRA;
  wc.hInstance = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.style = kFirstStyle;
  switch (i) {
  case 0: wc.lpszClassName = s.dentClass; wc.lpfnWndProc = RadioDentWndProc; wc.hbrBackground = ProgramBrush(15); break;
  case 1: wc.lpszClassName = s.paneClass; wc.lpfnWndProc = RadioPaneWndProc; wc.hbrBackground = ProgramBrush(15); break;
  case 2:
    wc.lpszClassName = s.reliefClass;
    wc.style = CS_GLOBALCLASS | CS_BYTEALIGNCLIENT;
    wc.lpfnWndProc = ReliefWndProc;
    wc.hbrBackground = ProgramBrush(0);
    break;
  case 3: wc.lpszClassName = s.gradientClass; wc.lpfnWndProc = ToneGradientWndProc; break;
  case 4: wc.lpszClassName = s.statusTileClass; wc.lpfnWndProc = StatusFixTileWndProc; wc.hbrBackground = ProgramBrush(18); break;
  default:
    wc.lpszClassName = s.pickerClass;
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = SchemaPickerProc;
    wc.hbrBackground = ProgramBrush(18);
    // Without the bitmap module the class has no cursor, and Windows leaves the pointer's shape to
    // the window procedure.
    wc.hCursor = s.bmpModule ? LoadCursorA(s.bmpModule, QXBMP_CURSEUR_DOIGT) : NULL;
    break;
  }
}

int RegisterRadioClasses(int flag)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  WNDCLASSA wc;
  if (!flag) {
    for (int i = RADIO_CLASS_COUNT - 1; i >= 0; --i) {
      // Only the class name is needed here; taking it from ClassAt keeps the names in one place.
      ClassAt(i, *s, wc);
      UnregisterClassA(wc.lpszClassName, inst);
    }
    return 1;
  }
  for (int i = 0; i < RADIO_CLASS_COUNT; ++i) {
    ClassAt(i, *s, wc);
    if (!RegisterClassA(&wc)) {
      LOG(WARNING) << "RegisterRadioClasses : class " << wc.lpszClassName << " not registered (" << GetLastError() << ")";
      // When class 3 fails, classes 2, 1 and 0 are unregistered again, so the caller has either
      // all six or none of this call's classes.
      for (int j = i - 1; j >= 0; --j) {
        ClassAt(j, *s, wc);
        UnregisterClassA(wc.lpszClassName, inst);
      }
      return 0;
    }
  }
  return 1;
}

static void Destroy(HWND &w)
{
  if (w && IsWindow(w)) DestroyWindow(w);
  // Cleared also when the window had already gone, since Windows may give an old handle value to
  // another window.
  w = NULL;
}

int CloseRadioWindows(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  CloseAllDentWindows();
  Destroy(s->listWnd);
  // A window with a show or create function of its own is closed through it by passing 0, the
  // plain ones by Destroy. The field is cleared here in either case.
  if (s->toothHistoryWnd) ShowStvHistoDentDialog(0, RadioHostWnd);
  s->toothHistoryWnd = NULL;
  Destroy(s->galleryWnd);
  Destroy(s->statusFixWnd);
  if (s->statusWnd) ShowStatusWindow(0, NULL);
  s->statusWnd = NULL;
  if (s->vgaStvWnd) CreateVgaStvWindow(0, RadioHostWnd);
  s->vgaStvWnd = NULL;
  // Sent, not posted, so that the workspace's own close handling has finished before the next line
  // looks at the field.
  if (s->workspaceWnd && IsWindow(s->workspaceWnd)) SendMessageA(s->workspaceWnd, WM_CLOSE, 0, 0);
  Destroy(s->workspaceWnd);   /* when WM_CLOSE did not end it */
  Destroy(s->panelWnd);
  ShowAcquisitionDialog(0, NULL);
  return 1;
}

static const char *const kDisabledProp = MAKEINTATOM(RADIO_DISABLED_PROP);

int DisableRadioWindow(HWND window, int flag)
{
  if (!window || !IsWindow(window)) return 0;
  if (flag) {
    /* only a window this call disables is marked, so that enabling again
     * leaves one disabled elsewhere as it was */
    if (IsWindowEnabled(window)) SetPropA(window, kDisabledProp, (HANDLE)1);
    // Disabling does not count its calls: after two of them the first one's mark is still there,
    // and a single enable releases the window.
    Zeruda_EnableWindow(window, 0);
  } else if (GetPropA(window, kDisabledProp)) {
    Zeruda_EnableWindow(window, 1);
    RemovePropA(window, kDisabledProp);
  }
  return 1;
}

int RadioDisableWindows(int flag)
{
  RadioModuleState *s = GetRadioModuleState();
  if (s) {
    HWND windows[] = {s->workspaceWnd, s->listWnd, s->toothHistoryWnd, s->panelWnd, s->toolsWnd, s->acquisitionWnd};
    for (HWND w : windows) DisableRadioWindow(w, flag);
  }
  // Called even without module state, as the panes it locks are not taken from there. Fields above
  // that hold no window are simply passed over by DisableRadioWindow.
  if (gLockPanes) gLockPanes(flag);
  return 1;
}
