/* The main window's keys as two tables: characters (OnMainChar) and keys
 * (OnMainKeyDown). */
#include "C/shell/MainKeys.h"

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/shell/MainServices.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientCourant.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Turns the characters and keys typed in the main window into commands by looking them up in two
// tables. OnMainChar takes the row of the upper-cased character; OnMainKeyDown takes the row of
// the virtual key and then its plain or Ctrl half. IsMainWindowKey asks the same tables, so a new
// row is recognised and handled together. Commands are posted and so run after the handler has
// returned. The page switch and the two card actions go through g_actions, which SetMainKeyActions
// can replace.
enum { MENU_CLOSES = 0x10000 };

enum CharAction {
  CHAR_COMMAND,     /* the button when usable, else the command posted */
  CHAR_CTRL,        /* as CHAR_COMMAND, only with Ctrl held (Backspace is 8 too) */
  CHAR_PRESS,       /* always pressed as a button */
  CHAR_ENTER,       /* validates the documents sub-page, else CHAR_COMMAND */
  CHAR_IMPRIMER,    /* 107 while "Nouveau" is enabled, else "Valider" */
  CHAR_PRACTICE,    /* 1100 + digit while the practice exists */
  CHAR_CLOSE,       /* the main window closes */
  CHAR_ESCAPE,      /* the focus to the main pane on top */
  CHAR_MENU_BAR     /* the menu bar opens on the letter, as with Alt */
};

// The command is 0 for the close, Escape and menu bar actions, which do not read it.
struct CharKey {
  char ch;
  CharAction action;
  int command;
};

// Codes below 32 are what WM_CHAR brings for Ctrl with a letter: 1 is Ctrl+A, 11 Ctrl+K, 14
// Ctrl+N; 13 is also Enter and 27 Escape. Letters need only their capital, since FindCharKey
// raises the case first. The first matching row wins, so a character should appear once.
const CharKey kCharKeys[] = {
    {1, CHAR_COMMAND, IDM_DROITS_EN_LIGNE},
    {6, CHAR_PRESS, IDM_CLOTURER_TRAITEMENT},
    {8, CHAR_CTRL, IDM_FACTURE_PATIENT},
    {11, CHAR_COMMAND, IDM_STOCK},
    {'K', CHAR_COMMAND, IDM_STOCK},
    {13, CHAR_ENTER, IDC_MAIN_PATIENT},
    {'C', CHAR_COMMAND, IDC_MAIN_PATIENT},
    {14, CHAR_COMMAND, IDC_MAIN_NOUVEAU},
    {'N', CHAR_COMMAND, IDC_MAIN_NOUVEAU},
    {16, CHAR_COMMAND, IDM_COMMANDES},
    {17, CHAR_CLOSE, 0},
    {18, CHAR_PRESS, IDM_LISTE_RDV},
    {19, CHAR_COMMAND, IDM_STERILISATION},
    {20, CHAR_COMMAND, IDM_ENVOYER_SMS},
    {21, CHAR_COMMAND, IDM_RECU_HONORAIRES},
    {27, CHAR_ESCAPE, 0},
    {'1', CHAR_PRACTICE, IDM_CABINET_BASE + 1},
    {'2', CHAR_PRACTICE, IDM_CABINET_BASE + 2},
    {'3', CHAR_PRACTICE, IDM_CABINET_BASE + 3},
    {'4', CHAR_PRACTICE, IDM_CABINET_BASE + 4},
    {'5', CHAR_PRACTICE, IDM_CABINET_BASE + 5},
    {'6', CHAR_PRACTICE, IDM_CABINET_BASE + 6},
    {'7', CHAR_PRACTICE, IDM_CABINET_BASE + 7},
    {'8', CHAR_PRACTICE, IDM_CABINET_BASE + 8},
    {'9', CHAR_PRACTICE, IDM_CABINET_BASE + 9},
    {'A', CHAR_COMMAND, IDC_MAIN_AGENDA},
    {'D', CHAR_COMMAND, IDC_MAIN_DEVIS},
    {'E', CHAR_IMPRIMER, IDC_MAIN_IMPRIMER},
    {'M', CHAR_COMMAND, IDC_MAIN_FAMILLE},
    {'O', CHAR_COMMAND, IDC_MAIN_ORDO},
    {'P', CHAR_COMMAND, IDM_TELETRANSMISSION_P},
    {'S', CHAR_COMMAND, IDM_ECHEANCIER},
    {'T', CHAR_COMMAND, IDC_MAIN_ANTECEDENTS},
    {'?', CHAR_MENU_BAR, 0},
    {'B', CHAR_MENU_BAR, 0},
    {'F', CHAR_MENU_BAR, 0},
    {'G', CHAR_MENU_BAR, 0},
    {'I', CHAR_MENU_BAR, 0},
    {'Q', CHAR_MENU_BAR, 0},
    {'U', CHAR_MENU_BAR, 0},
    {'V', CHAR_MENU_BAR, 0},
};

