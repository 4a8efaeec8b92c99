/* The act-entry pane's dialog procedure: creation, showing and hiding, its
 * fixed width, colours and the messages it swallows, closing and
 * destruction. The commands go to the choice, sheet and mode files. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/care/HistoLater.h"
#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Runs the act-entry pane from creation to destruction around the single EtatSaisieActe.
// InitDialog restores the settings, subclasses and fills the act list, and posts the commands that
// must wait until creation is over; Destroy saves the settings and gives back what InitDialog
// took. In between, BoucheSaisie_DlgProc routes the messages: the list's items are compared, drawn
// and freed through it, and two size messages impose the width computed by LargeurSaisieActe.
// Cases that leave the switch with break go on to CommonDialogProc.
const char SECTION[] = "BoucheSaisie";
const int STYLE_FOND_SAISIE = 21;

/* The fixed texts of combos 403 and 404: entry 0 a single blank, then the
 * `n` strings from `premier`. */
void RemplitCombo(HWND pane, int id, UINT premier, int n)
{
  HWND c = GetDlgItem(pane, id);
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  // The texts come from consecutive string numbers: with n = 3, premier to premier + 2. Selecting
  // entry 0 by message sends no CBN_SELCHANGE, so filling the combo does not act as a user's
  // choice.
  SendMessageA(c, CB_ADDSTRING, 0, (LPARAM) " ");
  for (int i = 0; i < n; i++) {
    char texte[64];
    LoadResString(premier + (UINT)i, texte, sizeof texte);
    SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)texte);
  }
  SendMessageA(c, CB_SETCURSEL, 0, 0);
}

