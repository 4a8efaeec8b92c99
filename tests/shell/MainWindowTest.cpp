/* The main window's rules, the message loop's routing, the resource
 * library chain and the messages that other programs send. */
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <vector>

#include "C/frame/OptionalModules.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/shell/Commands.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainWnd.h"
#include "C/shell/SmartTalvo.h"
#include "C/shell/MessageLoop.h"
#include "C/shell/Startup.h"
#include "C/shell/StartupChecks.h"
#include "tests/shell/MainWindowFixture.h"
#include "res/PatientFileIds.h"
#include "tests/frame/fakemodule/FakeModule.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// These rules are plain functions of their arguments, so they run without a practice file or a
// window; most pairs of calls sit on either side of a limit to pin exactly where the result
// changes.
TEST(MainRules, FontsColoursAndBits)
{
  EXPECT_EQ(7, CaptionFontHeight(10, 0));
  EXPECT_EQ(9, CaptionFontHeight(10, 1));
  EXPECT_STREQ("Helv", DialogFontFace(96));
  EXPECT_STREQ("Arial", DialogFontFace(97));
  // The expected heights use integer division, so the multiplication has to come first: 16 * 14 is
  // 224, and 224 / 17 gives 13, whereas 14 / 17 taken first would give 0.
  EXPECT_EQ(16 * 14 / 17, DialogFontHeight(16, 96, 0));
  EXPECT_EQ(16 * 13 / 16, DialogFontHeight(16, 120, 1));
  // Practice numbers start at 1, hence the n - 1 below. The index starts at 3 and wraps from 7 to
  // 1, skipping 0: practice 5 gets 7, practice 6 gets 1, and practice 9 gets 4, the same as
  // practice 2.
  const int expected[9] = {3, 4, 5, 6, 7, 1, 2, 3, 4};
  for (int n = 1; n <= 9; n++) EXPECT_EQ(expected[n - 1], DefaultPracticeColourIndex(n)) << n;
  // A text without the 0x prefix yields the default passed in. The hexadecimal form is taken as
  // the COLORREF itself, with no swapping of channels: in 0xff8040 the low byte 0x40 is red and
  // 0xff is blue.
  EXPECT_EQ(RGB(255, 255, 192), ColourOption("12345", RGB(255, 255, 192)));
  EXPECT_EQ((COLORREF)0x00FF8040, ColourOption("0xff8040", 0));
  // The second argument decides whether the colour is lightened. With 0xC0C0C0 the grey comes back
  // unchanged; with 0xF0F0F0 each channel becomes 128 plus half its value: 255 stays 255, 0 gives
  // 128, and 127 gives 128 + 63 = 191.
  EXPECT_EQ((COLORREF)0x808080, PracticeLightColour(RGB(128, 128, 128), 0xC0C0C0));
  EXPECT_EQ(RGB(255, 128, 191), PracticeLightColour(RGB(255, 0, 127), 0xF0F0F0));
}

TEST(MainRules, InterfaceVersionsAndTimer)
{
  // The limit is inclusive: 14080 is accepted and the number just below it is refused.
  EXPECT_TRUE(InterfaceVersionOk(14080));
  EXPECT_FALSE(InterfaceVersionOk(14079));
  // The minute job is due in the first 1000 units after a multiple of 60000: 60999 still has it,
  // 61000 is just too late and 59999 just too early. 65500 brings the status job alone, so that
  // one comes round more often than the minute.
  EXPECT_EQ(TIMER1_MINUTE | TIMER1_STATUS, Timer1Jobs(120000));
  EXPECT_EQ(TIMER1_MINUTE | TIMER1_STATUS, Timer1Jobs(60999));
  EXPECT_EQ(0, Timer1Jobs(61000));
  EXPECT_EQ(TIMER1_STATUS, Timer1Jobs(65500));
  EXPECT_EQ(0, Timer1Jobs(59999));
  // Either a width of 640 or a last argument of 1 is enough to maximise; at 1280 with 0 the
  // requested show command passes through unchanged.
  EXPECT_EQ(SW_MAXIMIZE, MainShowCommand(SW_SHOWNORMAL, 640, 0));
  EXPECT_EQ(SW_MAXIMIZE, MainShowCommand(SW_SHOWNORMAL, 1280, 1));
  EXPECT_EQ(SW_SHOWNORMAL, MainShowCommand(SW_SHOWNORMAL, 1280, 0));
}

