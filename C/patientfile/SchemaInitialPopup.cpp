/* The initial-chart popup of the patient form: the patient's initial tooth
 * chart over the bottom of the form, on which a left click toggles a tooth's
 * deciduous mark and a right click its absent mark. A key or a click outside
 * closes it. The chart itself is reached through FicheModulesLink; the
 * drawing library's geometry and hit tests come from the frame's binding. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Qschm.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheState.h"
#include "res/PatientFileIds.h"

namespace {

const FicheModulesLink *Chart(void) { return GetFicheModulesLink(); }

/* The focus to the form's registration number. */
void FocusNumeroFiche(void)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  HWND numero = form ? GetDlgItem(form, IDC_FICHE_NUMSS) : NULL;
  if (numero) SetFocus(numero);
}

/* The marks of a tooth the user clicked: right button the absent mark,
 * left button the deciduous one, each toggled. */
void BasculeMarque(HWND popup, int q, int t, int gauche)
{
  const FicheModulesLink *l = Chart();
  if (!l) return;
  if (l->surligneDent) l->surligneDent(popup, q, t, 1);
  if (!gauche) {
    if (l->setDentAbsente && l->isDentAbsente) l->setDentAbsente(q, t, !l->isDentAbsente(q, t));
  } else if (l->getDecalageDentLactee && l->getDecalageDentLactee(q, t)) {
    if (l->effaceDentLactee) l->effaceDentLactee(q, t);
  } else if (l->setDentLactee) {
    l->setDentLactee(q, t);
  }
  if (l->surligneDent) l->surligneDent(popup, q, t, 0);
}

}  // namespace

void CliqueSchemaInitial(HWND popup, int x, int y, int gauche)
{
  POINT p = {x, y};
  ClientToScreen(popup, &p);
  RECT r;
  GetWindowRect(popup, &r);
  if (!PtInRect(&r, p)) {
    DestroyWindow(popup);
    return;
  }
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (QschmPoint(0, popup, q, t, x, y)) {
        BasculeMarque(popup, q, t, gauche);
        return;
      }
}

LRESULT CALLBACK SchemaPopup_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_CREATE:
    QschmPrepareFenetre(hwnd);
    SetCapture(hwnd);
    SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
    /* the keys that close it come to the window with the focus */
    SetFocus(hwnd);
    return 0;
  case WM_PAINT: {
    const FicheModulesLink *l = Chart();
    if (l && l->dessineSchemaInitial) {
      l->dessineSchemaInitial(hwnd);
    } else {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
    }
    return 0;
  }
  case WM_ERASEBKGND: {
    /* the chart's painting fills the whole window itself */
    const FicheModulesLink *l = Chart();
    if (l && l->dessineSchemaInitial) return 1;
    break;
  }
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    DestroyWindow(hwnd);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
    CliqueSchemaInitial(hwnd, (short)LOWORD(lp), (short)HIWORD(lp), msg == WM_LBUTTONDOWN);
    return 0;
  case WM_DESTROY: {
    ReleaseCapture();
    FicheState *f = GetFicheState();
    if (f->schemaPopup == hwnd) f->schemaPopup = NULL;
    FocusNumeroFiche();
    return 0;
  }
  default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND CreeSchemaInitialPopup(void)
{
  FicheState *f = GetFicheState();
  if (f->schemaPopup && IsWindow(f->schemaPopup)) return f->schemaPopup;
  f->schemaPopup = NULL;
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (!form) return NULL;
  RECT r;
  GetWindowRect(form, &r);
  const int largeur = r.right - r.left;
  RECT etendue = {0, 0, 0, 0};
  QschmEtendue(0, &etendue);
  const int ew = etendue.right - etendue.left, eh = etendue.bottom - etendue.top;
  const int hauteur = ew > 0 && eh > 0 ? (int)((long long)largeur * eh / ew) : largeur * QSCHM_HAUTEUR_SIMPLE / QSCHM_LARGEUR;
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  HWND popup = CreateWindowExA(0, "FSCH", "", WS_POPUP | WS_VISIBLE, r.left, r.bottom - hauteur, largeur, hauteur, form,
                               NULL, inst, NULL);
  /* the procedure may have gone already (a key during its creation) */
  f->schemaPopup = popup && IsWindow(popup) ? popup : NULL;
  return f->schemaPopup;
}
