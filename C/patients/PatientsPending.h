/* What the patient records call in parts of the system not built yet: each
 * wrapper names its owner and answers through TALVO_PENDING until the owner's
 * work replaces the body with the real call. */
#ifndef PATIENTS_PATIENTSPENDING_H
#define PATIENTS_PATIENTSPENDING_H


#endif
