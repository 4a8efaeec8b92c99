/* Temporary body of the form's function that the imaging module calls: not built yet. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Pending.h"

void RefreshDocumentsPage(void) { TALVO_PENDING("RefreshDocumentsPage"); }
