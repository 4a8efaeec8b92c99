/* The compulsory-insurance page (template 203, FichePageAMO.cpp) and the
 * complementary-insurance page (template 205, FichePageAMC.cpp) of the
 * patient form: their commands and the functions they use. The procedures,
 * ResetPaneAMO and the rights panes are declared with the pages
 * (FichePages.h, FicheDroits.h). */
#ifndef PATIENTFILE_FICHEPAGEASSURANCE_H
#define PATIENTFILE_FICHEPAGEASSURANCE_H

#include <windows.h>
#include <stdint.h>

/* ---- Compulsory insurance ---- */
/* WM_COMMAND of the page; 0. */
int PageAMO_Command(HWND page, WPARAM wp, HWND control);
/* Combo 122 refilled for the scheme of 116 and the exoneration of 106. */
int RemplitComboCodeAMO(HWND page);
/* WM_VKEYTOITEM: -2 when a letter selected an item, else -1. */
int PageAMO_VKeyToItem(HWND page, int key, HWND list);

/* ---- Complementary insurance ---- */
INT_PTR PageAMC_Command(HWND page, UINT msg, WPARAM wp, HWND control);
/* The organisation number `texte` applied as box 123 says; its state. */
int AppliqueCaseOrganismeAMC(HWND page, const char *texte);
int PageAMC_VKeyToItem(HWND page, int key, HWND list);
/* The fetch (GetDatasAMC, supprimer 0) or the delete (DelDatasAMC, 1) of
 * the complementary rights through the billing library: 1 when it answered
 * 1 and the page and the records took its result; otherwise nothing
 * changed. */
int DroitsAmcEchange(HWND page, int supprimer);

#endif
