/* The class "bouche": the chart's schema children (controls 120 and 121)
 * and their window procedure. */
#include <shellapi.h>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/chart/Dessin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/patients/PatientsState.h"
#include "res/ChartIds.h"

// Runs the two tooth-chart child windows: their class, painting, mouse, notes and dropped files.
// BoucheWndProc unpacks each message and hands it to a handler, which works on the state shared
// through GetEtatSchema. That state holds the current tooth, the hovered one and any multiple
// pick. A drawing being edited takes the mouse before tooth selection does, and a note being typed
// is saved on a button press before the press is acted on. The list mode set at creation is
// withdrawn at destruction.
const char ClasseSchemaBouche[] = "bouche";

int RegisterBoucheClass(HINSTANCE instance)
{
  WNDCLASSA wc = {};
  // Registering an existing class again would fail, so a class already known counts as success.
  if (GetClassInfoA(instance, ClasseSchemaBouche, &wc)) return 1;
  /* the chart's own class styles: the drawing overlay keeps what it selects
   * into the window's own dc from a press to its release */
  wc.style = CS_GLOBALCLASS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.cbWndExtra = 30;
  wc.lpfnWndProc = BoucheWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = ClasseSchemaBouche;
  return RegisterClassA(&wc) != 0;
}

namespace {

/* A note being typed is saved before anything else happens. */
int SauveNote(HWND w)
{
  // The edit control's existence is what tells that a note is being typed; callers use the result
  // 1 to let a click do nothing but save.
  if (!GetDlgItem(w, IDC_SCHEMA_NOTE_EDIT)) return 0;
  EnregistreNoteSchema(w);
  return 1;
}

int Occupe(void)
{
  return GetEtatSchema()->SaisieActeOuverte || IsDessinEnEdition() || RadioSchemaOuvert();
}

void OnCreate(HWND w)
{
  DragAcceptFiles(w, TRUE);
  // The second chart starts on the plan, the other on the acts; the control number, not the order
  // of creation, decides.
  SetModeListeSchema(w, GetDlgCtrlID(w) == IDC_SCHEMA_DOUBLE ? SCHEMA_MODE_PLAN : SCHEMA_MODE_ACTES);
  GetEtatSchema()->PropositionSchema = 0;
  QschmPrepareFenetre(w);
}

void OnSize(HWND w, int largeur, int hauteur)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int i = GetDlgCtrlID(w) == IDC_SCHEMA_DOUBLE;
  // The bitmap is kept while it covers the window, so shrinking costs nothing. One of 800 x 600 is
  // dropped for a window of 700 x 650, because its height is too small.
  if (e->BitmapSchema[i] && (e->TailleBitmap[i].cx < largeur || e->TailleBitmap[i].cy < hauteur)) {
    DeleteObject(e->BitmapSchema[i]);
    e->BitmapSchema[i] = NULL;
  }
  QschmPrepareFenetre(w);
}

void OnMouseMove(HWND w, int x, int y, WPARAM keys)
{
  if (IsDessinEnEdition()) {
    chart::DessinMouseMove(w, keys, x, y);
    return;
  }
  if ((keys & (MK_LBUTTON | MK_RBUTTON)) && !RadioSchemaOuvert()) DeplaceSourisSchema(w, x, y, keys);
  HCURSOR c = GetCursor();
  HCURSOR mov = ChargeCurseurMain();
  HCURSOR wrong = LoadCursorA(GetAppHandles()->hBmpInst, "HANDWRONG");
  // The cursor is swapped only if it is already one of the two drag cursors, so plain hovering
  // keeps its own. PositionSurvolee is read after TrouveDentPoint has found a tooth.
  if (c && (c == mov || c == wrong) && TrouveDentPoint(w, x, y)) {
    const PositionSchema16 &p = GetEtatSchema()->PositionSurvolee;
    SetCursor(QschmAccepteGlisse(p.quadrant, p.dent) ? mov : wrong);
  }
}

