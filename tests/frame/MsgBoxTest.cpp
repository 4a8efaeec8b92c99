/* Questions and messages from string ids: texts as CP1252 bytes, flags,
 * answers, missing strings, the managed-service manager's path, and the
 * wait window closed before every box. */
#include <gtest/gtest.h>

#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "res/FrameIds.h"
#include "res/MainIds.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

/* The test strings, byte by byte as CP1252 (never through the compiler's conversion). */
const char kQuestion[] = "Voulez-vous supprimer la fiche de \xAB H\xE9l\xE8ne C\x9C" "ur \xBB ?";
const char kMessage[] = "Le dossier a \xE9t\xE9 archiv\xE9 ; l'\x9C" "uvre est conserv\xE9" "e.";
const char kTitre[] = "Remise \xE0 100 % : co\xFBt r\xE9gl\xE9 en \x80.";

HWND Parent(void)
{
  static HWND w = CreateWindowA("STATIC", "parent", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  return w;
}

class MsgBoxTest : public ScriptedTest {
 protected:
  void TearDown() override
  {
    ResetMsgBoxState();
    ScriptedTest::TearDown();
  }
};

/* A fake of the managed-service manager: records its box, answers a code. */
struct FakeManager {
  int handles;
  int answer;
  int calls;
  std::string title, text;
  int buttons, icon, defaultButton;
};
int FakeHandles(void *self) { return ((FakeManager *)self)->handles; }
int FakeBox(void *self, HWND, const char *title, const char *text, int buttons, int icon, int def)
{
  FakeManager *m = (FakeManager *)self;
  m->calls++;
  m->title = title;
  m->text = text;
  m->buttons = buttons;
  m->icon = icon;
  m->defaultButton = def;
  return m->answer;
}

}  // namespace

TEST_F(MsgBoxTest, EachBoxShowsItsStringWithItsFlagsAndAnswers)
{
  /* The quit question of the main window is the one shown with the exclamation icon. */
  char quit[1024];
  ASSERT_GT(LoadResString(IDS_QUITTER, quit, sizeof quit), 0);
  struct Case {
    const char *what;
    int (*show)(HWND parent);
    bool withParent;
    int answer;
    UINT flags;
    const char *text;
    int result;
  } cases[] = {
    {"question, Yes", [](HWND p) { return AskQuestionId(p, IDS_TEST_QUESTION, 0); }, true, IDYES, 292, kQuestion, 1},
    {"question, No", [](HWND p) { return AskQuestionId(p, IDS_TEST_QUESTION, 1); }, true, IDNO, 292, kQuestion, 0},
    {"question, no parent", [](HWND p) { return AskQuestionId(p, IDS_TEST_QUESTION, 0); }, false, IDYES, 8484, kQuestion, 1},
    {"quit question", [](HWND p) { return AskQuestionId(p, IDS_QUITTER, 0); }, true, IDYES, 308, quit, 1},
    {"quit question, no parent", [](HWND p) { return AskQuestionId(p, IDS_QUITTER, 0); }, false, IDNO, 8500, quit, 0},
    {"yes/no/cancel", [](HWND p) { return AskYesNoCancelId(p, IDS_TEST_QUESTION); }, true, IDNO, 291, kQuestion, IDNO},
    {"yes/no/cancel, no parent", [](HWND p) { return AskYesNoCancelId(p, IDS_TEST_QUESTION); }, false, IDCANCEL, 8483,
     kQuestion, IDCANCEL},
    {"message", [](HWND p) { return ShowMessageId(p, IDS_TEST_MESSAGE); }, true, IDOK, 48, kMessage, 1},
    {"message, no parent", [](HWND p) { return ShowMessageId(p, IDS_TEST_MESSAGE); }, false, IDOK, 8240, kMessage, 1},
    {"ok/cancel, OK", [](HWND p) { return AskOkCancel(p, kTitre); }, true, IDOK, 273, kTitre, 1},
    {"ok/cancel, Cancel", [](HWND p) { return AskOkCancel(p, kTitre); }, false, IDCANCEL, 273, kTitre, 0},
  };
  for (const Case &c : cases) {
    QxMsgScript_Answer(c.answer);
    HWND parent = c.withParent ? Parent() : NULL;
    EXPECT_EQ(c.result, c.show(parent)) << c.what;
    const QxMsgShown *box = GuiLastBox();
    ASSERT_TRUE(box != NULL) << c.what;
    EXPECT_EQ(std::string(c.text), box->text) << c.what;
    EXPECT_EQ(c.flags, box->flags) << c.what;
    EXPECT_EQ(std::string(ProductCaption), box->title) << c.what;
    EXPECT_EQ(parent, box->parent) << c.what;
  }
  EXPECT_EQ(sizeof cases / sizeof cases[0], QxMsgScript_Shown().size());
}

TEST_F(MsgBoxTest, AMissingStringShowsNothing)
{
  EXPECT_EQ(0, AskQuestionId(NULL, IDS_TEST_MISSING, 0));
  EXPECT_EQ(IDCANCEL, AskYesNoCancelId(NULL, IDS_TEST_MISSING));
  EXPECT_EQ(0, ShowMessageId(NULL, IDS_TEST_MISSING));
  EXPECT_TRUE(QxMsgScript_Shown().empty());
}

