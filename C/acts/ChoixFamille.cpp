/* The family dialog 129: the practice's act families with their icons, to
 * choose one (the act editor, the chart's act panel) or only to manage them
 * (mode byte 0x80, or no parameter): create, rename, re-icon, delete and
 * reorder. Families are written at once; the order when the dialog closes.
 * The result: the chosen family's code; else -1 when the order changed, 0. */
#include <windows.h>

#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Runs a modal dialog around one shared state, idle, new or rename, which decides what the buttons
// do and which controls are enabled. Ouvre fills the lists and settles the state, Commande passes
// the commands to their handlers, and Ferme saves what is pending. Additions, renames and
// deletions go through the family services and refill the list, while a move only reorders the
// rows until Ferme renumbers the families from them. Choisit gives the name back in the caller's
// buffer and the code as the dialog's result.
const char SECTION[] = "Actes", CLE_CHOIX[] = "Choix";
enum { ETAT_REPOS = 0, ETAT_NOUVELLE = 1, ETAT_RENOMMER = 2, MODE_GESTION = 0x80, CHOIX_GRANDES_ICONES = 1 };

// Held in a single static instance, so only one such dialog can be open at a time; Ouvre sets the
// fields again at each opening.
struct ChoixFamilleEtat {
  char *param;     /* the caller's 22 bytes, null in management without one */
  int gestion;     /* management only: no choice */
  int etat;        /* idle, new or rename */
  int ordreChange; /* a family was moved */
  uint16_t choix;  /* "Choix" bits */
  HWND avant;      /* the window in front at the opening */
};
ChoixFamilleEtat etat;

HWND Ctl(HWND dlg, int id) { return GetDlgItem(dlg, id); }
HWND Liste(HWND dlg) { return Ctl(dlg, IDC_FAMILLE_LISTE); }
HWND Icones(HWND dlg) { return Ctl(dlg, IDC_FAMILLE_ICONES); }
int Selection(HWND dlg) { return (int)SendMessageA(Liste(dlg), LB_GETCURSEL, 0, 0); }

// Colour k of the current practice: 0 fills the backgrounds, 1 frames the preview. A practice
// number out of range gives the system's window colour for both.
COLORREF CouleurCabinet(int k)
{
  const int c = CabinetCourant();
  return c >= 0 && c <= CONSTW_MAX_CABINETS ? GetFrameState()->main.practiceColours[c][k] : GetSysColor(COLOR_WINDOW);
}

/* The selected icon slot, 0 without one. */
int IconeChoisie(HWND dlg)
{
  const int s = (int)SendMessageA(Icones(dlg), LB_GETCURSEL, 0, 0);
  return s < 0 ? 0 : s;
}

/* The name typed in 112, trimmed. */
void NomSaisi(HWND dlg, char *out, int size)
{
  out[0] = 0;
  GetDlgItemTextA(dlg, IDC_FAMILLE_NOM, out, size);
  Qctrl_Trim(out);
}

/* The selected family's name in 112 and its icon slot selected; the preview repainted. */
void MontreFamille(HWND dlg)
{
  const int sel = Selection(dlg);
  char texte[FAMILLE_ITEM_LEN * 2];
  FamilleItem item;
  // The raw row text is parsed because it carries the icon slot as well as the name; a slot
  // outside the icon list selects slot 0.
  if (sel >= 0 && GetFamilleBoxText(Liste(dlg), sel, 0, texte, sizeof texte) && ParseFamilleItem(texte, &item)) {
    SetDlgItemTextA(dlg, IDC_FAMILLE_NOM, item.nom);
    const int n = (int)SendMessageA(Icones(dlg), LB_GETCOUNT, 0, 0);
    SendMessageA(Icones(dlg), LB_SETCURSEL, (WPARAM)(item.icone >= 0 && item.icone < n ? item.icone : 0), 0);
  }
  // The preview control is hidden and serves only as a place marker: its rectangle is invalidated
  // on the dialog, and WM_PAINT draws the icon there.
  RECT r;
  GetChildRect(Ctl(dlg, IDC_FAMILLE_APERCU), dlg, &r);
  InvalidateRect(dlg, &r, TRUE);
}

void Active(HWND dlg, const int *ids, size_t n, int on)
{
  for (size_t i = 0; i < n; i++) EnableDlgItem(dlg, ids[i], on);
}

