/* The main window's state that follows the current patient: the toolbar
 * pictures and texts, the controls and menu items usable only with a
 * patient (lists 505, 506 and 507 of the resource library), and the two
 * states other code reads (the observations and intolerance states, which
 * are also the blink counters of buttons 104 and 105). */
#ifndef FRAME_SHELL_MAINTOOLBAR_H
#define FRAME_SHELL_MAINTOOLBAR_H

#include <windows.h>
#include <stdint.h>

/* A state's value while it is set: the blink counts down from it. */
enum { TOOLBAR_ETAT_ACTIF = 10 };

/* The main window carries, for each picture button b (104, 105, 107, 118),
 * the number of the picture it shows (the normal state's) as its property
 * of the integer atom TOOLBAR_PICTURE_PROP + b. */
enum { TOOLBAR_PICTURE_PROP = 10000 };

struct PatientToolbarState {
  int16_t etatObservations;   /* TOOLBAR_ETAT_ACTIF when the patient has observations, else 0 */
  int16_t etatIntolerances;   /* TOOLBAR_ETAT_ACTIF when the prescription module reports intolerances */
  int32_t dateQuestionnaire;  /* PackedDate of the last medical questionnaire, 0 none */
};
PatientToolbarState *GetPatientToolbarState(void);
void ResetPatientToolbarState(void);

/* Toolbar pictures and texts and the patient menu items; 0 without a main window, else 1. */
int UpdatePatientToolbar(void);
/* The main-window controls of list 505 enabled by `enable` (the patient
 * search and the navigation and agenda controls stay usable), item 1201
 * enabled and item 1202 by `enable`. Answers 1. */
int EnablePatientControls(int enable);

/* The last medical questionnaire's state: none (a date below 1), filled in
 * the last six months, or older (six months later is before today). */
enum { QUESTIONNAIRE_AUCUN = 0, QUESTIONNAIRE_RECENT = 1, QUESTIONNAIRE_ANCIEN = 2 };
int EtatQuestionnaire(int32_t date);

/* The picture library of the new look, loaded: "qxpicto2018.dll" when the
 * controls library has the 2018 set, else "qxpict32.dll"; null when it
 * cannot be loaded. The caller frees it. */
HMODULE LoadToolbarPictureLibrary(void);

#endif
