/* Field checks of the patient form. */
#include "C/patientfile/FicheChecks.h"

#include <ctype.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/DrawTables.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

void Applique(HWND dialog, int item, int colour)
{
  Qctrl_SetItemTextColour(dialog, item, ProgramColour(colour));
  Zeruda_RefreshItem(dialog, item);
}

}  // namespace

// Expects 15 characters without separators: 13 for the number, then the two key digits. The buffer
// is zeroed first, so a shorter text leaves zero bytes in the key and fails.
int IsCleNirValide(const char *text)
{
  if (!text) return 0;
  char buf[32];
  memset(buf, 0, sizeof buf);
  strncpy(buf, text, 15);
  char cle[2] = {buf[13], buf[14]};
  char numero[16];
  memcpy(numero, buf, 13);
  numero[13] = 0;
  int n = (int)strlen(numero);
  while (n > 0 && numero[n - 1] == ' ') numero[--n] = 0;
  char *start = numero;
  while (*start == ' ') start++;
  for (char *p = start; *p; p++) *p = (char)toupper((unsigned char)*p);
  // The Corsican departments 2A and 2B count as 19 and 18 in the key calculation. The exchange
  // must come before the digit check, which would refuse the letter, and it keeps the length at
  // 13.
  char *corse = strstr(start, "2A");
  if (corse)
    memcpy(corse, "19", 2);
  else if ((corse = strstr(start, "2B")) != NULL)
    memcpy(corse, "18", 2);
  if (strlen(start) != 13) return 0;
  uint64_t v = 0;
  for (const char *p = start; *p; p++) {
    if (*p < '0' || *p > '9') return 0;
    v = v * 10 + (uint64_t)(*p - '0');
  }
  // The key runs from 1 to 97, never 0. For 1000000000000 the remainder is 50, so the key must be
  // "47"; a one-digit key is written with a leading zero.
  int k = 97 - (int)(v % 97);
  return cle[0] == '0' + k / 10 && cle[1] == '0' + k % 10;
}

int ColoreChampNir(HWND dialog, int item)
{
  char text[27] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  int colour = 0;
  // Only a complete entry of 21 characters is judged, so a number still being typed keeps colour
  // 0. The return value is 1 whatever the verdict.
  if (strlen(text) == 21) {
    char compact[32];
    Qctrl_NumSSCompact(text, 21, compact, sizeof compact);
    if (strlen(compact) == 15 && !IsCleNirValide(compact)) colour = 12;
  }
  Applique(dialog, item, colour);
  return 1;
}

int ColoreChampTelephone(HWND dialog, int item)
{
  char text[30] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  char num[64];
  if (GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION)
    Qctrl_TelephoneStocke(text, num, sizeof num - 1);
  else
    strcpy(num, text);
  Dedod_NettoieTexte(num);
  int len = (int)strlen(num), colour = 0;
  // The length is taken after conversion and cleaning. An empty field is not marked.
  if (len >= 1 && len <= 9) colour = 4;
  for (const char *p = num; *p; p++)
    if (!isdigit((unsigned char)*p) && *p != '.' && *p != ' ') colour = 4;
  Applique(dialog, item, colour);
  return 1;
}

// Returns a pointer into the record itself, valid only as long as the record. Each refusal gives
// NULL with a length of 0. The limit of 1023 lets IsDroitsAmoOuverts copy the block into 1024
// bytes and keep a final zero.
const unsigned char *BlocPeriodes(const void *clientw2, size_t size, int *length)
{
  if (length) *length = 0;
  if (!clientw2 || size < CLIENTW2_HEADER_END) return NULL;
  const Clients2Pair &p = Clients2Head(clientw2)->pairs[C2_BLOC_DROITS];
  if (p.offset <= 0 || p.length < 1 || p.length > 1023) return NULL;
  if ((size_t)p.offset + (size_t)p.length > size) return NULL;
  if (length) *length = p.length;
  return (const unsigned char *)clientw2 + p.offset;
}

