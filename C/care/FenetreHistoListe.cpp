/* The subclass procedure of the history list (control 100): its keyboard,
 * as a table of keys and commands, its background grid and its mouse. */
#include "C/care/FenetreHisto.h"

#include <windows.h>

#include "C/care/HistoDessin.h"
#include "C/care/HistoLater.h"
#include "C/frame/AppHandles.h"
#include "res/CareIds.h"
#include "res/MainIds.h"

namespace {

/* What a key does on key down. */
enum ActionTouche { PASSE, COMMANDE, BASCULE, PRINCIPALE };
struct Touche {
  UINT vk;
  ActionTouche action;
  int id;        /* the command, or the box toggled and whose command is sent */
  int ctrl;      /* only with Ctrl held */
};
// Letters are virtual-key codes, equal to the capital letter, so Shift makes no difference. PASSE
// rows are the moves left to the list itself.
const Touche kTouches[] = {
    {VK_PRIOR, PASSE, 0, 0},  {VK_NEXT, PASSE, 0, 0},  {VK_END, PASSE, 0, 0},   {VK_HOME, PASSE, 0, 0},
    {VK_LEFT, PASSE, 0, 0},   {VK_UP, PASSE, 0, 0},    {VK_RIGHT, PASSE, 0, 0}, {VK_DOWN, PASSE, 0, 0},
    {VK_INSERT, COMMANDE, IDC_HISTO_AJOUTER, 0},       {VK_DELETE, COMMANDE, IDC_HISTO_SUPPRIMER, 0},
    {'F', PRINCIPALE, IDM_CLOTURER_TRAITEMENT, 1},     {VK_F11, PRINCIPALE, IDM_STOCK, 0},
    {'A', COMMANDE, IDC_HISTO_VUE_REALISES, 0},        {'I', COMMANDE, IDC_HISTO_VUE_INITIAL, 0},
    {'T', COMMANDE, IDC_HISTO_VUE_PLAN, 0},            {'M', COMMANDE, IDC_HISTO_MODIFIER, 0},
    {'Q', COMMANDE, IDCANCEL, 0},
    {'D', BASCULE, IDC_HISTO_FILTRE_ACTES, 0},         {'E', BASCULE, IDC_HISTO_FILTRE_AUTRES, 0},
    {'P', BASCULE, IDC_HISTO_FILTRE_COMPTES, 0},       {'R', BASCULE, IDC_HISTO_FILTRE_R, 0},
    {'U', BASCULE, IDC_HISTO_TRACE_BLEUE, 0},
};

// A row with ctrl set needs Ctrl held, while the other rows match with or without it. 'F' alone is
// therefore not found, and Clavier swallows it.
const Touche *TrouveTouche(UINT vk, int ctrl)
{
  for (const Touche &t : kTouches)
    if (t.vk == vk && (!t.ctrl || ctrl)) return &t;
  return nullptr;
}

// Hands a message to the procedure saved when the list was subclassed, or to the default one when
// none is saved.
LRESULT Propre(HWND liste, UINT msg, WPARAM wp, LPARAM lp)
{
  WNDPROC p = GetEtatFenetreHisto()->procListe;
  return p ? CallWindowProcA(p, liste, msg, wp, lp) : DefWindowProcA(liste, msg, wp, lp);
}

/* Key down and key up: 1 when the list's own procedure must see the key. */
int Clavier(HWND liste, UINT msg, WPARAM wp)
{
  const Touche *t = TrouveTouche((UINT)wp, GetKeyState(VK_CONTROL) < 0);
  if (!t) return 0;
  if (t->action == PASSE) return 1;
  // Commands go out on key down only. The release is swallowed, so that one press does not send
  // the command a second time.
  if (msg != WM_KEYDOWN) return 0;
  HWND w = GetParent(liste);
  switch (t->action) {
  // Posted, not sent: the key message is finished before the dialog acts, which matters for 'Q',
  // whose command is IDCANCEL. The high word of wParam is 0, the code of a button click.
  case COMMANDE: PostMessageA(w, WM_COMMAND, (WPARAM)t->id, (LPARAM)GetDlgItem(w, t->id)); break;
  case BASCULE: {
    HWND boite = GetDlgItem(w, t->id);
    // ChangeVueHisto disables these boxes in the plan view, so their letters do nothing there.
    if (!boite || !IsWindowEnabled(boite)) break;
    // A posted command does not flip the box as a real click can, so the check is changed first
    // and the handler reads the new state.
    CheckDlgButton(w, t->id, IsDlgButtonChecked(w, t->id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    PostMessageA(w, WM_COMMAND, (WPARAM)t->id, (LPARAM)boite);
    break;
  }
  case PRINCIPALE: {
    HWND principale = GetAppHandles()->hMainWnd;
    if (principale) PostMessageA(principale, WM_COMMAND, (WPARAM)t->id, 0);
    break;
  }
  default: break;
  }
  return 0;
}

void ClicDroit(HWND liste, LPARAM lp)
{
  HWND w = GetParent(liste);
  FermeListeFamille();
  // A list box does not select on the right button. A left click is played at the same point, so
  // that the caret read below is the line under the pointer.
  Propre(liste, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  Propre(liste, WM_LBUTTONUP, 0, lp);
  HWND editeur = GetDlgItem(w, IDC_HISTO_EDITEUR_OBS);
  // While the observation editor shows, a right click only closes it.
  if (editeur && IsWindowVisible(editeur)) {
    FermeEditeurObservation(w);
    return;
  }
  if (GetKeyState(VK_MENU) < 0) {
    HistoDragProc(liste, WM_RBUTTONDOWN, 0, lp);
    return;
  }
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) <= 0) return;
  const int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  if (caret < 0) return;
  RECT client;
  GetClientRect(liste, &client);
  if ((short)LOWORD(lp) > client.right)
    OuvreEditeurObservation(w, liste, caret);
  else
    AfficheInfoRemplacant(w, liste, caret);
}

}  // namespace

LRESULT CALLBACK HistoListWndProc(HWND liste, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_KEYDOWN:
  case WM_KEYUP:
    if (!Clavier(liste, msg, wp)) return 0;
    break;
  // Characters are dropped, since a list box would use them to jump to a matching item; the
  // letters are already handled on key down.
  case WM_CHAR: return 0;
  case WM_SIZE:
  case WM_VSCROLL:
    // The lines are about to move, so what was opened over them is closed before the list scrolls
    // or resizes.
    FermeListeFamille();
    FermeEditeurObservation(GetParent(liste));
    break;
  case WM_ERASEBKGND: {
    RECT r;
    GetClientRect(liste, &r);
    FillRect((HDC)wp, &r, GetSysColorBrush(COLOR_WINDOW));
    DessineFondListeHisto(liste, GetEtatFenetreHisto()->colonnes, GetNbColonnesHisto());
    // Non-zero tells Windows that the background is done, so it does not erase over the grid just
    // drawn.
    return 1;
  }
  case WM_RBUTTONDOWN: ClicDroit(liste, lp); return 0;
  case WM_RBUTTONUP:
    if (GetKeyState(VK_MENU) < 0) HistoDragProc(liste, msg, wp, lp);
    return Propre(liste, WM_LBUTTONUP, 0, lp);
  case WM_MOUSEMOVE: HistoDragProc(liste, msg, wp, lp); break;
  }
  return Propre(liste, msg, wp, lp);
}
