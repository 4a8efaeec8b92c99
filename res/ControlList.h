/* RCDATA control lists: the state pictures of a dialog's controls, read by
 * InitDlgControlsRes. Ten-byte entries of five 16-bit values; the first entry
 * holds the number N of entries that follow, each of them a control id and
 * the bitmap ids of its four states (normal, pressed, focused, disabled;
 * 0 = none):
 *
 *   IDR_X RCDATA
 *   BEGIN
 *     CTRLLIST_COUNT(2),
 *     CTRLLIST_ITEM(IDOK, IDB_OK, IDB_OK_DOWN, 0, 0),
 *     CTRLLIST_ITEM(IDCANCEL, IDB_CANCEL, 0, 0, 0)
 *   END
 */
#ifndef RES_CONTROLLIST_H
#define RES_CONTROLLIST_H

#define CTRLLIST_COUNT(n) n, 0, 0, 0, 0
#define CTRLLIST_ITEM(ctl, normal, pressed, focused, disabled) ctl, normal, pressed, focused, disabled

#endif