TEST_F(MsgBoxTest, MessageIdAvecTitreTakesTheCallersFlagsAndNamesTalvo)
{
  QxMsgScript_Answer(IDRETRY);
  EXPECT_EQ(IDRETRY, MessageIdAvecTitre(Parent(), IDS_TEST_TITRE, MB_RETRYCANCEL | MB_ICONHAND));
  EXPECT_EQ(std::string(kTitre), GuiLastBox()->text) << "a percent sign is shown as it stands";
  EXPECT_EQ("Talvo", GuiLastBox()->title);
  EXPECT_EQ((UINT)(MB_RETRYCANCEL | MB_ICONHAND), GuiLastBox()->flags);

  /* A missing string still shows the box, empty. */
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(IDOK, MessageIdAvecTitre(NULL, IDS_TEST_MISSING, MB_OK));
  EXPECT_EQ("", GuiLastBox()->text);
}

TEST_F(MsgBoxTest, MessageIdAvecTitreLeavesTheWaitWindowOpen)
{
  ShowWaitWindow(NULL, 1, "Traitement en cours");
  ASSERT_TRUE(GetMsgBoxState()->waitWindow != NULL);
  QxMsgScript_Answer(IDOK);
  MessageIdAvecTitre(NULL, IDS_TEST_TITRE, MB_OK);
  EXPECT_TRUE(IsWindow(GetMsgBoxState()->waitWindow));
}

TEST_F(MsgBoxTest, EveryOtherBoxClosesTheWaitWindowFirst)
{
  struct Case { int (*box)(void); bool shows; } cases[] = {
    {[] { return AskQuestionId(NULL, IDS_TEST_QUESTION, 0); }, true},
    {[] { return AskYesNoCancelId(NULL, IDS_TEST_QUESTION); }, true},
    {[] { return ShowMessageId(NULL, IDS_TEST_MESSAGE); }, true},
    {[] { return AskOkCancel(NULL, "Continuer ?"); }, true},
    {[] { return AskQuestionId(NULL, IDS_TEST_MISSING, 0); }, false},  /* even without a box */
  };
  for (const Case &c : cases) {
    ShowWaitWindow(NULL, 1, "Traitement en cours");
    HWND wait = GetMsgBoxState()->waitWindow;
    ASSERT_TRUE(wait != NULL);
    if (c.shows) QxMsgScript_Answer(IDOK);
    c.box();
    EXPECT_FALSE(IsWindow(wait));
    EXPECT_TRUE(GetMsgBoxState()->waitWindow == NULL);
  }
}

TEST_F(MsgBoxTest, TheManagerAsksTheQuestionWhenItHandlesQuestions)
{
  FakeManager fake = {1, IDYES, 0, "", "", 0, 0, 0};
  MsgBoxManager m = {&fake, FakeHandles, FakeBox};
  SetMsgBoxManager(&m);

  EXPECT_EQ(1, AskQuestionId(NULL, IDS_TEST_QUESTION, 0));
  EXPECT_EQ(1, fake.calls);
  EXPECT_EQ("Talvo", fake.title);
  EXPECT_EQ(std::string(kQuestion), fake.text);
  EXPECT_EQ(4, fake.buttons);
  EXPECT_EQ(2, fake.icon);
  EXPECT_EQ(IDYES, fake.defaultButton);

  /* The default-No flag is its low byte; an answer outside 1..6 counts as No. */
  fake.answer = 99;
  EXPECT_EQ(0, AskQuestionId(NULL, IDS_TEST_QUESTION, 0x101));
  EXPECT_EQ(IDNO, fake.defaultButton);
  AskQuestionId(NULL, IDS_TEST_QUESTION, 0x100);
  EXPECT_EQ(IDYES, fake.defaultButton);
  EXPECT_TRUE(QxMsgScript_Shown().empty()) << "the program's own box is not shown";

  /* A manager that leaves questions to the program: the program's box. */
  fake.handles = 0;
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, AskQuestionId(NULL, IDS_TEST_QUESTION, 1));
  EXPECT_EQ(3, fake.calls);
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
}

TEST(MapMessageBoxResult, KeepsOneToSixAndMakesTheRestNo)
{
  struct Case { int code, mapped; } cases[] = {{1, 1}, {2, 2}, {6, 6}, {0, 7}, {7, 7}, {8, 7}, {-1, 7}, {65535, 7}};
  for (const Case &c : cases) EXPECT_EQ(c.mapped, MapMessageBoxResult(c.code)) << c.code;
}

TEST(QxMsgScript, ReportsUnexpectedBoxesAndUnusedAnswers)
{
  std::string problems;
  QxMsgScript_Begin();
  EXPECT_EQ(IDCANCEL, QxMsg_Box(NULL, "Surprise", "T", MB_OK, 0));
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(IDYES, QxMsg_Box(NULL, "Attendue", "T", MB_YESNO, 0));
  EXPECT_EQ(0, QxMsgScript_End(&problems));
  EXPECT_NE(std::string::npos, problems.find("unexpected box: Surprise"));
  EXPECT_NE(std::string::npos, problems.find("1 answer(s) left unused"));
}

TEST(QxMsgScript, TheGuardRefusesBoxesOutsideAScript)
{
  std::string problems;
  EXPECT_EQ(IDCANCEL, QxMsg_Box(NULL, "Hors script", "T", MB_OK, 0));
  EXPECT_EQ(0, QxMsgScript_TakeGuardProblems(&problems));
  EXPECT_NE(std::string::npos, problems.find("Hors script"));
}
