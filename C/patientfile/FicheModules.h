/* What the form's validation and its initial-chart popup ask of the tooth
 * chart and of the SMS and web modules, installed by the shell at start-up
 * (the form's library may not call them directly). Without it (tests), or with a null entry, that call
 * is not made: the SMS and web modules count as absent and a new patient
 * gets no chart marks. */
#ifndef PATIENTFILE_FICHEMODULES_H
#define PATIENTFILE_FICHEMODULES_H

#include <windows.h>
#include <stdint.h>

struct FicheModulesLink {
  /* The tooth chart: the state cleared, a deciduous tooth present, a tooth
   * absent (quadrant 0-3, position 0-7), and the initial schema written. */
  int (*resetEtatSchema)(void);
  int (*setDentLactee)(int q, int t);
  int (*setDentAbsente)(int q, int t, int flag);
  int (*ecritSchemaInitial)(void);
  /* The SMS module: present and switched on for the practice; its entries
   * 34 (practice), 30 (the workstation's 4-character text into out), 39
   * (the rule applied to a patient), 26 (the patient's appointments) and 40
   * (a changed identity). */
  int (*smsActif)(int practice);
  int (*smsApi34)(int practice);
  int (*smsApi30)(char *out);
  int (*smsApi39)(HWND window, int32_t patient, int reserved);
  int (*smsApi26)(HWND window, int practice, int32_t patient, int reserved);
  int (*smsApi40)(HWND window, const char *what, int32_t patient, const void *clientw);
  /* The web module: present and on for the practice; entry 32 sends a patient. */
  int (*webActif)(int practice);
  int (*webApi32)(HWND window, int32_t patient, int mode);
  /* The care accounts for the contact page's balances: a patient's balance
   * over every practice and over the practices shown with the current one
   * (former currency columns 1-3, euro columns 1-3; 1, 0 when unreadable). */
  int (*calculSoldePatient)(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2,
                            int32_t *e3);
  int (*calculSoldePatientCabinet)(int32_t patient, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1,
                                   int32_t *e2, int32_t *e3);
  /* The deletion of the current patient: the practitioner's password (1
   * passed), then its care lines, drawings, quotes and image folders. */
  int (*checkPraticienPassword)(HWND parent, int practice);
  int (*effaceTouslesSoins)(void);
  int (*effaceDessinPatient)(void);
  void (*effaceDevisPatient)(void);
  int (*deletePatientRadioFolders)(void);
  /* The contact page: the SMS module present and on for the practice, its
   * entries 24 (the patient's appointments) and 27 (the patient's SMS
   * dialog); the web module present and on, its entry 24 (the address of
   * the patient's web page into out; nonzero when built). */
  int (*isSmsApiAvailable)(void);
  int (*smsIsActifCabinet)(int practice);
  int (*smsApi24)(HWND window, int32_t patient, void *appointments, const void *clientw);
  int (*smsApi27)(HWND mainWnd, int practice, int station, int32_t patient, const void *clientw);
  int (*isWebApiAvailable)(void);
  int (*webIsActifCabinet)(int practice);
  int (*webApi24)(int practice, char *out, int mode);
  /* The SMS module's reminders of an appointment (an 11-byte RdvSmsQuery):
   * entry 38, whether it has some (flag 0; a zero record and flag 1 end a
   * series), 47, whether it has reminder data, and 29, its reminders
   * cancelled (day buffer, main window, practice, patient, 0, day, time,
   * chair). */
  int (*smsApi38)(HWND window, const void *appointment, int flag);
  int (*smsApi47)(HWND mainWnd, const void *appointment, void *work, int32_t one);
  void (*smsApi29)(void *dayBuffer, HWND mainWnd, int practice, int32_t patient, int32_t zero, int32_t day,
                   int32_t time, int32_t chair);
  /* The initial-chart popup: the chart's initial schema painted into a
   * window, a tooth's highlight set or cleared and redrawn, and the
   * per-position marks read and cleared (quadrant 0-3, position 0-7). */
  void (*dessineSchemaInitial)(HWND window);
  void (*surligneDent)(HWND window, int q, int t, int on);
  int (*isDentAbsente)(int q, int t);
  int (*getDecalageDentLactee)(int q, int t);
  int (*effaceDentLactee)(int q, int t);
};
void SetFicheModulesLink(const FicheModulesLink *link);   /* null: none */
const FicheModulesLink *GetFicheModulesLink(void);        /* null when none */

#endif
