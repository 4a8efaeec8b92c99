/* What the patient records call in parts of the system not built yet: each
 * wrapper names its owner and answers through TALVO_PENDING until the owner's
 * work replaces the body with the real call. */
#ifndef PATIENTS_PATIENTSPENDING_H
#define PATIENTS_PATIENTSPENDING_H

/* Card component qxvx, vxIsModeTalvo: nonzero in the card module's own mode. */
int PatientsVxIsModeTalvo(void);
/* Patient form (subsystem 3): its one-shot reference flag, read and cleared. */
int PatientsTakeFicheReferenceFlag(void);
/* Patient form (subsystem 3): 1 while the form imports the complementary rights. */
int PatientsFicheImporteDroits(void);

#endif
