/* The drawing palette (dialog 601): the annotation tool of the image
 * viewer and the drawing overlay of the tooth chart share it, with the tool
 * icons (RCDATA 504) and the tool cursors of the bitmap-and-cursor module. */
#ifndef RES_DESSINIDS_H
#define RES_DESSINIDS_H

#define IDD_DESSIN_TOOL 601
#define IDC_DESSIN_TOOLS 101         /* owner-drawn, 3 columns x 2 rows: the six tools */
#define IDC_DESSIN_COLOURS 102       /* owner-drawn, 4 columns: the 16 colours */
#define IDC_DESSIN_WIDTHS 103        /* owner-drawn: pen widths 1, 3, 5 */
#define IDC_DESSIN_SYMBOLS 104       /* owner-drawn combo: the symbols */
#define IDC_DESSIN_DELETE_ALL 114
#define IDC_DESSIN_DELETE_ONE 115
#define IDC_DESSIN_SAVE 8
#define IDC_DESSIN_IMPLANTS 1000     /* image viewer: made at run time under the symbols */
#define IDC_DESSIN_TEXT 600          /* the text being typed, a child of the pane's parent */

#define IDR_DESSIN_ICONS 504         /* a 16-bit count, then the tool icons' ids */

/* The tooth chart's question before an unsaved drawing is dropped. */
#define IDS_DESSIN_ABANDON 241

/* The image viewer's question before unsaved annotations are dropped. */
#define IDS_DESSIN_DISCARD 31022
#define IDS_DESSIN_SAVE_FAILED 31023

#endif
