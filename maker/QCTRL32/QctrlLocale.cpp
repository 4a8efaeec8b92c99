/* Text and locale helpers of the controls library. */
#include "maker/QCTRL32/QCTRL32.h"

#include <windows.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

static int g_digitsOverride = -1;

int Qctrl_Trim(char *text)
{
  if (!text) return 0;
  size_t len = strlen(text);
  size_t start = 0;
  while (start < len && text[start] == ' ') start++;
  while (len > start && text[len - 1] == ' ') len--;
  if (start) memmove(text, text + start, len - start);
  text[len - start] = 0;
  return (int)(len - start);
}

void Qctrl_SetCurrencyDigitsOverride(int digits) { g_digitsOverride = digits; }

static int g_affichageEuro = -1;
int Qctrl_AffichageEuro(void) { return g_affichageEuro < 0 ? 1 : g_affichageEuro; }
void Qctrl_SetAffichageEuro(int on) { g_affichageEuro = on; }

int Qctrl_LocaleOverride(int code, char *buf)
{
  if (!buf) return 0;
  if (code == 1) {
    if (g_digitsOverride < 0) return 0;
    snprintf(buf, 16, "%d", g_digitsOverride);
    return 1;
  }
  if (code == 4) {
    char sign[16] = "";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, sign, sizeof sign) <= 0 || !sign[0])
      return 0;
    snprintf(buf, 16, "%s", sign);
    return 1;
  }
  return 0;
}

int Qctrl_NumSSCompact(const char *src, int srcLength, char *dst, int size)
{
  if (!dst || size <= 0) return 0;
  int n = 0;
  for (int i = 0; src && i < srcLength && src[i] && n < size - 1; i++)
    if (src[i] != ' ') dst[n++] = src[i];
  dst[n] = 0;
  return n;
}

int32_t Qctrl_CoefValeurEnEuros(int32_t coef, int32_t valeur)
{
  return (int32_t)llround((double)coef * (double)valeur / 100.0 / 6.55957);
}

int Qctrl_FormatNumSS(const char *numero, char *out)
{
  if (!out) return 0;
  char compact[24];
  int n = Qctrl_NumSSCompact(numero ? numero : "", 20, compact, sizeof compact);
  static const int kGroupes[] = {1, 2, 2, 2, 3, 3, 2};
  int o = 0, i = 0;
  for (int g = 0; g < 7 && i < n; g++) {
    if (g) out[o++] = ' ';
    for (int k = 0; k < kGroupes[g] && i < n; k++) out[o++] = compact[i++];
  }
  while (i < n && o < 25) out[o++] = compact[i++];
  while (o < 25) out[o++] = ' ';
  out[25] = 0;
  return 25;
}
