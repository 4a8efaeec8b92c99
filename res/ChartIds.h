/* Resource ids of the tooth chart, shared by chart.rc and the program. */
#ifndef RES_CHARTIDS_H
#define RES_CHARTIDS_H

/* Chart state. */
#define IDS_SCHEMA_NOTES 8080        /* head of the list of teeth with notes (item 600) */
#define IDS_SCHEMA_MARQUEUR 8081     /* label of the displacement marker line (20 characters) */
#define IDS_SCHEMA_LACTEE 8082       /* label of a synthetic deciduous line: 2 digits first */
#define IDS_HISTO_DENT_OMBRE 8086    /* line kinds whose amount a selected tooth-history item shadows */

/* Names of the parts of a tooth in the status text (AfficheDentCourante). */
#define IDS_PARTIE_COURONNE 20001
#define IDS_PARTIE_RACINE 20002
#define IDS_PARTIE_FACES 20003
#define IDS_FACE_MESIALE 20004
#define IDS_FACE_DISTALE 20006
#define IDS_FACE_LINGUALE 20008
#define IDS_FACE_PALATINE 20009
#define IDS_FACE_VESTIBULAIRE 20010
#define IDS_FACE_OCCLUSALE 20011
#define IDS_FACE_CERVICALE 20012
#define IDS_RACINE_MESIO_VESTIBULAIRE 20013
#define IDS_RACINE_DISTO_VESTIBULAIRE 20014
#define IDS_APEX_DISTAL 20015
#define IDS_APEX_DISTAL_HAUT 20016
#define IDS_APEX_MESIAL 20017
#define IDS_APEX_MESIAL_HAUT 20018

/* Chart windows: the schema children and the status items of the chart. */
#define IDC_SCHEMA_PRINCIPAL 120
#define IDC_SCHEMA_DOUBLE 121
#define IDC_SCHEMA_CORBEILLE 122
#define IDC_SCHEMA_DATE 101
#define IDC_SCHEMA_DENT 119
#define IDC_SCHEMA_STATUT 600
#define IDC_SCHEMA_STATUT_HORS 100
#define IDC_SCHEMA_NOTE_EDIT 701
#define IDC_SCHEMA_NOTE_LISTE 800

/* The tooth-history window (opened by IDC_BOUCHE_HISTO_DENT): the header
 * controls whose edges make its list's columns. */
#define IDC_HDENT_COL_CABINET 102
#define IDC_HDENT_COL_DATE 103
#define IDC_HDENT_COL_LIBELLE 104
#define IDC_HDENT_DESSIN 105           /* check box: the act drawn on its tooth, in its column */
#define IDC_HDENT_COL_GENRE 106        /* the amount column's kind */
#define IDC_HDENT_COL_MONTANT 107
#define IDS_HDENT_SOIN 1192           /* the kind column of a care line outside the practice's columns A and C */
/* The tooth-history window itself (template 124): list 101 of the lines of
 * the selected tooth in the window's list mode (property 0xDE), 105 the
 * tall items (the act drawn in its column), the commands on its lines. */
#define IDD_HISTO_DENT 124
#define IDC_HDENT_LISTE 101
#define IDC_HDENT_SANS_DENT 108        /* check box: the lines on no single tooth */
#define IDC_HDENT_STOCK 109            /* the stock action on the caret line (performed care) */
#define IDC_HDENT_STERILISATION 1090   /* the sterilisation action on the caret line */
#define IDC_HDENT_VALIDE_PLAN 116      /* the selected plan lines validated */
#define IDC_HDENT_MODIFIER 117         /* the line modification dialog */
#define IDC_HDENT_STYLE 209            /* the drawing style of the caret line */
#define IDC_HDENT_SUPPRIMER 210        /* the selected lines deleted */
#define HDENT_PROP_MODE 0xDE           /* window property: the list mode shown */
#define IDS_HDENT_NUMERO 8051          /* the tooth part of the caption, with its FDI number */
#define IDS_HDENT_TITRE_PLAN 8083      /* the caption's head in mode 132 */
#define IDS_HDENT_TITRE_INITIAL 8084   /* ... in mode 131 */
#define IDS_HDENT_TITRE_ACTES 8085     /* ... in the other modes */

