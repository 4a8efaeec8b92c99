/* Resource ids of the act catalogue (subsystem 4), shared by acts.rc and the program. */
#ifndef RES_ACTSIDS_H
#define RES_ACTSIDS_H

/* The family icons of the bitmap library, as an id list (acts.rc). */
#define IDR_ICONES_FAMILLES 503

/* Controls shared by the act-list dialogs (122 and 137). */
#define IDC_ACTES_FAMILLES 101     /* the family list */
#define IDC_ACTES_LISTE 103        /* the act list */
#define IDC_ACTES_TRI_POSITION 190 /* check box: sort by position */
#define IDC_ACTES_TRI_CODE 543     /* radio button: sort by code (else by label) */
#define IDC_ACTES_RECHERCHE 194    /* edit: the search text */
#define IDC_ACTES_MASQUER 618      /* check box: ineligible acts left out */
#define IDC_ACTES_GRANDES_ICONES 121 /* check box: the family list in large icons */
#define IDC_ACTES_BAS 118          /* the control below the lists: the smallest height, the widest width */
/* The act list's columns follow these controls above it: */
#define IDC_ACTES_DESSIN 109       /* check box: acts drawn with their tooth drawing; the code column ends at its right edge */
#define IDC_ACTES_COL_LIBELLE 106  /* the label */
#define IDC_ACTES_COL_COTATION1 107 /* the CCAM code or the key letters and first coefficient (a group: its sub-acts) */
#define IDC_ACTES_COL_MONTANT1 108 /* the base and first amount */
#define IDC_ACTES_COL_COTATION2 110 /* the CCAM code or the key letters and second coefficient */
#define IDC_ACTES_COL_MONTANT2 111 /* the base and second amount */
#define IDC_ACTES_EUROS 122        /* check box (where the dialog has it): amounts in euros */

/* Window property of the act-list dialogs: the family list's brush. */
#define PROP_ACTES_BROSSE_FAMILLES 3003

/* The text before a group act's sub-acts in an act list. */
#define IDS_ACTE_GROUPE_SOUS_ACTES 8066

/* ---- The act-parameter dialog (137) ---- */
#define IDD_PARM_ACTE 137
#define IDC_PARM_MODIFIER 9          /* modify the selected act */
#define IDC_PARM_SUPPRIMER 10        /* delete the selected acts */
#define IDC_PARM_NOUVEAU 12          /* new act */
#define IDC_PARM_IMPRIMER 13         /* print the act list */
#define IDC_PARM_FAMILLE_ACTES 104   /* radio: acts of the selected family */
#define IDC_PARM_TOUS_ACTES 105      /* radio: all acts */
#define IDC_PARM_FAMILLES 112        /* the family dialog */
#define IDC_PARM_CODES_SECU 113      /* the insurance-code table */
#define IDC_PARM_RETIRE 114          /* removed when the dialog opens */
#define IDC_PARM_COPIE 115           /* copy acts between practices */
#define IDC_PARM_TEXTE_FAMILLES 117  /* hidden: the default button's caption on the family side */
#define IDC_PARM_TEXTE_ACTES IDC_ACTES_BAS /* 118, hidden: its caption on the act side */
#define IDC_PARM_GROUPES 120         /* group acts */
#define IDC_PARM_MAJ_ACTES1 123      /* the batch act updates */
#define IDC_PARM_MAJ_ACTES2 124
#define IDC_PARM_MONTER 191          /* move the act up */
#define IDC_PARM_DESCENDRE 192       /* move it down */
#define IDC_PARM_EFFACE_POSITIONS 193 /* clear all positions */
#define IDC_PARM_TRI_LIBELLE 542     /* radio: sort by label */
#define IDC_PARM_CODES_TRANSPO 313   /* the transposition-code tables */
#define IDC_PARM_GESTIONNAIRE 314    /* the managed-service manager */
#define IDS_PARM_SUPPRIMER_ACTES 13  /* question before deleting acts */
#define IDS_CODE_CCAM_INCONNU 1176   /* a CCAM code neither known nor a bis code (the chart's too) */
#define IDS_FICHE_ELEMENT_REQUIS 1177 /* materials chosen without a prosthesis element */
#define IDS_FICHE_CCAM_EXTERNE 1178  /* a CCAM bis code without its activity and regrouping codes */
#define IDS_FICHE_DUPLIQUER 1179     /* Yes/No/Cancel: duplicate the act under the new code %s? */

/* Dialogs the act-parameter dialog and the act editor open. */
#define IDD_CHOIX_FAMILLE 129        /* the family dialog */
#define IDD_COPIE_ACTES 136          /* copying acts between practices */
#define IDD_IMPRESSION_ACTES 8200    /* the act-list print-out */
#define IDD_CHOIX_ACTE 122           /* the act-choice dialog (care history, quote lines) */