void CocheAffichage(HWND pane, const EtatSaisieActe *e)
{
  CheckDlgButton(pane, IDC_SAISIE_SANS_IMAGES, e->SansImages ? BST_CHECKED : BST_UNCHECKED);
  // Clears the whole identifier range before checking one button, so the two radio identifiers
  // must stay the ends of a range that holds no unrelated button.
  CheckRadioButton(pane, IDC_SAISIE_LIBELLES, IDC_SAISIE_CODES, e->AfficheCodes ? IDC_SAISIE_CODES : IDC_SAISIE_LIBELLES);
  CheckDlgButton(pane, IDC_SAISIE_FOND_UNI, e->FondUni ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(pane, IDC_SAISIE_TRI_CODE, e->TriParCode ? BST_CHECKED : BST_UNCHECKED);
}

void InitDialog(HWND pane, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  e->fenetre = pane;
  AppHandlesT *app = GetAppHandles();
  SetToolWindowStyle(pane);
  if (app->hFonts[2]) Zeruda_SetDialogFonts(pane, app->hFonts[2], app->hFonts[1]);
  CreePagesFicheActe(pane, (int32_t)lp);
  ActiveChampsFicheActe(pane, 0);
  SetDlgItemFont(pane, IDC_FICHE_AIDE, 4);
  // A size set here passes through WM_WINDOWPOSCHANGING, which replaces the width when
  // LargeurSaisieActe gives one; the saved width therefore does not prevail.
  RestoreWindowPosition(pane, SECTION);
  BasculeFicheActe(pane, e->FicheActeOuverte);

  // The sort options have to be in place before the list is filled: WM_COMPAREITEM reads
  // e->TriParCode and the IDC_SAISIE_TRI_POSITION box while items are being inserted.
  LitAffichageSaisie(e);
  CocheAffichage(pane, e);
  CheckDlgButton(pane, IDC_SAISIE_ASSISTANT, LitActiverAssistant() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(pane, IDC_SAISIE_TRI_POSITION, LitTriPositionBouche() ? BST_CHECKED : BST_UNCHECKED);

  SendDlgItemMessageA(pane, IDC_SAISIE_RECHERCHE, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessageA(pane, IDC_SAISIE_FACES, EM_LIMITTEXT, 1, 0);
  RemplitCombo(pane, IDC_SAISIE_GROUPE, IDS_SAISIE_GROUPES, IDS_SAISIE_GROUPES_NB);
  RemplitCombo(pane, IDC_SAISIE_SORTE, IDS_SAISIE_SORTES, IDS_SAISIE_SORTES_NB);

  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  // The previous procedure is kept so that Destroy can put it back.
  e->procListe = (WNDPROC)SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)ListeActes_WndProc);
  LoadActeIcons();
  HWND familles = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  FillFamillesCombo(familles);
  if (SendMessageA(familles, CB_GETCOUNT, 0, 0) <= 0) {
    // Posted rather than sent, so the command is handled once the initialisation has returned. The
    // same holds for the CBN_SELCHANGE below.
    PostMessageA(pane, WM_COMMAND, IDC_FICHE_FAMILLE_CHOIX, 0);
  } else {
    e->FamilleCourante = (int16_t)LitFamilleSaisie();
    const int index = FindListItemByNum(familles, e->FamilleCourante, 1);
    // A remembered family that is no longer in the combo leaves it without a selection and the act
    // list unfilled.
    if (index >= 0) {
      CheckDlgButton(pane, IDC_SAISIE_MASQUER, LitMasquerIneligibles() ? BST_CHECKED : BST_UNCHECKED);
      RemplitListeActesFamille(pane, e->FamilleCourante, 1);
      SendMessageA(familles, CB_SETCURSEL, (WPARAM)index, 0);
      // CB_SETCURSEL notifies nobody, so the selection change is announced by hand.
      PostMessageA(pane, WM_COMMAND, MAKEWPARAM(IDC_SAISIE_FAMILLES, CBN_SELCHANGE), (LPARAM)familles);
    }
  }

  GetEtatSchema()->CodeGraphiqueActe = -1;
  Zeruda_EnableItem(pane, IDC_SAISIE_HEURAMO, 0);
  Zeruda_EnableItem(pane, IDC_SAISIE_MODIFICATEURS, 0);
  e->popupStock = CreeFenetreSpecAct(pane, 1, NULL);
  Zeruda_ShowItem(pane, IDC_SAISIE_STOCK_LISTE, SW_HIDE);
}

void Destroy(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  // The pane owns this brush through its property; it must be deleted before RemoveAllProps drops
  // the handle.
  HBRUSH brosse = (HBRUSH)GetPropA(pane, MAKEINTATOM(SAISIE_PROP_BROSSE));
  if (brosse) DeleteObject(brosse);
  // A memorised family takes precedence: with FamilleMemorisee 4 and FamilleCourante 9, 4 is
  // saved; with FamilleMemorisee 0, 9 is. A negative family is not written, and the stored one
  // stays.
  if (e->FamilleMemorisee >= 1) e->FamilleCourante = e->FamilleMemorisee;
  if (e->FamilleCourante >= 0) EcritFamilleSaisie(e->FamilleCourante);
  EcritAffichageSaisie(e);
  if (e->popupStock) CreeFenetreSpecAct(pane, 0, e->popupStock);
  e->popupStock = NULL;
  // Restored first, so that the position is not saved from a maximised window.
  if (IsZoomed(pane)) ShowWindow(pane, SW_RESTORE);
  SaveWindowPosition(pane, SECTION, 1);
  FreeActeIcons();
  RemoveAllProps(pane);
  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  // The list is destroyed after the pane's WM_DESTROY and still receives messages until then, so
  // it needs its own procedure back before procListe is cleared.
  if (liste && e->procListe) SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)e->procListe);
  /* The items free their blocks while the pane still answers WM_DELETEITEM. */
  if (liste) SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  e->procListe = NULL;
  e->fenetre = NULL;
}

void Montre(HWND pane, int montre)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  HWND chart = GetChartWindow();
  // Hiding also abandons the act being entered: its graphic code, the list selection, the
  // observation mark and the chart's cursor. What follows the block runs on showing as well.
  if (!montre) {
    GetEtatSchema()->CodeGraphiqueActe = -1;
    SendDlgItemMessageA(pane, IDC_SAISIE_LISTE, LB_SETCURSEL, (WPARAM)-1, 0);
    RemovePropA(pane, MAKEINTATOM(SAISIE_PROP_OBSERVATION));
    CurseurSchema(ChargeCurseurDoigt());
  }
  SetDlgItemTextA(pane, IDC_SAISIE_RECHERCHE, "");
  if (chart) {
    CheckDlgButton(chart, IDC_SCHEMA_SAISIE, montre ? BST_CHECKED : BST_UNCHECKED);
    HWND bouton = GetDlgItem(chart, IDC_SCHEMA_SAISIE);
    if (bouton) AnimateWindowEffect(bouton, pane, !montre);
  }
  EffaceDentsAutorisees();
  // Set by hand because LB_SETCURSEL sends no LBN_SELCHANGE.
  e->SelectionListeActes = -1;
}

/* Colours: edits framed, the list and the family combo on the practice's
 * colour (brush kept in property 3003), the rest on the dialog brush. */