/* The loader of the resource library chain: the libraries that "exist". */
std::vector<std::string> g_present, g_tried;
// Stands in for the real loader, so no library file is needed. The handle encodes the position in
// g_present, 0x1000 for the first and 0x2000 for the second, which lets the test tell which
// library was chosen.
HMODULE FakeLoad(const char *name)
{
  // Recorded before the search, so failed attempts appear in the list too and the order of the
  // whole chain can be compared.
  g_tried.push_back(name);
  for (size_t i = 0; i < g_present.size(); i++)
    if (g_present[i] == name) return (HMODULE)(INT_PTR)(0x1000 * (i + 1));
  return NULL;
}

TEST(MainRules, ResourceLibraryFallbackChain)
{
  // Just a distinct value to recognise: the tables below name at most two libraries, so the fake
  // handles stop at 0x2000 and cannot be mistaken for it.
  HINSTANCE program = (HINSTANCE)(INT_PTR)0x400000;
  // Appearances 0 and 1 try qxres032.dll first and fall back to qxres32.dll; 2 and 5 go straight
  // to qxres32.dll, even when the other is present. When nothing loads, the program's own handle
  // is the result. The picture flag is 1 just in the row where qxres032.dll is found.
  struct Case {
    int appearance;
    std::vector<std::string> present;
    std::vector<std::string> tried;
    int found;  /* index + 1 in present, 0 = the program */
    int pictoImages;
  } cases[] = {
      {0, {"qxres032.dll", "qxres32.dll"}, {"qxres032.dll"}, 1, 1},
      {1, {"qxres32.dll"}, {"qxres032.dll", "qxres32.dll"}, 1, 0},
      {2, {"qxres032.dll", "qxres32.dll"}, {"qxres32.dll"}, 2, 0},
      {0, {}, {"qxres032.dll", "qxres32.dll"}, 0, 0},
      {5, {}, {"qxres32.dll"}, 0, 0},
  };
  for (const Case &c : cases) {
    g_present = c.present;
    g_tried.clear();
    // Neither valid answer is -1, so a call that forgets to write the flag fails the comparison in
    // every row.
    int pictoImages = -1;
    HINSTANCE got = LoadResourceLibrary(c.appearance, program, FakeLoad, &pictoImages);
    EXPECT_EQ(c.tried, g_tried) << "appearance " << c.appearance;
    EXPECT_EQ(c.found ? (HINSTANCE)(INT_PTR)(0x1000 * c.found) : program, got) << "appearance " << c.appearance;
    EXPECT_EQ(c.pictoImages, pictoImages);
  }
}

/* ---- The message loop's routing ---- */

struct FakeWorld {
  // The answers the fake callbacks give and the log of what they were asked. A handle's presence
  // as a key is what counts in the maps, since the callbacks test with count() and ignore the
  // stored value.
  std::map<HWND, bool> windows, hosted, takesDialog;
  HWND popup = NULL;
  bool preTranslates = false, accelerates = false;
  std::vector<std::string> calls;
};
// The callbacks receive no context argument, so they reach their world through this pointer. It
// must be set before RouteLoopMessage is called; it points at a local of the loop body and is
// stale once that iteration ends.
FakeWorld *g_world;

// NULL is refused before the lookup, as a real window check would do.
int FIsWindow(HWND h) { return h && g_world->windows.count(h); }
int FIsHosted(HWND h) { return g_world->hosted.count(h) ? 1 : 0; }
HWND FPopup(HWND) { return g_world->popup; }
int FPre(HWND, MSG *) { g_world->calls.push_back("pre"); return g_world->preTranslates; }
int FIsDialog(HWND h, MSG *)
{
  g_world->calls.push_back("dialog");
  return g_world->takesDialog.count(h) ? 1 : 0;
}
int FAccel(HWND, HACCEL, MSG *) { g_world->calls.push_back("accel"); return g_world->accelerates; }
void FDispatch(MSG *) { g_world->calls.push_back("dispatch"); }

