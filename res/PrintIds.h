/* Ids of the printing resources (print.rc): the image print engine's cancel
 * window 500 and its strings, the patient file's print engine: its cancel
 * window 8060, the print-font dialog 8070, its strings and pictures. */
#ifndef RES_PRINTIDS_H
#define RES_PRINTIDS_H

/* The image print engine's cancel window: the progress text and one button. */
#define IDD_RADIO_PRINT_ABORT 500
#define IDC_RADIO_PRINT_PROGRESS 100

#define IDS_RADIO_PRINT_PROGRESS 31037   /* wsprintf format, one integer: the percentage */
#define IDS_RADIO_PRINT_REFERENCE 31080  /* the caption of the reference image of a pair */
#define IDS_RADIO_PRINT_BITEWING 31082   /* the title of the bitewing series' page (16 characters at most) */
#define IDS_RADIO_PRINT_STATUS 31083     /* the document name of the status prints */

/* The print-layout dialog of the image prints: printer, driver settings,
 * the printed area's place and size on a scaled page with the layout's tiles. */
#define IDD_PRINT_LAYOUT 772
#define IDC_LAYOUT_VIDEO_PRINTER 100     /* option: the X-ray system's video printer (disabled) */
#define IDC_LAYOUT_WINDOWS_PRINTER 101   /* option: a Windows printer */
#define IDC_LAYOUT_SETUP 102             /* the driver's settings */
#define IDC_LAYOUT_PRINTERS 103          /* "device, port" entries */
#define IDC_LAYOUT_PLACEMENT 114         /* frames the placement controls; the dialog's bottom */
#define IDC_LAYOUT_TOP 105               /* vertical position slider, along the frame's right edge */
#define IDC_LAYOUT_LEFT 106              /* horizontal position slider, along its lower edge */
#define IDC_LAYOUT_SIZE 107              /* size slider */
#define IDC_LAYOUT_PAGE_WIDTH 108
#define IDC_LAYOUT_AREA_TOP 109
#define IDC_LAYOUT_AREA_LEFT 110
#define IDC_LAYOUT_AREA_WIDTH 111
#define IDC_LAYOUT_AREA_HEIGHT 112
#define IDC_LAYOUT_PAGE_HEIGHT 113
#define IDC_LAYOUT_PAIR 115              /* the before/after pair (single X-ray) */
#define IDC_LAYOUT_PAIR_BEFORE 116
#define IDC_LAYOUT_PAIR_AFTER 117
#define IDC_LAYOUT_ANNOTATIONS 118       /* print the annotation layer */
#define IDC_LAYOUT_FRAME 200             /* the page */
#define IDC_LAYOUT_TILE 201              /* 201-220: the tiles */

/* The patient file's print engine. */
#define IDD_IMPR_ANNULATION 8060
#define IDD_IMPR_POLICES 8070

/* Dialog 8070: a face combo and its size combo (face + 1) per style. */
#define IDC_IMPR_TITRE 105
#define IDC_IMPR_TITRE_TAILLE 106
#define IDC_IMPR_TABLEAU 109
#define IDC_IMPR_TABLEAU_TAILLE 110
#define IDC_IMPR_CONDENSE 113
#define IDC_IMPR_CONDENSE_TAILLE 114
#define IDC_IMPR_TITRE_FIXE 117
#define IDC_IMPR_TITRE_FIXE_TAILLE 118
#define IDC_IMPR_TABLEAU_FIXE 121
#define IDC_IMPR_TABLEAU_FIXE_TAILLE 122
#define IDC_IMPR_CONDENSE_FIXE 125
#define IDC_IMPR_CONDENSE_FIXE_TAILLE 126
#define IDC_IMPR_ENREGISTRER 8
#define IDC_IMPR_PROPRIETES 14