/* ---- Copying acts between practices (136) ---- */
#define IDC_COPIE_DONNEUR 101        /* list: the donor practice */
#define IDC_COPIE_RECEVEUR 102       /* list: the receiver practice */
#define IDC_COPIE_LANCER 105         /* run the copy */
#define IDC_COPIE_REMPLACER 143      /* radio: replace everything */
#define IDC_COPIE_MANQUANTS 144      /* radio: copy the missing acts (checked first) */
#define IDC_COPIE_COMPLEMENTS 146    /* also the complement records and the laboratory names */
#define IDS_COPIE_MEME_CABINET 212   /* donor and receiver are the same practice */

/* ---- The fee update (142) ---- */
#define IDD_MAJ_TARIFS 142           /* the fee update's progress dialog (modeless) */
#define IDC_MAJT_ARRET_QUALIFIES 119  /* stop at acts that carry an expense qualifier */
#define IDC_MAJT_CODE 120
#define IDC_MAJT_LIBELLE 121
#define IDC_MAJT_COTATION 122         /* NGAP key, or the CCAM code */
#define IDC_MAJT_COEF1 123
#define IDC_MAJT_MONTANT1 124
#define IDC_MAJT_QUALIF1 125
#define IDC_MAJT_COEF2 126
#define IDC_MAJT_MONTANT2 127
#define IDC_MAJT_QUALIF2 128
#define IDC_MAJT_POURCENT 129         /* the raise of qualified amounts, percent */
#define IDC_MAJT_DEPASSEMENT 130      /* raise the part above the base, round up */
#define IDC_MAJT_PASSER 132           /* skip the waiting act */
#define IDC_MAJT_CONTINUER 133        /* update the waiting act and go on */
#define IDC_MAJT_FRANCS 134           /* convert franc amounts into euros */
#define IDC_MAJT_MONTANT3 141         /* third amount (or the first) */
#define IDC_MAJT_MONTANT4 142         /* fourth amount (or the second) */
#define IDC_MAJT_EUROS1 144           /* the amounts in euros: 144-147, labels 148-149 */
#define IDC_MAJT_EUROS3 145
#define IDC_MAJT_EUROS2 146
#define IDC_MAJT_EUROS4 147
#define IDC_MAJT_EUROS_TITRE 148
#define IDC_MAJT_EUROS_TITRE2 149
#define IDC_MAJT_MODIFIER 200         /* open the waiting act in the editor */
#define IDC_MAJT_PAUSE 300            /* the pause mark */
#define IDS_MAJ_TARIFS_QUESTION 214  /* before the fee update */
#define IDS_RECALCUL_COUTS_QUESTION 320 /* before the cost recomputation */

/* ---- The act-choice dialog (122), beside the shared controls ---- */
#define IDC_CHOIX_MODIFIER 12        /* correct the act (editor or group dialog) or manage the families */
#define IDC_CHOIX_FAMILLE_ACTES 104  /* radio: acts of the selected family */
#define IDC_CHOIX_TOUS_ACTES 105     /* radio: all acts */
#define IDC_CHOIX_TRI_LIBELLE 542    /* radio: sort by label */

/* ---- The data-flags dialog (545) ---- */
#define IDD_DATAS_FLAGS 545
#define IDC_DATAS_TOUT 102           /* checks or clears the seven boxes */
#define IDC_DATAS_FLAG1 108          /* the seven flags; the library takes them as 108, 109, 112, 110, 111, 113, 114 */
#define IDC_DATAS_FLAG2 109
#define IDC_DATAS_FLAG3 110
#define IDC_DATAS_FLAG4 111
#define IDC_DATAS_FLAG5 112
#define IDC_DATAS_FLAG6 113
#define IDC_DATAS_FLAG7 114

/* ---- The family dialog (129) ---- */
#define IDC_FAMILLE_CONFIRMER 8      /* confirms the new family or the new name */
#define IDC_FAMILLE_GRANDES_ICONES 101 /* check box: the family list in large icons */
#define IDC_FAMILLE_MONTER 108
#define IDC_FAMILLE_DESCENDRE 109
#define IDC_FAMILLE_APERCU 110       /* hidden frame of the icon preview */
#define IDC_FAMILLE_ICONES 111       /* the icon slots */
#define IDC_FAMILLE_NOM 112          /* the name, 20 characters */
#define IDC_FAMILLE_LISTE 113        /* the families */
#define IDC_FAMILLE_RENOMMER 209
#define IDC_FAMILLE_SUPPRIMER 210
#define IDC_FAMILLE_NOUVELLE 212
#define IDS_FAMILLE_UTILISEE 171     /* a family that acts use is not deleted */
#define IDS_FAMILLE_SUPPRIMER 172    /* question before deleting a family */

