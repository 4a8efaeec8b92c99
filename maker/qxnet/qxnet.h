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
#include <stddef.h>
#include <stdint.h>

/* The card data the manager reads from a health-insurance card and hands to
 * the program (event slot 10): its layout is the manager's, at least 54005
 * bytes; the patient records read its fields. */
enum { PATDATA_SIZE = 54005, PATDATA_OCTET_1948 = 1948, PATDATA_AGREGAT_SIZE = 3294 };
#pragma pack(push, 1)
struct PATDATA_CHAMPS {
  uint8_t entete[75];                      /*     0 not read by the program */
  uint8_t agregat[PATDATA_AGREGAT_SIZE];   /*    75 the patient aggregate (sclient) */
  int32_t carte;                           /*  3369 nonzero: the identity comes from the card */
  int32_t addIt;                           /*  3373 create a new patient */
  int32_t updateIt;                        /*  3377 update the aggregate's patient */
  int32_t propreAssure;                    /*  3381 (creation) the new patient is its own payer */
  int32_t adresseCarte;                    /*  3385 take the postal address from the card */
  uint8_t zone3389[54001 - 3389];
  int32_t couvertureComp;                  /* 54001 the read brought complementary-cover data */
};
#pragma pack(pop)
struct PATDATA {
  union {
    uint8_t octets[PATDATA_SIZE];
    PATDATA_CHAMPS champs;
  };
};
static_assert(sizeof(PATDATA_CHAMPS) == PATDATA_SIZE && sizeof(PATDATA) == PATDATA_SIZE, "PATDATA is 54005 bytes");
static_assert(offsetof(PATDATA_CHAMPS, agregat) == 75 && offsetof(PATDATA_CHAMPS, carte) == 3369, "PATDATA");
static_assert(offsetof(PATDATA_CHAMPS, addIt) == 3373 && offsetof(PATDATA_CHAMPS, updateIt) == 3377, "PATDATA");
static_assert(offsetof(PATDATA_CHAMPS, propreAssure) == 3381 && offsetof(PATDATA_CHAMPS, adresseCarte) == 3385,
              "PATDATA");
static_assert(offsetof(PATDATA_CHAMPS, couvertureComp) == 54001, "PATDATA");

namespace XTalvoService {

/* The program's side of the manager: the manager calls back through it, in
 * this slot order, on the user-interface thread (registered once at
 * start-up). Arguments "not read" keep their places. */
class ITalvoEvents {
 public:
  /* 0: open the agenda at a date (a number, two values, a packed date). */
  virtual void OnOuvreAgenda(long numero, long v1, long v2, long date) = 0;
  virtual void OnEvenement1(long a, long b, long c) = 0;                          /* 1 */
  virtual void OnEvenement2(long a, long b, long c, long d, long e, long f) = 0;  /* 2 */
  virtual void OnEvenement3(long a, long b, long c, long d) = 0;                  /* 3 */
  virtual void OnEvenement4(long a, long b, long c) = 0;                          /* 4 */
  /* 5: the database engine cannot start on this machine. */
  virtual void OnBtrieveInitializeFailedOnThisMachine(void) = 0;
  virtual void OnEvenement6(long a) = 0;                                          /* 6 */
  /* 7: a patient to check against the current one. */
  virtual void OnVerifiePatient(long valeur, long patient) = 0;
  virtual void OnEvenement8(long a) = 0;                                          /* 8 */
  /* 9: a notice about a patient. */
  virtual void OnAvisPatient(long patient) = 0;
  /* 10: a card-read patient to save. */
  virtual void OnSauvePatientCarte(PATDATA *data) = 0;
  /* 11: the online rights query of a patient aggregate (sclient, 3294 bytes). */
  virtual void OnDroitsEnLigne(void *aggregate, long n) = 0;
  virtual void OnEvenement12(long a, long b, long c) = 0;                         /* 12 */
  /* 13: the online quote analysis's status. */
  virtual void OnAnalyseDevis(long practice, long patient, long valeur, long status, const char *text,
                              long ouvre) = 0;
  /* 14: a notification; the answer goes back to the manager. */
  virtual bool OnNotification(long a, long b, bool c, bool d, bool e) = 0;
  /* 15, 16: the fee callbacks. */
  virtual HRESULT raw_OnGetBaseSecuActeCCAM(const wchar_t *code, long date, long *base) = 0;
  virtual HRESULT raw_OnGetMontantActeTalvo(const wchar_t *code, long date, const wchar_t *dents,
                                            long *montant) = 0;
  /* 17: a quote was printed. */
  virtual void OnDevisImprime(short numero) = 0;