#define IDS_IMPR_SECTION_DEFAUT 8127     /* the Windows profile's section of the default printer */
#define IDS_IMPR_CLE_DEFAUT 8128         /* and its key */
#define IDS_IMPR_EN_COURS 8132           /* drawn in the cancel window */
#define IDS_IMPR_PAS_IMPRIMANTE 8703
#define IDS_IMPR_DOCUMENT_REFUSE 8704
#define IDS_IMPR_PAS_CONTEXTE 8705
#define IDS_IMPR_PAS_MEMOIRE 8706
#define IDS_IMPR_POLICE_VIDE 8707
#define IDS_IMPR_POLICE_IMPOSSIBLE 8708

/* Pictures of the face kinds in dialog 8070. */
#define IDB_IMPR_POLICE_IMPRIMANTE 8001  /* 'I': a face of the printer itself */
#define IDB_IMPR_POLICE_TRUETYPE 8002    /* 'T': a TrueType face */

/* The patient-file print-out: dialog 149 and its texts. */
#define IDD_IMPR_FICHE 149
#define IDC_IMPF_IDENTITE 103
#define IDC_IMPF_SOINS 104
#define IDC_IMPF_OBSERVATIONS 105
#define IDC_IMPF_SCHEMA1 106
#define IDC_IMPF_SCHEMA2 107
#define IDC_IMPF_FAMILLE 108
#define IDC_IMPF_CORRESPONDANTS 109
#define IDC_IMPF_MEDICAL 110
#define IDC_IMPF_SCHEMA3 111
#define IDC_IMPF_DESSIN1 112
#define IDC_IMPF_DESSIN2 113
#define IDC_IMPF_DESSIN3 114
#define IDC_IMPF_RDV 115
#define IDC_IMPF_NOTES 116
#define IDC_IMPF_LIGNES 117
#define IDC_IMPF_MEMORISE 118
#define IDC_IMPF_ANONYME 119
#define IDC_IMPF_OBS_SOINS 120
#define IDC_IMPF_MONTANTS 121
#define IDC_IMPF_DEBUT 122
#define IDC_IMPF_FIN 123
#define IDC_IMPF_POLICES 124
#define IDC_IMPF_EUROS 125
#define IDC_IMPF_EXCLUS 126
#define IDC_IMPF_IMPRIMER 13
#define IDC_IMPF_PROPRIETES 14

/* Its texts: the grid's labels 249-290, 292, 293 (IDS_IMPF_BASE + n). */
#define IDS_IMPF_DOSSIER 249
#define IDS_IMPF_NAISSANCE 250
#define IDS_IMPF_PRATICIEN 251
#define IDS_IMPF_NUMSS 252
#define IDS_IMPF_ASSURE 253
#define IDS_IMPF_TEL1 254
#define IDS_IMPF_SITUATION 255
#define IDS_IMPF_PROFESSION 256
#define IDS_IMPF_MUTUELLE 257
#define IDS_IMPF_EN_TRAITEMENT 258
#define IDS_IMPF_MUTUELLE_OK 259
#define IDS_IMPF_C2S 260
#define IDS_IMPF_DEBUT_TRAIT 261
#define IDS_IMPF_NUM_PAYEUR 262
#define IDS_IMPF_DATE_SOLDE 263
#define IDS_IMPF_CODE_AMO 264
#define IDS_IMPF_FIN_TRAIT 265
#define IDS_IMPF_DATE_DEVIS 266
#define IDS_IMPF_REFERENCE 267
#define IDS_IMPF_FAMILLE 268
#define IDS_IMPF_PLAN 269
#define IDS_IMPF_TOTAL 270
#define IDS_IMPF_TOTAL_GENERAL 271
#define IDS_IMPF_CORRESPONDANTS 272
#define IDS_IMPF_MEDICAL 273
#define IDS_IMPF_OBSERVATIONS 274
#define IDS_IMPF_275 275
#define IDS_IMPF_COL_CABINET 276
#define IDS_IMPF_COL_TYPE 277
#define IDS_IMPF_COL_DATE 278
#define IDS_IMPF_COL_DENTS 279
#define IDS_IMPF_COL_LIBELLE 280
#define IDS_IMPF_COL_CODE 281
#define IDS_IMPF_COL_HONORAIRES 282
#define IDS_IMPF_TOTAL_SOINS 283
#define IDS_IMPF_TOTAL_REGLEMENTS 284
#define IDS_IMPF_TOTAL_SOLDE 285
#define IDS_IMPF_PIED 286
#define IDS_IMPF_287 287
#define IDS_IMPF_288 288
#define IDS_IMPF_RDV 289
#define IDS_IMPF_NOTES 290
#define IDS_IMPF_TEL2 292
#define IDS_IMPF_DROITS 293
#define IDS_IMPF_EXCLU1 8061      /* a care line whose label holds it is left out (option 126) */
#define IDS_IMPF_EXCLU2 8062
#define IDS_IMPF_TYPES 8063       /* the kinds of care line printed */
#define IDS_IMPF_RDV_MANQUE 8064
#define IDS_IMPF_RDV_AUTRE 8065

