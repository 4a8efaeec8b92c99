/* Resource ids of the patient records, shared by patients.rc and the program. */
#ifndef RES_PATIENTSIDS_H
#define RES_PATIENTSIDS_H

#define IDS_FICHE_VERROUILLEE 15 /* LockClientRecord: retry a record locked elsewhere */
#define IDS_FAMILLE_PLEINE 161   /* the payer's lists of members are full */

/* The current patient's appointments: the list and the entry of one. */
#define IDD_LISTE_RDV_PATIENT 8130
#define IDD_SAISIE_RDV_PATIENT 8140
#define IDS_RDV_DATE_INVALIDE 8700
#define IDS_RDV_PAS_MEMOIRE 8706      /* the print-out's text, shared */
#define IDS_RDV_MARQUER_MANQUE 8734
#define IDS_RDV_DEMARQUER_MANQUE 8735
#define IDS_RDV_DATE_PASSEE 8736
#define IDS_RDV_HEURE_INVALIDE 8737
#define IDS_RDV_PLUS_DE_PLACE 8769
#define IDS_RDV_DATE_LOINTAINE 8770
#define IDS_RDV_VERROU 8771           /* the record could not be opened or locked */
#define WM_RDV_REMPLIT 1223          /* the private message: refill the list */
#define IDC_RDV_BASCULE 100
#define IDC_RDV_ENTETE_RDV 101
#define IDC_RDV_ENTETE_CABINET 102
#define IDC_RDV_LISTE 103
#define IDC_RDV_LEGENDE_PRESENT 104
#define IDC_RDV_LEGENDE_MANQUE 105
#define IDC_RDV_LEGENDE_AVENIR 106
#define IDC_RDV_ENREGISTRE 100
#define IDC_RDV_DATE 103
#define IDC_RDV_HEURE 105
#define IDC_RDV_TITRE 106
#define IDC_RDV_SMS 107

/* The observations window (130): the text, the phrases, the alerts. */
#define IDD_OBSERVATIONS 130
#define IDS_OBS_MODIFIEES 23          /* save the changed observation? */
#define IDC_OBS_ENREGISTRE 8
#define IDC_OBS_TEXTE 100
#define IDC_OBS_INSERE_PHRASE 101
#define IDC_OBS_INSERE_DATE 102
#define IDC_OBS_ANNULE 103
#define IDC_OBS_VERS_NOTE 106
#define IDC_OBS_PHRASES 140
#define IDC_OBS_RETOUR_LIGNE 141
#define IDC_OBS_ALERTE_TOUS 144
#define IDC_OBS_ALERTE 145
#define IDC_OBS_AJOUTE_PHRASE 201
#define IDC_OBS_RETIRE_PHRASE 204

/* The correspondents: the patient's (109, the controls of page 209 in
 * PatientFileIds.h) and the file (110, the same ids and its own buttons). */
#define IDD_CORRESPONDANTS_PATIENT 109
#define IDD_FICHIER_CORRESPONDANTS 110
#define IDS_CORR_SUPPRIMER 164        /* delete this correspondent? */
#define IDS_CORR_RENOMMER 181         /* rename the category in every correspondent? */
#define IDC_CORRF_ENREGISTRER 8
#define IDC_CORRF_MODIFIER 9
#define IDC_CORRF_SUPPRIMER 10
#define IDC_CORRF_NOUVEAU 12
#define IDC_CORRF_IMPRIMER 13

#endif
