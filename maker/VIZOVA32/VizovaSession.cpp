/* The configuration library's session: main window, current practice,
 * current patient and the reference date left by another module. */
#include "maker/VIZOVA32/VizovaState.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Keeps the session values in the shared VizovaState, reading and writing them under the lock. The
// current practice is worked out on the first request and then remembered, while
// Vizova_SwitchPractice replaces it directly. Setting a patient stores the number and its text
// together, then lets the program's formatter build the window caption. The lock is recursive, so
// one function here can call another while holding it.
int Vizova_InitMainWindow(HWND mainWindow, int reserved, const char *programVersion, int managed)
{
  (void)reserved;
  (void)managed;
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  s.mainWindow = mainWindow;
  s.programVersion = programVersion ? programVersion : "";
  return Vizova_DataDir() ? 1 : 0;
}

/* The practice the program starts on, by the rule the program follows too:
 * the program profile, then the environment, then 1. */
static int16_t StartingPractice(void)
{
  int16_t count = Vizova_PracticeCount();
  if (count == 0) return 0;
  int practice = 0;
  char profile[MAX_PATH * 2];
  if (Vizova_ProfileFile(VIZOVA_PROFILE_PROGRAM, profile, sizeof profile))
    practice = (int)GetPrivateProfileIntA("CABINET", "CABINET", 0, profile);
  // Only a missing or zero profile value lets the environment decide, and just its first character
  // counts: "3" gives 3.
  if (practice == 0) {
    char env[8] = "";
    if (GetEnvironmentVariableA("CABINET", env, sizeof env) > 0 && env[0] >= '1' && env[0] <= '9')
      practice = env[0] - '0';
  }
  // An out-of-range profile number falls to 1 without trying the environment: with 4 practices, 7
  // becomes 1.
  if (practice < 1 || practice > count) practice = 1;
  return (int16_t)practice;
}

int16_t Vizova_CurrentPractice(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (!s.currentPracticeKnown) {
    // Marked known whatever the answer, so a 0 for no practices is remembered too.
    s.currentPracticeKnown = true;
    s.currentPractice = StartingPractice();
  }
  return s.currentPractice;
}

int16_t Vizova_CurrentPracticeRecord(void *record, int size, int a, int b, int c, int d)
{
  (void)a;
  (void)b;
  (void)c;
  (void)d;
  const int16_t practice = Vizova_CurrentPractice();
  if (record && size > 0) {
    memset(record, 0, (size_t)size);
    if (size >= 2) memcpy(record, &practice, 2);
  }
  return practice;
}

int Vizova_SwitchPractice(HWND owner, int practice)
{
  (void)owner;
  VizovaGuard guard(Vizova_Lock());
  // With no practices the count is 0, so every number is refused and the current practice stays.
  if (practice < 1 || practice > Vizova_PracticeCount()) return 0;
  VizovaState &s = Vizova_State();
  s.currentPracticeKnown = true;
  s.currentPractice = (int16_t)practice;
  return 1;
}

const char *Vizova_CurrentUser(void)
{
  static char user[257];
  VizovaGuard guard(Vizova_Lock());
  // An empty name means not yet found, so a failed lookup is tried again at the next call.
  if (!user[0]) {
    DWORD size = sizeof user;
    if (!GetUserNameA(user, &size)) user[0] = 0;
  }
  return user;
}

const char *Vizova_CurrentPatientText(void)
{
  VizovaGuard guard(Vizova_Lock());
  return Vizova_State().currentPatientText;
}

int Vizova_SetCurrentPatient(HWND window, int32_t patient)
{
  if (patient < 0) return 0;
  VizovaCaptionFormatter formatter;
  {
    VizovaGuard guard(Vizova_Lock());
    VizovaState &s = Vizova_State();
    s.currentPatient = patient;
    snprintf(s.currentPatientText, sizeof s.currentPatientText, "%ld", (long)patient);
    // Copied under the lock, so the call below uses one fixed pointer even if another thread
    // replaces the formatter meanwhile.
    formatter = s.captionFormatter;
  }
  /* Outside the lock: the formatter belongs to the program and may ask us again. */
  char caption[512];
  if (window && IsWindow(window) && formatter && formatter(patient, caption, sizeof caption)) {
    // Ends the text even if the formatter filled the whole buffer.
    caption[sizeof caption - 1] = 0;
    SetWindowTextA(window, caption);
  }
  return 1;
}

void Vizova_SetCaptionFormatter(VizovaCaptionFormatter formatter)
{
  VizovaGuard guard(Vizova_Lock());
  Vizova_State().captionFormatter = formatter;
}

int Vizova_MayClose(void) { return 1; }

int32_t Vizova_ReferenceDate(void)
{
  VizovaGuard guard(Vizova_Lock());
  return Vizova_State().referenceDate;
}

void Vizova_SetReferenceDate(int32_t date)
{
  VizovaGuard guard(Vizova_Lock());
  Vizova_State().referenceDate = date;
}
