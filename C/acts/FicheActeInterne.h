/* What the act editor's own files share besides FicheActe.h. */
#ifndef ACTS_FICHEACTEINTERNE_H
#define ACTS_FICHEACTEINTERNE_H

#include <windows.h>
#include <stdint.h>

/* Creates the pages of the host's tabs (the teeth and modifiers pages only
 * outside single-act use), places them at one corner and hides them. */
void CreePagesOngletsFicheActe(HWND host, int unitaire);
/* The care-line editor's pages (no charges page), placed and hidden. */
void CreePagesOngletsLigneActe(HWND host);
/* The host's helpers the care-line editor shares (FicheActeHote.cpp): the
 * family combo 179 filled with `famille` selected, the family dialog, the
 * end of the dialog with its result, a control hidden and disabled. */
void RemplitFamillesFiche(HWND host, int famille);
/* The commands both hosts share (tabs, next control, Cancel, the family
 * and its choice, the label's help, the opening focus): 1 when handled. */
int CommandeHoteFiche(HWND host, int id, int code);
/* The family combo's drawing and the skin background `styleFond` of both
 * hosts: 1 when handled (the result set). */
int MessageHoteFiche(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int styleFond);
void FinFicheActe(HWND host, INT_PTR resultat);
void MasqueControle(HWND window, int id);
/* The drawing preview into control 1514 (`graphique`, `style`, `couleur`,
 * the act's default tooth). */
void ApercuFiche(HWND host, uint16_t graphique, uint16_t style, int32_t couleur);
/* Page 1001's observation and flags from the shared act. */
void AfficheObservationActe(HWND host);
/* The complements page's observation and flags for `genre`: kind 0 checks
 * 214 and disables 215, the care-line editor's kind shows the current care
 * line's observation, any other the shared act's flags and observation. */
void AfficheObservationPage(HWND page, int genre);
/* The charges page's element type and materials entries (PageCharges.cpp):
 * the key of an entry "key - label" (the text before its first '-',
 * trimmed, at most `taille` characters, terminated when shorter), 0 for an
 * entry without a dash; the key of the element chosen in 192 (none: no
 * selection or the combo's first entry " - "); a material's number from
 * the entry's text (0 when negative, 255 when above 255). */
int ClePropThrp(const char *texte, char *cle, int taille);
int ElementProtheseChoisi(HWND page, char *element, int taille);
uint8_t NumeroMateriau(const char *texte);

#endif
