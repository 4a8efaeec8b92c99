/* The tooth-history window (template 124) beside the chart: the lines of
 * the selected tooth in the list mode of the schema the chart shows (window
 * property 0xDE), its commands on them, and its settings of section
 * "HistoDent" ("Code": tall items, "Position": its place, its state the
 * chart's button 113). Its handle is AppHandles' APP_PANE_HISTO_DENT. */
#include <stdio.h>
#include <string.h>

#include "C/care/FenetreHisto.h"
#include "C/care/HistoLater.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/InscritActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/OptionalModules.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/quotes/DevisSchema.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

namespace {

// Runs the tooth-history dialog: creates and destroys it, fills its owner-drawn list for a tooth
// and passes its buttons on to the care functions. RemplitListeSoinsDent is the centre: it reads
// the list mode and the "no tooth" box, empties and refills the list, then sets buttons, selection
// and title to match. In the chart modes an item's data is a small global block naming a line's
// block and index, which belongs to the list once inserted and is freed in WM_DELETEITEM. Commands
// that change lines disable the windows around, act, enable them again and return the focus to the
// chart's date field.
const char SECTION[] = "HistoDent";

const ActionsHistoDent kActionsProgramme = {OuvreDialogueModifLigne, ModifLigneHisto, EffaceLigneHisto};
// Stays non-null, since SetActionsHistoDent puts the built-in table back when given null. The
// entries themselves may be null and are tested before each call.
const ActionsHistoDent *g_actions = &kActionsProgramme;
int g_largeurInitiale;   /* the window's width at creation: its widest */

HWND Liste(HWND w) { return w ? GetDlgItem(w, IDC_HDENT_LISTE) : NULL; }

HWND Chart(void) { return GetChartWindow(); }

void FocusDateChart(void)
{
  if (HWND c = Chart()) FocusDlgItem(c, IDC_SCHEMA_DATE);
}

int StockPresent(void)
{
  return BindOptionalModuleTable(MODULE_STOCK) && GetOptionalModulesState()->tables[MODULE_STOCK].module != NULL;
}

/* The text of resource `id`, right-trimmed. */
void TexteRessource(UINT id, char *out, int size)
{
  out[0] = 0;
  LoadResString(id, out, size);
}

/* Shows, hides, enables or disables a button only when its state changes:
 * the list is refilled at each press on a tooth. */
void MontreBouton(HWND w, int id, int montre)
{
  HWND c = GetDlgItem(w, id);
  // Both sides are reduced to 0 or 1 by the negations: a visible button with montre 1 gives 0 and
  // 0, so nothing is done. The style bit is read because IsWindowVisible would also say no
  // whenever the dialog itself is hidden.
  if (c && !(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE) != !montre) ShowWindow(c, montre ? SW_SHOW : SW_HIDE);
}

void ActiveBouton(HWND w, int id, int actif)
{
  HWND c = GetDlgItem(w, id);
  if (c && !IsWindowEnabled(c) != !actif) EnableWindow(c, actif ? TRUE : FALSE);
}

void SelectionneDernier(HWND liste)
{
  const LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n <= 0) return;
  // In a multiple-selection list, index -1 with FALSE clears the whole selection before the last
  // item is selected.
  SendMessageA(liste, LB_SETSEL, FALSE, -1);
  SendMessageA(liste, LB_SETSEL, TRUE, (LPARAM)(n - 1));
  // The caret is moved as well because ElementCaret and the double-click read the caret, not the
  // selection.
  SendMessageA(liste, LB_SETCARETINDEX, (WPARAM)(n - 1), FALSE);
}

