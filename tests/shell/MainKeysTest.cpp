/* The main window's keys, typed for real: key messages posted to the real
 * main window and taken through the message loop's own routing (with the
 * main window's accelerator table), the Ctrl state set on the thread's
 * keyboard. What the tests see is what the keys post: the commands to the
 * main window and the button states; the commands themselves are not run. */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/shell/Commands.h"
#include "C/shell/MainKeys.h"
#include "C/shell/MessageLoop.h"
#include "C/patients/PatientsState.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

/* What reached the queue: a command (or WM_CLOSE, WM_SYSCHAR) to the main
 * window, or a button state. */
struct Seen {
  UINT msg;
  int id;        /* command, control id of the button, or the character */
  WPARAM value;  /* BM_SETSTATE's state, WM_SYSCHAR's lParam */
  bool operator==(const Seen &o) const { return msg == o.msg && id == o.id && value == o.value; }
};

std::ostream &operator<<(std::ostream &os, const Seen &s)
{
  return os << "{" << s.msg << ", " << s.id << ", " << (unsigned long long)s.value << "}";
}

Seen Command(int id) { return {WM_COMMAND, id, 0}; }
Seen Pressed(int id) { return {BM_SETSTATE, id, 1}; }
Seen Released(int id) { return {BM_SETSTATE, id, 0}; }
std::vector<Seen> Press(int id) { return {Pressed(id), Command(id), Released(id)}; }

std::vector<std::string> g_actions;
int RecordTab(BOOL next)
{
  g_actions.push_back(next ? "tab next" : "tab previous");
  return 1;
}
void RecordShow(int mode) { g_actions.push_back("cartes show " + std::to_string(mode)); }
void RecordRefresh(int flag) { g_actions.push_back("cartes refresh " + std::to_string(flag)); }
const MainKeyActions kRecorder = {RecordTab, RecordShow, RecordRefresh};

class MainKeysTest : public PracticesTest {
 protected:
  HACCEL accelerators = NULL;

  void SetUp() override
  {
    PracticesTest::SetUp();
    g_actions.clear();
    SetMainKeyActions(&kRecorder);
    Install(ThreeCabinets());
    StartMainWindow();
    ShowWindow(main, SW_SHOWNA);  /* a hidden window's buttons cannot be clicked */
    SetFocus(main);
    accelerators = LoadAcceleratorsA(GetAppHandles()->hResInst, MAKEINTRESOURCEA(IDR_ACCEL_MAIN));
    Drain();
  }
  void TearDown() override
  {
    SetCtrl(false);
    SetMainKeyActions(NULL);
    PracticesTest::TearDown();
  }

  static void SetCtrl(bool down)
  {
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE state = down ? 0x80 : 0;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = state;
    SetKeyboardState(keys);
  }

  /* Runs the queue through the message loop's routing and answers what
   * reached the main window and its buttons; the commands, the close and the
   * menu-bar opening are noted and not run. */
  std::vector<Seen> Drain()
  {
    std::vector<Seen> seen;
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      if (m.message == BM_SETSTATE && GetParent(m.hwnd) == main) {
        seen.push_back({BM_SETSTATE, GetDlgCtrlID(m.hwnd), m.wParam});
        continue;
      }
      if (m.hwnd == main && (m.message == WM_COMMAND || m.message == WM_CLOSE || m.message == WM_SYSCHAR)) {
        seen.push_back({m.message, m.message == WM_CLOSE ? 0 : (int)LOWORD(m.wParam),
                        m.message == WM_SYSCHAR ? (WPARAM)m.lParam : 0});
        continue;
      }
      if (m.message == WM_QUIT) continue;
      Route(&m);
    }
    return seen;
  }

  /* One message through the loop's routing, with the main window's accelerators. */
  void Route(MSG *m)
  {
    LoopContext ctx;
    CurrentLoopContext(&ctx);
    ctx.accelerators = accelerators;
    RouteLoopMessage(m, &ctx);
  }

  /* A key pressed and released, as the keyboard sends it, on the main
   * window or on the window given. */
  static void PostKey(HWND target, UINT vk)
  {
    LPARAM scan = (LPARAM)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16;
    PostMessageA(target, WM_KEYDOWN, vk, scan | 1);
    PostMessageA(target, WM_KEYUP, vk, scan | 1 | (1u << 30) | (1u << 31));
  }
  std::vector<Seen> Type(UINT vk, bool ctrl)
  {
    SetCtrl(ctrl);
    PostKey(main, vk);
    std::vector<Seen> seen = Drain();
    SetCtrl(false);
    return seen;
  }
};