/* The confirmation of a move, validation or deletion on the chart (template
 * 157): 140 the line's label and 141 the question in the large font, 143 its
 * tooth, 142 the destination; 144 to 148 hidden, the texts the dialog
 * takes; 149 for all the selected lines. */
#define IDD_DEMANDE_ACTE_DENT 157
#define IDC_DEMANDE_LIBELLE 140
#define IDC_DEMANDE_QUESTION 141
#define IDC_DEMANDE_CIBLE 142
#define IDC_DEMANDE_DENT 143
#define IDC_DEMANDE_TEXTE_DEPLACE 144   /* kind 2 */
#define IDC_DEMANDE_TEXTE_EFFACE 145    /* kind 3 */
#define IDC_DEMANDE_TEXTE_VALIDE 146    /* kind 1 */
#define IDC_DEMANDE_TEXTE_SANS_DENT 147 /* the destination 1 */
#define IDC_DEMANDE_TEXTE_REALISES 148  /* the destination of a validation */
#define IDC_DEMANDE_TOUTES 149

/* The chart's balance window (template 158): the care history's totals
 * (65121 to 65129, by group and column) and code tally (65133 to 65141),
 * box 107 the display currency. */
#define IDD_SOLDE_SCHEMA 158

/* The tooth-chart window (template 123, and 1123 its variant with the
 * other background style). */
#define IDD_BOUCHE_MAIN 123
#define IDD_BOUCHE_MAIN_VARIANTE 1123
#define IDC_BOUCHE_SAISIE 100          /* act entry open or closed */
#define IDC_BOUCHE_DESSIN 102          /* drawing overlay shown */
#define IDC_BOUCHE_STYLE 103           /* drawing style of the current view kind */
#define IDC_BOUCHE_RADIOS 104          /* the X-ray pane */
#define IDC_BOUCHE_FORMAT_CHOIX 105    /* hidden: the pick-count format, two %d */
#define IDC_BOUCHE_VIDEO 106           /* live intraoral video */
#define IDC_BOUCHE_REPERE 107          /* hidden: the lowest point of the fixed controls; the quote buttons stay below it */
#define IDC_BOUCHE_ONGLET_PLAN2 108    /* second schema: treatment plan */
#define IDC_BOUCHE_ONGLET_PANO 109     /* second schema: panoramic image */
#define IDC_BOUCHE_ONGLET_DEVIS 110    /* second schema: the quote */
#define IDC_BOUCHE_ZOOM1 111           /* full-screen view of schema 120 */
#define IDC_BOUCHE_DEVIS_LISTE 112     /* the patient's quotes (item data: the quote key) */
#define IDC_BOUCHE_HISTO_DENT 113      /* the tooth-history window */
#define IDC_BOUCHE_DOUBLE 114          /* two schemas */
#define IDC_BOUCHE_PROP1 115           /* quote propositions 1 to 4: 115 to 118 */
#define IDC_BOUCHE_PROP4 118
#define IDC_BOUCHE_SOLDE 123           /* the balance window */
#define IDC_BOUCHE_NOTES 124           /* note markers; the legend is drawn just right of it */
#define IDC_BOUCHE_ZOOM2 125           /* full-screen view of schema 121 */
#define IDC_BOUCHE_REMPLACEES 126      /* second-schema option: replaced teeth ("ManqRempl", after the comma) */
#define IDC_BOUCHE_FEUILLES 127        /* the scanned sheets: main-window command 1222 */
#define IDC_BOUCHE_EDITE_DESSIN 128    /* edit the drawing overlay */
#define IDC_BOUCHE_MANQUANTES 129      /* second-schema option: missing teeth ("ManqRempl", before the comma) */
#define IDC_BOUCHE_ONGLET_ACTES 130    /* first schema: current acts, initial schema, plan: 130 to 132 */
#define IDC_BOUCHE_ONGLET_INITIAL 131
#define IDC_BOUCHE_ONGLET_PLAN 132
#define IDC_BOUCHE_ISO3950 133
#define IDC_BOUCHE_PANO 134            /* panoramic image index (second schema in mode 109) */
#define IDC_BOUCHE_ISO3950_NUMEROS 135
#define IDC_BOUCHE_ONGLET_RADIO 155    /* second schema: the radio assistant */
#define IDC_BOUCHE_DUPLIQUE 201        /* duplicate, delete, validate the shown proposition */
#define IDC_BOUCHE_EFFACE_PROP 202
#define IDC_BOUCHE_VALIDE_PROP 203
#define IDC_BOUCHE_LISTE_DEVIS 204     /* the quote-list window ("ListeDevis") */
#define IDC_BOUCHE_WEB 353             /* the web-link module's page of the practice */
#define IDC_BOUCHE_VISIONNEUSE 359     /* the image viewer program */
#define IDC_SCHEMA_STATUT2 601         /* pick count, "DENTS ATTENDUES:%d" */