/* The item height: three lines of the list's font with 105, one without. */
void HauteurItems(HWND w)
{
  HWND liste = Liste(w);
  if (!liste) return;
  HDC dc = GetDC(liste);
  if (!dc) return;
  HFONT f = (HFONT)SendMessageA(liste, WM_GETFONT, 0, 0);
  // WM_GETFONT answers null when the list uses the system font; the DC's own font is then
  // measured.
  HGDIOBJ avant = f ? SelectObject(dc, f) : NULL;
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  if (avant) SelectObject(dc, avant);
  ReleaseDC(liste, dc);
  // With a text height of 13 the items are 43 pixels tall when the box is checked and 17 when it
  // is not.
  const int h = IsDlgItemChecked(w, IDC_HDENT_DESSIN) ? 3 * tm.tmHeight + 4 : tm.tmHeight + 4;
  SendMessageA(liste, LB_SETITEMHEIGHT, 0, MAKELPARAM(h, 0));
  InvalidateRect(liste, NULL, TRUE);
}

/* The {block, index} of the caret item (index 0 for a standalone element). */
int ElementCaret(HWND liste, HGLOBAL *bloc, int32_t *index)
{
  const LRESULT caret = SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  // The count is tested too, so that a caret position reported for an empty list is not taken for
  // an item.
  if (caret < 0 || SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0) return 0;
  const LRESULT data = SendMessageA(liste, LB_GETITEMDATA, (WPARAM)caret, 0);
  if (!data || data == LB_ERR) return 0;
  const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock((HGLOBAL)data);
  if (!p) return 0;
  *bloc = p->bloc;
  *index = p->index;
  GlobalUnlock((HGLOBAL)data);
  return *bloc != NULL;
}

/* Saves the note typed in schema 120, else in 121: 1 when one was open. */
int SauveNoteEnCours(int lesDeux)
{
  // With lesDeux at 0 the second schema is left out and a note open there stays open.
  HWND schemas[2] = {GetSchemaPrincipal(), lesDeux ? GetSchemaDouble() : NULL};
  for (HWND s : schemas) {
    // An open edit counts even if its text was not modified: it is closed and 1 is returned.
    if (s && GetDlgItem(s, IDC_SCHEMA_NOTE_EDIT)) {
      EnregistreNoteSchema(s);
      return 1;
    }
  }
  return 0;
}

void OnSelectionChange(void)
{
  // Picking a history line drops the act chosen for entry: the entry pane loses its selection, the
  // graphic code goes back to -1 and the schema cursor to the finger.
  SauveNoteEnCours(0);
  if (HWND pane = GetFenetreSaisieActe()) SendDlgItemMessageA(pane, IDC_SAISIE_LISTE, LB_SETCURSEL, (WPARAM)-1, 0);
  GetEtatSchema()->CodeGraphiqueActe = -1;
  SetCurseurSchema(ChargeCurseurDoigt());
}

void OnDoubleClic(HWND w)
{
  // A double-click while a note is open just saves it. Saving a new note can refill this very
  // list, so the caret may no longer be on the line that was clicked.
  if (SauveNoteEnCours(1)) return;
  const int mode = GetModeListeSchema(w);
  if (FicheActeOuverte() || IsDessinEnEdition() || RadioSchemaOuvert() || mode == SCHEMA_MODE_DEVIS) return;
  HWND liste = Liste(w);
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  if (caret < 0) return;
  // In plan mode with a second schema in use, the note opens there; otherwise it opens on the main
  // one.
  HWND schema = mode == SCHEMA_MODE_PLAN && GetEtatSchema()->ModeSchemaDouble ? GetSchemaDouble() : GetSchemaPrincipal();
  if (!schema) return;
  if (OuvreEditNoteDent(schema, liste, caret))
    if (HWND edit = GetEditNoteSchema(GetDlgCtrlID(schema))) SetFocus(edit);
}

void ActiveFenetresAutour(int active, int pane)
{
  // Calls go in pairs, first 0 then 1, with the same `pane`; a missing second call would leave the
  // chart disabled.
  if (active) ActiveBoutonsHisto();
  else DesactiveBoutonsHisto();
  if (HWND c = Chart()) EnableWindow(c, active);
  if (pane)
    if (HWND p = GetFenetreSaisieActe()) EnableWindow(p, active);
}

