/* Painting of the schema windows: the 32 teeth of a list mode into an
 * off-screen bitmap, the background, the note markers, the counters and the
 * marks, the paint entries for other windows and print-outs, and the drag
 * image. */
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/quotes/DevisSchema.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/ChartIds.h"

namespace {

// The 0 or 1 answered also serves as the index of the window's slot in BitmapSchema and
// TailleBitmap.
int EstDouble(HWND schema) { return GetDlgCtrlID(schema) == IDC_SCHEMA_DOUBLE; }

/* The off-screen bitmap of a child, made to its client size when missing. */
HBITMAP BitmapSchema(HWND schema, HDC dc, const RECT *client)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int i = EstDouble(schema);
  int w = client->right, h = client->bottom;
  // The bitmap stays in the chart state from one paint to the next. A filled slot is reused
  // whatever the client size, so the slot has to be emptied for a new size to take effect.
  if (!e->BitmapSchema[i]) {
    // A side of 0 is raised to 1, because CreateCompatibleBitmap answers a 1 by 1 monochrome
    // bitmap when a side is 0. TailleBitmap keeps the size as measured.
    e->BitmapSchema[i] = CreateCompatibleBitmap(dc, w > 0 ? w : 1, h > 0 ? h : 1);
    e->TailleBitmap[i] = SIZE{w, h};
  }
  return e->BitmapSchema[i];
}

// Packs the highlighted teeth into one word for QschmNotation: bit p stands for quadrant p / 8 and
// tooth p % 8, so quadrant 2, tooth 3 sets bit 19.
uint32_t MasqueSurlignage(void)
{
  uint32_t m = 0;
  for (int p = 0; p < 32; p++)
    if (GetEtatSchema()->SurlignageDent[p / 8][p % 8]) m |= 1u << p;
  return m;
}

/* The teeth of a list mode in dc (mapping set), those meeting `zone`
 * (logical units) only when it is given. */
void PeintDents(HDC dc, int mode, int options, int extra, const RECT *zone)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int dbl = e->ModeSchemaDouble;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) {
      RECT boite, inter;
      QschmBoite(dbl, q, t, &boite);
      // In double mode the box is stretched before the zone test, 50 units up for quadrants 2 and
      // 3 and 25 down for 0 and 1, so that a zone touching only that strip still gets its tooth
      // redrawn.
      if (dbl) {
        if (q > 1) boite.top -= 50;
        else boite.bottom += 25;
      }
      if (zone && !IntersectRect(&inter, &boite, zone)) continue;
      DessineDentSchema(dc, q, t, 1, mode, options, 1, extra);
      DessineMarqueNote(dc, q, t, mode);
      if (mode == SCHEMA_MODE_DEVIS) DessineDevisDent(dc, q, t, e->PropositionSchema, e->SurlignageDent[q][t]);
    }
  // The notation goes over the finished teeth and is not limited to the zone. The mask of
  // GetMasqueDentsLactees is asked for only when the numbers are shown, otherwise 0 is passed.
  if (e->AfficheIso3950 || e->AfficheNumerosIso3950)
    QschmNotation(dc, dbl, e->AfficheIso3950, e->AfficheNumerosIso3950, 0, MasqueSurlignage(),
                  e->AfficheNumerosIso3950 ? GetMasqueDentsLactees() : 0);
}

}  // namespace

void PeintFondSchema(HWND w, HDC dc, const RECT *rect)
{
  // A screen of 8 bits or fewer per pixel gets the plain brush instead of the two gradients.
  if (GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) < 9) {
    FillRect(dc, rect, ProgramBrush(18));
    return;
  }
  RECT haut = *rect, bas = *rect;
  // Both halves share the middle line and the colour 0xC0C0C8 there, so the gradients join without
  // a seam. A rectangle from 0 to 101 is split at 50.
  haut.bottom = bas.top = (rect->top + rect->bottom) / 2;
  Qctrl_GradientFillV(dc, &haut, 0xDCDCE0, 0xC0C0C8);
  Qctrl_GradientFillV(dc, &bas, 0xC0C0C8, 0xDCDCE0);
}