// Enters the new or rename state. The list and the delete and move buttons are locked, so the
// selection a rename relies on cannot change. The button that opened the state stays enabled, and
// pressing it again confirms.
void Edition(HWND dlg, int renommer)
{
  static const int off[] = {IDC_FAMILLE_LISTE, IDC_FAMILLE_GRANDES_ICONES, IDC_FAMILLE_SUPPRIMER, IDC_FAMILLE_MONTER,
                            IDC_FAMILLE_DESCENDRE};
  static const int on[] = {IDC_FAMILLE_NOM, IDC_FAMILLE_CONFIRMER, IDC_FAMILLE_ICONES};
  Active(dlg, off, sizeof off / sizeof *off, 0);
  Active(dlg, on, sizeof on / sizeof *on, 1);
  EnableDlgItem(dlg, IDC_FAMILLE_NOUVELLE, !renommer);
  EnableDlgItem(dlg, IDC_FAMILLE_RENOMMER, renommer);
  etat.etat = renommer ? ETAT_RENOMMER : ETAT_NOUVELLE;
  SetFocus(Ctl(dlg, IDC_FAMILLE_NOM));
}

/* The index of the first family whose name begins with `nom`, or -1. */
int TrouveNom(HWND dlg, const char *nom)
{
  const size_t l = strlen(nom);
  for (int i = 0, n = (int)SendMessageA(Liste(dlg), LB_GETCOUNT, 0, 0); i < n; i++) {
    char t[FAMILLE_ITEM_LEN];
    if (GetFamilleItemText(Liste(dlg), i, t, 0) && !strncmp(t, nom, l)) return i;
  }
  return -1;
}

// Works in two steps: from idle it opens the entry, and in the new state it saves the name and
// icon. During a rename it does nothing.
void Nouvelle(HWND dlg)
{
  if (etat.etat != ETAT_NOUVELLE) {
    if (etat.etat == ETAT_REPOS) SetFamilleDlgModeNew(dlg);
    return;
  }
  char nom[FAMILLE_NOM_LEN + 2];
  NomSaisi(dlg, nom, sizeof nom);
  const int avant = (int)SendMessageA(Liste(dlg), LB_GETCOUNT, 0, 0);
  AjouteFamille(nom, IconeChoisie(dlg), avant < 0 ? 1 : avant);
  FillFamillesList(Liste(dlg));
  // The former count is the index of one more row: after 12 families, index 12 is the thirteenth.
  SendMessageA(Liste(dlg), LB_SETCURSEL, (WPARAM)(avant < 0 ? 0 : avant), 0);
  SetFamilleDlgModeIdle(dlg);
}

// Works in two steps like Nouvelle, but needs a selected family to start.
void Renomme(HWND dlg)
{
  if (etat.etat != ETAT_RENOMMER) {
    if (etat.etat == ETAT_REPOS && Selection(dlg) >= 0) SetFamilleDlgModeModif(dlg);
    return;
  }
  const int sel = Selection(dlg);
  char nom[66];
  NomSaisi(dlg, nom, sizeof nom);
  if (sel >= 0) {
    // The position counts from 1 and the list index from 0, so the family in row 0 is written with
    // position 1.
    ModifieFamille(nom, GetSelFamilleCode(Liste(dlg), 0), IconeChoisie(dlg), sel + 1);
    FillFamillesList(Liste(dlg));
    nom[FAMILLE_NOM_LEN] = 0;
    // The refill loses the selection, so the family is looked up again by its name; without a
    // match, -1 leaves no row selected.
    SendMessageA(Liste(dlg), LB_SETCURSEL, (WPARAM)TrouveNom(dlg, nom), 0);
  }
  SetFamilleDlgModeIdle(dlg);
}

void Supprime(HWND dlg)
{
  if (Selection(dlg) < 0) return;
  // The code comes from the selected row, so it must be read before the list is refilled.
  SupprimeFamille(GetSelFamilleCode(Liste(dlg), 0));
  FillFamillesList(Liste(dlg));
  SendMessageA(Liste(dlg), LB_SETCURSEL, 0, 0);
  SetFocus(Liste(dlg));
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the name and icon are refreshed explicitly.
  MontreFamille(dlg);
}