/* ---- The group acts (150) ---- */
#define IDD_GROUPES_ACTES 150
#define IDC_GROUPES_ENREGISTRER 8    /* save the group */
#define IDC_GROUPES_MODIFIER 9       /* modify the selected group */
#define IDC_GROUPES_SUPPRIMER 10     /* delete it */
#define IDC_GROUPES_NOUVEAU 12       /* new group */
#define IDC_GROUPES_FAMILLE 101      /* family combo, owner-drawn */
#define IDC_GROUPES_ACTES 103        /* the group's acts (act items, drawn in the columns 106-111) */
#define IDC_GROUPES_AJOUTER 104      /* add the act of 114 */
#define IDC_GROUPES_LISTE 113        /* the group list, owner-drawn, variable height */
#define IDC_GROUPES_CODES 114        /* the codes of the practice's ordinary acts */
#define IDC_GROUPES_RETIRER 115      /* remove the selected act */
#define IDC_GROUPES_CODE 120         /* group code, 5 characters */
#define IDC_GROUPES_LIBELLE 121      /* label, 19 characters */

/* ---- The act editor host (350) and its pages ---- */
#define IDD_FICHE_ACTE 350
#define IDD_PAGE_TARIF 351           /* coding and fee page (tab 1000) */
#define IDD_PAGE_CHARGES 352         /* tab 1004 */
#define IDD_PAGE_STYLE 353           /* tab 1002 */
#define IDD_PAGE_DENTS 354           /* tab 1003 */
#define IDC_DENTS_COCHE_800 800      /* teeth page: an auto check box cleared after a chart entry */
/* The teeth page's buttons are 500 + FDI number (teeth) and 700-708,
 * 710-740 (zones); the drawing-style page's controls it reads: */
#define IDC_STYLE_CODE_DENTS 119     /* the drawing style's tooth code: its first two characters */
#define IDC_STYLE_SANS_DENT 164      /* the drawing style's no-tooth box, following button 700 */
/* The drawing-style page (353) and its stand-alone dialog (127, the same
 * controls with OK 154 and Cancel 2). */
#define IDD_STYLE_ACTE 127
#define IDC_STYLE_OK 154
#define IDC_STYLE_FACE_MESIALE 106   /* faces word bit 0 */
#define IDC_STYLE_FACE_DISTALE 107   /* bit 2 */
#define IDC_STYLE_FACE_LINGUALE 108  /* bit 1 */
#define IDC_STYLE_FACE_VESTIB 109    /* bit 3 */
#define IDC_STYLE_FACE_CERVICALE 110 /* bit 4 */
#define IDC_STYLE_FACE_OCCLUSALE 111 /* bit 5 */
#define IDC_STYLE_APEX_DISTAL 112    /* bit 10 */
#define IDC_STYLE_APEX_MESIAL 113    /* bit 9 */
#define IDC_STYLE_RACINE_MESIALE 114 /* bit 7 */
#define IDC_STYLE_RACINE_DISTALE 115 /* bit 8 */
#define IDC_STYLE_NB_SAISI 116       /* flag bit 4: the number is typed in 117 */
#define IDC_STYLE_NB_DENTS 117
#define IDC_STYLE_PALETTE 118        /* the colour chooser */
#define IDC_STYLE_LIBELLE_CODE 120   /* label of edit 119 */
#define IDC_STYLE_CODE 133           /* graphic-code scroll bar */
#define IDC_STYLE_DENT 134           /* preview-tooth scroll bar */
#define IDC_STYLE_NOM_CODE 138
#define IDC_STYLE_MARQUE 140         /* 'O' / 'N' */
#define IDC_STYLE_ROUGE 147
#define IDC_STYLE_VERT 148
#define IDC_STYLE_BLEU 149
#define IDC_STYLE_VAL_ROUGE 150
#define IDC_STYLE_VAL_VERT 151
#define IDC_STYLE_VAL_BLEU 152
#define IDC_STYLE_FLAG2 162          /* flag bit 1 */
#define IDC_STYLE_NB_COMPTE 163      /* flag bit 2 */
#define IDC_STYLE_ARCADE 400         /* descriptor bit 0 */
#define IDC_STYLE_FACES 401          /* descriptor bits 1-3 given */
#define IDC_STYLE_NB_FACES 402
#define IDC_STYLE_GROUPE 403         /* descriptor bits 4-9 */
#define IDC_STYLE_GENRE 404          /* descriptor bits 10-15 */
#define IDC_STYLE_MATERIAU 1052      /* the two materials */
#define IDC_STYLE_APERCU 1514
#define IDS_DENTS_MINIMUM_CCAM 25140 /* Yes/No: force the minimum number of teeth (%d) of a CCAM act? */
#define IDS_DENTS_FORCER_CCAM 25141  /* Yes/No: force the teeth of a CCAM act? */
#define IDS_DENTS_NGAP_AUCUNE 25142  /* the act applies to %d teeth, none selected */
#define IDS_DENTS_NGAP_UNE 25143     /* ... one selected */
#define IDS_DENTS_NGAP_N 25144       /* ... %d selected */
#define IDD_PAGE_COMPLEMENTS 355     /* tab 1001 */
#define IDD_PAGE_MAJORATIONS 356     /* tab 1005 */
#define IDD_PAGE_MODIFICATEURS 357   /* tab 1006 */
/* The care-line editor (361): 350's host controls without the save, delete
 * and stock buttons, and the billing library's two texts about the line's
 * CCAM code. */
