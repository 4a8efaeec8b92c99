/* The dialog of the code-table editors (228, 229, 128): set-up, the edit
 * row's modes, the commands, the list subclass and the layout limits. The
 * editor is in browse mode (edit row hidden) or in one of three edit modes:
 * new entry, modify, new fee version. The button that started the edit
 * validates it, and so does command 8 (Enter): the first of 212, 209 and
 * 105 that is enabled. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CodeTablesIds.h"

namespace {

// Runs the whole life of a code-table dialog on one shared state, so only one editor can be open
// at a time. CodesEditeurMessage sets it up, moves the edit fields into the list and subclasses
// the list; from then on the fields' notifications come back to Commande through
// CodesListeMessage. Commande switches the mode, SetEditRowMode shows or hides the row and its
// buttons to match, and Valide leaves the edit through FinEdition once the table's own save has
// accepted the row. Destroying the dialog restores the list's procedure and clears the state.
CodesEditeurEtat g_etat;

// InitCodesEditeur fills an array of this size without a test, taking one place per column and a
// second for each amount: the insurance table, with six columns of which three are amounts, needs
// 9.
enum { MAX_CONTROLES = 24 };

int EnEdition(void) { return g_etat.mode != CODES_MODE_CONSULTATION; }

int LimiteChamp(const CodesTableDef *def, const ColonneCodes &c)
{
  switch (c.genre) {
    case COL_CODE: return def->codeLargeur;
    // The same width of 7 pads the search text wherever the search field is the CCAM one.
    case COL_CCAM: return 7;
    case COL_MONTANT: return 9;
    default: return 10;
  }
}

int HauteurLigneListe(HWND list)
{
  HFONT f = (HFONT)SendMessageA(list, WM_GETFONT, 0, 0);
  int h = HIWORD(Zeruda_CharSize(f));
  // The 13 stands in when the font gives no height; callers take one and a half times the result,
  // so at least 13 * 3 / 2 = 19 in that case.
  return h > 0 ? h : 13;
}

void Aide(HWND dlg, UINT stringId)
{
  char t[512];
  LoadResString(stringId, t, sizeof t);
  SetDlgItemTextA(dlg, IDC_CODES_AIDE, t);
}

void AideFrancs(HWND dlg)
{
  char t[512];
  GetDlgItemTextA(dlg, IDC_CODES_AIDE_FRANCS, t, sizeof t);
  SetDlgItemTextA(dlg, IDC_CODES_AIDE, t);
}

int SaisieEnFrancs(void) { return Qctrl_DoubleAffichage() && !Zeruda_EuroMonnaieTravail(); }

void ChoisitEntree(HWND dlg, int index)
{
  HWND list = ListeCodes(dlg);
  // A negative index keeps the current selection, and the row is filled from it all the same.
  if (index >= 0) SendMessageA(list, LB_SETCURSEL, index, 0);
  AfficheSelectionCodes(dlg);
}

/* The field the pointer is over among the shown edit-row fields, 0 when none. */
int ChampSousLeCurseur(HWND dlg)
{
  POINT p;
  GetCursorPos(&p);
  int ids[MAX_CONTROLES];
  int n = ControlesLigne(dlg, ids, MAX_CONTROLES);
  for (int i = 0; i < n; i++) {
    HWND c = ChampLigne(dlg, ids[i]);
    RECT r;
    // The pointer and the window rectangles are both in screen coordinates, so nothing needs
    // converting. Hidden fields do not count, so the row must be shown before this is called.
    if (c && IsWindowVisible(c) && IsWindowEnabled(c) && GetWindowRect(c, &r) && PtInRect(&r, p)) return ids[i];
  }
  return 0;
}

