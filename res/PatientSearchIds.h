/* Resource ids of the patient search (dialog 107) and of the homonym check
 * (dialog 114), shared by patientsearch.rc and the program. The result
 * lists of both, and of the archived patients, use the same control ids. */
#ifndef RES_PATIENTSEARCHIDS_H
#define RES_PATIENTSEARCHIDS_H

#define IDD_RECHERCHE_PATIENT 107
#define IDD_HOMONYMES 114

/* Criteria of dialog 107. */
#define IDC_RECH_NOM 100
#define IDC_RECH_DOSSIER 101
#define IDC_RECH_PRENOM 109
#define IDC_RECH_NUMSS 115        /* the index field of key 6 */
#define IDC_RECH_TELEPHONE 116
#define IDC_RECH_VILLE 117
#define IDC_RECH_NAISSANCE 118
#define IDC_RECH_SECOND_NOM 130   /* extension record bytes 61-87 */
#define IDC_RECH_TEXTE 131        /* extension text block 9 */
#define IDC_RECH_TRI_NOM 107      /* radio: sort by name */
#define IDC_RECH_TRI_DOSSIER 108  /* radio: sort by file number */
#define IDC_RECH_EFFACER 3        /* command: clears every criterion */

/* The result lists and their header row (dialogs 107, 114 and the archived patients). */
#define IDC_RECH_LISTE 102        /* the owner-drawn result list */
#define IDC_RECH_NOMBRE 103       /* the count */
#define IDC_RECH_ENTETE_DOSSIER 104
#define IDC_RECH_ENTETE_NOM 105
#define IDC_RECH_ENTETE_NAISSANCE 106
#define IDC_RECH_ENTETE_PRATICIEN 110
#define IDC_RECH_ENTETE_NUMERO 113
#define IDC_RECH_ENTETE_VILLE 119
#define IDC_RECH_ENTETE_FIN 120   /* the header cell above the scroll bar */
#define IDC_RECH_CACHEE 999       /* the hidden list the engines fill */

/* Dialog 114: the user goes on with the new patient. */
#define IDC_HOMO_CONTINUER 107

/* Strings. */
#define IDS_AUCUN_PATIENT 6             /* nothing found, or nobody to open */
#define IDS_AIDE_RECHERCHE 21133        /* the status line's hint while dialog 107 is active */
#define IDS_RECH_DATE_INVALIDE 21201    /* a birth date that is no date */

#endif