void OnDoubleClic(HWND w, int x, int y)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  int mode = GetModeListeSchema(w);
  const ChartImagingLink *img = GetChartImagingLink();
  if (GetDlgCtrlID(w) == IDC_SCHEMA_DOUBLE && mode == SCHEMA_MODE_PANO) {
    if (!RadioSchemaOuvert() && img->radioOpenPanel) img->radioOpenPanel(GetChartWindow());
    HWND principal = GetSchemaPrincipal();
    if (principal) InvalidateRect(principal, NULL, FALSE);
    // If no panoramic image opens, the double click goes on as an ordinary one.
    if (img->openPanoImage && img->openPanoImage(0)) return;
  }
  if (!e->ChoixMultipleEnCours) {
    if (Occupe() || mode == SCHEMA_MODE_DEVIS) return;
    FermeListesNotesSchema();
    if (MajNotesDents(mode, 1)) {
      char titre[400] = "";
      HWND chart = GetChartWindow();
      if (chart) GetDlgItemTextA(chart, IDC_SCHEMA_STATUT, titre, sizeof titre);
      HWND liste = CreeListeNotesDent(w, x, y, titre);
      SelectionneDentPoint(w, x, y);
      // A single note is opened directly, by imitating a double click in the list. It is posted,
      // not sent: WM_LBUTTONDBLCLK ends with SauveNote, which would otherwise act on the editor
      // just opened.
      if (liste && RemplitListeNotesDent(liste, e->PositionCourante.quadrant, e->PositionCourante.dent, mode) == 1)
        PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_SCHEMA_NOTE_LISTE, LBN_DBLCLK), (LPARAM)liste);
    }
    return;
  }
  if (SelectionneDentPoint(w, x, y)) {
    RedessineDent(w, e->PositionCourante.quadrant, e->PositionCourante.dent);
    InscritActePlusieursDents(w);
  }
  // The double click ends the multiple pick even when it hits no tooth; on a tooth, that one is
  // selected before the act is entered.
  e->ChoixMultipleFini = 1;
}

void OnButtonDown(HWND w, UINT msg, int x, int y, WPARAM keys)
{
  SauveNote(w);
  FermeListesNotesSchema();
  if (IsDessinEnEdition()) {
    chart::DessinMouseDown(w, keys, x, y);
    return;
  }
  // Runs before the X-ray window is shown, which then reads the current position.
  AppuiSourisSchema(w, msg, x, y, keys);
  EtatSchemaDentaire *e = GetEtatSchema();
  const ChartImagingLink *img = GetChartImagingLink();
  if (!e->SaisieActeOuverte && RadioSchemaOuvert() && img->showRadioDentWindow)
    img->showRadioDentWindow(e->PositionCourante.quadrant, e->PositionCourante.dent, -1);
}

/* Dropped files go to the current patient's images: with no patient loaded
 * there is nobody to import them for, and nothing is imported. */
void OnDropFiles(HWND w, HDROP drop)
{
  POINT p;
  DragQueryPoint(drop, &p);
  EtatSchemaDentaire *e = GetEtatSchema();
  if (SelectionneDentPoint(w, p.x, p.y)) RedessineDent(w, e->PositionCourante.quadrant, e->PositionCourante.dent);
  const ChartImagingLink *img = GetChartImagingLink();
  if (NumPatientCourant() > 0 && img->importRadioFile) {
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT n = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < n; i++) {
      char fichier[MAX_PATH];
      if (!DragQueryFileA(drop, i, fichier, sizeof fichier)) continue;
      img->importRadioFile(fichier);
      RedessineDent(w, e->PositionCourante.quadrant, e->PositionCourante.dent);
    }
  }
  // Releases the drop's memory, and so is reached with or without a patient.
  DragFinish(drop);
}

}  // namespace

