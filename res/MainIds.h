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
 * submenu in the menu's order; the buttons' commands are the IDC_MAIN_ ids
 * above. InitMainWindow removes the items of the modules that are not
 * installed and appends IDM_ASPECT to the last submenu. */

/* "Fichier": IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER, then 1203-1208; 1501. */
#define IDM_SUPPRIMER_PATIENT 1203
#define IDM_ARCHIVER_RADIOS 1205
#define IDM_CORRESPONDANTS 1207
#define IDM_CLOTURER_TRAITEMENT 1208
#define IDM_QUITTER 1501          /* Ctrl+Q */

/* "Patient": the buttons IDC_MAIN_PATIENT (F9), _HISTO, _SCHEMA, _OBSERV,
 * _FAMILLE and _DEVIS (F11), then 1229-1235. */
#define IDM_RAPPEL_SMS 1229
#define IDM_ENVOYER_SMS 1230
#define IDM_RDV_EN_LIGNE 1235     /* only with the web module */

/* "Cabinet": the item becomes the practice submenu, whose items are
 * IDM_CABINET_BASE + n (n = 1..9) and switch to practice n. */
#define IDM_CABINET 1100
#define IDM_CABINET_BASE IDM_CABINET

/* "Modules": the stock module 1224-1226 and 1515, the letters, the Word
 * link 1625-1627, teletransmission and dashboard 1507-1509, the SMS and web
 * modules 1632-1637. */
#define IDM_STOCK 1224
#define IDM_COMMANDES 1225
#define IDM_INVENTAIRE 1226
#define IDM_MORVIQUE 1228         /* not in the menu; text IDS_MENU_MORVIQUE */
#define IDM_STERILISATION 1515
#define IDM_LETTRES 119           /* IDC_MAIN_CADRE2 too: a frame sends no command */
#define IDM_LIAISON_WORD 1625
#define IDM_MODELES_WORD 1626
#define IDM_PUBLIPOSTAGE_WORD 1627
#define IDM_TELETRANSMISSION 1507
#define IDM_TABLEAU_DE_BORD 1509
#define IDM_CAMPAGNES_SMS 1632
#define IDM_AGENDA_SMS 1637
#define IDM_LIAISON_WEB 1634

/* "Outils": the practice 1601-1605, settings 1608-1656, 1514 and 1227 of
 * the teletransmission and stock modules, utilities 1516-1517 and 1912. */
#define IDM_FICHE_CABINET 1601
#define IDM_MDP_CABINET 1605
#define IDM_CONFIG_RADIOS 1609
#define IDM_POLICES_IMPRESSION 1608
#define IDM_OPTIONS_SAISIE 1612
#define IDM_PARAM_TELETRANSMISSION 1514
#define IDM_CONFIG_AVANCEE 1614
#define IDM_CODES_REGROUPEMENT 1631
#define IDM_TARIFS 1651
#define IDM_FAMILLES_ACTES 1652
#define IDM_PARAM_STOCK 1227
#define IDM_PLAFONDS 1654
#define IDM_HONORAIRES 1656
#define IDM_REINDEXATION 1516
#define IDM_REPARATION 1517
#define IDM_NOUVEL_AGENDA 1912
#define IDM_ESSAI 40001           /* always removed at start-up */

/* "?": 1902-1905. */
#define IDM_SITE_WEB 1904         /* the caption link too */
#define IDM_A_PROPOS 1902
#define IDM_ASPECT 1905           /* appended by InitMainWindow; text IDS_MENU_ASPECT */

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

#endif
