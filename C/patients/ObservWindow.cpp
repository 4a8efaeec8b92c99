/* The observations window (dialog 130): a modeless window owned by the main
 * window, AppHandles pane APP_PANE_OBSERV while it exists, that edits the
 * current patient's observation, inserts ready-made phrases and today's
 * date, copies a line into the patient's note line and switches the
 * patient's alert from the observations. Profile section "Observations". */
#include "C/patients/Observations.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"
#include "res/PatientsIds.h"

namespace {

// Runs the observations dialog from creation to destruction. ShowObservWindow creates, raises or
// destroys it, and Observations_DlgProc passes its messages on to Initialise, Commande, Place and
// Detruit. The pane handle in AppHandles is how the code outside the dialog procedure finds the
// window. The observation text is read and written between OpenObservFile and CloseObservFile,
// while the note line and the alert go into the patient record through EcritPatient. The edit's
// modify flag carries the unsaved state, so code that loads or recreates the text must set it
// rightly.
const char kSection[] = "Observations";
enum { OBS_MIN_SIZE = 145, OBS_NOTE_LEN = 60, OBS_STYLE_FOND = 60, OBS_CONTEXTE_ATTENTE = 23206 };

// Null until SetObservShellLink installs one, so each use tests the link and then the function
// pointer.
const ObservShellLink *g_shell = NULL;
// Set when a phrase is added or removed; Detruit rewrites the phrase file only when it is set.
int g_phrasesChangees = 0;

HWND Fenetre(void) { return GetAppHandles()->hPanes[APP_PANE_OBSERV]; }
HWND MainWnd(void) { return GetAppHandles()->hMainWnd; }

void RafraichitBoutons(void)
{
  if (g_shell && g_shell->updatePatientToolbar) g_shell->updatePatientToolbar();
}

/* The edit line that holds the selection start. */
std::string LigneCourante(HWND edit, size_t max)
{
  DWORD debut = 0;
  SendMessageA(edit, EM_GETSEL, (WPARAM)&debut, 0);
  // With wrapping on, a line here is a displayed line, not a whole paragraph.
  const int ligne = (int)SendMessageA(edit, EM_LINEFROMCHAR, debut, 0);
  char buf[256];
  *(WORD *)buf = (WORD)(sizeof buf - 1);
  // EM_GETLINE takes the buffer size from the first word of buf and adds no NUL, so the string is
  // built from the returned count. A line is cut at 255 characters, then at max.
  const int n = (int)SendMessageA(edit, EM_GETLINE, ligne, (LPARAM)buf);
  std::string s(buf, n > 0 ? (size_t)n : 0);
  if (s.size() > max) s.resize(max);
  return s;
}

/* Writes the patient record after `change` did its work on it, under lock. */
template <class F> int EcritPatient(F change)
{
  if (NumPatientCourant() <= 0 || !OpenClientFile()) return 0;
  int ok = 0;
  // The change is made only once the lock is held, and the file is closed whether or not the lock
  // or the update succeeds.
  if (LockClientRecord()) {
    change(ClientCourant());
    ok = UpdateClientRecord() == 0;
  }
  CloseClientFile();
  return ok;
}

/* Box 145: the observations' part of the alert state. */
char EtatAlerte(char etat, int coche)
{
  // Ticking turns '1' into '3' and 0 into '2', and unticking does the reverse, so the other part
  // of the state survives: '1' becomes '3' and then '1' again. The 0 is a zero byte, not the
  // character '0', and other values pass unchanged.
  if (coche) return etat == '1' ? '3' : etat == 0 ? '2' : etat;
  return etat == '3' ? '1' : etat == '2' ? 0 : etat;
}

void Enregistre(HWND dlg)
{
  HWND edit = GetDlgItem(dlg, IDC_OBS_TEXTE);
  if (!OpenObservFile()) {
    PostMessageA(dlg, WM_CLOSE, 0, 0);
    return;
  }
  // The flag is cleared only after a successful write, so after a failed one closing still asks
  // about the text.
  if (WriteObservPatient()) SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  CloseObservFile();
  RafraichitBoutons();
}

void VersNote(HWND dlg)
{
  std::string l = LigneCourante(GetDlgItem(dlg, IDC_OBS_TEXTE), OBS_NOTE_LEN);
  while (!l.empty() && (unsigned char)l.back() <= ' ') l.pop_back();
  EcritPatient([&l](CLIENTW *c) {
    // The field is filled with blanks first, so a shorter line leaves nothing of the old note
    // behind it. The copy is at most OBS_NOTE_LEN bytes.
    memset(c->note, ' ', sizeof c->note);
    memcpy(c->note, l.data(), l.size());
    c->marqueObserv = 'O';
  });
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (form) SetDlgItemTextA(form, IDC_FICHE_NOTE, l.c_str());
}

void AjoutePhrase(HWND dlg)
{
  HWND combo = GetDlgItem(dlg, IDC_OBS_PHRASES);
  std::string l = LigneCourante(GetDlgItem(dlg, IDC_OBS_TEXTE), OBS_NOTE_LEN);
  while (!l.empty() && (unsigned char)l.back() <= ' ') l.pop_back();
  if (l.empty()) return;
  // CB_FINDSTRING matches the start of an item and ignores case, so the line "repos" selects an
  // existing "Repos 3 jours" and nothing is added.
  LRESULT at = SendMessageA(combo, CB_FINDSTRING, (WPARAM)-1, (LPARAM)l.c_str());
  if (at == CB_ERR) {
    at = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)l.c_str());
    g_phrasesChangees = 1;
  }
  SendMessageA(combo, CB_SETCURSEL, at, 0);
}

