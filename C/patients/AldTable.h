/* The ALD table of the patient form's ALD page (template 208): up to seven
 * consecutive long-term-illness periods, each a kind digit and a rate code,
 * stored in the CLIENTW2 rights block (rows 1 to 5) and the CLIENTW4 block
 * (rows 6 and 7). The page's procedure, the row editing, the validation and
 * the save belong to later work and are declared here with temporary bodies. */
#ifndef PATIENTS_ALDTABLE_H
#define PATIENTS_ALDTABLE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum { ALD_ROWS = 7, ALD_ROWS_CLIENTW2 = 5, ALD_BLOC_ROW = 13, ALD_CLIE4_ROW = 33, ALD_CLIE4_OFFSET = 328 };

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

/* ---- Later work (temporary bodies) ---- */
INT_PTR CALLBACK AldPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int BeginEditAldRow(HWND page, int row);
int ValideAldTable(HWND page);
int SaveAldTable(HWND page, void *droits, int unused, void *clie4, uint8_t *mask);
int RefreshAldTable(HWND page);

#endif
