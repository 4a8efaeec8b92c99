/* Resource ids of the start-up and the main window, shared by main.rc,
 * StartupStrings.rc and the program. */
#ifndef RES_MAINIDS_H
#define RES_MAINIDS_H

/* Templates. */
#define IDD_MAIN 105              /* the main window (class "TALVO") */
#define IDD_MOT_DE_PASSE 147      /* password entry */
#define IDD_MDP_ANCIEN 132        /* practice password change: old, then new */
#define IDD_MDP_CONFIRME 131      /* practice password change: confirmation */
#define IDR_MENU_TALVO "TALVO"    /* the main menu is named */
#define IDR_ACCEL_MAIN 1          /* accelerators of the main window */
#define IDI_TALVO 1               /* the program's icon (in Talvo.exe) */

/* Controls of the main window. The toolbar buttons are commands of the
 * main menu as well: a menu item and the button it stands for are one
 * command under one id. */
#define IDC_MAIN_PATIENT 101      /* patient search; not usable while the form is edited */
#define IDC_MAIN_HISTO 102
#define IDC_MAIN_SCHEMA 103
#define IDC_MAIN_OBSERV 104
#define IDC_MAIN_ANTECEDENTS 105
#define IDC_MAIN_RADIOS 106
#define IDC_MAIN_IMPRIMER 107
#define IDC_MAIN_AGENDA 108
#define IDC_MAIN_FAMILLE 113
#define IDC_MAIN_CADRE 114        /* frame beside the patient form (119 in the new look) */
#define IDC_MAIN_CADRE2 119
#define IDC_MAIN_CADRE3 116       /* a frame the patient lists leave usable (not in this template) */
#define IDC_MAIN_DEVIS 117
#define IDC_MAIN_ORDO 118
#define IDC_MAIN_BANDEAU 120      /* caption strip: the practice buttons sit in it */
#define IDC_MAIN_STATUS 200       /* the status line (class "statline") */
#define IDC_MAIN_3D 201
#define IDC_MAIN_RADIOS2 351
#define IDC_MAIN_IMAGERIE 352
#define IDC_MAIN_VALIDER 401
#define IDC_MAIN_ANNULER 402
#define IDC_MAIN_NOUVEAU 1201     /* new patient (menu "Fichier" too) */
#define IDC_MAIN_MODIFIER 1202    /* modify the current patient (menu "Fichier" too) */

/* Fields of the password dialogs. */
#define IDC_MDP_SAISIE 100
#define IDC_MDP_ANCIEN 142
#define IDC_MDP_NOUVEAU 143

/* Commands of the main menu (menu "TALVO" of main.rc), one block per
 * submenu in the menu's order; the toolbar buttons' commands are the
 * IDC_MAIN_ ids above and sit in the menu under them. InitMainWindow turns
 * IDM_CABINET into the practice submenu, removes the items of the modules
 * that are not installed, greys the maintenance items and appends
 * IDM_ASPECT to the last submenu. */

/* "Fichier": IDC_MAIN_NOUVEAU (Ctrl+N), IDC_MAIN_MODIFIER (F7), then: */
#define IDM_SUPPRIMER_PATIENT 1203
#define IDM_ARCHIVER_PATIENT 1231
#define IDM_DESARCHIVER_PATIENT 1232
#define IDM_VALEURS_PATIENT 1206      /* the patient's numeric values */
#define IDM_CORRESPONDANTS 1207       /* the patient's correspondents */
#define IDM_SOLDER_COMPTE 1212
#define IDM_ORGANISMES_PATIENT 1920   /* the organisations, then the form's list again */
#define IDM_QUITTER 1701              /* Ctrl+Q */

/* "Patient": the buttons IDC_MAIN_PATIENT (C, Enter), _HISTO (F6),
 * _SCHEMA (F4), _OBSERV (F3), _ANTECEDENTS (T), _RADIOS (F5), _IMPRIMER,
 * _FAMILLE (M), _DEVIS (D), _ORDO (O), _IMAGERIE, then: */
