/* The window of the cards read today (dialog 153): the day's patients seen
 * at the desk, each with a comment ("CARTE LUE DU JOUR" for a card read),
 * kept across restarts in "TalvoMem.ini" (the Windows folder), section
 * "Fiches": one key per patient number, "date" the day of the last save.
 * Entries of card reads are dropped at the first load of a later day. The
 * entry points the main window calls are in PatientFileServices.h. */
#ifndef PATIENTFILE_CARTESLUES_H
#define PATIENTFILE_CARTESLUES_H

#include <windows.h>
#include <stdint.h>

#define CARTES_LUES_FICHIER "TalvoMem.ini"
#define CARTES_LUES_SECTION "Fiches"
#define CARTE_LUE_COMMENTAIRE "CARTE LUE DU JOUR"

/* A list item: the patient, then "file number (6)|name|comment". */
enum { CARTE_LUE_TEXTE = 256, CARTES_LUES_LIGNES_MAX = 20 };
#pragma pack(push, 1)
struct CarteLueItem {   /* 260 bytes */
  int32_t numero;
  char texte[CARTE_LUE_TEXTE];
};
#pragma pack(pop)
static_assert(sizeof(CarteLueItem) == 260, "CarteLueItem is 260 bytes");

INT_PTR CALLBACK CartesLuesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Creates the window (hidden) when it does not exist; answers it. */
HWND CreeCartesLuesWindow(void);
/* The window, null when it does not exist. */
HWND CartesLuesWindow(void);
/* Loads the list from the profile file (`sauve` 0), or saves it (1). Answers the count. */
int ChargeCartesLues(HWND dlg, int sauve);
/* Adds the current patient's entry from controls 104 and 106, or updates it. */
void AjouteCarteLue(HWND dlg);
/* Enabling and sizing: the buttons by the state; the list's rows (1 to 20)
 * and the window's height; the window's width to control `item`. */
void EtatCartesLues(HWND dlg);
void HauteurCartesLues(HWND dlg);
void LargeurCartesLues(HWND dlg, int item);
void DrawCarteLueItem(HWND dlg, const DRAWITEMSTRUCT *dis);
/* Test seam: the profile file (null: "TalvoMem.ini" of the Windows folder). */
void SetCartesLuesFichierPourTests(const char *chemin);

#endif
