/* Resource ids of the quotes, shared by quotes.rc and the program. */
#ifndef RES_QUOTESIDS_H
#define RES_QUOTESIDS_H

/* Strings. */
#define IDS_DEVIS_SUPPRIMER_LIGNES 13      /* the shared deletion question (acts.rc) */
#define IDS_DEVIS_PROPOSITION_VALIDEE 313  /* a validated proposition's lines stay as they are */
#define IDS_DEVIS_REMBOURSEMENTS_FIXES 1170 /* replace the refunds typed by hand? */

/* Controls of the tooth chart that the quote on the chart drives. */
#define IDC_CHART_COMBO_DEVIS 112          /* the chart's quote combo */
#define IDC_CHART_PROPOSITION1 115         /* proposition buttons 115 to 118 */
#define IDC_CHART_COMMANDE_PROPOSITION 114 /* command 114 + proposition shows it */

/* The proposition windows and the quote-list window. */
#define IDC_DEVIS_LISTE 127                /* the proposition's lines */
#define IDC_DEVIS_EURO 150                 /* amounts shown in euros */
#define IDC_DEVIS_ACOMPTES 131
#define IDC_DEVIS_HONORAIRES 128
#define IDC_DEVIS_BASES 111
#define IDC_DEVIS_REMB_SECU 129
#define IDC_DEVIS_REMB_MUT 130
#define IDC_DEVIS_RESTES 132
#define IDC_DEVIS_HONORAIRES_NETS 105      /* fees less deposits */
#define IDC_DEVIS_AUTRE_DEVISE 113         /* the same in the other currency */
#define IDC_DEVIS_CODES_PREMIER 65405      /* the code summary, 65405 down to 65397 */
#define IDC_DEVIS_NB_CODES 9
#define IDC_DEVIS_CODE_SAISIE 305          /* line-entry panel: the act code */

/* Window properties of the proposition windows. */
#define PROP_DEVIS_NUMERO 7472
#define PROP_DEVIS_PROPOSITION 7473
#define PROP_DEVIS_VALIDEE 7474

#endif