/* Tab and Shift+Tab among the edit row's fields while it is shown. */
int FocusChampVoisin(HWND dlg, int precedent)
{
  int ids[MAX_CONTROLES];
  int n = ControlesLigne(dlg, ids, MAX_CONTROLES);
  HWND focus = GetFocus();
  int at = -1;
  for (int i = 0; i < n; i++)
    if (ChampLigne(dlg, ids[i]) == focus) at = i;
  // Returns 0 without moving anything when the focus is neither in the row nor in the comment.
  if (at < 0 && focus != GetDlgItem(dlg, IDC_CODES_COMMENTAIRE)) return 0;
  /* The comment closes the row's circle. */
  HWND comment = GetDlgItem(dlg, IDC_CODES_COMMENTAIRE);
  int total = n + (comment ? 1 : 0);
  // The comment has the place after the last field, n.
  if (at < 0) at = n;
  for (int k = 1; k <= total; k++) {
    // Adding total before the second remainder keeps a backward step from going negative. With
    // nine fields and the comment, total is 10: Shift+Tab from place 0 gives -1, then 9, which is
    // the comment.
    int j = ((at + (precedent ? -k : k)) % total + total) % total;
    HWND c = j < n ? ChampLigne(dlg, ids[j]) : comment;
    if (c && IsWindowVisible(c) && IsWindowEnabled(c)) {
      SetFocus(c);
      if (j < n) SendMessageA(c, EM_SETSEL, 0, -1);
      return 1;
    }
  }
  return 1;
}

void FinEdition(HWND dlg, int index)
{
  // The mode changes first because giving the list the focus sends LBN_SETFOCUS back to Commande,
  // which refreshes the row only outside an edit.
  g_etat.mode = CODES_MODE_CONSULTATION;
  SetEditRowMode(dlg, CODES_ROW_EDIT | CODES_ROW_VALIDER, 0);
  SetEditRowMode(dlg, CODES_ROW_NOUVEAU | CODES_ROW_MODIFIER | CODES_ROW_SUPPRIMER | CODES_ROW_NOUVEAU_TARIF, 1);
  EnableWindow(ChampLigne(dlg, IDC_CODES_CODE), TRUE);
  // An index of -1, as a cancel passes, leaves the selection where it is.
  ChoisitEntree(dlg, index);
  SetFocus(ListeCodes(dlg));
}

// Reached from the button and also when the table turns out to be empty, at set-up or after a
// reload. The new-entry button stays enabled because it now validates the row.
void EntreNouveau(HWND dlg)
{
  g_etat.mode = CODES_MODE_NOUVEAU;
  g_etat.def->videPourNouveau(dlg);
  SetEditRowMode(dlg, CODES_ROW_MODIFIER | CODES_ROW_SUPPRIMER | CODES_ROW_NOUVEAU_TARIF, 0);
  SetEditRowMode(dlg, CODES_ROW_EDIT | CODES_ROW_NOUVEAU | CODES_ROW_VALIDER, 1);
  SetFocus(ChampLigne(dlg, g_etat.def->champRecherche));
}

void Valide(HWND dlg, int nouveau)
{
  // The index can be that of an entry that was already there: typing an existing code as new, in a
  // practice's own tables, ends the edit on that entry without writing.
  int index = g_etat.def->save(dlg, nouveau);
  /* A refused row stays in edit mode as typed. */
  if (index < 0) return;
  FinEdition(dlg, index);
}

void Commande(HWND dlg, int id, int code, HWND ctl);

void Modifier(HWND dlg)
{
  // LB_GETCURSEL gives LB_ERR, which is negative, when nothing is selected; there is then no entry
  // to change.
  if (SendMessageA(ListeCodes(dlg), LB_GETCURSEL, 0, 0) < 0) return;
  g_etat.mode = CODES_MODE_MODIFIER;
  SetEditRowMode(dlg, CODES_ROW_NOUVEAU | CODES_ROW_SUPPRIMER | CODES_ROW_NOUVEAU_TARIF, 0);
  SetEditRowMode(dlg, CODES_ROW_EDIT | CODES_ROW_MODIFIER | CODES_ROW_VALIDER, 1);
  // Done after the row is shown, so that a double-click on a column starts the edit in the field
  // that now lies under the pointer; elsewhere the first amount gets the focus.
  int champ = ChampSousLeCurseur(dlg);
  HWND c = ChampLigne(dlg, champ ? champ : IDC_CODES_MONTANT1);
  SetFocus(c);
  SendMessageA(c, EM_SETSEL, 0, -1);
}

