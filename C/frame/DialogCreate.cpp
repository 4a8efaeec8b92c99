/* Creating dialogs by number: modeless, modal and modal through the
 * ActiveX-hosting dialog box; the state of the dialog layer. */
#include "C/frame/Dialog.h"

#include <ole2.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/DialogAx.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

/* The container needs OLE on the user-interface thread for the whole run. */
int InitAxContainer(HINSTANCE module)
{
  HRESULT hr = OleInitialize(NULL);
  return SUCCEEDED(hr) && AxRegisterHostClass(module ? module : GetModuleHandleA(NULL)) ? 1 : 0;
}

DialogLayerState g_layer = {NULL, 0, NULL, NULL, 0, InitAxContainer};

/* The resource library, or null when it is not loaded (the program's own
 * module standing in for it holds no templates). */
HINSTANCE TemplateLibrary(void) { return GetAppHandles()->hResInst; }

/* A record of the active dialog must not outlive its window. */
void ForgetDeadActiveDialog(void)
{
  FrameState *fs = GetFrameState();
  if (fs->activeDialog && !IsWindow(fs->activeDialog)) fs->activeDialog = NULL;
}

INT_PTR PlainDialogBox(HINSTANCE lib, UINT templ, HWND parent, DLGPROC proc, LPARAM param)
{
  return DialogBoxParamA(lib, MAKEINTRESOURCEA(templ), parent, proc, param);
}

/* `box`: the plain dialog box, or the ActiveX-hosting one. */
INT_PTR RunModal(HINSTANCE lib, UINT templ, HWND parent, DLGPROC proc, LPARAM param, DialogScriptBox box)
{
  Qctrl_RegisterClasses();
  INT_PTR r;
  if (!DialogScript_RunModal(lib, templ, parent, proc, param, &r, box)) r = box(lib, templ, parent, proc, param);
  if (r == -1) {
    LOG(WARNING) << "ModalDialog : dialog " << templ << " could not be created, error " << GetLastError();
    r = 0;
  }
  ForgetDeadActiveDialog();
  return r;
}

}  // namespace

DialogLayerState *GetDialogLayerState(void) { return &g_layer; }

void ResetDialogLayerState(void)
{
  g_layer.keptCursor = NULL;
  g_layer.axReady = 0;
  g_layer.axModule = NULL;
  g_layer.axResInst = NULL;
  g_layer.lastModalTemplate = 0;
  g_layer.axInit = InitAxContainer;
}

HWND CreateModelessDialogParam(HINSTANCE, UINT templ, HWND parent, DLGPROC proc, LPARAM param)
{
  HINSTANCE lib = TemplateLibrary();
  if (!lib) return NULL;
  Qctrl_RegisterClasses();
  HWND dlg = CreateDialogParamA(lib, MAKEINTRESOURCEA(templ), parent, proc, param);
  if (!dlg) LOG(WARNING) << "CreateModelessDialog : dialog " << templ << " could not be created, error " << GetLastError();
  return dlg;
}

HWND CreateModelessDialog(HINSTANCE inst, UINT templ, HWND parent, DLGPROC proc)
{
  return CreateModelessDialogParam(inst, templ, parent, proc, 0);
}

INT_PTR ModalDialog(HINSTANCE, UINT templ, HWND parent, DLGPROC proc)
{
  HINSTANCE lib = TemplateLibrary();
  if (!lib) return 0;
  return RunModal(lib, templ, parent, proc, 0, PlainDialogBox);
}

INT_PTR ModalPagesDialog(UINT templ, HWND parent, DLGPROC proc)
{
  HINSTANCE lib = TemplateLibrary();
  if (!lib) return 0;
  return RunModal(lib, templ, parent, proc, 0, Qctrl_DialogBox);
}

INT_PTR ModalAxDialog(HINSTANCE inst, UINT templ, HWND parent, DLGPROC proc, LPARAM param)
{
  HINSTANCE lib = TemplateLibrary();
  if (!lib) return 0;
  g_layer.axResInst = lib;
  g_layer.lastModalTemplate = templ;
  if (!g_layer.axReady) {
    HINSTANCE module = inst ? inst : GetAppHandles()->hInst;
    if (!g_layer.axInit || !g_layer.axInit(module)) {
      LOG(ERROR) << "ModalAxDialog : the ActiveX container could not be set up";
      return DIALOG_AX_INIT_FAILED;
    }
    g_layer.axReady = 1;
    g_layer.axModule = module;
  }
  return RunModal(lib, templ, parent, proc, param, AxDialogBox);
}

INT_PTR RunModalDialog(HWND parent, DLGPROC proc, UINT templ, HINSTANCE inst, LPARAM param)
{
  if (!proc) return 0;
  INT_PTR r = ModalAxDialog(inst, templ, parent, proc, param);
  GetFrameState()->activeDialog = NULL;
  return r;
}
