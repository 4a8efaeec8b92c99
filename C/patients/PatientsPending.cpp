/* Temporary bodies of the calls the patient records make into later parts. */
#include "C/patients/PatientsPending.h"

#include "C/frame/Pending.h"

int PatientsVxIsModeTalvo(void) { return TALVO_PENDING("vxIsModeTalvo"); }

int PatientsTakeFicheReferenceFlag(void) { return TALVO_PENDING("FicheReferenceFlag"); }

int PatientsFicheImporteDroits(void) { return TALVO_PENDING("FicheImporteDroits"); }

void PatientsRefreshNetComponent(void) { TALVO_PENDING("CCompoV3NetManager::RefreshPatient"); }
