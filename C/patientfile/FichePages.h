/* The pages of the patient form and the functions of their own that the form
 * calls. The form's window (FicheWindow.cpp) creates each page under its
 * tab-button number; the documents page hosts four sub-pages. */
#ifndef PATIENTFILE_FICHEPAGES_H
#define PATIENTFILE_FICHEPAGES_H

#include <windows.h>
#include <stdint.h>

/* ---- Shared by the form and its pages (FichePageCommon.cpp) ---- */
/* The messages every page answers alike: WM_ERASEBKGND with the skin
 * background `style`, WM_DESTROY with the release of background and
 * properties; with `ficheColours` (the form's own pages 201 to 205) also
 * WM_CTLCOLORDLG/STATIC with CouleurFondFiche and WM_SETFOCUS with
 * SetFicheInputContext. *handled says whether it was one of them. */
INT_PTR FichePageMessage(HWND page, UINT msg, WPARAM wp, LPARAM lp, int style, int ficheColours, int *handled);
/* A page's start: the controls library told of it, the program's fonts, the layout. */
void FichePageInit(HWND page);
/* The page kept under `prop` by `owner` (the form or the documents page), null when missing. */
HWND FichePage(HWND owner, int prop);
/* Combo items a page makes itself (GlobalAlloc(GPTR) blocks, a copy of a
 * library's item): adopted when added, freed at their WM_DELETEITEM. The
 * libraries' own items are never freed. FichePageItemLibere answers 1 when
 * it freed the item. */
void FichePageItemAdopte(void *item);
int FichePageItemLibere(void *item);
/* A copy of an item (its fields up to the code and label, or `length`
 * bytes when above 0), adopted; null when memory is short. */
char *FichePageItemCopie(const char *item, int length);
/* Adds a copy of `item` (see FichePageItemCopie) to the combo, its label as
 * the text of a combo with stored strings. The index, -1 when not added. */
int FichePageAjouteItem(HWND combo, const char *item, int length);

/* ---- The documents page (FicheDocuments.cpp) ---- */
INT_PTR CALLBACK PageDocuments_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* Among `ids`, the first whose page (property of `owner`) exists and is
 * visible, 0 when none; when `clicked`'s page exists and differs, it is shown
 * and that one hidden. Answers the id of the page shown afterwards. */
int SwitchPage(HWND owner, const int *ids, int count, int clicked);

/* ---- The payer page back in consultation (FicheWindow.cpp) ---- */
void PayeurPageConsultation(HWND page);

/* ---- The rights panes: the work-accident code combo (FicheBlocAT.cpp) ---- */
/* Selects the first item of combo `item` whose code has the numeric value of
 * `text`; 1 when selected, 0 for a negative value or when none matches. */
int ComboSelectByNumCode(HWND dialog, int item, const char *text);

/* ---- The ALD page (FicheAld.cpp) ---- */
INT_PTR CALLBACK AldPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* Checks the row being edited against its neighbours and takes it into the
 * edited table (mode 1: kind and dates, the next row started after an end;
 * mode 4: the dates only). True when it is valid or no row is edited; false
 * after the message, the stored rows loaded again. The rows are back in
 * their display state either way. */
int ValideAldTable(HWND page);
/* The ALD page's fields in the form's edit mode: the work-accident texts
 * 102 to 110 disabled, 100, 101, 111, 613 and 614 following `edit`, the rows
 * in their display state. `page` null: the form's page. 0 without a page. */
int EnableAldPageControls(HWND form, HWND page, int edit);

/* ---- Later work ---- */
/* Edit mode and commands of the form. */
int ActiveChampsFiche(HWND form, int mode);
void SetFicheInputContext(HWND window);
int FichePatient_Command(HWND form, WPARAM wp, LPARAM lp);
/* Contact page. */
INT_PTR CALLBACK PageCoordonnees_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* WM_VKEYTOITEM of the contact page: Delete on the city or a reference
 * combo removes its selected item (-2); other keys -1. */
int PageCoordonnees_VKeyToItem(HWND page, int key, HWND list);
/* The contact page's controls as the modules allow them (after any change
 * of the fields' enabling): the SMS boxes hidden without the module and
 * disabled while it is off for the practice, the web link likewise, and the
 * shown button of each display pair (425/429, 426/430, 435/436) enabled. */
void EtatControlesContact(HWND page);
int AfficheSoldesFamille(HWND page);
/* Payer page (FichePayeur.cpp; its other functions in FichePayeur.h). The
 * fill shows the current patient's payer: the patient itself, the payer of
 * the file (read apart, the current patient unchanged) or the one outside the
 * file named in its record; the name 202 only with `avecNom`. 1. */
INT_PTR CALLBACK PagePayeur_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int AffichePayeurFiche(HWND page, BOOL avecNom, BOOL adresse, BOOL telephone);
/* Insurance pages and rights panes. */
INT_PTR CALLBACK PageAMO_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK PageAMC_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int FillPaneOrganismeAMO(HWND page, const void *clientw2, int mode);
int ShowLibelleOrganisme(HWND page, const void *clientw2);
/* The compulsory-insurance pane back to a new patient's empty rights. */
int ResetPaneAMO(HWND page);
/* The rights of the validated patient written into its CLIENTS2.DAT record
 * and CLIENTW4 block; true when written. */
int SaveDroitsPatient(HWND amo, HWND amc, HWND ald, int32_t numero, const char *texte102, const char *telephone3,
                      const char *email, void *bloc121, uint16_t appariement, void *clie4Copie, void *mutuelle,
                      void *droits, void *bloc56, uint8_t *texte1, uint8_t *texte2);
/* Sub-pages of the documents page. */
ATOM RegisterViewScanClass(void);
INT_PTR CALLBACK DocumentPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ScanPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ImagePage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

#endif
