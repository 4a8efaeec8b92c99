/* Questions and messages from string ids, through the maker's message box
 * or, for the Yes/No question, the managed-service manager's. */
#include "C/frame/MsgBox.h"

#include <string.h>

#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxnet/qxnet.h"

namespace {

/* Title of the boxes that name the program rather than the product caption. */
const char kTitreTalvo[] = "Talvo";

/* Without a parent a box is task-modal, so that no window of the program
 * can be used behind it. */
UINT Modality(HWND parent) { return parent ? 0 : MB_TASKMODAL; }

void CloseWaitWindow(void) { ShowWaitWindow(NULL, 0, NULL); }

/* The process's managed-service manager seen through the two slots used here. */
int ManagerHandlesQuestions(void *self) { return ((TalvoManager *)self)->HandlesQuestions() ? 1 : 0; }
int ManagerMessageBox(void *self, HWND parent, const char *title, const char *text, int buttons, int icon,
                      int defaultButton)
{
  return ((TalvoManager *)self)->MessageBoxEx(parent, title, text, buttons, icon, defaultButton);
}

/* The manager a test set, else the process's own (none when it has none). */
MsgBoxManager CurrentManager(void)
{
  const MsgBoxManager &set = GetMsgBoxState()->manager;
  if (set.handlesQuestions && set.messageBox) return set;
  MsgBoxManager m = {GetTalvoManager(), ManagerHandlesQuestions, ManagerMessageBox};
  if (!m.self) m.handlesQuestions = NULL;
  return m;
}

}  // namespace

MsgBoxState *GetMsgBoxState(void)
{
  static MsgBoxState s;
  return &s;
}

void ResetMsgBoxState(void)
{
  CloseWaitWindow();
  memset(GetMsgBoxState(), 0, sizeof(MsgBoxState));
}

void SetMsgBoxManager(const MsgBoxManager *manager)
{
  MsgBoxState *s = GetMsgBoxState();
  if (manager) s->manager = *manager;
  else memset(&s->manager, 0, sizeof s->manager);
}

int MapMessageBoxResult(int code) { return code >= 1 && code <= 6 ? code : 7; }

int AskQuestionId(HWND parent, UINT stringId, int defaultNo)
{
  CloseWaitWindow();
  char text[1024];
  if (!LoadResString(stringId, text, sizeof text)) return 0;
  MsgBoxManager m = CurrentManager();
  if (m.handlesQuestions && m.messageBox && m.handlesQuestions(m.self)) {
    /* buttons 4 (Yes/No), icon 2 (question), default 7 (No) or 6 (Yes) */
    int answer = m.messageBox(m.self, parent, kTitreTalvo, text, 4, 2, (defaultNo & 0xFF) ? 7 : 6);
    return MapMessageBoxResult(answer) == IDYES ? 1 : 0;
  }
  UINT icon = stringId == 3 ? MB_ICONEXCLAMATION : MB_ICONQUESTION;
  UINT flags = MB_YESNO | MB_DEFBUTTON2 | icon | Modality(parent);
  return QxMsg_Box(parent, text, ProductCaption, flags, 0) == IDYES ? 1 : 0;
}

int AskYesNoCancelId(HWND parent, UINT stringId)
{
  CloseWaitWindow();
  char text[512];
  if (!LoadResString(stringId, text, sizeof text)) return IDCANCEL;
  UINT flags = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 | Modality(parent);
  return QxMsg_Box(parent, text, ProductCaption, flags, 0);
}

int ShowMessageId(HWND parent, UINT stringId)
{
  CloseWaitWindow();
  char text[512];
  if (!LoadResString(stringId, text, sizeof text)) return 0;
  QxMsg_Box(parent, text, ProductCaption, MB_OK | MB_ICONEXCLAMATION | Modality(parent), 0);
  return 1;
}

int AskOkCancel(HWND parent, const char *text)
{
  CloseWaitWindow();
  UINT flags = MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2;
  return QxMsg_Box(parent, text ? text : "", ProductCaption, flags, 0) == IDOK ? 1 : 0;
}

int MessageIdAvecTitre(HWND owner, UINT stringId, UINT flags)
{
  char text[254];
  LoadResString(stringId, text, sizeof text);
  return QxMsg_Box(owner, text, kTitreTalvo, flags, 0);
}

int MessageIdTitreId(HWND owner, UINT textId, UINT titleId, UINT flags)
{
  char text[1024] = {}, title[128] = {};
  if (!LoadResString(textId, text, sizeof text) || !text[0]) return 0;
  LoadResString(titleId, title, sizeof title);
  CloseWaitWindow();
  return QxMsg_Box(owner, text, title, flags, 0);
}

int MessageTexte(HWND owner, const char *text, UINT flags)
{
  CloseWaitWindow();
  return QxMsg_Box(owner, text ? text : "", ProductCaption, flags, 0);
}

int MessageTexteAvecTitre(HWND owner, const char *text, UINT flags)
{
  CloseWaitWindow();
  return QxMsg_Box(owner, text ? text : "", kTitreTalvo, flags, 0);
}

int MessageTexteId(HWND owner, UINT stringId, UINT flags)
{
  char text[1024];
  LoadResString(stringId, text, sizeof text);
  return MessageTexte(owner, text, flags);
}

int MessageTexteIdAvecTitre(HWND owner, UINT stringId, UINT flags)
{
  char text[1024];
  LoadResString(stringId, text, sizeof text);
  return MessageTexteAvecTitre(owner, text, flags);
}
