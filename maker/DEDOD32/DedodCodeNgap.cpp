/* The code of an NGAP care line that the regulatory library is told of
 * (ordinal 981), with its test seam. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

namespace {

int g_seam = 0;
char g_code[8] = "";

int EstLettreOuChiffre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
char Majuscule(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

}  // namespace

int Dedod_CodeActeNgap(const char *lettres, char octet68, char *out)
{
  if (!out) return 0;
  memset(out, 0, 8);
  if (g_seam) {
    memcpy(out, g_code, 7); /* g_code is terminated within its 8 bytes */
    return (int)strlen(out);
  }
  int n = 0;
  for (int i = 0; lettres && i < 3; i++)
    if (lettres[i] && lettres[i] != ' ') out[n++] = Majuscule(lettres[i]);
  if (EstLettreOuChiffre(octet68)) out[n++] = Majuscule(octet68);
  return n;
}

void Dedod_SetCodeActeNgapPourTests(const char *code)
{
  g_seam = code != NULL;
  memset(g_code, 0, sizeof g_code);
  if (code) strncpy(g_code, code, sizeof g_code - 1);
}
