/* Services of the quotes that the main window's commands call: the quote
 * dialog and the modeless quote list. */
#ifndef QUOTES_QUOTESSERVICES_H
#define QUOTES_QUOTESSERVICES_H

#include <windows.h>
#include <stdint.h>

#include "C/care/AjoutSoin.h"
#include "C/tables/RecSoin.h"

/* The modal quote dialog 133 for the current patient. */
void RunDevisDialog(void);
/* Creates once and shows the modeless quote list 154 (show 1), or destroys it (0). */
void ShowDevisListWindow(BOOL show, HWND parent);

/* ---- What the care history and the act catalogue use of the quotes ----
 * AtoiChamp2 (QuoteFields.cpp); the quote files (DevisFichiers.cpp), the
 * quote numbers and the patient's quotes (DevisOperations.cpp), the
 * settings (DevisParams.cpp), the chart's quote (DevisSchema.cpp);
 * AjoutLigneHistoDansDevis (CopiesDevis.cpp). */

/* The number in a two-character numeric field of a record, the field changed
 * in place first: a first character below '!' makes both characters blanks,
 * a second character below a blank becomes a blank; "00" and two blanks read
 * as 0; else the decimal value of the text (0 when it holds none). */
int AtoiChamp2(char *champ);

/* Opens DEVIS.DAT and DEVIS2.DAT with their 128- and 614-byte buffers; 1 when
 * open (also when they were), 0 on failure. */
int OpenDevisFiles(void);
/* Closes both quote tables and frees their buffers; 1. */
int CloseDevisFiles(void);
/* One Btrieve operation on DEVIS.DAT (`longueur` is not read) or DEVIS2.DAT;
 * answers the Btrieve status. */
int BtrDevisOperation(int operation, void *longueur, void *record, void *key);
int BtrDevis2Operation(int operation, void *record, void *key);
/* The highest quote number of the patient in the current practice, 0 when
 * none; the quote files must be open. */
int16_t ScanDernierNumDevis(int32_t patient);
/* The number of the quote loaded on the chart, 0 when none. */
int16_t GetNumDevisCourant(void);
/* Adds a care-history line (and its observation block, or null) as a new
 * quote line dated today; 1 when written, 0 when the insert fails. */
int AjoutLigneHistoDansDevis(void *ligne, HGLOBAL obsTexte, int16_t numDevis, int16_t numProposition,
                             int16_t ordinal);
/* Writes the current parameterised act (the care line carrying the zone
 * bytes chosen on the chart or by the assistant) as a new line of the
 * proposition; `observation` (may be null) becomes the line's observation.
 * The tooth is an FDI number or a tooth-group code; `masqueDents` is not
 * read. 1 when written, 0 when refused, cancelled or failed. */
int WriteSoinDansDevis(int16_t numDevis, int16_t numProposition, int16_t dent, int16_t dent2, soinW *soin,
                       int16_t parametreDessin, int utiliseParametreDessin, unsigned long masqueDents,
                       HGLOBAL observation, bool depuisAssistant, const _acteAssistantPatient &acteAssistant);
/* Deletes every quote of the current patient in the current practice. */
void EffaceDevisPatient(void);
/* Loads the quote refund settings of the current practice and patient. */
void ReadParamsDevis(void);

/* ---- The online quote analysis (the managed services' event sink) ---- */
/* The first top-level window whose title contains "DEVIS", or null. */
HWND FindDevisWindow(void);
/* Sets the quote dialog's analysis controls from the service's status
 * (100: the result is available) and text. */
void ApplyAnalyseDevisStatus(HWND devis, int status, const char *text);

#endif
