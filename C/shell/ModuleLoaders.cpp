/* The agenda and accounting modules, each run on a thread of its own: the
 * module is loaded from the program folder, its entry runs until the module
 * closes, and the end is told to the main window (1630 with 12 or 13),
 * whose handler alone clears the thread id. */
#include "C/shell/MainServices.h"

#include <string>

#include "C/frame/Log.h"
#include "C/shell/WorkerThread.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

namespace {

typedef int(__stdcall *ModuleEntryProc)(HWND mainWnd, HMODULE module, int a, int b);

struct LoaderSpec {
  const char *file;
  int entry;
  WORD notice;
};
const LoaderSpec kAgenda = {"agenda32.dll", 2, FIN_THREAD_AGENDA};
const LoaderSpec kCompta = {"compta32.DLL", 1, FIN_THREAD_COMPTA};

/* The module by full path from the program folder, never from elsewhere on
 * the search path. */
void RunModule(HWND mainWnd, const LoaderSpec &spec)
{
  const char *program = Vizova_ProgramDir();
  std::string path = std::string(program ? program : "") + spec.file;
  HMODULE module = Zeruda_LoadLibrary(path.c_str());
  if (module) {
    ModuleEntryProc entry = (ModuleEntryProc)(void *)GetProcAddress(module, MAKEINTRESOURCEA(spec.entry));
    if (entry) entry(mainWnd, module, 0, 0);
    else LOG(WARNING) << "RunModule : " << spec.file << " has no entry " << spec.entry;
    FreeLibrary(module);
  } else {
    LOG(INFO) << "RunModule : " << spec.file << " is not installed";
  }
  PostMessageA(mainWnd, WM_COMMAND, MAKEWPARAM(IDM_FIN_THREAD, spec.notice), 0);
}

void __cdecl AgendaThreadEntry(void *mainWnd) { AgendaThreadProc((HWND)mainWnd); }
void __cdecl ComptaThreadEntry(void *mainWnd) { ComptaThreadProc((HWND)mainWnd); }

}  // namespace

void AgendaThreadProc(HWND mainWnd) { RunModule(mainWnd, kAgenda); }
void ComptaThreadProc(HWND mainWnd) { RunModule(mainWnd, kCompta); }

DWORD StartAgendaLoader(HWND mainWnd) { return StartWorkerThread(AgendaThreadEntry, (void *)mainWnd); }
DWORD StartComptaLoader(HWND mainWnd) { return StartWorkerThread(ComptaThreadEntry, (void *)mainWnd); }
