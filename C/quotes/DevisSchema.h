/* The quote shown on the tooth chart (list mode 110): its state
 * `DevisSchema` (C/quotes/RecDevis.h, held in C/quotes/DevisEtat.*), the
 * loading of a quote and its propositions, the placing of lines on the teeth
 * they cover, the chart's operations on the lines of a tooth and their
 * drawing. Without a state every operation answers 0 (or does nothing)
 * without touching the quote files. Propositions are 1-4, positions
 * (quadrant 0-3, tooth 0-7). */
#ifndef QUOTES_DEVISSCHEMA_H
#define QUOTES_DEVISSCHEMA_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/quotes/RecDevis.h"

/* ---- The state (DevisSchema.cpp) ---- */
/* Allocates the state: 1, 0 when it exists already or memory fails. */
int AllocDevisSchema(void);
/* Empties and frees the state. */
void FreeDevisSchema(void);
void ViderDevisSchema(void);
/* Loads the quote chosen in the combo; the first proposition with content,
 * 1 when none has, 0 on failure (no selection, "NOUVEAU DEVIS", no files). */
int LoadDevisDansSchema(HWND dialog, int comboId);
/* Loads one proposition; the quote files must be open. */
int ChargePropositionSchema(int16_t numDevis, int16_t proposition);
/* Fills the combo with the patient's quotes (first row "NOUVEAU DEVIS"); the row count. */
int FillDevisCombo(HWND dialog, int comboId);
/* 1 when proposition 1-4 of the loaded quote has a line. */
int PropositionHasContent(int proposition);
/* The validated flag of proposition 1-4, 0 without state. */
int GetPropositionValidee(int proposition);
int ValidePropositionSchema(int proposition, int flag);
int DevalidePropositionSchema(int proposition);
int EffacePropositionSchema(int proposition);
/* Copies the proposition into the first empty one: its number, 0 when none is free. */
int DupliquePropositionSchema(int proposition);
int SelectionneDevisSchema(int16_t numDevis, int proposition);

/* ---- Showing a proposition (DevisAffichage.cpp) ---- */
/* Lists the proposition of the loaded quote in list 127 of a proposition
 * window (or the quote-list window), sets its caption and properties and
 * runs the computation (see CalculMontantsProposition). */
int AffichePropositionDevis(HWND fenetre, int proposition, int forceCalcul, int forceEcriture);
/* The same listing into any list box, then the computation on it. */
int RemplitListePropositionSchema(HWND liste, int proposition, int force);
/* Lists the unhidden lines of a proposition (no-tooth lines first, then the
 * teeth in order) as LigneDevisRef items; *tousCalcules: every line's
 * computed mark is 'O'. -> the number of items. */
int ListePropositionDevis(HWND liste, int proposition, int *tousCalcules);

/* ---- Placement and small operations (DevisPlacement.cpp) ---- */
int AjouteLigneDevisSchema(LigneDevis *ligne, short quadrant, short tooth, short proposition);
/* Places the line on its position and hidden copies on every other tooth it
 * covers (bridge span, tooth group, tooth mask, tooth range). */
void EtendLigneDevisSchema(LigneDevis *ligne, short proposition, short quadrant, short tooth);
void VideDevisSchemaProposition(short proposition);
/* Quadrant or tooth -1 (or out of range with GetDevisSchemaBloc): the no-tooth block. */
int GetDevisSchemaDent(int proposition, int quadrant, int tooth, HGLOBAL *bloc, int *nb);
short CompteLignesVisiblesProposition(short proposition);
short CompteLignesListeDevis(HWND liste);
/* A new locked 8-byte block holding {block, index}; the list's WM_DELETEITEM
 * unlocks and frees it (LibereItemLigneDevis). */
LigneDevisRef *CreeItemLigneDevis(HGLOBAL bloc, short index);
void LibereItemLigneDevis(LigneDevisRef *item);
/* Appends the item of line `index` of a block to a list box: an owner-drawn
 * list without strings keeps the item as its data, another list the line's
 * label with the item as item data. 1 when added. */
int AjouteItemLigneDevis(HWND liste, HGLOBAL bloc, int index, const LigneDevis *ligne);
/* The line a list item designates, copied; 0 when it cannot be read. */
int LitItemLigneDevis(const LigneDevisRef *item, LigneDevis *out);

/* ---- The chart's operations (DevisSchemaLignes.cpp) ---- */
int RemplitListeDevisDent(HWND liste, int quadrant, int tooth, int proposition);
int EffaceLignesDevisDent(int proposition, int premiere, int derniere, int quadrant, int tooth);
int EffaceLignesDevisSelection(HWND liste, int proposition);
int ChangeNumDentDevis(int proposition, int index, int quadrant, int tooth, int nouveauQuadrant, int nouvelleDent);
int EditLigneDevisCourante(HWND liste, int proposition);
int EditeStyleLigneDevis(HWND owner, int16_t numDevis, int proposition, HGLOBAL bloc, int index);
/* 1 when the bridge lines of that date in the chart's proposition carry one
 * bridge mark, returned in *mark; 0 otherwise. */
int GetIndicateurBridgeDevis(int32_t date, char *mark);

/* ---- Drawing (DevisSchemaDessin.cpp) ---- */
/* Draws the lines of proposition `proposition` on tooth (q, t) (another
 * position: the no-tooth row) and their count, highlighted or not. */
void DessineDevisDent(HDC dc, int q, int t, int proposition, int surlignage, int extra = 0);
/* Line `index` of the quote lines on tooth (q, t), as a history line; 1 when read. */
int GetLigneDevisSchema(int q, int t, int index, LigneHisto *out);

#endif