INT_PTR Couleur(HWND pane, HDC dc, HWND control)
{
  const int id = GetDlgCtrlID(control);
  if (id == IDC_SAISIE_LISTE || id == IDC_SAISIE_FAMILLES) {
    const int cabinet = CabinetCourant();
    // The index is checked against the table's bounds before use; a practice out of range, or one
    // whose colour is 0, gets the system window colour.
    COLORREF c = cabinet >= 0 && cabinet <= CONSTW_MAX_CABINETS ? GetFrameState()->main.practiceColours[cabinet][0]
                                                                : GetSysColor(COLOR_WINDOW);
    if (c == 0) c = GetSysColor(COLOR_WINDOW);
    HBRUSH b = (HBRUSH)GetPropA(pane, MAKEINTATOM(SAISIE_PROP_BROSSE));
    LOGBRUSH lb;
    // These messages come with each repaint, and Windows does not delete the brush it is handed.
    // The brush is therefore kept and replaced only when its colour differs from the practice's,
    // for instance after a change of practice.
    if (!b || !GetObjectA(b, sizeof lb, &lb) || lb.lbColor != c) {
      if (b) DeleteObject(b);
      b = CreateSolidBrush(c);
      SetPropA(pane, MAKEINTATOM(SAISIE_PROP_BROSSE), b);
    }
    SetBkColor(dc, c);
    return (INT_PTR)b;
  }
  char classe[16] = "";
  GetClassNameA(control, classe, sizeof classe);
  if (!lstrcmpiA(classe, "Edit")) DrawEditFrame(control);
  SetBkMode(dc, TRANSPARENT);
  HBRUSH b = ProgramBrush(18);
  return (INT_PTR)(b ? b : GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace

int LargeurSaisieActe(HWND pane, int ouverte)
{
  // The width runs to the left edge of the open marker, or to the right edge of IDC_SAISIE_FICHE
  // when the sheet is closed, plus an allowance for the frame. With an edge at client x 400 and
  // SM_CXFRAME 4, the result is 400 + 16 + 1 = 417. A control that is not found gives 0, which the
  // callers take as "leave the size alone".
  RECT r;
  if (!Zeruda_ItemRect(pane, ouverte ? IDC_SAISIE_MARQUE_OUVERTE : IDC_SAISIE_FICHE, &r)) return 0;
  POINT p = {ouverte ? r.left : r.right, r.top};
  ScreenToClient(pane, &p);
  return p.x + 4 * GetSystemMetrics(SM_CXFRAME) + 1;
}

int FormateTexteAide(char *out, const char *format, ...)
{
  va_list args;
  va_start(args, format);
  // The limit of 216 counts the final zero, so `out` must hold 216 bytes. vsnprintf answers the
  // length the full text would have had: for 300 characters, 215 are written and the result is
  // brought down to 215.
  const int n = vsnprintf(out, 216, format, args);
  va_end(args);
  if (n < 0) {
    out[0] = 0;
    return -1;
  }
  return n > 215 ? 215 : n;
}

INT_PTR CALLBACK BoucheSaisie_DlgProc(HWND pane, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  switch (msg) {
  case WM_INITDIALOG:
    InitDialog(pane, lp);
    return TRUE;
  case WM_COMMAND:
    if (CommandeMode(pane, LOWORD(wp), HIWORD(wp), lp)) return TRUE;
    break;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (dis->CtlID == IDC_SAISIE_LISTE) DessineItemActe(dis);
    else DessineItemFamille(dis);
    // A dialog procedure hands most results back through DWLP_MSGRESULT, its own return value just
    // saying that the message was handled.
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  case WM_MEASUREITEM:
    MesureItemSaisie(pane, (MEASUREITEMSTRUCT *)lp);
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, TRUE);
    return TRUE;
  case WM_COMPAREITEM: {
    const COMPAREITEMSTRUCT *c = (const COMPAREITEMSTRUCT *)lp;
    if (c->CtlID != IDC_SAISIE_LISTE) break;
    // Sorting by position gives way when IDC_SAISIE_TOUTES is checked.
    const int parPosition = IsDlgButtonChecked(pane, IDC_SAISIE_TRI_POSITION) == BST_CHECKED &&
                            IsDlgButtonChecked(pane, IDC_SAISIE_TOUTES) != BST_CHECKED;
    const int r = CompareItemsActe((const ItemActe *)c->itemData1, (const ItemActe *)c->itemData2, e->TriParCode,
                                   parPosition);
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, r);
    // WM_COMPAREITEM is one of the messages whose result is the dialog procedure's return value
    // itself, like the WM_CTLCOLOR family below.
    return r;
  }
  case WM_DELETEITEM: {
    const DELETEITEMSTRUCT *d = (const DELETEITEMSTRUCT *)lp;
    // Each item of the act list owns its ItemActe, released here whether the item is deleted alone
    // or by LB_RESETCONTENT. Items of other controls are left alone.
    if (d->CtlID == IDC_SAISIE_LISTE) LibereItemActe((ItemActe *)d->itemData);
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  case WM_GETMINMAXINFO: {
    MINMAXINFO *mm = (MINMAXINFO *)lp;
    const int l = LargeurSaisieActe(pane, e->FicheActeOuverte);
    if (l > 0) {
      RECT r;
      GetWindowRect(pane, &r);
      // Equal minimum and maximum fix the width while the height stays free; maximising keeps the
      // left edge, so the pane grows vertically in place.
      mm->ptMinTrackSize.x = mm->ptMaxTrackSize.x = l;
      mm->ptMaxSize.x = l;
      mm->ptMaxPosition.x = r.left;
    }
    return TRUE;
  }
  case WM_WINDOWPOSCHANGING: {
    WINDOWPOS *wpos = (WINDOWPOS *)lp;
    const int l = LargeurSaisieActe(pane, e->FicheActeOuverte);
    // Applies the width to sizes set by the program too; a move without resizing (SWP_NOSIZE)
    // passes unchanged.
    if (l > 0 && !(wpos->flags & SWP_NOSIZE)) wpos->cx = l;
    return TRUE;
  }
  case WM_SIZE:
    AjusteHauteurListeActes(pane);
    return TRUE;
  case WM_SHOWWINDOW:
    Montre(pane, (int)wp);
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // The empty pair validates the update region, without which WM_PAINT would keep coming. The
    // preview is then drawn straight onto its own control.
    BeginPaint(pane, &ps);
    EndPaint(pane, &ps);
    const NactePara *a = GetNactePara();
    const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
    HWND apercu = GetDlgItem(pane, IDC_FICHE_APERCU);
    if (l->apercuStyleActe && apercu && a->code[0] > ' ') {
      // Splits the two-digit tooth number into zero-based quadrant and tooth: 36 gives q = 2 and t
      // = 5. A number of 0 would give -1 for both, hence the clamping to 0.
      int q = a->dentDefaut / 10 - 1, t = a->dentDefaut % 10 - 1;
      if (q < 0) q = 0;
      if (t < 0) t = 0;
      HDC dc = GetDC(apercu);
      l->apercuStyleActe(apercu, dc, a->codeGraphique, a->styleDessin, a->couleur, q, t);
      ReleaseDC(apercu, dc);
    }
    return TRUE;
  }
  case WM_ERASEBKGND:
    if (PaintDialogBackground(pane, (HDC)wp, STYLE_FOND_SAISIE)) {
      SetWindowLongPtrA(pane, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    break;
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
    return Couleur(pane, (HDC)wp, (HWND)lp);
  case WM_CTLCOLORDLG: {
    HBRUSH b = ProgramBrush(18);
    return (INT_PTR)(b ? b : GetSysColorBrush(COLOR_BTNFACE));
  }
  case WM_ACTIVATE:
    GetFrameState()->activeDialog = LOWORD(wp) != WA_INACTIVE ? pane : NULL;
    break;
  case WM_SYSKEYDOWN:
  case WM_SYSCHAR:
    // Alt+Up or Alt+Down in IDC_TARIF_LETTRE is turned into the letter-list command. System keys
    // received here, that one included, go no further.
    if (msg == WM_SYSKEYDOWN && (wp == VK_UP || wp == VK_DOWN) && GetDlgCtrlID(GetFocus()) == IDC_TARIF_LETTRE)
      PostMessageA(pane, WM_COMMAND, IDC_TARIF_LISTE_LETTRES, 0);
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, 0);
    return TRUE;
  case WM_MOUSEWHEEL:
    // Reported as handled, so a wheel message passed up by a child control stops at the pane.
    SetWindowLongPtrA(pane, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_CLOSE:
    // Sent, not posted, so the first cancel has taken effect before FicheActeOuverte is tested.
    // With neither an edit nor the sheet open, closing does no more than restore a maximised pane.
    if (e->ModeEditionActe) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    if (e->FicheActeOuverte) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
    if (IsZoomed(pane)) ShowWindow(pane, SW_RESTORE);
    return TRUE;
  case WM_DESTROY:
    Destroy(pane);
    break;
  }
  return CommonDialogProc(pane, msg, wp, lp);
}