#define IDD_FICHE_ACTE_LIGNE 361
#define IDC_LIGNE_TEXTE_NOTE 1039    /* the library's note on the code */
#define IDC_LIGNE_TEXTE_ASSOCIATION 1040 /* what the code may be associated with */

/* The charges page (352, tab 1004): the prosthesis element and materials,
 * the charges and their breakdown, the two laboratory blocks. */
#define IDC_CHARGES_FLAG191 191      /* 'O'/'N' of the act's byte 191 */
#define IDC_CHARGES_ELEMENT 192      /* combo: the prosthesis element */
#define IDC_CHARGES_MATERIAUX 193    /* multiple-selection list: the materials */
#define IDC_CHARGES_FLAG224 196      /* 'O'/'N' of the act's byte 224 */
#define IDC_CHARGES_MONTANT 208      /* the charges' amount */
#define IDC_CHARGES_TAUX_STRUCTURE 209 /* the structure cost rate */
#define IDC_CHARGES_SUIT_TAUX 277    /* the charges computed from the fabrication rate (+260 'O') */
#define IDC_CHARGES_TAUX_FABRICATION 278
#define IDC_CHARGES_SORTE1_F 210     /* first block: kind 'F', 'E' or 'H' */
#define IDC_CHARGES_SORTE1_E 211
#define IDC_CHARGES_SORTE1_H 212
#define IDC_CHARGES_TEXTE1 213
#define IDC_CHARGES_FLAG157_O 215    /* byte 157 'O' (and no second kind) */
#define IDC_CHARGES_FLAG157_S 216    /* byte 157 'S' */
#define IDC_CHARGES_SORTE2_F 220     /* second block */
#define IDC_CHARGES_SORTE2_E 221
#define IDC_CHARGES_SORTE2_H 222
#define IDC_CHARGES_TEXTE2 223
#define IDC_CHARGES_VENTILATION0 225 /* the breakdown: 225, then 227 to 232 */
#define IDC_CHARGES_VENTILATION1 227
#define IDC_CHARGES_FLAG265 279      /* 'O'/'N' of byte 265 of the second record */
#define IDC_CHARGES_TAUX_CHARGE 11   /* the practice's cost-rate dialog */
#define IDC_CHARGES_LISTES 195       /* the element and material lists dialog */

#define IDC_FICHE_SUPPRIMER 10
#define IDC_FICHE_RELIRE 11
#define IDC_FICHE_ENREGISTRER 12
#define IDC_FICHE_STOCK_COCHE 110    /* check box: the act carries stock articles */
#define IDC_FICHE_STOCK 111          /* stock articles */
#define IDC_FICHE_FAMILLE_CHOIX 112  /* family choice */
#define IDC_FICHE_FLAG_DESSIN 114    /* check box: flag bit 5 of +69 */
#define IDC_FICHE_CODE 120
#define IDC_FICHE_LIBELLE 121
#define IDC_FICHE_ACCEPTER 154
#define IDC_FICHE_LIBELLE_CODE 160
#define IDC_FICHE_LIBELLE_LIBELLE 161
#define IDC_FICHE_LIBELLE_FAMILLE 178
#define IDC_FICHE_FAMILLE 179        /* family combo, owner-drawn */
#define IDC_FICHE_AIDE 300           /* help line */
#define IDC_FICHE_AIDE_518 518
#define IDC_FICHE_APERCU 1514        /* drawing preview */
#define IDC_ONGLET_TARIF 1000        /* tab buttons 1000 to 1006 */
#define IDC_ONGLET_COMPLEMENTS 1001
#define IDC_ONGLET_STYLE 1002
#define IDC_ONGLET_DENTS 1003
#define IDC_ONGLET_CHARGES 1004
#define IDC_ONGLET_MAJORATIONS 1005
#define IDC_ONGLET_MODIFICATEURS 1006
#define IDC_FICHE_FOCUS 900          /* posted at opening */