/* Without the commands 0 that characters mapping to nothing post. */
std::vector<Seen> Commands(const std::vector<Seen> &seen)
{
  std::vector<Seen> out;
  for (const Seen &s : seen)
    if (!(s.msg == WM_COMMAND && s.id == 0)) out.push_back(s);
  return out;
}

struct KeyCase {
  const char *what;
  UINT vk;
  bool ctrl;
  std::vector<Seen> expected;
};

/* Letters and control characters (OnMainChar): a usable button is pressed,
 * any other command posted. */
TEST_F(MainKeysTest, CharactersPostTheirCommandOrPressTheirButton)
{
  const KeyCase cases[] = {
      {"C", 'C', false, Press(IDC_MAIN_PATIENT)},
      {"Enter", VK_RETURN, false, Press(IDC_MAIN_PATIENT)},
      {"N", 'N', false, Press(IDC_MAIN_NOUVEAU)},
      {"Ctrl+N", 'N', true, Press(IDC_MAIN_NOUVEAU)},
      {"A", 'A', false, Press(IDC_MAIN_AGENDA)},
      {"D", 'D', false, Press(IDC_MAIN_DEVIS)},
      {"M", 'M', false, Press(IDC_MAIN_FAMILLE)},
      {"O", 'O', false, Press(IDC_MAIN_ORDO)},
      {"T", 'T', false, Press(IDC_MAIN_ANTECEDENTS)},
      {"E, Nouveau enabled", 'E', false, Press(IDC_MAIN_IMPRIMER)},
      {"K", 'K', false, {Command(IDM_STOCK)}},
      {"Ctrl+K", 'K', true, {Command(IDM_STOCK)}},
      {"P", 'P', false, {Command(IDM_TELETRANSMISSION_P)}},
      {"S", 'S', false, {Command(IDM_ECHEANCIER)}},
      {"Ctrl+A", 'A', true, {Command(IDM_DROITS_EN_LIGNE)}},
      {"Ctrl+F", 'F', true, {Command(IDM_CLOTURER_TRAITEMENT)}},
      {"Ctrl+H", 'H', true, {Command(IDM_FACTURE_PATIENT)}},
      {"Ctrl+P", 'P', true, {Command(IDM_COMMANDES)}},
      {"Ctrl+R", 'R', true, {Command(IDM_LISTE_RDV)}},
      {"Ctrl+S", 'S', true, {Command(IDM_STERILISATION)}},
      {"Ctrl+T", 'T', true, {Command(IDM_ENVOYER_SMS)}},
      {"Ctrl+U", 'U', true, {Command(IDM_RECU_HONORAIRES)}},
      /* the practice buttons of the caption strip */
      {"1", '1', false, Press(IDM_CABINET_BASE + 1)},
      {"3", '3', false, Press(IDM_CABINET_BASE + 3)},
      {"4 with three practices", '4', false, {}},
      {"9", '9', false, {}},
      {"L maps to nothing", 'L', false, {}},
      {"Ctrl+Q", 'Q', true, {{WM_CLOSE, 0, 0}}},
      {"B opens the menu bar", 'B', false, {{WM_SYSCHAR, 'b', (WPARAM)1 << 29}}},
      {"I", 'I', false, {{WM_SYSCHAR, 'i', (WPARAM)1 << 29}}},
      /* Backspace is character 8 too, but it is not Ctrl+H: no invoice printed. */
      {"Backspace", VK_BACK, false, {}},
  };
  for (const KeyCase &c : cases) EXPECT_EQ(c.expected, Commands(Type(c.vk, c.ctrl))) << c.what;
}