/* The exam voucher: dialog 1490 and its messages. */
#define IDD_BON_EXAMEN 1490
#define IDC_BON_SANS_ACCIDENT 130
#define IDC_BON_ACCIDENT_PRIVE 131
#define IDC_BON_ACCIDENT_TRAVAIL 132
#define IDC_BON_DATE_ACCIDENT 122
#define IDC_BON_LIBELLE_DATE 133
#define IDC_BON_LIBELLE_NUMERO 134
#define IDC_BON_NUMERO_AT 116
#define IDC_BON_CLE_AT 115
#define IDC_BON_MATERNITE 103
#define IDC_BON_DATE_MATERNITE 123
#define IDC_BON_ALD 140
#define IDC_BON_141 141
#define IDC_BON_LIGNES 117
#define IDC_BON_IMPRIMER 13
#define IDC_BON_PROPRIETES 14
#define IDC_BON_POLICES 124
#define IDS_BON_DATE_ACCIDENT 1491
#define IDS_BON_DATE_MATERNITE 1492
#define IDS_BON_TITRE 1493

/* The invoice print (command 1311). */
#define IDS_FACTURE_NON_IMPRIMEE 1494

/* The act-list print-out: dialog 8200 (IDD_IMPRESSION_ACTES of ActsIds.h)
 * and its texts 8900-8916. */
#define IDC_LISTE_ORDRE_CODE 103
#define IDC_LISTE_ORDRE_FAMILLE 104
#define IDC_LISTE_FAMILLES 105
#define IDC_LISTE_ACTES 106
#define IDC_LISTE_POLICES 107
#define IDC_LISTE_PROPRIETES 14
#define IDC_LISTE_IMPRIMER 13
#define IDS_LISTE_TITRE_FAMILLES 8900
#define IDS_LISTE_CADRE 8901
#define IDS_LISTE_ENTETE_FAMILLES 8902
#define IDS_LISTE_CADRE2 8903
#define IDS_LISTE_MODELE_FAMILLE 8904   /* two family lines: at positions 2 and 40 */
#define IDS_LISTE_TITRE_ACTES 8905
#define IDS_LISTE_CADRE_ACTES 8906
#define IDS_LISTE_ENTETE_ACTES0 8907
#define IDS_LISTE_ENTETE_ACTES1 8908
#define IDS_LISTE_ENTETE_ACTES2 8909
#define IDS_LISTE_ENTETE_ACTES3 8910
#define IDS_LISTE_MODELE_ACTE 8911      /* the act line at position 1 */
#define IDS_LISTE_LEGENDE1 8912
#define IDS_LISTE_LEGENDE2 8913
#define IDS_LISTE_LEGENDE3 8914         /* format: the practice's two column titles */
#define IDS_LISTE_LEGENDE4 8915
#define IDS_LISTE_LEGENDE5 8916

#endif
