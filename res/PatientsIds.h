/* Resource ids of the patient records, shared by patients.rc and the program. */
#ifndef RES_PATIENTSIDS_H
#define RES_PATIENTSIDS_H

#define IDS_FICHE_VERROUILLEE 15 /* LockClientRecord: retry a record locked elsewhere */
#define IDS_FAMILLE_PLEINE 161   /* the payer's lists of members are full */

/* The current patient's appointments: the list and the entry of one. */
#define IDD_LISTE_RDV_PATIENT 8130
#define IDD_SAISIE_RDV_PATIENT 8140

#endif
