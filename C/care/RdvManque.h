/* The care history's line of a missed appointment: recorded (kind 'R', on
 * the appointment's date, for the current patient and practice) when an
 * appointment is marked missed, removed when the mark is taken away. The
 * appointment list of the patient records calls it through the link the
 * shell installs (C/patients/RdvPatient.h). */
#ifndef CARE_RDVMANQUE_H
#define CARE_RDVMANQUE_H

#include <stdint.h>

enum { SOIN_TYPE_RDV_MANQUE = 'R' };

/* jour: the appointment's day number; marque 'M': the appointment was
 * marked missed (question 321, then the line of that date labelled 316 or
 * 317 removed), else questions 240 and 315 and a new line labelled 317
 * (Yes: *choix317 set, the process-wide choice 317) or 316. The history
 * window is refreshed when open. 1 done; 0 when the user declines or
 * SOINS.DAT cannot be opened. */
int MajHistoRdvManque(uint16_t jour, char marque, int *choix317);
/* The process-wide missed-appointment choice: 317 after an excused one, else 0. */
int GetChoixRdvManque(void);

#endif
