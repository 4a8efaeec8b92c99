/* Ids of the deletion and archiving of a patient file (subsystem 3): the
 * appointments question 152, the archived patients 199, their strings. */
#ifndef RES_PATIENTDELETEIDS_H
#define RES_PATIENTDELETEIDS_H

/* Dialog 152: which appointments of the deleted patient go. */
#define IDD_EFFACE_RDV 152
#define IDC_EFFACE_RDV_FUTURS 114
#define IDC_EFFACE_RDV_PASSES 115
#define IDC_EFFACE_RDV_TOUS 116
#define IDC_EFFACE_RDV_CABINETS 117   /* every practice; removed with one practice */

/* Dialog 199: the archived patients. */
#define IDD_ARCHIVES 199
#define IDC_ARCHIVES_LISTE 102
#define IDC_ARCHIVES_NOMBRE 103

/* Strings. */
#define IDS_EFFACE_TITRE 158          /* caption of the deletion's confirmation */
#define IDS_EFFACE_CONFIRME 159       /* its text */
#define IDS_ARCHIVE_CONFIRME 179      /* archive this patient? */
#define IDS_ARCHIVE_SOLDE 180         /* a balance remains: archive all the same? */
#define IDS_EFFACE_SOLDE 210          /* a balance remains: delete all the same? */
#define IDS_FICHE_AYANTS_AFFILIES 3020 /* refusal: family members with extension records */
#define IDS_FICHE_AYANTS_FAMILLE 3021  /* refusal: a payer listing its family */

#endif
