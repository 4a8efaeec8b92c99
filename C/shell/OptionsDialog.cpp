/* The options dialog: its four pages behind the tab buttons, the immediate
 * effects of some boxes, and the word-processor link switch. */
#include "C/shell/OptionsDialog.h"

#include <stdio.h>
#include <stdlib.h>

#include "C/chart/BoucheMain.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FichePhoto.h"
#include "C/shell/MainInit.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Runs the options dialog as four child pages, one shown at a time, each found again through its
// tab button's id. InitOptionsDialog creates the pages, loads the options and fills the controls;
// OK reads them back and saves them. Some boxes act as soon as they are clicked, through the page
// procedures, which change the shared FrameState options or the word-processor parameters
// directly. Messages a page does not treat itself go to OptionsPageCommonProc, then to
// CommonDialogProc.
const int kTabs[4] = {IDC_OPT_TAB1, IDC_OPT_TAB2, IDC_OPT_TAB3, IDC_OPT_TAB4};

/* The word-processor link's set-up entry (ordinal 3 of its library). */
typedef int(WINAPI *WordLinkSetupFn)(HWND page, const char *value, int on);
enum { WM_WORDLINK_STATE = 11036, WM_WORDLINK_PAGE = 11034 };

/* Word link usable: a registered version above 7. */
int WordLinkUsable(void)
{
  char version[10] = "";
  // atoi keeps the leading whole number: "8.0" gives 8 and is accepted, "7.5" gives 7 and is
  // refused, as is an empty text, which gives 0.
  return Vizova_WordVersion(version, sizeof version) && atoi(version) > 7;
}

int PracticesWithWordLink(void)
{
  int n = 0;
  // Practices are numbered from 1, and the count is capped at CONSTW_MAX_CABINETS. Practice 2 is
  // read from the section "Talvo-Word Liaison Cab 2".
  for (int c = 1; c <= GetFrameState()->cabinets.nbCabinets && c <= CONSTW_MAX_CABINETS; c++) {
    char section[64];
    snprintf(section, sizeof section, "%s Cab %d", "Talvo-Word Liaison", c);
    if (ReadProfileInt(section, "WordExists") > 0) n++;
  }
  return n;
}

/* Box 103 of page 1 was clicked. */
void WordLinkClicked(HWND page)
{
  FrameState *fs = GetFrameState();
  HWND link = Vizova_WordLinkWindow(GetAppHandles()->hMainWnd);
  const int on = IsDlgItemChecked(page, IDC_OPT1_WORD);
  // Without the link's window the box is put back to unchecked and its dependent print box greyed,
  // before a parameter is written.
  if (!link) {
    SetDlgItemCheck(page, IDC_OPT1_WORD, 0);
    EnableDlgItem(page, IDC_OPT1_WORD_IMPRESSION, 0);
    QxMsg_Box(page, "Le module RevarOord est absent !", "Erreur", MB_OK | MB_ICONEXCLAMATION, 0);
    return;
  }
  EnableDlgItem(page, IDC_OPT1_WORD_IMPRESSION, on);
  Vizova_SetParameter(980, on ? "2" : "0");
  Vizova_SetParameter(993, on ? "1" : "0");
  // Switching off goes on to the set-up entry only when exactly one practice has the link in its
  // profile: with 3 such practices the function stops here, the parameters above already written.
  // Switching on always continues.
  if (!on && PracticesWithWordLink() != 1) return;
  if (on) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%stalvo.mac", Vizova_ProgramDir());
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
      char text[MAX_PATH + 64];
      snprintf(text, sizeof text, "Le fichier %s n'a pas été trouvé.", path);
      QxMsg_Box(page, text, "Talvo", MB_OK | MB_ICONSTOP, 0);
      SetDlgItemCheck(page, IDC_OPT1_WORD, 0);
      EnableDlgItem(page, IDC_OPT1_WORD_IMPRESSION, 0);
      return;
    }
  }
  WordLinkSetupFn setup =
      fs->main.wordLinkModule ? (WordLinkSetupFn)(void *)GetProcAddress(fs->main.wordLinkModule, MAKEINTRESOURCEA(3))
                              : NULL;
  // Null when the library is not loaded or does not export ordinal 3; the link's window is then
  // told nothing.
  if (!setup) return;
  char value[6] = "";
  Vizova_WordLinkValue(value, sizeof value);
  // The link's window gets its two messages only when switching on and when the entry answers
  // non-zero.
  if (setup(page, value, on) && on) {
    SendMessageA(link, WM_WORDLINK_STATE, 0, 1);
    SendMessageA(link, WM_WORDLINK_PAGE, (WPARAM)page, 0);
  }
}

