/* Amounts: signed 32-bit integers in hundredths of the currency unit
 * (1250 is 12,50), shown and typed with the user's decimal separator.
 * The Format functions answer this thread's buffer, one per function. */
#ifndef FRAME_MONTANTS_H
#define FRAME_MONTANTS_H

#include <windows.h>
#include <stdint.h>

/* Process-wide locale state, filled once by InitLocaleMontant. */
struct LocaleMontant {
  char separator;     /* decimal separator */
  int currencyDigits; /* -1 until read */
  char currencySign;  /* one character, for the print-outs */
};

const LocaleMontant *GetLocaleMontant(void);
int InitLocaleMontant(void);       /* answers 1 */
void ResetLocaleMontant(void);     /* back to "not yet read" (tests) */

/* width at most 15; flag nonzero: two decimals, 0: the locale's currency digits. */
const char *FormatMontant(int32_t amount, int width, int twoDecimals);
const char *FormatMontant2Dec(int32_t amount, int width);
const char *FormatMontantDevise(int32_t amount, int width);
/* width at most 29, two decimals. */
const char *FormatMontantLargeur(int32_t amount, int width);
/* "%*d", width at most 20; blanks for 0. */
const char *FormatEntierLargeur(int32_t value, int width);

/* Amount text -> units of the locale's currency digits (text is modified). */
int32_t ParseMontant(char *text);
/* Amount text -> integer with exactly two decimals. */
int32_t ParseMontant2Dec(const char *text);

void SetDlgItemMontant(HWND dlg, int item, int32_t amount);
void SetDlgItemMontantFmt(HWND dlg, int item, int32_t amount, int twoDecimals);
int32_t GetDlgItemMontant(HWND dlg, int item);

/* 1 when |v| is under the threshold (a balance that counts as 0). */
inline int SousSeuil(int32_t v, int32_t seuil) { return (v < 0 ? -(int64_t)v : (int64_t)v) < seuil; }

#endif