/* Page 351 (coding and fee). */
#define IDC_TARIF_COMPLEMENT 113
#define IDC_TARIF_CAT_AUCUNE 115     /* captions of combo 138's entries */
#define IDC_TARIF_CAT_2 116
#define IDC_TARIF_CAT_3 117
#define IDC_TARIF_COLONNE 118
#define IDC_TARIF_IMPRESSION 119
#define IDC_TARIF_LETTRE 122
#define IDC_TARIF_COEF1 123
#define IDC_TARIF_MONTANT1 124
#define IDC_TARIF_QUALIF1 125
#define IDC_TARIF_COEF2 126
#define IDC_TARIF_MONTANT2 127
#define IDC_TARIF_QUALIF2 128
#define IDC_TARIF_CHRONO 129
#define IDC_TARIF_CAPTION_S 130      /* captions of combos 118, 143 and 119 */
#define IDC_TARIF_CAPTION_A 131
#define IDC_TARIF_CAPTION_C 132
#define IDC_TARIF_IMPR_1 133
#define IDC_TARIF_IMPR_2 134
#define IDC_TARIF_IMPR_3 135
#define IDC_TARIF_IMPR_AUCUNE 136
#define IDC_TARIF_SOUS_TYPE 138
#define IDC_TARIF_TRANSPO 139
#define IDC_TARIF_QUALIF3 140
#define IDC_TARIF_MONTANT3 141
#define IDC_TARIF_MONTANT4 142
#define IDC_TARIF_SORTE_TRANSPO 143
#define IDC_TARIF_AUTRE1 144
#define IDC_TARIF_AUTRE3 145
#define IDC_TARIF_AUTRE2 146
#define IDC_TARIF_AUTRE4 147
#define IDC_TARIF_SYMBOLE1 148
#define IDC_TARIF_SYMBOLE2 149
#define IDC_TARIF_EUROS 150
#define IDC_TARIF_QUALIF4 151
#define IDC_TARIF_LISTE_LETTRES 155
#define IDC_TARIF_CAPTION_R 156
#define IDC_TARIF_CAPTION_O 157
#define IDC_TARIF_TEXTE1 162
#define IDC_TARIF_TEXTE2 163
#define IDC_TARIF_CAPTION_TRANSPO 164
#define IDC_TARIF_CCAM 170
#define IDC_TARIF_CHOIX_CCAM 171
#define IDC_TARIF_LIBELLE_CCAM 172
#define IDC_TARIF_SUBSTITUTION 180
#define IDC_TARIF_CONVERTIR 181
#define IDC_TARIF_CCAM_TARIF 234
#define IDC_TARIF_CCAM_PS 235
#define IDC_TARIF_CCAM_DATE1 236
#define IDC_TARIF_CCAM_NUM1 239
#define IDC_TARIF_CCAM_NUM2 240
#define IDC_TARIF_CCAM_DATE2 241
#define IDC_TARIF_TYPE_CCAM 420
/* Labels the care-line editor hides, or moves with the child's column. */
#define IDC_TARIF_TITRE_COEF1 160
#define IDC_TARIF_TITRE_COEF2 161
#define IDC_TARIF_TITRE_MONTANT1 460
#define IDC_TARIF_TITRE_MONTANT2 461
#define IDC_TARIF_TITRE_MONTANT3 165
#define IDC_TARIF_TITRE_MONTANT4 166
#define IDC_TARIF_TITRE_TEXTE1 167
#define IDC_TARIF_TITRE_TEXTE2 152

/* Page 355 (complements). */
#define IDC_COMPL_OBSERVATION 213
#define IDC_COMPL_COPIE_OBS 214      /* copy the observation into the care line (+239 bit 0) */
#define IDC_COMPL_FLAG2 215          /* +239 bit 1 */
#define IDC_COMPL_TITRE_OBS 216      /* caption of the observation: string 1164 or 1165 */
/* The prescriber block (217-235), part of the majorations: shown and hidden
 * with the majorations tab, destroyed in single-act use. */
#define IDC_COMPL_PREMIER_MAJ 217
#define IDC_COMPL_CADRE_PRESCRIPTEUR 217
#define IDC_COMPL_TEXTE_FINESS 218
#define IDC_COMPL_TEXTE_ETABLISSEMENT 219
#define IDC_COMPL_FINESS 220         /* the FINESS number typed (30 characters) */
#define IDC_COMPL_ETABLISSEMENTS 221 /* the FINESS entries: number " :\t " name */
#define IDC_COMPL_TEXTE_DATE 222
#define IDC_COMPL_TEXTE_IDENT 223
#define IDC_COMPL_DATE_PRESCRIPTION 224
#define IDC_COMPL_TEXTE_NOM 225
#define IDC_COMPL_IDENT 226          /* identification number and key (10 digits) */
#define IDC_COMPL_JUSTIFICATIF 227   /* box: the code of combo 229 is stored */
#define IDC_COMPL_TEXTE_PRENOM 228
#define IDC_COMPL_JUSTIFICATIFS 229  /* reference combo, list 52 */
#define IDC_COMPL_TEXTE_TYPE 230
#define IDC_COMPL_TYPES 232          /* reference combo, list 55 */
#define IDC_COMPL_NOM 234            /* 27 characters */
#define IDC_COMPL_PRENOM 235         /* 27 characters */
#define IDC_COMPL_DERNIER_MAJ 235

