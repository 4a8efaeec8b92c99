/* Reference combo boxes: the lists of schemes, funds and centres,
 * organisations and regulatory codes that the patient form's insurance
 * pages, the practice sheet and the act editor show. They are owner-drawn
 * combo boxes without stored strings whose item data points to a
 * ComboRefItem that the list library (DEZOD32, DEDOD32, the
 * printing-and-document module) allocates and owns.
 *
 * ComboRefItem: a run of length-prefixed fields, each one length byte
 * (0 to 127) followed by that many bytes, no terminator: the code, the label,
 * then further fields; the first byte of the third field is the item's flag
 * letter. Every function below skips an item whose data is null or -1, and
 * the plain text item "Non renseigné" that FillComboCbt2 adds.
 *
 * ComboRefItem.cpp: the codec and the item functions; ComboRefFill.cpp: the
 * fillers and the plain forwarders; ComboRefDraw.cpp: DrawComboRefItem. */
#ifndef FRAME_COMBOREF_H
#define FRAME_COMBOREF_H

#include <windows.h>
#include <stdint.h>

#include "maker/DEZOD32/DEZOD32.h"
#include "res/PatientFileIds.h"

/* ---- The item format (ComboRefItem.cpp) ---- */

/* One field of an item: its bytes (not terminated) and their number. */
struct ComboRefField {
  const char *text;
  int length;
};
/* Field n (1 the code, 2 the label, 3 the flag field, ...) of an item.
 * Answers 1, 0 for a null or -1 item or the plain text item ({"", 0}).
 * A length byte above 127 counts as 0. */
int ComboRefGetField(const void *item, int n, ComboRefField *out);
/* The item data of entry `index` of `combo` as a ComboRefItem; null for a
 * missing entry, null or -1 data, or the plain text item. */
const void *ComboRefItemAt(HWND combo, int index);
/* The text FillComboCbt2 adds last to combo 122 of the rights page. */
extern const char ComboRefNonRenseigne[];

/* ---- Item functions (ComboRefItem.cpp); dialog, combo item id, ... ---- */

/* Redraw off, the edit text emptied, the selection cleared, then the first
 * item whose code equals `code` over the item's code length and whose label
 * equals `label` over the item's label length or begins with a blank or a
 * zero byte (any label when `label` is null) is selected; none when no item
 * qualifies; redraw on. The texts end at their length or at a NUL.
 * Answers 1, 0 when `code` is null. */
int ComboSelectByCode(HWND dialog, int item, const char *code, const char *label);
/* The first item whose code equals `code` (over the item's code length),
 * else item 0. Answers 1, 0 when `code` is null. */
int ComboSelectCodeOrFirst(HWND dialog, int item, const char *code);
/* The selected item's code bytes into out (no terminator added). Answers 1,
 * 0 when nothing is selected or the item has no data. */
int ComboGetSelCode(HWND dialog, int item, char *out);
/* The same, then out is emptied (out[0] = 0) unless the code's integer value
 * is above 0. */
int ComboGetSelCodeNum(HWND dialog, int item, char *out);
/* Selects the next item whose text begins with `typed` (upper-cased in
 * place): an item's text is its string in a combo with stored strings, else
 * its label upper-cased. The walk runs from the item after the selected one
 * to the end, then from item 0 to the selected one; no match leaves the
 * selection alone. Answers 1, 0 for a null text. */
int ComboIncrementalSearch(HWND dialog, int item, char *typed);
/* The same walk comparing `key` with each item's flag letter; its second
 * pass starts at item 6. Answers 1, 0 for a null key. */
int ComboSelectNextByFlag(HWND dialog, int item, char key);

/* WM_COMPAREITEM of combo 140, on the labels: -1, 0 or 1 (0 for any other
 * control). A search string (first id -1, second not) is compared with the
 * item's label; otherwise both items' labels. Over the shorter length,
 * bytes unsigned: a common prefix compares equal. */
int ComboCompareLibelle140(const COMPAREITEMSTRUCT *cis);
/* The same on field `field` (from 1), for any control; 0 when an item is missing. */
int ComboCompareField(const COMPAREITEMSTRUCT *cis, int field);

/* The compulsory-insurance page: scheme combo IDC_AMO_REGIME, fund combo
 * IDC_AMO_CAISSE, centre combo IDC_AMO_CENTRE (res/PatientFileIds.h). */
/* Empties combo 102 and adds each distinct non-blank label of combo 117's
 * items. Answers how many items had a label. */