void OnModifier(HWND w)
{
  HGLOBAL bloc;
  int32_t index;
  if (!ElementCaret(Liste(w), &bloc, &index)) return;
  /* the element's block and index (the 32-bit program's 8-byte pair) */
  const int32_t param[2] = {(int32_t)(INT_PTR)bloc, index};
  ActiveFenetresAutour(0, 1);
  // A null entry counts as no change, so the redraws below are skipped.
  const int change = g_actions->modifLigne ? g_actions->modifLigne(w, param) : 0;
  ActiveFenetresAutour(1, 1);
  if (change) {
    InvalidateRect(Liste(w), NULL, TRUE);
    RafraichitListesHistoSchema(GetSchemaPrincipal());
    if (HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO]) InvalidateRect(histo, NULL, TRUE);
  }
  FocusDateChart();
}

void OnActionLignes(HWND w, int id)
{
  // Ignored while an act's card is open.
  if (FicheActeOuverte()) return;
  ActiveFenetresAutour(0, 0);
  switch (id) {
  case IDC_HDENT_STOCK:
  case IDC_HDENT_STERILISATION: ActionLigneHistoDent(w, id); break;
  case IDC_HDENT_VALIDE_PLAN: ValidePlanSelectionHistoDent(w); break;
  case IDC_HDENT_STYLE:
    if (g_actions->styleLigne) g_actions->styleLigne(w);
    break;
  case IDC_HDENT_SUPPRIMER:
    if (g_actions->effaceLignes) g_actions->effaceLignes(w);
    break;
  }
  // The chart must be enabled before the focus goes back to its date field, as a disabled window
  // takes no input.
  ActiveFenetresAutour(1, 0);
  FocusDateChart();
}

void Ferme(HWND w)
{
  // Brought back from full screen before hiding, so the window comes back at its normal size. The
  // dialog is hidden, not destroyed, and its list stays filled.
  if (IsZoomed(w)) ShowWindow(w, SW_RESTORE);
  ShowWindow(w, SW_HIDE);
  if (HWND c = Chart()) SetDlgItemCheck(c, IDC_BOUCHE_HISTO_DENT, 0);
}

BOOL OnInitDialog(HWND w)
{
  AppHandlesT *app = GetAppHandles();
  // Stored first, so that GetFenetreHistoDent finds the window during the rest of the setup.
  app->hPanes[APP_PANE_HISTO_DENT] = w;
  SetToolWindowStyle(w);
  if (app->hFonts[2]) Zeruda_SetDialogFonts(w, app->hFonts[2], app->hFonts[1]);
  // The two buttons are destroyed, not hidden. MontreBouton and ActiveBouton then find no control
  // and leave them alone when the list is refilled.
  if (!StockPresent())
    for (int id : {IDC_HDENT_STOCK, IDC_HDENT_STERILISATION})
      if (HWND b = GetDlgItem(w, id)) DestroyWindow(b);
  SetModeListeSchema(w, SCHEMA_MODE_ACTES);
  RECT r;
  GetWindowRect(w, &r);
  // Measured before the saved position is restored, as that may change the width; WM_GETMINMAXINFO
  // uses it as the limit.
  g_largeurInitiale = r.right - r.left;
  if (HWND liste = Liste(w)) ClearNoParentNotify(liste);
  const int etat = RestoreWindowPosition(w, SECTION);
  if (etat) {
    if (HWND c = Chart()) {
      SetDlgItemCheck(c, IDC_BOUCHE_HISTO_DENT, 1);
      // Setting the check sends no notification, so the click is given by message. Posting it lets
      // the chart handle it after this dialog has finished its creation.
      PostMessageA(c, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_HISTO_DENT, BN_CLICKED), (LPARAM)GetDlgItem(c, IDC_BOUCHE_HISTO_DENT));
    }
  }
  SetDlgItemCheck(w, IDC_HDENT_DESSIN, ReadProfileInt(SECTION, "Code") != 0);
  // Comes after the box is restored, because the height is chosen from it.
  HauteurItems(w);
  ShowDlgItem(w, IDC_HDENT_VALIDE_PLAN, 0);
  SetFocus(Liste(w));
  // FALSE tells the dialog manager that the focus was already set here.
  return FALSE;
}

