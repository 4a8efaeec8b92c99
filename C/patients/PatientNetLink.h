/* The maker's .NET component told that the current patient changed. The
 * component's client lies above the patient records: the shell installs
 * the call at start-up (InstallModuleLinks). */
#ifndef PATIENTS_PATIENTNETLINK_H
#define PATIENTS_PATIENTNETLINK_H

typedef void (*RefreshNetComponentFn)(void);
void SetRefreshNetComponentFn(RefreshNetComponentFn fn);   /* null: none */

/* The installed call; nothing when none is installed. */
void PatientsRefreshNetComponent(void);

#endif
