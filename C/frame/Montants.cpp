/* Amount texts. Layout of a formatted amount of width w with d decimals:
 * the magnitude right-aligned, its last d digits behind the separator, a "0"
 * before a bare separator, the minus sign in the blank before the digits. */
#include "C/frame/Montants.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/TextBuffers.h"
#include "maker/QCTRL32/QCTRL32.h"

static LocaleMontant g_locale = {'.', -1, 'F'};

const LocaleMontant *GetLocaleMontant(void)
{
  if (g_locale.currencyDigits < 0) InitLocaleMontant();
  return &g_locale;
}

void ResetLocaleMontant(void)
{
  g_locale.separator = '.';
  g_locale.currencyDigits = -1;
  g_locale.currencySign = 'F';
}

// Windows gives the separator; for the digits, Qctrl_LocaleOverride comes before the Windows
// setting. Whatever the source, a count outside 0 to 3 becomes 2, which keeps the zero padding
// elsewhere within its buffers.
int InitLocaleMontant(void)
{
  char buf[16];
  g_locale.separator = ',';
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 0 && buf[0])
    g_locale.separator = buf[0];

  int digits = 2;
  buf[0] = 0;
  if (Qctrl_LocaleOverride(1, buf) && isdigit((unsigned char)buf[0])) {
    digits = atoi(buf);
  } else if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, buf, sizeof buf) > 0) {
    int d = atoi(buf);
    digits = (d >= 0 && d <= 3) ? d : 2;
  }
  if (digits < 0 || digits > 3) digits = 2;
  g_locale.currencyDigits = digits;

  // With 2 digits the buffer holds "100" when passed; the sign changes only on a nonzero answer
  // with text.
  char sign[16] = "1";
  for (int i = 0; i < digits; i++) strcat(sign, "0");
  if (Qctrl_LocaleOverride(4, sign) && sign[0]) g_locale.currencySign = sign[0];
  return 1;
}

/* Writes amount into out (width w, d decimals, separator sep). An amount that
 * does not fit the width, sign included, is shown as w stars rather than as a
 * wrong number. */
static void LayoutAmount(char *out, int32_t amount, int w, int d, char sep)
{
  // Zero leaves the field blank. out needs w + 1 bytes.
  memset(out, ' ', (size_t)w);
  out[w] = 0;
  if (amount == 0 || w <= 0) return;
  char digits[16];
  // Widened first, since the lowest 32-bit value has no positive 32-bit counterpart.
  int64_t mag = amount < 0 ? -(int64_t)amount : amount;
  int nd = snprintf(digits, sizeof digits, "%lld", (long long)mag);
  bool neg = amount < 0;

  if (d == 0) {
    int need = nd + (neg ? 1 : 0);
    if (need > w) { memset(out, '*', (size_t)w); return; }
    memcpy(out + w - nd, digits, (size_t)nd);
    if (neg) out[w - nd - 1] = '-';
    return;
  }
  /* Integer part: at least one digit ("0,05"); then the separator, d decimals. */
  int intDigits = nd > d ? nd - d : 0;
  // For -5 with d = 2, nd is 1 and intDigits 0, so need is 1 + 1 + 2 + 1 = 5, and width 8 gives
  // three blanks and "-0,05".
  int need = (intDigits ? intDigits : 1) + 1 + d + (neg ? 1 : 0);
  if (need > w) { memset(out, '*', (size_t)w); return; }
  char *p = out + w;
  for (int i = 0; i < d; i++) {
    // Decimals are written from the right; once the digits run out, src is negative and a 0 pads.
    int src = nd - 1 - i;
    *--p = src >= 0 ? digits[src] : '0';
  }
  *--p = sep;
  if (intDigits) {
    p -= intDigits;
    memcpy(p, digits, (size_t)intDigits);
  } else {
    *--p = '0';
  }
  if (neg) *--p = '-';
}

// A width outside 0 to 15 gives an empty text. The next call on this thread overwrites the result.
const char *FormatMontant2Dec(int32_t amount, int width)
{
  char *buf = ThreadTextBuffers()->montant2Dec;
  if (width < 0 || width > 15) { buf[0] = 0; return buf; }
  LayoutAmount(buf, amount, width, 2, GetLocaleMontant()->separator);
  return buf;
}

const char *FormatMontantDevise(int32_t amount, int width)
{
  char *buf = ThreadTextBuffers()->montantDevise;
  if (width < 0 || width > 15) { buf[0] = 0; return buf; }
  const LocaleMontant *loc = GetLocaleMontant();
  LayoutAmount(buf, amount, width, loc->currencyDigits, loc->separator);
  return buf;
}

const char *FormatMontant(int32_t amount, int width, int twoDecimals)
{
  return twoDecimals ? FormatMontant2Dec(amount, width) : FormatMontantDevise(amount, width);
}

