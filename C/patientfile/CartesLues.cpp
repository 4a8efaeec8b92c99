/* The window of the cards read today. */
#include "C/patientfile/CartesLues.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CartesLuesIds.h"

namespace {
// Characters in the buffer of key names, not a number of keys: a five-digit patient number takes 6
// with its terminator, so about 1,666 of those fit.
enum { CLES_MAX = 10000 };
// The window property that carries the background brush, created in OnInit and deleted at
// WM_DESTROY.
const char kPropFond[] = "CartesLuesFond";
HWND g_fenetre;
std::string g_fichier = CARTES_LUES_FICHIER;

HBRUSH Fond(HWND dlg) { return (HBRUSH)GetPropA(dlg, kPropFond); }
HWND Liste(HWND dlg) { return GetDlgItem(dlg, IDC_CARTES_LISTE); }
// The button's caption is the only record of whether the window is unfolded: "&<<" means it is.
// Changing the caption anywhere changes this state.
int Deplie(HWND dlg)
{
  char t[8] = "";
  GetDlgItemTextA(dlg, IDC_CARTES_DEPLIE, t, sizeof t);
  return strcmp(t, "&<<") == 0;
}

// Drops blanks, tabs and control characters at both ends. The unsigned casts matter: accented
// letters are negative as signed chars and would be trimmed too.
std::string Trim(std::string s)
{
  while (!s.empty() && (unsigned char)s.back() <= ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && (unsigned char)s[i] <= ' ') i++;
  return s.substr(i);
}

/* The parts of an item text: file number, name, comment. */
void Parties(const char *texte, std::string *dossier, std::string *nom, std::string *commentaire)
{
  // For "12|NOM|note", a is 2 and b is 6, which gives "12", "NOM" and "note". With one bar the
  // comment is empty, with none the whole text is the file number, and bars after the second stay
  // in the comment.
  const std::string t = texte;
  const size_t a = t.find('|'), b = a == std::string::npos ? a : t.find('|', a + 1);
  *dossier = Trim(t.substr(0, a));
  *nom = a == std::string::npos ? "" : Trim(t.substr(a + 1, b == std::string::npos ? b : b - a - 1));
  *commentaire = b == std::string::npos ? "" : Trim(t.substr(b + 1));
}

// Each list item's data is the handle of a global block holding a CarteLueItem. Position 0 puts it
// on top, -1 at the end. Once inserted, the block belongs to the list and is freed at
// WM_DELETEITEM; if the insertion fails it is freed here. Answers the row, or a negative value on
// failure.
int Ajoute(HWND liste, int position, int32_t numero, const char *texte)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(CarteLueItem));
  if (!h) return -1;
  {
    // This inner scope unlocks the block before the list receives it or GlobalFree is called.
    ScopedGlobalLock l(h);
    CarteLueItem *it = (CarteLueItem *)l.Get();
    it->numero = numero;
    snprintf(it->texte, sizeof it->texte, "%s", texte);
  }
  const int i = (int)SendMessageA(liste, LB_INSERTSTRING, position, (LPARAM)h);
  if (i < 0) GlobalFree(h);
  return i;
}

// Copies the item out, so callers keep no lock and may delete or change rows afterwards. Answers 0
// for a row that does not exist.
int Item(HWND liste, int i, CarteLueItem *out)
{
  HGLOBAL h = (HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, i, 0);
  if (!h || h == (HGLOBAL)LB_ERR) return 0;
  ScopedGlobalLock l(h);
  if (!l.Get()) return 0;
  memcpy(out, l.Get(), sizeof *out);
  return 1;
}

