/* Ids of the patient form (template IDD_FICHE_PATIENT, subsystem 3) and of
 * the day-agenda strip that the frame reaches from outside: the main window
 * and the practice switch. */
#ifndef RES_PATIENTFILEIDS_H
#define RES_PATIENTFILEIDS_H

/* Controls of the patient form. */
#define IDC_FICHE_CABINET 103       /* practice number (one digit) */
#define IDC_FICHE_PAGE_CONTACT 106  /* tab button of the contact page; the form keeps the
                                       page's window as its property of this number */
#define IDC_FICHE_PAGE_DROITS 108   /* the compulsory-insurance rights page: the form keeps
                                       the page's window as its property of this number */
#define IDC_FICHE_PHOTO 1046        /* the photo frame: a right click there is the form's */

/* Reference combos of the insurance pages. */
#define IDC_AMO_REGIME 116          /* scheme */
#define IDC_AMO_CAISSE 117          /* fund of the scheme */
#define IDC_AMO_CENTRE 102          /* centre of the fund */
#define IDC_DROITS_CODES 122        /* rights codes, first item "Non renseigné" */
#define IDC_ORGANISMES 140          /* organisations, sorted on their labels */

/* Commands the main window sends the patient form. */
#define IDM_FICHE_MODIFICATION 200  /* edit the current patient */
#define IDM_FICHE_CREATION 201      /* a new patient */

/* Check boxes of the contact page: SMS to telephone 1, 2, 3. */
#define IDC_CONTACT_SMS_TEL1 310
#define IDC_CONTACT_SMS_TEL2 311
#define IDC_CONTACT_SMS_TEL3 312

/* Commands of the day-agenda strip (class "fagjour"). */
#define IDM_AGENDA_JOUR_ACTUALISER 1201   /* shows today's day again */

/* ---- The form's templates, pages and controls (subsystem 3) ----
 * Template numbers and property numbers are kept apart: the form keeps each
 * page under its tab button's number (IDC_FICHE_PAGE_*), which is not the
 * page's template (IDD_PAGE_*): the ALD page is template 208 kept under 209,
 * the correspondents page template 209 kept under 109. */
#define IDD_FICHE_PATIENT 200
#define IDD_PAGE_CONTACT 201
#define IDD_PAGE_PAYEUR 202
#define IDD_PAGE_AMO 203
#define IDD_PAGE_AMC 205
#define IDD_PAGE_ALD 208
#define IDD_PAGE_CORRESP 209
#define IDD_PAGE_DOCUMENTS 8204
#define IDD_SOUS_PAGE_SCANS 8205
#define IDD_SOUS_PAGE_DOCUMENTS 8206
#define IDD_SOUS_PAGE_IMAGES 8207
#define IDD_SOUS_PAGE_PHOTO 206

/* The form (template 200). */
#define IDC_FICHE_NOM 101
#define IDC_FICHE_PRENOM 102
#define IDC_FICHE_NAISSANCE 104
#define IDC_FICHE_DOSSIER 105
#define IDC_FICHE_PAGE_PAYEUR 107
#define IDC_FICHE_PAGE_CORRESP 109
#define IDC_FICHE_PAGE_AMC 111
#define IDC_FICHE_PAGE_DOCUMENTS 112
#define IDC_FICHE_PAGE_ALD 209
#define IDC_FICHE_NOTE 118          /* note line, 60 characters */
#define IDC_FICHE_CIVILITE 122
#define IDC_FICHE_AFFICHE_AGE 126
#define IDC_FICHE_OBS_ALERTE 127
#define IDC_FICHE_OBS_ETAT 128
#define IDC_FICHE_AGE 131
#define IDC_FICHE_NUMERO 196
#define IDC_FICHE_NUMSS 625
#define IDC_FICHE_ANNIV_NON 500     /* date-match icons: not the birthday */
#define IDC_FICHE_ANNIV 501         /* the birthday */
#define IDC_FICHE_ICONE_ANTECEDENTS 513
#define IDC_FICHE_ICONE_DROITS_ECHUS 514
#define IDC_FICHE_ICONE_ACS 515
#define IDC_FICHE_ICONE_MUTUELLE 516
#define IDC_FICHE_ICONE_517 517
#define IDC_FICHE_ICONE_518 518
#define IDC_FICHE_ICONE_REF_DATE 519
#define IDC_FICHE_ICONE_ADR 520
#define IDC_FICHE_ICONE_REF_DATE2 521
#define IDC_FICHE_ICONE_647 522
#define IDC_FICHE_ICONE_REF_VALIDE 523
#define IDC_FICHE_ICONE_ADR_VALIDE 524
#define IDM_FICHE_VALIDER 401       /* validate: Alt+E posts it to the form */
#define IDM_FICHE_ANNULER 402       /* cancel (the main window's button too) */
#define IDM_PHOTO_AJOUTER 12345     /* the photo menu */
#define IDM_PHOTO_ENLEVER 12346

