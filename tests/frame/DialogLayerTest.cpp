/* The dialog layer's entry points: creation by number, modal results, the
 * ActiveX container's one-time set-up, ActiveDialog around modal dialogs. */
#include <gtest/gtest.h>

#include <thread>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

/* A dialog procedure as the program writes them: OK ends with 1, Cancel with 2. */
INT_PTR CALLBACK FormProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    SetDlgItemTextA(dlg, IDC_TEST_NOM, (const char *)lp);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
      EndDialog(dlg, LOWORD(wp));
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int g_axInits;
int AxInitFails(HINSTANCE) { g_axInits++; return 0; }
int AxInitWorks(HINSTANCE) { g_axInits++; return 1; }

class DialogLayerTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    ResetDialogLayerState();
    GetFrameState()->activeDialog = NULL;
    g_axInits = 0;
  }
  void TearDown() override
  {
    ResetDialogLayerState();
    ScriptedTest::TearDown();
  }
};

}  // namespace

TEST_F(DialogLayerTest, CreateModelessDialogBuildsTheTemplateByNumber)
{
  HWND dlg = CreateModelessDialog(NULL, IDD_TEST_FORM, NULL, FormProc);
  ASSERT_TRUE(dlg != NULL);
  EXPECT_TRUE(GetDlgItem(dlg, IDC_TEST_NOM) != NULL);
  EXPECT_TRUE(GetDlgItem(dlg, IDC_TEST_SAISIE) != NULL) << "the controls library's classes are registered";
  EXPECT_EQ("Fiche d'essai", GuiText(dlg, 0));
  DestroyWindow(dlg);

  HWND withParam = CreateModelessDialogParam(NULL, IDD_TEST_FORM, NULL, FormProc, (LPARAM) "Durand");
  ASSERT_TRUE(withParam != NULL);
  EXPECT_EQ("Durand", GuiText(withParam, IDC_TEST_NOM));
  DestroyWindow(withParam);

  EXPECT_TRUE(CreateModelessDialog(NULL, IDS_TEST_MISSING, NULL, FormProc) == NULL);
}

TEST_F(DialogLayerTest, WithoutTheResourceLibraryNothingIsCreated)
{
  AppHandlesT *app = GetAppHandles();
  HINSTANCE saved = app->hResInst;
  app->hResInst = NULL;
  EXPECT_TRUE(CreateModelessDialog(NULL, IDD_TEST_FORM, NULL, FormProc) == NULL);
  EXPECT_EQ(0, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc));
  EXPECT_EQ(0, ModalAxDialog(NULL, IDD_TEST_FORM, NULL, FormProc, 0));
  EXPECT_EQ(0, RunModalDialog(NULL, FormProc, IDD_TEST_FORM, NULL, 0));
  app->hResInst = saved;
  EXPECT_TRUE(DialogScript_Opened().empty());
}

TEST_F(DialogLayerTest, EachModalEntryRunsTheDialogAndAnswersItsResult)
{
  /* The act sees the real dialog, initialised with the caller's parameter. */
  std::string seen;
  DialogScript_Expect(IDD_TEST_FORM, [&](HWND dlg) {
    seen = GuiText(dlg, IDC_TEST_NOM);
    EXPECT_EQ(1, GuiClick(dlg, IDOK));
  }, 99);
  EXPECT_EQ(IDOK, ModalAxDialog(NULL, IDD_TEST_FORM, NULL, FormProc, (LPARAM) "Hélène"));
  EXPECT_EQ("H\xE9l\xE8ne", seen);

  DialogScript_Expect(IDD_TEST_FORM, [](HWND dlg) { GuiClick(dlg, IDCANCEL); }, 99);
  EXPECT_EQ(IDCANCEL, RunModalDialog(NULL, FormProc, IDD_TEST_FORM, NULL, (LPARAM) ""));

  /* A dialog that stays open after the act is ended with the scripted answer. */
  DialogScript_Expect(IDD_TEST_FORM, DialogScriptAct(), 42);
  EXPECT_EQ(42, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc));

  std::vector<UINT> expected = {IDD_TEST_FORM, IDD_TEST_FORM, IDD_TEST_FORM};
  EXPECT_EQ(expected, DialogScript_Opened());
}

