/* Questions, warnings and the wait window: every box takes a string id of the
 * resource library, closes the wait window first and is titled with the
 * product caption. Results: 1 Yes/OK, 0 No, or the Windows button code. */
#ifndef FRAME_MSGBOX_H
#define FRAME_MSGBOX_H

#include <windows.h>

int AskQuestionId(HWND parent, UINT stringId, int defaultNo); /* 1 Yes, else 0; 0 without a box when the string is missing */
int AskYesNoCancelId(HWND parent, UINT stringId);             /* button code; 2 when the string is missing */
int ShowMessageId(HWND parent, UINT stringId);                /* 1; 0 when the string is missing */
int AskOkCancel(HWND parent, const char *text);               /* 1 OK, else 0 */
int MessageIdAvecTitre(HWND owner, UINT stringId, UINT flags);/* button code */
int MapMessageBoxResult(int code);                            /* 1..6 unchanged, else 7 */
int ShowWaitWindow(HWND parent, int show, const char *textOrPicture); /* 1 */
LRESULT CALLBACK WaitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

#endif