int IsDroitsAmoOuverts(const void *clientw2, size_t size)
{
  int length = 0;
  const unsigned char *bloc = BlocPeriodes(clientw2, size, &length);
  if (!bloc) return 0;
  // Periods matter only for these two kinds of patient; for others the presence of a valid block
  // is enough.
  if (!IsPatientAutreSitMigrant(clientw2) && !IsPatientFrancaisEtranger(clientw2)) return 1;
  /* The block, copied and terminated as every variable block is used. */
  unsigned char copie[1024];
  memset(copie, 0, sizeof copie);
  memcpy(copie, bloc, length);
  int16_t count;
  // This table has its count at offset 0 and up to three pairs of dates at 6, 14 and 22. It is
  // separate from the five periods at 54 that GetPeriodesDroitsFromDlg writes.
  memcpy(&count, copie, 2);
  const PackedDate today = TodayPacked();
  for (int i = 0; i < count && i < 3; i++) {
    int32_t debut, fin;
    memcpy(&debut, copie + 6 + 8 * i, 4);
    memcpy(&fin, copie + 10 + 8 * i, 4);
    // Both bounds are inclusive, and an end of 0 means the period is still open.
    if (Qxtype_DateAvantOuEgale(debut, today) && (fin == 0 || Qxtype_DateApresOuEgale(fin, today))) return 1;
  }
  return 0;
}

// A null dialog is read as empty text. The size must be at least 1, since the last byte is kept
// for the terminator.
void LitTelephoneStocke(HWND dlg, int item, char *out, int size)
{
  char text[64] = "";
  if (dlg) GetDlgItemTextA(dlg, item, text, sizeof text);
  Qctrl_Trim(text);
  if (GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION) {
    Qctrl_TelephoneStocke(text, out, size - 1);
    out[size - 1] = 0;
  } else {
    snprintf(out, size, "%s", text);
  }
}

// Tests only the prefix, without skipping blanks or separators: "0612" passes, "+33 6" does not.
int IsNumeroPortable(const char *text)
{
  if (!text) return 0;
  if (!strncmp(text, "06", 2) || !strncmp(text, "07", 2) || !strncmp(text, "+336", 4) || !strncmp(text, "+337", 4))
    return 1;
  return !strncmp(text, "0033", 4) && (text[4] == '6' || text[4] == '7');
}

int PreRemplitNumSS(HWND form)
{
  char numero[32] = "";
  GetDlgItemTextA(form, IDC_FICHE_NUMSS, numero, sizeof numero);
  int significatifs = 0;
  for (const char *p = numero; *p; p++)
    if (*p != ' ') significatifs++;
  // The text written below has five non-blank characters, so a prefilled number can be filled
  // again after the birth date or civility changes, while a longer entry is left alone.
  if (significatifs > 6) return 0;
  char naissance[16] = "";
  GetDlgItemTextA(form, IDC_FICHE_NAISSANCE, naissance, sizeof naissance);
  Qctrl_Trim(naissance);
  if (strlen(naissance) != 10 || !DateTextToPacked(naissance)) return 0;
  char civ[32] = "";
  GetDlgItemTextA(form, IDC_FICHE_CIVILITE, civ, sizeof civ);
  const char c0 = (char)toupper((unsigned char)civ[0]), c1 = (char)toupper((unsigned char)civ[1]);
  // Civilities starting with "ML" or "MM", in either case, give '2'; the rest, an empty one
  // included, give '1'.
  const char sexe = c0 == 'M' && (c1 == 'L' || c1 == 'M') ? '2' : '1';
  /* sex, year, month, then the blanks of the spaced form (21 characters) */
  char texte[22];
  memset(texte, ' ', 21);
  texte[21] = 0;
  texte[0] = sexe;
  // From dd/mm/yyyy come the last two year digits and the month. "Mme" with 15/03/1962 gives "2 62
  // 03" followed by blanks.
  texte[2] = naissance[8];
  texte[3] = naissance[9];
  texte[5] = naissance[3];
  texte[6] = naissance[4];
  SetDlgItemTextA(form, IDC_FICHE_NUMSS, texte);
  /* Ctrl+End: the caret at the end of the text. */
  SendDlgItemMessageA(form, IDC_FICHE_NUMSS, EM_SETSEL, 21, 21);
  return 1;
}

