/* The contact page's appointment box (FicheRdv.cpp): AfficheRdvFiche and
 * ShowRdvEnLigneButtons (PatientFileServices.h), and the events of combo
 * 421 and of buttons 437, 438 and 439 that the page's procedure hands on. */
#ifndef PATIENTFILE_FICHERDV_H
#define PATIENTFILE_FICHERDV_H

#include <windows.h>
#include <stdint.h>

/* The agenda reference of an item of combo 421 (date at 3-12, time at
 * 14-18, a character at 21): "yyyymmdd c hh:mm", 16 characters. 0 for a
 * shorter item. */
int ReferenceRdv(const char *item, char out[17]);
/* The item of the next appointment: the first dated after today, or today
 * later than `maintenant` (BCD hhmm); else the last. -1 for an empty combo. */
int IndexProchainRdv(HWND combo, uint16_t aujourdhui, uint16_t maintenant);
/* 437's caption from the list and the selected item (the controls
 * library's markup "BB: label^tip"); LegendeRdv the caption last set ("" none). */
void LegendeBoutonRdv(HWND page);
const char *LegendeRdv(HWND page);
/* The online agenda's address (program profile, section "AgendaEnLigne",
 * key "Adresse": a setting of the deployment); its length, 0 when none. */
int AdresseAgendaEnLigne(char *out, int size);

/* CBN_SELCHANGE of 421; the commands 437, 439 and 438. */
void RdvSelectionChange(HWND page);
void BoutonRdv(HWND page);
void RetireEnLigne(HWND page);
void InscritEnLigne(HWND page);

#endif
