/* Act families (FAMACTES.DAT): the family item text of list and combo boxes,
 * written and read in FamillesItem.cpp only; the fillers and lookups of the
 * table (FamillesTable.cpp); the owner drawing of family items and the
 * process-wide icon table (FamillesDraw.cpp).
 *
 * The item text, "%20.20s\t\t\t\t%2.2d%2.2d %2.2d" of name, icon number,
 * family code and position:
 *   columns 0-19 the name, 20-23 four tabs, 24-25 the icon number,
 *   26-27 the family code, 28 a blank, 29- the position.
 * The icon number and the code hold two digits, so family codes run from 1
 * to FAMILLE_CODE_MAX and icon numbers below 100: a family is never created
 * beyond them. */
#ifndef ACTS_FAMILLES_H
#define ACTS_FAMILLES_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum {
  FAMILLE_NOM_LEN = 20,
  FAMILLE_CODE_MAX = 99,
  FAMILLE_ICONE_MAX = 99,
  FAMILLE_ITEM_LEN = 40,       /* room for one item text and its zero byte */
  FAMILLE_COL_ICONE = 24,
  FAMILLE_COL_CODE = 26,
  FAMILLE_COL_POSITION = 29
};

/* One family item text, read back. */
struct FamilleItem {
  char nom[FAMILLE_NOM_LEN + 1];  /* the 20 characters and a zero byte */
  int icone;
  int code;
  int position;
};

/* ---- the item text (FamillesItem.cpp) ---- */

/* Writes the item text of a family into out (FAMILLE_ITEM_LEN bytes at
 * least): nom is read for 20 bytes at most (up to a zero byte). */
void FormatFamilleItem(char *out, const char *nom, int icone, int code, int position);
/* Reads an item text; 0 when it is too short to hold the columns. */
int ParseFamilleItem(const char *text, FamilleItem *out);
/* The text of item `index` of a list box (combo 0) or a combo box (combo 1)
 * into out (size bytes); 0 when the item does not exist or does not fit. */
int GetFamilleBoxText(HWND box, int index, int combo, char *out, size_t size);

/* Index of the first item whose code (columns 26-27) is `code`, or -1. */
int FindListItemByNum(HWND box, int code, int combo);
/* The code of the selected item, 0 when nothing is selected. */
int GetSelFamilleCode(HWND box, int combo);
/* 1 when item `index` exists: its name (20 characters and a zero byte) in
 * out, which holds FAMILLE_ITEM_LEN bytes. */
int GetFamilleItemText(HWND box, int index, char *out, int combo);
/* Index of the first item whose name, lower-cased, holds "initial", or -1. */
int FindComboItemInitial(HWND combo);

/* ---- the family table (FamillesTable.cpp) ---- */

/* Fills a list box (combo 0) or combo box (combo 1) with the current
 * practice's families, ordered by position (equal positions: the one read
 * later comes first). -> the number of families shown; 0 without families
 * or table (no message for either), read errors reported. */
int FillFamilles(HWND box, int combo);
int FillFamillesList(HWND list);
int FillFamillesCombo(HWND combo);
/* The highest position of the practice's families; 0 without any or table. */
int GetMaxPositionFamille(int cabinet);
/* On the family table the caller holds open: 1 and the code when a family
 * of the practice has exactly these 20 bytes as its name, else 0 and -1. */
int FindFamilleByName(int cabinet, const char *nom20, int16_t *code);
/* On the family table the caller holds open: inserts a family under the
 * practice's lowest free code (1..99). -> the code, -1 when no code is free,
 * when the icon number is 100 or more or when the insert fails. */
int CreeFamille(const char *nom, int icone, int position, int cabinet);
/* CreeFamille for the current practice, opening and closing the table; a
 * duplicate answers -1 silently, any other failure is reported. */
int AjouteFamille(const char *nom, int icone, int position);

/* The family dialog's writes, each opening and closing the table:
 * ModifieFamille: name (20 characters over blanks), icon and position of
 * family `code`, read with wait lock; 1 when written, errors reported. */
int ModifieFamille(const char *nom, int code, int icone, int position);
/* 1 when an act of the current practice is in family `code`; *status the
 * read's failure (0 when none). */
int FamilleUtilisee(int code, int *status);
/* Deletes family `code`: refused with message 171 when an act uses it, after
 * question 172 otherwise. 1 when deleted. */
int SupprimeFamille(int code);
/* The listed families' positions 1..n in list order, each updated in place
 * under lock (a family the list lacks is left as it is). -> those written. */
int RenumeroteFamilles(HWND liste);

/* ---- drawing and icons (FamillesDraw.cpp) ---- */

/* The text height of the standard dialog font, as the utility library
 * measures it (the family and act lists' rows are built on it). */
int HauteurTexteDialogue(void);
/* Item height: the system icon height + 6 in the large-icon view, else the
 * standard dialog font's height + 2. */
int GetFamilleItemHeight(HWND window, int grandesIcones);
/* Owner drawing of one family item of a list or combo box. */
void DrawActeListItem(const DRAWITEMSTRUCT *dis, int grandesIcones);
/* The plain view of DrawActeListItem (the act editor's family combo). */
void DrawFamilleItem(const DRAWITEMSTRUCT *dis);

/* The icon table (RCDATA IDR_ICONES_FAMILLES of the resource library, icons
 * of the bitmap library), counted: 1 when available (the first caller
 * builds it), 0 when the resource is missing or empty. */
int LoadActeIcons(void);
/* Drops one reference; the last destroys the icons. 0 when no table exists. */
int FreeActeIcons(void);
/* The icon of icon number n, null for 0, for n at or beyond the count, or
 * without a table. */
HICON GetActeIcon(int n);
/* The number of slots (N) and references, for the tests. */
int NbActeIcons(void);
int NbRefsActeIcons(void);

#endif
