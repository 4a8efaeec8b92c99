/* Temporary bodies of the calls the patient records make into later parts. */
#include "C/patients/PatientsPending.h"

#include <string.h>

#include "C/frame/Pending.h"

int PatientsVxIsModeTalvo(void) { return TALVO_PENDING("vxIsModeTalvo"); }

int PatientsCbtCall60(const char *, char *, int) { return TALVO_PENDING("CbtCall60"); }

int PatientsConvertNumSS(const char *src, int srcLength, char *dst, int size)
{
  if (!dst || size <= 0) return 0;
  int n = 0;
  while (src && n < srcLength && n < size - 1 && src[n]) {
    dst[n] = src[n];
    n++;
  }
  dst[n] = 0;
  return TALVO_PENDING("Qctrl ordinal 17 (registration number)");
}

int PatientsTakeFicheReferenceFlag(void) { return TALVO_PENDING("FicheReferenceFlag"); }

int PatientsFicheImporteDroits(void) { return TALVO_PENDING("FicheImporteDroits"); }

void PatientsRefreshNetComponent(void) { TALVO_PENDING("CCompoV3NetManager::RefreshPatient"); }