// Runs one whole WM_PAINT, from BeginPaint to EndPaint: chooses the options, paints background,
// teeth and overlay in logical units, then the frame in pixels, and copies the bitmap to the
// screen if one was used. The double or single layout is read from ModeSchemaDouble in the shared
// state, not passed in.
void PeintSchema(HWND schema, int buffered, int mode, int erase, int extra)
{
  PAINTSTRUCT ps;
  HDC ecran = BeginPaint(schema, &ps);
  if (!ecran) return;
  EtatSchemaDentaire *e = GetEtatSchema();
  HWND chart = GetChartWindow();
  int id = GetDlgCtrlID(schema);
  int courant = mode == SCHEMA_MODE_ACTES || (id == IDC_SCHEMA_PRINCIPAL && mode != SCHEMA_MODE_INITIAL);
  int options = courant;
  if (id == IDC_SCHEMA_DOUBLE) {
    const ChartImagingLink *img = GetChartImagingLink();
    // A non-zero answer means the imaging side has painted the picture itself. Only the frame is
    // added then, and EndPaint must still be called before leaving.
    if (mode == SCHEMA_MODE_PANO && img->paintPanoImage && img->paintPanoImage(schema, ecran, 0)) {
      DrawClientFrame(schema, ecran);
      EndPaint(schema, &ps);
      return;
    }
    // Bit 1 comes from the "remplacées" box or from `courant`, bit 2 from the "manquantes" box;
    // with both boxes checked the teeth get options 3. Windows other than the double one only get
    // `courant`.
    options = ((chart && IsDlgButtonChecked(chart, IDC_BOUCHE_REMPLACEES)) || courant ? 1 : 0) | (chart && IsDlgButtonChecked(chart, IDC_BOUCHE_MANQUANTES) ? 2 : 0);
  }
  RECT client;
  GetClientRect(schema, &client);
  HDC dc = ecran;
  HDC mem = NULL;
  HGDIOBJ ancienBitmap = NULL;
  int dbl = e->ModeSchemaDouble;
  if (buffered) {
    mem = CreateCompatibleDC(ecran);
    HBITMAP b = mem ? BitmapSchema(schema, ecran, &client) : NULL;
    if (b) {
      ancienBitmap = SelectObject(mem, b);
      dc = mem;
    } else if (mem) {
      // Without a bitmap the paint goes straight to the screen. Clearing `buffered` keeps the
      // later copy and clean-up from using a memory context that is gone.
      DeleteDC(mem);
      mem = NULL;
      buffered = 0;
    } else {
      buffered = 0;
    }
  }
  // Saved before the mapping is set, so that the frame and the final copy can work in pixels again
  // after RestoreDC.
  int sauve = SaveDC(dc);
  if (!buffered && !erase)
    FillRect(dc, &client, ProgramBrush(18));
  else if (GetFrameState()->options.chartDisplayMask & CHART_OPTION_SCHEMA)
    PeintFondSchema(schema, dc, &client);
  else
    QschmFond(dbl, dc, &client);
  QschmMapping(dc, &client, dbl);
  // A buffered paint redraws the whole client area, a direct one only the part Windows reports as
  // invalid.
  RECT zone = buffered ? client : ps.rcPaint;
  // The zone is in pixels and the tooth boxes are in logical units, so this must come after
  // QschmMapping. The extra unit on each side makes up for rounding in the conversion.
  DPtoLP(dc, (POINT *)&zone, 2);
  InflateRect(&zone, 1, 1);
  PeintDents(dc, mode, options, extra, &zone);
  if (mode != SCHEMA_MODE_DEVIS) DessineOverlaySchema(schema, dc);
  RestoreDC(dc, sauve);
  RECT cadre = client;
  InflateRect(&cadre, -1, -1);
  DrawFrame3D(dc, &cadre, 17, 16);
  FrameRect(dc, &client, (HBRUSH)GetStockObject(GRAY_BRUSH));
  if (buffered) {
    BitBlt(ecran, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    // The kept bitmap must leave this context before it is deleted, since a bitmap can be selected
    // into only one context at a time and the next paint selects it again.
    SelectObject(mem, ancienBitmap);
    DeleteDC(mem);
  }
  const ChartImagingLink *img = GetChartImagingLink();
  // Drawn on the screen after the copy, so the counts never get into the kept bitmap.
  if (id == IDC_SCHEMA_PRINCIPAL && RadioSchemaOuvert() && img->drawChartRadioCounts) img->drawChartRadioCounts(ecran);
  EndPaint(schema, &ps);
}

// Paints in single layout whatever the chart shows. ModeSchemaDouble is set to 0 because the
// painting functions read it from the shared state, and it is put back once the paint is over.
void DessineSchemaInitial(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int dbl = e->ModeSchemaDouble;
  e->ModeSchemaDouble = 0;
  PeintSchema(w, 1, SCHEMA_MODE_INITIAL, 1, 0);
  e->ModeSchemaDouble = dbl;
}

void DessineSchemaPourRadio(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int dbl = e->ModeSchemaDouble;
  e->ModeSchemaDouble = 0;
  // The option bit is passed as `erase`: when set, PeintSchema takes the gradient background, and
  // when clear it fills with brush 18.
  PeintSchema(w, 0, SCHEMA_MODE_ACTES, GetFrameState()->options.chartDisplayMask & CHART_OPTION_SCHEMA, 0);
  e->ModeSchemaDouble = dbl;
  const ChartImagingLink *img = GetChartImagingLink();
  if (img->drawChartRadioCounts) {
    // EndPaint has already been called, so the counts need a context of their own, one that is not
    // clipped to the update region.
    HDC dc = GetDC(w);
    if (dc) {
      img->drawChartRadioCounts(dc);
      ReleaseDC(w, dc);
    }
  }
}

// Prints in the width of `rect` and writes the height used back into rect->bottom, so the caller
// knows where the drawing ends. With a width of 402 and an extent of 800 by 600, the drawing is
// 400 wide and 300 high, and bottom becomes top + 300.
int DessineSchemaImpression(HDC dc, RECT *rect, int liste, int dessin)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  RECT etendue;
  QschmEtendue(0, &etendue);
  int largeur = rect->right - rect->left - 2;
  int hauteur = etendue.right > 0 ? largeur * etendue.bottom / etendue.right : 0;
  /* list 0 only measures */
  static const int modes[4] = {0, SCHEMA_MODE_INITIAL, SCHEMA_MODE_ACTES, SCHEMA_MODE_PLAN};
  if (liste >= 1 && liste <= 3 && etendue.right > 0) {
    int16_t style = e->StyleSchema;
    int dbl = e->ModeSchemaDouble;
    // Style 3 and the single layout are forced for the print only. Both live in the state shared
    // with the screen and are restored below.
    e->StyleSchema = 3;
    e->ModeSchemaDouble = 0;
    int sauve = SaveDC(dc);
    RECT cible = {rect->left + 1, rect->top + 1, rect->right - 1, rect->top + 1 + hauteur};
    QschmMapping(dc, &cible, 0);
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++) DessineDentSchema(dc, q, t, 0, modes[liste], 1, 0, 0);
    if (dessin) DessineOverlayImpression(dc);
    RestoreDC(dc, sauve);
    e->StyleSchema = style;
    e->ModeSchemaDouble = dbl;
  }
  rect->bottom = rect->top + hauteur;
  return 1;
}

