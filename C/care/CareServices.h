/* Services of the care history (subsystem 5) that the frame calls. */
#ifndef CARE_CARESERVICES_H
#define CARE_CARESERVICES_H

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
/* Balances the current patient's account after question 222. */
void SoldeComptePatient(void);

/* Expands a tooth sequence (ranges along the arch) into single teeth
 * separated by ";" and keeps in `present` the teeth present on the chart, in
 * `dropped` the others (both `size` bytes, terminated). 1 when some teeth
 * were dropped. */
int FiltreDentsPresentes(const char *teeth, char *present, char *dropped, int size, int flag);

#endif
