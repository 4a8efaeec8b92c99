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
#include "C/frame/Pending.h"
#include "C/patients/PatientsState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

const AldRowControls kRows[ALD_ROWS] = {
    {IDC_ALD_DEBUT1, IDC_ALD_FIN1, IDC_ALD_GENRE1, IDC_ALD_TAUX1, IDC_ALD_BOUTON_ALD1, IDC_ALD_BOUTON_SANS1},
    {IDC_ALD_DEBUT2, IDC_ALD_FIN2, IDC_ALD_GENRE2, IDC_ALD_TAUX2, IDC_ALD_BOUTON_ALD2, IDC_ALD_BOUTON_SANS2},
    {IDC_ALD_DEBUT3, IDC_ALD_FIN3, IDC_ALD_GENRE3, IDC_ALD_TAUX3, IDC_ALD_BOUTON_ALD3, IDC_ALD_BOUTON_SANS3},
    {IDC_ALD_DEBUT4, IDC_ALD_FIN4, IDC_ALD_GENRE4, IDC_ALD_TAUX4, IDC_ALD_BOUTON_ALD4, IDC_ALD_BOUTON_SANS4},
    {IDC_ALD_DEBUT5, IDC_ALD_FIN5, IDC_ALD_GENRE5, IDC_ALD_TAUX5, IDC_ALD_BOUTON_ALD5, IDC_ALD_BOUTON_SANS5},
    {IDC_ALD_DEBUT6, IDC_ALD_FIN6, IDC_ALD_GENRE6, IDC_ALD_TAUX6, IDC_ALD_BOUTON_ALD6, IDC_ALD_BOUTON_SANS6},
    {IDC_ALD_DEBUT7, IDC_ALD_FIN7, IDC_ALD_GENRE7, IDC_ALD_TAUX7, IDC_ALD_BOUTON_ALD7, IDC_ALD_BOUTON_SANS7},
};

const char kTauxDefaut[4] = {'0', '1', '0', '0'};

void ResetAldRowControls(HWND page, int hideButtons)
{
  for (const AldRowControls &r : kRows) {
    SetDlgItemTextA(page, r.debut, "");
    SetDlgItemTextA(page, r.fin, "");
    SetDlgItemTextA(page, r.taux, "");
    SendDlgItemMessageA(page, r.genre, CB_SETCURSEL, (WPARAM)-1, 0);
    if (hideButtons) {
      ShowWindow(GetDlgItem(page, r.boutonAld), SW_HIDE);
      ShowWindow(GetDlgItem(page, r.boutonSans), SW_HIDE);
    }
  }
}


void ShowRow(HWND page, int n, const AldRow &row)
{
  const AldRowControls &r = kRows[n];
  if (row.debut) SetDlgItemDate(page, r.debut, row.debut);
  if (row.fin) SetDlgItemDate(page, r.fin, row.fin);
  char code[2] = {row.genre, 0};
  if (row.genre) ComboSelectByCode(page, r.genre, code, NULL);
  char taux[5];
  memcpy(taux, row.taux, 4);
  taux[4] = 0;
  SetDlgItemTextA(page, r.taux, taux);
}

void PutRow(HWND page, int n, const AldRow &row)
{
  AldTables *t = GetAldTables();
  t->stocke[n] = row;
  t->edite[n] = row;
  ShowRow(page, n, row);
}

/* The variable block of pair `pair` of the current record, null when the
 * record has none. */
const char *BlocClients2(const CLIENTW2 *rec, int pair, int minLength)
{
  const Clients2Variable *h = Clients2Head(rec);
  const Clients2Pair &p = h->pairs[pair];
  if (p.offset <= 0 || p.length < minLength) return NULL;
  if ((size_t)p.offset + (size_t)p.length > Clients2Taille()) return NULL;
  return (const char *)rec + p.offset;
}

}  // namespace

AldTables *GetAldTables(void) { return &GetPatientsState()->ald; }

const AldRowControls *AldRowIds(int n) { return n >= 1 && n <= ALD_ROWS ? &kRows[n - 1] : NULL; }

void ClearAldTable(HWND page)
{
  AldTables *t = GetAldTables();
  memset(t, 0, sizeof *t);
  t->ligneEditee = -1;
  t->mode = 1;
  if (page) ResetAldRowControls(page, 1);
}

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
    int usable = edition && (n == 0 || row.debut || row.fin);
    ShowWindow(bouton, usable ? SW_SHOW : SW_HIDE);
    EnableWindow(bouton, usable);
  }
  return 1;
}

INT_PTR CALLBACK AldPage_DlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
  if (msg == WM_INITDIALOG) TALVO_PENDING("AldPage_DlgProc");
  return FALSE;
}
int BeginEditAldRow(HWND, int row)
{
  TALVO_PENDING("BeginEditAldRow");
  return row;
}
int ValideAldTable(HWND) { return TALVO_PENDING("ValideAldTable"); }
int SaveAldTable(HWND, void *, int, void *, uint8_t *) { return TALVO_PENDING("SaveAldTable"); }
int RefreshAldTable(HWND) { return TALVO_PENDING("RefreshAldTable"); }
