/* Resource ids of the care history (subsystem 5), shared by care.rc and the program. */
#ifndef RES_CAREIDS_H
#define RES_CAREIDS_H

/* Care-entry billing rules. */
#define IDS_KFA_KFB_DEJA_SAISI 1150        /* a KFA or KFB act already on that date */
#define IDS_CODES_RADIO_MANQUANTS 1180     /* the practice's radiograph codes are not set */
#define IDS_DENTS_INCOMPATIBLES_CCAM 1181  /* Yes/No: force the CCAM tooth rule? */
#define IDS_HISTO_ENTETE_DENT 1188         /* the header texts of the teeth and label columns */
#define IDS_HISTO_ENTETE_LIBELLE 1189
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
/* A new care line that could not be written: the label (%s), the date (%s), then the record error (%s). */
#define IDS_SOIN_NON_ECRIT 25112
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

/* The care-history window: dialog 117, its column list, its strings. */
#define IDD_HISTO 117
#define IDR_COLONNES_HISTO 508            /* the header controls whose edges make the list's columns */
#define IDS_HISTO_AIDE_DENT1 165           /* help of the line-edit panel: the first tooth or zone */
#define IDS_HISTO_AIDE_DENT2 166           /* ... the second tooth or zone */
#define IDS_HISTO_AIDE_ACTE 167            /* ... the act code */
#define IDS_HISTO_AIDE_DATE 168            /* ... the entry date */
#define IDS_HISTO_TITRE_INITIAL 174        /* window title of the initial-schema view */
#define IDS_HISTO_TITRE_PLAN 206           /* ... of the treatment-plan view */
#define IDS_HISTO_TITRE_REALISES 207       /* ... of the performed-care view */
#define IDC_HISTO_LISTE 100
#define IDC_HISTO_AJOUTER 101
#define IDC_HISTO_MODIFIER 102
#define IDC_HISTO_SUPPRIMER 103
#define IDC_HISTO_AIDE 104                 /* help text of the line-edit panel */
#define IDC_HISTO_CHOIX_ACTE 105
#define IDC_HISTO_FICHE_ACTE 106
#define IDC_HISTO_EUROS 107                /* display currency of the totals */
#define IDC_HISTO_VALIDE_SEL 108
#define IDC_HISTO_VALIDE_TOUT 109
#define IDC_HISTO_DEVIS 110
#define IDC_HISTO_LIB_SOINS 111
#define IDC_HISTO_LIB_REGLEMENTS 112
#define IDC_HISTO_LIB_SOLDE 113
#define IDC_HISTO_TOTAL_SOINS 114
#define IDC_HISTO_SCANS 115                /* hands command 1222 to the main window */
#define IDC_HISTO_MAJORATIONS 116
#define IDC_HISTO_TOTAL_REGLEMENTS 117
#define IDC_HISTO_STOCK_POPUP 118
#define IDC_HISTO_STOCK 119
#define IDC_HISTO_TOTAL_SOLDE 120
#define IDC_HISTO_MODIFICATEURS 121
#define IDC_HISTO_COULEUR_123 123          /* coloured by the set-up when a skin has it */
#define IDC_HISTO_LIB_DECOMPTE 130
#define IDC_HISTO_TRAIT_BAS 131
#define IDC_HISTO_TRAIT_TOTAUX 132
#define IDC_HISTO_FILTRE_COMPTES 143
#define IDC_HISTO_FILTRE_ACTES 144
#define IDC_HISTO_FILTRE_R 145
#define IDC_HISTO_FILTRE_A_PART 146
#define IDC_HISTO_FILTRE_AUTRES 147
#define IDC_HISTO_TRACE_BLEUE 148
#define IDC_HISTO_DENT_LIBELLE 149
#define IDC_HISTO_DATE 312
#define IDC_HISTO_DENT1 313
#define IDC_HISTO_DENT2 314
#define IDC_HISTO_CODE 315
#define IDC_HISTO_DENTS 316
#define IDC_HISTO_DENT_GARDER 317
#define IDC_HISTO_VUE_REALISES 318
#define IDC_HISTO_VUE_INITIAL 319
#define IDC_HISTO_VUE_PLAN 320
#define IDC_HISTO_WEB 353
#define IDC_HISTO_BRIDGE_MARQUE 400
#define IDC_HISTO_BRIDGE 411
#define IDC_HISTO_RADIO 505
#define IDC_HISTO_FAMILLE 700              /* created on demand */
#define IDC_HISTO_EDITEUR_OBS 701          /* created on demand */
#define IDC_HISTO_STERILISATION 1190
/* Column headers. 65116 to 65118 head the practice, kind and date columns:
 * only the column table reads them. */
#define IDC_HISTO_ENTETE_DENT 65110
#define IDC_HISTO_ENTETE_LIBELLE 65111
#define IDC_HISTO_ENTETE_SOINS 65113
#define IDC_HISTO_ENTETE_MONTANT2 65114    /* the practice's first amount title */
#define IDC_HISTO_ENTETE_MONTANT3 65115    /* the practice's second amount title */
#define IDC_HISTO_ENTETE_CABINET 65116
#define IDC_HISTO_ENTETE_TYPE 65117
#define IDC_HISTO_ENTETE_DATE 65118
#define IDC_HISTO_ENTETE_CODE 65120        /* also the list's splitter */
#define IDC_HISTO_TOTAL_PREMIER 65121      /* 65121 to 65129: care, payments, balance by column */
#define IDC_HISTO_DECOMPTE_PREMIER 65133   /* 65133 to 65141: the code tally */
#define IDC_HISTO_DECOMPTE_DERNIER 65141

/* Adding acts to the current patient. */
#define IDS_SECOND_ACTE_JOUR 1154          /* second K, KC, SF, SFI or AMx act of the day: Yes halves it */
#define IDS_SUIVI_BRIDGE 1174              /* bridge follow-up question: the answer goes to the detail */

/* The missed appointment's line of the care history. */
#define IDS_RDV_MANQUE_NOTER 240           /* note the missed appointment in the history? */
#define IDS_RDV_MANQUE_EXCUSE 315          /* did the patient give notice? Yes: label 317 */
#define IDS_RDV_MANQUE_LIBELLE 316
#define IDS_RDV_MANQUE_LIBELLE_EXCUSE 317
#define IDS_RDV_MANQUE_RETIRER 321         /* remove the missed appointment's line? */

#endif