 protected:
  ~ITalvoEvents() {}
};

}  // namespace XTalvoService

/* Status callback handed in slot 0: the manager reports its online-agenda
 * connection state; the program answers a count. */
typedef int (*TalvoStatusCallback)(int status);

class TalvoManager {
 public:
  virtual ~TalvoManager() {}
  /* slot 0 */ virtual void SetStatusCallback(TalvoStatusCallback cb) = 0;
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
  /* slot 87 */ virtual void RegisterEvents(XTalvoService::ITalvoEvents *sink) = 0;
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

  /* slots 19, 31, 37: notifications the event sink passes on (b, a, ms);
   * the manager's answer */
  virtual bool Notification19(long b, long a, int ms) = 0;
  virtual bool Notification31(long b, long a, int ms) = 0;
  virtual bool Notification37(long b, long a, int ms) = 0;
  /* slot 60: the online rights answer, the updated aggregate or null */
  virtual void OnDroitsEnLigneRecus(const void *aggregate) = 0;
  /* slot 62: a card-read patient was saved (1) or not (0) */
  virtual void OnPatientCarteSauve(int result) = 0;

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

  /* ---- The patient documents' slots (TalvoManagerDocuments.cpp) ---- */
  /* slot 49: the applications that open file `path`, an array of 16-byte
   * entries (QxnetApplication, name first) the manager keeps; *count their
   * number. The stand-in answers the list a test scripted: none by default. */
  virtual const void *GetApplicationsForFile(const char *path, int *count);
  /* slot 50: opens `path` with application `name`; the stand-in records the
   * call and answers 1. */
  virtual int OpenFileWithApplication(const char *name, const char *path);

  /* ---- The card reading's slots (TalvoManagerCarte.cpp) ---- */
  /* slot 59: shows the manager's card window for the card-read block
   * (62598 bytes) and the online-rights mode text; the user's choice. The
   * stand-in records the call, runs the act a test scripted (which may call
   * event slot 10 as the manager does) and answers as scripted (false). */
  virtual bool ShowCarteVitaleWindow(const void *block, const char *mode);
  /* slot 78: above 0 when `patient` was attached to an appointment (the
   * stand-in: recorded, the scripted answer, 0). */
  virtual long AssociePatientRdv(long patient, long flag);
  /* slot 57: the path of practice `practice`'s quote signature picture, as
   * slot 58 stored it ("" when none) */
  virtual const char *GetSignaturePath(int practice);
  /* slot 58: stores that path (empty: no signature); 1, 0 for a practice
   * outside 1..99 */
  virtual int SetSignaturePath(int practice, const char *path);
  /* slot 28: a message shown for `ms` milliseconds (the stand-in records it
   * with the timed notices, TalvoManagerImaging.cpp) */
  virtual void ShowTimedMessage(const char *text, int ms);

