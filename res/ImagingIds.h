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
#define IDC_RADIO_PANEL_VIDEO_LIVE 106 /* the live video window of capture card 4 */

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

/* The workspace's caption rows (A above 200, 190 and 801; B above 191 and
 * 802; C and D below 803 and 804), each a zone button, a date button, the
 * caption and a name button; the reconstruction button of the panoramic
 * driver beside the marker box; the tone gradient; its timer. */
#define IDC_RADIO_ROWA_ZONE 106
#define IDC_RADIO_ROWA_DATE 103
#define IDC_RADIO_ROWA_TEXT 104
#define IDC_RADIO_ROWA_NAME 105
#define IDC_RADIO_ROWB_ZONE 286
#define IDC_RADIO_ROWB_DATE 283
#define IDC_RADIO_ROWB_TEXT 280
#define IDC_RADIO_ROWB_NAME 285
#define IDC_RADIO_ROWC_ZONE 108
#define IDC_RADIO_ROWC_DATE 109
#define IDC_RADIO_ROWC_TEXT 107
#define IDC_RADIO_ROWC_NAME 110
#define IDC_RADIO_ROWD_ZONE 112
#define IDC_RADIO_ROWD_DATE 113
#define IDC_RADIO_ROWD_TEXT 111
#define IDC_RADIO_ROWD_NAME 114
#define IDC_RADIO_RECONSTRUCT 906
#define IDC_RADIO_GRADIENT 118
#define IDT_RADIO_WORKSPACE 1
/* The workspace's scaling menu (Ctrl + right click on a pane). */
#define IDM_RADIO_SCALING_1 10001
#define IDM_RADIO_SCALING_2 10002

/* The panel's group boxes, so that its layout templates can place them. */
#define IDC_RADIO_PANEL_GROUP_DISPLAY 130
#define IDC_RADIO_PANEL_GROUP_TOOLS 131
#define IDC_RADIO_PANEL_GROUP_CODING 132
/* The layout templates (RCDATA, 10-byte records: id, x, y, width, height
 * in dialog units; the first record the window's client size; id 0 ends):
 * the panel three columns wide (759), one (760), two (761); the tools bar
 * medium (773), a wide strip (774), a narrow column (775). */
#define IDR_RADIO_LAYOUT_PANEL_WIDE 759
#define IDR_RADIO_LAYOUT_PANEL_NARROW 760
#define IDR_RADIO_LAYOUT_PANEL_MEDIUM 761
#define IDR_RADIO_LAYOUT_TOOLS_MEDIUM 773
#define IDR_RADIO_LAYOUT_TOOLS_STRIP 774
#define IDR_RADIO_LAYOUT_TOOLS_COLUMN 775

/* The rest of the tools bar (dialog 773): the display mode radios, the
 * commands, the check boxes (separate host 103, fit 121, annotations 320,
 * loupe 324), the tone gradient 118, the tooth field 198. Button 102
 * (IDC_RADIO_TOOLS_ZONE) resets the tones; its text, the tooth zone, fills
 * 112 while the tones are neutral. */
#define IDC_RADIO_TOOLS_HOST 103
#define IDC_RADIO_TOOLS_MODE_SINGLE 107
#define IDC_RADIO_TOOLS_MODE_COMPARE 108
#define IDC_RADIO_TOOLS_MODE_SERIES 109
#define IDC_RADIO_TOOLS_QUARTER 110
#define IDC_RADIO_TOOLS_HIGH_CONTRAST 111
#define IDC_RADIO_TOOLS_RULER 115
#define IDC_RADIO_TOOLS_SENSOR 116
#define IDC_RADIO_TOOLS_GRADIENT 118
#define IDC_RADIO_TOOLS_FIT 121
#define IDC_RADIO_TOOLS_SHARPEN 122
#define IDC_RADIO_TOOLS_RELIEF 123
#define IDC_RADIO_TOOLS_GAMMA_RESET 126
#define IDC_RADIO_TOOLS_MIRROR 127
#define IDC_RADIO_TOOLS_DENT 198
#define IDC_RADIO_TOOLS_ZOOM 301
#define IDC_RADIO_TOOLS_HALF 302
#define IDC_RADIO_TOOLS_NEGATIVE 303
#define IDC_RADIO_TOOLS_PSEUDO 306
#define IDC_RADIO_TOOLS_RELIEF_VIEW 307
#define IDC_RADIO_TOOLS_RING 309
#define IDC_RADIO_TOOLS_LOCAL 310
#define IDC_RADIO_TOOLS_AUTO_CONTRAST 311
#define IDC_RADIO_TOOLS_INFO 315
#define IDC_RADIO_TOOLS_ANNOTATIONS 320
#define IDC_RADIO_TOOLS_DRAW 322
#define IDC_RADIO_TOOLS_UNDO 323
#define IDC_RADIO_TOOLS_LOUPE 324