enum KeyAction {
  KEY_PRESS,          /* PressMainButton */
  KEY_POST,           /* the command posted */
  KEY_FICHE_TAB,      /* the patient form's previous (0) or next (1) page */
  KEY_CARTES_SHOW,    /* the window of the cards read today shown */
  KEY_CARTES_REFRESH, /* that window's list read again */
  KEY_NO_PATIENT      /* no patient current any more */
};

// The action decides what the value means: a button or command id, or the argument of a g_actions
// function; KEY_NO_PATIENT ignores it.
struct KeyStroke {
  KeyAction action;
  int value;
};

// Both halves must be filled in, as there is no fallback from Ctrl to plain; a key that ignores
// Ctrl repeats its stroke.
struct KeyRow {
  UINT vk;
  KeyStroke plain, ctrl;
};

const KeyRow kKeyRows[] = {
    {VK_BACK, {KEY_FICHE_TAB, 0}, {KEY_FICHE_TAB, 0}},
    {VK_LEFT, {KEY_FICHE_TAB, 0}, {KEY_FICHE_TAB, 0}},
    {VK_TAB, {KEY_FICHE_TAB, 1}, {KEY_FICHE_TAB, 1}},
    {VK_RIGHT, {KEY_FICHE_TAB, 1}, {KEY_FICHE_TAB, 1}},
    {VK_HOME, {KEY_CARTES_SHOW, 1}, {KEY_CARTES_REFRESH, 0}},
    {VK_PRIOR, {KEY_PRESS, IDM_PATIENT_PRECEDENT}, {KEY_PRESS, IDM_RDV_PRECEDENT}},
    {VK_NEXT, {KEY_PRESS, IDM_PATIENT_SUIVANT}, {KEY_PRESS, IDM_RDV_SUIVANT}},
    {VK_INSERT, {KEY_PRESS, IDC_MAIN_NOUVEAU}, {KEY_PRESS, IDC_MAIN_NOUVEAU}},
    {VK_DELETE, {KEY_NO_PATIENT, 0}, {KEY_NO_PATIENT, 0}},
    {VK_ESCAPE, {KEY_PRESS, IDC_MAIN_ANNULER}, {KEY_PRESS, IDC_MAIN_ANNULER}},
    {VK_F2, {KEY_PRESS, IDM_SITUATION_PATIENT}, {KEY_PRESS, IDM_SITUATION_PATIENT}},
    {VK_F3, {KEY_PRESS, IDC_MAIN_OBSERV}, {KEY_PRESS, IDC_MAIN_OBSERV}},
    {VK_F4, {KEY_PRESS, IDC_MAIN_SCHEMA}, {KEY_PRESS, IDC_MAIN_SCHEMA}},
    {VK_F5, {KEY_PRESS, IDC_MAIN_RADIOS}, {KEY_POST, IDM_IMAGERIE_EXTERNE}},
    {VK_F6, {KEY_PRESS, IDC_MAIN_HISTO}, {KEY_PRESS, IDC_MAIN_HISTO}},
    {VK_F7, {KEY_PRESS, IDC_MAIN_MODIFIER}, {KEY_PRESS, IDC_MAIN_MODIFIER}},
    {VK_F8, {KEY_PRESS, IDM_COMPTABILITE}, {KEY_PRESS, IDM_COMPTABILITE}},
    {VK_F9, {KEY_PRESS, IDM_LETTRES}, {KEY_PRESS, IDM_LETTRES}},
    {VK_F11, {KEY_PRESS, IDM_STOCK}, {KEY_PRESS, IDM_STOCK}},
    {VK_F12, {KEY_PRESS, IDM_LECTURE_CARTE}, {KEY_PRESS, IDM_LECTURE_CARTE}},
};

