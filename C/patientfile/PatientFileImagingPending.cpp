/* Temporary bodies of the form's functions that the imaging module calls:
 * the patient photo's accessors come with the photo services, the
 * insurance-changed flag with the insurance pages. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Pending.h"

HANDLE GetPhotoPatientImage(void)
{
  TALVO_PENDING("GetPhotoPatientImage");
  return NULL;
}
int IsPhotoPatientDefaut(void) { return TALVO_PENDING("IsPhotoPatientDefaut"); }
int AssuranceModifiee(void) { return TALVO_PENDING("AssuranceModifiee"); }
void EffaceAssuranceModifiee(void) { TALVO_PENDING("EffaceAssuranceModifiee"); }
