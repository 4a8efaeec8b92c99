/* The chart window: its opening and closing (InitBoucheMain), its dialog
 * procedure with each message handed to a small handler, the list buttons'
 * double-click, and the small entries other parts call. Its commands are
 * BoucheMainCommandes.cpp's, its layout BoucheMainDisposition.cpp's. */
#include "C/chart/BoucheMain.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/Familles.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ChartIds.h"
#include "res/MainIds.h"

namespace {

// PaintDialogBackground receives this value on each background erase. InitBoucheMain sets it
// before creating the dialog, so the very first erase already uses it.
int g_styleFond = 20;

// These buttons are subclassed together and share one saved window procedure, so a control added
// here must have the same original procedure as the others.
const int kBoutonsListe[] = {IDC_BOUCHE_ONGLET_ACTES, IDC_BOUCHE_ONGLET_INITIAL, IDC_BOUCHE_ONGLET_PLAN,
                             IDC_BOUCHE_ONGLET_PLAN2, IDC_BOUCHE_ONGLET_DEVIS};
// InitControles disables and hides these when the chart opens. The second and third proposition
// buttons are reached as PROP1 + 1 and PROP1 + 2, so their ids must stay consecutive; OnDrawItem
// relies on the same numbering.
const int kControlesDevis[] = {IDC_BOUCHE_PROP1, IDC_BOUCHE_PROP1 + 1, IDC_BOUCHE_PROP1 + 2, IDC_BOUCHE_PROP4,
                               IDC_BOUCHE_DEVIS_LISTE, IDC_BOUCHE_VALIDE_PROP, IDC_BOUCHE_EFFACE_PROP,
                               IDC_BOUCHE_DUPLIQUE, IDC_BOUCHE_LISTE_DEVIS};

HWND MainItem(int id)
{
  HWND main = GetAppHandles()->hMainWnd;
  return main ? GetDlgItem(main, id) : NULL;
}

/* ---- The list buttons: a double-click opens act entry on their family ---- */
LRESULT CALLBACK BoutonListeWndProc(HWND bouton, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatBoucheMain *b = GetEtatBoucheMain();
  // Read once at the top: every message except the double-click is passed on to this procedure, or
  // to DefWindowProcA when none is saved.
  WNDPROC avant = b->procBoutonsListe;
  if (msg == WM_LBUTTONDBLCLK) {
    HWND chart = GetParent(bouton);
    EtatSchemaDentaire *e = GetEtatSchema();
    // SendMessageA returns only once the command has been handled, so the test two lines below
    // sees the new value of SaisieActeOuverte. If act entry did not open, the double-click has no
    // further effect.
    if (!e->SaisieActeOuverte) SendMessageA(chart, WM_COMMAND, IDC_BOUCHE_SAISIE, 0);
    HWND pane = GetFenetreSaisieActe();
    if (e->SaisieActeOuverte && pane) {
      HWND familles = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
      int index = -1;
      if (familles) {
        // The initial-state button looks for its own entry in the family combo; the other list
        // buttons go back to the remembered family. An index of -1 leaves the combo's selection as
        // it was.
        if (GetDlgCtrlID(bouton) == IDC_BOUCHE_ONGLET_INITIAL)
          index = FindComboItemInitial(familles);
        else
          index = FindListItemByNum(familles, b->familleMemorisee, 1);
        if (index >= 0) SendMessageA(familles, CB_SETCURSEL, (WPARAM)index, 0);
        // The code is read back from the combo even when nothing new was selected, so the memory
        // follows what the combo shows. Zero or a negative code keeps the previous family.
        const int16_t code = (int16_t)GetSelFamilleCode(familles, 1);
        if (code > 0) b->familleMemorisee = code;
      }
      // A local copy is passed by address, so whatever the callee writes there cannot change the
      // remembered family.
      int16_t famille = b->familleMemorisee;
      RafraichitListeActes(pane, &famille);
      e->CodeGraphiqueActe = -1;
      b->curseurCourant = b->curseurs[0];
      SetCursor(b->curseurs[0]);
    }
    // The message stops here: the button's own procedure does not see the double-click.
    return 0;
  }
  return avant ? CallWindowProcA(avant, bouton, msg, wp, lp) : DefWindowProcA(bouton, msg, wp, lp);
}

// Installs (on) or removes (off) BoutonListeWndProc on the list buttons. InitControles installs it
// and OnDestroy removes it while the buttons still exist; a button missing from the template is
// skipped.
void SousClasseBoutons(HWND w, int on)
{
  EtatBoucheMain *b = GetEtatBoucheMain();
  for (int id : kBoutonsListe) {
    HWND c = GetDlgItem(w, id);
    if (!c) continue;
    if (on) {
      WNDPROC p = (WNDPROC)SetWindowLongPtrA(c, GWLP_WNDPROC, (LONG_PTR)BoutonListeWndProc);
      // Only the first procedure found is kept. On a repeated install SetWindowLongPtrA would
      // return BoutonListeWndProc itself, and saving that would make the procedure call itself
      // without end.
      if (!b->procBoutonsListe) b->procBoutonsListe = p;
    } else if (b->procBoutonsListe) {
      SetWindowLongPtrA(c, GWLP_WNDPROC, (LONG_PTR)b->procBoutonsListe);
    }
  }
  // Cleared only after the loop, because each button restored above needs the saved pointer.
  if (!on) b->procBoutonsListe = NULL;
}

/* ---- WM_INITDIALOG ---- */
void InitControles(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const BoucheMainLink *l = GetBoucheMainLink();
  SousClasseBoutons(w, 1);
  char dossier[MAX_PATH] = "";
  HWND viewer = GetDlgItem(w, IDC_BOUCHE_VISIONNEUSE);
  // The viewer button is enabled only when the search function is installed and reports success;
  // the folder it writes is not used here.
  if (viewer) EnableWindow(viewer, l->findTalvoViewFolder && l->findTalvoViewFolder(dossier, sizeof dossier));
  AllocDevisSchema();
  UnregisterHotKey(w, IDC_BOUCHE_ZOOM1);
  // The window is recorded already during WM_INITDIALOG. InitBoucheMain stores it again, but only
  // after CreateModelessDialog returns, too late for code that looks the chart up while it is
  // being initialised.
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = w;
  if (l->radioOpenPatient) l->radioOpenPatient(NumPatientCourant(), 1);
  /* a wider font than the template's: the combo three units narrower */
  HDC dc = GetDC(w);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(w, dc);
  HWND combo = GetDlgItem(w, IDC_BOUCHE_DEVIS_LISTE);
  if (dpi > 96 && combo) {
    RECT r, u = {0, 0, 3, 0};
    GetChildRect(combo, w, &r);
    // MapDialogRect turns dialog units into pixels for this dialog's font: with a horizontal base
    // unit of 8 pixels, 3 units become 3 * 8 / 4 = 6 pixels taken off the combo's width.
    MapDialogRect(w, &u);
    SetWindowPos(combo, NULL, 0, 0, r.right - r.left - u.right, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);
  }
  HWND video = GetDlgItem(w, IDC_BOUCHE_VIDEO);
  // Without the capture link the type counts as -1, which hides the video button. Type 0 keeps the
  // button with another caption, and a positive type leaves it as the template made it.
  const int carte = l->stvCardType ? l->stvCardType() : -1;
  if (video) {
    if (carte == 0) SetDlgItemTextId(w, IDC_BOUCHE_VIDEO, IDS_SCHEMA_VIDEO_CARTE);
    if (carte < 0) ShowWindow(video, SW_HIDE);
  }
  for (int id : kControlesDevis) {
    HWND c = GetDlgItem(w, id);
    if (!c) continue;
    EnableWindow(c, FALSE);
    ShowWindow(c, SW_HIDE);
  }
  e->PropositionSchema = 0;
  OuvreFermeSaisieActe(1, w);
  ShowWindow(GetDlgItem(w, IDC_BOUCHE_PANO), SW_HIDE);
  ShowWindow(GetDlgItem(w, IDC_BOUCHE_MANQUANTES), SW_SHOW);
  ShowWindow(GetDlgItem(w, IDC_BOUCHE_REMPLACEES), SW_SHOW);
}

void InitTextes(HWND w)
{
  AfficheTitreSchema(w);
  for (int id : {IDC_SCHEMA_STATUT, IDC_SCHEMA_STATUT2, IDC_SCHEMA_DENT})
    SendDlgItemMessageA(w, id, WM_SETFONT, (WPARAM)GetAppHandles()->hFonts[0], FALSE);
  SetDlgItemTextA(w, IDC_SCHEMA_DATE, PackedDateText(TodayPacked()));
  SetDlgItemTextA(w, IDC_SCHEMA_STATUT, "");
}

// Fills the three cursor slots. The third stays null when the bitmap library is not loaded; a null
// current cursor makes WM_SETCURSOR fall back on the first slot.
void InitCurseurs(void)
{
  EtatBoucheMain *b = GetEtatBoucheMain();
  HINSTANCE lib = GetAppHandles()->hBmpInst;
  b->curseurs[0] = ChargeCurseurDoigt();
  b->curseurs[1] = ChargeCurseurMain();
  b->curseurs[2] = lib ? LoadCursorA(lib, "HANDWRONG") : NULL;
  b->curseurCourant = NULL;
  EtatSchemaDentaire *e = GetEtatSchema();
  e->PositionSurvolee.quadrant = e->PositionSurvolee.dent = 0;
}

/* The chart state built for this window: freed first (the lists a previous
 * view left), reset, rebuilt, and held by one more view. */
void ConstruitEtat(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  LibereEtatSchema();
  ResetEtatSchema();
  OuvreFermeHistoDent(1, w);
  ChargeBufferHistoSchema();
  // Counted up after the reset. OnDestroy takes this one back just before it calls
  // LibereEtatSchema, so the two must stay paired.
  e->VerrouSchema++;
  GetEtatBoucheMain()->dessinEnCours = 0;
  e->SaisieActeOuverte = 0;
}

// Builds the window in a fixed order: controls, texts and cursors, then the schema children, the
// settings and the chart state, and last the position and the one- or two-schema layout, which act
// on all of these. FALSE is returned so that the dialog manager does not set the focus itself.
BOOL OnInitDialog(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  InitControles(w);
  InitTextes(w);
  InitCurseurs();
  CreeSchemasBouche(w);
  LitReglagesBoucheMain(w);
  ConstruitEtat(w);
  // Both rectangles are emptied first, so that a layout with nothing stored does not keep the
  // rectangle of an earlier window.
  memset(&b->rectSimple, 0, sizeof b->rectSimple);
  memset(&b->rectDouble, 0, sizeof b->rectDouble);
  const int plant = ReadProfileRect("BoucheMain", "Plant", &b->rectDouble);
  const int actuel = ReadProfileRect("BoucheMain", "Actuel", &b->rectSimple);
  // The general saved position is used only when neither layout has a usable rectangle. With
  // "Plant" absent and "Actuel" stored as 0,0,0,0 it is restored; with "Actuel" at 10,10,800,600
  // it is not.
  if ((!plant || IsRectEmpty(&b->rectDouble)) && (!actuel || IsRectEmpty(&b->rectSimple)))
    RestoreWindowPosition(w, "BoucheMain");
  SetDlgItemCheck(w, IDC_BOUCHE_NOTES, e->AfficheNotes);
  e->StyleSchema = 3;
  MajStyleSchema(w, 1);
  if (e->ModeSchemaDouble) e->StyleSchema = 2;
  // The box is set before the command is sent, because the command takes the wanted layout from
  // the button's state.
  SetDlgItemCheck(w, IDC_BOUCHE_DOUBLE, e->ModeSchemaDouble);
  SendMessageA(w, WM_COMMAND, IDC_BOUCHE_DOUBLE, 0);
  if (GetEtatFenetreHisto()->modeEditionLigne) MasqueSaisieActe();
  if (IsDlgButtonChecked(w, IDC_BOUCHE_DESSIN) == BST_CHECKED) ChargeDessinPatient();
  AfficheDentCourante(w, IDC_SCHEMA_STATUT);
  MajNotesDents(SCHEMA_MODE_ACTES, 1);
  e->ChoixMultipleEnCours = e->NbDentsChoisies = e->ChoixMultipleFini = 0;
  QschmEffacePermises(GetSchemaPrincipal());
  QschmEffacePermises(GetSchemaDouble());
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  if (!histo || !IsWindowVisible(histo)) ResetDestinationSaisieActe();
  return FALSE;
}

/* ---- WM_DESTROY ---- */
void OnDestroy(HWND w)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  RefreshDocumentsPage();
  FermeAssistantsChart(0);
  // WM_DESTROY reaches the dialog before its children are destroyed, so the settings and the
  // drawing box can still be read from the controls here.
  EcritReglagesBoucheMain(w);
  if (IsDlgButtonChecked(w, IDC_BOUCHE_DESSIN) == BST_CHECKED) LibereDessinPatient();
  if (RadioSchemaOuvert()) FermeRadioSchema();
  if (e->VerrouSchema > 0) e->VerrouSchema--;
  LibereEtatSchema();
  FreeDevisSchema();
  e->SaisieActeOuverte = 0;
  // The loop variable is a reference, so the handle in the chart state itself becomes null and
  // cannot be deleted a second time.
  for (HBITMAP &bm : e->BitmapSchema) {
    if (bm) DeleteObject(bm);
    bm = NULL;
  }
  SousClasseBoutons(w, 0);
  ShowDevisListWindow(FALSE, w);
  SaveWindowPosition(w, "BoucheMain", 0);
  AnimateWindowEffect(MainItem(IDC_MAIN_SCHEMA), w, 1);
  if (GetBoucheMainLink()->focusNextMainPane) GetBoucheMainLink()->focusNextMainPane(w);
  b->dessinEnCours = 0;
  // The entry is cleared only if it still names this window, so the record of another chart would
  // not be lost.
  if (GetAppHandles()->hPanes[APP_PANE_SCHEMA] == w) GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
}