/* 107 and 110: the current patient into the line. */
void LigneCourante(HWND dlg, const char *commentaire)
{
  char dossier[8], nom[256] = "";
  const CLIENTW *c = ClientCourant();
  // The precision stops the copy after six characters, so the file number needs no terminator
  // within that width.
  snprintf(dossier, sizeof dossier, "%.6s", c->numero > 0 ? c->dossier : "");
  Qctrl_Trim(dossier);
  if (c->numero > 0) GetNomPatientCourant(nom);
  char ligne[300];
  // The tab parts number and name on screen; AjouteCarteLue later turns it into the first bar of
  // the item text.
  snprintf(ligne, sizeof ligne, "%-6s\t%s", dossier, nom);
  SetDlgItemTextA(dlg, IDC_CARTES_LIGNE, c->numero > 0 ? ligne : "");
  SetDlgItemTextA(dlg, IDC_CARTES_COMMENTAIRE, commentaire);
}

void Rafraichit(HWND dlg)
{
  // AjouteCarteLue can rewrite an item's block without the list box knowing, so the repaint has to
  // be asked for.
  if (IsWindowVisible(dlg)) InvalidateRect(Liste(dlg), NULL, TRUE);
  HauteurCartesLues(dlg);
  EtatCartesLues(dlg);
}

void Retire(HWND dlg)
{
  HWND l = Liste(dlg);
  const int sel = (int)SendMessageA(l, LB_GETCURSEL, 0, 0);
  if (sel < 0) return;
  // The deletion sends WM_DELETEITEM, which frees the block. It also clears the selection, so the
  // row above is selected next: after removing row 3, row 2; after removing row 0, the new row 0.
  SendMessageA(l, LB_DELETESTRING, sel, 0);
  const int n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
  if (n > 0) SendMessageA(l, LB_SETCURSEL, sel > 0 ? sel - 1 : 0, 0);
  Rafraichit(dlg);
}

void Selection(HWND dlg)
{
  CarteLueItem it;
  HWND l = Liste(dlg);
  const int sel = (int)SendMessageA(l, LB_GETCURSEL, 0, 0);
  if (sel < 0 || !Item(l, sel, &it)) return;
  std::string dossier, nom, commentaire;
  Parties(it.texte, &dossier, &nom, &commentaire);
  // Rebuilds the line with its tab, the form that AjouteCarteLue expects to read back.
  SetDlgItemTextA(dlg, IDC_CARTES_LIGNE, (dossier + "\t" + nom).c_str());
  SetDlgItemTextA(dlg, IDC_CARTES_COMMENTAIRE, commentaire.c_str());
}

/* Command 1: the selected patient becomes current; one that cannot be
 * loaded or is archived leaves the patient current before. */
void Ouvre(HWND dlg)
{
  CarteLueItem it;
  HWND l = Liste(dlg);
  const int sel = (int)SendMessageA(l, LB_GETCURSEL, 0, 0);
  if (sel < 0 || !Item(l, sel, &it)) return;
  // Noted first, because loading replaces the current patient. If none was current, a refused load
  // ends in a reset instead of a reload.
  const int32_t avant = NumPatientCourant();
  if (LoadPatientCourant(it.numero) != it.numero || EstPatientArchive(ClientCourant())) {
    if (avant > 0) LoadPatientCourant(avant);
    else ResetPatientCourant();
    return;
  }
  // From here on the load has been accepted, and the other parts of the program are brought to the
  // new patient; the window hides only on this path.
  ReadClients2AndCheck(it.numero);
  Vizova_SetCurrentPatient(GetAppHandles()->hMainWnd, it.numero);
  const FicheShellLink *shell = GetFicheState()->shell;
  if (shell && shell->refreshPatientCourant) shell->refreshPatientCourant(1);
  GetPayeurIfFamille();
  SetFocus(l);
  ShowWindow(dlg, SW_HIDE);
}

INT_PTR OnInit(HWND dlg)
{
  // Set already here, because WM_INITDIALOG runs before the creating call returns its handle.
  g_fenetre = dlg;
  ChargeCartesLues(dlg, 0);
  HFONT police = GetAppHandles()->hFonts[2];
  if (police) SendDlgItemMessageA(dlg, IDC_CARTES_COMMENTAIRE, WM_SETFONT, (WPARAM)police, FALSE);
  SendMessageA(Liste(dlg), LB_SETCURSEL, 0, 0);
  SetPropA(dlg, kPropFond, (HANDLE)CreateSolidBrush(RGB(255, 255, 192)));
  SendDlgItemMessageA(dlg, IDC_CARTES_COMMENTAIRE, EM_LIMITTEXT, 30, 0);
  EtatCartesLues(dlg);
  HauteurCartesLues(dlg);
  LargeurCartesLues(dlg, IDC_CARTES_COMMENTAIRE);
  /* Created hidden (from the form): the focus stays where it is. */
  if (IsWindowVisible(dlg)) SetFocus(Liste(dlg));
  // FALSE tells the dialog manager not to set the focus itself.
  return FALSE;
}
}  // namespace