namespace {

/* Control `item` read blank-padded to `width` (out: width + 1 bytes). */
void LitPadde(HWND dlg, int item, char *out, int width)
{
  if (dlg) {
    Zeruda_GetItemTextPadded(dlg, item, out, width);
  } else {
    memset(out, ' ', width);
    out[width] = 0;
  }
}

int Blanc(const char *p, int n)
{
  for (int i = 0; i < n; i++)
    if (p[i] != ' ' && p[i] != 0) return 0;
  return 1;
}

/* The stored field against the form's text over n characters (a stored zero
 * byte counts as a blank). */
int Egal(const char *stocke, const char *forme, int n)
{
  for (int i = 0; i < n; i++) {
    char a = stocke[i] ? stocke[i] : ' ';
    if (a != forme[i]) return 0;
  }
  return 1;
}

/* Civility, name and first name of a form or page against a short (3, 20,
 * 20 at 4, 7, 27) and a long (30, 80, 80 at 4, 34, 114) stored identity. */
int IdentiteDiffere(HWND dlg, int civ, int nom, int prenom, const char *court, const char *longue)
{
  // The long identity is used only if its name or first name is filled in. Widths and offsets
  // switch together with it, so the three fields are compared against the same record.
  const int longs = longue && !(Blanc(longue + 34, 80) && Blanc(longue + 114, 80));
  const int wc = longs ? 30 : 3, wn = longs ? 80 : 20;
  const char *s = longs ? longue : court;
  const int oc = 4, on = longs ? 34 : 7, op = longs ? 114 : 27;
  char c[96], n[96], p[96];
  LitPadde(dlg, civ, c, wc);
  LitPadde(dlg, nom, n, wn);
  LitPadde(dlg, prenom, p, wn);
  return !(Egal(s + oc, c, wc) && Egal(s + on, n, wn) && Egal(s + op, p, wn));
}

}  // namespace

int IsIdentiteFicheModifiee(HWND form, const void *court, const void *longue)
{
  if (!court) return 1;
  return IdentiteDiffere(form, IDC_FICHE_CIVILITE, IDC_FICHE_NOM, IDC_FICHE_PRENOM, (const char *)court,
                         (const char *)longue);
}

int IsPayeurFicheModifie(HWND page, const void *court, const void *longue)
{
  // Without a short record the payer counts as modified, even if a long one is given.
  if (!court) return 1;
  char text[16] = "";
  if (page) GetDlgItemTextA(page, IDC_PAYEUR_NUMERO, text, sizeof text);
  const int32_t numero = atol(text);
  // This must choose the record by the same test as IdentiteDiffere, so that the number and the
  // names come from the same one. The number is its first four bytes.
  const char *stocke = longue && !(Blanc((const char *)longue + 34, 80) && Blanc((const char *)longue + 114, 80))
                           ? (const char *)longue
                           : (const char *)court;
  int32_t n;
  memcpy(&n, stocke, 4);
  if (n != numero) return 1;
  return IdentiteDiffere(page, IDC_PAYEUR_CIVILITE, IDC_PAYEUR_NOM, IDC_PAYEUR_PRENOM, (const char *)court,
                         (const char *)longue);
}

BOOL IsModifDroitsAMO(WPARAM wp, HWND control)
{
  if (GetModeFiche() != 1) return FALSE;
  const int id = LOWORD(wp), code = HIWORD(wp);
  if (code == EN_CHANGE)
    return id == IDC_AMO_DROITS_DATE || id == IDC_AMO_DROITS_TEXTE || id == IDC_AMO_CODE375 ||
           id == IDC_AMO_CODE_CAISSE || id == IDC_AMO_NUMSS;
  if (code == CBN_EDITCHANGE) return id == IDC_AMO_CENTRE;
  // A selection change counts only while the control's list is dropped down.
  if (code == CBN_SELCHANGE && (id == IDC_AMO_CENTRE || id == IDC_AMO_QUALITE || id == IDC_AMO_DROITS_CODE ||
                                id == IDC_AMO_REGIME || id == IDC_AMO_CAISSE || id == IDC_DROITS_CODES))
    return control && SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
  return FALSE;
}

// The result is the decimal yyyymmdd, not a PackedDate, and -1 on failure; convert it before
// storing it as a date. The day after 31/12/2023 gives 20240101, the day before 01/03/2024 gives
// 20240229.
int32_t ShiftDateOneDay(PackedDate date, BOOL next)
{
  /* dd/mm/yyyy of the date */
  const char *text = PackedDateText(date);
  if (!text || strlen(text) < 10) return -1;
  int day = atoi(text), month = atoi(text + 3), year = atoi(text + 6);
  if (year <= 0 || month < 1 || month > 12) return -1;
  if (year < 99) year += 1900;
  static const int kJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto longueur = [](int m, int y) { return m == 2 && y % 4 == 0 ? 29 : kJours[m - 1]; };
  if (next) {
    if (++day > longueur(month, year)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        year++;
      }
    }
  } else if (--day < 1) {
    if (--month < 1) {
      month = 12;
      if (--year < 0) return -1;
    }
    // The day is set last because it depends on the month and year just stepped back to.
    day = longueur(month, year);
  }
  return year * 10000 + month * 100 + day;
}