void DessineCompteurDent(HDC dc, int q, int t, int valeur)
{
  if (!valeur || !PositionValide(q, t)) return;
  int dbl = GetEtatSchema()->ModeSchemaDouble;
  RECT boite;
  QschmBoite(dbl, q, t, &boite);
  // The box and the 30-unit offset are turned into pixels while the caller's mapping is still in
  // force; after the switch to MM_TEXT the conversion would give other values.
  POINT pts[2] = {{boite.left, boite.top}, {boite.right, boite.bottom}};
  POINT decalage[2] = {{0, 0}, {0, 30}};
  LPtoDP(dc, pts, 2);
  LPtoDP(dc, decalage, 2);
  int off = decalage[1].y - decalage[0].y;
  int sauve = SaveDC(dc);
  SIZE vp, win;
  GetViewportExtEx(dc, &vp);
  GetWindowExtEx(dc, &win);
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, NULL);
  SetWindowOrgEx(dc, 0, 0, NULL);
  // The text height follows the scale of the drawing but never drops below 10 pixels: a viewport
  // of 900 over a window of 600 gives 15, one of 300 over 600 gives 10 instead of 5.
  int haut = win.cy ? 10 * vp.cy / win.cy : 10;
  if (haut < 10) haut = 10;
  HFONT f = CreateFontA(-haut, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, 6, 0, "Arial");
  HGDIOBJ ancienne = SelectObject(dc, f);
  char texte[12];
  snprintf(texte, sizeof texte, "%d", valeur);
  SIZE tx;
  GetTextExtentPoint32A(dc, texte, (int)strlen(texte), &tx);
  int cx = (pts[0].x + pts[1].x) / 2;
  RECT r;
  if (q > 1) {
    // In double mode the counter of quadrants 2 and 3 moves up by 50 logical units, worked out
    // from the 30-unit offset. With off at 30 pixels, top is 20 pixels above the box.
    int top = pts[0].y + off - (dbl ? off * 50 / 30 : 0);
    SetRect(&r, cx - tx.cx / 2, top, cx + tx.cx / 2, top + tx.cy);
  } else {
    int bottom = pts[1].y - off;
    SetRect(&r, cx - tx.cx / 2, bottom - tx.cy, cx + tx.cx / 2, bottom);
  }
  RECT ellipse = r;
  InflateRect(&ellipse, 4, 2);
  Ellipse(dc, ellipse.left, ellipse.top, ellipse.right, ellipse.bottom);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, texte, -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  // A 14-pixel stroke starts 2 pixels from the ellipse, downwards for quadrants 2 and 3 and
  // upwards for 0 and 1.
  if (q > 1) {
    MoveToEx(dc, cx, ellipse.bottom + 2, NULL);
    LineTo(dc, cx, ellipse.bottom + 16);
  } else {
    MoveToEx(dc, cx, ellipse.top - 2, NULL);
    LineTo(dc, cx, ellipse.top - 16);
  }
  SelectObject(dc, ancienne);
  DeleteObject(f);
  RestoreDC(dc, sauve);
}

