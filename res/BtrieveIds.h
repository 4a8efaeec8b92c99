/* Resource ids of the record-operation report (btrieve.rc), shared with
 * ErrBtrv: its two headings and one explanation per status. */
#ifndef RES_BTRIEVEIDS_H
#define RES_BTRIEVEIDS_H

/* Headings. */
#define IDS_BTR_ERREUR 4            /* "%d": the status */
#define IDS_BTR_ERREUR_FICHIER 26   /* "%d", "%s": the status and the file's full path */

/* Explanations: base + status (1..65535 - base); a status without its own
 * string has none. */
#define IDS_BTR_STATUT 8600

#endif
