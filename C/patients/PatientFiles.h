/* Files of the data folder that the patient records test by name: the index
 * file at the first open and the transaction marker. */
#ifndef PATIENTS_PATIENTFILES_H
#define PATIENTS_PATIENTFILES_H

#include <stddef.h>

/* "<data folder><name>" into out (size bytes). 0 when there is no data folder
 * or the path does not fit. */
int PatientsDataPath(const char *name, char *out, size_t size);
/* 1 when the file exists in the data folder. */
int PatientsDataFileExists(const char *name);

#endif