void OnSize(HWND w, int largeur, int hauteur)
{
  HWND liste = Liste(w);
  if (!liste) return;
  RECT r;
  GetChildRect(liste, w, &r);
  // The list keeps its top left corner and stops 2 pixels short of the right and bottom edges:
  // with left 4 and a width of 200 it becomes 194 wide. A window too small gives 0, not a negative
  // size.
  MoveWindow(liste, r.left, r.top, largeur - r.left - 2 > 0 ? largeur - r.left - 2 : 0,
             hauteur - r.top - 2 > 0 ? hauteur - r.top - 2 : 0, TRUE);
}

void OnDestroy(HWND w)
{
  HWND c = Chart();
  // The controls still exist at this point, as a parent receives WM_DESTROY before its children,
  // so the box and the list can be used.
  WriteProfileSetting(SECTION, "Code", IsDlgItemChecked(w, IDC_HDENT_DESSIN) ? "1" : "0");
  // The open state saved is that of the chart's button; OnInitDialog uses it to reopen the window.
  SaveWindowPosition(w, SECTION, c ? IsDlgItemChecked(c, IDC_BOUCHE_HISTO_DENT) : 0);
  /* the items' pairs go with the list (WM_DELETEITEM) */
  if (HWND liste = Liste(w)) SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  RetireModeListeSchema(w);
  GetAppHandles()->hPanes[APP_PANE_HISTO_DENT] = NULL;
}

BOOL OnCommand(HWND w, int id, int code)
{
  switch (id) {
  case IDOK: FocusDateChart(); return TRUE;
  case IDCANCEL:
    Ferme(w);
    FocusDateChart();
    return TRUE;
  case IDC_HDENT_LISTE:
    if (code == LBN_SELCHANGE) OnSelectionChange();
    else if (code == LBN_DBLCLK) OnDoubleClic(w);
    return TRUE;
  case IDC_HDENT_DESSIN: HauteurItems(w); return TRUE;
  case IDC_HDENT_SANS_DENT: {
    const EtatSchemaDentaire *e = GetEtatSchema();
    // The box's new state is not passed on: RemplitListeSoinsDent reads it from the dialog itself.
    RemplitListeSoinsDent(e->PositionCourante.quadrant, e->PositionCourante.dent);
    return TRUE;
  }
  case IDC_HDENT_MODIFIER: OnModifier(w); return TRUE;
  case IDC_HDENT_STOCK:
  case IDC_HDENT_STERILISATION:
  case IDC_HDENT_VALIDE_PLAN:
  case IDC_HDENT_STYLE:
  case IDC_HDENT_SUPPRIMER: OnActionLignes(w, id); return TRUE;
  }
  return FALSE;
}

/* A press in the window: the schemas' note lists closed, a note being typed
 * saved; without one, a right click on the list opens its line as a left
 * click and a double-click would. */
void OnParentNotify(HWND w, WPARAM wp, LPARAM lp)
{
  const UINT evenement = LOWORD(wp);
  if (evenement != WM_LBUTTONDOWN && evenement != WM_RBUTTONDOWN) return;
  FermeListesNotesSchema();
  if (SauveNoteEnCours(1)) return;
  if (evenement != WM_RBUTTONDOWN) return;
  HWND liste = Liste(w);
  // The casts to short keep the sign of a coordinate left of or above the client area.
  POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
  if (!liste || ChildWindowFromPoint(w, p) != liste) return;
  MapWindowPoints(w, liste, &p, 1);
  const LPARAM l = MAKELPARAM(p.x, p.y);
  // The first click moves the caret to the line under the pointer; the double-click that follows
  // makes the list notify LBN_DBLCLK, and OnDoubleClic opens the line at that caret. The messages
  // are posted so they run after this notification, in this order.
  PostMessageA(liste, WM_LBUTTONDOWN, MK_LBUTTON, l);
  PostMessageA(liste, WM_LBUTTONUP, 0, l);
  PostMessageA(liste, WM_LBUTTONDBLCLK, MK_LBUTTON, l);
  PostMessageA(liste, WM_LBUTTONUP, 0, l);
}

