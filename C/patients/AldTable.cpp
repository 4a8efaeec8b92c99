/* Loading, clearing and showing the ALD table of the patient form's ALD page.
 * The rows come from the current patient's CLIENTW2 rights block (count at 4,
 * 13-byte rows from 54: begin, end, kind, four-character rate) and, beyond
 * five rows, from its CLIENTW4 block (33-byte text rows from 328). */
#include "C/patients/AldTable.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

// Moves the ALD rows between the patient's record buffers, two copies in memory and the controls
// of the page. LoadAldTable puts each row into both `stocke` and `edite`; FillAldTable and
// BeginEditAldRow then work from `stocke`, while SaveAldTable writes out `edite` and makes it the
// new `stocke`. The first five rows are binary, the last two are text, so loading and saving each
// have two branches. Rows count from 0 inside, but AldRowIds and BeginEditAldRow take numbers from
// 1.
const AldRowControls kRows[ALD_ROWS] = {
    {IDC_ALD_DEBUT1, IDC_ALD_FIN1, IDC_ALD_GENRE1, IDC_ALD_TAUX1, IDC_ALD_BOUTON_ALD1, IDC_ALD_BOUTON_SANS1},
    {IDC_ALD_DEBUT2, IDC_ALD_FIN2, IDC_ALD_GENRE2, IDC_ALD_TAUX2, IDC_ALD_BOUTON_ALD2, IDC_ALD_BOUTON_SANS2},
    {IDC_ALD_DEBUT3, IDC_ALD_FIN3, IDC_ALD_GENRE3, IDC_ALD_TAUX3, IDC_ALD_BOUTON_ALD3, IDC_ALD_BOUTON_SANS3},
    {IDC_ALD_DEBUT4, IDC_ALD_FIN4, IDC_ALD_GENRE4, IDC_ALD_TAUX4, IDC_ALD_BOUTON_ALD4, IDC_ALD_BOUTON_SANS4},
    {IDC_ALD_DEBUT5, IDC_ALD_FIN5, IDC_ALD_GENRE5, IDC_ALD_TAUX5, IDC_ALD_BOUTON_ALD5, IDC_ALD_BOUTON_SANS5},
    {IDC_ALD_DEBUT6, IDC_ALD_FIN6, IDC_ALD_GENRE6, IDC_ALD_TAUX6, IDC_ALD_BOUTON_ALD6, IDC_ALD_BOUTON_SANS6},
    {IDC_ALD_DEBUT7, IDC_ALD_FIN7, IDC_ALD_GENRE7, IDC_ALD_TAUX7, IDC_ALD_BOUTON_ALD7, IDC_ALD_BOUTON_SANS7},
};

// Exactly four characters without a NUL, like the `taux` field it is copied into.
const char kTauxDefaut[4] = {'0', '1', '0', '0'};

void ResetAldRowControls(HWND page, int hideButtons)
{
  for (const AldRowControls &r : kRows) {
    SetDlgItemTextA(page, r.debut, "");
    SetDlgItemTextA(page, r.fin, "");
    SetDlgItemTextA(page, r.taux, "");
    // Index -1 leaves the combo with nothing selected; 0 would select its first entry.
    SendDlgItemMessageA(page, r.genre, CB_SETCURSEL, (WPARAM)-1, 0);
    if (hideButtons) {
      ShowWindow(GetDlgItem(page, r.boutonAld), SW_HIDE);
      ShowWindow(GetDlgItem(page, r.boutonSans), SW_HIDE);
    }
  }
}


// Both copies start equal, so a save without any edit writes back what was loaded. A null page is
// allowed: the row is stored and ShowAldRow does nothing.
void PutRow(HWND page, int n, const AldRow &row)
{
  AldTables *t = GetAldTables();
  t->stocke[n] = row;
  t->edite[n] = row;
  ShowAldRow(page, n, row);
}

/* The variable block of pair `pair` of the current record, null when the
 * record has none. */
const char *BlocClients2(const CLIENTW2 *rec, int pair, int minLength)
{
  const Clients2Variable *h = Clients2Head(rec);
  const Clients2Pair &p = h->pairs[pair];
  // The caller gives as `minLength` the furthest byte it will read, so a shorter block counts as
  // none.
  if (p.offset <= 0 || p.length < minLength) return NULL;
  // The block must end within the bytes held: with 1000 of them, offset 900 and length 120 make
  // 1020 and are refused.
  if ((size_t)p.offset + (size_t)p.length > Clients2Taille()) return NULL;
  return (const char *)rec + p.offset;
}

}  // namespace

AldTables *GetAldTables(void) { return &GetPatientsState()->ald; }

void ShowAldRow(HWND page, int n, const AldRow &row)
{
  if (!page || n < 0 || n >= ALD_ROWS) return;
  const AldRowControls &r = kRows[n];
  SetDlgItemTextA(page, r.debut, "");
  SetDlgItemTextA(page, r.fin, "");
  if (row.debut) SetDlgItemDate(page, r.debut, row.debut);
  if (row.fin) SetDlgItemDate(page, r.fin, row.fin);
  char code[2] = {row.genre, 0};
  // A row without a kind leaves the combo's selection alone; during a load, ResetAldRowControls
  // has already cleared it.
  if (row.genre) ComboSelectByCode(page, r.genre, code, NULL);
  char taux[5];
  memcpy(taux, row.taux, 4);
  taux[4] = 0;
  SetDlgItemTextA(page, r.taux, taux);
}