int CopyComboLibellesDistincts(HWND dialog);
/* After a scheme choice in 116: 117 is refilled for the scheme, keeping the
 * fund that was selected (and its centre, the text of 102); 102 is refilled
 * and keeps its text (at most 5 characters). */
void RefreshComboCaisses(HWND dialog);
/* When 102 is empty and 117's selected item has a non-blank label, that
 * label becomes 102's text (and selection). */
void ComboCopyCentre(HWND dialog);

/* ---- Drawing (ComboRefDraw.cpp) ---- */

/* Owner-draws a reference item: highlight colours when selected, else the
 * controls library's text colour on the window colour (pale yellow while the
 * combo has the focus); the code, " - " and the label with `codeAndLabel`,
 * else the label; on two lines with a separator below with `twoLines`, else
 * one centred line; the focus rectangle. Combo 122's plain "Non renseigné"
 * item is drawn as that text. With the [DBG] switch (Windows profile,
 * section "DBG", key "DBG", read at the first draw) the raw item. */
void DrawComboRefItem(const DRAWITEMSTRUCT *dis, int codeAndLabel, int twoLines);
/* Tests: the [DBG] switch is read again at the next draw. */
void ResetComboRefDbgSwitch(void);

/* ---- Fillers (ComboRefFill.cpp) ----
 * Each empties the combo first and answers the library's answer (the number
 * of items added), 16-bit where marked. */

/* Wait cursor, redraw off/on: the management codes of scheme `liste` for the
 * exoneration digit text[0]; combo 122 of the patient form's rights page
 * also gets "Non renseigné" last; then the combo is repainted. 16-bit. */
int FillComboCbt2(HWND combo, int liste, const char *text);
/* The funds of the scheme `filtre` (its code); `numero`, above 0, is the fund held. */
int FillComboCbt25(HWND combo, const char *filtre, int numero);
/* The insurance page's lists: schemes (23), qualities (27), rights codes (29), exonerations (36). */
int FillComboCbt23(HWND combo);
int FillComboCbt27(HWND combo);
int FillComboCbt29(HWND combo);
int FillComboCbt36(HWND combo);
/* Work-accident kinds; redraw on after. 16-bit. */
int FillComboCbt40(HWND combo);
/* The practice sheet's lists, redraw off/on, 16-bit. */
int FillComboCbt53(HWND combo);
int FillComboCbt47(HWND combo);
int FillComboCbt48(HWND combo);
int FillComboCbt51(HWND combo);
int FillComboCbt52(HWND combo);
/* The kinds of prescriber (list 55), redraw off/on, 16-bit: the act sheet's
 * prescriber block. */
int FillComboCbt55(HWND combo);
/* Filtered lists, redraw off/on, 16-bit. */
int FillComboCbt31(HWND combo, int numero, const char *code);
int FillComboCbt50(HWND combo, const char *code);
/* The practice sheet's list 54. */
int FillComboCbt54(HWND combo);
/* Entry 131 of the printing-and-document module: the contracts of an
 * organisation (the complementary-insurance block). 32-bit; 0 without the module. */
int FillComboImpModule131(HWND combo, int32_t numero);
/* The complementary organisations (rights library ordinal 124), after the
 * printing-and-document module's table is bound when it does not exist yet.
 * Answers 1, 0 only when that table cannot be allocated. */
int FillComboCtr124(HWND combo);

/* ---- Plain forwarders (ComboRefFill.cpp) ---- */

/* Reference-list library 24: the name of a fund and centre (card reading). */
int CbtCall24(HWND window, const char *regime, const char *caisse, const char *centre, char *out, int size);
/* Reference-list library 30: a compulsory-insurance organisation (card reading). */
int CbtCall30(HWND window, int specialite, const char *cle, int reserve, const char *refAssureur,
              DezodOrganisme *out);
/* Reference-list library 60: the stored insurer key (5 characters) of a
 * centre text. 1 when converted. */
int CbtCall60(const char *centre, char *cle, int size);
/* Billing library 4 as (a, b, c, 0, 0, d): the card read. 16-bit. */
int BttCall4(HWND window, void *block, int16_t *count, int32_t date);
/* Billing library 18: the practice dialog. */
int BttCall18(const char *text, int value);
/* Billing library 21 with (a, b, c) only: the practice dialog's second
 * step. 16-bit, sign-extended. */
int BttCall21(HWND first, int a, int32_t *b, int32_t *c);
/* Billing library 65: the practice-data check (nonzero: refused). */
int BttCall65(const char *text, const void *record, int value);

#endif