void Commande(HWND dlg, int id, int code, HWND)
{
  const CodesTableDef *def = g_etat.def;
  switch (id) {
    case IDC_CODES_NOUVEAU:
      if (!EnEdition()) EntreNouveau(dlg);
      else if (g_etat.mode == CODES_MODE_NOUVEAU) Valide(dlg, 1);
      break;
    case IDC_CODES_MODIFIER:
      if (!EnEdition()) Modifier(dlg);
      else if (g_etat.mode == CODES_MODE_MODIFIER) Valide(dlg, 0);
      break;
    case IDC_CODES_NOUVEAU_TARIF:
      if (!def->nouveauTarif) break;
      if (!EnEdition()) {
        if (SendMessageA(ListeCodes(dlg), LB_GETCURSEL, 0, 0) < 0) break;
        g_etat.mode = CODES_MODE_NOUVEAU_TARIF;
        SetEditRowMode(dlg, CODES_ROW_NOUVEAU | CODES_ROW_MODIFIER | CODES_ROW_SUPPRIMER, 0);
        SetEditRowMode(dlg, CODES_ROW_EDIT | CODES_ROW_NOUVEAU_TARIF | CODES_ROW_VALIDER, 1);
        PrepareNouveauTarifLigne(dlg);
      } else if (g_etat.mode == CODES_MODE_NOUVEAU_TARIF) {
        // Saved as a change to the selected entry, not as a new one, hence the 0.
        Valide(dlg, 0);
      }
      break;
    case IDC_CODES_VALIDER: {
      if (!EnEdition()) break;
      static const int ordre[] = {IDC_CODES_NOUVEAU, IDC_CODES_MODIFIER, IDC_CODES_NOUVEAU_TARIF};
      // During an edit only the button that started it is left enabled among these three, so the
      // first usable one names the right way to save. The command is then replayed as a click on
      // that button.
      for (int b : ordre)
        if (Zeruda_IsItemUsable(dlg, b)) {
          Commande(dlg, b, BN_CLICKED, NULL);
          break;
        }
      break;
    }
    case IDC_CODES_SUPPRIMER:
      if (AskQuestionId(dlg, IDS_CODES_SUPPRIMER, 0)) {
        def->supprime(dlg);
        // A delete asked for during an edit also ends the edit, since the row may lie over an
        // entry that no longer exists.
        if (EnEdition()) FinEdition(dlg, 0);
        else ChoisitEntree(dlg, 0);
        SetFocus(ListeCodes(dlg));
      }
      break;
    case IDC_CODES_TARIF1:
    case IDC_CODES_TARIF2:
      // The list is filled again only outside an edit; SetEditRowMode disables both fee-set
      // buttons while the row is shown.
      if (!EnEdition()) RechargeListeCodes(dlg);
      break;
    case IDOK:
      // Enter has three meanings: the next field during an edit, the choice of the selected code
      // when the caller gave a buffer, and otherwise the start of a change. A double-click takes
      // the same path.
      if (EnEdition()) {
        FocusChampVoisin(dlg, 0);
      } else if (g_etat.sortie) {
        unsigned char rec[1024];
        if (LitEntreeSelection(dlg, rec) >= 0) {
          // Copies codeLen characters and no terminator, so the caller's buffer must have room for
          // them and the caller must not rely on an ending zero.
          memcpy(g_etat.sortie, rec + def->codeOffset, def->codeLen);
          EndDialog(dlg, IDOK);
        }
      } else {
        Modifier(dlg);
      }
      break;
    case IDCANCEL:
      // With an empty list there is nothing to go back to, so cancelling the new entry closes the
      // dialog.
      if (EnEdition() && SendMessageA(ListeCodes(dlg), LB_GETCOUNT, 0, 0) > 0) FinEdition(dlg, -1);
      else EndDialog(dlg, 0);
      break;
    case IDC_CODES_LISTE:
      if (code == LBN_SETFOCUS) Aide(dlg, IDS_CODES_AIDE_LISTE);
      // Posted rather than sent, so the list finishes handling the click before the dialog can
      // close or show the row.
      if (code == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      // Choosing another entry abandons the edit. The cancel keeps the current selection, so the
      // entry just clicked is the one shown afterwards.
      if (code == LBN_SELCHANGE && EnEdition()) PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
      /* The row shows the selection; an edit in progress is the user's. */
      if (!EnEdition()) AfficheSelectionCodes(dlg);
      break;
    case IDC_CODES_BASCULE_DEVISE1:
    case IDC_CODES_BASCULE_DEVISE2:
    case IDC_CODES_BASCULE_DEVISE3: {
      if (!def->nouveauTarif) break;
      // Takes the toggle ids to be two apart, like the amount ids: the third is 4 above the first,
      // which gives 2 and puts the focus on IDC_CODES_MONTANT1 + 4.
      int i = (id - IDC_CODES_BASCULE_DEVISE1) / 2;
      SetDeviseLigne(dlg, i, DeviseLigne(dlg, i) == 'O' ? 'N' : 'O');
      SetFocus(ChampLigne(dlg, IDC_CODES_MONTANT1 + 2 * i));
      break;
    }
    default:
      if (code == EN_SETFOCUS && id >= IDC_CODES_CODE && id <= IDC_CODES_MONTANT3) {
        // The help strings follow the order of the field ids, so the field's distance from the
        // code field selects its string. Date 2 shows the francs text instead when amounts are
        // entered in francs.
        if (id == IDC_CODES_DATE2 && SaisieEnFrancs()) AideFrancs(dlg);
        else Aide(dlg, IDS_CODES_AIDE_CODE + (id - IDC_CODES_CODE));
      }
      break;
  }
}

/* Without the dual display the currency boxes go and each amount field
 * reaches to the right edge of its box. */
void RetireBoitesDevise(HWND dlg)
{
  const CodesTableDef *def = g_etat.def;
  for (int i = 0; i < def->nbColonnes; i++) {
    const ColonneCodes &c = def->colonnes[i];
    if (c.genre != COL_MONTANT) continue;
    HWND box = GetDlgItem(dlg, IDC_CODES_DEVISE1 + 2 * c.index), champ = GetDlgItem(dlg, c.id);
    if (!box || !champ) continue;
    RECT rb, rc;
    GetWindowRect(box, &rb);
    GetWindowRect(champ, &rc);
    MapWindowPoints(NULL, dlg, (POINT *)&rb, 2);
    MapWindowPoints(NULL, dlg, (POINT *)&rc, 2);
    // The width runs from the field's left to the box's right: a field from 100 to 150 with a box
    // from 155 to 175 becomes 75 wide.
    MoveWindow(champ, rc.left, rc.top, rb.right - rc.left, rc.bottom - rc.top, FALSE);
    // Once destroyed, the box is not found by InitCodesEditeur, which skips it when it moves the
    // fields.
    DestroyWindow(box);
  }
}

void LimitesFenetre(HWND dlg, MINMAXINFO *mm)
{
  RECT r;
  GetWindowRect(ListeCodes(dlg), &r);
  int largeur = (r.right - r.left) + 4 * GetSystemMetrics(SM_CXSIZEFRAME) + 4;
  // The same minimum and maximum fix the width to that of the list, so that only the height can be
  // changed by dragging.
  mm->ptMinTrackSize.x = largeur;
  mm->ptMaxTrackSize.x = largeur;
}

}  // namespace