const AldRowControls *AldRowIds(int n) { return n >= 1 && n <= ALD_ROWS ? &kRows[n - 1] : NULL; }

void ClearAldTable(HWND page)
{
  AldTables *t = GetAldTables();
  memset(t, 0, sizeof *t);
  // Row 0 is a real row, so the zero left by memset would mean that the first row is being edited.
  t->ligneEditee = -1;
  t->mode = 1;
  if (page) ResetAldRowControls(page, 1);
}

// Here `mode` only decides whether the row buttons are hidden; the table's own `mode` is
// untouched. A missing record or block gives an empty table and still answers 1; 0 is kept for a
// row count out of range.
int LoadAldTable(HWND page, int mode)
{
  if (page) ResetAldRowControls(page, mode);
  AldTables *t = GetAldTables();
  memset(t->stocke, 0, sizeof t->stocke);
  memset(t->edite, 0, sizeof t->edite);
  t->ligneEditee = -1;

  const CLIENTW2 *rec = Clients2Courant();
  int32_t numero = NumPatientCourant();
  if (!rec || numero <= 0 || rec->numero != numero || Clients2Taille() < CLIENTW2_HEADER_END) return 1;
  // The length asked for is 54 + 5 * 13 = 119 bytes, so the loop over the binary rows needs no
  // check of its own.
  const char *droits = BlocClients2(rec, C2_BLOC_DROITS, ALD_ROWS_CLIENTW2 * ALD_BLOC_ROW + 54);
  if (!droits) return 1;
  int16_t count;
  memcpy(&count, droits + 4, 2);
  if (count < 0 || count > ALD_ROWS) {
    LOG(WARNING) << "LoadAldTable : stored row count " << count << " for patient " << numero;
    return 0;
  }
  for (int n = 0; n < count && n < ALD_ROWS_CLIENTW2; n++) {
    const char *src = droits + 54 + n * ALD_BLOC_ROW;
    AldRow row;
    memset(&row, 0, sizeof row);
    memcpy(&row.debut, src, 4);
    memcpy(&row.fin, src + 4, 4);
    row.genre = src[8];
    memcpy(row.taux, src + 9, 4);
    PutRow(page, n, row);
  }
  const CLIENTW4 *c4 = Clie4Courant();
  // The number is compared because this buffer is separate from the first and may hold another
  // patient's record.
  if (count > ALD_ROWS_CLIENTW2 && c4 && c4->numero == numero) {
    for (int n = ALD_ROWS_CLIENTW2; n < count; n++) {
      const char *src = (const char *)c4 + ALD_CLIE4_OFFSET + (n - ALD_ROWS_CLIENTW2) * ALD_CLIE4_ROW;
      AldRow row;
      memset(&row, 0, sizeof row);
      row.debut = Zeruda_PackedFromAAAAMMJJ(src);
      row.fin = Zeruda_PackedFromAAAAMMJJ(src + 13);
      char genre = src[26];
      row.genre = genre >= '0' && genre <= '6' ? genre : 0;
      if (!row.debut && !row.fin && !row.genre) break; /* an all-empty row ends the list */
      if (src[28] > ' ')
        memcpy(row.taux, src + 28, 4);
      else
        memcpy(row.taux, kTauxDefaut, 4);
      PutRow(page, n, row);
    }
  }
  return 1;
}

int FillAldTable(HWND page)
{
  const AldTables *t = GetAldTables();
  int mode = GetModeFiche();
  int edition = mode == 1 || mode == 2;
  for (int n = 0; n < ALD_ROWS; n++) {
    const AldRowControls &r = kRows[n];
    const AldRow &row = t->stocke[n];
    EnableWindow(GetDlgItem(page, r.debut), FALSE);
    EnableWindow(GetDlgItem(page, r.fin), FALSE);
    EnableWindow(GetDlgItem(page, r.genre), FALSE);
    int ald = row.genre >= '1' && row.genre <= '6';
    HWND bouton = GetDlgItem(page, ald ? r.boutonAld : r.boutonSans);
    ShowWindow(GetDlgItem(page, ald ? r.boutonSans : r.boutonAld), SW_HIDE);
    // In edition the first row can be used even when empty, so that a first entry can be started;
    // the others need a date.
    int usable = edition && (n == 0 || row.debut || row.fin);
    ShowWindow(bouton, usable ? SW_SHOW : SW_HIDE);
    EnableWindow(bouton, usable);
  }
  return 1;
}

/* The text form of a row 6 or 7: twelve digits (yyyymmdd then four zeros)
 * and a NUL for each date, the kind at 26, the rate and a NUL at 28. */