/* ---- WM_CLOSE ---- */
void OnClose(HWND w)
{
  const BoucheMainLink *l = GetBoucheMainLink();
  HWND video = l->stvVideoWindow ? l->stvVideoWindow() : NULL;
  if (video && l->setStvLive) {
    l->setStvLive(0);
    if (l->setStvMode) l->setStvMode(0);
  }
  FermeAssistantsChart(0);
  EcritAssistantVoulu();
  ActiveBoutonsHisto();
  HWND pane = GetFenetreSaisieActe();
  if (pane && IsZoomed(pane)) ShowWindow(pane, SW_RESTORE);
  // When the drawing edit refuses to end, the close is abandoned and the chart stays open.
  if (GetEtatBoucheMain()->dessinEnCours && !TermineDessin(w)) return;
  // This destroys the window, so OnDestroy has already run when the call returns; nothing after it
  // may use the window.
  InitBoucheMain(0);
}

/* ---- Painting ---- */
void OnPaint(HWND w)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  HWND notes = GetDlgItem(w, IDC_BOUCHE_NOTES);
  if (dc && notes && IsWindowVisible(notes)) {
    RECT r;
    GetChildRect(notes, w, &r);
    // The two arrows are squares half as high as the notes box, 2 pixels to its right and 2 pixels
    // apart. For a box with right 100, top 10 and bottom 30, the side is 10: the upper one covers
    // 102,10 to 112,20 and the lower one 102,22 to 112,32.
    const int h = r.bottom - r.top, cote = h / 2;
    RECT haut = {r.right + 2, r.top, r.right + 2 + cote, r.top + cote};
    RECT bas = {haut.left, haut.bottom + 2, haut.right, haut.bottom + 2 + cote};
    DrawArrow(dc, 1, &haut, 8, 8);
    DrawArrow(dc, 0, &bas, 14, 14);
  }
  EndPaint(w, &ps);
}