void SetCartesLuesFichierPourTests(const char *chemin) { g_fichier = chemin ? chemin : CARTES_LUES_FICHIER; }

// IsWindow guards against a handle whose window is gone.
HWND CartesLuesWindow(void) { return g_fenetre && IsWindow(g_fenetre) ? g_fenetre : NULL; }

HWND CreeCartesLuesWindow(void)
{
  if (CartesLuesWindow()) return g_fenetre;
  g_fenetre = CreateModelessDialog(NULL, IDD_CARTES_LUES, GetAppHandles()->hMainWnd, CartesLuesDlgProc);
  return g_fenetre;
}

int ChargeCartesLues(HWND dlg, int sauve)
{
  HWND l = Liste(dlg);
  if (sauve) {
    // A null key erases the whole section, so that entries removed from the list do not survive in
    // the file. The rows are then written from top to bottom.
    WritePrivateProfileStringA(CARTES_LUES_SECTION, NULL, NULL, g_fichier.c_str());
    const int n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      CarteLueItem it;
      if (!Item(l, i, &it)) continue;
      char cle[16];
      snprintf(cle, sizeof cle, "%ld", (long)it.numero);
      WritePrivateProfileStringA(CARTES_LUES_SECTION, cle, it.texte, g_fichier.c_str());
    }
    // The next load compares this date with its own day to decide whether card reads have expired.
    WritePrivateProfileStringA(CARTES_LUES_SECTION, "date", PackedDateText(TodayPacked()), g_fichier.c_str());
    return n;
  }
  // Emptying the list sends WM_DELETEITEM for the old items, which frees their blocks.
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  char date[32] = "";
  GetPrivateProfileStringA(CARTES_LUES_SECTION, "date", "", date, sizeof date, g_fichier.c_str());
  const PackedDate jour = DateTextToPacked(date);
  // True only for a readable date before today. A date that converts to 0, or one that lies in the
  // future, leaves all entries in place.
  const int nouveauJour = jour && jour < TodayPacked();
  if (nouveauJour) WritePrivateProfileStringA(CARTES_LUES_SECTION, "date", NULL, g_fichier.c_str());
  std::vector<char> cles(CLES_MAX, 0);
  // With a null key the call returns the names of all keys, each ended by a zero, with one more
  // zero after the last; the loop below stops at that empty name.
  GetPrivateProfileStringA(CARTES_LUES_SECTION, NULL, "", cles.data(), CLES_MAX, g_fichier.c_str());
  int n = 0;
  for (const char *k = cles.data(); *k; k += strlen(k) + 1) {
    if (_stricmp(k, "date") == 0) continue;
    char valeur[CARTE_LUE_TEXTE] = "";
    GetPrivateProfileStringA(CARTES_LUES_SECTION, k, "", valeur, sizeof valeur, g_fichier.c_str());
    const std::string v = Trim(valeur);
    // A value without a bar is not an entry. It is not loaded, and so disappears from the file at
    // the next save.
    if (v.find('|') == std::string::npos) continue;
    std::string dossier, nom, commentaire;
    Parties(v.c_str(), &dossier, &nom, &commentaire);
    // Only the beginning is compared, so a card-read comment to which the user added words is
    // dropped too, while entries with other comments carry over to the new day. Deleting keys does
    // not disturb the walk, which reads the copy in `cles`.
    if (nouveauJour && commentaire.compare(0, strlen(CARTE_LUE_COMMENTAIRE), CARTE_LUE_COMMENTAIRE) == 0) {
      WritePrivateProfileStringA(CARTES_LUES_SECTION, k, NULL, g_fichier.c_str());
      continue;
    }
    // Appending keeps the order of the file, which is the order of the rows at the last save.
    if (Ajoute(l, -1, atol(k), v.c_str()) >= 0) n++;
  }
  return n;
}