/* Texts of the chart window. 174 (the initial schema) is the care
 * history's IDS_HISTO_TITRE_INITIAL. */
#define IDS_SCHEMA_TITRE_ACTES 173
#define IDS_SCHEMA_TITRE_PLAN 175
#define IDS_SCHEMA_EFFACE_PROP 208     /* question: delete the shown proposition */
#define IDS_SCHEMA_VALIDE_PROP 209     /* Yes/No/Cancel: validate, with or without the flag */
#define IDS_SCHEMA_DEVALIDE_PROP 224   /* question: cancel the validation */
#define IDS_SCHEMA_VALIDE_PROP_SIMPLE 291 /* question: validate a quote of the older numbering */
#define IDS_SCHEMA_PROP_VALIDEE 313    /* message: a proposition of this quote is validated */
#define IDS_CONDITIONS_BRIDGE 1182     /* Yes/No: the bridge meets the conditions of its refund? */
#define IDS_MODIFICATEUR_N_ENFANT 1183 /* warning: modifier N forced outside a child's permanent tooth */
#define IDS_SCHEMA_AUTRE_PROP_VALIDEE 319 /* message: another proposition is validated already */
#define IDS_SCHEMA_VIDEO_CARTE 8087    /* caption of 106 with the capture card of the first kind */

/* The act-entry pane (template 360, res/chartpane.rc). The sheet's fields and
 * tabs keep the act editor's ids (res/ActsIds.h: 120, 121, 179, 112, 110,
 * 111, 300, 1514, 1000-1006) so that its page services work in the pane. */
#define IDD_SAISIE_ACTE 360
#define IDC_SAISIE_VALIDER 8
#define IDC_SAISIE_MODIFIER 9
#define IDC_SAISIE_SUPPRIMER 10
#define IDC_SAISIE_RECALCULER 11
#define IDC_SAISIE_NOUVEAU 12
#define IDC_SAISIE_PONCTUEL 510
#define IDC_SAISIE_STOCK_LISTE 114    /* the stock-lines popup of the chosen act */
#define IDC_SAISIE_FACES_COCHE 401
#define IDC_SAISIE_FACES 402
#define IDC_SAISIE_GROUPE 403
#define IDC_SAISIE_SORTE 404
#define IDC_SAISIE_RECHERCHE 406
#define IDC_SAISIE_TOUTES 407         /* search in all families */
#define IDC_SAISIE_RADIO 505
#define IDC_SAISIE_BRIDGE 506
#define IDC_SAISIE_FICHE 515          /* opens and closes the sheet; its right edge ends the closed pane */
#define IDC_SAISIE_LISTE 517
#define IDC_SAISIE_FAMILLES 518
#define IDC_SAISIE_ACTES_CABINET 519
#define IDC_SAISIE_MARQUE_OUVERTE 538 /* its left edge ends the open pane */
#define IDC_SAISIE_SANS_IMAGES 541
#define IDC_SAISIE_LIBELLES 542
#define IDC_SAISIE_CODES 543
#define IDC_SAISIE_FOND_UNI 544
#define IDC_SAISIE_TRI_CODE 545
#define IDC_SAISIE_HEURAMO 616
#define IDC_SAISIE_MODIFICATEURS 617
#define IDC_SAISIE_MASQUER 618
#define IDC_SAISIE_ASSISTANT 619
#define IDC_SAISIE_TRI_POSITION 190
#define IDC_SAISIE_FOCUS 900          /* posted when an edit mode starts */
#define IDC_SAISIE_COCHE_113 113      /* a box the pane clears for a group act */
#define IDC_SAISIE_CABINET 1100       /* 1100-1109: the practice changed */