#define IDM_PATIENT_PRECEDENT 111     /* Page Up */
#define IDM_PATIENT_SUIVANT 112       /* Page Down */
#define IDM_RDV_PRECEDENT 109         /* Ctrl+Page Up */
#define IDM_RDV_SUIVANT 110           /* Ctrl+Page Down */
#define IDM_SITUATION_PATIENT 114     /* F2 */
#define IDM_ECHEANCIER 115            /* S */
#define IDM_LECTURE_CARTE 120         /* F12: the health-insurance card into the form */
#define IDM_IMAGERIE_EXTERNE 1609     /* Ctrl+F5 */
#define IDM_CLOTURER_TRAITEMENT 1208  /* Ctrl+F */
#define IDM_LISTE_RDV 1209            /* Ctrl+R */
#define IDM_SAISIE_RDV 1210
#define IDM_RELEVE_PATIENT 1211
#define IDM_FEUILLES_SCANNEES 1222
#define IDM_DOCUMENTS_SCANNES 1237
#define IDM_PRESCRIPTIONS 1238
#define IDM_DMP 1236                  /* the shared medical record portal */
#define IDM_DROITS_EN_LIGNE 1917      /* Ctrl+A */
#define IDM_CARTES_LUES 1234          /* Home */
#define IDM_ACTUALISER_CARTES 1233    /* Ctrl+Home */
#define IDM_RAPPEL_SMS 1229
#define IDM_ENVOYER_SMS 1230          /* Ctrl+T */
#define IDM_RDV_EN_LIGNE 1235         /* only with the web module */
#define IDM_SMS_PATIENT 350           /* the patient form's SMS button: as IDM_ENVOYER_SMS */

/* "Cabinet": the item becomes the practice submenu, whose items are
 * IDM_CABINET_BASE + n (n = 1..9) and switch to practice n. */
#define IDM_CABINET 1100
#define IDM_CABINET_BASE IDM_CABINET

/* "Impressions", with the submenu "Listes". */
#define IDM_IMPRESSION_DOCUMENTS 1301
#define IDM_IMPRESSION_COURRIER 1302
#define IDM_IMPRESSION_ATTESTATION 1303
#define IDM_FEUILLE_SOINS 1304
#define IDM_FEUILLE_SOINS_DUPLICATA 1305
#define IDM_IMPRESSION_DEVIS 1306
#define IDM_IMPRESSION_FICHE 1307
#define IDM_IMPRESSION_NOTE 1308
#define IDM_BON_EXAMEN 1309
#define IDM_RECU_HONORAIRES 1310      /* Ctrl+U */
#define IDM_FACTURE_PATIENT 1311      /* Ctrl+H */
#define IDM_LISTE_SOINS 1401
#define IDM_LISTE_REGLEMENTS 1402
#define IDM_LISTE_RELANCES 1403

/* "Modules": accounting (F8), IDC_MAIN_AGENDA (A), letters (F9), teletransmission, the
 * stock and sterilisation modules, the companion programs and the
 * maintenance jobs. */