CodesEditeurEtat *GetCodesEditeurEtat(void) { return &g_etat; }

// Each bit of set names a part of the dialog and on applies to all the named parts, so going into
// or out of an edit takes two calls, one for what is disabled and one for what is enabled.
void SetEditRowMode(HWND dlg, int set, int on)
{
  HWND list = ListeCodes(dlg);
  if (set & CODES_ROW_EDIT) {
    int top = 0, hauteur = 0;
    if (on) {
      int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
      int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
      RECT client;
      GetClientRect(list, &client);
      // The row takes the height of the selected entry; with no selection it takes the height that
      // set-up gives the list's lines.
      hauteur = (n > 0 && sel >= 0) ? (int)SendMessageA(list, LB_GETITEMHEIGHT, sel, 0)
                                    : HauteurLigneListe(list) * 3 / 2;
      RECT item;
      // With a client height of 200 and a row of 19, a last entry ending at 150 puts the row at
      // 150; one ending at 190 would need 209, so the row goes to 181 and covers the end of the
      // list.
      if (set & CODES_ROW_NOUVEAU) {
        /* Below the last entry when there is room, else at the bottom. */
        if (n > 0 && SendMessageA(list, LB_GETITEMRECT, n - 1, (LPARAM)&item) != LB_ERR &&
            item.bottom + hauteur <= client.bottom)
          top = item.bottom;
        else
          top = n > 0 ? client.bottom - hauteur : 0;
      } else if (sel >= 0) {
        // A changed entry is edited in place, with the fields laid over its own line.
        SendMessageA(list, LB_GETITEMRECT, sel, (LPARAM)&item);
        top = item.top;
      }
      if (top > client.bottom - hauteur) top = client.bottom - hauteur;
      // Tested last, so a list lower than the row, or an entry scrolled partly above the top,
      // still leaves the row's upper edge visible.
      if (top < 0) top = 0;
    }
    int ids[MAX_CONTROLES];
    int n = ControlesLigne(dlg, ids, MAX_CONTROLES);
    for (int i = 0; i < n; i++) PlaceEditRowControl(list, ids[i], top, hauteur, on);
    Zeruda_EnableItem(dlg, IDC_CODES_COMMENTAIRE, on);
    Zeruda_EnableItem(dlg, IDC_CODES_TARIF1, !on);
    Zeruda_EnableItem(dlg, IDC_CODES_TARIF2, !on);
    /* A new entry starts in the working currency; an entry being changed
     * shows the currencies it holds. */
    if (on && (set & CODES_ROW_NOUVEAU))
      for (int i = 0; i < CODES_MAX_MONTANTS; i++) SetDeviseLigne(dlg, i, DeviseDefaut());
    InvalidateRect(list, NULL, TRUE);
  }
  if (set & CODES_ROW_NOUVEAU) Zeruda_EnableItem(dlg, IDC_CODES_NOUVEAU, on);
  if (set & CODES_ROW_MODIFIER) Zeruda_EnableItem(dlg, IDC_CODES_MODIFIER, on);
  if (set & CODES_ROW_SUPPRIMER) Zeruda_EnableItem(dlg, IDC_CODES_SUPPRIMER, on);
  if (set & CODES_ROW_NOUVEAU_TARIF) Zeruda_EnableItem(dlg, IDC_CODES_NOUVEAU_TARIF, on);
  if (set & CODES_ROW_VALIDER) Zeruda_EnableItem(dlg, IDC_CODES_VALIDER, on);
}