/* Contact page (template 201). */
#define IDC_CONTACT_NOM2 101
#define IDC_CONTACT_COMPLEMENT 102  /* shown with its label for a civility "MM..." */
#define IDC_CONTACT_COMPLEMENT_LABEL 105
#define IDC_CONTACT_ADRESSE1 106
#define IDC_CONTACT_ADRESSE2 107
#define IDC_CONTACT_CODE_POSTAL 108
#define IDC_CONTACT_VILLE 109
#define IDC_CONTACT_TEL1 110
#define IDC_CONTACT_TEL2 111
#define IDC_CONTACT_REF1 112
#define IDC_CONTACT_REF2 113
#define IDC_CONTACT_LIBRE1 114
#define IDC_CONTACT_SCHEMA 115
#define IDC_CONTACT_LIBRE2 117
#define IDC_CONTACT_TEL3 118
#define IDC_CONTACT_COMPTA 119
#define IDC_CONTACT_EMAIL 121
#define IDC_CONTACT_DATE_IMP_DEVIS 129
#define IDC_CONTACT_LIBRE3 130
#define IDC_CONTACT_CABINET1 133
#define IDC_CONTACT_EN_TRAITEMENT 136
#define IDC_CONTACT_DEBUT_TRAITEMENT 137
#define IDC_CONTACT_PLAN 138
#define IDC_CONTACT_CABINET2 139
#define IDC_CONTACT_FIN_TRAITEMENT 143
#define IDC_CONTACT_CABINET3 144
#define IDC_CONTACT_COMPTA_DATE 147
#define IDC_CONTACT_DATE_VALID_DEVIS 255
#define IDC_CONTACT_ENVOI_EMAIL 313
#define IDC_CONTACT_LIEN_WEB 314
#define IDC_CONTACT_SMS 350
#define IDC_CONTACT_PAGE_WEB 353
#define IDC_CONTACT_PRESCRIPTIONS 354   /* sends IDM_PRESCRIPTIONS to the main window; only with a current patient */
#define IDC_CONTACT_SCHEMA_CHECK 418
#define IDC_CONTACT_RDV 421
#define IDC_CONTACT_PROCHAIN_RDV 423
#define IDC_CONTACT_DATE424 424
#define IDC_CONTACT_SOLDE_PAT_ON 425
#define IDC_CONTACT_SOLDE_FAM_ON 426
#define IDC_CONTACT_SOLDE_PAT_OFF 429
#define IDC_CONTACT_SOLDE_FAM_OFF 430
#define IDC_CONTACT_SOLDE_PATIENT 431
#define IDC_CONTACT_SOLDE_FAMILLE 432
#define IDC_CONTACT_CHOIX1 433
#define IDC_CONTACT_CHOIX2 434
#define IDC_CONTACT_PROCHAIN_ON 435
#define IDC_CONTACT_PROCHAIN_OFF 436
#define IDC_CONTACT_RDV_BOUTON 437
#define IDC_CONTACT_EN_LIGNE_ON 438
#define IDC_CONTACT_EN_LIGNE_OFF 439
#define IDC_CONTACT_EN_LIGNE_ATTENTE 440 /* the online agenda is being reached again */