// Each row gives several takers at once where it can, so the route shows which one has priority:
// pre-translation before dialog keys, dialog keys before accelerators, and plain dispatch when
// nobody takes the message.
TEST(MessageLoop, RoutingTable)
{
  // Small integers serve as handles because the fakes compare them and do not pass them to
  // Windows.
  HWND mainW = (HWND)1, form = (HWND)2, dlg = (HWND)3, net = (HWND)4, word = (HWND)5, popup = (HWND)6;
  struct Case {
    const char *what;
    HWND active, popup;
    bool pre, dlgTakes, popupTakes, accel, wordTakes, wordPresent;
    LoopRoute route;
  } cases[] = {
      {"form pre-translates", form, NULL, true, true, false, false, false, false, ROUTE_PRETRANSLATED},
      {"form dialog keys", form, NULL, false, true, false, false, false, false, ROUTE_ACTIVE_DIALOG},
      {"modeless dialog keys", dlg, NULL, false, true, false, true, false, false, ROUTE_ACTIVE_DIALOG},
      {"dialog passes, accelerator", dlg, NULL, false, false, false, true, false, false, ROUTE_ACCELERATOR},
      {"hosted component: no dialog, no accelerator", net, NULL, false, true, false, true, false, false, ROUTE_DISPATCHED},
      {"hosted component: word window still", net, NULL, false, true, false, true, true, true, ROUTE_WORD_WINDOW},
      {"no dialog: the last popup", NULL, popup, false, false, true, true, false, false, ROUTE_POPUP},
      {"no dialog: popup is the main window", NULL, mainW, false, false, true, true, false, false, ROUTE_ACCELERATOR},
      {"no dialog: hosted popup", NULL, net, false, false, true, true, false, false, ROUTE_DISPATCHED},
      {"nothing takes it", NULL, NULL, false, false, false, false, false, true, ROUTE_DISPATCHED},
  };
  for (const Case &c : cases) {
    FakeWorld w;
    g_world = &w;
    for (HWND h : {mainW, form, dlg, net, word, popup}) w.windows[h] = true;
    // The context below still carries the handle, so these rows present a word window that no
    // longer exists, not one that was left out.
    if (!c.wordPresent) w.windows.erase(word);
    w.hosted[net] = true;
    // Without the test for NULL, a row with no active dialog would enter NULL itself as a window
    // that takes dialog keys.
    if (c.dlgTakes && c.active) w.takesDialog[c.active] = true;
    if (c.popupTakes && c.popup) w.takesDialog[c.popup] = true;
    if (c.wordTakes) w.takesDialog[word] = true;
    w.popup = c.popup;
    w.preTranslates = c.pre;
    w.accelerates = c.accel;
    // The initialiser is positional: the window handles come first and the seven fakes last, so a
    // change in the order of LoopContext's fields must be followed here.
    LoopContext ctx = {c.active, mainW, form, word, NULL, FIsWindow, FIsHosted, FPopup, FPre, FIsDialog, FAccel, FDispatch};
    MSG m = {};
    EXPECT_EQ(c.route, RouteLoopMessage(&m, &ctx)) << c.what;
    // The route alone cannot tell an accelerator that was asked and declined from one that was not
    // consulted. The log proves that a hosted component's keys are not even offered to the
    // accelerator table.
    if (c.active == net || c.popup == net) {
      for (const std::string &s : w.calls) EXPECT_NE("accel", s) << c.what;
    }
  }
}