BOOL OnEraseBackground(HWND w, HDC dc)
{
  // The visible schemas are cut out of the clip region so that the background is not painted over
  // them, which would flicker. A hidden schema is not cut out, since its area has to be filled.
  // The saved state is restored before the waste bin is drawn, so the bin is not clipped.
  const int sauve = SaveDC(dc);
  for (HWND s : {GetDlgItem(w, IDC_SCHEMA_PRINCIPAL), GetDlgItem(w, IDC_SCHEMA_DOUBLE)}) {
    if (!s || !IsWindowVisible(s)) continue;
    RECT r;
    GetChildRect(s, w, &r);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  PaintDialogBackground(w, dc, g_styleFond);
  RestoreDC(dc, sauve);
  DessineCorbeilleSchema(w, dc);
  // A dialog procedure's own return value only says that the message was handled. The result for
  // WM_ERASEBKGND goes through DWLP_MSGRESULT, and nonzero there means the background is done.
  SetWindowLongPtrA(w, DWLP_MSGRESULT, 1);
  return TRUE;
}

/* The tabs: selected as the schemas' modes and the shown proposition say. */
BOOL OnDrawItem(HWND w, const DRAWITEMSTRUCT *di)
{
  const int id = (int)di->CtlID;
  /* the waste bin is the dialog background's (WM_ERASEBKGND): its control draws nothing */
  if (id == IDC_SCHEMA_CORBEILLE) return TRUE;
  const EtatSchemaDentaire *e = GetEtatSchema();
  const int m1 = GetModeListeSchema(GetSchemaPrincipal()), m2 = GetModeListeSchema(GetSchemaDouble());
  int choisi = 0, marque = 0;
  // The tab ids double as mode values, so an id can be compared directly with a schema's mode.
  // PLAN2 is the exception: it is the second schema's plan tab, whose mode is SCHEMA_MODE_PLAN,
  // hence its own branch.
  if (id >= IDC_BOUCHE_ONGLET_ACTES && id <= IDC_BOUCHE_ONGLET_PLAN)
    choisi = id == m1;
  else if (id == IDC_BOUCHE_ONGLET_PLAN2)
    choisi = m2 == SCHEMA_MODE_PLAN;
  else if (id == IDC_BOUCHE_ONGLET_PANO || id == IDC_BOUCHE_ONGLET_DEVIS || id == IDC_BOUCHE_ONGLET_RADIO)
    choisi = id == m2;
  else if (id >= IDC_BOUCHE_PROP1 && id <= IDC_BOUCHE_PROP4) {
    // Propositions count from 1: the button IDC_BOUCHE_PROP1 + 1 stands for proposition 2 and is
    // selected when PropositionSchema is 2.
    choisi = e->PropositionSchema == id - IDC_BOUCHE_PROP1 + 1;
    marque = PropositionHasContent(id - IDC_BOUCHE_PROP1 + 1);
  } else
    return FALSE;
  POINT p = {0, 0};
  DrawOnglet(w, di->hwndItem, di, choisi ? &p : NULL, marque);
  return TRUE;
}

/* ---- Activation ---- */
void OnActivate(HWND w, int actif)
{
  if (actif) {
    GetFrameState()->activeDialog = w;
    ContexteAideBoucheMain();
    return;
  }
  GetFrameState()->activeDialog = NULL;
  FermeListesNotesSchema();
  HWND s2 = GetSchemaDouble(), s1 = GetSchemaPrincipal();
  // An open note editor is saved when the chart loses activation, with the second schema tried
  // first and at most one note saved. Only when no editor is open does the focus go back to the
  // date.
  if (s2 && GetDlgItem(s2, IDC_SCHEMA_NOTE_EDIT))
    EnregistreNoteSchema(s2);
  else if (s1 && GetDlgItem(s1, IDC_SCHEMA_NOTE_EDIT))
    EnregistreNoteSchema(s1);
  else
    FocusDlgItem(w, IDC_SCHEMA_DATE);
}

/* ---- The panoramic scroller ---- */
void OnHScroll(HWND w, int code, HWND scroller)
{
  if (!scroller || GetDlgCtrlID(scroller) != IDC_BOUCHE_PANO) return;
  SCROLLINFO si = {sizeof si, SIF_ALL};
  GetScrollInfo(scroller, SB_CTL, &si);
  // A page is a quarter of the range, rounded up: a maximum of 10 gives 13 / 4 = 3, and a maximum
  // of 1 still gives 1. A negative maximum counts as 0.
  const int courant = si.nPos, maximum = si.nMax > 0 ? si.nMax : 0, page = (maximum + 3) / 4;
  int pos = courant;
  switch (code) {
  case SB_LINELEFT: pos = courant - 1; break;
  case SB_LINERIGHT: pos = courant + 1; break;
  case SB_PAGELEFT: pos = courant - page; break;
  case SB_PAGERIGHT: pos = courant + page; break;
  case SB_LEFT: pos = 0; break;
  case SB_RIGHT: pos = maximum; break;
  case SB_THUMBPOSITION:
  // The track position comes from GetScrollInfo, which gives the full 32 bits; the message itself
  // carries only 16.
  case SB_THUMBTRACK: pos = si.nTrackPos; break;
  }
  // Both ends are held here, so the cases above may overshoot: from position 2 a page of 3 gives
  // -1, which becomes 0.
  if (pos < 0) pos = 0;
  if (pos > maximum) pos = maximum;
  if (pos != courant) SetScrollPos(scroller, SB_CTL, pos, TRUE);
  // The end of scrolling repaints the second schema even when the position has not moved.
  if ((pos != courant || code == SB_ENDSCROLL) && GetSchemaDouble()) InvalidateRect(GetSchemaDouble(), NULL, FALSE);
}

// Saves an open note when a mouse button goes down on a child outside the note's editor. The
// coordinates are cast to short because they are signed 16-bit values.
void OnParentNotify(HWND w, WPARAM wp, LPARAM lp)
{
  if (LOWORD(wp) != WM_LBUTTONDOWN && LOWORD(wp) != WM_RBUTTONDOWN) return;
  POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
  for (HWND s : {GetSchemaPrincipal(), GetSchemaDouble()}) {
    HWND edit = s ? GetDlgItem(s, IDC_SCHEMA_NOTE_EDIT) : NULL;
    if (!edit) continue;
    RECT r;
    GetChildRect(edit, w, &r);
    if (!PtInRect(&r, p)) EnregistreNoteSchema(s);
  }
}

}  // namespace

