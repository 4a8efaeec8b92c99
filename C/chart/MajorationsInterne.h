/* What the majorations page and dialog 163 share (MajorationsVolet.cpp). Not
 * for other parts. */
#ifndef CHART_MAJORATIONSINTERNE_H
#define CHART_MAJORATIONSINTERNE_H

#include <windows.h>

#include "C/care/LigneHisto.h"

/* A command of the controls; `page` for the act sheet's page (its wider
 * partner rules, the parent told of 112 and 113). 1 when it is a change. */
int CommandeMajorations(HWND w, int id, int notification, int page);
/* The end of both procedures: the timer, the number's colour, the
 * accompanied-line items and the destruction, and every other message
 * handed to the common dialog procedure. */
INT_PTR MessageMajorations(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* The line the window shows (null: the work line). */
void PoseLigneVolet(HWND w, LigneHisto *ligne);
/* An item of combo 128: date, zones, label, letters, amount. */
void DessineItemLigneAccompagnee(const DRAWITEMSTRUCT *di);

/* The prescriber block (MajorationsPrescripteur.cpp) on the complements
 * page of the window's parent: the page, null when the parent has none or
 * the page has no block. */
HWND PagePrescripteur(HWND w);
/* Combos 221, 232 and 229 filled. */
void PreparePrescripteur(HWND page);
void RemplitPrescripteur(HWND page, const soinW2 *detail);
/* Into the line's detail: 0, or 224 when the prescription date is after the
 * care date or is no date. 285-295 are cleared first; the identification
 * number and the ground (226, 227, 229) are read only with a date. */
int LitPrescripteur(HWND page, LigneHisto *ligne);

#endif