static void EcritLigneTexte(char *dst, const AldRow &row)
{
  // The zeros also supply the NULs at 27 and 32, after the kind and the rate, which nothing below
  // writes.
  memset(dst, 0, ALD_CLIE4_ROW);
  const int32_t dates[2] = {row.debut, row.fin};
  for (int i = 0; i < 2; i++) {
    char d[16];
    Zeruda_PackedDateTextAAAAMMJJ(dates[i], d);
    // Size 13 is twelve digits and the NUL: the first date fills bytes 0 to 12, the second 13 to
    // 25.
    snprintf(dst + 13 * i, 13, "%c%c%c%c%c%c%c%c0000", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
  }
  dst[26] = row.genre;
  memcpy(dst + 28, row.taux, 4);
}

int SaveAldTable(HWND, void *droits, int, void *clie4, uint8_t *mask)
{
  AldTables *t = GetAldTables();
  char *bloc = (char *)droits;
  int16_t count = 0;
  uint8_t bits = 0;
  for (int n = 0; n < ALD_ROWS; n++) {
    const AldRow &row = t->edite[n];
    // The first empty row ends the list, so the stored count always describes rows without a gap.
    // A null buffer skips its writes, but its rows still count.
    if (!row.debut && !row.fin && !row.genre) break;
    if (n < ALD_ROWS_CLIENTW2) {
      if (bloc) {
        char *dst = bloc + 54 + n * ALD_BLOC_ROW;
        memcpy(dst, &row.debut, 4);
        memcpy(dst + 4, &row.fin, 4);
        dst[8] = row.genre;
        memcpy(dst + 9, row.taux, 4);
      }
    } else if (clie4) {
      EcritLigneTexte((char *)clie4 + ALD_CLIE4_COPIE_OFFSET + (n - ALD_ROWS_CLIENTW2) * ALD_CLIE4_ROW, row);
    }
    count++;
    // Bit n stands for row n from 0: marks on the first and third rows give 1 + 4 = 5.
    if (row.marque) bits |= (uint8_t)(1u << n);
  }
  if (bloc) memcpy(bloc + 4, &count, 2);
  if (mask) *mask = bits;
  memcpy(t->stocke, t->edite, sizeof t->stocke);
  return 1;
}

int RefreshAldTable(HWND page) { return page ? FillAldTable(page) : 1; }

/* Whether the rights library gives row n (0-based) of the patient a kind. */
static int GenreDuServeur(int n)
{
  char rows[DEDOD_ALD_ROW * DEDOD_ALD_ROWS];
  if (!Dedod_AldPatient(NumPatientCourant(), rows)) return 0;
  const char genre = rows[n * DEDOD_ALD_ROW + 26];
  return genre >= '1' && genre <= '6';
}

static void Active(HWND page, int item, BOOL on)
{
  EnableWindow(GetDlgItem(page, item), on);
}

// Opens one row for editing and returns `row` unchanged, also when the page is null or the number
// is out of range and nothing is done. It enables only the fields that the row's state allows,
// counting on FillAldTable having disabled them all.
int BeginEditAldRow(HWND page, int row)
{
  AldTables *t = GetAldTables();
  if (!page || row < 1 || row > ALD_ROWS) return row;
  const int n = row - 1;
  for (int i = 0; i < ALD_ROWS; i++) {
    if (i == n) continue;
    ShowWindow(GetDlgItem(page, kRows[i].boutonAld), SW_HIDE);
    ShowWindow(GetDlgItem(page, kRows[i].boutonSans), SW_HIDE);
  }
  const AldRowControls &r = kRows[n];
  Active(page, r.boutonAld, FALSE);
  Active(page, r.boutonSans, FALSE);
  AldRow &s = t->stocke[n];
  if (!GenreDuServeur(n)) {
    ShowWindow(GetDlgItem(page, r.genre), SW_SHOW);
    Active(page, r.genre, TRUE);
    // Any stored kind is replaced here, so mode 4 is reached only when the library also gives this
    // row a kind.
    s.genre = '0';
  }
  t->ligneEditee = n;
  int focus = 0;
  if (s.genre >= '1' && s.genre <= '6') {
    t->mode = 4;
    Active(page, r.fin, TRUE);
    focus = r.fin;
  } else {
    t->mode = 1;
    Active(page, r.genre, TRUE);
    // The first case that fits wins: an empty first row opens both dates, the last row or one
    // without an end opens the end alone. With none fitting, only the kind is open and the focus
    // stays.
    if (n == 0 && !s.debut && !s.fin) {
      Active(page, r.debut, TRUE);
      Active(page, r.fin, TRUE);
      focus = r.debut;
    } else if (n == ALD_ROWS - 1) {
      Active(page, r.fin, TRUE);
      focus = r.fin;
    } else if (!s.fin) {
      Active(page, r.fin, TRUE);
      focus = r.fin;
    } else if (memcmp(s.taux, "0103", 4) == 0) {
      Active(page, r.debut, TRUE);
      Active(page, r.fin, TRUE);
      focus = r.debut;
    }
  }
  if (focus) SetFocus(GetDlgItem(page, focus));
  return row;
}