int StyleFondBoucheMain(void) { return g_styleFond; }
// Takes effect at the next background erase; no repaint is requested here.
void SetStyleFondBoucheMain(int style) { g_styleFond = style; }

// Chooses the help screen by priority: an open X-ray view comes first, then act entry, then the
// drawing edit, then the plain chart. With act entry open during a drawing edit, the screen is
// therefore 27321.
void ContexteAideBoucheMain(void)
{
  ScreenContextT &c = GetFrameState()->screenContext;
  if (RadioSchemaOuvert()) {
    c.section = 2;
    c.mode = 3;
    c.screen = 0;
    return;
  }
  c.section = 1;
  c.mode = 1;
  c.screen = GetEtatSchema()->SaisieActeOuverte ? 27321 : GetEtatBoucheMain()->dessinEnCours ? 27359 : 27342;
}

// Cases that return a value end the message here, while those that break go on to
// CommonDialogProc. When a case is added, this choice decides whether the common handling still
// runs.
INT_PTR CALLBACK BoucheMainDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatBoucheMain *b = GetEtatBoucheMain();
  switch (msg) {
  case WM_INITDIALOG: return OnInitDialog(w);
  case WM_DESTROY: OnDestroy(w); break;
  case WM_MOVE:
    // Only a normal window's rectangle is remembered, under the layout in use; a maximised or
    // minimised one would spoil the stored size. Moves made before the first schema exists are
    // ignored too.
    if (!IsZoomed(w) && !IsIconic(w) && GetSchemaPrincipal())
      GetWindowRect(w, GetEtatSchema()->ModeSchemaDouble ? &b->rectDouble : &b->rectSimple);
    break;
  case WM_SIZE:
    // Minimising reports an empty client area, for which the controls must not be laid out.
    if (wp != SIZE_MINIMIZED) {
      DisposeBoucheMain(w, LOWORD(lp), HIWORD(lp));
      RedessineCorbeille();
    }
    return TRUE;
  case WM_ACTIVATE: OnActivate(w, LOWORD(wp) != WA_INACTIVE); return 0;
  case WM_SETFOCUS: FocusDlgItem(w, IDC_SCHEMA_DATE); return TRUE;
  case WM_SHOWWINDOW:
    if (wp) AnimateWindowEffect(MainItem(IDC_MAIN_SCHEMA), w, 0);
    break;
  case WM_PAINT: OnPaint(w); return TRUE;
  case WM_CLOSE: OnClose(w); return TRUE;
  case WM_ERASEBKGND: return OnEraseBackground(w, (HDC)wp);
  case WM_CTLCOLORBTN:
    /* the dialog background's colour (18) */
    SetBkColor((HDC)wp, ProgramColour(18));
    return (INT_PTR)GetStockObject(NULL_BRUSH);
  case WM_CTLCOLORSTATIC:
    if ((HWND)lp == GetDlgItem(w, IDC_SCHEMA_STATUT) || (HWND)lp == GetDlgItem(w, IDC_SCHEMA_STATUT2)) {
      SetTextColor((HDC)wp, ProgramColour(4));
      return (INT_PTR)StaticBackgroundBrush((HDC)wp);
    }
    break;
  case WM_SETCURSOR: {
    HWND sous = (HWND)wp;
    if (sous && (sous == GetSchemaPrincipal() || sous == GetSchemaDouble())) {
      SetCursor(b->curseurCourant ? b->curseurCourant : b->curseurs[0]);
      // Setting the result to TRUE stops further cursor handling, which would otherwise replace
      // the cursor just set.
      SetWindowLongPtrA(w, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    break;
  }
  case WM_DRAWITEM:
    if (OnDrawItem(w, (const DRAWITEMSTRUCT *)lp)) return TRUE;
    break;
  case WM_SIZING:
    LimiteTailleBoucheMain(w, (int)wp, (void *)lp, 0);
    return TRUE;
  case WM_WINDOWPOSCHANGING:
    LimiteTailleBoucheMain(w, 0, (void *)lp, 1);
    break;
  // The hit codes from HTTOP to HTBOTTOMRIGHT are consecutive and cover the top and bottom edges
  // and all four corners. HTLEFT and HTRIGHT lie below them, so a press on a side edge gives 0.
  case WM_NCLBUTTONDOWN: b->pressionBordVertical = wp >= HTTOP && wp <= HTBOTTOMRIGHT; break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_HOTKEY: return TRUE;
  case WM_SYSCOMMAND:
    // Windows uses the low four bits of the command internally, so they are masked off before the
    // comparison.
    if ((wp & 0xFFF0) == SC_SCREENSAVE) {
      HWND video = GetBoucheMainLink()->stvVideoWindow ? GetBoucheMainLink()->stvVideoWindow() : NULL;
      if (video) PostMessageA(video, WM_SYSCOMMAND, wp, lp);
    }
    break;
  case WM_HSCROLL: OnHScroll(w, LOWORD(wp), (HWND)lp); return TRUE;
  case WM_PARENTNOTIFY: OnParentNotify(w, wp, lp); break;
  case WM_COMMAND:
    if (CommandeBoucheMain(w, LOWORD(wp), HIWORD(wp), (HWND)lp)) return TRUE;
    break;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

// Opens the chart (nonzero flag) or closes it (0). Opening when it already exists only brings it
// to the front. The result is 0 only when the schema class cannot be registered.
int InitBoucheMain(int flag)
{
  AppHandlesT *h = GetAppHandles();
  EtatBoucheMain *b = GetEtatBoucheMain();
  HINSTANCE inst = h->hInst ? h->hInst : GetModuleHandleA(NULL);
  HWND chart = h->hPanes[APP_PANE_SCHEMA];
  if (!flag) {
    b->ouverteParMain = 0;
    // The chart goes first: its schema children are destroyed with it, and Windows refuses to
    // unregister a class that still has windows.
    if (chart && IsWindow(chart)) DestroyWindow(chart);
    h->hPanes[APP_PANE_SCHEMA] = NULL;
    UnregisterClassA(ClasseSchemaBouche, inst);
    // The library assistant is left open while the care history window exists.
    if (AssistantBiblioCCAM().IsAssistantCreated() && !h->hPanes[APP_PANE_HISTO]) AssistantBiblioCCAM().CloseTalvoAssistant();
    return 1;
  }
  if (chart && IsWindow(chart)) {
    ShowWindowInFront(chart);
    return 1;
  }
  WNDCLASSA wc = {};
  // CS_DBLCLKS is needed for the schemas to receive double-clicks, and the redraw styles repaint
  // them whole when their size changes. The class has to exist before the dialog is created,
  // because OnInitDialog creates the schemas.
  wc.style = CS_GLOBALCLASS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BoucheWndProc;
  wc.cbWndExtra = 30;
  wc.hInstance = inst;
  wc.hCursor = ChargeCurseurDoigt();
  wc.lpszClassName = ClasseSchemaBouche;
  // A class that is already registered is accepted as it is; any other failure is shown in the
  // system's own words.
  if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    char texte[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, GetLastError(), 0, texte,
                   sizeof texte, NULL);
    char titre[32];
    LoadResString(IDS_TITRE_ERREUR, titre, sizeof titre);
    QxMsg_Box(h->hMainWnd, texte, titre, MB_OK | MB_ICONEXCLAMATION, 0);
    return 0;
  }
  const UINT gabarit = IDD_BOUCHE_MAIN;
  g_styleFond = gabarit == IDD_BOUCHE_MAIN_VARIANTE ? 120 : 20;
  chart = CreateModelessDialog(h->hInst, gabarit, h->hMainWnd, BoucheMainDlgProc);
  if (!chart) {
    LOG(ERROR) << "InitBoucheMain : dialog " << gabarit << " not created";
    return 1;
  }
  h->hPanes[APP_PANE_SCHEMA] = chart;
  ShowWindowInFront(chart);
  return 1;
}

void RedessineSchemasBouche(void)
{
  if (!GetChartWindow()) return;
  for (HWND s : {GetSchemaPrincipal(), GetSchemaDouble()})
    if (s) InvalidateRect(s, NULL, FALSE);
}

// Suspends the chart's input without closing act entry: SaisieActeOuverte is left unchanged, and
// AfficheSaisieActe reads it to undo this. An open pane is hidden; otherwise the button that would
// open it is disabled. Returns 0 when there is no chart.
int MasqueSaisieActe(void)
{
  HWND chart = GetChartWindow();
  if (!chart) return 0;
  HWND pane = GetFenetreSaisieActe();
  if (GetEtatSchema()->SaisieActeOuverte && pane)
    ShowWindow(pane, SW_HIDE);
  else
    EnableWindow(GetDlgItem(chart, IDC_BOUCHE_SAISIE), FALSE);
  HWND histoDent = GetFenetreHistoDent();
  if (histoDent) ShowWindow(histoDent, SW_HIDE);
  for (int id : {IDC_BOUCHE_HISTO_DENT, IDC_SCHEMA_PRINCIPAL, IDC_SCHEMA_DOUBLE}) EnableWindow(GetDlgItem(chart, id), FALSE);
  RedessineCorbeille();
  return 1;
}

// The counterpart of MasqueSaisieActe. The tooth history comes back only if its box is still
// checked, so a window that was not wanted before is not shown now.
int AfficheSaisieActe(void)
{
  HWND chart = GetChartWindow();
  if (!chart) return 0;
  HWND pane = GetFenetreSaisieActe();
  /* the classic pane whenever the assistant will not stand in for it */
  if (GetEtatSchema()->SaisieActeOuverte && pane && (AncienModeSaisie() || !AssistantBiblioCCAM().IsAssistantCreated()))
    ShowWindow(pane, SW_SHOW);
  else
    EnableWindow(GetDlgItem(chart, IDC_BOUCHE_SAISIE), TRUE);
  HWND histoDent = GetFenetreHistoDent();
  if (histoDent && IsDlgButtonChecked(chart, IDC_BOUCHE_HISTO_DENT) == BST_CHECKED) ShowWindow(histoDent, SW_SHOW);
  for (int id : {IDC_BOUCHE_HISTO_DENT, IDC_SCHEMA_PRINCIPAL, IDC_SCHEMA_DOUBLE}) EnableWindow(GetDlgItem(chart, id), TRUE);
  RedessineCorbeille();
  return 1;
}

void FermeSaisieActe(HWND chart, int flag)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // Cleared first, because the help context recomputed at the end depends on it. The pane itself
  // is only hidden below and can be shown again; OuvreFermeSaisieActe is what destroys it.
  e->SaisieActeOuverte = 0;
  if (!e->ModeSchemaDouble) {
    const int plan = GetModeListeSchema(GetSchemaPrincipal()) == SCHEMA_MODE_PLAN;
    // With one schema the style returns to 16 during a drawing edit, else 4 on the plan, else 1; a
    // drawing edit on the plan therefore gives 16. With two schemas the style is left alone.
    MajStyleSchema(chart, GetEtatBoucheMain()->dessinEnCours ? 16 : plan ? 4 : 1);
  }
  ActiveBoutonsHisto();
  if (AssistantBiblioCCAM().IsAssistantCreated()) AssistantBiblioCCAM().CloseTalvoAssistant();
  FermeAssistantsChart(0);
  HWND pane = GetFenetreSaisieActe();
  if (pane) ShowWindow(pane, SW_HIDE);
  FocusDlgItem(chart, IDC_SCHEMA_DATE);
  RedessineCorbeille();
  SetDlgItemCheck(chart, IDC_BOUCHE_SAISIE, 0);
  if (flag) {
    FermeListesNotesSchema();
    ContexteAideBoucheMain();
  }
}

void FermeAssistantSaisie(void)
{
  HWND pane = GetFenetreSaisieActe();
  if (pane) SendMessageA(pane, WM_COMMAND, 506, 0);
}

// CheckDlgButton changes the box without a click notification, so the pane's command for this box
// is not run.
void DecocheBiblioCCAMSaisie(void)
{
  HWND pane = GetFenetreSaisieActe();
  if (pane && IsWindowVisible(pane) && IsDlgButtonChecked(pane, IDC_SAISIE_ASSISTANT) == BST_CHECKED) CheckDlgButton(pane, IDC_SAISIE_ASSISTANT, BST_UNCHECKED);
}

void ChoisitListeSchema(int commande)
{
  HWND chart = GetChartWindow();
  if (!chart) return;
  int id = 0;
  if (commande == 318) id = IDC_BOUCHE_ONGLET_ACTES;
  else if (commande == 319) id = IDC_BOUCHE_ONGLET_INITIAL;
  else if (commande == 320)
    id = IsDlgButtonChecked(chart, IDC_BOUCHE_DOUBLE) == BST_CHECKED ? IDC_BOUCHE_ONGLET_PLAN2 : IDC_BOUCHE_ONGLET_PLAN;
  if (!id) return;
  // Sent as a real click would be, so the change passes through CommandeBoucheMain. A command
  // outside 318 to 320 has already returned.
  SendMessageA(chart, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(chart, id));
}

// Safe to repeat: an existing pane is kept when opening, and a missing one is ignored when
// closing. A new pane starts hidden, whatever its template says.
void OuvreFermeSaisieActe(int flag, HWND chart)
{
  HWND pane = GetFenetreSaisieActe();
  if (!flag) {
    if (pane && IsWindow(pane)) DestroyWindow(pane);
    return;
  }
  if (pane && IsWindow(pane)) return;
  pane = CreateModelessDialogParam(GetAppHandles()->hInst, 360, chart, BoucheSaisie_DlgProc, 256);
  if (pane) ShowWindow(pane, SW_HIDE);
}

void ActiveFenetresSaisie(int flag)
{
  AppHandlesT *h = GetAppHandles();
  for (HWND f : {GetFenetreHistoDent(), GetChartWindow(), GetFenetreSaisieActe(), h->hPanes[APP_PANE_DEVIS], h->hMainWnd})
    if (f) EnableWindow(f, flag);
}

void FermeRadioSchema(void)
{
  HWND chart = GetChartWindow();
  // The X-ray view is left even when no chart exists; only the waste bin and the button need the
  // window.
  if (GetBoucheMainLink()->radioLeaveView) GetBoucheMainLink()->radioLeaveView();
  if (!chart) return;
  ShowWindow(GetDlgItem(chart, IDC_SCHEMA_CORBEILLE), SW_SHOW);
  SetDlgItemCheck(chart, IDC_BOUCHE_RADIOS, 0);
}

void MajControleRadioSchema(void)
{
  HWND chart = GetChartWindow();
  HWND pano = chart ? GetDlgItem(chart, IDC_BOUCHE_PANO) : NULL;
  if (pano && GetBoucheMainLink()->updatePanoScroller) GetBoucheMainLink()->updatePanoScroller(pano);
}

void FermeAssistants(void)
{
  if (AssistantBiblioCCAM().IsAssistantCreated()) AssistantBiblioCCAM().CloseTalvoAssistant();
  FermeAssistantsChart(0);
}

void FinCommandeBoucheMain(HWND chart)
{
  FermeListesNotesSchema();
  /* back to the date only while the chart is the active window: a command
   * that opened a window (the act-entry pane) leaves it in front */
  if (GetActiveWindow() == chart) FocusDlgItem(chart, IDC_SCHEMA_DATE);
}

void AfficheVueAssistantRadio(int flag)
{
  HWND chart = GetChartWindow();
  EtatBoucheMain *b = GetEtatBoucheMain();
  if (!chart) return;
  b->vueAssistantRadio = flag ? 1 : 0;
  if (flag) {
    // Remembered so that leaving the view can bring the second schema back to what it showed.
    b->modeAvantAssistant = GetModeListeSchema(GetSchemaDouble());
  } else {
    const int avant = b->modeAvantAssistant;
    // The saved mode is cleared before the messages below are sent, since they run other chart
    // commands before returning.
    b->modeAvantAssistant = 0;
    if (!b->doubleParAssistant) {
      if (avant) {
        // Mode values serve as tab ids except for the plan, which belongs to the first schema's
        // tab; the second schema's plan is reached through PLAN2.
        const int id = avant == SCHEMA_MODE_PLAN ? IDC_BOUCHE_ONGLET_PLAN2 : avant;
        SendMessageA(chart, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(chart, id));
      }
    } else if (GetEtatSchema()->ModeSchemaDouble) {
      // If two schemas were switched on for the assistant, the chart returns to one instead of
      // restoring a mode. The box is unchecked first because the command reads it.
      SetDlgItemCheck(chart, IDC_BOUCHE_DOUBLE, 0);
      SendMessageA(chart, WM_COMMAND, IDC_BOUCHE_DOUBLE, 0);
    }
    b->doubleParAssistant = 0;
    b->argumentAssistant = 0;
  }
  /* the tabs in their order for the view: 155 (or 109), 110, the propositions */
  RECT client;
  GetClientRect(chart, &client);
  // The client size has not changed, so no WM_SIZE would come; the layout is asked for directly.
  DisposeBoucheMain(chart, client.right, client.bottom);
}

void OuvreVueAssistantRadio(int argument)
{
  HWND chart = GetChartWindow();
  if (!chart) return;
  // Entered only when the view is not shown yet. A second entry would save the assistant's own
  // mode over the one to return to.
  if (!GetEtatBoucheMain()->vueAssistantRadio) AfficheVueAssistantRadio(1);
  FermeAssistantsChart(0);
  // Stored before the tab's command is sent, because that command has finished by the time
  // SendMessageA returns.
  GetEtatBoucheMain()->argumentAssistant = argument;
  SendMessageA(chart, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_ONGLET_RADIO, BN_CLICKED), (LPARAM)GetDlgItem(chart, IDC_BOUCHE_ONGLET_RADIO));
}