/* The real loop's routing: Tab moves the focus in a modeless dialog that set ActiveDialog. */
TEST(MessageLoop, TabMovesTheFocusInTheActiveDialog)
{
  // A dialog template in memory must be followed directly by its menu, class and title. A zero
  // word for each means no menu, the standard dialog class and an empty title.
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tpl = {};
  // DS_SETFONT is absent, so no font data has to follow the title. The size below is in dialog
  // units, while the edit controls are placed in pixels.
  tpl.t.style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME;
  tpl.t.cx = 100;
  tpl.t.cy = 60;
  // Cleared first, so that finding the dialog there later proves its activation set it.
  GetFrameState()->activeDialog = NULL;
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(NULL), &tpl.t, NULL, GuiPlainDialogProc, 0);
  ASSERT_TRUE(dlg != NULL);
  // WS_TABSTOP is what makes the dialog's Tab handling stop at a control, and creation order is
  // the tab order: from the first edit, Tab leads to the second.
  HWND a = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 20, dlg, (HMENU)101, NULL, NULL);
  HWND b = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 30, 80, 20, dlg, (HMENU)102, NULL, NULL);
  SetActiveWindow(dlg);
  SetFocus(a);
  ASSERT_EQ(a, GetFocus());
  /* The common dialog procedure took the activation. */
  ASSERT_EQ(dlg, ActiveDialog());
  // Posted, not sent: a sent message would go straight to the edit's procedure and bypass the loop
  // being tested.
  PostMessageA(a, WM_KEYDOWN, VK_TAB, 0);
  MSG m;
  // Starts at a route the test does not expect, so a Tab that is lost from the queue fails the
  // check.
  LoopRoute route = ROUTE_DISPATCHED;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
    // Rebuilt for every message, because handling one message can change the active dialog that
    // the next must be routed by.
    LoopContext ctx;
    CurrentLoopContext(&ctx);
    LoopRoute r = RouteLoopMessage(&m, &ctx);
    // Paint and other messages share the queue, and the key-down may be followed by a WM_CHAR or
    // others; just the key-down's route is kept.
    if (m.message == WM_KEYDOWN) route = r;
  }
  EXPECT_EQ(ROUTE_ACTIVE_DIALOG, route);
  EXPECT_EQ(b, GetFocus());
  // Cleared before the window goes, so later tests do not find a destroyed handle in the shared
  // state.
  GetFrameState()->activeDialog = NULL;
  DestroyWindow(dlg);
}

/* ---- Messages of other programs ---- */

class MainWindowTest : public PracticesTest {};

TEST_F(MainWindowTest, CopyDataBlocksAreChecked)
{
  Install(ThreeCabinets());
  std::string inside = dir + "docs\\recu.pdf";
  std::string outside = "C:\\windows\\system32\\recu.pdf";
  // Begins with the data folder's own text but climbs out of it, so a plain prefix comparison
  // would accept it.
  std::string sneaky = dir + "..\\..\\recu.pdf";
  std::string control = dir + "a\tb.pdf";
  std::string pdfFolder = Vizova_DocumentFolder(NULL);
  std::string printed = pdfFolder + "doc=1.tmp";
  std::string practiceFile = dir + "CONST_W.DAT";
  std::string patients = dir + "CLIENTS.DAT";
  std::string upperPdf = pdfFolder + "DEVIS.PDF";
  /* A document is checked on the file it leads to: the accepted ones exist. */
  CreateDirectoryA((dir + "docs").c_str(), NULL);
  // The patients' file is created as well, so its refusal below comes from its kind and not from
  // its absence.
  for (const std::string &file : {inside, printed, upperPdf, patients}) {
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << file;
    CloseHandle(h);
  }
  // The length may count the terminating zero or leave it out: the first two rows pass the same
  // path both ways. An unlisted id such as 12345 carries free text and skips the path rules, while
  // a NULL pointer with a length of 10 is refused.
  struct Case {
    ULONG_PTR id;
    const char *text;
    DWORD length;
    int ok;
  } cases[] = {
      {COPYDATA_RECU_HONO, inside.c_str(), (DWORD)inside.size() + 1, 1},
      {COPYDATA_DEVIS, inside.c_str(), (DWORD)inside.size(), 1},
      {COPYDATA_RECU_HONO, outside.c_str(), (DWORD)outside.size() + 1, 0},
      {COPYDATA_PDF_IMPRIME, sneaky.c_str(), (DWORD)sneaky.size() + 1, 0},
      {COPYDATA_Q_MEDICAL, "recu.pdf", 9, 0},
      {COPYDATA_APECS, control.c_str(), (DWORD)control.size() + 1, 0},
      {COPYDATA_DEVIS, "", 1, 0},
      {COPYDATA_DEVIS, NULL, 10, 0},
      {12345, "any text", 9, 1},
      /* the printed document is renamed and deleted: the printer's output folder only */
      {COPYDATA_PDF_IMPRIME, printed.c_str(), (DWORD)printed.size() + 1, 1},
      {COPYDATA_PDF_IMPRIME, practiceFile.c_str(), (DWORD)practiceFile.size() + 1, 0},
      {COPYDATA_PDF_IMPRIME, pdfFolder.c_str(), (DWORD)pdfFolder.size() + 1, 0},
      /* a document to send is a PDF, never a data file */
      {COPYDATA_RECU_HONO, patients.c_str(), (DWORD)patients.size() + 1, 0},
      {COPYDATA_DEVIS, upperPdf.c_str(), (DWORD)upperPdf.size() + 1, 1},
  };
  for (const Case &c : cases) {
    COPYDATASTRUCT cds = {c.id, c.length, (PVOID)c.text};
    char out[COPYDATA_TEXT_MAX + 1];
    const char *why = "";
    EXPECT_EQ(c.ok, CheckCopyDataBlock(&cds, out, &why)) << (c.text ? c.text : "(null)") << ": " << why;
  }
  // The length given leaves out any terminator, and the text is longer than the limit: it is
  // accepted but cut to 1023 characters and closed with a zero. The NULL shows that the reason is
  // optional.
  std::string longText(2000, 'x');
  COPYDATASTRUCT cds = {1, (DWORD)longText.size(), (PVOID)longText.data()};
  char out[COPYDATA_TEXT_MAX + 1];
  ASSERT_EQ(1, CheckCopyDataBlock(&cds, out, NULL));
  EXPECT_EQ(1023u, strlen(out));
  EXPECT_STREQ("RecuHono", CopyDataDocumentKind(28659));
  // The literal is split because a hexadecimal escape takes every hexadecimal digit that follows:
  // the d of "dical" would otherwise become part of the character code.
  EXPECT_STREQ("Q. m\xE9" "dical", CopyDataDocumentKind(28660));
  EXPECT_STREQ("Formulaire APECS", CopyDataDocumentKind(28662));
  EXPECT_EQ(NULL, CopyDataDocumentKind(28658));
}

