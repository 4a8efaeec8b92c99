/* Temporary bodies of the calls the patient records make into later parts. */
#include "C/patients/PatientsPending.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"

#include "C/frame/Pending.h"


/* ---- The form's pages (PatientPages.h) ---- */