TEST_F(DialogLayerTest, ActiveDialogWhileActiveAndNullAfterEveryModalDialog)
{
  HWND during = NULL, dialog = NULL;
  auto act = [&](HWND dlg) {
    dialog = dlg;
    during = ActiveDialog();
  };
  DialogScript_Expect(IDD_TEST_FORM, act, IDOK);
  RunModalDialog(NULL, FormProc, IDD_TEST_FORM, NULL, (LPARAM) "");
  EXPECT_EQ(dialog, during) << "CommonDialogProc records the dialog on WM_ACTIVATE";
  EXPECT_TRUE(ActiveDialog() == NULL);

  DialogScript_Expect(IDD_TEST_FORM, act, IDOK);
  ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc);
  EXPECT_EQ(dialog, during);
  EXPECT_TRUE(ActiveDialog() == NULL);

  DialogScript_Expect(IDD_TEST_FORM, act, IDOK);
  ModalAxDialog(NULL, IDD_TEST_FORM, NULL, FormProc, (LPARAM) "");
  EXPECT_EQ(dialog, during);
  EXPECT_TRUE(ActiveDialog() == NULL);
}

/* When a dialog closes or loses the activation, the system may hand the
 * activation to another program's window, and the dialog's WM_ACTIVATE then
 * names that window (seen with the tests of two programs on one display). A
 * window of another thread stands for it here: it is never recorded as the
 * program's active dialog. */
TEST_F(DialogLayerTest, AWindowOfAnotherProgramTakingTheActivationIsNotRecorded)
{
  HANDLE up = CreateEventA(NULL, TRUE, FALSE, NULL);
  HWND foreign = NULL;
  DWORD foreignThread = 0;
  std::thread other([&] {
    foreign = CreateWindowExA(0, "STATIC", "autre programme", WS_POPUP, 0, 0, 60, 60, NULL, NULL, NULL, NULL);
    foreignThread = GetCurrentThreadId();
    SetEvent(up);
    MSG m;
    while (GetMessageA(&m, NULL, 0, 0) > 0) DispatchMessageA(&m);
    if (foreign) DestroyWindow(foreign);
  });
  WaitForSingleObject(up, 5000);
  HWND a = GuiOpenDialog(IDD_TEST_FORM);
  HWND whileActive = NULL, afterwards = NULL;
  if (a && foreign) {
    CommonDialogProc(a, WM_ACTIVATE, WA_ACTIVE, 0);
    whileActive = ActiveDialog();
    CommonDialogProc(a, WM_ACTIVATE, WA_INACTIVE, (LPARAM)foreign);
    afterwards = ActiveDialog();
  }
  GuiClose(a);
  PostThreadMessageA(foreignThread, WM_QUIT, 0, 0);
  other.join();
  CloseHandle(up);
  ASSERT_TRUE(foreign != NULL && a != NULL);
  EXPECT_EQ(a, whileActive);
  EXPECT_TRUE(afterwards == NULL) << "another program's window is not one of the program's dialogs";
}

TEST_F(DialogLayerTest, AModelessDialogIsTheActiveDialogUntilAnotherWindowIsActivated)
{
  HWND a = GuiOpenDialog(IDD_TEST_FORM);
  ASSERT_TRUE(a != NULL);
  SetActiveWindow(a);
  GuiPump();
  EXPECT_EQ(a, ActiveDialog());
  HWND b = GuiOpenDialog(IDD_TEST_SIZEABLE);
  SetActiveWindow(b);
  GuiPump();
  EXPECT_EQ(b, ActiveDialog()) << "the window being activated is recorded";
  GuiClose(b);
  GuiClose(a);
}