TEST_F(MainWindowTest, PrivateMessages)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ApplyStartupCabinet(main);
  EXPECT_EQ(1, SendMessageA(main, WM_TALVO_IS_FREE, 0, 0));
  EXPECT_EQ(1, SendMessageA(main, WM_TALVO_IS_FREE2, 0, 0));
  EXPECT_EQ(1, SendMessageA(main, WM_TALVO_QUIT_CONFIRM, 0, 0));
  EXPECT_EQ(1, GetFrameState()->main.quitConfirmRequested);
  // With three practices the valid numbers are 1 to 3, so 0 and 4 are the nearest bad ones. WPARAM
  // is unsigned: -1 arrives as its largest value, which a check must refuse whether it reads it as
  // signed or not.
  for (WPARAM bad : {(WPARAM)0, (WPARAM)4, (WPARAM)-1, (WPARAM)1000}) {
    SendMessageA(main, WM_TALVO_SWITCH_CABINET, bad, 0);
    // Lets posted messages run before the current practice is read; a switch carried out late
    // would otherwise go unnoticed.
    GuiPump(20);
    EXPECT_EQ(1, CabinetCourant()) << "practice " << (long long)bad << " refused";
  }
  SendMessageA(main, WM_TALVO_SWITCH_CABINET, 3, 0);
  GuiPump(20);
  EXPECT_EQ(3, CabinetCourant());
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 3) & MF_CHECKED);
}

