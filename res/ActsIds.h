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

#endif
