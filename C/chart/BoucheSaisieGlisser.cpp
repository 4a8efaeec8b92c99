/* Dragging an act from the pane's list onto a tooth: the list's press on an
 * item's tooth picture starts it, the loop follows the mouse over the chart
 * children highlighting the tooth under it, and the release on a tooth is
 * handed to that child as a click. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ChartIds.h"

namespace {

// A press in the right-hand strip of a list row, ZONE_IMAGE pixels wide, becomes a drag that runs
// in its own message loop until the button is released. ListeActes_WndProc passes presses to
// AppuiListeActes, which builds the image, takes the capture and calls SuitGlisserActe. Moves go
// through Survole, which keeps the hovered tooth and the saved background in the shared
// EtatSchemaDentaire. The last mouse position comes back to AppuiListeActes, which turns it into a
// press and release on the chart child there.
enum { ZONE_IMAGE = 26 };

/* The chart child (120 or 121) at a screen point, null when none. */
HWND SchemaSous(POINT ecran)
{
  HWND w = WindowFromPoint(ecran);
  HWND chart = GetChartWindow();
  if (!w || !chart || GetParent(w) != chart) return NULL;
  const int id = GetDlgCtrlID(w);
  return id == IDC_SCHEMA_PRINCIPAL || id == IDC_SCHEMA_DOUBLE ? w : NULL;
}

void EffaceSurSchemas(void)
{
  if (HWND s = GetSchemaPrincipal()) EffaceSurlignageDents(s);
  if (HWND s = GetSchemaDouble()) EffaceSurlignageDents(s);
}

void SupprimeImages(void)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (e->ImageGlisse) DeleteObject(e->ImageGlisse);
  if (e->FondGlisse) DeleteObject(e->FondGlisse);
  e->ImageGlisse = e->FondGlisse = NULL;
  e->FondGlisseSauve = 0;
}

/* A mouse move of the loop at screen point p. */
void Survole(POINT p)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  DeplaceImageGlisse(NULL);
  HWND schema = SchemaSous(p);
  if (!schema) {
    EffaceSurlignageGlisser();
    return;
  }
  POINT c = p;
  ScreenToClient(schema, &c);
  const PositionSchema16 avant = e->PositionSurvolee;
  if (!TrouveDentPoint(schema, c.x, c.y)) return;
  const PositionSchema16 apres = e->PositionSurvolee;
  // Same tooth and still lit: nothing to redraw. If its highlight was removed meanwhile, it is
  // drawn again although the position is unchanged.
  if (apres.quadrant == avant.quadrant && apres.dent == avant.dent && e->SurlignageDent[apres.quadrant][apres.dent])
    return;
  // The order matters: the image is taken off the screen, the highlight changes, UpdateWindow
  // paints it at once, and only then is the background saved again. Saving earlier would keep the
  // old highlight in the background and put it back at the next move.
  RestaureFondGlisse(NULL);
  EffaceSurSchemas();
  SurligneDent(schema, apres.quadrant, apres.dent, 1);
  UpdateWindow(schema);
  SauveFondGlisse(NULL);
  DessineImageGlisse(NULL);
}

}  // namespace

void EffaceSurlignageGlisser(void)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (e->SurlignageDent[q][t]) {
        e->SurlignageDent[q][t] = 0;
        if (HWND s = GetSchemaPrincipal()) RedessineDent(s, q, t);
        if (HWND s = GetSchemaDouble()) RedessineDent(s, q, t);
      }
  e->PositionSurvolee.quadrant = e->PositionSurvolee.dent = -1;
}