const char *FormatMontantLargeur(int32_t amount, int width)
{
  char *buf = ThreadTextBuffers()->montantLargeur;
  if (width < 0 || width > 29) { buf[0] = 0; return buf; }
  LayoutAmount(buf, amount, width, 2, GetLocaleMontant()->separator);
  return buf;
}

// Unlike the amount formats, a number longer than width widens the field: 12345 at width 3 gives
// all five digits.
const char *FormatEntierLargeur(int32_t value, int width)
{
  char *buf = ThreadTextBuffers()->entier;
  if (width < 0 || width > 20) { buf[0] = 0; return buf; }
  if (value == 0) {
    memset(buf, ' ', (size_t)width);
    buf[width] = 0;
    return buf;
  }
  snprintf(buf, 21, "%*d", width, (int)value);
  return buf;
}

/* A separator typed by the user: the locale's, or "." on the numeric pad. */
static bool IsSeparator(char c, char sep) { return c == sep || c == '.'; }

static void TrimInPlace(char *text)
{
  size_t len = strlen(text);
  size_t start = 0;
  while (start < len && isspace((unsigned char)text[start])) start++;
  while (len > start && isspace((unsigned char)text[len - 1])) len--;
  memmove(text, text + start, len - start);
  text[len - start] = 0;
}

// A minus anywhere counts, so "12-" gives the same as "-12". With 2 digits, "12", "12,5" and
// "12,509" become 1200, 1250 and 1250: missing decimals are padded, extra ones cut, not rounded.
int32_t ParseMontant(char *text)
{
  if (!text || !text[0]) return 0;
  bool neg = false;
  for (char *p = text; *p; p++)
    if (*p == '-') { *p = ' '; neg = true; }
  TrimInPlace(text);
  size_t len = strlen(text);
  // 19 characters plus up to 3 zeros fit in work.
  if (len == 0 || len > 19) return 0;

  const LocaleMontant *loc = GetLocaleMontant();
  int d = loc->currencyDigits;
  char work[32];
  memcpy(work, text, len + 1);
  char *sep = NULL;
  for (char *p = work; *p; p++)
    if (IsSeparator(*p, loc->separator)) { sep = p; break; }
  if (d == 0) {
    if (sep) *sep = 0;
  } else if (sep) {
    int decimals = (int)strlen(sep + 1);
    if (decimals > d) sep[1 + d] = 0;
    for (int i = decimals; i < d; i++) strcat(work, "0");
  } else {
    for (int i = 0; i < d; i++) strcat(work, "0");
  }
  int64_t v = 0;
  for (char *p = work; *p; p++) {
    // Skips the separator and any grouping blank, so "1 250,00" gives 125000 with 2 digits.
    if (*p < '0' || *p > '9') continue;
    // v is at most INT32_MAX before each step, so the 64-bit product cannot overflow.
    v = v * 10 + (*p - '0');
    if (v > INT32_MAX) return 0; /* out of the amount range: no amount */
  }
  return (int32_t)(neg ? -v : v);
}

// Works on a copy and reads two decimals whatever the locale's digit count: "12,5" is joined as
// "1250", and ",5" as "50".
int32_t ParseMontant2Dec(const char *text)
{
  if (!text) return 0;
  char work[80];
  snprintf(work, sizeof work, "%s", text);
  TrimInPlace(work);
  char sep = GetLocaleMontant()->separator;
  char num[96];
  size_t n = 0;
  const char *p = work;
  while (*p && !IsSeparator(*p, sep) && n < 60) num[n++] = *p++;
  if (IsSeparator(*p, sep)) p++;
  for (int i = 0; i < 2; i++) {
    char c = *p;
    if (c == 0 || c == ' ' || (unsigned char)c < 32) {
      num[n++] = '0';
    } else {
      num[n++] = c;
    }
    // Stays on the terminator, so a missing decimal never reads past the end.
    if (c) p++;
  }
  num[n] = 0;
  // strtoll clamps on overflow, so a huge number also fails the range test and gives 0.
  long long v = strtoll(num, NULL, 10);
  if (v > INT32_MAX || v < INT32_MIN) return 0;
  return (int32_t)v;
}

// Width 8 holds up to 99999,99, or -9999,99; beyond that the field shows stars.
void SetDlgItemMontant(HWND dlg, int item, int32_t amount)
{
  SetDlgItemTextA(dlg, item, FormatMontantLargeur(amount, 8));
}

void SetDlgItemMontantFmt(HWND dlg, int item, int32_t amount, int twoDecimals)
{
  SetDlgItemTextA(dlg, item, FormatMontant(amount, 12, twoDecimals));
}

// An empty field reads as 0, which matches the blanks shown for a zero amount.
int32_t GetDlgItemMontant(HWND dlg, int item)
{
  char text[64];
  GetDlgItemTextA(dlg, item, text, sizeof text);
  return ParseMontant2Dec(text);
}