void InsereTexte(HWND edit, const char *text, int apresSelection)
{
  // With apresSelection the selection shrinks to its end, so the text goes in after it. Otherwise
  // the text replaces what is selected.
  if (apresSelection) {
    DWORD fin = 0;
    SendMessageA(edit, EM_GETSEL, 0, (LPARAM)&fin);
    SendMessageA(edit, EM_SETSEL, fin, fin);
  }
  // TRUE keeps the insertion undoable, which the undo command relies on.
  SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
}

// Cases that break reach the SetFocus at the end, while those that return leave the focus where it
// is. Notifications of the combo itself fall to the default case, so the user can work in the list
// without losing the focus.
void Commande(HWND dlg, int id, int code)
{
  HWND edit = GetDlgItem(dlg, IDC_OBS_TEXTE);
  HWND combo = GetDlgItem(dlg, IDC_OBS_PHRASES);
  switch (id) {
  case IDOK:
    // Enter in the combo only closes its dropped list; IDOK never closes the window.
    if (GetFocus() == combo || IsChild(combo, GetFocus())) SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    break;
  case IDCANCEL:
    PostMessageA(dlg, WM_CLOSE, 0, 0);
    return;
  case IDC_OBS_ENREGISTRE:
    Enregistre(dlg);
    break;
  case IDC_OBS_TEXTE:
    if (code == EN_SETFOCUS) {
      // A selection is reduced to a caret at its end when the edit gets the focus, so that typing
      // does not replace it. A phrase meant to replace the selection must therefore be inserted
      // before the focus goes back to the edit.
      DWORD a = 0, b = 0;
      SendMessageA(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
      const DWORD at = b > a ? b : a;
      SendMessageA(edit, EM_SETSEL, at, at);
    }
    return;
  case IDC_OBS_INSERE_PHRASE: {
    const int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected.
    if (sel < 0) break;
    std::string t((size_t)SendMessageA(combo, CB_GETLBTEXTLEN, sel, 0) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, sel, (LPARAM)&t[0]);
    InsereTexte(edit, t.c_str(), 0);
    break;
  }
  case IDC_OBS_INSERE_DATE: {
    SYSTEMTIME now;
    ClockLocalTime(&now);
    char t[32];
    snprintf(t, sizeof t, "%02d/%02d/%04d : ", now.wDay, now.wMonth, now.wYear);
    InsereTexte(edit, t, 1);
    break;
  }
  case IDC_OBS_ANNULE:
    SendMessageA(edit, EM_UNDO, 0, 0);
    break;
  case IDC_OBS_VERS_NOTE:
    VersNote(dlg);
    break;
  case IDC_OBS_RETOUR_LIGNE:
    RecreateObservEdit(dlg);
    break;
  case IDC_OBS_ALERTE_TOUS:
    // Written at once, not at closing; Initialise reads it back for the next window.
    WriteProfileSetting(kSection, "ObsAlerte", IsDlgButtonChecked(dlg, id) == BST_CHECKED ? "1" : "0");
    break;
  case IDC_OBS_ALERTE: {
    const int coche = IsDlgButtonChecked(dlg, id) == BST_CHECKED;
    EcritPatient([coche](CLIENTW *c) { c->etatAlerte = EtatAlerte(c->etatAlerte, coche); });
    break;
  }
  case IDC_OBS_AJOUTE_PHRASE:
    AjoutePhrase(dlg);
    break;
  case IDC_OBS_RETIRE_PHRASE: {
    const int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (sel < 0) break;
    SendMessageA(combo, CB_DELETESTRING, sel, 0);
    // The file itself is rewritten only when the window is destroyed.
    g_phrasesChangees = 1;
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    break;
  }
  default:
    return;
  }
  SetFocus(edit);
}

/* The question of a modified text: answers IDYES, IDNO. */
int DemandeEnregistrer(HWND dlg)
{
  char text[256] = "", titre[128] = "";
  LoadResString(IDS_OBS_MODIFIEES, text, sizeof text);
  GetWindowTextA(dlg, titre, sizeof titre);
  return QxMsg_Box(dlg, text, titre, MB_YESNO | MB_ICONQUESTION, 0);
}

int Modifie(HWND dlg) { return SendDlgItemMessageA(dlg, IDC_OBS_TEXTE, EM_GETMODIFY, 0, 0) != 0; }

/* The edit fills the window below the other controls, which keep their place. */
void Place(HWND dlg)
{
  HWND edit = GetDlgItem(dlg, IDC_OBS_TEXTE);
  if (!edit) return;
  RECT rc;
  GetClientRect(dlg, &rc);
  int top = 0;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // Hidden controls take no room, and the edit must not count itself.
    if (c == edit || !(GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(c, &r);
    if (GetDlgCtrlID(c) == IDC_OBS_PHRASES) {
      // The combo is counted by the height of its selection field plus 6, so that a drop list is
      // not taken for part of the closed control. With r.top at 10 and a field 16 high, r.bottom
      // becomes 32. If the call fails, the window rectangle is used as it is.
      COMBOBOXINFO ci = {};
      ci.cbSize = sizeof ci;
      if (GetComboBoxInfo(c, &ci)) r.bottom = r.top + (ci.rcItem.bottom - ci.rcItem.top) + 6;
    }
    POINT p = {r.left, r.bottom};
    ScreenToClient(dlg, &p);
    if (p.y > top) top = p.y;
  }
  top += 4;
  // If the lowest control ends at 56, top is 60 and a client area 300 high leaves the edit 240.
  // When no room is left the height is 0, never negative.
  MoveWindow(edit, 0, top, rc.right, rc.bottom > top ? rc.bottom - top : 0, TRUE);
}

void Initialise(HWND dlg)
{
  AppHandlesT *app = GetAppHandles();
  // Stored first, because ReadObservPatient and SetObservText find the edit through this handle.
  app->hPanes[APP_PANE_OBSERV] = dlg;
  Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  RestoreWindowPosition(dlg, kSection);
  RECT drop;
  HWND combo = GetDlgItem(dlg, IDC_OBS_PHRASES);
  // Only the size of the saved rectangle is used; SWP_NOMOVE leaves the combo in its place.
  if (ReadProfileRect(kSection, "PhrasType", &drop) && drop.bottom > drop.top)
    SetWindowPos(combo, NULL, 0, 0, drop.right - drop.left, drop.bottom - drop.top, SWP_NOMOVE | SWP_NOZORDER);
  // The box must be set before RecreateObservEdit, which reads it to choose the wrapping.
  CheckDlgButton(dlg, IDC_OBS_RETOUR_LIGNE, ReadProfileInt(kSection, "RetourLigne") ? BST_CHECKED : BST_UNCHECKED);
  RecreateObservEdit(dlg);
  CheckDlgButton(dlg, IDC_OBS_ALERTE_TOUS, ReadProfileInt(kSection, "ObsAlerte") ? BST_CHECKED : BST_UNCHECKED);
  // '2' and '3' are the states EtatAlerte gives when the box is ticked.
  const char etat = ClientCourant()->etatAlerte;
  CheckDlgButton(dlg, IDC_OBS_ALERTE, etat == '2' || etat == '3' ? BST_CHECKED : BST_UNCHECKED);
  if (app->hFonts[1]) SendMessageA(combo, WM_SETFONT, (WPARAM)app->hFonts[1], FALSE);
  g_phrasesChangees = 0;
  LoadPhrases(combo);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  Place(dlg);
  if (!OpenObservFile()) {
    // The close is posted, so the dialog is not destroyed in the middle of its own creation.
    PostMessageA(dlg, WM_CLOSE, 0, 0);
    return;
  }
  ReadObservPatient();
  CloseObservFile();
  // Loaded text is not a user's change, so closing an untouched window asks nothing.
  SendDlgItemMessageA(dlg, IDC_OBS_TEXTE, EM_SETMODIFY, FALSE, 0);
  SetFocus(GetDlgItem(dlg, IDC_OBS_TEXTE));
}

// WM_DESTROY reaches the dialog before its children are destroyed, so the combo and the boxes can
// still be read here.
void Detruit(HWND dlg)
{
  HWND combo = GetDlgItem(dlg, IDC_OBS_PHRASES);
  if (g_phrasesChangees) SavePhrases(combo);
  g_phrasesChangees = 0;
  SaveWindowPosition(dlg, kSection, IsZoomed(dlg) ? 3 : 1);
  WriteProfileSetting(kSection, "RetourLigne", IsDlgButtonChecked(dlg, IDC_OBS_RETOUR_LIGNE) == BST_CHECKED ? "1" : "0");
  RECT drop;
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&drop);
  WriteProfileRect(kSection, "PhrasType", &drop);
  AnimateWindowEffect(GetDlgItem(MainWnd(), IDC_MAIN_OBSERV), dlg, 1);
  FreeDialogBackground(dlg);
  AppHandlesT *app = GetAppHandles();
  // The shared handles are cleared only when they still name this dialog.
  if (app->hPanes[APP_PANE_OBSERV] == dlg) app->hPanes[APP_PANE_OBSERV] = NULL;
  if (GetFrameState()->activeDialog == dlg) GetFrameState()->activeDialog = NULL;
  RafraichitBoutons();
  if (g_shell && g_shell->focusNextMainPane) g_shell->focusNextMainPane(dlg);
}

}  // namespace

