/* The patient saved from a health-insurance card the managed-service
 * manager read (its PATDATA block). */
#ifndef PATIENTS_SAVEPATIENTCARTE_H
#define PATIENTS_SAVEPATIENTCARTE_H

#include <windows.h>
#include <stdint.h>

#include "maker/qxnet/qxnet.h"

/* Creates or updates the patient of the card: the patient number (above 0)
 * on success; 0 when no number could be given or the creation failed; -1 on
 * a consistency or write error. */
int32_t SavePatientToFileNewLectureCV(HWND parent, PATDATA *data);

#endif