TEST_F(MainWindowTest, MenuOfThePracticesAndModules)
{
  Install(ThreeCabinets());
  StartMainWindow();
  HMENU menu = GetAppHandles()->hMainMenu;
  ASSERT_TRUE(menu != NULL);
  EXPECT_TRUE(GetMenu(main) == menu);
  // GetMenuState answers 0xFFFFFFFF for an item that does not exist, so this value separates a
  // removed item from one that is merely greyed.
  for (UINT n = 1; n <= 3; n++) EXPECT_NE(0xFFFFFFFFu, MenuState(IDM_CABINET_BASE + n)) << n;
  EXPECT_EQ(0xFFFFFFFFu, MenuState(IDM_CABINET_BASE + 4));
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 1) & MF_OWNERDRAW);
  /* Modules not installed here: stock, teletransmission, dashboard, options removed or greyed. */
  for (UINT id : {IDM_STOCK, IDM_COMMANDES, IDM_INVENTAIRE, IDM_STERILISATION, IDM_TELETRANSMISSION, IDM_CONFIG_AVANCEE,
                  IDM_TABLEAU_DE_BORD, IDM_ECHO, IDM_DONNEES_REGLEMENTAIRES, IDM_ESSAI, IDM_PARAM_STOCK})
    EXPECT_EQ(0xFFFFFFFFu, MenuState(id)) << id;
  EXPECT_NE(0u, MenuState(IDM_REINDEXER) & MF_GRAYED);
  /* The sterilisation item leaves with the separator above it: the patient's stock items are followed by the traceability. */
  HMENU outils = GetSubMenu(menu, 4); /* "Modules", the fifth */
  // Holds the position of the patient's stock item, or -1 when it is not found. If the separator
  // had stayed, it would occupy the next position and the traceability item would come one
  // further.
  int familles = -1;
  for (int i = 0; i < GetMenuItemCount(outils); i++)
    if (GetMenuItemID(outils, i) == IDM_STOCK_PATIENT) familles = i;
  ASSERT_GE(familles, 0);
  EXPECT_EQ((UINT)IDM_TRACABILITE, GetMenuItemID(outils, familles + 1));
  EXPECT_NE(0xFFFFFFFFu, MenuState(IDM_ASPECT));
}

/* ---- The main window's layout in the dialog font ---- */

/* Every toolbar label fits inside its button: the button's 3-D edge and its
 * focus rectangle take SM_CXEDGE + 1 pixels on each side. */
