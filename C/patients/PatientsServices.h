/* Functions of the patient records' later parts (observations,
 * correspondents, appointment slots) that the main window's
 * commands already call. Each keeps its final signature; its temporary body
 * is in PatientsPending.cpp. */
#ifndef PATIENTS_PATIENTSSERVICES_H
#define PATIENTS_PATIENTSSERVICES_H

#include <windows.h>
#include <stdint.h>

/* Brings up (1) or creates the observations window, or destroys it (0). */
void ShowObservWindow(BOOL show);
/* Writes the observations window's text when it was changed. */
void SaveObservIfModified(void);
/* The correspondents of the current patient. */
void ShowCorrespondantsPatient(HWND parent);
/* The correspondents file. */
void ShowFichierCorrespondants(HWND parent);
/* Appends to `menu` one item per filled correspondent slot of the current
 * patient whose correspondent has an e-mail address: command 201 + slot,
 * text the trimmed address; 1 when an item was added. */
int AppendMenuCorrespondants(HMENU menu);
/* Dialogs 8130 (the patient's appointments) and 8140 (an appointment entered). */
INT_PTR CALLBACK ListeRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SaisieRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* ---- The observation table, as the current-patient refresh uses it ---- */
/* Opens the observation table into the shared object: 1 when opened. */
int OpenObservFile(void);
/* Closes the table and forgets the shared object. */
void CloseObservFile(void);
/* The current patient's observation into the observations window (the table
 * open): 1, also without observation; 0 after an error it reported. */
int ReadObservPatient(void);
/* Nonzero when a patient is current and has a non-empty observation; opens
 * and closes the table itself. */
int HasObservPatient(void);

#endif