/* Payer page (template 202). */
#define IDC_PAYEUR_ADRESSE1 106
#define IDC_PAYEUR_ADRESSE2 107
#define IDC_PAYEUR_CODE_POSTAL 108
#define IDC_PAYEUR_NOTE_FAMILLE 109
#define IDC_PAYEUR_TELEPHONE 110
#define IDC_PAYEUR_DOSSIER 112
#define IDC_PAYEUR_NUMERO_PAGE 116
#define IDC_PAYEUR_DATE 128
#define IDC_PAYEUR_RESUME 141
#define IDC_PAYEUR_VILLE 145
#define IDC_PAYEUR_NUMERO 196
#define IDC_PAYEUR_CIVILITE 201
#define IDC_PAYEUR_NOM 202
#define IDC_PAYEUR_PRENOM 203
#define IDC_PAYEUR_PRECEDENT 204
#define IDC_PAYEUR_SUIVANT 205
#define IDC_PAYEUR_HORS_FICHIER 206
#define IDC_PAYEUR_LABEL 209
#define IDC_PAYEUR_COPIE_ADRESSE 210
#define IDC_PAYEUR_COPIE_TELEPHONE 211
#define IDC_PAYEUR_LUI_MEME 400
#define IDC_PAYEUR_PRESENT 401

/* Compulsory-insurance page (template 203); IDC_AMO_REGIME, IDC_AMO_CAISSE,
 * IDC_AMO_CENTRE and IDC_DROITS_CODES above. */
#define IDC_AMO_QUALITE 105
#define IDC_AMO_EXONERATION 106
#define IDC_AMO_EXO_TEXTE 107
#define IDC_AMO_REF_ASSUREUR 108
#define IDC_AMO_ORGANISME 109
#define IDC_AMO_DROITS_CODE 111
#define IDC_AMO_DROITS_DATE 112
#define IDC_AMO_DROITS_TEXTE 113
#define IDC_AMO_CODE375 119
#define IDC_AMO_CODE_CAISSE 124
#define IDC_AMO_TEXTE_DROITS 125
#define IDC_AMO_ADRESSE1 126
#define IDC_AMO_ADRESSE2 129
#define IDC_AMO_ADRESSE3 135
#define IDC_AMO_ADRESSE4 139
#define IDC_AMO_ADRESSE5 141
#define IDC_AMO_ADRESSE6 142
#define IDC_AMO_CODE_AMO 224
#define IDC_AMO_252 252
#define IDC_AMO_NUMSS 626

/* ALD page (template 208): the work-accident block, the right periods and
 * the seven rows of the ALD table (begin, end, kind, rate, two buttons). */