/* Page 357 (modifiers); dialog 164 of the chart hosts 104, 110 and 111 with
 * the same numbers (res/ChartIds.h). */
#define IDC_PMODIF_PHASE 101         /* combo: the phase, "0" to "9" */
#define IDC_PMODIF_ACTIVITE 102      /* combo: the code's activities */
#define IDC_PMODIF_CODES 103         /* combo: the further codes of the code and activity */
#define IDC_PMODIF_LISTE 104         /* the modifiers: owner-drawn sorted multiple-selection list */
#define IDC_PMODIF_BRIDGE 107        /* check box: the line's bridge mark */
#define IDC_PMODIF_FLAG 108          /* check box: bit 15 of the line's flags */
#define IDC_PMODIF_ASSOCIATION 110   /* owner-drawn combo: the association codes */
#define IDC_PMODIF_ASSOCIATION_TEXTE 111 /* the label of the code chosen in 110 */

/* Window property of the caller: the observation handed over by Accept. */
#define PROP_FICHE_ACTE_OBS 21234

/* Strings of the act editor. */
#define IDS_FICHE_LETTRE_INVALIDE 22
#define IDS_FICHE_CODE_VIDE 139
#define IDS_FICHE_CODE_EXISTE 140
#define IDS_FICHE_LIBELLE_VIDE 141
#define IDS_FICHE_FAMILLE_VIDE 145
#define IDS_FICHE_TITRE_NOUVEAU 202
#define IDS_FICHE_TITRE_MODIFIER 203
#define IDS_FICHE_TITRE_CODE 204
#define IDS_COMPL_TITRE_LIGNE 1164   /* caption 216 in the care-line editor */
#define IDS_COMPL_TITRE_ACTE 1165    /* caption 216 in the act editor */
#define IDS_FICHE_DATE_PRESCRIPTION 1166
#define IDS_FICHE_MAJORATION 1172
#define IDS_FICHE_MONTANT_MAJ 1173
#define IDS_CODE_ACTE_HORS_CATALOGUE 8060  /* the code of an act outside the catalogue ("OBS"): a new act of kind 0, the chart's one-off acts */
#define IDS_AIDE_ACTE_BASE 21000     /* help text of control id: 21000 + id */
#define IDS_AIDE_ACTE(id) (21000 + (id))

/* The replacement-amounts dialog (800) of the coding page: its four amounts
 * and their conversions carry the page's ids (124, 127, 141, 142; 144 to
 * 149); command 12 stores them. */
#define IDD_MONTANTS_SUBSTITUTION 800
#define IDC_SUBST_ENREGISTRER 12
#define IDC_SUBST_LIBELLE 801        /* the caption of the euro column (148 heads the francs) */

/* The prosthesis element types and materials dialog 165 (PropThrp.ini). */
#define IDD_PROP_THRP 165
#define IDC_PROPTHRP_TYPES 192           /* list: "key - label" of the element types */
#define IDC_PROPTHRP_MATERIAUX 193       /* list: "number - label" of the materials */
#define IDC_PROPTHRP_TYPE_CODE 194       /* at most 4 characters */
#define IDC_PROPTHRP_TYPE_LIBELLE 195    /* at most 256 */
#define IDC_PROPTHRP_MAT_NUMERO 196      /* at most 3 characters, 1 to 255 */
#define IDC_PROPTHRP_MAT_LIBELLE 197
#define IDC_PROPTHRP_TYPE_AJOUTER 198
#define IDC_PROPTHRP_TYPE_REMPLACER 199
#define IDC_PROPTHRP_TYPE_SUPPRIMER 200
#define IDC_PROPTHRP_MAT_AJOUTER 201
#define IDC_PROPTHRP_MAT_REMPLACER 202
#define IDC_PROPTHRP_MAT_SUPPRIMER 203
#define IDC_PROPTHRP_ENREGISTRER 8       /* save and close */

/* The practice's cost-rate dialog 266: the 2035 method (267-275), the
 * company method (282-287), the fabrication costs and rate (288-295), the
 * act's laboratory prices and chosen laboratory (296-305), the laboratory
 * names (306-310). */