TEST_F(MainWindowTest, ToolbarLabelsFitTheirButtons)
{
  Install(ThreeCabinets());
  StartMainWindow();
  const int buttons[] = {IDC_MAIN_PATIENT,  IDC_MAIN_HISTO,   IDC_MAIN_SCHEMA,   IDC_MAIN_OBSERV,   IDC_MAIN_ANTECEDENTS,
                         IDC_MAIN_RADIOS,   IDC_MAIN_RADIOS2, IDC_MAIN_3D,       IDC_MAIN_IMAGERIE, IDC_MAIN_IMPRIMER,
                         IDC_MAIN_AGENDA,   IDC_MAIN_FAMILLE, IDC_MAIN_DEVIS,    IDC_MAIN_ORDO,     IDC_MAIN_NOUVEAU,
                         IDC_MAIN_MODIFIER, IDC_MAIN_VALIDER, IDC_MAIN_ANNULER};
  // With the usual edge of 2 pixels this is 2 * (2 + 1) = 6, so a label 40 pixels wide needs a
  // client width of at least 46.
  int margin = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  for (int id : buttons) {
    HWND b = GetDlgItem(main, id);
    ASSERT_TRUE(b != NULL) << id;
    char label[64] = "";
    GetWindowTextA(b, label, sizeof label);
    HDC dc = GetDC(b);
    // A fresh device context holds the system font; the button's own font must be selected or the
    // measured width would be of another text.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(b, WM_GETFONT, 0, 0));
    RECT text = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing: it extends the empty rectangle to the text's size, so text.right
    // becomes the width.
    DrawTextA(dc, label, -1, &text, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(b, dc);
    RECT client;
    GetClientRect(b, &client);
    EXPECT_LE(text.right + margin, client.right) << label << ": " << text.right << " pixels of text";
  }
}

/* The main window paints no background under its controls (it clips them
 * out), so the frames beside the patient form must draw every pixel they
 * cover: an etched control draws only its edge, and what lies inside a wider
 * one stays as the screen was. Each frame is painted over a colour that no
 * edge has, then read back from its window. */
TEST_F(MainWindowTest, FramesDrawEveryPixelTheyCover)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ShowWindow(main, SW_SHOWNA);
  for (int id : {IDC_MAIN_CADRE, IDC_MAIN_CADRE2}) {
    HWND frame = GetDlgItem(main, id);
    ASSERT_TRUE(frame != NULL) << id;
    ShowWindow(frame, SW_SHOWNA);
    RECT w;
    GetWindowRect(frame, &w);
    // Moved to the origin 0, 0 because the window's device context below counts from the window's
    // corner, edge included, and not from the client area.
    RECT r = {0, 0, w.right - w.left, w.bottom - w.top};
    ASSERT_GT(r.right * r.bottom, 0) << id;
    const COLORREF unpainted = RGB(255, 0, 255);
    HDC dc = GetWindowDC(frame);
    HBRUSH fill = CreateSolidBrush(unpainted);
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    // RDW_FRAME includes the non-client edge, and RDW_UPDATENOW makes the painting happen before
    // the call returns; otherwise the pixels would be read too early.
    RedrawWindow(frame, NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    int left = 0;
    for (int y = 0; y < r.bottom; y++)
      for (int x = 0; x < r.right; x++) left += GetPixel(dc, x, y) == unpainted;
    ReleaseDC(frame, dc);
    EXPECT_EQ(0, left) << "frame " << id << ", " << r.right << " x " << r.bottom << " pixels";
  }
}

/* The imaging bridge: the tests' module copied as "qxBrApi.dll", ready
 * (entry 20 answers 1), and the 3D setting on. */
std::string g_bridgeDir;
// Prefixes the test's own folder, so the module is taken from there whatever the library search
// path holds. The folder must end with a separator.
HMODULE BridgeLoader(const char *file) { return Zeruda_LoadLibrary((g_bridgeDir + file).c_str()); }
int BridgeInstalled(const char *file) { return strcmp(file, "qxBrApi.dll") == 0; }
int NothingInstalled(const char *) { return 0; }
// Reads the control's own style bit. IsWindowVisible would also require visible parents and answer
// no for every button while the main window is hidden.
bool StyleVisible(HWND main, int id) { return (GetWindowLongA(GetDlgItem(main, id), GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(MainWindowTest, ImagingBridgeButtonsAndItsCommand)
{
  Install(ThreeCabinets());
  g_bridgeDir = FreshDataDir("bridge");
  ASSERT_TRUE(CopyFileA((BinDir() + "fakemodule.dll").c_str(), (g_bridgeDir + "qxBrApi.dll").c_str(), FALSE));
  // The reset must precede the two hooks below, which it would otherwise discard, and binding must
  // precede start-up so that the fake module can be prepared before the window asks it anything.
  ResetOptionalModulesState();
  GetOptionalModulesState()->loader = BridgeLoader;
  GetOptionalModulesState()->installed = BridgeInstalled;
  ASSERT_EQ(1, BindOptionalModuleTable(MODULE_IMAGING));
  HMODULE bridge = GetOptionalModulesState()->tables[MODULE_IMAGING].module;
  ASSERT_TRUE(bridge);
  // Fetched from the bound handle, since the copy under its new name is a separate module with its
  // own call log.
  FakeModuleResetFn reset = (FakeModuleResetFn)(void *)GetProcAddress(bridge, "FakeModule_Reset");
  FakeModuleCallsFn calls = (FakeModuleCallsFn)(void *)GetProcAddress(bridge, "FakeModule_Calls");
  ASSERT_TRUE(reset && calls);
  reset(1, NULL);
  // Written before start-up, which decides which of the buttons are shown.
  WriteProfileSetting("TALVOV3", "3D", "1");
  StartMainWindow();
  EXPECT_FALSE(StyleVisible(main, IDC_MAIN_RADIOS));
  for (int id : {IDC_MAIN_RADIOS2, IDC_MAIN_IMAGERIE, IDC_MAIN_3D}) EXPECT_TRUE(StyleVisible(main, id)) << id;
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  GuiSaveScreenshot(main, "main-imaging-bridge");

  /* Command 352: entry 30; a form without dossier or name hands nothing
   * over. With them, the identity (40) and the patient (50); when the bridge
   * refuses, entry 70 with 1 and "IMAGERY". */
  reset(1, NULL);
  hndl_Command(main, IDC_MAIN_IMAGERIE, 0);
  int n = 0;
  const FakeModuleCall *c = calls(&n);
  ASSERT_EQ(1, n);
  EXPECT_EQ(30, c[0].ordinal);
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  ASSERT_TRUE(form);
  SetDlgItemTextA(form, IDC_FICHE_DOSSIER, "12");
  SetDlgItemTextA(form, IDC_FICHE_NOM, "MARTIN");
  // Also empties the call log: the count of 4 below covers this command alone, without the single
  // call of the previous one. The list pointer and the count are fetched again afterwards.
  reset(0, NULL);
  hndl_Command(main, IDC_MAIN_IMAGERIE, 0);
  c = calls(&n);
  ASSERT_EQ(4, n);
  EXPECT_EQ(30, c[0].ordinal);
  EXPECT_EQ(40, c[1].ordinal);
  EXPECT_EQ(50, c[2].ordinal);
  EXPECT_EQ(70, c[3].ordinal);
  EXPECT_EQ(1, (int32_t)c[3].args[0]);
  EXPECT_STREQ("IMAGERY", (const char *)c[3].args[1]);

  /* Without the bridge the command does nothing and nothing is loaded. */
  ResetOptionalModulesState();
  GetOptionalModulesState()->installed = NothingInstalled;
  hndl_Command(main, IDC_MAIN_IMAGERIE, 0);
  // The reset left the table empty, so slots that are still null show that the command did not
  // bind the module.
  EXPECT_FALSE(GetOptionalModulesState()->tables[MODULE_IMAGING].slots);
  ResetOptionalModulesState();
}

/* Without the bridge the X-ray button stays. */
TEST_F(MainWindowTest, WithoutTheImagingBridgeTheXrayButtonStays)
{
  Install(ThreeCabinets());
  ResetOptionalModulesState();
  GetOptionalModulesState()->installed = NothingInstalled;
  // The 3D setting is on as in the previous test, so the missing bridge alone accounts for the
  // hidden buttons.
  WriteProfileSetting("TALVOV3", "3D", "1");
  StartMainWindow();
  EXPECT_TRUE(StyleVisible(main, IDC_MAIN_RADIOS));
  for (int id : {IDC_MAIN_RADIOS2, IDC_MAIN_IMAGERIE, IDC_MAIN_3D}) EXPECT_FALSE(StyleVisible(main, id)) << id;
  ResetOptionalModulesState();
}

/* The manager's status reports drive the real contact page of the form. */
TEST_F(MainWindowTest, OnlineAgendaStatusOnTheContactPage)
{
  Install(ThreeCabinets());
  // Comes before start-up because the main window registers its status callback there, and the
  // reports below need it.
  ResetTalvoStatusState();
  StartMainWindow();
  HWND page = FichePage(GetAppHandles()->hPanes[APP_PANE_FICHE], IDC_FICHE_PAGE_CONTACT);
  ASSERT_TRUE(page) << "the contact page exists when the main window registers the callback";
  SetAgendaEnLigneDisponible(1);
  // Repeated reports of status 1 are counted: the first three return 1, 2 and 3, with the waiting
  // mark shown after the first. The fourth gives up, turning the online agenda's availability to 0
  // and hiding the mark.
  EXPECT_EQ(1, Qxnet_PlayStatus(1));
  EXPECT_TRUE(StyleVisible(page, IDC_CONTACT_EN_LIGNE_ATTENTE));
  EXPECT_FALSE(StyleVisible(page, IDC_CONTACT_EN_LIGNE_ON));
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  GuiSaveScreenshot(main, "main-online-agenda-retry");
  EXPECT_EQ(2, Qxnet_PlayStatus(1));
  EXPECT_EQ(3, Qxnet_PlayStatus(1));
  Qxnet_PlayStatus(1);
  EXPECT_EQ(0, AgendaEnLigneDisponible());
  EXPECT_FALSE(StyleVisible(page, IDC_CONTACT_EN_LIGNE_ATTENTE));
  // The availability is shared by the whole program, so the value set at the start of the test is
  // put back before the counter is reset.
  SetAgendaEnLigneDisponible(1);
  ResetTalvoStatusState();
}

}  // namespace