#define IDM_COMPTABILITE 1501         /* F8 */
#define IDM_LETTRES 119               /* F9; IDC_MAIN_CADRE2 too: a frame sends no command */
#define IDM_TELETRANSMISSION 1507     /* also P, as command 116; only with qxtt32.dll */
#define IDM_TELETRANSMISSION_P 116    /* the key P: the same command as IDM_TELETRANSMISSION */
#define IDM_IDENTIFICATION_PS 1502
#define IDM_RETOURS_NOEMIE 1503
#define IDM_RELANCES_TIERS 1504
#define IDM_TABLEAU_DE_BORD 1509      /* only with qxcbadll.dll */
#define IDM_STATISTIQUES 1519
#define IDM_STOCK 1224                /* K, F11, Ctrl+K */
#define IDM_COMMANDES 1225            /* Ctrl+P */
#define IDM_INVENTAIRE 1226
#define IDM_STOCK_PATIENT 1510
#define IDM_PARAM_STOCK 1515
#define IDM_STERILISATION 1227        /* Ctrl+S */
#define IDM_TRACABILITE 1511
#define IDM_MORVIQUE 1228             /* not in the menu; text IDS_MENU_MORVIQUE */
#define IDM_CODES_CCAM 1650
#define IDM_VISIONNEUSE 1518
#define IDM_MORLIND 1520
#define IDM_ROVOROROZA 1655
#define IDM_ECHO 1516                 /* always removed */
#define IDM_DONNEES_REGLEMENTAIRES 1517 /* always removed */
#define IDM_SERVICES_GERES 1521
#define IDM_ESPACE_WEB 353
#define IDM_RDV_HORS_AGENDA 1651      /* greyed, as the four below */
#define IDM_SERVEUR_ONSITE 1652
#define IDM_LIENS_PAYEURS 1654
#define IDM_TRAITEMENTS_RSP 1656

/* "Utilitaires": the practice, the settings, the stock and sterilisation
 * settings, the Word link 1625-1627, the SMS and web modules. */
#define IDM_FICHE_CABINET 1601
#define IDM_FICHIER_CORRESPONDANTS 1602
#define IDM_VALEURS_DEFAUT 1604
#define IDM_MDP_CABINET 1605
#define IDM_PARAM_ACTES 1606
#define IDM_POLICES_IMPRESSION 1608
#define IDM_OPTIONS 1610
#define IDM_CONFIG_RADIOS 1611
#define IDM_REINDEXER 1612            /* greyed */
#define IDM_ARCHIVER_RADIOS 1613
#define IDM_DESARCHIVER_RADIOS 1205
#define IDM_CONFIG_AVANCEE 1614       /* only with fsconf32.dll */
#define IDM_MODELES_IMPRESSION 1615
#define IDM_PARAM_IMPRESSION 1616
#define IDM_CODE_PRATICIEN 1629
#define IDM_DROITS_OPTIONS 1631       /* greyed */
#define IDM_STOCK_ARTICLES 1617
#define IDM_STOCK_FOURNISSEURS 1618
#define IDM_STOCK_COMMANDES 1619
#define IDM_STOCK_REGLAGES 1620
#define IDM_STERIL_CYCLES 1622
#define IDM_STERIL_APPAREILS 1623
#define IDM_STERIL_REGLAGES 1624
#define IDM_LIAISON_WORD 1625
#define IDM_MODELES_WORD 1626
#define IDM_PUBLIPOSTAGE_WORD 1627
#define IDM_CAMPAGNES_SMS 1632
#define IDM_AGENDA_SMS 1637
#define IDM_PARAM_WEB 1633
#define IDM_LIAISON_WEB 1634          /* only with the web module */
#define IDM_LECTEURS_CARTES 1918
#define IDM_COMPOSANT_CARTES 40003
#define IDM_MISE_A_JOUR 1628
/* Not in the menu: a thread of the program posts it when it ends, the
 * high word telling which. */
#define IDM_FIN_THREAD 1630
#define FIN_THREAD_UPDATE 11
#define FIN_THREAD_AGENDA 12
#define FIN_THREAD_COMPTA 13
#define IDM_ESSAI 40001               /* trial item (every contract read again); always removed */

/* "?": help, the maker's pages and services. */
#define IDM_A_PROPOS 1902
#define IDM_SITE_WEB 1904             /* the caption link too */
#define IDM_ASPECT 1905               /* appended by InitMainWindow; text IDS_MENU_ASPECT */
#define IDM_ASSISTANCE 1906
#define IDM_FAQ 1907
#define IDM_PAGE_ACTUALITES 1908
#define IDM_ACTUALITES 1909
#define IDM_PORTAIL_ASSURANCE 1910
#define IDM_GRANDE_POLICE 1911
#define IDM_NOUVEL_AGENDA 1912        /* the online services' account creation */
#define IDM_SERVICES_EN_LIGNE 1913
#define IDM_SERVICES_AUTRES 1914
#define IDM_CONDITIONS_VENTE 1915
#define IDM_DONNEES_PERSONNELLES 1916
#define IDM_NOTICE 1919