#define IDD_TAUX_CHARGE 266
#define IDC_TAUX_BR 267
#define IDC_TAUX_BA 268
#define IDC_TAUX_BK 269
#define IDC_TAUX_JY 270
#define IDC_TAUX_BV 271
#define IDC_TAUX_BS 272
#define IDC_TAUX_CH 273
#define IDC_TAUX_AG 274
#define IDC_TAUX_RESULTAT_2035 275
#define IDC_TAUX_METHODE_2035 280        /* radio */
#define IDC_TAUX_METHODE_SEL 281         /* radio */
#define IDC_TAUX_SEL_DP 282
#define IDC_TAUX_SEL_ACHATS 283
#define IDC_TAUX_SEL_VAMP 284
#define IDC_TAUX_SEL_IMPOTS 285
#define IDC_TAUX_SEL_HT 286
#define IDC_TAUX_RESULTAT_SEL 287
#define IDC_TAUX_FABRICATION1 288        /* 288 to 293 */
#define IDC_TAUX_RESULTAT_FABRICATION 295
#define IDC_TAUX_LABO_CHOISI1 296        /* radios 296 to 300 */
#define IDC_TAUX_PRIX_LABO1 301          /* 301 to 305 */
#define IDC_TAUX_NOM_LABO1 306           /* 306 to 310 */
#define IDC_TAUX_ENREGISTRER 8


/* The paper care-sheet counter and the chart-of-accounts check of the
 * practice sheet. */
#define IDS_PLAN_COMPTE_ABSENT 8738      /* %s: the account text */
#define IDS_PLAN_SOUS_COMPTE_ABSENT 8739 /* %s: the sub-account text */
#define IDS_FEUILLES_PERIODE 8740        /* the period's dates are wrong */
#define IDS_FEUILLES_RAZ 8741            /* the reset question */
#define IDS_PLAN_COMPTE_IDENTIQUE 8766
#define IDS_PLAN_COMPTE_FORME 8767
#define IDS_PLAN_ABSENT 8768             /* a question: open the accounting set-up? */


/* The practice sheet's accounts page (template 304, tab 113). */
#define IDD_FICHCAB_COMPTES 304
#define IDC_FCC_COMPTE1 102              /* record 256 */
#define IDC_FCC_COMPTE2 103              /* record 375 */
#define IDC_FCC_COMPTE3 104              /* record 394 */
#define IDC_FCC_LIBELLE1 105             /* record 183 */
#define IDC_FCC_LIBELLE2 106             /* record 379 */
#define IDC_FCC_LIBELLE3 107             /* record 398 */
#define IDC_FCC_LIBELLE 108              /* record 168 */
#define IDC_FCC_MONTANT 109              /* record 413, cents */
#define IDC_FCC_MODE1 110                /* radios 110-112: record 284 and 439 */
#define IDC_FCC_MODE2 111
#define IDC_FCC_MODE3 112
#define IDC_FCC_COMPTE4 122              /* record 252 */
#define IDC_FCC_COMPTE5 123              /* record 248 */
#define IDC_FCC_COMPTE6 124              /* record 260, twelve sub-accounts */
#define IDC_FCC_COMPTE7 150              /* record 493, twelve sub-accounts, "4?0100" */


/* The practice sheet's installation page (template 309, tab 108): fields of
 * the installation header (the practice file's record 0). */
#define IDD_FICHCAB_INSTALLATION 309
#define IDC_FCI_NOM 114                  /* header 152, 30 */
#define IDC_FCI_NOM2 115                 /* header 182, 30 */
#define IDC_FCI_VILLE 116                /* header 277, 30 */
#define IDC_FCI_CODE_POSTAL 117          /* header 272, 5 */
#define IDC_FCI_REF1 118                 /* header 353, 3 */
#define IDC_FCI_REF2 119                 /* header 356, 2 */
#define IDC_FCI_REF3 120                 /* header 358, 2 */
#define IDC_FCI_CODE_CLIENT 200          /* header 336: "QXF-" and up to 12 characters */
#define IDC_FCI_COMPTE 257               /* header 352 'O' */

/* The practice sheet's codes page (template 303, tab 112). */
#define IDD_FICHCAB_CODES 303
#define IDC_FCO_CODE1 130                /* record 228, the practice password */
#define IDC_FCO_CODE2 131                /* record 238 */
#define IDC_FCO_CMODIF 133               /* FlagCModif, written on click */
#define IDC_FCO_CPRATICIEN 134           /* FlagCPraticien, written on click */


/* The practice sheet's identity page (template 301, tab 109). */
#define IDD_FICHCAB_IDENTITE 301
#define IDC_FCID_TEXTE2 104              /* record 440, 18 */
#define IDC_FCID_LIEN 105                /* combo "n - name" of the practices this one may link to */
#define IDC_FCID_LIGNE1 110              /* record 30, 60, 90, 120: four lines of 30 */
#define IDC_FCID_TEXTE1 118              /* record 150, 18 */
#define IDC_FCID_LIE 119                 /* record 268 'O' */
#define IDC_FCID_TEXTE122 122            /* practitioner block 512, 128 */
#define IDC_FCID_REGLEMENTS 146          /* record 459 'O' */
#define IDC_FCID_ACS_M 152               /* profile "ACS" / "TpiACS" "M" */
#define IDC_FCID_ACS_A 153
#define IDC_FCID_ADR1 156                /* the card component's ADR mode 1, 2, other */
#define IDC_FCID_TPAMO 157
#define IDC_FCID_CONTRAT1 160            /* contract 1, 2, 0 */
#define IDC_FCID_CONTRAT2 161
#define IDC_FCID_CONTRAT0 162
#define IDC_FCID_ADR2 165
#define IDC_FCID_ADR0 166
#define IDC_FCID_MARQUE 1006             /* practitioner block 185 */
#define IDC_FCID_DATE1 1030              /* the current situation's dates */
#define IDC_FCID_DATE2 1032
#define IDS_FCID_REGLEMENTS 8742         /* the message of 146 */