INT_PTR CALLBACK HistoDentDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: return OnInitDialog(w);
  case WM_SIZE:
    OnSize(w, LOWORD(lp), HIWORD(lp));
    return TRUE;
  case WM_GETMINMAXINFO:
    if (g_largeurInitiale > 0) ((MINMAXINFO *)lp)->ptMaxTrackSize.x = g_largeurInitiale;
    return TRUE;
  case WM_SHOWWINDOW: {
    HWND c = Chart();
    if (c) AnimateWindowEffect(GetDlgItem(c, IDC_BOUCHE_HISTO_DENT), w, !wp);
    if (wp) SelectionneDernier(Liste(w));
    break;
  }
  case WM_CLOSE:
    Ferme(w);
    return TRUE;
  case WM_ERASEBKGND:
    // A dialog procedure's own return value only says the message was handled; the answer to
    // WM_ERASEBKGND goes through DWLP_MSGRESULT.
    SetWindowLongPtrA(w, DWLP_MSGRESULT, PaintDialogBackground(w, (HDC)wp, 22));
    return TRUE;
  case WM_DESTROY:
    OnDestroy(w);
    break;
  case WM_DRAWITEM:
    if (wp == IDC_HDENT_LISTE) {
      /* the list reads no answer: none set (a server call under Wine for
       * each item) */
      DessineLigneHistoDent((const DRAWITEMSTRUCT *)lp, w);
      return TRUE;
    }
    break;
  case WM_COMPAREITEM:
    // WM_COMPAREITEM is one of the few messages whose answer a dialog procedure returns directly.
    if (wp == IDC_HDENT_LISTE) return CompareLignesHistoDent(Liste(w), (const COMPAREITEMSTRUCT *)lp);
    break;
  case WM_DELETEITEM:
    if (wp == IDC_HDENT_LISTE) {
      // Sent for the items removed by LB_RESETCONTENT as well, so code that empties the list must
      // not free the pairs itself.
      const DELETEITEMSTRUCT *d = (const DELETEITEMSTRUCT *)lp;
      /* a chart pair (its handle) or a quote item (its locked address) */
      if (HGLOBAL h = d->itemData ? GlobalHandle((LPCVOID)d->itemData) : NULL) {
        GlobalUnlock(h);
        GlobalFree(h);
      }
      return TRUE;
    }
    break;
  case WM_COMMAND:
    if (OnCommand(w, LOWORD(wp), HIWORD(wp))) return TRUE;
    break;
  case WM_PARENTNOTIFY:
    OnParentNotify(w, wp, lp);
    return TRUE;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

}  // namespace

HWND GetFenetreHistoDent(void)
{
  HWND h = GetAppHandles()->hPanes[APP_PANE_HISTO_DENT];
  // IsWindow covers a handle left in the table after its window has gone.
  return h && IsWindow(h) ? h : NULL;
}

int OuvreFermeHistoDent(int flag, HWND chart)
{
  HWND h = GetFenetreHistoDent();
  if (!flag) {
    if (h) DestroyWindow(h);
    GetAppHandles()->hPanes[APP_PANE_HISTO_DENT] = NULL;
    return 1;
  }
  // An existing window is left as it is: not created twice, refilled or brought forward.
  if (!h) CreateModelessDialogParam(GetAppHandles()->hInst, IDD_HISTO_DENT, chart, HistoDentDlgProc, 0);
  return 1;
}