void DessineMarqueNote(HDC dc, int q, int t, int mode)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int m = IndexModeSchema(mode);
  // The tests on `m` and on the position must stay ahead of NoteDent, as they guard its indexes.
  if (RadioSchemaOuvert() || IsDessinEnEdition() || !e->AfficheNotes || m < 0 || !PositionValide(q, t) || !e->NoteDent[m][q][t])
    return;
  int dbl = e->ModeSchemaDouble;
  RECT boite;
  QschmBoite(dbl, q, t, &boite);
  int cx = (boite.left + boite.right) / 2;
  int plan = dbl && mode == SCHEMA_MODE_PLAN ? 20 : 0;
  RECT fleche;
  if (q < 2) {
    // With a box bottom at 200 in single layout the arrow spans 183 to 193. The double layout
    // raises it by 59 instead of 7, and plan mode there by 20 more.
    int bas = boite.bottom - (dbl ? 59 : 7) - plan;
    SetRect(&fleche, cx - 6, bas - 10, cx + 6, bas);
    DrawArrow(dc, 1, &fleche, 8, 14);
  } else {
    int haut = boite.top + (dbl ? 9 : 7) + plan;
    SetRect(&fleche, cx - 6, haut, cx + 6, haut + 10);
    DrawArrow(dc, 0, &fleche, 8, 14);
  }
}

void DessineMarqueDent(HDC dc, int croix, int q, int t)
{
  if (!PositionValide(q, t)) return;
  RECT boite;
  // The box is always that of the double layout, so `dc` must carry that mapping whatever
  // ModeSchemaDouble says.
  QschmBoite(1, q, t, &boite);
  int x = (q == 1 || q == 2) ? boite.left + 2 : boite.right - 13;
  int y = q < 2 ? boite.bottom - 78 : boite.top + 19;
  LOGBRUSH lb = {BS_SOLID, ProgramColour(0), 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME, 3, &lb, 0, NULL);
  HGDIOBJ ancien = SelectObject(dc, pen);
  // R2_NOT inverts the pixels under the pen, so drawing the same mark a second time removes it.
  int rop = SetROP2(dc, R2_NOT);
  MoveToEx(dc, x, y + 9, NULL);
  LineTo(dc, x + 11, y);
  if (croix) {
    MoveToEx(dc, x, y, NULL);
    LineTo(dc, x + 11, y + 9);
  }
  SetROP2(dc, rop);
  SelectObject(dc, ancien);
  DeleteObject(pen);
}

// Takes the top left pixel as the transparent colour, so an image must have its background in that
// corner. The bitmap must not be selected into another context during the call.
COLORREF GetCouleurTransparente(HBITMAP bitmap)
{
  if (!bitmap) return ProgramColour(18);
  HDC mem = CreateCompatibleDC(NULL);
  HGDIOBJ ancien = SelectObject(mem, bitmap);
  COLORREF c = GetPixel(mem, 0, 0);
  SelectObject(mem, ancien);
  DeleteDC(mem);
  return c;
}

HCURSOR ChargeCurseurDoigt(void) { return LoadCursorA(GetAppHandles()->hBmpInst, "DOIGT"); }
HCURSOR ChargeCurseurMain(void) { return LoadCursorA(GetAppHandles()->hBmpInst, "HANDMOV"); }

/* ---- The drag image ---- */

namespace {
// Top left corner of the drag image: the cursor less the hot spot, in client coordinates of `w`.
// With a null window it stays in screen coordinates, which match GetDC(NULL).
POINT CoinGlisse(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  POINT p;
  GetCursorPos(&p);
  if (w) ScreenToClient(w, &p);
  p.x -= e->PointChaudX;
  p.y -= e->PointChaudY;
  return p;
}
void DessineImage(HDC dc, int x, int y, COLORREF transparent)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (e->ImageGlisse) DrawBitmapTransparent(dc, e->ImageGlisse, x, y, transparent);
}
}  // namespace