#define IDC_ALD_DEBUT_DROITS 100
#define IDC_ALD_FIN_DROITS 101
#define IDC_ALD_AT_TEXTE1 102
#define IDC_ALD_AT_TEXTE2 103
#define IDC_ALD_AT_TEXTE3 105
#define IDC_ALD_AT_TEXTE4 106
#define IDC_ALD_AT_DATE1 107
#define IDC_ALD_AT_TEXTE5 108
#define IDC_ALD_AT_TEXTE6 109
#define IDC_ALD_AT_DATE2 110
#define IDC_ALD_CODE111 111
/* The ALD rows 1 to 7: begin, end, kind combo, rate, button (ALD kind), button (no ALD). */
#define IDC_ALD_DEBUT1 113
#define IDC_ALD_FIN1 114
#define IDC_ALD_GENRE1 210
#define IDC_ALD_TAUX1 116
#define IDC_ALD_BOUTON_ALD1 250
#define IDC_ALD_BOUTON_SANS1 257
#define IDC_ALD_DEBUT2 117
#define IDC_ALD_FIN2 118
#define IDC_ALD_GENRE2 211
#define IDC_ALD_TAUX2 120
#define IDC_ALD_BOUTON_ALD2 251
#define IDC_ALD_BOUTON_SANS2 258
#define IDC_ALD_DEBUT3 121
#define IDC_ALD_FIN3 122
#define IDC_ALD_GENRE3 212
#define IDC_ALD_TAUX3 124
#define IDC_ALD_BOUTON_ALD3 252
#define IDC_ALD_BOUTON_SANS3 259
#define IDC_ALD_DEBUT4 125
#define IDC_ALD_FIN4 126
#define IDC_ALD_GENRE4 213
#define IDC_ALD_TAUX4 128
#define IDC_ALD_BOUTON_ALD4 253
#define IDC_ALD_BOUTON_SANS4 260
#define IDC_ALD_DEBUT5 129
#define IDC_ALD_FIN5 130
#define IDC_ALD_GENRE5 214
#define IDC_ALD_TAUX5 132
#define IDC_ALD_BOUTON_ALD5 254
#define IDC_ALD_BOUTON_SANS5 261
#define IDC_ALD_DEBUT6 134
#define IDC_ALD_FIN6 135
#define IDC_ALD_GENRE6 215
#define IDC_ALD_TAUX6 137
#define IDC_ALD_BOUTON_ALD6 255
#define IDC_ALD_BOUTON_SANS6 262
#define IDC_ALD_DEBUT7 138
#define IDC_ALD_FIN7 139
#define IDC_ALD_GENRE7 216
#define IDC_ALD_TAUX7 141
#define IDC_ALD_BOUTON_ALD7 256
#define IDC_ALD_BOUTON_SANS7 263
#define IDC_ALD_COMBO143 143
#define IDC_ALD_RANG 304
#define IDC_ALD_HEURE 305
/* Rights periods: 601-606 the first list's three pairs, 607-612 the second's. */
#define IDC_ALD_PERIODE1 601
#define IDC_ALD_PERIODE2 602
#define IDC_ALD_PERIODE3 603
#define IDC_ALD_PERIODE4 604
#define IDC_ALD_PERIODE5 605
#define IDC_ALD_PERIODE6 606
#define IDC_ALD_PERIODE7 607
#define IDC_ALD_PERIODE8 608
#define IDC_ALD_PERIODE9 609
#define IDC_ALD_PERIODE10 610
#define IDC_ALD_PERIODE11 611
#define IDC_ALD_PERIODE12 612
#define IDC_ALD_DATE613 613
#define IDC_ALD_DATE614 614
#define IDC_ALD_AT_CODE 633
#define IDC_ALD_ETAT_DROITS 634
#define IDC_ALD_LABEL635 635
#define IDC_ALD_LABEL636 636
#define IDC_ALD_LABEL637 637
#define IDC_ALD_LABEL638 638
#define IDC_ALD_TEXTE1004 1004
#define IDC_ALD_TEXTE1005 1005
#define IDC_ALD_OUI 1006
#define IDC_ALD_NON 1007
#define IDS_ALD_INCOHERENT 3030 /* an ALD row that does not follow its neighbours */

/* Complementary-insurance page (template 205); IDC_ORGANISMES above. */
#define IDC_AMC_NUMERO 103
#define IDC_AMC_NUMERO2 108
#define IDC_AMC_CASE109 109
#define IDC_AMC_PAIEMENT1 116
#define IDC_AMC_CASE117 117
#define IDC_AMC_PAIEMENT2 118
#define IDC_AMC_CASE119 119
#define IDC_AMC_CONTRAT 120
#define IDC_AMC_CONTRAT_TEXTE 121
#define IDC_AMC_CASE_ORGANISME 123
#define IDC_AMC_CASE124 124
#define IDC_AMC_CASE125 125
#define IDC_AMC_CONTRAT1 136
#define IDC_AMC_CONTRAT2 137
#define IDC_AMC_NOTE 300
#define IDC_AMC_ICONE_ACS 515
#define IDC_AMC_CASE1119 1119
#define IDC_AMC_LIRE_DROITS 122     /* fetch the complementary rights */
#define IDC_AMC_EFFACER_DROITS 150  /* delete them */

/* Correspondents page (template 209, the controls of dialog 109). */
#define IDC_CORR_RETIRER 10
#define IDC_CORR_ATTRIBUER 12
#define IDC_CORR_LISTE 102
#define IDC_CORR_SLOT1 103          /* 103-106 the four slots */
#define IDC_CORR_PRENOM 142
#define IDC_CORR_CIVILITE 200
#define IDC_CORR_CATEGORIE 201
#define IDC_CORR_NOM 202
#define IDC_CORR_ADRESSE1 203
#define IDC_CORR_ADRESSE2 204
#define IDC_CORR_CODE_POSTAL 205
#define IDC_CORR_VILLE 206
#define IDC_CORR_TEL1 207
#define IDC_CORR_TEL2 208
#define IDC_CORR_LIBRE1 209
#define IDC_CORR_LIBRE2 210
#define IDC_CORR_EMAIL 211
#define IDC_CORR_ECRIRE 212
#define IDC_CORR_NOTE 213
#define IDC_CORR_DATE 214
#define IDC_CORR_TEXTE1 301         /* 301-304 beside the slots */
#define IDC_CORR_FICHIER 400
#define IDC_CORR_FILTRE 999