const MainKeyActions kProgramActions = {SwitchFicheTab, ShowCartesLuesWindow, RefreshCartesLuesWindow};
const MainKeyActions *g_actions = &kProgramActions;

// GetKeyState sets the high bit while the key is down, which makes the result negative.
bool CtrlHeld(void) { return GetKeyState(VK_CONTROL) < 0; }

/* The row of a character, upper-cased first; null when it maps to nothing. */
const CharKey *FindCharKey(WPARAM ch)
{
  // CharUpperA takes a value with a zero high part as one character, not as a string pointer. The
  // unsigned char cast ensures this: an accented letter held in a signed char would otherwise be
  // extended into something like an address.
  char upper = (char)(UINT_PTR)CharUpperA((LPSTR)(UINT_PTR)(unsigned char)ch);
  for (const CharKey &k : kCharKeys)
    if (k.ch == upper) return &k;
  return NULL;
}

const KeyRow *FindKeyRow(WPARAM vk)
{
  for (const KeyRow &row : kKeyRows)
    if (row.vk == vk) return &row;
  return NULL;
}

void PostCommand(HWND mainWnd, int id) { PostMessageA(mainWnd, WM_COMMAND, (WPARAM)id, 0); }

/* The button when it can be clicked, else the command. */
LRESULT RunCharCommand(HWND mainWnd, int id)
{
  // A command that has no usable button is still posted, so entries found only in the menu work
  // from the keyboard too.
  if (Zeruda_IsItemUsable(mainWnd, id)) {
    PressMainButton(mainWnd, id);
    return MENU_CLOSES;
  }
  PostCommand(mainWnd, id);
  return 0;
}

/* The documents sub-page of the patient form when the focus is on one of
 * its entry controls, else null. */
HWND DocumentsSubPageWithFocus(void)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  // The pages are found through window properties, and each step is tested because a page may not
  // exist yet.
  HWND page = form ? (HWND)GetPropA(form, MAKEINTATOM(FICHE_PAGE_DOCUMENTS)) : NULL;
  HWND sub = page ? (HWND)GetPropA(page, MAKEINTATOM(DOCUMENTS_SOUS_PAGE_DOCUMENTS)) : NULL;
  if (!sub) return NULL;
  HWND focus = GetFocus();
  // The focus is tested for null first: a missing control also gives null, and the two would
  // compare equal.
  return focus && (focus == GetDlgItem(sub, IDC_SUB_DU) || focus == GetDlgItem(sub, IDC_SUB_AU))
             ? sub
             : NULL;
}

void ForgetPatientCourant(HWND mainWnd)
{
  // The key does nothing unless the form is in mode 0.
  if (GetModeFiche() != 0) return;
  CloseMainPanes();
  // The record buffers, the configuration library, the form and the toolbar each hold their own
  // view of the patient, so all of them are reset here.
  ResetPatientCourant();
  Vizova_SetCurrentPatient(mainWnd, 0);
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (form) AttribNewChamps(form);
  UpdatePatientToolbar();
  // The focus may have been in a pane that was just closed; the main window takes it back so that
  // its keys go on working.
  SetFocus(mainWnd);
}

}  // namespace

int IsMainWindowKey(UINT msg, WPARAM key)
{
  // The message decides which table is asked, because the numbers overlap: 113 is F2 as a key but
  // 'q' as a character.
  if (msg == WM_KEYDOWN) return FindKeyRow(key) != NULL;
  return msg == WM_CHAR && FindCharKey(key) != NULL;
}

// Only the pointer is kept, so the caller's table must live as long as it is in use.
void SetMainKeyActions(const MainKeyActions *actions) { g_actions = actions ? actions : &kProgramActions; }

