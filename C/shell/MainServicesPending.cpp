/* Temporary bodies of the main window's later parts (see MainServices.h):
 * each part's own work replaces its bodies here. Until then the optional
 * modules count as absent and the commands do nothing; a body that several
 * callers reach (a command, a key, a practice) logs which one did. */
#include "C/shell/MainServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Pending.h"
#include "res/MainIds.h"


void CloseMainPanes(void) { TALVO_PENDING("CloseMainPanes"); }
void ValidationAutoCompta(HWND) { TALVO_PENDING("ValidationAutoCompta"); }
int FindCabinetMemeNumero(int practice) { return TALVO_PENDING_ARG("FindCabinetMemeNumero", practice); }
void FocusPremierPanneau(void) { TALVO_PENDING("FocusPremierPanneau"); }
int FollowPatientCabinet(void) { return TALVO_PENDING("FollowPatientCabinet"); }
HWND GetActiveMainPane(void)
{
  TALVO_PENDING("GetActiveMainPane");
  HWND main = GetAppHandles()->hMainWnd;
  return main ? GetLastActivePopup(main) : NULL;
}
void CALLBACK NewAgendaTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
  KillTimer(hwnd, id);
  TALVO_PENDING("NewAgendaTimerProc");
}
int TraitePdfImprime(const char *path) { return TALVO_PENDING_ARG("TraitePdfImprime", path); }
int GetCorrespondantsTexte(char *out, int size)
{
  if (out && size > 0) out[0] = 0;
  return TALVO_PENDING("GetCorrespondantsTexte");
}

void __cdecl OnUpdateTalvoTh(void *params)
{
  UpdateThreadParams *p = (UpdateThreadParams *)params;
  TALVO_PENDING("OnUpdateTalvoTh");
  /* The thread's end is reported as the real one reports it. */
  if (p && p->mainWnd) PostMessageA(p->mainWnd, WM_COMMAND, MAKEWPARAM(IDM_FIN_THREAD, FIN_THREAD_UPDATE), 0);
  delete p;
}

DWORD StartAgendaLoader(HWND) { return TALVO_PENDING("StartAgendaLoader"); }
DWORD StartComptaLoader(HWND) { return TALVO_PENDING("StartComptaLoader"); }
void LitCarteVitaleFiche(HWND) { TALVO_PENDING("LitCarteVitaleFiche"); }
int EnvoieIdentiteImagerie(HWND) { return TALVO_PENDING("EnvoieIdentiteImagerie"); }
void RechercheRdvHorsAgenda(HWND) { TALVO_PENDING("RechercheRdvHorsAgenda"); }
void ReparationLiensPayeurs(HWND) { TALVO_PENDING("ReparationLiensPayeurs"); }
void WarnObsoleteQuestionnaire(void) { TALVO_PENDING("WarnObsoleteQuestionnaire"); }
void LaunchTalvoView(void) { TALVO_PENDING("LaunchTalvoView"); }
int FindTalvoViewFolder(char *folder, int size)
{
  if (folder && size > 0) folder[0] = 0;
  return TALVO_PENDING("FindTalvoViewFolder");
}
void ResetTraitementRSP(void) { TALVO_PENDING("ResetTraitementRSP"); }
void ShowNetServicePage(int page) { TALVO_PENDING_ARG("ShowNetServicePage", page); }


int ManagerServerAddress(char *address, int size)
{
  if (address && size > 0) address[0] = 0;
  return TALVO_PENDING("ManagerServerAddress");
}
int ManagerFormulaireApecs(int, int32_t) { return TALVO_PENDING("ManagerFormulaireApecs"); }
int ManagerSlot94(int) { return TALVO_PENDING("ManagerSlot94"); }
