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

int IsSmsApiAvailable(void) { return TALVO_PENDING("IsSmsApiAvailable"); }
int SmsApi21(int practice) { return TALVO_PENDING_ARG("SmsApi21", practice); }
int SmsApi34(int practice) { return TALVO_PENDING_ARG("SmsApi34", practice); }
int SmsApi44(void) { return TALVO_PENDING("SmsApi44"); }
int SmsApi49(int enable) { return TALVO_PENDING_ARG("SmsApi49", enable); }
int IsWebApiAvailable(void) { return TALVO_PENDING("IsWebApiAvailable"); }
int WebApi21(int practice) { return TALVO_PENDING_ARG("WebApi21", practice); }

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

int OpenOptionsDialog(void) { return TALVO_PENDING("OpenOptionsDialog"); }

int SmsApi27(HWND, int, int, int32_t, const void *) { return TALVO_PENDING("SmsApi27"); }
int SmsApi28(HWND, int, int, int, int) { return TALVO_PENDING("SmsApi28"); }
int SmsApi39(HWND, int32_t, int) { return TALVO_PENDING("SmsApi39"); }
int SmsApi42(HWND) { return TALVO_PENDING("SmsApi42"); }
int SmsApi26(HWND, int practice, int32_t, int) { return TALVO_PENDING_ARG("SmsApi26", practice); }
int SmsApi30(char *out)
{
  if (out) out[0] = 0;
  return TALVO_PENDING("SmsApi30");
}
int SmsApi40(HWND, const char *, int32_t patient, const void *) { return TALVO_PENDING_ARG("SmsApi40", (long long)patient); }
int WebApi23(HWND, int) { return TALVO_PENDING("WebApi23"); }
int WebApi24(int, char *address, int)
{
  if (address) address[0] = 0;
  return TALVO_PENDING("WebApi24");
}
int WebApi30(HWND, int) { return TALVO_PENDING("WebApi30"); }
int WebApi32(HWND, int32_t, int) { return TALVO_PENDING("WebApi32"); }

int SteriApi3(HWND, int32_t) { return TALVO_PENDING("SteriApi3"); }
int SteriApi7(HWND) { return TALVO_PENDING("SteriApi7"); }
int SteriApi9(HWND, int32_t) { return TALVO_PENDING("SteriApi9"); }
int SteriApi12(HWND) { return TALVO_PENDING("SteriApi12"); }
int SteriApi19(HWND) { return TALVO_PENDING("SteriApi19"); }
int IsImagerieApiAvailable(void) { return TALVO_PENDING("IsImagerieApiAvailable"); }
int ImagerieApi30(void) { return TALVO_PENDING("ImagerieApi30"); }
int ImagerieApi70(int what, const char *) { return TALVO_PENDING_ARG("ImagerieApi70", what); }

int ManagerServerAddress(char *address, int size)
{
  if (address && size > 0) address[0] = 0;
  return TALVO_PENDING("ManagerServerAddress");
}
int ManagerFormulaireApecs(int, int32_t) { return TALVO_PENDING("ManagerFormulaireApecs"); }
int ManagerSlot94(int) { return TALVO_PENDING("ManagerSlot94"); }