/* Texts shown before the resource library is loaded: StartupStrings.rc,
 * compiled into the program and into the resource library. */
#define IDS_MOTEUR_BTRIEVE 7      /* engine options refused (%d) */
#define IDS_DONNEES_ABSENTES 10   /* no data folder, bad header (%d) */
#define IDS_DONNEES_ENDOMMAGEES 11 /* bad practice password bytes (%d) */
#define IDS_MAJ_EN_COURS 24000
#define IDS_WINDOWS_XP 24001
#define IDS_TITRE_TALVO 24002
#define IDS_ERR_QXVX 24003
#define IDS_ERR_QXBTT 24004
#define IDS_ERR_XQDLG_CHARGE 24005
#define IDS_ERR_XQDLG_VERSION 24006
#define IDS_ERR_QXJPEG 24007
#define IDS_ERR_ATL 24008
#define IDS_ERR_ACTIVEX_TITRE 24009
#define IDS_ERR_ACTIVEX 24010
#define IDS_REGISTER_CLASSES 24011
#define IDS_CREATEWINDOW_MAIN 24012
#define IDS_DONNEES_ILLISIBLES 24013 /* %s: the help page address */
#define IDS_TITRE_DONNEES 24014      /* "%s - %s": caption and data folder */
#define IDS_URL_AIDE 24015           /* the maker's help page (a setting's default) */
#define IDS_COMPOSANT_ABSENT 24016   /* the update thread: a library component is missing */
#define IDS_TITRE_ERREUR_COMPOSANT 24017

/* Texts of the main window and the practice switch (main.rc). */
#define IDS_QUITTER 3             /* question before closing the main window */
#define IDS_MEME_NUMERO 24050
#define IDS_TITRE_CABINET_1 24051
#define IDS_TITRE_CABINET_N 24052
#define IDS_MENU_ASPECT 24053
#define IDS_MENU_MORVIQUE 24054
#define IDS_ALERTE_TITRE 24055
#define IDS_ALERTE_TEXTE 24056
#define IDS_PDF_OBJET 24057
#define IDS_CABINET_BANDEAU 24058    /* "%1d:%s": practice number and name in the caption strip */
#define IDS_CABINET_MENU 24059       /* "&%d: %s": an item of the practice submenu */
/* Texts of the commands. */
#define IDS_SANS_IDENTIFICATION_PS 24060
#define IDS_ADRESSE_SERVEUR_ONSITE 24061
#define IDS_LIAISON_WORD_ABSENTE 24062
#define IDS_TITRE_ERREUR 24063
#define IDS_ACTUALITES_DESACTIVER 24064
#define IDS_ACTUALITES_ACTIVER 24065
#define IDS_GRANDE_POLICE 24066
#define IDS_QUESTIONNAIRE_ANCIEN 24067
/* Items of the antecedents popup (command 105). */
#define IDS_ANT_INTOLERANCES 24070
#define IDS_ANT_QUESTIONNAIRE 24071
#define IDS_ANT_APECS 24072
#define IDS_ANT_TRAITEMENTS 24073
#define IDS_ANT_ORDONNANCES 24074
#define IDS_ANT_PHYSIO 24075
#define IDM_ANT_INTOLERANCES 105          /* the popup's items, as commands */
#define IDM_ANT_PHYSIO 355
#define IDM_ANT_TRAITEMENTS 356
#define IDM_ANT_QUESTIONNAIRE 357
#define IDM_ANT_ORDONNANCES 358
#define IDM_ANT_APECS 360
#define IDS_TABLEAU_DE_BORD_ABSENT 1151   /* the dashboard module is not installed */

