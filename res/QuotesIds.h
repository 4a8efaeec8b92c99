/* Resource ids of the quotes, shared by quotes.rc and the program. */
#ifndef RES_QUOTESIDS_H
#define RES_QUOTESIDS_H

/* Strings. */
#define IDS_DEVIS_SUPPRIMER_LIGNES 13      /* the shared deletion question (acts.rc) */
#define IDS_DEVIS_PROPOSITION_VALIDEE 313  /* a validated proposition's lines stay as they are */
#define IDS_DEVIS_REMBOURSEMENTS_FIXES 1170 /* replace the refunds typed by hand? */
#define IDS_DEVIS_CODE_INCONNU 22          /* an act code missing from the tables (acts.rc) */
#define IDS_DEVIS_CODE_VIDE 139            /* no act code typed (acts.rc) */
#define IDS_DEVIS_LIBELLE_VIDE 21          /* no wording typed */
#define IDS_DEVIS_EFFACER 211              /* question: delete the quote */
#define IDS_DEVIS_TITRE 1163               /* the quote dialog's caption, %s the patient */
#define IDS_DEVIS_NON_SAUVE 1169           /* Yes/No/Cancel: save the amounts shown? */
#define IDS_DEVIS_ACOMPTE_REPARTI 1171     /* an older quote's deposit was shared out */
#define IDS_DEVIS_DENTS_CCAM_INCONNUES 1175 /* the CCAM library could not give the teeth of the act */
/* The care-pathway refusals of a quote's act (%s: the act's code) and their title. */
#define IDS_PDS_ACTE_MULTIPLE 1184         /* a multiple act mixing codes in and outside the pathway */
#define IDS_PDS_ACTE_HORS 1185             /* an act outside the pathway among acts under it */
#define IDS_PDS_ACTE_SOUS 1186             /* an act under the pathway among acts outside it */
#define IDS_PDS_TITRE 1187
#define IDS_DEVIS_NOUVEAU 1191             /* the first entry of a list of the patient's quotes */
#define IDS_DEVIS_VALIDATION_SANS_SOINS 1196 /* the care files do not open: nothing validated */
#define IDS_DEVIS_VALIDATION_INCOMPLETE 1197 /* memory ran out: only the lines validated so far are in the plan */

/* Controls of the tooth chart that the quote on the chart drives. */
#define IDC_CHART_COMBO_DEVIS 112          /* the chart's quote combo */
#define IDC_CHART_PROPOSITION1 115         /* proposition buttons 115 to 118 */
#define IDC_CHART_COMMANDE_PROPOSITION 114 /* command 114 + proposition shows it */

/* The proposition windows and the quote-list window. */
#define IDC_DEVIS_LISTE 127                /* the proposition's lines */
#define IDC_DEVIS_EURO 150                 /* amounts shown in euros */
#define IDC_DEVIS_ACOMPTES 131
#define IDC_DEVIS_HONORAIRES 128
#define IDC_DEVIS_BASES 111
#define IDC_DEVIS_REMB_SECU 129
#define IDC_DEVIS_REMB_MUT 130
#define IDC_DEVIS_RESTES 132
#define IDC_DEVIS_HONORAIRES_NETS 105      /* fees less deposits */
#define IDC_DEVIS_AUTRE_DEVISE 113         /* the same in the other currency */
#define IDC_DEVIS_CODES_PREMIER 65405      /* the code summary, 65405 down to 65397 */
#define IDC_DEVIS_NB_CODES 9
#define IDC_DEVIS_CODE_SAISIE 305          /* line-entry panel: the act code */

/* The line-entry panel's fields (created over list 127) and its controls
 * of the proposition window. */
#define IDC_SAISIE_DEVIS_DENTS 301
#define IDC_SAISIE_DEVIS_ACTE 303
#define IDC_SAISIE_DEVIS_LIBELLE 304
#define IDC_SAISIE_DEVIS_CODE 305
#define IDC_SAISIE_DEVIS_COEF 306
#define IDC_SAISIE_DEVIS_MONTANT 307
#define IDC_SAISIE_DEVIS_OBS 308
#define IDC_SAISIE_DEVIS_SECU 309
#define IDC_SAISIE_DEVIS_MUT 310
#define IDC_SAISIE_DEVIS_SORTE 311
#define IDC_SAISIE_DEVIS_BASE 312
#define IDC_SAISIE_DEVIS_ACOMPTE 313
#define IDC_SAISIE_DEVIS_PANNEAU 314
#define IDC_SAISIE_DEVIS_FABRICATION 157
#define IDC_SAISIE_DEVIS_CLASSE 315        /* the CCAM class digit */
#define IDC_SAISIE_DEVIS_CCAM 829
#define IDC_SAISIE_DEVIS_NPC 831
#define IDC_PROP_BOUTON_401 401            /* disabled while the panel is open, where it exists */
/* The panel's fields: 15 entries of 16 bytes (id, text limit, class 0
 * "Saisie" / 1 "Edit" / 2 "QxCombo", style, x, y, width, height; y in dialog
 * units, the rest taken from the column headings). */
#define IDR_PANNEAU_SAISIE_DEVIS 520
#define IDC_SAISIE_DEVIS_BRIDGE_TEXTE 400
#define IDC_SAISIE_DEVIS_BRIDGE 411