// Must run before the image is drawn, or the image itself would be saved as background. It also
// sets PositionGlisse, which the restore and the drawing both rely on. The bitmap is made once, so
// TailleGlisse must not grow while it exists.
void SauveFondGlisse(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (!e->ImageGlisse) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  if (!e->FondGlisse) e->FondGlisse = CreateCompatibleBitmap(dc, e->TailleGlisse.cx, e->TailleGlisse.cy);
  e->PositionGlisse = CoinGlisse(w);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ ancien = SelectObject(mem, e->FondGlisse);
  BitBlt(mem, 0, 0, e->TailleGlisse.cx, e->TailleGlisse.cy, dc, e->PositionGlisse.x, e->PositionGlisse.y, SRCCOPY);
  SelectObject(mem, ancien);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  e->FondGlisseSauve = 1;
}

void RestaureFondGlisse(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // A bitmap without the flag has not yet received any screen contents, so there is nothing to put
  // back.
  if (!e->FondGlisse || !e->FondGlisseSauve) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ ancien = SelectObject(mem, e->FondGlisse);
  BitBlt(dc, e->PositionGlisse.x, e->PositionGlisse.y, e->TailleGlisse.cx, e->TailleGlisse.cy, mem, 0, 0, SRCCOPY);
  SelectObject(mem, ancien);
  DeleteDC(mem);
  ReleaseDC(w, dc);
}

void DessineImageGlisse(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (!e->ImageGlisse) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  DessineImage(dc, e->PositionGlisse.x, e->PositionGlisse.y, GetCouleurTransparente(e->ImageGlisse));
  ReleaseDC(w, dc);
}

// Moves the image without flicker by building the area of both positions off screen and copying it
// in one go. A 32 by 32 image going from (100,100) to (110,105) needs a 42 by 37 area, with the
// old place at (0,0) and the new one at (10,5).
void DeplaceImageGlisse(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  if (!e->ImageGlisse || !e->FondGlisse) return;
  POINT p = CoinGlisse(w);
  RECT ancien = {e->PositionGlisse.x, e->PositionGlisse.y, e->PositionGlisse.x + e->TailleGlisse.cx, e->PositionGlisse.y + e->TailleGlisse.cy};
  RECT nouveau = {p.x, p.y, p.x + e->TailleGlisse.cx, p.y + e->TailleGlisse.cy};
  RECT inter;
  // Places that do not overlap need no common area, so each is simply painted in turn.
  if (!IntersectRect(&inter, &ancien, &nouveau)) {
    RestaureFondGlisse(w);
    SauveFondGlisse(w);
    DessineImageGlisse(w);
    return;
  }
  RECT u;
  UnionRect(&u, &ancien, &nouveau);
  int uw = u.right - u.left, uh = u.bottom - u.top;
  HDC dc = GetDC(w);
  if (!dc) return;
  HDC travail = CreateCompatibleDC(dc), fond = CreateCompatibleDC(dc);
  HBITMAP b = CreateCompatibleBitmap(dc, uw, uh);
  HGDIOBJ a1 = SelectObject(travail, b), a2 = SelectObject(fond, e->FondGlisse);
  BitBlt(travail, 0, 0, uw, uh, dc, u.left, u.top, SRCCOPY);
  // The order matters: the old background is put back first, then the new one is saved from the
  // restored picture, and only then is the image drawn over it.
  BitBlt(travail, ancien.left - u.left, ancien.top - u.top, e->TailleGlisse.cx, e->TailleGlisse.cy, fond, 0, 0, SRCCOPY);
  BitBlt(fond, 0, 0, e->TailleGlisse.cx, e->TailleGlisse.cy, travail, nouveau.left - u.left, nouveau.top - u.top, SRCCOPY);
  DessineImage(travail, nouveau.left - u.left, nouveau.top - u.top, ProgramColour(18));
  BitBlt(dc, u.left, u.top, uw, uh, travail, 0, 0, SRCCOPY);
  SelectObject(travail, a1);
  SelectObject(fond, a2);
  DeleteObject(b);
  DeleteDC(travail);
  DeleteDC(fond);
  ReleaseDC(w, dc);
  // Updated last, since the old rectangle is computed from it; a failed GetDC leaves it matching
  // what is on screen.
  e->PositionGlisse = p;
}
