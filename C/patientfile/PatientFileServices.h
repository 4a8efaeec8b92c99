/* Services of the patient file window and documents (subsystem 3) that the
 * frame calls: the patient form, the day-agenda strip, the initial-schema
 * popup, the cards-read window and the photo migration. */
#ifndef PATIENTFILE_PATIENTFILESERVICES_H
#define PATIENTFILE_PATIENTFILESERVICES_H

#include <windows.h>
#include <stdint.h>

/* Template of the patient form, created inside the main window
 * (IDD_FICHE_PATIENT, with the ids of its pages in res/PatientFileIds.h). */
#include "res/PatientFileIds.h"
/* The form keeps each page as its property of the page's tab-button number,
 * the documents page its sub-pages the same way: the documents page and its
 * documents sub-page. */
enum { FICHE_PAGE_DOCUMENTS = IDC_FICHE_PAGE_DOCUMENTS, DOCUMENTS_SOUS_PAGE_DOCUMENTS = IDC_DOCS_DOCUMENTS };

/* What the form asks of the program above it, installed by the shell at
 * start-up: the start-up practice switch (it asks no password), the toolbar
 * of the current patient and whether the SMS module is there. Without it
 * (tests) nothing is asked and the SMS module counts as absent. */
struct FicheShellLink {
  int (*applyStartupCabinet)(HWND mainWnd);
  int (*updatePatientToolbar)(void);
  int (*isSmsApiAvailable)(void);
  /* The windows of the program shown again for the current patient. */
  void (*refreshPatientCourant)(int flags);
  /* The topmost of the main window's panes (null: none). */
  HWND (*getActiveMainPane)(void);
};
void SetFicheShellLink(const FicheShellLink *link);   /* null: none */

/* Dialog procedure of the patient form (template 200). */
INT_PTR CALLBACK FichePatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* The patient form's mode (GetModeFiche) is kept with the patient records. */
#include "C/patients/PatientsState.h"

/* The family dialog of the current patient (108, C/patientfile/Famille.h);
 * nonzero when the user opened a member's form. */
int ShowFamilleDialog(HWND parent);

/* Refills every field of the form from the current patient; 1, 0 on failure. */
int AttribNewChamps(HWND form);
/* The current practice's three sheet texts on the contact page. */
int ShowCabinetInfoFields(HWND form);
/* Civility, name and first name of an identity record into the new-patient form. */
int SetFicheIdentite(const void *identity);

/* The initial-chart popup over the bottom of the form (class "FSCH"), the
 * open one when there is one; null without the form or when not created. */
HWND CreeSchemaInitialPopup(void);
/* A click at (x, y) of the popup's client area: outside the popup it closes
 * it; on a tooth, the left button toggles its deciduous mark, the right one
 * its absent mark. */
void CliqueSchemaInitial(HWND popup, int x, int y, int gauche);

/* Window procedures of the classes "fagjour" and "FSCH". */
LRESULT CALLBACK AgendaJour_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SchemaPopup_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

void CreateAgendaJourWindow(void);
void DestroyAgendaJourWindow(void);
/* 0 hides, 1 shows, 12345 toggles the window of the cards read today. */
void ShowCartesLuesWindow(int mode);
/* Enables or disables the window of the cards read today when it exists. */
void EnableCartesLuesWindow(int enable);
/* The cards-read window reloads its list (command 110 with the flag, else 107),
 * created when it does not exist yet. */
void RefreshCartesLuesWindow(int flag);

/* Presses the tab button after (next) or before the checked one, in the
 * order 106, 107, 109, 108, 209, 111, 112, wrapping; 1, 0 without the form. */
int SwitchFicheTab(BOOL next);

/* Nonzero when the point (client coordinates of the dialog) lies in control `item`. */
int PtInDlgItem(HWND dialog, int item, POINT point);

/* Refreshes the online-agenda buttons of the contact page. */
void ShowRdvEnLigneButtons(HWND form);

/* The one-time migration of patient photos, at start-up. */
void MigratePhotosPatient(void);

/* ---- Called by the main window's commands ---- */
/* Deletes the current patient after its own checks; nonzero when deleted. */
int efface_fiche(void);
/* Archives the current patient after its checks; 1 when archived. */
int ArchiveFiche(void);
/* Dialog 199: the chosen archived patient becomes current; its number, else 0. */
int32_t DesarchiveFiche(HWND parent);
/* Dialog 107: the chosen patient becomes current. */
void RunRecherchePatient(HWND parent);
/* The previous (next = 0) or next appointment of the current practice's day
 * `date` (packed): the one after (before) the last one returned when *time
 * (BCD hhmm) is still its time, else the first after (last before) now;
 * *time becomes the appointment's time, 0 when the day is walked past.
 * Answers its patient number, 0 for an appointment without patient, -1
 * when there is none or the day cannot be read (more than 299
 * appointments). Outputs, each may be null: the name and first name (20
 * characters each, blank-padded, not terminated), the label (41 bytes,
 * terminated), the marker word, the flags byte and the duration (minutes).
 * A caller asking for the marker word leaves the remembered position alone. */
int32_t GetRdvSuivantDuJour(BOOL next, int32_t date, uint16_t *time, char *outNom, char *outPrenom,
                            char *outLibelle, uint16_t *outMarqueurs, uint8_t *outFlags, uint16_t *outDuree);
/* Forgets the remembered position (tests). */
void ResetRdvSuivantDuJour(void);
void ShowImpressionFicheDialog(void);
void ShowBonExamenDialog(void);
/* The current patient's invoice handed to the letters module or the word
 * processor (command 1311) and noted in the care history: 1 when handed
 * over and noted, 0 when not (the user was told), -1 when the installation
 * prints no letters. */
int ImprimeFacturePatient(void);
INT_PTR CALLBACK PoliceImpression_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The contact page shows the patient's appointments again. */
void AfficheRdvFiche(HWND form);
/* Removes the current patient's empty document folders. */
void RemoveEmptyDocFolders(void);
/* The form's complementary-insurance page reads its organisations again and
 * the form is refilled; 1. */
int ReloadFicheOrganismes(HWND form);
/* AttribNewChamps, for the care history after it changed the patient record. */
int RefreshFicheChamps(HWND form);
/* Test seam: the photo menu of the form (null: the real popup menu); it
 * answers the chosen command, 0 for none. */
void SetMenuPhotoFicheForTest(int (*menu)(HWND parent, POINT screen));

/* ---- Called by the current-patient refresh ---- */
/* The selections the form keeps of two of its lists go back to none (-1)
 * before the form is filled for another patient. */
void ResetFicheListSelections(HWND form);

/* The imaging module added or removed images: the form's images page lists
 * them again (command 4); nothing when the form or the page is not open. */
void RefreshDocumentsPage(void);

/* ---- The patient photo as the imaging module reads it ---- */
/* The loaded photo as a packed bitmap (HDIB); null when none. */
HANDLE GetPhotoPatientImage(void);
/* 1 when the loaded photo is the program's default picture. */
int IsPhotoPatientDefaut(void);
/* The form's process-wide insurance-changed flag, which the imaging module
 * clears before it makes another patient current: its value, its clearing
 * (the flag comes with the form's insurance pages). */
int AssuranceModifiee(void);
void EffaceAssuranceModifiee(void);

#endif