void SetObservShellLink(const ObservShellLink *link) { g_shell = link; }

// Does nothing without a window; null text empties the edit. Callers set the modify flag
// themselves.
void SetObservText(const char *text)
{
  HWND w = Fenetre();
  HWND edit = w ? GetDlgItem(w, IDC_OBS_TEXTE) : NULL;
  if (!edit) return;
  SetWindowTextA(edit, text ? text : "");
  const int n = GetWindowTextLengthA(edit);
  SendMessageA(edit, EM_SETSEL, n, n);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// The automatic horizontal scroll of an edit is fixed when it is created, so changing the wrapping
// takes a new control. Text, caret, modify flag, position and place among the controls are carried
// over. Handles to the old edit are dead afterwards and must be fetched again.
void RecreateObservEdit(HWND dlg)
{
  HWND old = GetDlgItem(dlg, IDC_OBS_TEXTE);
  if (!old) return;
  RECT r;
  GetWindowRect(old, &r);
  MapWindowPoints(NULL, dlg, (POINT *)&r, 2);
  const int n = GetWindowTextLengthA(old);
  std::string text((size_t)n + 1, '\0');
  GetWindowTextA(old, &text[0], n + 1);
  DWORD a = 0, b = 0;
  SendMessageA(old, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  const int modifie = SendMessageA(old, EM_GETMODIFY, 0, 0) != 0;
  DWORD style = (DWORD)GetWindowLongPtrA(old, GWL_STYLE);
  const DWORD exStyle = (DWORD)GetWindowLongPtrA(old, GWL_EXSTYLE);
  if (IsDlgButtonChecked(dlg, IDC_OBS_RETOUR_LIGNE) == BST_CHECKED)
    style &= ~(DWORD)(WS_HSCROLL | ES_AUTOHSCROLL);
  else
    style |= WS_HSCROLL | ES_AUTOHSCROLL;
  // Taken before the old edit is destroyed; it gives the new one the same place in the tab order.
  HWND after = GetWindow(old, GW_HWNDPREV);
  DestroyWindow(old);
  HWND edit = CreateWindowExA(exStyle, "EDIT", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                              (HMENU)(INT_PTR)IDC_OBS_TEXTE, GetModuleHandleA(NULL), NULL);
  if (!edit) return;
  SetWindowPos(edit, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const HFONT font = GetAppHandles()->hFonts[4];
  if (font) SendMessageA(edit, WM_SETFONT, (WPARAM)font, FALSE);
  // Leaves room in the largest record for the 6-byte header and the two NULs, the same bound that
  // Ecrit checks.
  SendMessageA(edit, EM_LIMITTEXT, BTR_MAX_RECORD - OBSERV_EXTRA, 0);
  SetWindowTextA(edit, text.c_str());
  // Set after the text, because setting the text clears the flag.
  SendMessageA(edit, EM_SETMODIFY, modifie, 0);
  const DWORD at = b > a ? b : a;
  SendMessageA(edit, EM_SETSEL, at, at);
}

void ShowObservWindow(BOOL show)
{
  HWND w = Fenetre();
  // A handle whose window is gone counts as no window.
  if (w && !IsWindow(w)) w = GetAppHandles()->hPanes[APP_PANE_OBSERV] = NULL;
  if (!show) {
    // DestroyWindow runs Detruit before it returns. Nothing is asked here about unsaved text;
    // WM_CLOSE does that before it calls this.
    if (w) DestroyWindow(w);
    GetAppHandles()->hPanes[APP_PANE_OBSERV] = NULL;
    return;
  }
  if (w) {
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return;
  }
  w = CreateModelessDialog(NULL, IDD_OBSERVATIONS, MainWnd(), Observations_DlgProc);
  if (!w) {
    LOG(WARNING) << "ShowObservWindow : dialog " << IDD_OBSERVATIONS << " not created";
    return;
  }
  // Initialise may have asked for the window to close, so the handle is tested again.
  if (IsWindow(w)) ShowWindow(w, SW_SHOW);
}

INT_PTR CALLBACK Observations_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Initialise(dlg);
    // FALSE keeps the focus that Initialise gave to the edit.
    return FALSE;
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) {
      GetFrameState()->activeDialog = dlg;
      ScreenContextT &s = GetFrameState()->screenContext;
      s.section = 1;
      s.mode = 1;
      s.screen = OBS_CONTEXTE_ATTENTE;
    } else if (GetFrameState()->activeDialog == dlg) {
      GetFrameState()->activeDialog = NULL;
    }
    return FALSE;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) Place(dlg);
    return FALSE;
  case WM_GETMINMAXINFO: {
    MINMAXINFO *mm = (MINMAXINFO *)lp;
    mm->ptMinTrackSize.x = OBS_MIN_SIZE;
    mm->ptMinTrackSize.y = OBS_MIN_SIZE;
    return TRUE;
  }
  case WM_SHOWWINDOW:
    if (wp) AnimateWindowEffect(GetDlgItem(MainWnd(), IDC_MAIN_OBSERV), dlg, 0);
    return FALSE;
  case WM_ERASEBKGND:
    // The return value of a dialog procedure only says that the message was handled; the real
    // result goes through DWLP_MSGRESULT.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, PaintDialogBackground(dlg, (HDC)wp, OBS_STYLE_FOND));
    return TRUE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_QUERYENDSESSION:
    /* A changed text is saved on Yes before the session ends. */
    if (Modifie(dlg)) {
      // Yes saves and leaves the window open; any other answer closes it without saving.
      if (DemandeEnregistrer(dlg) == IDYES) Enregistre(dlg);
      else ShowObservWindow(FALSE);
    }
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, TRUE);
    return TRUE;
  case WM_CLOSE:
    // SendMessage returns only when the save is done, so the edit still exists while its text is
    // read.
    if (Modifie(dlg) && DemandeEnregistrer(dlg) == IDYES) SendMessageA(dlg, WM_COMMAND, IDC_OBS_ENREGISTRE, 0);
    // Restored before it is destroyed, so Detruit saves the normal position and size on this path.
    if (IsZoomed(dlg)) ShowWindow(dlg, SW_RESTORE);
    ShowObservWindow(FALSE);
    return TRUE;
  case WM_DESTROY:
    Detruit(dlg);
    return FALSE;
  default:
    return FALSE;
  }
}
