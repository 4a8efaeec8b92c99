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

/* Controls of the main window. */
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
#define IDC_MAIN_NOUVEAU 1201
#define IDC_MAIN_MODIFIER 1202

/* Fields of the password dialogs. */
#define IDC_MDP_SAISIE 100
#define IDC_MDP_ANCIEN 142
#define IDC_MDP_NOUVEAU 143

/* Main-menu commands the frame itself touches. */
#define IDM_CABINET 1100          /* becomes the practice submenu; 1100 + n switches to practice n */
#define IDM_ASPECT 1905
#define IDM_MORVIQUE 1228
#define IDM_WORD_1 1625
#define IDM_WORD_2 1626
#define IDM_WORD_3 1627
#define IDM_NEW_AGENDA 1912
#define IDM_SITE_WEB 1904
#define IDM_FICHE_CABINET 1601
#define IDM_MDP_CABINET 1605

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