/* The X-ray gallery (dialog 749); the X-ray list window (dialog 753): its
 * one-column list for a narrow window, its multi-column list for a wide
 * one, its check box listing the whole mouth (unchecked: the current
 * tooth); the fixed status display (dialog 757). */
#define IDD_RADIO_GALLERY 749
#define IDD_RADIO_LIST 753
#define IDC_RADIO_LIST_NARROW 113
#define IDC_RADIO_LIST_WIDE 117
#define IDC_RADIO_LIST_WHOLE_MOUTH 106
#define IDD_RADIO_STATUSFIX 757

/* The lens of the local processing (dialog 777): its preview area. */
#define IDD_RADIO_LENS 777
#define IDC_RADIO_LENS_PREVIEW 101

/* The image window of one tooth zone (dialog 747, class string 231): date
 * 103, comment 104, name 105 (hidden) and 106, the zone button 406 that
 * closes it, the scroll bar 110 through the zone's images. */
#define IDD_RADIO_DENT 747
#define IDC_RADIO_DENT_DATE 103
#define IDC_RADIO_DENT_COMMENT 104
#define IDC_RADIO_DENT_NAME_HIDDEN 105
#define IDC_RADIO_DENT_NAME 106
#define IDC_RADIO_DENT_ZONE 406
#define IDC_RADIO_DENT_SCROLL 110

/* Storing, device configuration and acquisition: the messages. */
#define IDS_RADIO_NO_PATIENT 223           /* an image is ready and no patient is open */
#define IDS_XRAY_RESTART 242               /* the RVG PC card needs a restart */
#define IDS_XRAY_NO_ROOT 243               /* the X-ray root is missing */
#define IDS_XRAY_LOW_COLOURS 248           /* the screen shows too few colours */
#define IDS_XRAY_MISSING_FOLDER 300        /* a folder of the configuration does not exist */
#define IDS_RADIO_ARCHIVE_FAILED 301       /* archive root missing or archive operation failed */
#define IDS_RADIO_ACQ_CAPTION 31032        /* caption of the acquisition panel */
#define IDS_RADIO_EXPOSURE_AWAITED 31036   /* shown on the chart while the sensor waits */
#define IDS_RADIO_LARGE_IMAGE 31044        /* a large grey picture: panoramic? */
#define IDS_RADIO_SAVE_TEMPORARY 31090     /* written in XRAYTMP only */
#define IDS_RADIO_SAVE_LOST 31091          /* written nowhere */
#define IDS_RADIO_DELETE_CONFIRM 31092     /* "%s": the file deleted for good */
#define IDS_RADIO_IMPORT_UNSUPPORTED 31093 /* notice of an unreadable import */
#define IDS_RADIO_IMPORT_FAILED 31094      /* notice of a colour image not stored */
#define IDS_RADIO_TWAIN_NOTICE 31095       /* the conditions of a TWAIN source, accepted or not */
#define IDS_RADIO_TWAIN_TITLE 31096
#define IDS_RADIO_INFO_NOT_SAVED 31097   /* the record dialog could not rewrite the file */


