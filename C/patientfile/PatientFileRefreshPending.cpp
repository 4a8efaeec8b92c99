/* Temporary bodies of the form's functions that the current-patient refresh
 * calls: not built yet. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Pending.h"

void ResetFicheListSelections(HWND) { TALVO_PENDING("ResetFicheListSelections"); }
