/* The patient records' parts of the patient form's pages: the complementary
 * insurance block and the correspondents page. Later work builds them; the
 * temporary bodies are in PatientsPending.cpp. */
#ifndef PATIENTS_PATIENTPAGES_H
#define PATIENTS_PATIENTPAGES_H

#include <windows.h>
#include <stdint.h>

/* Fills the contract block of the complementary-insurance page from the
 * patient's mutuelle record. */
int FillMutuelleBlock(HWND page, int edition);
/* The process-wide mutuelle record of the current patient, null when none. */
const void *MutuelleCourante(void);
/* Reads the contract block of the page into the mutuelle record of patient
 * n and organisation `organisme` and writes it; 1 written, 0 when the
 * organisation is blank (the patient's records are then deleted). */
int ReadMutuelleBlock(HWND page, int32_t numero, int16_t organisme);
/* Fills the slot labels of the correspondents page (or dialog 109); the
 * number of filled slots, 0 when there are none. */
int SetCorrespondantLabels(HWND dialog, int titre);
INT_PTR CALLBACK CorrespondantsPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

#endif
