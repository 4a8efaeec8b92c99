/* The new look's toolbar pictures of buttons 104, 105 and 118, and the
 * blink of buttons 105 (antecedents: the patient has intolerances) and 104
 * (observations): a cross drawn and erased every tick of timer 2 while the
 * button's state counts down, then the button's normal picture again. The
 * counters are the toolbar's observation and intolerance states. */
#include "C/shell/CaptionBar.h"

#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Scoped.h"
#include "C/shell/MainToolbar.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "maker/qxpict32/qxpict32.h"
#include "res/MainIds.h"

namespace {

const int kStates[] = {QXPICT_NORMAL, QXPICT_FOCUSED, QXPICT_DISABLED};
enum { CROSS_PEN_WIDTH = 3 };

/* Draws the cross over the button in NOT-XOR: a second call erases it. */
void DrawCross(HWND button, int picto)
{
  RECT rc;
  GetClientRect(button, &rc);
  HDC dc = GetDC(button);
  if (!dc) return;
  POINT a1, a2, b1, b2;
  if (picto) {
    /* the picture's part: the label's line off the bottom, then the middle */
    HFONT font = (HFONT)SendMessageA(button, WM_GETFONT, 0, 0);
    rc.bottom -= HIWORD(Zeruda_CharSizeDC(dc, font));
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    InflateRect(&rc, -w * 5 / 16, -h / 4);
    OffsetRect(&rc, 0, -h / 16);
    a1 = {rc.left, rc.top};
    a2 = {rc.right, rc.bottom};
    b1 = {rc.left, rc.bottom};
    b2 = {rc.right, rc.top};
  } else {
    a1 = {rc.left + 18, rc.top + 11};
    a2 = {rc.right - 18, rc.bottom - 16};
    b1 = {rc.left + 20, rc.bottom - 18};
    b2 = {rc.right - 18, rc.top + 9};
  }
  {
    ScopedGdiObject pen(CreatePen(PS_INSIDEFRAME, CROSS_PEN_WIDTH, ProgramColour(12)));
    ScopedSelect chosen(dc, pen.Get());
    int oldRop = SetROP2(dc, R2_NOTXORPEN);
    MoveToEx(dc, a1.x, a1.y, NULL);
    LineTo(dc, a2.x, a2.y);
    MoveToEx(dc, b1.x, b1.y, NULL);
    LineTo(dc, b2.x, b2.y);
    SetROP2(dc, oldRop);
  }
  ReleaseDC(button, dc);
}

/* The picture a blink of 105 ends on in the classic look. */
int AntecedentsBlinkPicture(int32_t date)
{
  static const int kPictures[] = {QXBMP_ANT_CLIGNE_SANS_DATE, QXBMP_ANT_CLIGNE_RECENT, QXBMP_ANT_CLIGNE_ANCIEN};
  return kPictures[EtatQuestionnaire(date)];
}

void RestoreNormalPicture(HWND main, int button)
{
  const int picto = GetFrameState()->main.pictoImagesEnabled;
  const int32_t date = GetPatientToolbarState()->dateQuestionnaire;
  if (button == IDC_MAIN_ANTECEDENTS) {
    SetPropA(main, MAKEINTATOM(TOOLBAR_PICTURE_PROP + button), (HANDLE)(INT_PTR)QXBMP_ANT_CLIGNE_SANS_DATE);
    if (picto) SetPictoButtonImages(button, 1, date);
    else Zeruda_SetItemPicture(main, button, QXPICT_NORMAL, AntecedentsBlinkPicture(date), GetAppHandles()->hBmpInst);
  } else {
    SetPropA(main, MAKEINTATOM(TOOLBAR_PICTURE_PROP + button), (HANDLE)(INT_PTR)QXBMP_OBS_ECRITES);
    if (picto) SetPictoButtonImages(button, 1, 0);
    else Zeruda_SetItemPicture(main, button, QXPICT_NORMAL, QXBMP_OBS_ECRITES, GetAppHandles()->hBmpInst);
  }
  Zeruda_RefreshItem(main, button);
}

void BlinkStep(int button, int16_t *counter)
{
  HWND main = GetAppHandles()->hMainWnd;
  if (!main || *counter <= 0) return;
  if (--*counter == 0) {
    RestoreNormalPicture(main, button);
    return;
  }
  HWND b = GetDlgItem(main, button);
  if (b && IsWindowEnabled(b)) DrawCross(b, GetFrameState()->main.pictoImagesEnabled);
}

}  // namespace

int PictoButtonPicture(int button, int alternate, int32_t date)
{
  switch (button) {
  case IDC_MAIN_OBSERV: return alternate ? QXPICT_OBS_ECRITES : QXPICT_OBS_VIDE;
  case IDC_MAIN_ORDO: return alternate ? QXPICT_ORDO_MEDICAMENTS : QXPICT_ORDO;
  case IDC_MAIN_ANTECEDENTS:
    switch (EtatQuestionnaire(date)) {
    case QUESTIONNAIRE_AUCUN: return alternate ? QXPICT_ANT_ALERTE_SANS_DATE : QXPICT_ANT_SANS_DATE;
    case QUESTIONNAIRE_ANCIEN: return alternate ? QXPICT_ANT_ALERTE_ANCIEN : QXPICT_ANT_ANCIEN;
    default: return alternate ? QXPICT_ANT_ALERTE_RECENT : QXPICT_ANT_RECENT;
    }
  }
  return 0;
}

void SetPictoButtonImages(int button, int alternate, int32_t date)
{
  HWND main = GetAppHandles()->hMainWnd;
  const int picture = PictoButtonPicture(button, alternate, date);
  if (!main || !picture || !GetFrameState()->main.pictoImagesEnabled) return;
  HMODULE library = LoadToolbarPictureLibrary();
  if (!library) return;
  for (int state : kStates) Zeruda_SetItemPicture(main, button, state, picture + state, library);
  FreeLibrary(library);
}

void BlinkAntecedentsButton(HWND) { BlinkStep(IDC_MAIN_ANTECEDENTS, &GetPatientToolbarState()->etatIntolerances); }

void BlinkObservationsButton(HWND) { BlinkStep(IDC_MAIN_OBSERV, &GetPatientToolbarState()->etatObservations); }
