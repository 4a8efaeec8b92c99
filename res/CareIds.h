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

#endif
