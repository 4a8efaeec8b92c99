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

/* The imaging panel (its caption: string 31042): the display buttons
 * 107 to 116 (107-111 and 115 a radio group showing the current display),
 * the act coding 502 and 505, no tooth 506, the window check boxes. */
#define IDS_RADIO_PANEL_CAPTION 31042
#define IDD_RADIO_PANEL 759
#define IDC_RADIO_PANEL_SINGLE 107
#define IDC_RADIO_PANEL_COMPARE 108
#define IDC_RADIO_PANEL_SERIES 109
#define IDC_RADIO_PANEL_STATUSFIX 110
#define IDC_RADIO_PANEL_GALLERY 111
#define IDC_RADIO_PANEL_VIDEO 112
#define IDC_RADIO_PANEL_BROWSE 113
#define IDC_RADIO_PANEL_EXPORT 114
#define IDC_RADIO_PANEL_STATUS 115
#define IDC_RADIO_PANEL_PRINT 116
#define IDC_RADIO_PANEL_CODE 502
#define IDC_RADIO_PANEL_CODE_Z3 505
#define IDC_RADIO_PANEL_NO_TOOTH 506
#define IDC_RADIO_PANEL_LIST 510  /* the X-ray list window shown */
#define IDC_RADIO_PANEL_HISTO 511 /* the tooth history shown */

/* The workspace (dialog 751): its image panes and their caption controls
 * (zone, date, comment, name), the panoramic marker box. */
#define IDD_RADIO_WORKSPACE 751
#define IDC_RADIO_PANE_SINGLE 200
#define IDC_RADIO_PANE_LEFT 190
#define IDC_RADIO_PANE_RIGHT 191
#define IDC_RADIO_PANE_SERIES1 801
#define IDC_RADIO_PANE_SERIES2 802
#define IDC_RADIO_PANE_SERIES3 803
#define IDC_RADIO_PANE_SERIES4 804
#define IDC_RADIO_MARKERS 899

/* The image tools bar (dialog 773): the tone texts, the tooth zone, the
 * tone sliders and the panoramic enhancement button. */
#define IDD_RADIO_TOOLS 773
#define IDC_RADIO_TOOLS_ZONE 102
#define IDC_RADIO_TOOLS_TONE 112
#define IDC_RADIO_TOOLS_GAMMA_TEXT 124
#define IDC_RADIO_TOOLS_GAMMA 120
#define IDC_RADIO_TOOLS_CONTRAST 128
#define IDC_RADIO_TOOLS_BRIGHTNESS 129
#define IDC_RADIO_TOOLS_PANO_ENHANCE 326

#endif
