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

/* The text before a group act's sub-acts in an act list. */
#define IDS_ACTE_GROUPE_SOUS_ACTES 8066

#endif