/* The current patient's toolbar and menu (main.rc): RCDATA lists of a 16-bit
 * count and as many 16-bit ids, and the button and menu texts. */
/* The state pictures of the main window's toolbar in the classic look
 * (res/ControlList.h), from the bitmap library. */
#define IDR_MAIN_CONTROLES 501
/* its pictures, numbers of the bitmap library (maker/qxbmp32/qxbmp32.h; the
 * caption strip's code checks that they agree) */
#define IDB_MAIN_OBS_VIDE 13011
#define IDB_MAIN_ANT 13035
#define IDB_MAIN_IMP 13070
#define IDB_MAIN_ORDO 13055
#define IDR_CONTROLES_PATIENT 505     /* main-window controls that follow the patient controls' state */
#define IDR_BOUTONS_PATIENT 506       /* main-window controls usable only with a current patient */
#define IDR_MENU_PATIENT 507          /* main-menu items usable only with a current patient */
#define IDS_BOUTON_ANTECEDENTS 24080      /* button 105, no intolerances */
#define IDS_BOUTON_INTOLERANCES 24081     /* button 105: %s the patient's name */
#define IDS_BOUTON_ORDO 24082             /* button 118, no medication nor prescription */
#define IDS_BOUTON_ORDO_TITRE 24083       /* button 118: its label, then the two lines below */
#define IDS_BOUTON_ORDO_MEDICAMENTS 24084 /* %s the patient's name */
#define IDS_BOUTON_ORDO_ORDONNANCES 24085 /* %s the patient's name */
#define IDS_MENU_BOUTON_WEB 24086         /* item IDM_PARAM_WEB without the web module */

/* The status line (control IDC_MAIN_STATUS): the next appointment's text,
 * in this order, and the sensor's notice. */
#define IDS_RDV_PROCHAIN 24090            /* " PROCHAIN RDV: " */
#define IDS_RDV_A 24091                   /* " à ", before the time */
#define IDS_RDV_URGENCE 24092             /* an appointment of no duration */
#define IDS_RDV_ARRIVE 24093              /* state 0x04 */
#define IDS_RDV_EXCUSE 24094              /* state 0x08 */
#define IDS_RDV_MANQUE 24095              /* state 0x02 */
#define IDS_ERREUR_CCX 24096              /* the sensor's notice over the line */

/* The rebuild of the record files: the list 146, the warning 145 shown
 * before it, the cancel window 144 shown while files are rebuilt. */
#define IDD_REINDEX_CANCEL 144
#define IDD_REINDEX_WARNING 145
#define IDD_REINDEX 146
#define IDC_REINDEX_LISTE 101
#define IDC_REINDEX_TOUS 102        /* select all / none */
#define IDC_REINDEX_ETAT 103        /* what to do, or that files are rebuilt */
#define IDC_REINDEX_FICHIER 105     /* the number of files, or the one rebuilt */
#define IDC_REINDEX_BARRE 106       /* the progress bar, inside its frame 107 */
#define IDC_REINDEX_CADRE 107
#define IDS_REINDEX_CHOIX 217
#define IDS_REINDEX_EN_COURS 218
#define IDS_REINDEX_TROP_GROS 219   /* the file is not smaller than the free space */
#define IDS_REINDEX_LOG_LE 8088     /* the parts of a log entry */
#define IDS_REINDEX_LOG_A 8089
#define IDS_REINDEX_LOG_POSTE 8090
#define IDS_REINDEX_LOG_CABINET 8091
#define IDS_REINDEX_LOG_FAIT 8092
#define IDS_REINDEX_LOG_NON_FAIT 8093
#define IDS_REINDEX_LOG_PERDUS 8094 /* "%lu" records dropped, in the log */
#define IDS_REINDEX_PERDUS 8095     /* the same told after the file: "%s", "%lu" */
#define IDS_REINDEX_NON_REMPLACE 8096 /* the copy could not replace the file: "%s" */

