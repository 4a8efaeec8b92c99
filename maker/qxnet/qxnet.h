/* qxnet: the maker's network library (stand-in). Its managed-service manager
 * is one process-wide object reached through GetTalvoManager; the program
 * calls it through the virtual slots named below and relies only on the
 * answers documented here.
 *
 * The stand-in answers as an installed workstation does: the service runs
 * (IsServiceRunning true), it shows its own start-up picture, and it leaves
 * questions to the program (HandlesQuestions false). */
#ifndef MAKER_QXNET_H
#define MAKER_QXNET_H

#include <windows.h>

/* The program's side of the manager: the manager calls back through it
 * (registered once at start-up). */
class TalvoManagerEvents {
 public:
  virtual ~TalvoManagerEvents() {}
  /* A database engine that cannot start on this machine. */
  virtual void OnBtrieveInitializeFailedOnThisMachine(void) = 0;
};

/* Status callback handed in slot 0: the manager tells the program its
 * connection state text (e.g. for the contact page of the patient form). */
typedef void (*TalvoStatusCallback)(HWND target, const char *status);

class TalvoManager {
 public:
  virtual ~TalvoManager() {}
  /* slot 0 */ virtual void SetStatusCallback(TalvoStatusCallback cb, HWND target) = 0;
  /* state query: true when the managed services run on this machine */
  virtual bool IsServiceRunning(void) = 0;
  /* contact call (1, 0) at start-up; answer not used */
  virtual int Contact(int mode, int flags) = 0;
  /* the manager's start-up picture window (created hidden); null when none */
  virtual HWND GetStartupPicture(int reserved) = 0;
  virtual bool ShowStartupPicture(void) = 0;
  virtual bool CloseStartupPicture(void) = 0;
  /* post-start call, made once the main window is shown */
  virtual void AfterStart(void) = 0;
  virtual void RegisterEvents(TalvoManagerEvents *sink) = 0;
  /* the manager's own services window, owned by `parent`, for `user`; a
   * modeless window the manager keeps alive itself, or null when it has
   * none to show */
  virtual HWND OpenServicesWindow(HWND parent, const char *user) = 0;
  /* slot 89: true when the manager shows the program's questions itself */
  virtual bool HandlesQuestions(void) = 0;
  /* slot 13: the manager's message box; answers a button code 1..7 */
  virtual int MessageBoxEx(HWND parent, const char *title, const char *text, int buttons, int icon,
                           int defaultButton) = 0;
  /* slot 15: the manager's own quit question; 6 = Yes */
  virtual int AskQuit(HWND mainWnd) = 0;
  /* slot 18: told that the main window closes */
  virtual void OnMainClose(void) = 0;
  /* slot 90: told that the program stops */
  virtual void OnProgramStop(void) = 0;
  /* slot 6: told that a patient was created (its number) */
  virtual void OnPatientCree(long numero) = 0;
  /* slot 7: told that a patient was updated (its number, twice) */
  virtual void OnPatientModifie(long numero, long numeroBis) = 0;
  /* slot 8: told that a patient was deleted (its number) */
  virtual void OnPatientSupprime(long numero) = 0;

  /* ---- The imaging module's slots (TalvoManagerImaging.cpp) ---- */
  /* slot 22: a notice shown for `ms` milliseconds (the stand-in records it) */
  virtual void ShowTimedNotice(const char *text, int ms);
  /* slot 47: the external acquisition modules, an array of 16-byte entries
   * (name text pointer first, icon file path fourth) the manager keeps;
   * *count receives their number. The stand-in has none: null, 0. */
  virtual const void *GetAcquisitionModules(int *count);
  /* slot 48: starts external module `name` for a patient; its answer (the
   * stand-in's: 0, nothing started) */
  virtual int StartAcquisitionModule(long patient, const char *name);
};

/* The manager of the process (never null). */
TalvoManager *GetTalvoManager(void);

/* The stand-in's record of the patient notifications it was given (slots 6,
 * 7 and 8), oldest first, for the tests: the slot, then its arguments. */
struct QxnetNotification {
  int slot;
  long a, b;
};
int Qxnet_NotificationsPatient(const QxnetNotification **out);   /* the count */
/* The stand-in's record of the timed notices (slot 22), oldest first. */
struct QxnetNotice {
  const char *text;
  int ms;
};
int Qxnet_TimedNotices(const QxnetNotice **out);   /* the count */
void Qxnet_ClearTimedNotices(void);
void Qxnet_ViderNotificationsPatient(void);

#endif