LRESULT CALLBACK BoucheWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  // The signed casts keep coordinates left of or above the window negative, as they can be while
  // the mouse is captured.
  int x = (short)LOWORD(lp), y = (short)HIWORD(lp);
  switch (msg) {
  case WM_CREATE:
    OnCreate(w);
    return 0;
  case WM_DESTROY:
    QschmEffaceSelection(w);
    RetireModeListeSchema(w);
    return 0;
  case WM_SIZE:
    OnSize(w, LOWORD(lp), HIWORD(lp));
    return 0;
  case WM_PAINT:
    PeintSchema(w, 1, GetModeListeSchema(w), 1, 0);
    return 0;
  case WM_ERASEBKGND:
    // The background is not erased, which avoids flicker before WM_PAINT.
    return 0;
  case WM_CLOSE:
    // Closing saves the note but does not reach DefWindowProc, so the window is not destroyed.
    SauveNote(w);
    return 0;
  case WM_CTLCOLOREDIT:
    if ((HWND)lp == GetDlgItem(w, IDC_SCHEMA_NOTE_EDIT)) {
      SetBkColor((HDC)wp, ProgramColour(14));
      return (LRESULT)ProgramBrush(14);
    }
    break;
  case WM_COMMAND:
    if (LOWORD(wp) == IDC_SCHEMA_NOTE_LISTE && HIWORD(wp) == LBN_DBLCLK) {
      // A double click made while a note is being typed only saves that note; the chosen one opens
      // at the next.
      if (!SauveNote(w) && !FicheActeOuverte() && !IsDessinEnEdition() && !RadioSchemaOuvert())
        OuvreEditNoteDent(w, (HWND)lp, (int)SendMessageA((HWND)lp, LB_GETCURSEL, 0, 0));
    }
    return 0;
  case WM_DELETEITEM:
    LibereItemNoteDent((const DELETEITEMSTRUCT *)lp);
    return TRUE;
  case WM_MOUSEMOVE:
    OnMouseMove(w, x, y, wp);
    return 0;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    FermeListesNotesSchema();
    if (IsDessinEnEdition())
      chart::DessinMouseUp(w, x, y);
    else
      RelacheSourisSchema(w, msg, x, y, wp);
    SauveNote(w);
    return 0;
  case WM_LBUTTONDBLCLK:
    OnDoubleClic(w, x, y);
    SauveNote(w);
    return 0;
  case WM_RBUTTONDOWN:
    // The first right click during typing saves the note and goes no further.
    if (SauveNote(w)) return 0;
    if (!IsDessinEnEdition() && !GetEtatSchema()->SaisieActeOuverte && !RadioSchemaOuvert()) {
      AppuiSourisSchema(w, msg, x, y, wp);
      if (GetModeListeSchema(w) != SCHEMA_MODE_DEVIS) OuvreEditNoteDent(w, NULL, 0);
      return 0;
    }
    // While a drawing, an act entry or the X-ray view is active, the right button acts as the left
    // one.
    OnButtonDown(w, WM_LBUTTONDOWN, x, y, wp);
    return 0;
  case WM_LBUTTONDOWN:
    OnButtonDown(w, msg, x, y, wp);
    return 0;
  case WM_PARENTNOTIFY:
    if (LOWORD(wp) == WM_RBUTTONDOWN) {
      HWND edit = GetDlgItem(w, IDC_SCHEMA_NOTE_EDIT);
      POINT p = {x, y};
      // A right click on the note editor is passed on to the chart, where it saves the note.
      if (edit && ChildWindowFromPoint(w, p) == edit) PostMessageA(w, WM_RBUTTONDOWN, 0, lp);
    } else if (LOWORD(wp) == WM_LBUTTONDOWN) {
      HWND liste = GetDlgItem(w, IDC_SCHEMA_NOTE_LISTE);
      POINT p = {x, y};
      if (liste && ChildWindowFromPoint(w, p) == liste) {
        MapWindowPoints(w, liste, &p, 1);
        LPARAM l = MAKELPARAM(p.x, p.y);
        // One click on the note list is turned into press, double click and release, so that it
        // opens the note. The point is first mapped to the list's own coordinates.
        PostMessageA(liste, WM_LBUTTONDOWN, MK_LBUTTON, l);
        PostMessageA(liste, WM_LBUTTONDBLCLK, MK_LBUTTON, l);
        PostMessageA(liste, WM_LBUTTONUP, 0, l);
      }
    }
    return 0;
  case WM_DROPFILES:
    OnDropFiles(w, (HDROP)wp);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}
