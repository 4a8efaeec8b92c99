/* The work-accident block of the ALD page (template 208) and the CLIENTW4
 * record, both ways; the rights-period dates written into a CLIENTW2 record;
 * the work-accident code combo; whether the current patient has affiliates
 * or family. Offsets are those of the CLIENTW4 record. */
#include "C/patientfile/FicheFill.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FichePages.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

/* The dates shown from eight characters yyyymmdd, and their record offsets. */
struct DateAT {
  int item;
  int offset;
};
const DateAT kDates[] = {
    {IDC_ALD_DEBUT_DROITS, 246}, {IDC_ALD_FIN_DROITS, 259}, {IDC_ALD_DATE613, 118}, {IDC_ALD_DATE614, 131},
    {IDC_ALD_DEBUT6, 328},       {IDC_ALD_FIN6, 341},       {IDC_ALD_DEBUT7, 361},  {IDC_ALD_FIN7, 374},
};
// Both fields take three bytes and end right before a date: 243 to 245 before the one at 246, 115
// to 117 before the one at 118. A fourth byte written to either would damage that date.
const int kOffsetCode = 243, kOffsetCode111 = 115;


// A value that is no date empties the control, so nothing stays on screen from the record shown
// before.
void ShowDate(HWND page, int item, PackedDate d)
{
  if (Qxtype_EstDate(d))
    SetDlgItemDate(page, item, d);
  else
    SetDlgItemTextA(page, item, "");
}

}  // namespace

// Codes are compared as numbers, so "01" finds an item coded "1", and text without leading digits
// counts as 0. The first match is selected; with no match the function returns 0 and leaves the
// selection alone.
int ComboSelectByNumCode(HWND dialog, int item, const char *text)
{
  if (!text) return 0;
  int value = atoi(text);
  if (value < 0) return 0;
  HWND combo = GetDlgItem(dialog, item);
  int count = combo ? (int)SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
  for (int i = 0; i < count; i++) {
    const unsigned char *data = (const unsigned char *)ComboRefItemAt(combo, i);
    if (!data) continue;
    char code[256];
    // The item's code carries a length byte and no terminator. At most 255 characters plus the
    // added zero fit the 256 bytes.
    int len = data[0];
    memcpy(code, data + 1, len);
    code[len] = 0;
    if (atoi(code) == value) {
      SendMessageA(combo, CB_SETCURSEL, i, 0);
      return 1;
    }
  }
  return 0;
}

// The block is read from the record's offset 0, whereas LitBlocAT receives a copy that starts at
// offset 6. The result is 1 even when the page or the block is absent.
int AfficheBlocAT(HWND form, const void *block)
{
  HWND page = FichePage(form, IDC_FICHE_PAGE_ALD);
  if (!page || !block) return 1;
  const char *b = (const char *)block;
  int32_t d1 = 0, d2 = 0;
  char groupe[11];
  // The field at 144 runs straight into the one at 154, so its ten characters are copied out and
  // terminated before the conversion.
  memcpy(groupe, b + 144, 10);
  groupe[10] = 0;
  ConvertIdentifiantATToDate(groupe, &d1, &d2);
  ShowDate(page, IDC_ALD_AT_DATE1, d1);
  ShowDate(page, IDC_ALD_AT_DATE2, d2);
  const struct {
    int item, offset, width;
  } textes[] = {{IDC_ALD_AT_TEXTE1, 144, 10}, {IDC_ALD_AT_TEXTE2, 154, 13}, {IDC_ALD_AT_TEXTE3, 167, 10},
                {IDC_ALD_AT_TEXTE4, 177, 13}, {IDC_ALD_AT_TEXTE5, 190, 10}, {IDC_ALD_AT_TEXTE6, 200, 43},
                {IDC_ALD_CODE111, kOffsetCode111, 3}, {IDC_ALD_TAUX6, 356, 5},     {IDC_ALD_TAUX7, 389, 5}};
  for (const auto &t : textes) Zeruda_SetItemTextCut(page, t.item, b + t.offset, t.width, 1);
  char code[4];
  // Without the added zero, atoi would read on into the digits of the date at 246.
  memcpy(code, b + kOffsetCode, 3);
  code[3] = 0;
  ComboSelectByNumCode(page, IDC_ALD_AT_CODE, code);
  for (const DateAT &d : kDates) ShowDate(page, d.item, Zeruda_PackedFromAAAAMMJJ(b + d.offset));
  return 1;
}

