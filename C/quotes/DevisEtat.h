/* The quotes' process-wide state in one block: the two open table objects
 * and their record buffers, the chart's quote state `DevisSchema`, the
 * refund settings and what the last computation leaves for the printing and
 * the line-entry panel. Reached through GetEtatDevis(); ResetEtatDevis()
 * closes and frees everything (tests). */
#ifndef QUOTES_DEVISETAT_H
#define QUOTES_DEVISETAT_H

#include <windows.h>
#include <stdint.h>

#include "C/quotes/DevisTables.h"
#include "C/quotes/RecDevis.h"

struct ParamsDevis {
  int32_t parPatient;     /* nonzero: the settings live in the patient record */
  int16_t rembSecu;
  int16_t rembMut;        /* 0 to 6, 3 by default */
  int32_t plafondTotal;
};

struct EtatDevis {
  BtrDevis *devis;        /* while the quote files are open */
  BtrDevis2 *devis2;      /* null when DEVIS2.DAT did not open */
  HGLOBAL hDevis, hDevis2;
  DevisRec *bufDevis;     /* the DEVIS record buffer, locked while it exists */
  Devis2Rec *bufDevis2;   /* the DEVIS2 record buffer */

  HGLOBAL hSchema;        /* DevisSchema, locked while it exists */
  DevisSchema *schema;

  ParamsDevis params;

  /* Last computation of each proposition (index 0-3). */
  int32_t totalAcompte[NB_PROPOSITIONS];
  int32_t acompteEuro[NB_PROPOSITIONS];
  /* The two refunds typed on the line-entry panel, and the saved flag of
   * the proposition windows. */
  int32_t fixeSecuPanneau, fixeMutPanneau;
  int secuTapee, mutTapee;                    /* set when 309 or 310 was typed in this entry */
  int remplitPanneau;                         /* the panel is being filled from a line: its changes are not typing */
  int sauve;

  /* The quote dialog 133 and its proposition windows, while it runs. */
  HWND dialogue;                              /* the quote dialog */
  HWND FenetresProposition[NB_PROPOSITIONS];  /* the slots, null when free */
  int16_t NbFenetresProposition;              /* slots used (highest + 1) */
  HWND fenetreActive;                         /* gets IsDialogMessage first */
  int16_t indexActif;                         /* slot of the active window */
  int16_t modeSaisie;                         /* ModeSaisieDevis: 0, 1, 100 or 101 */
  WNDPROC procListe;                          /* the lists' own procedure before the subclass */
  int indexGlisse;                            /* right-button drag: the caret line, -1 none */
  int derniereImpression;                     /* box 151 ("DevisDerniereImpression%d") */
  RECT rectCreation;                          /* a proposition window at its creation */
  int16_t numDevisAssistant, propositionAssistant;
  HWND fenetreAssistant;                      /* the window that started the assistant */
  int16_t numDevisReserve;                    /* the new quote's number the dialog holds, 0 none */
};

EtatDevis *GetEtatDevis(void);
void ResetEtatDevis(void);

/* The chart's quote state, null when there is none. */
inline DevisSchema *GetDevisSchema(void) { return GetEtatDevis()->schema; }

#endif
