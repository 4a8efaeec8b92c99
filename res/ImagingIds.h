/* Resource ids of the imaging module (store and viewer): block 12350-12399
 * for its pictures; its strings 225-244 and 31081. */
#ifndef RES_IMAGINGIDS_H
#define RES_IMAGINGIDS_H

#define IDB_RADIO_VOLUME3D 12351 /* the 3D-volume icon drawn on 3D exam records */

/* Labels (capacities 12, 12, 16, 16, 12, 12); 226 marks the print of an image shown in negative. */
#define IDS_RADIO_LABEL_225 225
#define IDS_RADIO_LABEL_NEGATIF 226
#define IDS_RADIO_LABEL_227 227
#define IDS_RADIO_LABEL_228 228
#define IDS_RADIO_LABEL_229 229
#define IDS_RADIO_LABEL_230 230
/* Window class names (at most 11 characters). */
#define IDS_RADIO_CLASS_DENT 231      /* image tooth windows */
#define IDS_RADIO_CLASS_PANE 232      /* image pane controls */
#define IDS_RADIO_CLASS_RELIEF 234    /* relief view */
#define IDS_RADIO_CLASS_GRADIENT 236  /* tone-gradient windows */
#define IDS_RADIO_CLASS_STATUSFIX 237 /* fixed status tiles */
#define IDS_RADIO_LABEL_LIST 238      /* the X-ray list window (17 characters) */
#define IDS_RADIO_LABEL_PANEL 239     /* the imaging panel */
#define IDS_RADIO_LABEL_244 244
/* After the general X-ray count on the tooth chart. */
#define IDS_RADIO_COUNT_SUFFIX 31081

/* The imaging panel. */
#define IDD_RADIO_PANEL 759
#define IDC_RADIO_PANEL_LIST 510  /* the X-ray list window shown */
#define IDC_RADIO_PANEL_HISTO 511 /* the tooth history shown */

#endif