// Moves the selected family one row, up with sens -1 and down with 1. At either end of the list
// nothing moves.
void Deplace(HWND dlg, int sens)
{
  HWND l = Liste(dlg);
  const int sel = Selection(dlg), n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
  if (sel >= 0 && sel + sens >= 0 && sel + sens < n) {
    char texte[FAMILLE_ITEM_LEN * 2];
    if (GetFamilleBoxText(l, sel, 0, texte, sizeof texte)) {
      SendMessageA(l, LB_DELETESTRING, (WPARAM)sel, 0);
      // The index holds after the deletion: moving row 2 down, the old row 3 slides to 2 and the
      // text goes in at 3, just after it. LB_INSERTSTRING does not sort, so the place is kept.
      SendMessageA(l, LB_INSERTSTRING, (WPARAM)(sel + sens), (LPARAM)texte);
      SendMessageA(l, LB_SETCURSEL, (WPARAM)(sel + sens), 0);
      InvalidateRect(l, NULL, TRUE);
      etat.ordreChange = 1;
    }
  }
  SetFocus(l);
}

void Choisit(HWND dlg)
{
  // During an entry, OK only moves the focus to the next control, so the dialog cannot close on a
  // half-typed name.
  if (etat.etat != ETAT_REPOS) {
    SendMessageA(dlg, WM_NEXTDLGCTL, 0, FALSE);
    return;
  }
  // A double-click posts IDOK in management too, where the button is destroyed and the caller's
  // buffer may be null.
  if (etat.gestion) return;
  const int sel = Selection(dlg);
  if (sel < 0) {
    EndDialog(dlg, 0);
    return;
  }
  char nom[FAMILLE_ITEM_LEN];
  GetFamilleItemText(Liste(dlg), sel, nom, 0);
  // The buffer must hold FAMILLE_NOM_LEN characters and the final zero.
  memcpy(etat.param, nom, FAMILLE_NOM_LEN);
  etat.param[FAMILLE_NOM_LEN] = 0;
  EndDialog(dlg, GetSelFamilleCode(Liste(dlg), 0));
}

void GrandesIcones(HWND dlg)
{
  const int on = IsDlgItemChecked(dlg, IDC_FAMILLE_GRANDES_ICONES);
  // Only this bit is replaced: the same setting also holds the act-choice dialog's drawing-view
  // bit.
  etat.choix = (uint16_t)((etat.choix & ~CHOIX_GRANDES_ICONES) | (on ? CHOIX_GRANDES_ICONES : 0));
  SendMessageA(Liste(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Liste(dlg), on));
  InvalidateRect(Liste(dlg), NULL, TRUE);
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDOK:
    Choisit(dlg);
    return;
  case IDCANCEL:
    // Cancel first abandons an entry in progress; only from idle does it close the dialog.
    if (etat.etat != ETAT_REPOS) SetFamilleDlgModeIdle(dlg);
    else EndDialog(dlg, etat.ordreChange ? -1 : 0);
    return;
  case IDC_FAMILLE_CONFIRMER:
    if (etat.etat == ETAT_NOUVELLE) Nouvelle(dlg);
    else if (etat.etat == ETAT_RENOMMER) Renomme(dlg);
    return;
  case IDC_FAMILLE_NOUVELLE:
    Nouvelle(dlg);
    return;
  case IDC_FAMILLE_RENOMMER:
    Renomme(dlg);
    return;
  case IDC_FAMILLE_SUPPRIMER:
    Supprime(dlg);
    return;
  case IDC_FAMILLE_MONTER:
    Deplace(dlg, -1);
    return;
  case IDC_FAMILLE_DESCENDRE:
    Deplace(dlg, 1);
    return;
  case IDC_FAMILLE_GRANDES_ICONES:
    GrandesIcones(dlg);
    return;
  case IDC_FAMILLE_ICONES:
    if (code == LBN_SELCHANGE) MontreFamille(dlg);
    return;
  case IDC_FAMILLE_LISTE:
    if (code == LBN_SELCHANGE || code == LBN_SETFOCUS) {
      MontreFamille(dlg);
      // Applied again because the rename, delete and move buttons depend on a row being selected.
      if (etat.etat == ETAT_REPOS) SetFamilleDlgModeIdle(dlg);
    } else if (code == LBN_DBLCLK) {
      // Posted, so that the list finishes its own notification before the dialog may close.
      PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    }
    return;
  }
}

