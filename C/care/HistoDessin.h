/* Drawing of the care-history lists (list 100 and the family list 700),
 * the document-kind marks of the history lines and the history window's
 * set-up. User-interface thread only. */
#ifndef CARE_HISTODESSIN_H
#define CARE_HISTODESSIN_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "res/CareIds.h"

/* Colours (indices of the program's colour table) of the small triangle of
 * a line with an observation, by the label's beginning; traceOnly: the
 * observation holds only traceability blocks, traceBleue: the "Trace bleue"
 * option. */
struct CouleursTriangle {
  int pen, brush;
};
CouleursTriangle CouleursTriangleHisto(const char libelle[20], int traceOnly, int traceBleue);

/* Length of the three traceability blocks in text (a block without its end
 * counts 0); 1 when they make the whole text. */
int IsTexteTracabiliteSeule(const char *texte);
/* 0 when "Trace bleue" is off or the line has no observation. */
int IsObsTracabiliteSeule(soinW *ligne);
/* The "Trace bleue" option (profile "Historique"), kept with the filters. */
void SetTraceBleueHisto(int on);
/* Headers 65110 and 65111 of window `w`: "DENT" then "LIBELLE", the other way
 * round when `swap` ("Dent-Libelle"); each set only when its text differs. */
void EcritEntetesDentLibelle(HWND w, int swap);
int GetTraceBleueHisto(void);

/* ---- Pieces of a history line's drawing, shared with the chart's
 * tooth-history list ---- */
/* Cell r of practice `cabinet`: its digit centred; when practices have
 * colours, on a box of the practice colour with a raised edge and a
 * shadowed digit (the whole cell filled when `plein`). */
void DessineCelluleCabinet(HDC dc, RECT r, int cabinet, int plein);
/* The observation mark: a small right-pointing triangle at the right of r. */
void DessineTriangleObservation(HDC dc, const RECT &r, CouleursTriangle c);
/* The line's currency character: the euro sign for mark 'O', else the local one. */
char CaractereDeviseLigne(const soinW &s);
/* Text in r (2 pixels inside), in the dc's colour; with `ombre` non-zero,
 * drawn again that many pixels lower (higher when negative) in the shadow
 * colour, as a selected line shows it. */
void DessineTexteCellule(HDC dc, const char *texte, int n, RECT r, UINT format, int ombre);

/* Owner-draw of list 100: colonnes holds nColonnes rectangles (client
 * coordinates of the history window), as LitColonnesHisto builds them. */
void DessineLigneHisto(const DRAWITEMSTRUCT *di, const RECT *colonnes, int nColonnes);
/* The grid under the last item of list 100. */
void DessineFondListeHisto(HWND liste, const RECT *colonnes, int nColonnes);
/* Owner-draw of the family list 700. */
void DessineLigneChoix(const DRAWITEMSTRUCT *di);

/* The column table comes from RCDATA IDR_COLONNES_HISTO (res/CareIds.h): a
 * 16-bit count then the ids of the header controls whose edges make the
 * list's columns. */

/* Places headers 65110, 65111, 65120 from a layout text ("id/x-width,"
 * entries); nothing when an existing header has no entry or the text holds
 * "/0-"; an entry of 65110 whose x is not its present left stops there. */
void AppliqueColonnesHisto(HWND w, const char *texte);
/* The same from the profile ("LISTES" / "TITHISTOMED92"). */
void PlaceColonnesHisto(HWND w);
/* The column table: one rectangle (client coordinates of w) per control of
 * RCDATA 508, in a locked movable block (LibereColonnesHisto frees it); its
 * count by GetNbColonnesHisto. Null when the resource or the block fails. */
RECT *LitColonnesHisto(HWND w);
int GetNbColonnesHisto(void);
void LibereColonnesHisto(RECT *colonnes);

#endif