/* The practice sheet's options page (template 302, tab 111), the parts
 * built: the radiograph codes or the approval number, the counter, the
 * five labels, the rounding threshold, the paper care-sheet counter. */
#define IDD_FICHCAB_OPTIONS 302
#define IDC_FCP_APPROB3 104              /* third approval code (hidden in the approval layout) */
#define IDC_FCP_NOMBRE1 105              /* practitioner block 742 */
#define IDC_FCP_NOMBRE2 107              /* practitioner block 746 */
#define IDC_FCP_SEUIL 118                /* record 474, cents */
#define IDC_FCP_SEUIL_ACTIF 119          /* record 478 'O' */
#define IDC_FCP_COMPTEUR 127             /* record 264 */
#define IDC_FCP_RADIO1 128               /* record 198 (15, or 30 in the approval layout) */
#define IDC_FCP_RADIO2 129               /* record 213 */
#define IDC_FCP_LIBELLE1 137             /* record 288 + 15 i, five labels */
#define IDC_FCP_NB_FEUILLES 142
#define IDC_FCP_RAZ 143
#define IDC_FCP_AGREMENT 147             /* record 497 'O': the approval layout */
#define IDC_FCP_TITRE_RADIOS 149         /* "radios" or "Agrément" */
#define IDC_FCP_DU 155
#define IDC_FCP_AU 156
#define IDC_FCP_COMPTER 157
#define IDC_FCP_TITRE2 160               /* the labels of 129 and 104 */
#define IDC_FCP_TITRE3 161


/* The practice sheet's practitioner page (template 310, tab 110): the
 * practitioner block's identity and current situation. */
#define IDD_FICHCAB_PRATICIEN 310
#define IDC_FCPR_STRUCTURE_NOM 110       /* situation 24, 40 */
#define IDC_FCPR_NOM 113                 /* block 676, 27 */
#define IDC_FCPR_PRENOM 114              /* block 703, 27 */
#define IDC_FCPR_STRUCTURE_NUMERO 115    /* situation 9, 14 */
#define IDC_FCPR_FACTURATION_SUITE 116   /* the text after the billing number */
#define IDC_FCPR_CARACTERE 118           /* situation 23, 1 */
#define IDC_FCPR_FACTURATION 120         /* billing number and key, 10 */
#define IDC_FCPR_CODE_SITUATION 121      /* block 24 + 3 i, 3 */
#define IDC_FCPR_IDENT 122               /* identification number and key */
#define IDC_FCPR_SANS_CONTROLE 126       /* situation flag bit 5 */

/* The practice sheet, dialog 115: the caption band, the seven page
 * buttons (108 to 114, each the property that holds its page), the card,
 * SMS and billing commands, save (8) and cancel (2). */
#define IDD_FICHE_CABINET 115
#define IDC_FCAB_BANDEAU 100
#define IDC_FCAB_LIRE_CARTE 101
#define IDC_FCAB_SMS 102
#define IDC_FCAB_CARTE_LUE 103           /* the block's card-read mark */
#define IDC_FCAB_FACTURATION 104
#define IDC_FCAB_SMS_ACTIF 105           /* read-only */
#define IDC_FCAB_ONGLET_INSTALLATION 108
#define IDC_FCAB_ONGLET_IDENTITE 109
#define IDC_FCAB_ONGLET_PRATICIEN 110
#define IDC_FCAB_ONGLET_OPTIONS 111
#define IDC_FCAB_ONGLET_CODES 112
#define IDC_FCAB_ONGLET_COMPTES 113
#define IDC_FCAB_ONGLET_REMPLACANT 114
#define IDC_FCAB_MARQUE 118              /* the block's second mark, only while 103 is on */
#define IDC_FCAB_SITUATION 125           /* "1" to the number of situations */
#define IDC_FCAB_ENREGISTRER 8
#define IDS_FCAB_TITRE 8743              /* "... n°%d : %s" */
#define IDS_FCAB_MODIFIEE 8744           /* the question of Cancel */
#define IDS_FCAB_NUMERO_NUL 8745         /* the save refused: no billing number */
#define IDS_FCAB_TITRE_FICHE 8746        /* its title */
#define IDS_FCAB_NUMERO_DOUBLE 8747      /* the save refused: "... %d ... %d." */

#endif
