/* The prescription and drug-base module "qxordo32.dll": bound on first use
 * (LoadOrdoModule), its entries looked up once by ordinal into one table and
 * reached through the forwarders below. Every entry taking a patient gets
 * (window, patient number); with the module or the entry missing a forwarder
 * answers 0. The module is never unloaded while the program runs. */
#ifndef FRAME_SHELL_ORDOMODULE_H
#define FRAME_SHELL_ORDOMODULE_H

#include <windows.h>
#include <stdint.h>

/* The table holds one slot per ordinal, 0 to 20 (0, 1, 2, 9, 10 and 13 stay empty). */
enum { ORDO_MODULE_SLOTS = 21 };

struct PrescriptionModule {
  int bound;                          /* the first use has been made (loaded or not) */
  HMODULE module;                     /* null when the module cannot be loaded */
  FARPROC entries[ORDO_MODULE_SLOTS]; /* by ordinal */
  HMODULE (*loader)(const char *name); /* the utility library's loader (ordinal 18) */
};
PrescriptionModule *GetPrescriptionModule(void);
/* Tests: unloads the module and forgets the table. */
void ResetPrescriptionModule(void);

/* Binds the module on first use. 1 when its entries 3, 4, 5 and 6 are bound;
 * a module that could not be loaded is not tried again. */
int LoadOrdoModule(void);

/* The entries (window, patient number) -> the entry's answer. */
int OrdoApi3(HWND mainWnd, int32_t patient);   /* the patient's prescriptions */
int OrdoApi4(HWND mainWnd, int32_t patient);   /* intolerances */
int OrdoApi5(HWND mainWnd, int32_t patient);   /* nonzero: the patient has prescriptions */
int OrdoApi6(HWND mainWnd, int32_t patient);   /* nonzero: the patient has intolerances */
int OrdoApi7(HWND mainWnd, int32_t patient);   /* nonzero: the patient takes medication */
int OrdoApi8(HWND mainWnd, int32_t patient);   /* the patient was deleted */
int OrdoApi14(HWND mainWnd, int32_t patient);  /* the patient's prescriptions (command 1238) */
int OrdoApi17(HWND mainWnd, int32_t patient);  /* the physio-pathological state */
int OrdoApi18(HWND mainWnd, int32_t patient);  /* the medical questionnaire */
int OrdoApi19(HWND mainWnd, int32_t patient);  /* the patient's treatments */
/* Entries 11 and 12, read by the patient-file print-out: the patient's
 * medical items separated by tabs (11) and the medication taken (12). Each
 * answers the module's own zero-terminated text (null: none), copied into
 * out (size bytes, cut at size - 1). -> the length copied, 0 without the
 * module, the entry or a text. */
int OrdoApi11(HWND mainWnd, int32_t patient, char *out, int size);
int OrdoApi12(HWND mainWnd, int32_t patient, char *out, int size);
/* Entry 20: the date (PackedDate) of the patient's last medical questionnaire, 0 none. */
int32_t Get_Last_Questionnaire(HWND mainWnd, int32_t patient);

#endif
