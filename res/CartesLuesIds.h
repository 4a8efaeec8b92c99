/* Ids of the window of the cards read today (template 153, subsystem 3). */
#ifndef RES_CARTESLUESIDS_H
#define RES_CARTESLUESIDS_H

#define IDD_CARTES_LUES 153
#define IDC_CARTES_AJOUTER 102      /* add or update the current patient's entry */
#define IDC_CARTES_RETIRER 103
#define IDC_CARTES_LIGNE 104        /* the line being edited: file number, a tab, the name */
#define IDC_CARTES_LISTE 105        /* the owner-drawn list */
#define IDC_CARTES_COMMENTAIRE 106  /* the comment, at most 30 characters */
#define IDC_CARTES_PATIENT 107      /* command: the current patient into the line */
#define IDC_CARTES_DEPLIE 108       /* shows or hides the comment part */
#define IDC_CARTES_CARTE_LUE 110    /* command: the current patient, its card read */

#endif