int SuitGlisserActe(HBITMAP image, POINT *point)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  SupprimeImages();
  // The image now belongs to this state: SupprimeImages deletes it when the loop ends, so the
  // caller must not use it afterwards.
  e->ImageGlisse = image;
  BITMAP bm;
  if (image && GetObjectA(image, sizeof bm, &bm)) e->TailleGlisse = SIZE{bm.bmWidth, bm.bmHeight};
  SauveFondGlisse(NULL);
  DessineImageGlisse(NULL);
  GetCursorPos(point);
  HWND capture = GetCapture();
  MSG msg;
  for (;;) {
    if (!GetMessageA(&msg, NULL, 0, 0)) {
      // The quit message was taken by this inner loop, so it is posted again for the outer one.
      PostQuitMessage((int)msg.wParam);
      break;
    }
    /* The captured window gets the mouse in its client coordinates. */
    POINT p = {(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      if (msg.hwnd) ClientToScreen(msg.hwnd, &p);
      *point = p;
    }
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE) {
      Survole(p);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // A dispatched message may have taken the capture away; without it the release might not
    // arrive here, so the drag stops.
    if (capture && GetCapture() != capture) break;
  }
  RestaureFondGlisse(NULL);
  SupprimeImages();
  return 1;
}

int AppuiListeActes(HWND list, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  EtatSchemaDentaire *s = GetEtatSchema();
  if (SendMessageA(list, LB_GETCOUNT, 0, 0) <= 0) return 0;
  // The list's own procedure is called directly, since SendMessage would come back here. It runs
  // first so that the caret is on the pressed row.
  CallWindowProcA(e->procListe, list, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  const int index = (int)SendMessageA(list, LB_GETCARETINDEX, 0, 0);
  ItemActe *it = GetItemActe(list, index);
  if (!it || e->FicheActeOuverte) return 0;
  RECT r;
  if (SendMessageA(list, LB_GETITEMRECT, (WPARAM)index, (LPARAM)&r) == LB_ERR) return 0;
  const int x = (short)LOWORD(lp), y = (short)HIWORD(lp);
  if (x < r.right - ZONE_IMAGE || x >= r.right || y < r.top || y >= r.bottom) return 0;
  // Ends the press inside the list itself, because the drag loop keeps the real release.
  CallWindowProcA(e->procListe, list, WM_LBUTTONUP, 0, lp);
  HBITMAP image = CreeImageItemActe(list, it, r.bottom - r.top);
  if (!image) return 0;

  HINSTANCE curseurs = GetAppHandles()->hBmpInst;
  HCURSOR glisse = curseurs ? LoadCursorA(curseurs, MAKEINTRESOURCEA(QXBMP_CURSOR_DEPLACE)) : NULL;
  HCURSOR avant = glisse ? SetCursor(glisse) : GetCursor();
  if (HWND chart = GetChartWindow()) Zeruda_InvalidateItem(chart, IDC_SCHEMA_STATUT);
  SetCapture(list);
  // Grab point inside the image: with r.right 200 and x 180, the strip starts at 174 and
  // PointChaudX is 6.
  s->PointChaudX = (int16_t)(x - (r.right - ZONE_IMAGE));
  s->PointChaudY = (int16_t)(y - r.top - 3);
  POINT p;
  SuitGlisserActe(image, &p);
  if (GetCapture() == list) ReleaseCapture();
  SetCursor(avant);

  HWND schema = SchemaSous(p);
  if (!schema) {
    EffaceSurlignageGlisser();
    return 1;
  }
  POINT c = p;
  ScreenToClient(schema, &c);
  const LPARAM l = MAKELPARAM(c.x, c.y);
  SendMessageA(schema, WM_LBUTTONDOWN, MK_LBUTTON, l);
  if (TrouveDentPoint(schema, c.x, c.y)) {
    const PositionSchema16 v = s->PositionSurvolee;
    if (PositionValide(v.quadrant, v.dent)) SurligneDent(schema, v.quadrant, v.dent, 1);
  }
  UpdateWindow(schema);
  SendMessageA(schema, WM_LBUTTONUP, 0, l);
  return 1;
}

LRESULT CALLBACK ListeActes_WndProc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  if (msg == WM_LBUTTONDOWN) {
    AppuiListeActes(list, lp);
    return 0;
  }
  return CallWindowProcA(e->procListe, list, msg, wp, lp);
}