void Ouvre(HWND dlg, char *param)
{
  SetToolWindowStyle(dlg);
  etat.avant = GetForegroundWindow();
  etat.choix = ReadIniBits(SECTION, CLE_CHOIX);
  ShowWindow(Ctl(dlg, IDC_FAMILLE_APERCU), SW_HIDE);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  etat.param = param;
  etat.gestion = !param || (uint8_t)param[21] == MODE_GESTION;
  if (etat.gestion) DestroyWindow(Ctl(dlg, IDOK));
  etat.etat = ETAT_REPOS;
  etat.ordreChange = 0;
  const int grandes = (etat.choix & CHOIX_GRANDES_ICONES) != 0;
  SetDlgItemCheck(dlg, IDC_FAMILLE_GRANDES_ICONES, grandes);
  SendMessageA(Liste(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Liste(dlg), grandes));
  SendMessageA(Icones(dlg), LB_SETITEMHEIGHT, 0, GetSystemMetrics(SM_CYICON) + 2);
  SendMessageA(Icones(dlg), LB_SETCOLUMNWIDTH, (WPARAM)(GetSystemMetrics(SM_CXICON) + 1), 0);
  LoadActeIcons();
  // The item's data is the icon slot, which DrawIconeListItem reads back. IconeChoisie takes the
  // row index for the slot, so the slots must go in from 0 without a gap.
  for (int i = 0, n = NbActeIcons(); i < n; i++) SendMessageA(Icones(dlg), LB_ADDSTRING, 0, (LPARAM)i);
  SendDlgItemMessageA(dlg, IDC_FAMILLE_NOM, EM_LIMITTEXT, FAMILLE_NOM_LEN, 0);
  FillFamillesList(Liste(dlg));
  if (param) {
    char nom[FAMILLE_NOM_LEN + 1];
    memcpy(nom, param, FAMILLE_NOM_LEN);
    nom[FAMILLE_NOM_LEN] = 0;
    // An empty name is not looked up: TrouveNom compares no characters then and would match the
    // first family.
    const int i = nom[0] ? TrouveNom(dlg, nom) : -1;
    if (i >= 0) SendMessageA(Liste(dlg), LB_SETCURSEL, (WPARAM)i, 0);
    // The command reads the box without toggling it, so this only applies the row height again
    // once the message is handled.
    if (!param[19]) PostMessageA(dlg, WM_COMMAND, IDC_FAMILLE_GRANDES_ICONES, 0);
  }
  // Comes after the selection is made, since the selection decides which buttons are enabled.
  SetFamilleDlgModeIdle(dlg);
  MontreFamille(dlg);
  SetFocus(Liste(dlg));
}

void Ferme(HWND dlg)
{
  LibereBrosseCabinetActes(dlg);
  WriteIniBits(etat.choix, 2, SECTION, CLE_CHOIX);
  FreeActeIcons();
  if (etat.ordreChange) {
    HCURSOR c = SetWaitCursor();
    // WM_DESTROY reaches the dialog before its child windows are destroyed, so the list can still
    // be read for the new order, whether the dialog ended by a choice or by Cancel.
    RenumeroteFamilles(Liste(dlg));
    SetCursor(c);
  }
  etat.param = NULL;
  /* Opened over a hidden owner (the chart's act-entry pane while it is
   * built), the end would leave that hidden window active: the window that
   * was in front at the opening is brought back. */
  HWND owner = GetWindow(dlg, GW_OWNER);
  if (owner && !IsWindowVisible(owner) && etat.avant && IsWindowVisible(etat.avant)) SetForegroundWindow(etat.avant);
  etat.avant = NULL;
}

}  // namespace

