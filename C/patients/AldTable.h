/* The ALD table of the patient form's ALD page (template 208): up to seven
 * consecutive long-term-illness periods, each a kind digit and a rate code,
 * stored in the CLIENTW2 rights block (rows 1 to 5) and the CLIENTW4 block
 * (rows 6 and 7). Here the tables, the row editing and the save; the page's
 * procedure and the row validation, which need the form, are the patient
 * form's (C/patientfile/FicheAld.cpp). */
#ifndef PATIENTS_ALDTABLE_H
#define PATIENTS_ALDTABLE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum { ALD_ROWS = 7, ALD_ROWS_CLIENTW2 = 5, ALD_BLOC_ROW = 13, ALD_CLIE4_ROW = 33, ALD_CLIE4_OFFSET = 328 };
/* Rows 6 and 7 in the form's 648-byte working copy of CLIENTW4, which starts
 * at the block's offset 6. */
enum { ALD_CLIE4_COPIE_OFFSET = ALD_CLIE4_OFFSET - 6 };

#pragma pack(push, 1)
/* One row of the tables in memory (14 bytes). */
struct AldRow {
  int32_t debut;     /* 0 begin PackedDate, 0 = none */
  int32_t fin;       /* 4 end */
  char genre;        /* 8 kind '0'..'6', NUL = none */
  char taux[4];      /* 9 rate code, "0100" by default */
  uint8_t marque;    /* 13 1 after the row was validated in this editing */
};
#pragma pack(pop)
static_assert(sizeof(AldRow) == 14, "an ALD row is 14 bytes");
static_assert(offsetof(AldRow, genre) == 8 && offsetof(AldRow, taux) == 9 && offsetof(AldRow, marque) == 13,
              "ALD row");

/* The page's state: the stored table (as last loaded or saved), the edited
 * table, the row being edited (-1 none) and the editing mode (1 full row,
 * 4 dates only). */
struct AldTables {
  AldRow stocke[ALD_ROWS];
  AldRow edite[ALD_ROWS];
  int ligneEditee;
  int mode;
};
AldTables *GetAldTables(void);

/* The controls of row n (1..7): begin, end, kind combo, rate, the button of
 * an ALD kind and the button of no ALD. */
struct AldRowControls {
  int debut, fin, genre, taux, boutonAld, boutonSans;
};
const AldRowControls *AldRowIds(int n);
/* Row n (0-based) into its controls: the dates (empty for none), the kind
 * selected by its digit, the rate. */
void ShowAldRow(HWND page, int n, const AldRow &row);

/* Clears the rows' controls and both tables, then loads the rows of the
 * current patient's CLIENTW2 record (rows 1 to min(count, 5)) and, for a count
 * above 5, of its CLIENTW4 block (rows 6 and 7) into the controls and both
 * tables (an empty rate code becomes "0100"). With `mode` nonzero the row
 * buttons are hidden first. True when loaded, also for a record without its
 * variable part or without a record; false when the stored count is negative
 * or above 7 (the table stays empty). */
int LoadAldTable(HWND page, int mode);
/* Every row in its display state: dates and kind disabled, the row's button
 * (ALD kind or no ALD, by the stored kind) shown in the form's edit modes for
 * row 1 and every row with a date, hidden otherwise. True. */
int FillAldTable(HWND page);
/* Both tables zeroed, the rows' controls cleared, the buttons hidden. */
void ClearAldTable(HWND page);

/* Starts editing row `row` (1..7): the other rows' buttons hidden, its own
 * disabled; its kind combo opened (stored kind '0') unless the rights
 * library gives the row a kind; a stored kind '1'..'6' is edited in mode 4
 * (the end date only), any other in mode 1 (the kind and the dates the row
 * allows). Answers the row. */
int BeginEditAldRow(HWND page, int row);
/* Builds the stored forms from the edited table: the row count at offset 4
 * of the 119-byte rights block `droits` and rows 1 to 5 from its offset 54;
 * rows 6 and 7 into the CLIENTW4 working copy `clie4` (from the block's
 * offset 6) as text rows; the rows taken are those before the first empty
 * one; *mask gets bit n-1 of every row n validated in this editing. The
 * edited table then becomes the stored one. `unused` is not read. True. */
int SaveAldTable(HWND page, void *droits, int unused, void *clie4, uint8_t *mask);
/* FillAldTable of the page. True. */
int RefreshAldTable(HWND page);

#endif
