/* Temporary bodies of the main window's later parts (see MainServices.h):
 * each part's own work replaces its bodies here. Until then the optional
 * modules count as absent and the commands do nothing. */
#include "C/frame/shell/MainServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Pending.h"

LRESULT hndl_Command(HWND, WPARAM, LPARAM) { return TALVO_PENDING("hndl_Command"); }

void SetupMainDialogSkin(HWND) { TALVO_PENDING("SetupMainDialogSkin"); }
void CreatePracticeButtons(HWND) { TALVO_PENDING("CreatePracticeButtons"); }
void PaintCaptionStrip(HWND, HDC) { TALVO_PENDING("PaintCaptionStrip"); }
void GetCaptionStripRect(HWND, RECT *out)
{
  if (out) SetRectEmpty(out);
  TALVO_PENDING("GetCaptionStripRect");
}
void DrawCaptionClock(HWND) { TALVO_PENDING("DrawCaptionClock"); }
void UpdateCaptionLinkHover(HWND) { TALVO_PENDING("UpdateCaptionLinkHover"); }
void RedrawCaptionLink(HWND) { TALVO_PENDING("RedrawCaptionLink"); }
int HitCaptionLink(HWND, POINT) { return TALVO_PENDING("HitCaptionLink"); }
void SetCaptionLinkState(HWND, int) { TALVO_PENDING("SetCaptionLinkState"); }
void OnMainSizing(HWND, WPARAM, RECT *) { TALVO_PENDING("OnMainSizing"); }
void BlinkAntecedentsButton(HWND) { TALVO_PENDING("BlinkAntecedentsButton"); }
void BlinkObservationsButton(HWND) { TALVO_PENDING("BlinkObservationsButton"); }

void AfficheTexteProchainRdv(HWND) { TALVO_PENDING("AfficheTexteProchainRdv"); }
void ResetTexteProchainRdv(void) { TALVO_PENDING("ResetTexteProchainRdv"); }
void PaintStatusPane(HWND, HDC) { TALVO_PENDING("PaintStatusPane"); }
void BroadcastToMainPanes(UINT, WPARAM, LPARAM) { TALVO_PENDING("BroadcastToMainPanes"); }

void CloseMainPanes(void) { TALVO_PENDING("CloseMainPanes"); }
void MenuSansSeparateursDoubles(HMENU) { TALVO_PENDING("MenuSansSeparateursDoubles"); }
void ValidationAutoCompta(HWND) { TALVO_PENDING("ValidationAutoCompta"); }
int FindCabinetMemeNumero(int) { return TALVO_PENDING("FindCabinetMemeNumero"); }
void FocusPremierPanneau(void) { TALVO_PENDING("FocusPremierPanneau"); }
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
HMODULE LoadOrdoModule(void)
{
  TALVO_PENDING("LoadOrdoModule");
  return NULL;
}
int TraitePdfImprime(const char *) { return TALVO_PENDING("TraitePdfImprime"); }
int GetCorrespondantsTexte(char *out, int size)
{
  if (out && size > 0) out[0] = 0;
  return TALVO_PENDING("GetCorrespondantsTexte");
}

void RefreshPatientCourant(int) { TALVO_PENDING("RefreshPatientCourant"); }
int UpdatePatientToolbar(void) { return TALVO_PENDING("UpdatePatientToolbar"); }

int IsSmsApiAvailable(void) { return TALVO_PENDING("IsSmsApiAvailable"); }
int SmsApi21(int) { return TALVO_PENDING("SmsApi21"); }
int SmsApi34(int) { return TALVO_PENDING("SmsApi34"); }
int SmsApi44(void) { return TALVO_PENDING("SmsApi44"); }
int SmsApi49(int) { return TALVO_PENDING("SmsApi49"); }
int IsWebApiAvailable(void) { return TALVO_PENDING("IsWebApiAvailable"); }
int WebApi21(int) { return TALVO_PENDING("WebApi21"); }