void ShowPage(HWND dlg, int tab)
{
  HWND want = OptionsPage(dlg, tab);
  // Tested before anything is hidden, so a missing page leaves the current one on screen.
  if (!want) return;
  for (int t : kTabs) {
    HWND p = OptionsPage(dlg, t);
    if (p && p != want && IsWindowVisible(p)) {
      ShowWindow(p, SW_HIDE);
      // The search can stop at the first visible page because this function shows one page and
      // hides the previous one.
      break;
    }
  }
  // All four buttons are set, so that exactly the chosen tab looks pressed.
  for (int t : kTabs) SetDlgItemCheck(dlg, t, t == tab);
  ShowWindow(want, SW_SHOW);
}

}  // namespace

// The page handle is a window property of the dialog, keyed by the tab button's id as an integer
// atom; the same id is given to Qctrl_CreatePage when the page is made. Null without a dialog or
// before the page exists.
HWND OptionsPage(HWND dlg, int tab) { return dlg ? (HWND)GetPropA(dlg, MAKEINTATOM(tab)) : NULL; }

INT_PTR OptionsPageCommonProc(HWND page, UINT msg, WPARAM wp, LPARAM lp, int style)
{
  switch (msg) {
  case WM_INITDIALOG:
    Qctrl_RegisterPage(page);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, style);
    return TRUE;
  case WM_COMMAND:
    // The dialog manager turns Enter into IDOK. In a page it moves on to the next control instead
    // of closing the dialog.
    if (LOWORD(wp) == IDOK) {
      PostNextDlgCtl(page, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(page, msg, wp, lp);
}

INT_PTR CALLBACK OptionsPage1Proc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    const int id = LOWORD(wp);
    if (id >= IDC_OPT1_PHOTO0 && id <= IDC_OPT1_PHOTO2) {
      // Relies on the photo buttons' ids being consecutive: the first stores 0, the last 2. The
      // patient form, if open, is redrawn at once.
      GetFrameState()->options.visibilitePhoto = id - IDC_OPT1_PHOTO0;
      HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
      if (form) RedrawPhotoPatient(form, IDC_FICHE_PHOTO);
      return TRUE;
    }
    if (id == IDC_OPT1_WORD) {
      WordLinkClicked(page);
      return TRUE;
    }
  }
  return OptionsPageCommonProc(page, msg, wp, lp, 81);
}

INT_PTR CALLBACK OptionsPage2Proc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED &&
      (LOWORD(wp) == IDC_OPT2_NOALV || LOWORD(wp) == IDC_OPT2_SCHEMA)) {
    const int bit = LOWORD(wp) == IDC_OPT2_NOALV ? CHART_OPTION_NOALV : CHART_OPTION_SCHEMA;
    // A reference, so the bit is set or cleared in the shared options themselves, and the redraw
    // below already sees the new mask.
    int &mask = GetFrameState()->options.chartDisplayMask;
    if (IsDlgItemChecked(page, LOWORD(wp))) mask |= bit;
    else mask &= ~bit;
    RedessineSchemasBouche();
    return TRUE;
  }
  return OptionsPageCommonProc(page, msg, wp, lp, 82);
}