  /* ---- The online agenda's slots (TalvoManagerAgenda.cpp) ----
   * The stand-in records each call and answers what a test scripted for the
   * slot, else 2 (the service cannot tell). */
  /* slot 63: registers the patient with the online agenda (the identity
   * record, name and first name of 16-byte buffers, its appointments);
   * nonzero: registered */
  virtual int InscritPatientEnLigne(int practice, long patient, const void *identite, const char *nom,
                                    const char *prenom, const void *rdvs);
  /* slot 64: removes the patient from the online agenda; 0 removed */
  virtual int RetirePatientEnLigne(int practice, long patient);
  /* slot 65: the patient's online state: 0 not registered, 2 unknown, else registered */
  virtual int EtatPatientEnLigne(int practice, long patient);
  /* slot 76: the awaited appointment created online */
  virtual int CreeRdvEnLigne(int practice, long patient);
};

/* Test seam of slots 59 and 78: the act run inside slot 59 (null: none) and
 * the answers; the record of the calls: slot 59's mode text, the first bytes
 * of its block and what the act saw; slot 78's patient. */
typedef void (*QxnetCarteAct)(const void *block, const char *mode);
void Qxnet_SetCarteWindowForTest(QxnetCarteAct act, bool answer59, long answer78);
struct QxnetCarteCall {
  int slot;
  char mode[4];
  long patient;
  uint8_t debut[8];
};
int Qxnet_CarteCalls(const QxnetCarteCall **out);   /* the count */
void Qxnet_ClearCarteCalls(void);

/* Test seam of slots 63, 64, 65 and 76: the answer of a slot (-1: 2 again),
 * and the record of the calls, oldest first. */
void Qxnet_SetAgendaEnLigneForTest(int slot, int answer);
struct QxnetAgendaCall {
  int slot;
  int practice;
  long patient;
  uint8_t identite[3];
  char nom[17];
};
int Qxnet_AgendaEnLigneCalls(const QxnetAgendaCall **out);   /* the count */
void Qxnet_ClearAgendaEnLigne(void);   /* the record and the answers */

/* An entry of slot 49. */
struct QxnetApplication {
  const char *name;
  char reserved[16 - sizeof(const char *)];
};
static_assert(sizeof(QxnetApplication) == 16, "an application entry is 16 bytes");
/* Test seam of slots 49 and 50: the names slot 49 answers for every file
 * (null or 0: none); the calls of slot 50, oldest first, as "name|path". */
void Qxnet_SetApplicationsForTest(const char *const *names, int count);
int Qxnet_OpenedWithApplication(const char *const **out);   /* the count */
void Qxnet_ClearOpenedWithApplication(void);

/* The manager of the process (null only while a test asks for none). */
TalvoManager *GetTalvoManager(void);
void Qxnet_SetNoManagerForTest(int none);

/* The tests play the manager: its registered sink (null when none), and the
 * status callback called with `status` (0 when none is registered). */
XTalvoService::ITalvoEvents *Qxnet_RegisteredEvents(void);
int Qxnet_PlayStatus(int status);
/* The stand-in's record of slots 19, 31, 37, 60 and 62, oldest first: the
 * slot and its arguments (60: the aggregate's address; its first bytes are
 * kept in `copy`). */
struct QxnetCall {
  int slot;
  INT_PTR a, b, c;
  uint8_t copy[16];
};
int Qxnet_ManagerCalls(const QxnetCall **out);   /* the count */
void Qxnet_ClearManagerCalls(void);
/* What slots 19, 31 and 37 answer (false until set). */
void Qxnet_SetNotificationAnswer(bool answer);

/* The stand-in's record of the patient notifications it was given (slots 6,
 * 7 and 8), oldest first, for the tests: the slot, then its arguments. */
struct QxnetNotification {
  int slot;
  long a, b;
};
int Qxnet_NotificationsPatient(const QxnetNotification **out);   /* the count */
/* The stand-in's record of the timed notices (slot 22) and messages (slot
 * 28), oldest first. */
struct QxnetNotice {
  const char *text;
  int ms;
  int slot;
};
int Qxnet_TimedNotices(const QxnetNotice **out);   /* the count */
void Qxnet_ClearTimedNotices(void);
void Qxnet_ViderNotificationsPatient(void);

#endif
