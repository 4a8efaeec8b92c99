/* qxbmp32.dll: the maker's bitmap and cursor library (stand-in), loaded at
 * start-up into AppHandles (the bitmap library). It holds resources only:
 * the classic look's toolbar pictures, one per button state the main window
 * shows, the chart's pictures and the cursors the frame takes from it.
 *   cursors "DOIGT" (the pointing finger over a chart), "HANDMOV" (a tooth
 *           that may be dragged), "HANDWRONG" (one that may not)
 *   bitmaps 3333 the chart's waste bin, 3334 the bin opening, 3335 the bin
 *           receiving a line (the three pictures a deletion cycles through) */
#ifndef MAKER_QXBMP32_H
#define MAKER_QXBMP32_H

/* Observations button (104): the patient has observations, or none. */
#define QXBMP_OBS_ECRITES 13085
#define QXBMP_OBS_VIDE 13011
/* Antecedents button (105): no questionnaire date; a questionnaire less than
 * six months old; an older one. The second set is the one a blink ends on. */
#define QXBMP_ANT_SANS_DATE 13035
#define QXBMP_ANT_RECENT 13089
#define QXBMP_ANT_ANCIEN 13102
#define QXBMP_ANT_CLIGNE_SANS_DATE 13080
#define QXBMP_ANT_CLIGNE_RECENT 13088
#define QXBMP_ANT_CLIGNE_ANCIEN 13101
/* Printing button (107): the patient's medical-history mark is set, or not. */
#define QXBMP_IMP_MARQUE 13072
#define QXBMP_IMP 13070
/* Prescription button (118): the patient takes medication, or not. */
#define QXBMP_ORDO_MEDICAMENTS 13086
#define QXBMP_ORDO 13055
/* The caption-drag cursor, under the number the resource library gives it. */
#define QXBMP_CURSOR_DEPLACE 15001

/* The tooth chart. */
#define QXBMP_CURSEUR_DOIGT "DOIGT"
#define QXBMP_CURSEUR_HANDMOV "HANDMOV"
#define QXBMP_CURSEUR_HANDWRONG "HANDWRONG"
#define QXBMP_CORBEILLE 3333
#define QXBMP_CORBEILLE_OUVERTE 3334
#define QXBMP_CORBEILLE_PLEINE 3335

/* The act families' icons (32x32), in the order of the resource library's
 * list of family icons: icon number k of a family is the k-th of these. */
#define QXBMP_FAMILLE_BLEU 4101
#define QXBMP_FAMILLE_VERT 4102
#define QXBMP_FAMILLE_ROUGE 4103
#define QXBMP_FAMILLE_ORANGE 4104
#define QXBMP_FAMILLE_VIOLET 4105
#define QXBMP_FAMILLE_GRIS 4106
#define QXBMP_FAMILLE_DENT 4107
#define QXBMP_FAMILLE_COURONNE 4108
#define QXBMP_FAMILLE_RADIO 4109
#define QXBMP_FAMILLE_IMPLANT 4110
#define QXBMP_FAMILLE_ORTHO 4111
#define QXBMP_FAMILLE_DETARTRAGE 4112

/* The imaging module: the ruler cursor over a pane (15000), the loupe's
 * (15102), the panoramic marker's (15103); the acquisition overlay's
 * background (32000), the tools bar's button picture (3208) and sensor
 * driver button (3125), and the tools bar's control list (RCDATA 801). */
#define QXBMP_CURSOR_REGLE 15000
#define QXBMP_CURSOR_LOUPE 15102
#define QXBMP_CURSOR_MARQUEUR 15103
#define QXBMP_RADIO_OVERLAY 32000
#define QXBMP_RADIO_BUTTON 3208
#define QXBMP_RADIO_SENSOR 3125
/* the acquisition panel's button pictures */
#define QXBMP_ACQ_SENSOR_MODEL2 3127
#define QXBMP_ACQ_SENSOR_MODEL2_OPTION 3128
#define QXBMP_ACQ_SENSOR_MODEL1 3129
#define QXBMP_ACQ_SENSOR_MODEL1_OPTION 3130
#define QXBMP_ACQ_SENSOR_PORT 3131
#define QXBMP_ACQ_SENSOR_OTHER 3132
#define QXBMP_ACQ_PLATES 1925
#define QXBMP_ACQ_PLATES_PRESSED 1926
#define QXBMP_ACQ_PLATES_FOCUS 1927
#define QXBMP_RADIO_TOOLS_LIST 801
/* the image record dialog's tooth-chart picker button */
#define QXBMP_RADIO_INFO_PICKER 3137

/* The drawing palette (dialog 601 of the resource library): its six tool
 * icons in tool order, the implants button's icon, and the tool cursors
 * (14504 is not used by a tool). Drawn by tools/make-dessin-pictures.py. */
#define QXBMP_DESSIN_ICON_MAIN 12020
#define QXBMP_DESSIN_ICON_SELECTION 12021
#define QXBMP_DESSIN_ICON_LIGNE 12022
#define QXBMP_DESSIN_ICON_TEXTE 12023
#define QXBMP_DESSIN_ICON_RECTANGLE 12024
#define QXBMP_DESSIN_ICON_ELLIPSE 12025
#define QXBMP_DESSIN_ICON_IMPLANTS 12014
#define QXBMP_DESSIN_CURSOR_SELECTION 14500
#define QXBMP_DESSIN_CURSOR_MAIN 14501
#define QXBMP_DESSIN_CURSOR_SELECTION_OBJET 14502
#define QXBMP_DESSIN_CURSOR_LIGNE 14503
#define QXBMP_DESSIN_CURSOR_RESERVE 14504
#define QXBMP_DESSIN_CURSOR_TEXTE 14505
#define QXBMP_DESSIN_CURSOR_RECTANGLE 14506
#define QXBMP_DESSIN_CURSOR_ELLIPSE 14507

/* The SMS reminder mark of an appointment (tools/make-sms-icon.py). */
#define QXBMP_ICONE_SMS 12041

#endif
