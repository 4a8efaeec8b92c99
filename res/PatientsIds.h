/* Resource ids of the patient records, shared by patients.rc and the program. */
#ifndef RES_PATIENTSIDS_H
#define RES_PATIENTSIDS_H

#define IDS_FICHE_VERROUILLEE 15 /* LockClientRecord: retry a record locked elsewhere */
#define IDS_FAMILLE_PLEINE 161   /* the payer's lists of members are full */

/* The current patient's appointments: the list and the entry of one. */
#define IDD_LISTE_RDV_PATIENT 8130
#define IDD_SAISIE_RDV_PATIENT 8140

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