// Serves both page 3 and page 4, which therefore share background style 83; the logo and signature
// buttons are treated here.
INT_PTR CALLBACK OptionsPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    switch (LOWORD(wp)) {
    case IDC_OPT4_LOGO_CHOISIR: ChooseLogo(page); return TRUE;
    case IDC_OPT4_LOGO_ENLEVER: RemoveLogo(page); return TRUE;
    case IDC_OPT4_SIGNATURE_CHOISIR: ChooseSignature(page); return TRUE;
    case IDC_OPT4_SIGNATURE_ENLEVER: RemoveSignature(page); return TRUE;
    }
  }
  return OptionsPageCommonProc(page, msg, wp, lp, 83);
}

void InitOptionsDialog(HWND dlg)
{
  HINSTANCE res = ResInstance();
  // The pages must exist before the steps that follow: those set the fonts, show the first tab and
  // fill the controls.
  Qctrl_CreatePage(res, dlg, IDD_OPTIONS_PAGE1, OptionsPage1Proc, IDC_OPT_TAB1);
  Qctrl_CreatePage(res, dlg, IDD_OPTIONS_PAGE2, OptionsPage2Proc, IDC_OPT_TAB2);
  Qctrl_CreatePage(res, dlg, IDD_OPTIONS_PAGE3, OptionsPageProc, IDC_OPT_TAB3);
  Qctrl_CreatePage(res, dlg, IDD_OPTIONS_PAGE4, OptionsPageProc, IDC_OPT_TAB4);
  const AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  ShowPage(dlg, IDC_OPT_TAB1);

  // Loaded first, since the next call puts the options into the controls.
  LoadOptions();
  ShowOptionSettings(dlg);

  HWND p1 = OptionsPage(dlg, IDC_OPT_TAB1);
  const int word = WordLinkUsable();
  EnableDlgItem(p1, IDC_OPT1_WORD, word);
  // Comes after ShowOptionSettings because it reads the box that call has just filled: the print
  // box is enabled only with a usable word processor and the link checked.
  EnableDlgItem(p1, IDC_OPT1_WORD_IMPRESSION, word && IsDlgItemChecked(p1, IDC_OPT1_WORD));

  ShowOptionPictures(OptionsPage(dlg, IDC_OPT_TAB4));
}

void SaveOptionsDialog(HWND dlg)
{
  // The controls are read into the options before the profile is written; the value answered here
  // is passed on to SaveOptionsProfile.
  const int taille = ReadOptionSettings(dlg);
  SaveOptionsProfile(taille);
  SaveDialogOnlySettings(dlg);
}

INT_PTR CALLBACK OptionsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitOptionsDialog(dlg);
    return TRUE;
  case WM_ACTIVATE:
    // CurrentLoopContext reads this handle, which is how the message loop gives the dialog
    // keyboard navigation; it is cleared on deactivation so that another window can take its
    // place.
    GetFrameState()->activeDialog = LOWORD(wp) != WA_INACTIVE ? dlg : NULL;
    return FALSE;
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, 80);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK:
      // Saved before the dialog ends, while its controls can still be read.
      SaveOptionsDialog(dlg);
      Qctrl_EndDialog(dlg, 1);
      return TRUE;
    case IDCANCEL:
      // Skips the save; what the pages applied at the moment of a click is not undone here.
      Qctrl_EndDialog(dlg, 0);
      return TRUE;
    case IDC_OPT_TAB1:
    case IDC_OPT_TAB2:
    case IDC_OPT_TAB3:
    case IDC_OPT_TAB4:
      // Other notifications from the tab buttons are swallowed without changing the page.
      if (HIWORD(wp) == BN_CLICKED) ShowPage(dlg, LOWORD(wp));
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int OpenOptionsDialog(void)
{
  return (int)ModalPagesDialog(IDD_OPTIONS, GetAppHandles()->hMainWnd, OptionsDlgProc);
}
