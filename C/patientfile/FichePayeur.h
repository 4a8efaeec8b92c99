/* The payer page of the patient form (template 202, tab button 107): who
 * pays for the patient, the patient itself (box 400), another patient of the
 * file (box 401, found as the name is typed or browsed in name order), or a
 * person outside the file typed by hand. The page's procedure and its fill,
 * AffichePayeurFiche, are declared with the other pages (FichePages.h).
 *
 * The page looks for payers in buffers of its own: the current patient (the
 * one being edited) never changes while the user types or browses. */
#ifndef PATIENTFILE_FICHEPAYEUR_H
#define PATIENTFILE_FICHEPAYEUR_H

#include <windows.h>
#include <stdint.h>

/* The summary 141: from the records (the current patient's payer: dossier,
 * display name and address; item 202 takes the payer's name) or from the
 * page's civility, name and first name. 1. */
int AfficheResumePayeur(HWND page, BOOL depuisFiches);
/* Enables and shows the page's controls for the form's mode (0
 * consultation, 1 modification, 2 creation). 1. */
int ActiveChampsPayeur(HWND page, int mode);
/* copie: the payer fields take the patient's own (number, dossier,
 * identity, address, telephone); else they are emptied. 1. */
int CopieIdentitePayeur(HWND form, HWND page, BOOL copie);
/* The page's commands (400, 401, 202 typed, 204 and 205 browse, 210 and 211
 * copy). 1 when handled. */
int PagePayeur_Command(HWND page, WPARAM wp, LPARAM lp);

/* Whether the page differs from the stored payer: IsPayeurFicheModifie
 * (C/patientfile/FicheChecks.h). */

/* The payer change of a saved modification, when the payer block changed:
 * the page's payer becomes patient p's (its own, one of the file, or one
 * outside the file), as one change. `etaitSonPayeur`: the stored record was
 * its own payer. 1 done, 0 failed (reported). */
int ChangePayeurFiche(HWND page, int32_t patient, int etaitSonPayeur);

/* After a validated modification: a patient that had a payer in the file
 * and whose page now says it is its own payer, or has a payer outside the
 * file, gets its links rewritten. 0 outside a modification or without a
 * patient number on the form (nothing done); 1 otherwise. The patient
 * current on entry is current again. */
int EnregistrePayeurFiche(HWND page);

#endif
