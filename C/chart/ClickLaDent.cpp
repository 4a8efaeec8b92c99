/* Two questions of the tooth windows asked while an act is entered: the
 * face picker (template 126: the selected tooth enlarged, its faces
 * clicked on and off) and the bridge-conditions question. */
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartLater.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeSoinState.h"
#include "res/ChartIds.h"

namespace {

const char ClasseClickLaDent[] = "ClickLaDent";

struct EtatClickLaDent {
  uint16_t facesAvant;   /* FacesActe when the picker opened, put back on Cancel */
};
EtatClickLaDent g_click;

/* The enlarged tooth q, t over the picker's client area on `dc` (a lower
 * wisdom tooth with 50 units more below it): the tooth's box mapped
 * isotropically into the area, centred across its width, one pixel from
 * its top. 0 when the drawing library has no box for it (the dc is then
 * left as it was). */
int MappeDent(HWND w, HDC dc, int q, int t)
{
  RECT client, boite;
  if (!QschmBoite(0, q, t, &boite)) return 0;
  GetClientRect(w, &client);
  const int largeur = client.right > 0 ? client.right : 1, hauteur = client.bottom > 1 ? client.bottom - 1 : 1;
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, boite.right - boite.left, boite.bottom - boite.top + ((q >= 2 && t == 7) ? 50 : 0), NULL);
  SetViewportExtEx(dc, largeur, hauteur, NULL);
  /* the extent the isotropic mode kept: the room it leaves across is shared
   * on both sides */
  SIZE garde;
  GetViewportExtEx(dc, &garde);
  SetWindowOrgEx(dc, boite.left, boite.top, NULL);
  SetViewportOrgEx(dc, (largeur - garde.cx) / 2, 1, NULL);
  return 1;
}

/* The bits of the faces under a client point of the picker (0 none). */
int TesteFacesDent(HWND w, int x, int y)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  HDC dc = GetDC(w);
  POINT p = {x, y};
  if (dc) {
    /* the picker's own dc keeps what is set on it: its next paint and
     * erase find it in pixel units again */
    const int saved = SaveDC(dc);
    MappeDent(w, dc, q, t);
    DPtoLP(dc, &p, 1);
    RestoreDC(dc, saved);
    ReleaseDC(w, dc);
  }
  e->ToucheCouronne = e->ToucheRacine = 0;
  int bits = QschmTestCouronne(q, t, p.x, p.y);
  if (bits) e->ToucheCouronne = 1;
  else if ((bits = QschmTestRacine(q, t, p.x, p.y)) != 0) e->ToucheRacine = 1;
  if (!bits) return 0;
  e->FacesTouchees = (uint16_t)bits;
  HWND parent = GetParent(GetParent(w));
  AfficheDentCourante(parent == GetChartWindow() ? parent : GetParent(w),
                      parent == GetChartWindow() ? IDC_SCHEMA_STATUT : IDC_SCHEMA_STATUT_HORS);
  return bits;
}

/* The tooth with its outline and the chosen act over the faces picked, on
 * a dc mapped by MappeDent. */
void DessineDent(HDC dc, int q, int t)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const uint8_t surligne = e->SurlignageDent[q][t];
  e->SurlignageDent[q][t] = 0;
  const FrameOptions &o = GetFrameState()->options;
  const int lactee = GetDecalageDentLactee(q, t) != 0;
  QschmDessineActe(3, dc, q, t, 0, 0xFFFF, lactee ? o.clrLact : o.clrDent, 3, 1);
  const NactePara *a = GetNactePara();
  const int code = a->codeGraphique & 0xFF;
  const COLORREF c = code == 1 ? o.clrLact : code ? (COLORREF)a->couleur : o.clrDent;
  QschmDessineActe(3, dc, q, t, code, e->FacesActe, c, 3, 1);
  e->SurlignageDent[q][t] = surligne;
}

void PeintClickLaDent(HWND w)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  EtatSchemaDentaire *e = GetEtatSchema();
  const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  if (PositionValide(q, t)) {
    const int saved = SaveDC(dc);
    if (MappeDent(w, dc, q, t)) DessineDent(dc, q, t);
    RestoreDC(dc, saved);
  }
  EndPaint(w, &ps);
}

/* The faces under the point toggled in FacesActe, the picker repainted at
 * once when they changed, the capture released. */