// The text comes from the two controls but the number from the current patient, so LigneCourante
// has to have filled the line for that patient first.
void AjouteCarteLue(HWND dlg)
{
  char ligne[256] = "", commentaire[64] = "";
  GetDlgItemTextA(dlg, IDC_CARTES_LIGNE, ligne, sizeof ligne);
  GetDlgItemTextA(dlg, IDC_CARTES_COMMENTAIRE, commentaire, sizeof commentaire);
  Qctrl_Trim(commentaire);
  const size_t n = strlen(ligne);
  const int32_t numero = NumPatientCourant();
  if (n < 1 || n > 253 || numero <= 0) return;
  std::string texte = ligne;
  const size_t tab = texte.find('\t');
  // "123   \tNOM" with the comment "note" becomes "123   |NOM|note", the form that Parties takes
  // apart.
  if (tab != std::string::npos) texte[tab] = '|';
  texte += "|";
  texte += commentaire;
  HWND l = Liste(dlg);
  const int count = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
  int i = 0;
  // A patient has one entry: if found, its text is replaced and it keeps its row; otherwise a new
  // one goes on top.
  for (; i < count; i++) {
    CarteLueItem it;
    if (Item(l, i, &it) && it.numero == numero) break;
  }
  if (i < count) {
    HGLOBAL h = (HGLOBAL)SendMessageA(l, LB_GETITEMDATA, i, 0);
    ScopedGlobalLock lk(h);
    if (lk.Get()) snprintf(((CarteLueItem *)lk.Get())->texte, CARTE_LUE_TEXTE, "%s", texte.c_str());
  } else {
    i = Ajoute(l, 0, numero, texte.c_str());
  }
  if (i >= 0) SendMessageA(l, LB_SETCURSEL, i, 0);
  Rafraichit(dlg);
}

void EtatCartesLues(HWND dlg)
{
  const int vide = SendMessageA(Liste(dlg), LB_GETCOUNT, 0, 0) <= 0, deplie = Deplie(dlg);
  // Adding needs a current patient or a list that is not empty; removing needs the window unfolded
  // and something to remove.
  EnableWindow(GetDlgItem(dlg, IDC_CARTES_AJOUTER), NumPatientCourant() > 0 || !vide);
  EnableWindow(GetDlgItem(dlg, IDC_CARTES_RETIRER), deplie && !vide);
  EnableWindow(GetDlgItem(dlg, IDC_CARTES_COMMENTAIRE), deplie);
}

