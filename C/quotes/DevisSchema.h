/* The quote shown on the tooth chart (list mode 110): what the chart's
 * painting calls. Temporary bodies in DevisSchemaPending.cpp. */
#ifndef QUOTES_DEVISSCHEMA_H
#define QUOTES_DEVISSCHEMA_H

#include <windows.h>

#include "C/care/LigneHisto.h"

/* Draws the lines of proposition `proposition` on tooth (q, t), highlighted or not. */
void DessineDevisDent(HDC dc, int q, int t, int proposition, int surlignage);
/* Line `index` of the quote lines on tooth (q, t), as a history line; 1 when read. */
int GetLigneDevisSchema(int q, int t, int index, LigneHisto *out);

/* ---- The quote state of the chart window (DevisSchema) and what the
 * chart does with it (temporary bodies in QuotesPending.cpp) ---- */
/* Allocates the state: 1, 0 when it exists already or memory fails. */
int AllocDevisSchema(void);
/* Empties and frees the state. */
void FreeDevisSchema(void);
/* Loads the quote chosen in combo `combo` of `dialog`: the first proposition
 * with content, 1 when none has, 0 on failure. */
int LoadDevisDansSchema(HWND dialog, int combo);
/* Fills the combo with the patient's quotes (first row "NOUVEAU DEVIS"); the row count. */
int FillDevisCombo(HWND dialog, int combo);
/* 1 when proposition 1-4 of the loaded quote has a line. */
int PropositionHasContent(int proposition);
/* The validated flag of proposition 1-4, 0 without state. */
int GetPropositionValidee(int proposition);
int ValidePropositionSchema(int proposition, int flag);
int DevalidePropositionSchema(int proposition);
int EffacePropositionSchema(int proposition);
/* Copies the proposition into the first empty one: its number, 0 when none is free. */
int DupliquePropositionSchema(int proposition);
/* Shows proposition 1-4 of the loaded quote in list 127 of a proposition window. */
int AffichePropositionDevis(HWND fenetre, int proposition, int forceCalcul, int forceEcriture);

#endif