/* Documents page (template 8204): its sub-page buttons, under which it
 * keeps the sub-pages. */
#define IDC_DOCS_DOCUMENTS 1047
#define IDC_DOCS_SCANS 1048
#define IDC_DOCS_PHOTO 1049
#define IDC_DOCS_IMAGES 1050
#define IDM_DOCS_ACTUALISER 4       /* a sub-page lists the patient's files again */

/* Sub-pages 8205 (scanned sheets), 8206 (imported documents), 8207 (images). */
#define IDC_SUB_NOUVEAU 101         /* scan / import */
#define IDC_SUB_SUPPRIMER 102
#define IDC_SUB_SOURCE 103
#define IDC_SUB_AJUSTER 106
#define IDC_SUB_LISTE 107
#define IDC_SUB_RADIOS 117
#define IDC_SUB_IMPRIMER 120
#define IDC_SUB_ENVOYER 130
#define IDC_SUB_EXPLORER 131
#define IDC_SUB_FORMAT_DATE 140
#define IDC_SUB_FORMAT_NOM 141
#define IDC_SUB_DU 142
#define IDC_SUB_AU 143
#define IDC_SUB_FILTRE 144
#define IDC_SUB_TOUS 145
#define IDC_SUB_PDF 146
#define IDC_SUB_WORD 147
#define IDC_SUB_AUTRES 148
#define IDC_SUB_VISIONNEUSE 200
#define IDC_SUB_OUVRIR 2991
#define IDC_SUB_IMAGES 1050
#define IDC_SUB_AIDE 1051           /* the images page's help line */
#define IDM_SUB_CHARGER 1234        /* the scanned-sheets page loads the selected sheet */

/* The name of a new scanned sheet (template 315). */
#define IDD_NOM_FICHE_SCAN 315
#define IDC_NOM_FICHE_SCAN 316
#define NOM_FICHE_SCAN_MAX 259
/* Commands of the document menu and of the image menu. */
#define IDM_DOC_OUVRIR 1
#define IDM_DOC_SUPPRIMER 102
#define IDM_DOC_ENVOYER 130
#define IDM_DOC_PDF 199
#define IDM_DOC_SIGNER 300
#define IDM_MAIL_SANS_DESTINATAIRE 100
#define IDM_MAIL_ACTUALISER 110
#define IDM_MAIL_PATIENT 200        /* 201-204: the correspondents */
#define IDM_MAIL_DERNIER 999
#define IDM_APPLICATION_PREMIERE 1000
#define IDM_APPLICATION_DERNIERE 1100
/* Texts of the documents' sub-pages. */
#define IDS_SCAN_FICHES_SOIN 3200
#define IDS_SCAN_NOM_INTERDIT 3201
#define IDS_SCAN_NOM_PRIS 3202
#define IDS_SCAN_CONFIRME_EFFACEMENT 3203
#define IDS_ERREUR_SYSTEME 3204
#define IDS_ERREUR_SYSTEME_TITRE 3205
#define IDS_NOTE_FICHE_SCANNEE 3206
#define IDS_NOTE_DOCUMENT 3207
#define IDS_NOTE_IMAGE 3208
#define IDS_NOTE_RADIO 3209
#define IDS_DOC_IMPORTER_TITRE 3210
#define IDS_DOC_CONFIRME_EFFACEMENT 3211
#define IDS_DOC_OUVERTURE_IMPOSSIBLE 3212
#define IDS_DOC_NOMS_PRIS 3213
#define IDS_DOC_COPIE_IMPOSSIBLE 3214
#define IDS_DOC_PROGRAMME 3215
#define IDS_IMG_IMPORT_IMPOSSIBLE 3216
#define IDS_IMAGES_AIDE 3217
#define IDS_MENU_OUVRIR 3218
#define IDS_MENU_ENVOYER 3219
#define IDS_MENU_SUPPRIMER 3220
#define IDS_MENU_PDF 3221
#define IDS_MENU_SIGNER 3222
#define IDS_MENU_MAIL 3223
#define IDS_PDF_PARAMETRAGE 3224
#define IDS_SIGNATURE_ECHEC 3225
#define IDS_NOTE_NON_ECRITE 3226
#define IDS_SCAN_HORS_DOSSIER 3227