void SetEditRowModeSecu(HWND dlg, int set, int on) { SetEditRowMode(dlg, set, on); }

void RechargeListeCodes(HWND dlg)
{
  const CodesTableDef *def = g_etat.def;
  HWND list = ListeCodes(dlg);
  char t[16] = "", code[8];
  // The code is read before the fill, because the list it came from is emptied; it then finds the
  // same entry in the new list.
  GetWindowTextA(ChampLigne(dlg, def->champRecherche), t, sizeof t);
  CodePadde(t, def->champRecherche == IDC_CODES_CCAM ? 7 : def->codeLargeur, code);
  g_etat.sansTable = 0;
  if (def->fill(list) == 0) {
    // An empty list normally means an empty table, so a new entry is started, unless the fill has
    // set sansTable, which is cleared just before it.
    if (!g_etat.sansTable) EntreNouveau(dlg);
    return;
  }
  /* The search field gives the CCAM code (229) or the code: both at the
   * block's sort code. */
  int i = ChercheCodeListe(list, def, code);
  // Falls back to the first entry when the code is no longer in the list.
  ChoisitEntree(dlg, i < 0 ? 0 : i);
}

void InitCodesEditeur(const CodesTableDef *def, HWND dlg, char *sortie)
{
  g_etat.def = def;
  g_etat.sortie = sortie;
  g_etat.mode = CODES_MODE_CONSULTATION;
  for (int i = 0; i < CODES_MAX_MONTANTS; i++) g_etat.devises[i] = DeviseDefaut();
  HWND list = ListeCodes(dlg);
  {
    HDC dc = GetDC(dlg);
    PaintDialogBackground(dlg, dc, def->styleFond);
    ReleaseDC(dlg, dc);
  }
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  /* The edit row becomes the list's: its fields then lie over the rows. */
  int ids[MAX_CONTROLES];
  int n = 0;
  for (int i = 0; i < def->nbColonnes; i++) {
    ids[n++] = def->colonnes[i].id;
    // Each amount's currency box moves with it, so both lie in the list's coordinates.
    if (def->colonnes[i].genre == COL_MONTANT) ids[n++] = IDC_CODES_DEVISE1 + 2 * def->colonnes[i].index;
  }
  for (int i = 0; i < n; i++) {
    HWND c = GetDlgItem(dlg, ids[i]);
    if (!c) continue;
    RECT r;
    // The position is taken before the change of parent, while the field still belongs to the
    // dialog, and given back relative to the list.
    GetChildRect(c, list, &r);
    SetParent(c, list);
    MoveWindow(c, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    if (app->hFonts[2]) SendMessageA(c, WM_SETFONT, (WPARAM)app->hFonts[2], FALSE);
  }
  for (int i = 0; i < def->nbColonnes; i++)
    SendMessageA(ChampLigne(dlg, def->colonnes[i].id), EM_LIMITTEXT, LimiteChamp(def, def->colonnes[i]), 0);
  if (def->commentaireMax) SendDlgItemMessageA(dlg, IDC_CODES_COMMENTAIRE, EM_LIMITTEXT, def->commentaireMax, 0);
  // Comes after the fonts are set, since the height is worked out from the list's font.
  SetListItemHeight(list, 0, HauteurLigneListe(list) * 3 / 2);

  if (sortie) {
    char t[8];
    // The precision stops at codeLen characters, so the caller's buffer need not be terminated.
    snprintf(t, sizeof t, "%.*s", def->codeLen, sortie);
    SetWindowTextA(ChampLigne(dlg, def->champRecherche), t);
  }
  /* OK picks a code: it is there only for a caller that asked for one. */
  ShowWindow(GetDlgItem(dlg, IDOK), sortie ? SW_SHOW : SW_HIDE);
  char today[16];
  TodayText(1, today);
  for (int i = 0; i < def->nbColonnes; i++) {
    const ColonneCodes &c = def->colonnes[i];
    if (c.genre == COL_DATE && c.index < 2) SetWindowTextA(ChampLigne(dlg, c.id), today);
    if (c.genre == COL_MONTANT) SetWindowTextA(ChampLigne(dlg, c.id), "");
  }
  for (int i = 0; i < CODES_MAX_MONTANTS; i++)
    if (GetDlgItem(list, IDC_CODES_DEVISE1 + 2 * i)) CheckDlgButton(list, IDC_CODES_DEVISE1 + 2 * i, BST_UNCHECKED);
  CheckRadioButton(dlg, IDC_CODES_TARIF1, IDC_CODES_TARIF2, IDC_CODES_TARIF1);
  ShowWindow(GetDlgItem(dlg, IDC_CODES_TARIF2), SW_HIDE);
  if (!def->nouveauTarif) ShowWindow(GetDlgItem(dlg, IDC_CODES_NOUVEAU_TARIF), SW_HIDE);

  g_etat.sansTable = 0;
  // A table with entries opens in browse mode on the code given by the caller, or on the first
  // entry; an empty one opens directly on a new entry. With sansTable set, the empty list stays in
  // browse mode.
  if (def->fill(list) > 0 || g_etat.sansTable) {
    SetEditRowMode(dlg, CODES_ROW_EDIT, 0);
    char t[16] = "", code[8];
    GetWindowTextA(ChampLigne(dlg, def->champRecherche), t, sizeof t);
    CodePadde(t, def->champRecherche == IDC_CODES_CCAM ? 7 : def->codeLargeur, code);
    int i = ChercheCodeListe(list, def, code);
    ChoisitEntree(dlg, i < 0 ? 0 : i);
    SetFocus(list);
  } else {
    EntreNouveau(dlg);
  }
  // Installed last, so the messages caused by moving the fields and filling the list go to the
  // list's own procedure. That procedure is kept here for the calls that follow and for the
  // restore at WM_DESTROY.
  g_etat.listeProc = (WNDPROC)SetWindowLongPtrA(
      list, GWLP_WNDPROC, (LONG_PTR)(def == &kDefCodesSecu ? ListeCodesSecu_WndProc : ListeCodesTranspo_WndProc));
}

LRESULT CodesListeMessage(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
  HWND dlg = GetParent(list);
  WNDPROC avant = g_etat.listeProc;
  switch (msg) {
    case WM_SIZE:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      /* The row would no longer lie over its entry: the edit is cancelled. */
      if (EnEdition()) PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
      break;
    case WM_NEXTDLGCTL:
      // A low word of zero means that wp is a direction, non-zero for the previous field;
      // otherwise wp is a window handle and the message goes on to the list's own procedure.
      if (!LOWORD(lp)) {
        FocusChampVoisin(dlg, (int)wp != 0);
        return 0;
      }
      break;
    case WM_COMMAND:
      for (int i = 0; g_etat.def && i < g_etat.def->nbRelais; i++)
        if (LOWORD(wp) == g_etat.def->relais[i]) {
          // Passes wp whole, so Commande receives the notification code with the id. Posting lets
          // the field finish its own handling before a command moves the focus or hides it.
          PostMessageA(dlg, WM_COMMAND, wp, lp);
          return 0;
        }
      break;
  }
  return avant ? CallWindowProcA(avant, list, msg, wp, lp) : DefWindowProcA(list, msg, wp, lp);
}

INT_PTR CodesEditeurMessage(const CodesTableDef *def, HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
    case WM_INITDIALOG:
      SetToolWindowStyle(dlg);
      // Set before the boxes are removed, because RetireBoitesDevise reads the columns from the
      // state.
      g_etat.def = def;
      // Must run before InitCodesEditeur: it looks for the fields and boxes as children of the
      // dialog, and set-up makes them children of the list.
      if (!Qctrl_DoubleAffichage()) RetireBoitesDevise(dlg);
      InitCodesEditeur(def, dlg, (char *)lp);
      def->layout(dlg);
      // The validate button is usable from the start only if an empty table has put set-up into a
      // new entry.
      Zeruda_EnableItem(dlg, IDC_CODES_VALIDER, EnEdition());
      if (SaisieEnFrancs()) AideFrancs(dlg);
      // FALSE keeps the focus that set-up gave to the list or to the new entry's field.
      return FALSE;
    case WM_SIZE:
      def->layout(dlg);
      return TRUE;
    case WM_GETMINMAXINFO:
      // This message can arrive before the dialog's controls exist, so the list is tested first.
      if (ListeCodes(dlg)) {
        LimitesFenetre(dlg, (MINMAXINFO *)lp);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      PaintDialogBackground(dlg, (HDC)wp, def->styleFond);
      // A dialog procedure gives its answer through DWLP_MSGRESULT; the TRUE there tells the
      // system that the background is already painted.
      SetWindowLongPtrA(dlg, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DRAWITEM:
      if (wp == IDC_CODES_LISTE) {
        DessineLigneCodes(def, (const DRAWITEMSTRUCT *)lp, ListeCodes(dlg));
        return TRUE;
      }
      break;
    case WM_DELETEITEM:
      if (wp == IDC_CODES_LISTE) {
        const DELETEITEMSTRUCT *d = (const DELETEITEMSTRUCT *)lp;
        // Each entry owns its memory block, and this is where it is freed, whether one entry is
        // deleted, the list is emptied or the list is destroyed. It uses only the message's data,
        // so it still works after the state is cleared.
        if (d->itemData && d->itemData != (ULONG_PTR)LB_ERR) GlobalFree((HGLOBAL)d->itemData);
        return TRUE;
      }
      break;
    case WM_COMPAREITEM:
      if (wp == IDC_CODES_LISTE) {
        /* Answered directly, as the system reads it. */
        return (INT_PTR)CompareEntreesCodes(def, (const COMPAREITEMSTRUCT *)lp);
      }
      break;
    case WM_NEXTDLGCTL:
      /* Tab inside the edit row (whose fields are the list's children). */
      if (!LOWORD(lp) && EnEdition() && IsChild(ListeCodes(dlg), GetFocus())) {
        FocusChampVoisin(dlg, (int)wp != 0);
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // Commands sent while the controls are being created, before WM_INITDIALOG has set the
      // state, are ignored.
      if (g_etat.def == def) Commande(dlg, LOWORD(wp), HIWORD(wp), (HWND)lp);
      return TRUE;
    case WM_DESTROY: {
      HWND list = ListeCodes(dlg);
      // The list outlives this message by a moment, so its own procedure is put back before the
      // state that holds it is cleared.
      if (list && g_etat.listeProc) SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)g_etat.listeProc);
      g_etat = CodesEditeurEtat();
      break;
    }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