/* Function and editing keys (OnMainKeyDown). Esc also types character 27,
 * which only gives the focus back. */
TEST_F(MainKeysTest, KeysPressTheirButton)
{
  const KeyCase cases[] = {
      {"Page Up", VK_PRIOR, false, {Command(IDM_PATIENT_PRECEDENT)}},
      {"Ctrl+Page Up", VK_PRIOR, true, {Command(IDM_RDV_PRECEDENT)}},
      {"Page Down", VK_NEXT, false, {Command(IDM_PATIENT_SUIVANT)}},
      {"Ctrl+Page Down", VK_NEXT, true, {Command(IDM_RDV_SUIVANT)}},
      {"Insert", VK_INSERT, false, Press(IDC_MAIN_NOUVEAU)},
      {"Ctrl+Insert", VK_INSERT, true, Press(IDC_MAIN_NOUVEAU)},
      {"Esc", VK_ESCAPE, false, Press(IDC_MAIN_ANNULER)},
      {"F2", VK_F2, false, Press(IDM_SITUATION_PATIENT)}, /* control 114, the frame, gets the state */
      {"F3", VK_F3, false, Press(IDC_MAIN_OBSERV)},
      {"F4", VK_F4, false, Press(IDC_MAIN_SCHEMA)},
      {"F5", VK_F5, false, Press(IDC_MAIN_RADIOS)},
      {"Ctrl+F5", VK_F5, true, {Command(IDM_IMAGERIE_EXTERNE)}},
      {"F6", VK_F6, false, Press(IDC_MAIN_HISTO)},
      {"F7", VK_F7, false, Press(IDC_MAIN_MODIFIER)},
      {"Ctrl+F7", VK_F7, true, Press(IDC_MAIN_MODIFIER)},
      {"F8", VK_F8, false, {Command(IDM_COMPTABILITE)}},
      {"F9", VK_F9, false, Press(IDM_LETTRES)}, /* control 119, the frame, gets the state */
      {"F11", VK_F11, false, {Command(IDM_STOCK)}},
      {"F12", VK_F12, false, Press(IDM_LECTURE_CARTE)},
  };
  for (const KeyCase &c : cases) EXPECT_EQ(c.expected, Commands(Type(c.vk, c.ctrl))) << c.what;
}

TEST_F(MainKeysTest, KeysWithoutCommandsAct)
{
  const struct {
    UINT vk;
    bool ctrl;
    const char *action;
  } cases[] = {
      {VK_BACK, false, "tab previous"}, {VK_LEFT, false, "tab previous"}, {VK_LEFT, true, "tab previous"},
      {VK_TAB, false, "tab next"},      {VK_RIGHT, false, "tab next"},    {VK_HOME, false, "cartes show 1"},
      {VK_HOME, true, "cartes refresh 0"},
  };
  for (const auto &c : cases) {
    g_actions.clear();
    EXPECT_EQ(std::vector<Seen>{}, Commands(Type(c.vk, c.ctrl))) << c.action;
    EXPECT_EQ(std::vector<std::string>{c.action}, g_actions) << c.vk << (c.ctrl ? " with Ctrl" : "");
  }
  /* Delete: no patient current any more, the focus back in the main window
   * (which, a dialog, hands it to its first control). */
  SetFocus(NULL);
  EXPECT_EQ(std::vector<Seen>{}, Commands(Type(VK_DELETE, false)));
  EXPECT_EQ(0, NumPatientCourant());
  EXPECT_TRUE(GetFocus() == main || IsChild(main, GetFocus()));
}

/* "E" prints while a new patient may be begun; while the form is edited
 * ("Nouveau" disabled) it validates. */
