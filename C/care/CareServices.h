/* Services of the care history (subsystem 5) that the frame calls. */
#ifndef CARE_CARESERVICES_H
#define CARE_CARESERVICES_H

#include <stdint.h>

/* Where newly entered acts go: 318 performed care, 320 treatment plan,
 * 319 the third history list, 110 the current quote. */
int16_t GetDestinationSaisieActe(void);
/* Rebuilds the chart's care state and refills the history lists. */
void RafraichitVuesHisto(void);

#endif