/* What the pane writes on the chart window. */
#define IDC_SCHEMA_SAISIE 100             /* act-entry toggle button */
#define IDC_SCHEMA_DENTS_ATTENDUES 601    /* the pick count, "DENTS ATTENDUES:%d" */
#define IDC_SCHEMA_DESSIN_DOUBLE 114      /* assistant view button */

/* The pane's strings. */
#define IDS_SAISIE_SUPPRIMER 13           /* question before deleting an act */
#define IDS_SAISIE_CODE_EXISTE 44676      /* help line: the code is taken */
#define IDS_SAISIE_CODE_PRIS 8170         /* another workstation took the code meanwhile */
#define IDS_SAISIE_GROUPES 8171           /* entries 1 to 5 of combo 403 (8171-8175), entry 0 a blank */
#define IDS_SAISIE_GROUPES_NB 5
#define IDS_SAISIE_SORTES 8176            /* entries 1 to 6 of combo 404 (8176-8181), entry 0 a blank */
#define IDS_SAISIE_SORTES_NB 6

/* The face picker over the chart (template 126): the picker window is child
 * 103, placed one pixel below the text 500. */
#define IDD_CLICK_DENT 126
#define IDC_CLICK_DENT_TEXTE 500
#define IDC_CLICK_DENT_DESSIN 103

/* The majorations controls: the HEURAMO dialog (template 163) and the act
 * sheet's majorations page share them. */
#define IDD_HEURAMO 163
#define IDC_MAJ_OK 100
#define IDC_MAJ_HORLOGE 101             /* the time taken from the clock */
#define IDC_MAJ_HEURE 102               /* "hh:mm" */
#define IDC_MAJ_TEXTE_ACCOMPAGNE 103    /* caption of 128 */
#define IDC_MAJ_URGENCE 104
#define IDC_MAJ_OPTION31 105
#define IDC_MAJ_OPTION33 106
#define IDC_MAJ_BIT0 107
#define IDC_MAJ_BIT1 108
#define IDC_MAJ_BIT2 109
#define IDC_MAJ_NUMERO 110              /* an 8-digit number and its key 122 */
#define IDC_MAJ_BIT5 111
#define IDC_MAJ_NUIT 112                /* bit 6 */
#define IDC_MAJ_DIMANCHE 113            /* bit 7 */
#define IDC_MAJ_DATE_ENTENTE 115
#define IDC_MAJ_SORTE_ENTENTE 116       /* strings 1139-1142 */
#define IDC_MAJ_BIT12 117
#define IDC_MAJ_OPTION89 118
#define IDC_MAJ_TEXTE_DATE_ENTENTE 119
#define IDC_MAJ_BIT4 120
#define IDC_MAJ_TEXTE_SORTE_ENTENTE 121
#define IDC_MAJ_CLE 122
#define IDC_MAJ_OPTION55 123
#define IDC_MAJ_DATE_ACCORD 127
#define IDC_MAJ_ACCOMPAGNE 128          /* the care line an accompanying act goes with */
#define IDC_MAJ_SUITE_URGENCE 129       /* focused when 104 is checked */
#define IDC_MAJ_SANS_ACCORD 130
#define IDC_MAJ_ACCORD 131              /* needs date 127 */
#define IDC_MAJ_BIT8 132
#define IDC_MAJ_SMG 133
#define IDC_MAJ_DATE_DEMANDE 134
#define IDS_ENTENTE_PREMIERE 1139       /* the kinds of a prior agreement, in combo 116 */
#define IDS_ENTENTE_DEUXIEME 1140
#define IDS_ENTENTE_TROISIEME 1141
#define IDS_ENTENTE_QUATRIEME 1142

/* The CCAM modifiers dialog (template 164): the modifiers list 104 and
 * combo 110 with its text 111 are the act sheet's modifiers page's. */
#define IDD_MODIFICATEURS_CCAM 164
#define IDC_MODIF_LISTE 104
#define IDC_MODIF_COMBO 110
#define IDC_MODIF_COMBO_TEXTE 111
#define IDC_MODIF_TEXTE2 1039
#define IDC_MODIF_TEXTE1 1040
#define IDC_MODIF_ASSOCIES 1041
#define IDC_MODIF_PROTHESE 1042

#endif