TEST_F(MainKeysTest, EFollowsTheNewPatientButton)
{
  EnableWindow(GetDlgItem(main, IDC_MAIN_NOUVEAU), FALSE);
  EXPECT_EQ(std::vector<Seen>{Command(IDC_MAIN_VALIDER)}, Commands(Type('E', false)));
  /* While editing the form shows and enables its validate button. */
  ShowWindow(GetDlgItem(main, IDC_MAIN_VALIDER), SW_SHOWNA);
  EnableWindow(GetDlgItem(main, IDC_MAIN_VALIDER), TRUE);
  EXPECT_EQ(Press(IDC_MAIN_VALIDER), Commands(Type('E', false)));
  EnableWindow(GetDlgItem(main, IDC_MAIN_NOUVEAU), TRUE);
  EXPECT_EQ(Press(IDC_MAIN_IMPRIMER), Commands(Type('E', false)));
}

/* While a modal dialog disables the main window, no key does anything. */
TEST_F(MainKeysTest, NothingWhileTheMainWindowIsDisabled)
{
  EnableWindow(main, FALSE);
  for (UINT vk : {(UINT)'N', (UINT)'C', (UINT)VK_F9, (UINT)VK_F8, (UINT)VK_ESCAPE}) EXPECT_TRUE(Type(vk, false).empty()) << vk;
  EXPECT_TRUE(Type('Q', true).empty());
  EXPECT_TRUE(g_actions.empty());
  EXPECT_EQ(0, OnMainChar(main, 'N', 0));
  EnableWindow(main, TRUE);
}

/* A menu open: the typed letter of a button closes it (0x10000), a posted
 * command does not. */
TEST_F(MainKeysTest, MenuCharAnswers)
{
  EXPECT_EQ(0x10000, SendMessageA(main, WM_MENUCHAR, 'n', 0));
  EXPECT_EQ(0, SendMessageA(main, WM_MENUCHAR, 'k', 0));
  EXPECT_EQ(0x10000, SendMessageA(main, WM_MENUCHAR, 'u', 0));
  EXPECT_EQ(0, SendMessageA(main, WM_MENUCHAR, 17, 0));
  Drain();
}

/* The accelerator table takes no key of the two tables: each one, with and
 * without Ctrl, goes on to the main window. */
TEST_F(MainKeysTest, TheAcceleratorsTakeNoKeyOfTheTables)
{
  std::vector<UINT> keys = {VK_BACK, VK_LEFT, VK_TAB,  VK_RIGHT, VK_HOME, VK_PRIOR, VK_NEXT,
                            VK_INSERT, VK_DELETE, VK_ESCAPE, VK_RETURN, VK_F2,  VK_F3,    VK_F4,
                            VK_F5,   VK_F6,   VK_F7,  VK_F8,    VK_F9,   VK_F11,   VK_F12};
  for (const char *c = "ACDEKMNOPSTBFGIQUVHR123456789"; *c; c++) keys.push_back((UINT)*c);
  for (UINT vk : keys) {
    for (bool ctrl : {false, true}) {
      SetCtrl(ctrl);
      MSG m = {main, WM_KEYDOWN, vk, (LPARAM)(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16) | 1};
      EXPECT_EQ(0, accelerators ? TranslateAcceleratorA(main, accelerators, &m) : 0) << vk << " ctrl " << ctrl;
      Drain();
    }
  }
  SetCtrl(false);
}

/* ---- The keys the main menu shows ---- */

/* A key as a menu item shows it after its tab ("Ctrl+N", "F7", "Pg.Suiv",
 * "Ctrl+Origine", "C"), as the keyboard types it; false for a name this
 * reader does not know. */
bool ShownKey(std::string text, UINT *vk, bool *ctrl)
{
  *ctrl = text.compare(0, 5, "Ctrl+") == 0;
  if (*ctrl) text = text.substr(5);
  if (text == "Pg.Préc") *vk = VK_PRIOR;
  else if (text == "Pg.Suiv") *vk = VK_NEXT;
  else if (text == "Origine") *vk = VK_HOME;
  else if (text.size() >= 2 && text[0] == 'F' && atoi(text.c_str() + 1) >= 1 && atoi(text.c_str() + 1) <= 12)
    *vk = VK_F1 + atoi(text.c_str() + 1) - 1;
  else if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9')))
    *vk = (UINT)text[0];
  else return false;
  return true;
}

