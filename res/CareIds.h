/* Resource ids of the care history (subsystem 5), shared by care.rc and the program. */
#ifndef RES_CAREIDS_H
#define RES_CAREIDS_H

/* Care-entry billing rules. */
#define IDS_KFA_KFB_DEJA_SAISI 1150        /* a KFA or KFB act already on that date */
#define IDS_LETTRES_MAJORATION_NUIT 8054   /* the night surcharge's key letters (CODESECU.DAT) */
#define IDS_LETTRES_MAJORATION_DIMANCHE 8055 /* the Sunday surcharge's key letters */
#define IDS_EXONERATION_TO45 25100         /* ExamineExonerationTO's question */
#define IDS_QUALIFICATIF_G 25101           /* ProcessingQualificatifDepG: text before the code */
#define IDS_QUALIFICATIF_G_SUITE 25102     /* ... and after it */
#define IDS_QUALIFICATIF_G_BOUTONS 25103   /* its three buttons */
#define IDS_MAXILLAIRE 25104               /* AskMaxillaire's question */
#define IDS_MAXILLAIRE_BOUTONS 25105       /* its two buttons */
#define IDS_DETARTRAGES_COMPTE 25106       /* the scaling limit, with the count (%d) */
#define IDS_DETARTRAGES_DEPASSE 25107      /* the scaling limit, without the count */

/* From parameterised act to care line; tooth coding of care lines. */
#define IDS_CODE_ACTE_INVALIDE 1156        /* MessageCodeActeInvalide: the code (%s), the date (%s) */
#define IDS_MONTANT_CCAM_NUL 1162          /* MessageMontantCCAMNul: the code (%s) */
#define IDS_CODE_SANS_MONTANT 1167         /* QuestionCodeSansMontant: the code (%s) */
#define IDS_TRANSPO_MONTANT_SECU 25108     /* a transposition code on an act priced at the base */
#define IDS_SUITE_DENTS_ILLISIBLE 25109    /* a tooth range that cannot be read */
#define IDS_DENT_PERMANENTE_NON_LACTEALE 25110 /* a permanent tooth (%d) at a deciduous place */
#define IDS_DENT_LACTEE_NON_PRECISEE 25111 /* a deciduous tooth (%d) not on the initial chart: Yes/No */
/* Controls of the care-line dialogs that the pricing and the tooth coding write. */
#define IDC_MESSAGE_CODE_ACTE 300          /* where MessageCodeActeInvalide writes when asked to */
#define IDC_DENTS_ZONES 313                /* the zones of the tooth sequence, as text */
#define IDC_DENTS_SAISIE 316               /* the tooth sequence whose zones go to 313 */
/* Patient account and the history list's totals. */
#define IDS_SOLDER_COMPTE 222              /* SoldeComptePatient's question */
#define IDS_HISTO_SOLDE_ATTEINT 8048       /* the settled line's mark in the history list */
#define IDS_HISTO_DOC_PART2 8049           /* a document line: before the second amount */
#define IDS_HISTO_DOC_FIN 8050             /* ... and after it */
#define IDS_SOLDE_FRANC_DU 8056            /* balancing label, former currency owed: character 11 is the currency */
#define IDS_SOLDE_FRANC_AVOIR 8057         /* former currency in credit: character 10 is the currency */
#define IDS_SOLDE_EURO_DU 8058             /* euros owed: the first 12 characters */
#define IDS_SOLDE_EURO_AVOIR 8059          /* euros in credit */

#endif