void BasculeFaceDent(HWND w, int x, int y)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const uint16_t avant = e->FacesActe;
  e->FacesActe = (uint16_t)(e->FacesActe ^ TesteFacesDent(w, x, y));
  if (e->FacesActe != avant) {
    InvalidateRect(w, NULL, TRUE);
    UpdateWindow(w);
  }
  ReleaseCapture();
}

LRESULT CALLBACK ClickLaDentWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  const int x = (short)LOWORD(lp), y = (short)HIWORD(lp);
  switch (msg) {
  case WM_LBUTTONDOWN:
    SetCapture(w);
    TesteFacesDent(w, x, y);
    return 0;
  case WM_MOUSEMOVE:
    if (wp & MK_LBUTTON) TesteFacesDent(w, x, y);
    return 0;
  case WM_LBUTTONUP:
    BasculeFaceDent(w, x, y);
    return 0;
  case WM_PAINT:
    PeintClickLaDent(w);
    return 0;
  case WM_ERASEBKGND: {
    /* the background in pixel units, whatever mapping the dc still holds */
    HDC dc = (HDC)wp;
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);
    PaintDialogBackground(w, dc, 19);
    RestoreDC(dc, saved);
    return 1;
  }
  case WM_DESTROY:
    FreeDialogBackground(w);
    RemoveAllProps(w);
    break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void ActiveFenetresClick(BOOL on)
{
  if (HWND m = GetAppHandles()->hMainWnd) EnableWindow(m, on);
  if (HWND h = GetFenetreHistoDent()) EnableWindow(h, on);
}

BOOL OnInit(HWND dlg)
{
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = ClickLaDentWndProc;
  wc.hInstance = inst;
  wc.hCursor = ChargeCurseurMain();
  wc.hbrBackground = ProgramBrush(18); /* the program's dialog background */
  wc.lpszClassName = ClasseClickLaDent;
  RegisterClassA(&wc);
  RECT texte, client;
  GetClientRect(dlg, &client);
  HWND t = GetDlgItem(dlg, IDC_CLICK_DENT_TEXTE);
  if (t) GetChildRect(t, dlg, &texte);
  else texte = RECT{0, 0, client.right, 0};
  HWND picker = CreateWindowExA(0, ClasseClickLaDent, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, texte.bottom + 1,
                                client.right, client.bottom - texte.bottom - 1, dlg,
                                (HMENU)(INT_PTR)IDC_CLICK_DENT_DESSIN, inst, NULL);
  if (!picker) {
    EndDialog(dlg, 0);
    return FALSE;
  }
  EtatSchemaDentaire *e = GetEtatSchema();
  g_click.facesAvant = e->FacesActe;
  e->FacesActe = GetNactePara()->styleDessin;
  CentreFenetreEcran(dlg);
  char libelle[21], caption[64];
  snprintf(libelle, sizeof libelle, "%.20s", GetNactePara()->libelle);
  for (int i = (int)strlen(libelle) - 1; i >= 0 && libelle[i] == ' '; i--) libelle[i] = 0;
  snprintf(caption, sizeof caption, "%d%d - %s", e->PositionCourante.quadrant + 1, e->PositionCourante.dent + 1, libelle);
  SetWindowTextA(dlg, caption);
  SetFocus(picker);
  ActiveFenetresClick(FALSE);
  return FALSE;
}

INT_PTR CALLBACK ClickLaDentDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInit(dlg);
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK) {
      EndDialog(dlg, 1);
      return TRUE;
    }
    if (LOWORD(wp) == IDCANCEL) {
      GetEtatSchema()->FacesActe = g_click.facesAvant;
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 24);
  case WM_DESTROY:
    if (HWND p = GetDlgItem(dlg, IDC_CLICK_DENT_DESSIN)) DestroyWindow(p);
    UnregisterClassA(ClasseClickLaDent, GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL));
    ActiveFenetresClick(TRUE);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

}  // namespace

int ChoixDessinActe(HWND window, uint16_t *code)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const uint16_t avant = e->FacesActe;
  if (code) e->FacesActe = *code;
  if (ModalAxDialog(NULL, IDD_CLICK_DENT, window, ClickLaDentDlgProc, 0) != 1) {
    e->FacesActe = avant;
    return 0;
  }
  if (code) *code = e->FacesActe;
  return 1;
}

int DemandeConditionsBridge(HWND owner)
{
  return MessageTexteIdAvecTitre(owner, IDS_CONDITIONS_BRIDGE, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