/* The quote dialog (template 133). */
#define IDD_DEVIS 133
#define IDC_DEVIS_NOUVEAU 12               /* a new quote */
#define IDC_DEVIS_SUPPRIMER 10             /* delete the selected quote */
#define IDC_DEVIS_RANGER 101               /* arrange the proposition windows */
#define IDC_DEVIS_LISTE_DEVIS 103          /* the patient's quotes */
#define IDC_DEVIS_PLAFOND 112              /* total ceiling */
#define IDC_DEVIS_MONTANTS_PATIENT 118     /* edit the patient's six amounts */
#define IDC_DEVIS_SECU_OUI 401
#define IDC_DEVIS_SECU_NON 402
#define IDC_DEVIS_MUT_2 404                /* mutual modes: RembMut 2 */
#define IDC_DEVIS_MUT_0 405                /* 0 */
#define IDC_DEVIS_MUT_1 406                /* 1 */
#define IDC_DEVIS_MUT_3 407                /* 3 (and 4) */
#define IDC_DEVIS_MUT_5 409                /* 5 */
#define IDC_DEVIS_MUT_6 410                /* 6 */
#define IDC_DEVIS_COMMUNS 993              /* settings common to all patients */
#define IDC_DEVIS_ANALYSE_PREMIER 13       /* the analysis link's controls, 13 to 18 */
#define IDC_DEVIS_ANALYSE_TEXTE1 14        /* the analysis's two result lines */
#define IDC_DEVIS_ANALYSE_TEXTE2 15
#define IDC_DEVIS_ANALYSE_CACHE1 16        /* two hidden buttons of the link */
#define IDC_DEVIS_ANALYSE_CACHE2 17
#define IDC_DEVIS_ANALYSE_DERNIER 18
#define IDC_DEVIS_PATIENT_1 212            /* the patient's six amounts */
#define IDC_DEVIS_PATIENT_2 126
#define IDC_DEVIS_PATIENT_3 214
#define IDC_DEVIS_PATIENT_4 204
#define IDC_DEVIS_PATIENT_5 208
#define IDC_DEVIS_PATIENT_6 206
#define IDC_DEVIS_LIBELLE_A 216            /* the practice's labels of kinds 'A' and 'C' */
#define IDC_DEVIS_LIBELLE_C 217

/* The proposition window (template 134, class "DevisP"). */
#define IDD_DEVIS_PROPOSITION 134
#define DEVIS_CLASSE_PROPOSITION "DevisP"
#define IDC_PROP_AJOUTER 100
#define IDC_PROP_MODIFIER 101
#define IDC_PROP_EFFACER 102
#define IDC_PROP_CHOIX_ACTE 103
#define IDC_PROP_TEXTE_VALIDER 104         /* hidden: the caption of 203 to validate */
#define IDC_PROP_TEXTE_DEVALIDER 106       /* hidden: the caption of 203 to cancel it */
#define IDC_PROP_TRANSFERT 107
#define IDC_PROP_VALIDE_LIGNE 109
#define IDC_PROP_IMPRESSION_DERNIERE 151   /* hidden check box */
#define IDC_PROP_CALCULER 152
#define IDC_PROP_MONTER 153
#define IDC_PROP_DESCENDRE 154
#define IDC_PROP_EDITE_ACTE 155
#define IDC_PROP_TAUX_CHARGE 156
#define IDC_PROP_NOUVELLE 200
#define IDC_PROP_DUPLIQUER 201
#define IDC_PROP_SUPPRIMER 202
#define IDC_PROP_VALIDER 203
#define IDC_PROP_WEB 204
#define IDC_PROP_IMPRIMER 205
#define IDC_PROP_TITRES 209
#define IDC_PROP_LIB_HONORAIRES 433        /* labels of the totals strip */
#define IDC_PROP_LIB_ACOMPTES 431
#define IDC_PROP_LIB_RESTES 432
#define IDC_PROP_LIB_NETS 405
/* Column headings the lines are drawn under. */
#define IDC_COL_DENTS 820
#define IDC_COL_ACTE 821
#define IDC_COL_LIBELLE 822
#define IDC_COL_CODE 823
#define IDC_COL_SORTE 808
#define IDC_COL_HONORAIRES 824
#define IDC_COL_BASE 810
#define IDC_COL_SECU 825
#define IDC_COL_MUT 826
#define IDC_COL_ACOMPTE 827
#define IDC_COL_PANNEAU 828
#define IDC_COL_CLASSE 830

/* The transfer dialog (template 151): a proposition to another patient. */
#define IDD_TRANSFERT_DEVIS 151
#define IDC_TRANSFERT_OK 110
#define IDC_TRANSFERT_CHOISIR 111
#define IDC_TRANSFERT_NUMERO 196
#define IDC_TRANSFERT_CIVILITE 122
#define IDC_TRANSFERT_NOM 101
#define IDC_TRANSFERT_PRENOM 102
#define IDC_TRANSFERT_NAISSANCE_NOMS 141
#define IDC_TRANSFERT_ADRESSE1 106
#define IDC_TRANSFERT_ADRESSE2 107
#define IDC_TRANSFERT_CODE_POSTAL 108
#define IDC_TRANSFERT_DOSSIER 105
#define IDC_TRANSFERT_NE_LE 104
#define IDC_TRANSFERT_AGE 131
#define IDC_TRANSFERT_PRATICIEN 103
#define IDC_TRANSFERT_VILLE 109
#define IDC_TRANSFERT_COMPLEMENT 625
#define IDC_TRANSFERT_TELEPHONE 112

/* Window properties of the proposition windows. */
#define PROP_DEVIS_NUMERO 7472
#define PROP_DEVIS_PROPOSITION 7473
#define PROP_DEVIS_VALIDEE 7474
#define PROP_DEVIS_INDEX 7471              /* slot; on the quote dialog the caption format */

#endif