TEST_F(DialogLayerTest, AModalDialogThatCannotBeCreatedCountsAsCancelled)
{
  DialogScript_Expect(IDS_TEST_MISSING, DialogScriptAct(), IDOK);
  EXPECT_EQ(0, ModalDialog(NULL, IDS_TEST_MISSING, NULL, FormProc));
}

TEST_F(DialogLayerTest, RunModalDialogWithoutAProcedureShowsNothing)
{
  GetFrameState()->activeDialog = (HWND)1;
  EXPECT_EQ(0, RunModalDialog(NULL, NULL, IDD_TEST_FORM, NULL, 0));
  EXPECT_TRUE(DialogScript_Opened().empty());
}

TEST_F(DialogLayerTest, ActiveXContainerIsSetUpOnceAndAFailureShowsNothing)
{
  DialogLayerState *st = GetDialogLayerState();
  st->axInit = AxInitFails;
  EXPECT_EQ(DIALOG_AX_INIT_FAILED, ModalAxDialog(NULL, IDD_TEST_FORM, NULL, FormProc, 0));
  EXPECT_EQ(DIALOG_AX_INIT_FAILED, RunModalDialog(NULL, FormProc, IDD_TEST_FORM, NULL, 0));
  EXPECT_EQ(2, g_axInits) << "a failed set-up is tried again on the next call";
  EXPECT_TRUE(DialogScript_Opened().empty());

  st->axInit = AxInitWorks;
  DialogScript_Expect(IDD_TEST_FORM, DialogScriptAct(), IDOK);
  DialogScript_Expect(IDD_TEST_SIZEABLE, DialogScriptAct(), IDOK);
  ModalAxDialog(NULL, IDD_TEST_FORM, NULL, FormProc, (LPARAM) "");
  ModalAxDialog(NULL, IDD_TEST_SIZEABLE, NULL, FormProc, (LPARAM) "");
  EXPECT_EQ(3, g_axInits);
  EXPECT_EQ((UINT)IDD_TEST_SIZEABLE, st->lastModalTemplate);
  EXPECT_EQ(GetAppHandles()->hResInst, st->axResInst);
}

TEST_F(DialogLayerTest, AKeptDialogStaysOpenForInspection)
{
  HWND kept = NULL;
  DialogScript_Keep(IDD_TEST_FORM, IDOK, &kept);
  EXPECT_EQ(IDOK, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc));
  ASSERT_TRUE(kept != NULL && IsWindow(kept));
  EXPECT_TRUE(GetDlgItem(kept, IDC_TEST_LISTE) != NULL);
  DestroyWindow(kept);
}

/* The script itself: what it reports when a test's expectations are not met. */
TEST(DialogScript, ReportsUnexpectedAndUnusedSteps)
{
  LoadTestResources();
  std::string problems;
  DialogScript_Begin();
  EXPECT_EQ(0, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc)) << "an unexpected dialog is not shown";
  EXPECT_EQ(0, DialogScript_End(&problems));
  EXPECT_NE(std::string::npos, problems.find("unexpected dialog 9900"));

  DialogScript_Begin();
  DialogScript_Expect(IDD_TEST_SIZEABLE, DialogScriptAct(), IDOK);
  EXPECT_EQ(0, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc)) << "a step for another template does not fit";
  EXPECT_EQ(0, DialogScript_End(&problems));
  EXPECT_NE(std::string::npos, problems.find("unexpected dialog 9900"));
  EXPECT_NE(std::string::npos, problems.find("9901 expected"));
}

TEST(DialogScript, TheGuardRefusesModalDialogsOutsideAScript)
{
  LoadTestResources();
  std::string problems;
  EXPECT_EQ(1, DialogScript_TakeGuardProblems(&problems));
  EXPECT_EQ(0, ModalDialog(NULL, IDD_TEST_FORM, NULL, FormProc));
  EXPECT_EQ(0, DialogScript_TakeGuardProblems(&problems)) << "the refused dialog is reported";
  EXPECT_NE(std::string::npos, problems.find("9900"));
}
