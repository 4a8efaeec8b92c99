/* The key-normalisation table and the name keys.
 *
 * The letter test is the table's, not the C library's: isalpha() in the C
 * locale refuses the accented letters of CP1252 (and is undefined for the
 * negative chars they are), which would drop them from a first-name key, so
 * that "hélène" gave "HLNE" and never met "HELENE". */
#include "C/patients/PatientKeys.h"

#include <windows.h>
#include <string.h>

#include "maker/DEDOD32/DEDOD32.h"

struct Range {
  unsigned char from, to;
  char letter;
};

/* The accented letters; everything not listed (and not a digit or a plain
 * letter) maps to a blank. */
static const Range kAccents[] = {
    {0xC0, 0xC6, 'A'}, {0xE0, 0xE6, 'A'}, {0xC7, 0xC7, 'C'}, {0xE7, 0xE7, 'C'}, {0xC8, 0xCB, 'E'},
    {0xE8, 0xEB, 'E'}, {0xCC, 0xCF, 'I'}, {0xEC, 0xEF, 'I'}, {0xD0, 0xD0, 'D'}, {0xF0, 0xF0, 'D'},
    {0xD1, 0xD1, 'N'}, {0xF1, 0xF1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xF2, 0xF6, 'O'},
    {0xF8, 0xF8, 'O'}, {0xD9, 0xDC, 'U'}, {0xF9, 0xFC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xFD, 0xFD, 'Y'},
    {0xFF, 0xFF, 'Y'}, {0xDF, 0xDF, 'B'},
};

struct CleTable {
  unsigned char map[256];
  CleTable()
  {
    memset(map, ' ', sizeof map);
    for (int c = '0'; c <= '9'; c++) map[c] = (unsigned char)c;
    for (int c = 'A'; c <= 'Z'; c++) map[c] = map[c + 32] = (unsigned char)c;
    for (const Range &r : kAccents)
      for (int c = r.from; c <= r.to; c++) map[c] = (unsigned char)r.letter;
  }
};

const unsigned char *CleNormalisationTable(void)
{
  static const CleTable table;
  return table.map;
}

int EstLettreCle(unsigned char c)
{
  unsigned char m = CleNormalisationTable()[c];
  return m >= 'A' && m <= 'Z';
}

int CopyAlphaChars(char *dst, const char *src, int length)
{
  int n = 0;
  for (int i = 0; i < length && src[i]; i++)
    if (EstLettreCle((unsigned char)src[i])) dst[n++] = src[i];
  return n;
}

int LongueurChamp(const char *field, int width)
{
  int n = 0;
  while (n < width && field[n]) n++;
  while (n > 0 && field[n - 1] == ' ') n--;
  return n;
}

void CleJustifieeGauche(const char *text, int width, char *out)
{
  int len = 0;
  while (len < width && text && text[len]) len++;
  int b = 0;
  while (b < len && text[b] == ' ') b++;
  while (len > b && text[len - 1] == ' ') len--;
  memset(out, ' ', width);
  memcpy(out, text + b, len - b);
}

void ClePrenom(const char *prenom, int srcLength, int width, char *out)
{
  char letters[256];
  if (srcLength > (int)sizeof letters) srcLength = sizeof letters;
  int n = prenom ? CopyAlphaChars(letters, prenom, srcLength) : 0;
  if (n > width) n = width;
  memset(out, ' ', width);
  memcpy(out, letters, n);
  CharUpperBuffA(out, width);
  const unsigned char *t = CleNormalisationTable();
  for (int i = 0; i < width; i++) out[i] = (char)t[(unsigned char)out[i]];
}

static void CopieIndex(const char *text, int srcLength, char *out)
{
  int n = 0;
  while (text && n < srcLength && n < INDEX_NOM_LEN && text[n]) n++;
  memset(out, ' ', INDEX_NOM_LEN);
  if (n) memcpy(out, text, n);
}

void CleNomIndex(const char *text, int srcLength, char out[INDEX_NOM_LEN])
{
  CopieIndex(text, srcLength, out);
  Dedod_NormaliseNom(out, INDEX_NOM_LEN);
}

void ClePrenomIndex(const char *text, int srcLength, char out[INDEX_NOM_LEN])
{
  CopieIndex(text, srcLength, out);
  Dedod_NormalisePrenom(out, INDEX_NOM_LEN);
}