void SetFamilleDlgModeIdle(HWND dlg)
{
  const int sel = Selection(dlg) >= 0;
  static const int on[] = {IDC_FAMILLE_LISTE, IDC_FAMILLE_GRANDES_ICONES, IDC_FAMILLE_ICONES, IDC_FAMILLE_NOUVELLE};
  static const int off[] = {IDC_FAMILLE_NOM, IDC_FAMILLE_CONFIRMER};
  static const int choix[] = {IDC_FAMILLE_RENOMMER, IDC_FAMILLE_SUPPRIMER, IDC_FAMILLE_MONTER, IDC_FAMILLE_DESCENDRE};
  Active(dlg, on, sizeof on / sizeof *on, 1);
  Active(dlg, off, sizeof off / sizeof *off, 0);
  Active(dlg, choix, sizeof choix / sizeof *choix, sel);
  // Set before the focus moves, so that the list's focus notification finds the dialog idle.
  etat.etat = ETAT_REPOS;
  if (sel) {
    MontreFamille(dlg);
    // Taking the focus sends LBN_SETFOCUS, which calls this function again; the test ends that
    // second pass.
    if (GetFocus() != Liste(dlg)) SetFocus(Liste(dlg));
  }
}

void SetFamilleDlgModeNew(HWND dlg)
{
  SetDlgItemTextA(dlg, IDC_FAMILLE_NOM, "");
  Edition(dlg, 0);
}

// Unlike the new state, the name already shown stays in the box to be edited.
void SetFamilleDlgModeModif(HWND dlg) { Edition(dlg, 1); }

void PaintIconePreview(HWND dlg, HDC dc)
{
  RECT r;
  if (!GetChildRect(Ctl(dlg, IDC_FAMILLE_APERCU), dlg, &r)) return;
  HBRUSH b = CreateSolidBrush(CouleurCabinet(0));
  FillRect(dc, &r, b);
  DeleteObject(b);
  HBRUSH cadre = CreateSolidBrush(CouleurCabinet(1));
  FrameRect(dc, &r, cadre);
  DeleteObject(cadre);
  HICON i = GetActeIcon(IconeChoisie(dlg));
  if (i) {
    const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    // Centres the icon: in a rectangle from 0 to 60, a 32-pixel icon starts at (0 + 60 - 32) / 2 =
    // 14.
    DrawIconEx(dc, (r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, i, w, h, 0, NULL, DI_NORMAL);
  }
}

void DrawIconeListItem(const DRAWITEMSTRUCT *dis)
{
  RECT r = dis->rcItem;
  // An item number of -1 means an empty list with the focus: there is no icon to draw, only the
  // focus rectangle.
  if (dis->itemID == (UINT)-1) {
    InflateRect(&r, -4, -4);
    DrawFocusRect(dis->hDC, &r);
    return;
  }
  const int choisi = (dis->itemState & ODS_SELECTED) != 0;
  HBRUSH b = CreateSolidBrush(choisi ? GetSysColor(COLOR_HIGHLIGHT) : CouleurCabinet(0));
  FillRect(dis->hDC, &r, b);
  DeleteObject(b);
  HICON i = GetActeIcon((int)dis->itemData);
  // A selected icon is shifted one pixel right and down; sizes of 0 without DI_DEFAULTSIZE draw it
  // at its own size.
  if (i) DrawIconEx(dis->hDC, r.left + choisi, r.top + choisi, i, 0, 0, 0, NULL, DI_NORMAL);
  // The system owns this brush, so it is not deleted, unlike the one created above.
  FrameRect(dis->hDC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  if (dis->itemState & ODS_FOCUS) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dis->hDC, &r);
  }
}

INT_PTR CALLBACK ChoixFamilleDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg, (char *)lp);
    CommonDialogProc(dlg, msg, wp, lp);
    // FALSE keeps the focus Ouvre gave to the list; TRUE would let Windows move it to the default
    // control.
    return FALSE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    PaintIconePreview(dlg, dc);
    EndPaint(dlg, &ps);
    return TRUE;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (wp == IDC_FAMILLE_LISTE) DrawActeListItem(dis, IsDlgItemChecked(dlg, IDC_FAMILLE_GRANDES_ICONES));
    else if (wp == IDC_FAMILLE_ICONES) DrawIconeListItem(dis);
    else break;
    return TRUE;
  }
  case WM_CTLCOLORLISTBOX:
    // Only the icon list gets the practice's brush here; other lists, and a null brush, go to the
    // common procedure.
    if ((HWND)lp != Icones(dlg)) break;
    if (HBRUSH b = BrosseCabinetActes(dlg)) return (INT_PTR)b;
    break;
  case WM_DESTROY:
    Ferme(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