/* The about box. */
#define IDD_APROPOS 100
#define IDC_APROPOS_VERSION 101     /* its text is the version's format */
#define IDC_APROPOS_DONNEES 102
#define IDC_APROPOS_PROGRAMME 103
#define IDC_APROPOS_RADIOS 104
#define IDC_APROPOS_IMAGES 117
#define IDC_APROPOS_LIBRE_DONNEES 105
#define IDC_APROPOS_LIBRE_RADIOS 106
#define IDC_APROPOS_LIBRE_IMAGES 118
#define IDC_APROPOS_CABINET1 107    /* 107 to 115: the practices */
#define IDC_APROPOS_IMPRIMER 119
#define IDC_APROPOS_MAINTENANCE 121
#define IDC_APROPOS_SERVEURS 1053
#define IDC_APROPOS_CONNECTEUR 1054

/* The options dialog and its four pages (each page's ids are its own). */
#define IDD_OPTIONS 101
#define IDD_OPTIONS_PAGE1 305
#define IDD_OPTIONS_PAGE2 306
#define IDD_OPTIONS_PAGE3 307
#define IDD_OPTIONS_PAGE4 370
/* dialog 101: the tab buttons and the general switches */
#define IDC_OPT_TAB1 104
#define IDC_OPT_TAB2 105
#define IDC_OPT_TAB3 106
#define IDC_OPT_TAB4 143
#define IDC_OPT_EFFETS 103
#define IDC_OPT_LOCKWIN 107
#define IDC_OPT_HEURE_GAUCHE 110
#define IDC_OPT_HEURE_DROITE 111
#define IDC_OPT_HEURE_ACTIVE 112
#define IDC_OPT_BULLES 127
/* page 305: the patient form */
#define IDC_OPT1_CHERCHER_NOM 101
#define IDC_OPT1_CHERCHER_NUM 102
#define IDC_OPT1_WORD 103
#define IDC_OPT1_CAB_JAMAIS 104
#define IDC_OPT1_CAB_SUIVRE 105
#define IDC_OPT1_CAB_DEMANDER 106
#define IDC_OPT1_WORD_IMPRESSION 107
#define IDC_OPT1_DNTSCHM 108
#define IDC_OPT1_FICHE2 118
#define IDC_OPT1_FICHE4 119
#define IDC_OPT1_FICHE1 120
#define IDC_OPT1_SUIV0 122
#define IDC_OPT1_SUIV1 123
#define IDC_OPT1_SUIV2 124
#define IDC_OPT1_NUMSS 126
#define IDC_OPT1_FICHE8 131
#define IDC_OPT1_RDV_CACHE 226
#define IDC_OPT1_RDV_SON 227
#define IDC_OPT1_RDV_NOM 228
#define IDC_OPT1_PHOTO0 500
#define IDC_OPT1_PHOTO1 501
#define IDC_OPT1_PHOTO2 502
/* page 306: the chart */
#define IDC_OPT2_NOALV 121
#define IDC_OPT2_VAL 128
#define IDC_OPT2_CONFDEP 129
#define IDC_OPT2_EFF 130
#define IDC_OPT2_SCHEMA 135
/* page 307: the X-rays */
#define IDC_OPT3_ARCSUP 108
#define IDC_OPT3_ARCINF 109
#define IDC_OPT3_INFOS15 110
#define IDC_OPT3_COTERZ 113
#define IDC_OPT3_TAILLE0 114
#define IDC_OPT3_TAILLE1 115
#define IDC_OPT3_BOUTON_TAILLE 116
#define IDC_OPT3_BIP 117
#define IDC_OPT3_AEFFACER 125
#define IDC_OPT3_MESD_GAUCHE 132
#define IDC_OPT3_MESD_DROITE 133
#define IDC_OPT3_INFOS7 134
#define IDC_OPT3_FILTRE_INTRA 136
#define IDC_OPT3_FILTRE_PANO 137
#define IDC_OPT3_3D8 140
#define IDC_OPT3_3D12 141
#define IDC_OPT3_3D16 142
/* page 370: the documents and pictures */
#define IDC_OPT4_DEVIS 144
#define IDC_OPT4_ORDONNANCE 145
#define IDC_OPT4_CARNET 146
#define IDC_OPT4_LABO 147
#define IDC_OPT4_OBS_ALERTE 148
#define IDC_OPT4_FACTURE 149
#define IDC_OPT4_RELANCE 150
#define IDC_OPT4_COURRIER 151
#define IDC_OPT4_RECU 152
#define IDC_OPT4_LOGO 153
#define IDC_OPT4_LOGO_CHOISIR 154
#define IDC_OPT4_LOGO_ENLEVER 155
#define IDC_OPT4_SIGNATURE 156
#define IDC_OPT4_SIGNATURE_CHOISIR 157
#define IDC_OPT4_SIGNATURE_ENLEVER 158

