/* Message boxes: waiting for the dialog layer. */
#include "C/frame/MsgBox.h"

#include "C/frame/Pending.h"

int AskQuestionId(HWND, UINT, int) { return TALVO_PENDING("AskQuestionId"); }
int AskYesNoCancelId(HWND, UINT) { TALVO_PENDING("AskYesNoCancelId"); return IDCANCEL; }
int ShowMessageId(HWND, UINT) { return TALVO_PENDING("ShowMessageId"); }
int AskOkCancel(HWND, const char *) { return TALVO_PENDING("AskOkCancel"); }
int MessageIdAvecTitre(HWND, UINT, UINT) { TALVO_PENDING("MessageIdAvecTitre"); return IDCANCEL; }
int MapMessageBoxResult(int code) { return code >= 1 && code <= 6 ? code : 7; }
int ShowWaitWindow(HWND, int, const char *) { TALVO_PENDING("ShowWaitWindow"); return 1; }
LRESULT CALLBACK WaitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }
