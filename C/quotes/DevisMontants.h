/* A proposition's amounts: the refund settings (section "Devis"), the
 * refund computation over all its lines, the totals shown in its window, and
 * the parcours-de-soins checks that keep a proposition from mixing acts
 * under and outside the pathway. */
#ifndef QUOTES_DEVISMONTANTS_H
#define QUOTES_DEVISMONTANTS_H

#include <windows.h>
#include <stdint.h>

#include "C/quotes/DevisEtat.h"
#include "C/quotes/RecDevis.h"

/* ---- Settings (DevisParams.cpp) ---- */
/* Saves the settings where ReadParamsDevis reads them (the practice's
 * profile, or the patient record when ParPatient is set). 1 when written. */
int EcritParamsDevis(void);
/* The modes handed to the refund computation for the settings: the one
 * table of RembMut (1 -> 3, 2 -> 0 and secu 0, 3 and 4 -> 4, 5 -> 5, 6 -> 0,
 * other -> 2); secu 1 when RembSecu is set, else 2. */
void ModesRemboursement(const ParamsDevis *p, int *modeSecu, int *modeMut);
/* Later parts: the quote-list window (null while closed) and its display
 * of the settings (temporary bodies in QuotesPending.cpp). */
HWND GetFenetreListeDevis(void);
void AfficheParamsDevis(HWND listDialog);

/* ---- Totals (DevisTotaux.cpp) ---- */
enum { DEVIS_NB_CODES = 9 };
struct CodeResume {
  char code[8];
  int ccam;           /* 1: a CCAM code, counted; 0: key letters, coefficients summed */
  int32_t valeur;
};
/* Sums per currency (index 0 francs, 1 euros), then the shown amounts in
 * the window's currency. */
struct TotauxProposition {
  int32_t honoraires[2], bases[2], secu[2], mut[2], acomptes[2];
  int32_t honorairesNets[2], restes[2];
  /* shown, in the window's currency */
  int32_t aHonoraires, aBases, aSecu, aMut, aAcomptes, aRestes, aNets, aNetsAutre;
  CodeResume codes[DEVIS_NB_CODES];
  int nbCodes;
};
/* The totals of `n` lines (the lines with bit 6 or status 'R' left out);
 * enEuros: the window shows euros. */
void CalculeTotauxProposition(const LigneDevis *lignes, int n, int plafondTotal, int enEuros, TotauxProposition *out);

/* ---- Computation (DevisMontants.cpp) ---- */
/* Computes (compute), writes back (write) and shows the amounts of a
 * proposition: the lines of `liste` (null: the window's list 127 and its
 * proposition, property 7473). With a list given nothing is shown and the
 * proposition is answered. */
int CalculMontantsProposition(HWND fenetre, int compute, int write, HWND liste, int proposition);
/* The refund computation proper on lines in memory (what step 2 to 8 of the
 * window's computation do, without the window): the lines' refunds, bases
 * and CCAM details are updated, and with write set their records rewritten
 * (quote numDevis, proposition). -> 1 computed, 0 not (mixed pathway,
 * refused by the billing library, no line); *total the sum of the fees of
 * the lines written. */
int CalculeLignesProposition(HWND fenetre, LigneDevis **lignes, int n, int numDevis, int proposition, int write,
                             int32_t *total);

/* ---- The pathway checks (DevisPDS.cpp) ---- */
/* The code of a line for the pathway: its CCAM code when the detail has the
 * CCAM flag, else its 5-character key letters; out of 8 bytes. */
void CodePDSLigne(const soinW *s, const soinW2 *s2, char *out);
/* true when the lines (an sSoin array) mix acts under and outside the
 * pathway; only in a stomatologist's practice. */
bool IsAnyActePDSIncompatible(HGLOBAL lignes, int count, bool show);
/* In a stomatologist's practice, with the chart in its quote view: whether
 * the current act (NactePara) may join the chosen proposition's lines under
 * the care pathway; 0 refused (message shown), else 1. The current act is
 * left as it was. */
int TestActePDSPourDevis(HWND chart);
int TestPDSSaisieDevis(HWND fenetre, int mode);

#endif