/* Photo sub-page (template 206). */
#define IDC_PHOTO_IMAGE 100         /* a picture of the patient's IMAGE folder into the selected cell */
#define IDC_PHOTO_RADIO 101         /* one of the patient's X-ray folder */
#define IDC_PHOTO_EFFACE 102        /* the selected cell cleared */
#define IDC_PHOTO_COMMENT 103       /* the page's help texts hidden */
#define IDC_PHOTO_CADRE 500         /* the left panel: the cells start right of it */
#define IDC_PHOTO_CELLULES1 1000    /* 1000-1002, made at run time: 1, 2 or 4 cells */
#define IDC_PHOTO_CELLULES2 1001
#define IDC_PHOTO_CELLULES4 1002
#define PROP_PHOTO_SLOT0 3838       /* 3838-3841 the loaded picture of slots 0-3 */

/* Strings of the form. */
#define IDS_FICHE_DROITS_OUVERTS 3001
#define IDS_FICHE_DROITS_ECHUS 3002
#define IDS_FICHE_CORRESP_AVEC 3003
#define IDS_FICHE_CORRESP_SANS 3004
#define IDS_PHOTO_AJOUTER 3005
#define IDS_PHOTO_ENLEVER 3006
#define IDS_AGE_ANS 1004            /* the words of an age text */
#define IDS_AGE_MOIS 1005
/* Editing the form. */
#define IDS_FICHE_DOSSIER_PRIS 163      /* the dossier number is taken */
#define IDS_FICHE_ENFANT_SCHEMA 314     /* a child's creation: the initial schema first? */
#define IDS_CIVILITE_PREMIERE 1100      /* 1100-1103: the civilities of the combos */
#define IDS_FICHE_MODIFIEE_AILLEURS 3007 /* the stored record changed on another workstation */
#define IDS_FICHE_ADRESSE_FAMILLE 3008  /* copy the changed address to the family? */
#define IDS_FICHE_DROITS_NON_ENREGISTRES 3009 /* saved, but the rights could not be */
#define IDS_MUTUELLE_INCONNUE 221       /* an organisation not listed: add it? */
#define IDS_MUTUELLE_CARTE 8067         /* the label of a complementary insurance read from the card */

/* Icons of the form's indicator statics. */
#define IDI_FICHE_ANNIV_NON 3100
#define IDI_FICHE_ANNIV 3101
#define IDI_FICHE_ANTECEDENTS 3102
#define IDI_FICHE_DROITS_ECHUS 3103
#define IDI_FICHE_ACS 3104
#define IDI_FICHE_MUTUELLE 3105
#define IDI_FICHE_517 3106
#define IDI_FICHE_518 3107
#define IDI_FICHE_REF_DATE 3108
#define IDI_FICHE_ADR 3109
#define IDI_FICHE_REF_DATE2 3110
#define IDI_FICHE_647 3111
#define IDI_FICHE_REF_VALIDE 3112
#define IDI_FICHE_ADR_VALIDE 3113

/* The value dialogs: the patient's six amounts (111), the three default
 * amounts (141, the first three fields). */
#define IDD_VALEURS_PATIENT 111
#define IDD_VALEURS_DEFAUT 141
#define IDC_VALEURS_ENREGISTRER 8
#define IDC_VALEURS_MONTANT1 104
#define IDC_VALEURS_MONTANT2 108
#define IDC_VALEURS_MONTANT3 106
#define IDC_VALEURS_MONTANT4 204
#define IDC_VALEURS_MONTANT5 208
#define IDC_VALEURS_MONTANT6 206
#define IDC_VALEURS_TITRE1 107          /* the practice's first heading (byte 333) */
#define IDC_VALEURS_TITRE2 105          /* its second heading (byte 348) */
#define IDS_VALEURS_NON_ENREGISTREES 3010 /* the record is in use: the amounts were not saved */

#endif