/* ---- The side jobs of the main window (C/shell/AlerteCarte.cpp,
 * JobsCsv.cpp, RdvHorsAgenda.cpp, LiensPayeurs.cpp) ---- */
#define IDS_ALERTE_PATIENT 24200         /* civility, name, first name, note */
#define IDS_ALERTE_PATIENT_TITRE 24201
#define IDS_JOB_FICHIER_PRESENT 24202    /* "%s": the CSV file is still there */
#define IDS_JOB_FICHIER_IMPOSSIBLE 24203 /* "%s" cannot be created */
#define IDS_JOB_OUVERTURE_ECHOUEE 24204  /* "%s", "%d": the explorer did not start */
#define IDS_RDVHA_CONTINUER 24210
#define IDS_RDVHA_ANNULEE 24211
#define IDS_RDVHA_PROGRESSION 24212
#define IDS_RDVHA_ARRETER 24213          /* "%ld" of "%ld" */
#define IDS_RDVHA_FIN_UN 24214           /* "%ld" of "%ld", "%s" */
#define IDS_RDVHA_FIN 24215              /* "%ld" found, "%ld" of "%ld", "%s" */
#define IDS_RDVHA_FIN_AUCUN 24216        /* "%ld" of "%ld" */
#define IDS_LIENS_CONTINUER 24220
#define IDS_LIENS_ANNULEE 24221
#define IDS_LIENS_PROGRESSION 24222
#define IDS_LIENS_PROGRESSION_ETAT 24223
#define IDS_LIENS_ARRETER 24224          /* "%ld" repaired, "%ld" patients */
#define IDS_LIENS_FIN_UN 24225           /* "%ld" patients, "%s" */
#define IDS_LIENS_FIN 24226              /* "%ld" repaired of "%ld", "%s" */
#define IDS_LIENS_FIN_AUCUN 24227        /* "%ld" patients */
#define IDS_NET_ASSISTANT_ABSENT 24230
#define IDS_RSP_SUPPRESSION 24236        /* "%s": the file cannot be deleted */
#define IDS_RSP_LECTURE 24237
#define IDS_RSP_ECRITURE 24238
#define IDS_RSP_IMPREVUE 24239
#define IDS_RSP_NON_SAUVES 24240         /* "%d": the practice's files are kept */
#define IDS_QUESTIONNAIRE_OBSOLETE 24235 /* civility, name, first name, date */
#define IDS_SUIVRE_CABINET 245        /* the patient belongs to another practice: switch? */
#define IDS_NET_CONNEXION_ABSENT 24231
#define IDS_TALVOVIEW_ABSENT 24232
#define IDS_TALVOVIEW_CREATION 24233
#define IDS_TALVOVIEW_ECRITURE 24234

#endif
