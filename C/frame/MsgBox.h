/* Questions, warnings and the wait window: every box takes a string id of the
 * resource library, closes the wait window first and is titled with the
 * product caption. Results: 1 Yes/OK, 0 No, or the Windows button code.
 * Boxes go through the maker's message box (qx_msgex), so tests answer them
 * with its script. */
#ifndef FRAME_MSGBOX_H
#define FRAME_MSGBOX_H

#include <windows.h>

int AskQuestionId(HWND parent, UINT stringId, int defaultNo); /* 1 Yes, else 0; 0 without a box when the string is missing */
int AskYesNoCancelId(HWND parent, UINT stringId);             /* button code; 2 when the string is missing */
int ShowMessageId(HWND parent, UINT stringId);                /* 1; 0 when the string is missing */
int AskOkCancel(HWND parent, const char *text);               /* 1 OK, else 0 */
int MessageIdAvecTitre(HWND owner, UINT stringId, UINT flags);/* button code */
/* A box of an already formatted text, after the wait window is closed: with
 * the product caption, or titled "Talvo" as MessageIdAvecTitre. Button code. */
int MessageTexte(HWND owner, const char *text, UINT flags);
int MessageTexteAvecTitre(HWND owner, const char *text, UINT flags);
/* The same boxes of string `stringId` (empty when it is missing). */
int MessageTexteId(HWND owner, UINT stringId, UINT flags);
int MessageTexteIdAvecTitre(HWND owner, UINT stringId, UINT flags);
/* A box of string `textId` (up to 1023 bytes) titled with string
 * `titleId`, after the wait window is closed. Button code; 0 without a box
 * when the text is missing. */
int MessageIdTitreId(HWND owner, UINT textId, UINT titleId, UINT flags);
int MapMessageBoxResult(int code);                            /* 1..6 unchanged, else 7 */
int ShowWaitWindow(HWND parent, int show, const char *textOrPicture); /* 1 */
LRESULT CALLBACK WaitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

/* The managed-service manager's part in the Yes/No question: when its query
 * (slot 89) answers nonzero, AskQuestionId shows the manager's box (slot 13)
 * instead of its own. The manager is the process's (GetTalvoManager of
 * qxnet) unless one was set here: tests set a fake. */
struct MsgBoxManager {
  void *self;
  int (*handlesQuestions)(void *self);                         /* slot 89 */
  int (*messageBox)(void *self, HWND parent, const char *title, const char *text,
                    int buttons, int icon, int defaultButton); /* slot 13: a button code */
};

/* State of the message boxes (one per process). */
struct MsgBoxState {
  HWND waitWindow;           /* the wait window, null when none */
  MsgBoxManager manager;     /* set by a test; all null: the process's own */
};
MsgBoxState *GetMsgBoxState(void);
void ResetMsgBoxState(void);   /* closes the wait window, forgets a manager that was set */
void SetMsgBoxManager(const MsgBoxManager *manager); /* null: the process's own again */

/* The window class of the wait window. */
extern const char WaitWindowClass[];

/* ---- Choice boxes (MsgBoxChoix.cpp) ---- */

/* A box of the message-box library with the buttons of string `boutonsId`
 * (texts separated by "\r\n", at most three), titled with the product
 * caption, with the icon of `icon` (MB_ICONQUESTION, ...), after the wait
 * window is closed; the first button is the default one. Answers 1, 2 or 3
 * for the button pressed, 0 when the box is closed otherwise or the string
 * is missing. */
int AskChoix(HWND parent, const char *text, UINT boutonsId, UINT icon);

#endif