void PressMainButton(HWND mainWnd, int id)
{
  HWND button = GetDlgItem(mainWnd, id);
  // All three messages are posted, so the queue keeps their order: button down, command, button
  // up. Without a button the command goes alone.
  if (button) PostMessageA(button, BM_SETSTATE, 1, 0);
  PostCommand(mainWnd, id);
  if (button) PostMessageA(button, BM_SETSTATE, 0, 0);
}

LRESULT OnMainChar(HWND mainWnd, WPARAM ch, LPARAM)
{
  // A modal dialog disables its owner; keys that still arrive then are dropped.
  if (!IsWindowEnabled(mainWnd)) return 0;
  unsigned char typed = (unsigned char)ch;
  if (const CharKey *key = FindCharKey(typed)) {
    switch (key->action) {
    case CHAR_COMMAND:
      return RunCharCommand(mainWnd, key->command);
    case CHAR_CTRL:
      // Code 8 comes from Backspace as well as from Ctrl+H, so without Ctrl it falls through to
      // command 0.
      if (CtrlHeld()) return RunCharCommand(mainWnd, key->command);
      break;
    case CHAR_PRESS:
      PressMainButton(mainWnd, key->command);
      return MENU_CLOSES;
    case CHAR_ENTER:
      // With the focus in one of the two entry controls, Enter validates that sub-page instead of
      // running the patient command.
      if (HWND sub = DocumentsSubPageWithFocus()) {
        PostMessageA(sub, WM_COMMAND, IDOK, 0);
        return MENU_CLOSES;
      }
      return RunCharCommand(mainWnd, key->command);
    case CHAR_IMPRIMER: {
      HWND nouveau = GetDlgItem(mainWnd, IDC_MAIN_NOUVEAU);
      // A missing button counts as disabled, so the key then stands for "Valider".
      return RunCharCommand(mainWnd, nouveau && IsWindowEnabled(nouveau) ? key->command : IDC_MAIN_VALIDER);
    }
    case CHAR_PRACTICE:
      // With three practices, '3' passes and '4' does not: 4 > 3, and the character ends as
      // command 0.
      if (key->command - IDM_CABINET_BASE <= GetFrameState()->cabinets.nbCabinets)
        return RunCharCommand(mainWnd, key->command);
      break;
    case CHAR_CLOSE:
      PostMessageA(mainWnd, WM_CLOSE, 0, 0);
      break;
    case CHAR_ESCAPE:
      if (HWND pane = GetActiveMainPane()) SetFocus(pane);
      // The break leads to the common end, so command 0 is posted and 0 answered here too, as for
      // the close.
      break;
    case CHAR_MENU_BAR:
      // Bit 29 of the parameter says that Alt is held, which makes Windows look for the letter in
      // the menu bar. The character is passed as typed, not upper-cased.
      PostMessageA(mainWnd, WM_SYSCHAR, typed, (LPARAM)1 << 29);
      PostCommand(mainWnd, 0);
      return MENU_CLOSES;
    }
  }
  /* Nothing for this character: the dispatch leaves command 0 to the default. */
  PostCommand(mainWnd, 0);
  return 0;
}

LRESULT OnMainKeyDown(HWND mainWnd, WPARAM vk, LPARAM)
{
  if (!IsWindowEnabled(mainWnd)) return 0;
  if (const KeyRow *row = FindKeyRow(vk)) {
    // Ctrl is read once, here, and selects the whole stroke: F5 presses the radios button, while
    // Ctrl+F5 posts the external imaging command.
    const KeyStroke &k = CtrlHeld() ? row->ctrl : row->plain;
    switch (k.action) {
    case KEY_PRESS: PressMainButton(mainWnd, k.value); break;
    case KEY_POST: PostCommand(mainWnd, k.value); break;
    case KEY_FICHE_TAB: g_actions->switchFicheTab(k.value); break;
    case KEY_CARTES_SHOW: g_actions->showCartesLues(k.value); break;
    case KEY_CARTES_REFRESH: g_actions->refreshCartesLues(k.value); break;
    case KEY_NO_PATIENT: ForgetPatientCourant(mainWnd); break;
    }
  }
  return 0;
}
