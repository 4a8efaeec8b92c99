/* Layout shared by every dialog template, in dialog units, so that all
 * dialogs are spaced alike. A template is laid out on this grid:
 *
 *   DLG_MARGIN around the whole, DLG_SPACING between related controls,
 *   DLG_GROUP_SPACING between groups; labels on the left in a column of
 *   their own, aligned with the edit beside them by DLG_LABEL_DY; the
 *   buttons in a row at the bottom right, OK (default) then Cancel:
 *
 *   IDD_X DIALOGEX 0, 0, W, H
 *   STYLE DLG_STYLE
 *   CAPTION "..."
 *   FONT DLG_FONT_SIZE, DLG_FONT_NAME
 *   BEGIN
 *     LTEXT "&Nom :", -1, DLG_MARGIN, DLG_ROW(0) + DLG_LABEL_DY, 50, DLG_LABEL_H
 *     EDITTEXT IDC_X_NOM, DLG_MARGIN + 54, DLG_ROW(0), 120, DLG_EDIT_H, ES_AUTOHSCROLL
 *     DLG_OK_CANCEL(W, H)
 *   END
 */
#ifndef RES_LAYOUT_H
#define RES_LAYOUT_H

#define DLG_FONT_SIZE 8
#define DLG_FONT_NAME "MS Shell Dlg"
#define DLG_STYLE (DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU)

#define DLG_MARGIN 7
#define DLG_SPACING 4
#define DLG_GROUP_SPACING 7

#define DLG_BUTTON_W 50
#define DLG_BUTTON_H 14
#define DLG_EDIT_H 12
#define DLG_COMBO_H 80    /* height with the list dropped down */
#define DLG_LABEL_H 8
#define DLG_CHECK_H 10
#define DLG_LABEL_DY 2    /* a label sits this much lower than the edit beside it */

/* A control holds its whole text as DLG_FONT_NAME draws it: under Wine that
 * is Tahoma 8 (package fonts-wine), about as wide as Windows' own, where a
 * dialog unit is 1.5 pixels across. A push button needs DLG_BUTTON_PAD
 * units besides its label for its 3-D edge and focus rectangle; a text
 * wider than its control loses its first letters. */
#define DLG_BUTTON_PAD 6

/* The thickness of an etched line (SS_ETCHEDHORZ, SS_ETCHEDVERT): one unit,
 * two or three pixels, all of them drawn by the line's edge. An etched
 * control draws nothing but its edge, and a dialog that clips its children
 * (WS_CLIPCHILDREN) paints nothing under them: a wider one stays as the
 * screen was inside, black on a fresh display. */
#define DLG_ETCHED_LINE 1

/* Top of the n-th row of fields (0-based): one edit height and one spacing each. */
#define DLG_ROW(n) (DLG_MARGIN + (n) * (DLG_EDIT_H + DLG_SPACING))

/* Top of the button row of a dialog H units high. */
#define DLG_BUTTONS_Y(h) ((h) - DLG_MARGIN - DLG_BUTTON_H)

/* OK (default) and Cancel at the bottom right of a dialog W x H. */
#define DLG_OK_CANCEL(w, h) \
  DEFPUSHBUTTON "OK", IDOK, (w) - DLG_MARGIN - 2 * DLG_BUTTON_W - DLG_SPACING, DLG_BUTTONS_Y(h), DLG_BUTTON_W, DLG_BUTTON_H \
  PUSHBUTTON "Annuler", IDCANCEL, (w) - DLG_MARGIN - DLG_BUTTON_W, DLG_BUTTONS_Y(h), DLG_BUTTON_W, DLG_BUTTON_H

/* A single Close button at the bottom right. */
#define DLG_CLOSE(w, h) \
  DEFPUSHBUTTON "Fermer", IDCANCEL, (w) - DLG_MARGIN - DLG_BUTTON_W, DLG_BUTTONS_Y(h), DLG_BUTTON_W, DLG_BUTTON_H

#endif