/* The X-ray device configuration (dialog 143). */
#define IDD_XRAY_CONFIG 143
#define IDC_XRAY_OK 8
#define IDC_XRAY_RVG_BOTTOM 102      /* bottom of the RVG details */
#define IDC_XRAY_NAME_PMIN 104       /* name of model 13 */
#define IDC_XRAY_NAME_VIST 105       /* name of model 14 */
#define IDC_XRAY_CONFIG_SENSOR 110
#define IDC_XRAY_CONFIG_PANO 111
#define IDC_XRAY_PANO 112
#define IDC_XRAY_IRQ 113
#define IDC_XRAY_SENSOR 114
#define IDC_XRAY_NONE 115            /* "none": first entry of both lists; the cut of the short form */
#define IDC_XRAY_IO 116
#define IDC_XRAY_DRIVER_ON 117
#define IDC_XRAY_DRIVER_OFF 118
#define IDC_XRAY_LPT1 120
#define IDC_XRAY_LPT2 121
#define IDC_XRAY_IORVGPC 124
#define IDC_XRAY_VIDEOPRINTER 126
#define IDC_XRAY_NAME_SIDEXIS 127    /* name of model 9 */
#define IDC_XRAY_CABLE 129
#define IDC_XRAY_NO_CABLE 130
#define IDC_XRAY_CARD0 138           /* 138..142: capture card 0..4 */
#define IDC_XRAY_CARD4 142
#define IDC_XRAY_ROOT 201
#define IDC_XRAY_ARCHIVE 202
#define IDC_XRAY_3D 203
#define IDC_XRAY_IMAGE_ROOT 209
#define IDC_XRAY_IMAGE_ARCHIVE 210
#define IDC_XRAY_RVG_OTHER 303       /* 303..310: the RVG models */
#define IDC_XRAY_RVG_304 304
#define IDC_XRAY_RVG_305 305
#define IDC_XRAY_RVG_306 306
#define IDC_XRAY_RVG_307 307
#define IDC_XRAY_RVG_308 308
#define IDC_XRAY_RVG_309 309
#define IDC_XRAY_RVG_310 310
#define IDC_XRAY_VIDEOPRINTER_LABEL 402

/* The acquisition panel (dialog 776): the sensor's buttons, the other
 * sources, the tooth the next image is for, the orientation box; the
 * external acquisition modules' buttons all take id 5000. */
#define IDD_RADIO_ACQUISITION 776
#define IDC_ACQ_PICKER 119           /* opens the tooth-chart picker */
#define IDC_ACQ_FILE 120
#define IDC_ACQ_ORIENTATION 121      /* portrait pictures turned to landscape */
#define IDC_ACQ_TWAIN 135
#define IDC_ACQ_TOOTH 198            /* two digits: the tooth of the next image */
#define IDC_ACQ_TOOTH_LABEL 199
#define IDC_ACQ_SENSOR 501
#define IDC_ACQ_EXTRAORAL 503
#define IDC_ACQ_OPTION 504           /* card sensors: the sensor option */
#define IDC_ACQ_MODE 508             /* a check box, a push button for the parallel sensor */
#define IDC_ACQ_MODULE 5000

/* The shared controls of the image browser (dialog 766) and the
 * marked-images dialog (dialog 756): the owner-drawn list, the short and
 * long text orders, the keep / archive / delete marks (204 takes the label
 * of the hidden 104 or 105), the clearing of every delete mark, the export. */
#define IDC_MARKS_LIST 101
#define IDC_MARKS_SHORT 102          /* by tooth and number */
#define IDC_MARKS_LONG 103           /* by date, newest first */
#define IDC_MARKS_ARCHIVE_LABEL 104  /* hidden: the label of 204 for a record not archived */
#define IDC_MARKS_UNARCHIVE_LABEL 105 /* hidden: the label of 204 for an archived record */
#define IDC_MARKS_CLEAR_DELETES 106
#define IDC_MARKS_KEEP 203
#define IDC_MARKS_ARCHIVE 204
#define IDC_MARKS_DELETE 205
#define IDC_MARKS_EXPORT 210

/* The image browser (dialog 766). */
#define IDD_IMAGE_BROWSE 766

/* The marked-images dialog (dialog 756): besides the shared controls, the
 * tooth (edit 198, picker 119), the radiograph act (206 first code, 207
 * none, 208 second code) and the export of the image as read (211). */
#define IDD_RADIO_MARKS 756
#define IDC_MARKS_PICKER 119
#define IDC_MARKS_TOOTH 198
#define IDC_MARKS_ACT1 206
#define IDC_MARKS_NO_ACT 207
#define IDC_MARKS_ACT2 208
#define IDC_MARKS_AS_READ 211

/* The image record dialog (dialog 755): the date, the tooth with its
 * picker, the two comment lines, the exposure text; 8 applies. */
#define IDD_RADIO_INFO 755
#define IDC_RADIO_INFO_APPLY 8
#define IDC_RADIO_INFO_DATE 103
#define IDC_RADIO_INFO_COMMENT1 104
#define IDC_RADIO_INFO_EXPOSURE 105
#define IDC_RADIO_INFO_ZONE 106
#define IDC_RADIO_INFO_PICKER 119
#define IDC_RADIO_INFO_COMMENT2 280
#define IDB_RADIO_INFO_PICKER 3137    /* the picker button's picture (bitmap library) */

#endif
