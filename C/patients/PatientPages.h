/* The patient records' parts of the patient form's pages: the complementary
 * insurance block and the correspondents page. Later work builds them; the
 * temporary bodies are in PatientsPending.cpp. */
#ifndef PATIENTS_PATIENTPAGES_H
#define PATIENTS_PATIENTPAGES_H

#include <windows.h>
#include <stdint.h>

/* Fills the slot labels of the correspondents page (or dialog 109); the
 * number of filled slots, 0 when there are none. */
int SetCorrespondantLabels(HWND dialog, int titre);
INT_PTR CALLBACK CorrespondantsPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

#endif
