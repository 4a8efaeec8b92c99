/* The rights library's source of a patient's third telephone and e-mail
 * (its ordinals 30 and 49): the blocks of the current patient's CLIENTW2
 * record. Start-up installs it (Dedod_SetTextesPatientSource). */
#ifndef PATIENTS_TEXTESPATIENT_H
#define PATIENTS_TEXTESPATIENT_H

#include <stdint.h>

/* which: 30 the third telephone, 49 the e-mail. 1 with the text in out
 * (`size` bytes, terminated, cut) when numero is the current patient and its
 * record is read; else 0 and "". */
int TextesPatientClients2(int32_t numero, int which, char *out, int size);

#endif