int RemplitListeSoinsDent(int q, int t)
{
  HWND w = GetFenetreHistoDent();
  HWND liste = Liste(w);
  if (!liste) return 0;
  const int mode = GetModeListeSchema(w);
  // An invalid position is treated as if the "no tooth" box were checked.
  const int sansDent = IsDlgItemChecked(w, IDC_HDENT_SANS_DENT) || !PositionValide(q, t);
  // Drawing is off from here on, so each way out must turn it on again and invalidate the list, as
  // the early return for the quote does.
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  const int devis = mode == SCHEMA_MODE_DEVIS;
  MontreBouton(w, IDC_HDENT_MODIFIER, !devis);
  MontreBouton(w, IDC_HDENT_SANS_DENT, !devis);
  MontreBouton(w, IDC_HDENT_VALIDE_PLAN, mode == SCHEMA_MODE_PLAN);
  MontreBouton(w, IDC_HDENT_STOCK, mode == SCHEMA_MODE_ACTES);
  MontreBouton(w, IDC_HDENT_STERILISATION, mode == SCHEMA_MODE_ACTES);
  if (devis) {
    // A quote has no list without a tooth, so title and list are left empty and the result is 0.
    if (sansDent || !PositionValide(q, t)) {
      SetWindowTextA(w, "");
      SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(liste, NULL, TRUE);
      return 0;
    }
    RemplitListeDevisDent(liste, q, t, GetEtatSchema()->PropositionSchema);
  } else {
    if (sansDent) {
      RemplitListeSansDent(liste, mode);
    } else {
      HGLOBAL bloc;
      uint16_t nb;
      // Element 0 of the initial schema's list is its empty sentinel: with nb at 3, elements 1 and
      // 2 are shown.
      if (GetListeSoinsDent(mode, q, t, &bloc, &nb) && bloc)
        for (int i = mode == SCHEMA_MODE_INITIAL ? 1 : 0; i < nb; i++) {
          HGLOBAL paire = CreePaireLigne(bloc, i);
          // Out of memory ends the loop, and the items already inserted stay.
          if (!paire) break;
          /* in the list's order, which is the lines' (a sorted list compares
           * nothing while an item is being inserted) */
          if (SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)paire) < 0) {
            // An item that was refused gets no WM_DELETEITEM, so its pair is released here.
            GlobalUnlock(paire);
            GlobalFree(paire);
          }
        }
    }
  }
  // Counted from the list itself, because three different fillers may have run and failed
  // insertions do not count.
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  ActiveBouton(w, IDC_HDENT_VALIDE_PLAN, mode == SCHEMA_MODE_PLAN && n > 0);
  ActiveBouton(w, IDC_HDENT_STOCK, mode == SCHEMA_MODE_ACTES && n > 0);
  ActiveBouton(w, IDC_HDENT_STERILISATION, mode == SCHEMA_MODE_ACTES && n > 0);
  ActiveBouton(w, IDC_HDENT_MODIFIER, n > 0);
  if (n > 0) {
    // The commands work from the caret, so a filled list starts with its last line selected and
    // scrolled into view.
    SelectionneDernier(liste);
    SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)(n - 1), 0);
  }
  if (!devis) {
    char titre[160], numero[64], format[64];
    TexteRessource(mode == SCHEMA_MODE_PLAN ? IDS_HDENT_TITRE_PLAN
                   : mode == SCHEMA_MODE_INITIAL ? IDS_HDENT_TITRE_INITIAL : IDS_HDENT_TITRE_ACTES,
                   titre, sizeof titre);
    TexteRessource(IDS_HDENT_NUMERO, format, sizeof format);
    // The number is 0 when no tooth is meant; q 3, t 5 as a permanent tooth gives 46.
    snprintf(numero, sizeof numero, format, sansDent ? 0 : NumDentPosition(q, t));
    // The limit leaves room for the terminating zero that strncat adds after the copied
    // characters.
    strncat(titre, numero, sizeof titre - strlen(titre) - 1);
    Qctrl_Trim(titre);
    SetWindowTextA(w, titre);
  }
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  return 1;
}

// The address is kept, not a copy, so the caller's table must live as long as it is in use.
void SetActionsHistoDent(const ActionsHistoDent *actions) { g_actions = actions ? actions : &kActionsProgramme; }
