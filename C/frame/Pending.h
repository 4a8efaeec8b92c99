/* The one marker for a function that a later part of the system defines but
 * that earlier code must already call. Such a function is declared in the
 * header of the subsystem that will own it, and its temporary body is
 *
 *     int RadioModuleInit(void) { return TALVO_PENDING("RadioModuleInit"); }
 *
 * TALVO_PENDING logs "<name> : not built yet" at warning level once per name
 * and answers 0 (failure), so nothing mistakes it for done.
 *
 * A placeholder reached by several callers that an argument tells apart (the
 * command dispatch, a module entry taking a practice, a message handler)
 * names that argument too:
 *
 *     LRESULT hndl_Command(HWND, WPARAM wp, LPARAM) { return TALVO_PENDING_ARG("hndl_Command", LOWORD(wp)); }
 *
 * logs "hndl_Command(1201) : not built yet" once per distinct argument (a
 * number or a text) and answers 0 as well.
 *
 * A dialog procedure not built yet hands its messages to
 *
 *     INT_PTR CALLBACK PageX_DlgProc(HWND, UINT msg, WPARAM wp, LPARAM) { return TALVO_PENDING_DIALOG("PageX_DlgProc", msg, wp); }
 *
 * which logs its name once and each button clicked in it once
 * ("PageX_DlgProc(353) : not built yet"), so that a click on one of its
 * buttons is never silent; it answers FALSE (the message not handled).
 * `grep -rn TALVO_PENDING C CX` lists every one still waiting. */
#ifndef FRAME_PENDING_H
#define FRAME_PENDING_H

int TalvoPendingCall(const char *name);
int TalvoPendingCallArg(const char *name, long long arg);
int TalvoPendingCallArg(const char *name, const char *arg);
#define TALVO_PENDING(name) TalvoPendingCall(name)
/* Tests: forgets what was logged, so that the next call of each logs again. */
void ResetTalvoPending(void);
#define TALVO_PENDING_ARG(name, arg) TalvoPendingCallArg(name, arg)
int TalvoPendingDialog(const char *name, unsigned msg, unsigned long long wp);
#define TALVO_PENDING_DIALOG(name, msg, wp) TalvoPendingDialog(name, msg, wp)

#endif
