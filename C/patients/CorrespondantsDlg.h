/* The correspondents' windows (CorrespondantsDlg.cpp): dialog 109 and page
 * 209 (the patient's four slots, declared in PatientPages.h), dialog 110
 * (the file). The entry points the main window calls are in
 * PatientsServices.h. */
#ifndef PATIENTS_CORRESPONDANTSDLG_H
#define PATIENTS_CORRESPONDANTSDLG_H

#include <windows.h>
#include <stdint.h>

#include <string>

#include "C/patients/Correspondants.h"

/* The list item of a correspondent: "%-*.*s\t\t%ld", the display name in 41
 * characters, two tabs, the number; the number read back from position 43
 * (0 for a shorter text). */
std::string TexteListeCorrespondant(const CORRESPW &c);
int32_t NumeroListe(const char *text);
/* The label of an empty slot 0..3 ("  &1er correspondant:", then
 * "  &%dème correspondant:") and the text beside a filled one. */
std::string LibelleSlotVide(int slot);
std::string TexteSlot(const CORRESPW &c);

/* The list 102 by key 2, filtered by the category prefix of combo 999:
 * the number of items, -1 when the file does not open. */
int RemplitListeCorrespondants(HWND dialog);
/* Combo 999 ("--- TOUS ---" and each category once) and, with `avecChamp`,
 * the category combo 201. 0 when the file does not open. */
int RemplitCategoriesCorrespondants(HWND dialog, int avecChamp);
/* Slot 0..3 shown: its label, text, the correspondent's fields, the note and
 * date of the link; button 10 enabled for a correspondent found. */
void SelectCorrespondantSlot(HWND dialog, int slot);
/* The list's correspondent into slot `slot` of the current patient and its
 * link (created or updated with the note 213 and today's date); 1 when the
 * patient record was written. */
int AttribueCorrespondant(HWND dialog, int slot);
/* The slot's link deleted and the slot zeroed; 1 when written. */
int RetireCorrespondant(HWND dialog, int slot);
void DrawCorrespondantItem(const DRAWITEMSTRUCT *dis);
/* Dialog 110: a record into the fields, and the fields into a record. */
void AfficheCorrespondant(HWND dialog, const CORRESPW *c);
void LitChampsCorrespondant(HWND dialog, CORRESPW *c);
/* A new correspondent numbered after the highest one (1 in an empty file);
 * a number another workstation took meanwhile moves to the next. 1 when
 * inserted; a failure is reported for "%scorresp.dat". */
int AjouteCorrespondant(HWND dialog);
/* The selected correspondent changed; a changed category can be changed in
 * every correspondent of the old one (question 181). 1 when updated. */
int ModifieCorrespondant(HWND dialog);
/* Every correspondent of category `ancienne` (trimmed) takes `nouvelle`:
 * the number changed. */
int RenommeCategorieCorrespondant(const char *ancienne, const char *nouvelle);
/* The selected correspondent deleted after question 164. 1 when deleted. */
int SupprimeCorrespondant(HWND dialog);
/* Offers to note the e-mail sent to `adresse` in the current patient's
 * medical history; the history library's answer, 0 when not noted. */
int NoteEmailCorrespondant(HWND dialog, const char *adresse);

#endif
