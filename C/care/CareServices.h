/* Services of the care history (subsystem 5) that the frame calls. */
#ifndef CARE_CARESERVICES_H
#define CARE_CARESERVICES_H

#include <windows.h>
#include <stdint.h>

/* Where newly entered acts go: 318 performed care, 320 treatment plan,
 * 319 the third history list, 110 the current quote. */
int16_t GetDestinationSaisieActe(void);
/* Rebuilds the chart's care state and refills the history lists. */
void RafraichitVuesHisto(void);

/* Creates (1) or destroys (0) the modeless care-history window (AppHandles 14). */
void OuvreFermeFenetreHisto(int create);
/* Ends the current patient's treatment after question 178. */
void ClotureTraitementPatient(void);
/* Balances the current patient's account after question 222: one 'S' line
 * per practice and currency with a non-zero balance, then the stored
 * balances zeroed. 1 done; 0 declined or failed (after the report). */
int SoldeComptePatient(void);

/* Filters a tooth sequence against the chart's absent teeth (CodageDents.cpp):
 * a text holding ranges is first rewritten in place as single numbers each
 * followed by ";" (refused, -1, when that does not fit in `size` bytes or a
 * range cannot be read); `copy` receives the text, `absent` the permanent
 * teeth of the text that the chart marks absent (";"-separated), leaving out,
 * when `dropReplaced` is set, those that hold a replacement act. Both outputs
 * are `size` bytes, terminated. -1 for an empty or refused text, 1 when a
 * replaced tooth was left out, else 0. */
int FiltreDentsPresentes(char *teeth, char *copy, char *absent, int size, int dropReplaced);

/* Tooth history: fills the tooth-history pop-up's list with the lines of the
 * current view on tooth `numDent` (FDI). 0 when the pop-up is absent, the
 * view's set is missing or the number is no tooth. */
int FillHistoDentList(int16_t numDent);
/* The stock pop-up: the numbers of up to 8 selected items of its list 100,
 * in list order, into numeros (zeroed first). 1. */
int GetNumerosLignesSelectionnees(HWND window, int32_t numeros[8]);

/* Writes the current patient's treatment-plan mark ('N' when no plan line
 * is left); 1, 0 when the record cannot be opened or locked. */
int SetIndicateurPlanPatient(char marque);

/* Deletes every care line of the current patient (its deletion); 1, 0 when
 * SOINS.DAT cannot be opened. */
int EffaceTouslesSoins(void);

#endif
