/* Ids of the printing resources (print.rc): the image print engine's cancel
 * window 500 and its strings, the patient file's print engine: its cancel
 * window 8060, the print-font dialog 8070, its strings and pictures. */
#ifndef RES_PRINTIDS_H
#define RES_PRINTIDS_H

/* The image print engine's cancel window: the progress text and one button. */
#define IDD_RADIO_PRINT_ABORT 500
#define IDC_RADIO_PRINT_PROGRESS 100

#define IDS_RADIO_PRINT_PROGRESS 31037   /* wsprintf format, one integer: the percentage */
#define IDS_RADIO_PRINT_REFERENCE 31080  /* the caption of the reference image of a pair */
#define IDS_RADIO_PRINT_BITEWING 31082   /* the title of the bitewing series' page (16 characters at most) */
#define IDS_RADIO_PRINT_STATUS 31083     /* the document name of the status prints */

/* The print-layout dialog of the image prints: printer, driver settings,
 * the printed area's place and size on a scaled page with the layout's tiles. */
#define IDD_PRINT_LAYOUT 772
#define IDC_LAYOUT_VIDEO_PRINTER 100     /* option: the X-ray system's video printer (disabled) */
#define IDC_LAYOUT_WINDOWS_PRINTER 101   /* option: a Windows printer */
#define IDC_LAYOUT_SETUP 102             /* the driver's settings */
#define IDC_LAYOUT_PRINTERS 103          /* "device, port" entries */
#define IDC_LAYOUT_PLACEMENT 114         /* frames the placement controls; the dialog's bottom */
#define IDC_LAYOUT_TOP 105               /* vertical position slider, along the frame's right edge */
#define IDC_LAYOUT_LEFT 106              /* horizontal position slider, along its lower edge */
#define IDC_LAYOUT_SIZE 107              /* size slider */
#define IDC_LAYOUT_PAGE_WIDTH 108
#define IDC_LAYOUT_AREA_TOP 109
#define IDC_LAYOUT_AREA_LEFT 110
#define IDC_LAYOUT_AREA_WIDTH 111
#define IDC_LAYOUT_AREA_HEIGHT 112
#define IDC_LAYOUT_PAGE_HEIGHT 113
#define IDC_LAYOUT_PAIR 115              /* the before/after pair (single X-ray) */
#define IDC_LAYOUT_PAIR_BEFORE 116
#define IDC_LAYOUT_PAIR_AFTER 117
#define IDC_LAYOUT_ANNOTATIONS 118       /* print the annotation layer */
#define IDC_LAYOUT_FRAME 200             /* the page */
#define IDC_LAYOUT_TILE 201              /* 201-220: the tiles */

/* The patient file's print engine. */
#define IDD_IMPR_ANNULATION 8060
#define IDD_IMPR_POLICES 8070

/* Dialog 8070: a face combo and its size combo (face + 1) per style. */
#define IDC_IMPR_TITRE 105
#define IDC_IMPR_TITRE_TAILLE 106
#define IDC_IMPR_TABLEAU 109
#define IDC_IMPR_TABLEAU_TAILLE 110
#define IDC_IMPR_CONDENSE 113
#define IDC_IMPR_CONDENSE_TAILLE 114
#define IDC_IMPR_TITRE_FIXE 117
#define IDC_IMPR_TITRE_FIXE_TAILLE 118
#define IDC_IMPR_TABLEAU_FIXE 121
#define IDC_IMPR_TABLEAU_FIXE_TAILLE 122
#define IDC_IMPR_CONDENSE_FIXE 125
#define IDC_IMPR_CONDENSE_FIXE_TAILLE 126
#define IDC_IMPR_ENREGISTRER 8
#define IDC_IMPR_PROPRIETES 14

#define IDS_IMPR_SECTION_DEFAUT 8127     /* the Windows profile's section of the default printer */
#define IDS_IMPR_CLE_DEFAUT 8128         /* and its key */
#define IDS_IMPR_EN_COURS 8132           /* drawn in the cancel window */
#define IDS_IMPR_PAS_IMPRIMANTE 8703
#define IDS_IMPR_DOCUMENT_REFUSE 8704
#define IDS_IMPR_PAS_CONTEXTE 8705
#define IDS_IMPR_PAS_MEMOIRE 8706
#define IDS_IMPR_POLICE_VIDE 8707
#define IDS_IMPR_POLICE_IMPOSSIBLE 8708

/* Pictures of the face kinds in dialog 8070. */
#define IDB_IMPR_POLICE_IMPRIMANTE 8001  /* 'I': a face of the printer itself */
#define IDB_IMPR_POLICE_TRUETYPE 8002    /* 'T': a TrueType face */

#endif