void HauteurCartesLues(HWND dlg)
{
  HWND l = Liste(dlg);
  int lignes = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
  if (lignes < 1) lignes = 1;
  if (lignes > CARTES_LUES_LIGNES_MAX) lignes = CARTES_LUES_LIGNES_MAX;
  // Between 1 and 20 rows plus 2 pixels: 3 rows of 18 pixels give 56. An empty list keeps the
  // height of one row.
  const int hauteur = (int)SendMessageA(l, LB_GETITEMHEIGHT, 0, 0) * lignes + 2;
  RECT r;
  GetWindowRect(l, &r);
  MapWindowPoints(NULL, dlg, (POINT *)&r, 2);
  SetWindowPos(l, NULL, 0, 0, r.right - r.left, hauteur, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT w, c;
  GetWindowRect(dlg, &w);
  GetClientRect(dlg, &c);
  // The height of title bar and borders, added because SetWindowPos takes the outer size while the
  // list's position is in client coordinates.
  const int bords = (w.bottom - w.top) - c.bottom;
  SetWindowPos(dlg, NULL, 0, 0, w.right - w.left, r.top + hauteur + 5 + bords,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LargeurCartesLues(HWND dlg, int item)
{
  RECT r;
  GetWindowRect(GetDlgItem(dlg, item), &r);
  MapWindowPoints(NULL, dlg, (POINT *)&r, 2);
  RECT w, c;
  GetWindowRect(dlg, &w);
  GetClientRect(dlg, &c);
  const int bords = (w.right - w.left) - c.right;
  // The client area ends 15 pixels right of the given control, and the list 7 pixels short of
  // that. With the control's right edge at 300 and the list starting at 7, the client width is 315
  // and the list 301.
  const int largeur = r.right + 15;
  SetWindowPos(dlg, NULL, 0, 0, largeur + bords, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND l = Liste(dlg);
  RECT lr;
  GetWindowRect(l, &lr);
  MapWindowPoints(NULL, dlg, (POINT *)&lr, 2);
  SetWindowPos(l, NULL, 0, 0, largeur - lr.left - 7, lr.bottom - lr.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawCarteLueItem(HWND dlg, const DRAWITEMSTRUCT *dis)
{
  // An empty list box that has the focus asks for drawing with item -1; there is no block to read.
  if (dis->itemID == (UINT)-1) return;
  CarteLueItem it;
  if (!Item(dis->hwndItem, (int)dis->itemID, &it)) return;
  HDC dc = dis->hDC;
  RECT rc = dis->rcItem;
  HBRUSH fond = Fond(dlg);
  FillRect(dc, &rc, fond ? fond : ProgramBrush(15));
  HFONT police = GetAppHandles()->hFonts[2];
  ScopedSelect f(dc, police ? (HGDIOBJ)police : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  std::string dossier, nom, commentaire;
  Parties(it.texte, &dossier, &nom, &commentaire);
  SetTextColor(dc, commentaire.empty() ? RGB(0, 0, 0) : ProgramColour(4));
  const int car = LOWORD(Zeruda_CharSize(police));
  RECT d = {rc.left, rc.top, rc.left + 5 * car, rc.bottom};
  DrawTextA(dc, dossier.c_str(), -1, &d, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RECT bord;
  // The comment column starts where the comment edit box starts, so its position is brought into
  // the list's coordinates. If that lies left of the row, the name may use the full width.
  GetWindowRect(GetDlgItem(dlg, IDC_CARTES_COMMENTAIRE), &bord);
  MapWindowPoints(NULL, dis->hwndItem, (POINT *)&bord, 2);
  const int limite = bord.left > rc.left ? bord.left : rc.right;
  RECT n = {d.right + car, rc.top, limite, rc.bottom};
  DrawTextA(dc, nom.c_str(), -1, &n, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (!commentaire.empty()) {
    const char fleche[] = " >>";
    SIZE sz;
    GetTextExtentPoint32A(dc, fleche, 3, &sz);
    RECT b = {limite - sz.cx, rc.top, limite, rc.bottom};
    // Drawn after the name, since the white box and arrow cover the end of the name's column to
    // show that a comment follows.
    FillRect(dc, &b, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DrawTextA(dc, fleche, -1, &b, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    RECT m = {limite + 2, rc.top, rc.right, rc.bottom};
    DrawTextA(dc, commentaire.c_str(), -1, &m, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // Comes last, so that it inverts the finished row, text and background alike.
  if (dis->itemState & ODS_SELECTED) InvertRect(dc, &rc);
}

INT_PTR CALLBACK CartesLuesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInit(dlg);
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) {
      EtatCartesLues(dlg);
      // Posted, not called, so that it runs once the activation is over. It puts the current
      // patient, who may have changed meanwhile, into the line and empties the comment.
      PostMessageA(dlg, WM_COMMAND, IDC_CARTES_PATIENT, 0);
      GetFrameState()->activeDialog = dlg;
    }
    break;
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mis = (MEASUREITEMSTRUCT *)lp;
    // This message can arrive before WM_INITDIALOG, so it must not rely on anything OnInit sets
    // up.
    mis->itemHeight = HIWORD(Zeruda_CharSize(GetAppHandles()->hFonts[2])) + 2;
    return TRUE;
  }
  case WM_DRAWITEM:
    DrawCarteLueItem(dlg, (const DRAWITEMSTRUCT *)lp);
    return TRUE;
  case WM_DELETEITEM: {
    const DELETEITEMSTRUCT *d = (const DELETEITEMSTRUCT *)lp;
    // The one place where blocks of inserted items are freed, whether a row is deleted, the list
    // emptied or the window destroyed.
    if (d->itemData) GlobalFree((HGLOBAL)d->itemData);
    return TRUE;
  }
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_CARTES_PATIENT:
      LigneCourante(dlg, "");
      return TRUE;
    case IDC_CARTES_CARTE_LUE:
      LigneCourante(dlg, CARTE_LUE_COMMENTAIRE);
      return TRUE;
    case IDC_CARTES_AJOUTER:
      AjouteCarteLue(dlg);
      return TRUE;
    case IDC_CARTES_RETIRER:
      Retire(dlg);
      return TRUE;
    case IDC_CARTES_LISTE:
      // A double click posts the command, so the list box finishes with the mouse message before
      // Ouvre changes patient and hides the window.
      if (HIWORD(wp) == LBN_SELCHANGE) Selection(dlg);
      else if (HIWORD(wp) == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      return TRUE;
    case IDC_CARTES_DEPLIE: {
      const int deplie = !Deplie(dlg);
      // The caption has to change before EtatCartesLues is called, which reads the new state back
      // from it.
      SetDlgItemTextA(dlg, IDC_CARTES_DEPLIE, deplie ? "&<<" : "&>>");
      LargeurCartesLues(dlg, deplie ? IDC_CARTES_COMMENTAIRE : IDC_CARTES_DEPLIE);
      EtatCartesLues(dlg);
      return TRUE;
    }
    case IDOK:
      Ouvre(dlg);
      return TRUE;
    case IDCANCEL:
      SetFocus(Liste(dlg));
      // Closing only hides the window; the list stays in memory and is saved when the window is
      // destroyed.
      ShowWindow(dlg, SW_HIDE);
      return TRUE;
    }
    break;
  case WM_DESTROY: {
    // A dialog gets WM_DESTROY before its child windows are destroyed, so the list still holds its
    // items and can be saved here.
    ChargeCartesLues(dlg, 1);
    HBRUSH b = Fond(dlg);
    RemovePropA(dlg, kPropFond);
    if (b) DeleteObject(b);
    if (g_fenetre == dlg) g_fenetre = NULL;
    break;
  }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

void ShowCartesLuesWindow(int mode)
{
  if (mode == 0) {
    if (CartesLuesWindow()) ShowWindow(g_fenetre, SW_HIDE);
    if (GetAppHandles()->hMainWnd) SetFocus(GetAppHandles()->hMainWnd);
    return;
  }
  // This mode toggles: a visible window is hidden, while a hidden or absent one falls through to
  // be shown. Other nonzero modes just show it.
  if (mode == 12345 && CartesLuesWindow() && IsWindowVisible(g_fenetre)) {
    ShowWindow(g_fenetre, SW_HIDE);
    return;
  }
  HWND w = CreeCartesLuesWindow();
  if (!w) return;
  ShowWindow(w, SW_SHOW);
  EnableWindow(w, TRUE);
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetFocus(Liste(w));
}

void RefreshCartesLuesWindow(int carteLue)
{
  HWND w = CreeCartesLuesWindow();
  if (!w) return;
  // Sent, not posted: the line and comment must be filled before AjouteCarteLue reads them on the
  // next line. The window may stay hidden throughout.
  SendMessageA(w, WM_COMMAND, carteLue ? IDC_CARTES_CARTE_LUE : IDC_CARTES_PATIENT, 0);
  AjouteCarteLue(w);
  LOG(INFO) << "RefreshCartesLuesWindow : patient " << NumPatientCourant() << (carteLue ? ", card read" : "");
}

void EnableCartesLuesWindow(int enable)
{
  if (CartesLuesWindow()) EnableWindow(g_fenetre, enable ? TRUE : FALSE);
}
