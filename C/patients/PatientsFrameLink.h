/* What the frame and the act tables learn of the current patient: its names
 * for dialog captions, its birth date for the child-age rules, and its
 * number and rights aggregate for the printing-and-document module (and for
 * the rights library's aggregate of the current patient). The frame lies
 * below the patient records; start-up installs this once. */
#ifndef PATIENTS_PATIENTSFRAMELINK_H
#define PATIENTS_PATIENTSFRAMELINK_H

void InstallPatientsInFrame(void);

#endif
