/* Resource ids of the code-table editors of the act catalogue (subsystem 4):
 * dialog 228 (CODESFD.DAT), dialog 229 (CCAMCDTR.DAT) and dialog 128
 * (CODESECU.DAT), shared by codetables.rc and the program. The three
 * dialogs use one set of control ids. */
#ifndef RES_CODETABLESIDS_H
#define RES_CODETABLESIDS_H

#define IDD_CODES_SECU 128
#define IDD_CODES_TRANSPO 228
#define IDD_CODES_TRANSPO_CCAM 229

/* Buttons. */
#define IDC_CODES_VALIDER 8          /* the default button: validates the edit row */
#define IDC_CODES_NOUVEAU_TARIF 105  /* a new fee version of the selected entry */
#define IDC_CODES_MODIFIER 209
#define IDC_CODES_SUPPRIMER 210
#define IDC_CODES_NOUVEAU 212

/* The edit row, laid over the list's edited row (children of the list). */
#define IDC_CODES_CCAM 109           /* dialog 229: the CCAM code */
#define IDC_CODES_CODE 110
#define IDC_CODES_MONTANT1 111
#define IDC_CODES_DATE1 112
#define IDC_CODES_MONTANT2 113
#define IDC_CODES_DATE2 114
#define IDC_CODES_MONTANT3 115
#define IDC_CODES_DATE3 116          /* dialog 229 */
#define IDC_CODES_MONTANT4 117       /* dialog 229 */
#define IDC_CODES_DATE4 118          /* dialog 229 */
#define IDC_CODES_MONTANT5 119       /* dialog 229 */
#define IDC_CODES_DEVISE1 161        /* currency boxes beside the amounts: checked = euros */
#define IDC_CODES_DEVISE2 163
#define IDC_CODES_DEVISE3 165
#define IDC_CODES_DEVISE4 167
#define IDC_CODES_DEVISE5 169

/* The rest of the dialog. */
#define IDC_CODES_AIDE 121           /* help line */
#define IDC_CODES_LISTE 122          /* the grid */
#define IDC_CODES_CADRE_COMMENTAIRE 130
#define IDC_CODES_LIBELLE_COMMENTAIRE 131
#define IDC_CODES_COMMENTAIRE 132
#define IDC_CODES_TARIF1 133         /* radio: the first fee set */
#define IDC_CODES_TARIF2 134         /* radio: the second fee set (hidden) */
#define IDC_CODES_AIDE_FRANCS 1121   /* hidden static: the help text while amounts are typed in francs */

/* Commands that toggle a currency box. */
#define IDC_CODES_BASCULE_DEVISE1 661
#define IDC_CODES_BASCULE_DEVISE2 663
#define IDC_CODES_BASCULE_DEVISE3 665

/* Help texts of the list and of the edit-row fields 110 to 115, in control order. */
#define IDS_CODES_AIDE_LISTE 151
#define IDS_CODES_AIDE_CODE 152
#define IDS_CODES_AIDE_MONTANT1 153
#define IDS_CODES_AIDE_DATE1 154
#define IDS_CODES_AIDE_MONTANT2 155
#define IDS_CODES_AIDE_DATE2 156
#define IDS_CODES_AIDE_MONTANT3 157
/* The question before a delete. */
#define IDS_CODES_SUPPRIMER 215
/* Dialog 128: date 2 not after date 1. */
#define IDS_CODES_DATES_INCOHERENTES 8099

#endif