struct MenuKey {
  int id;
  std::string text, key;
};

/* Every item of the menu and its submenus whose text shows a key. */
void MenuKeys(HMENU menu, std::vector<MenuKey> &out)
{
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      MenuKeys(sub, out);
      continue;
    }
    char text[256] = "";
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    const char *tab = strchr(text, '\t');
    if (tab) out.push_back({(int)GetMenuItemID(menu, i), std::string(text, (size_t)(tab - text)), tab + 1});
  }
}

std::vector<std::pair<int, std::string>> g_commandsReached;
void RecordCommand(int id, const char *handler) { g_commandsReached.push_back({id, handler ? handler : "(unknown)"}); }

/* The shown key of each item of the main menu (as the resource library
 * gives it), typed where the keyboard sends it: on the control of the main
 * window that has the focus. Each one reaches the handler of its item's
 * command; three keys do their item's action without the dispatch, as the
 * key tables say: Ctrl+Q closes, Home and Ctrl+Home show and refresh the
 * cards read today. */
TEST_F(MainKeysTest, EveryKeyTheMenuShowsReachesItsCommand)
{
  const struct {
    int id;
    const char *action; /* what the key does instead of a command */
  } direct[] = {{IDM_QUITTER, "close"}, {IDM_CARTES_LUES, "cartes show 1"}, {IDM_ACTUALISER_CARTES, "cartes refresh 0"}};
  HMENU menu = LoadMenuA(GetAppHandles()->hResInst, IDR_MENU_TALVO);
  ASSERT_TRUE(menu != NULL);
  std::vector<MenuKey> items;
  MenuKeys(menu, items);
  DestroyMenu(menu);
  ASSERT_GE(items.size(), 30u);
  SetCommandProbe(RecordCommand);
  for (const MenuKey &item : items) {
    UINT vk = 0;
    bool ctrl = false;
    ASSERT_TRUE(ShownKey(item.key, &vk, &ctrl)) << item.text << ": no key named \"" << item.key << "\"";
    SetFocus(main);
    HWND focus = GetFocus();
    ASSERT_TRUE(focus == main || IsChild(main, focus));
    g_commandsReached.clear();
    g_actions.clear();
    SetCtrl(ctrl);
    PostKey(focus, vk);
    /* The queue run through the loop's routing; the close is noted, not run. */
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      if (m.hwnd == main && m.message == WM_CLOSE) g_actions.push_back("close");
      else if (m.message != WM_QUIT) Route(&m);
    }
    SetCtrl(false);
    std::string expected;
    for (const auto &d : direct)
      if (d.id == item.id) expected = d.action;
    if (!expected.empty()) {
      EXPECT_EQ(std::vector<std::string>{expected}, g_actions) << item.text << " (" << item.key << ")";
      continue;
    }
    std::vector<std::string> handlers;
    for (const auto &r : g_commandsReached)
      if (r.first != 0) handlers.push_back(r.second);
    ASSERT_TRUE(CommandHandlerName(item.id) != NULL) << item.text;
    EXPECT_EQ(std::vector<std::string>{CommandHandlerName(item.id)}, handlers) << item.text << " (" << item.key << ")";
  }
  SetCommandProbe(NULL);
}

/* Ctrl+Q closes the main window once the user confirms. */
TEST_F(MainKeysTest, CtrlQCloses)
{
  QxMsgScript_Answer(IDYES);
  SetCtrl(true);
  PostMessageA(main, WM_KEYDOWN, 'Q', (LPARAM)(MapVirtualKeyA('Q', MAPVK_VK_TO_VSC) << 16) | 1);
  MSG m;
  while (IsWindow(main) && PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
    if (m.hwnd == main && m.message == WM_COMMAND) continue;  /* command 0 */
    Route(&m);
  }
  SetCtrl(false);
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