// Only the accident code, the dates of kDates and the two-character code go back into the record;
// the other texts that AfficheBlocAT shows are left as stored.
int LitBlocAT(HWND form, void *copie)
{
  HWND page = FichePage(form, IDC_FICHE_PAGE_ALD);
  if (!page || !copie) return 1;
  /* The copy begins at the record's offset 6. */
  char *b = (char *)copie - CLIENTW4_COPIE_DEBUT;
  char code[256] = "";
  // When no code is obtained, the stored one is kept. A code shorter than three characters is
  // padded with zero bytes.
  if (ComboGetSelCodeNum(page, IDC_ALD_AT_CODE, code)) {
    memset(b + kOffsetCode, 0, 3);
    memcpy(b + kOffsetCode, code, strnlen(code, 3));
  }
  for (const DateAT &d : kDates) {
    char text[16] = "";
    GetDlgItemTextA(page, d.item, text, sizeof text);
    if (text[0])
      memcpy(b + d.offset, DateTexteVersAAAAMMJJ(text), 8);
    else
      memset(b + d.offset, 0, 8);
  }
  char c[8] = "";
  GetDlgItemTextA(page, IDC_ALD_CODE111, c, sizeof c);
  // A single character gets a leading zero, "5" becoming "05". Longer text keeps its first two
  // characters, and empty text clears the field.
  if (strlen(c) == 1) {
    b[kOffsetCode111] = '0';
    b[kOffsetCode111 + 1] = c[0];
  } else {
    b[kOffsetCode111] = c[0];
    b[kOffsetCode111 + 1] = c[0] ? c[1] : 0;
  }
  b[kOffsetCode111 + 2] = 0;
  return 1;
}

// Reads day, month and year at positions 0, 3 and 6: "05/11/2023" gives "20231105". The result
// lives in one static buffer, so it must be copied before the next call. Empty text returns a
// zeroed buffer, still long enough for an eight-byte copy.
const char *DateTexteVersAAAAMMJJ(const char *text)
{
  static char out[17];
  memset(out, 0, sizeof out);
  if (!text || !text[0]) return out;
  int day = atoi(text), month = strlen(text) > 3 ? atoi(text + 3) : 0, year = strlen(text) > 6 ? atoi(text + 6) : 0;
  snprintf(out, sizeof out, "%4.4d%2.2d%2.2d", year, month, day);
  return out;
}

int GetPeriodesDroitsFromDlg(HWND dialog, void *clientw2, size_t size)
{
  int length = 0;
  unsigned char *bloc = (unsigned char *)BlocPeriodes(clientw2, size, &length);
  // BlocPeriodes points into the caller's record, so the writes below change it in place. The
  // block must hold all five entries of 13 bytes from offset 54, hence at least 119 bytes.
  if (!bloc || length < 54 + 5 * 13) return 0;
  int16_t count;
  memcpy(&count, bloc + 4, 2);
  const int items[5][2] = {{IDC_ALD_DEBUT1, IDC_ALD_FIN1},
                           {IDC_ALD_DEBUT2, IDC_ALD_FIN2},
                           {IDC_ALD_DEBUT3, IDC_ALD_FIN3},
                           {IDC_ALD_DEBUT4, IDC_ALD_FIN4},
                           {IDC_ALD_DEBUT5, IDC_ALD_FIN5}};
  // The stored count limits the rows written and is not changed. Each entry gets its start at +0
  // and its end at +4; its last five bytes stay as they were.
  for (int i = 0; i < count && i < 5; i++) {
    int32_t debut = GetDlgItemDate(dialog, items[i][0]), fin = GetDlgItemDate(dialog, items[i][1]);
    memcpy(bloc + 54 + 13 * i, &debut, 4);
    memcpy(bloc + 58 + 13 * i, &fin, 4);
  }
  return 1;
}

int IsSansAffiliesNiFamille(void)
{
  const CLIENTW *c = ClientCourant();
  for (int i = 0; i < CLIENT_AFFILIES; i++)
    if (c->affilies[i]) return 0;
  for (int i = 0; i < CLIENT_FAMILLE; i++)
    if (c->famille[i]) return 0;
  return 1;
}
