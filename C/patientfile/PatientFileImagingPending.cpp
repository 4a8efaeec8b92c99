/* Temporary bodies of the form's functions that the imaging module calls:
 * the insurance-changed flag comes with the insurance pages. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Pending.h"

int AssuranceModifiee(void) { return TALVO_PENDING("AssuranceModifiee"); }
void EffaceAssuranceModifiee(void) { TALVO_PENDING("EffaceAssuranceModifiee"); }
