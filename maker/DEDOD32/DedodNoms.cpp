/* Name normalisations and the first-name formatting of the rights library. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

/* Base letter (upper case) of a CP1252 byte, 0 when it is no letter. */
static char BaseLetter(unsigned char c)
{
  if (c >= 'a' && c <= 'z') return (char)(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return (char)c;
  /* 0xC0..0xFF folded to the upper-case block, then mapped. */
  static const char upper[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUY\0B";
  if (c >= 0xE0) {
    if (c == 0xF7) return 0;
    if (c == 0xFF) return 'Y';
    if (c == 0xFE) return 0;
    c = (unsigned char)(c - 0x20);
  }
  if (c >= 0xC0) return upper[c - 0xC0];
  if (c == 0x8A || c == 0x9A) return 'S';
  if (c == 0x8E || c == 0x9E) return 'Z';
  if (c == 0x9F) return 'Y';
  if (c == 0x8C || c == 0x9C) return 'O';
  return 0;
}

/* The second letter of a ligature a name is written with in full: Œ/œ is
 * "OE", Æ/æ "AE". 0 for any other byte. */
static char SecondeLettreLigature(unsigned char c)
{
  return c == 0x8C || c == 0x9C || c == 0xC6 || c == 0xE6 ? 'E' : 0;
}

/* `ligatures`: the ligatures are written with both their letters (a name
 * never loses one); without it they keep their base letter alone. */
static void Normalise(char *text, int length, int ligatures)
{
  if (!text || length <= 0) return;
  char *out = new char[length];
  int n = 0;
  int pendingBlank = 0;
  for (int i = 0; i < length && text[i]; i++) {
    unsigned char c = (unsigned char)text[i];
    char l = BaseLetter(c);
    char put;
    if (l) put = l;
    else if (c >= '0' && c <= '9') put = (char)c;
    else if ((c == '-' || c == '\'') && n > 0 && out[n - 1] != '-' && out[n - 1] != '\'') put = (char)c;
    else { pendingBlank = n > 0; continue; }
    int joint = n == 0 || put == '-' || put == '\'' || out[n - 1] == '-' || out[n - 1] == '\'';
    if (pendingBlank && !joint && n < length) out[n++] = ' ';
    pendingBlank = 0;
    if (n < length) out[n++] = put;
    const char seconde = ligatures ? SecondeLettreLigature(c) : 0;
    if (seconde && n < length) out[n++] = seconde;
  }
  while (n > 0 && (out[n - 1] == '-' || out[n - 1] == '\'')) n--;
  memcpy(text, out, n);
  memset(text + n, ' ', length - n);
  delete[] out;
}

void Dedod_NormaliseNom(char *text, int length) { Normalise(text, length, 1); }

void Dedod_NormalisePrenom(char *text, int length) { Normalise(text, length, 0); }

void Dedod_FormatePrenom(char *text, int length)
{
  if (!text) return;
  int debut = 1;
  for (int i = 0; i < length && text[i]; i++) {
    unsigned char c = (unsigned char)text[i];
    if (c == ' ' || c == '-' || c == '\'') { debut = 1; continue; }
    if (debut) {
      if (c >= 'a' && c <= 'z') text[i] = (char)(c - 32);
      else if (c >= 0xE0 && c != 0xF7 && c != 0xFF) text[i] = (char)(c - 32);
    }
    debut = 0;
  }
}

int Dedod_NettoieTexte(char *text)
{
  if (!text) return 0;
  int n = 0;
  for (int i = 0; text[i]; i++)
    if ((unsigned char)text[i] >= ' ') text[n++] = text[i];
  text[n] = 0;
  while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
  int skip = 0;
  while (text[skip] == ' ') skip++;
  if (skip) memmove(text, text + skip, n - skip + 1);
  return n - skip;
}

namespace {

/* Appends the significant part of a fixed-width field, a blank first when
 * something is already there. */
void AppendField(const char *field, int width, char *out, int *at)
{
  if (!field || width <= 0) return;
  int e = 0;
  while (e < width && field[e]) e++;
  while (e > 0 && field[e - 1] == ' ') e--;
  int b = 0;
  while (b < e && field[b] == ' ') b++;
  if (b == e) return;
  if (*at > 0 && *at < 255) out[(*at)++] = ' ';
  for (int i = b; i < e && *at < 255; i++) out[(*at)++] = field[i];
}

}  // namespace

void Dedod_NomAffichage(const char *civilite, int civiliteLen, const char *nom, int nomLen, const char *prenom,
                        int prenomLen, char *out)
{
  if (!out) return;
  int at = 0;
  AppendField(civilite, civiliteLen, out, &at);
  AppendField(nom, nomLen, out, &at);
  AppendField(prenom, prenomLen, out, &at);
  out[at] = 0;
}

void Dedod_NomAffichageTextes(const char *civilite, const char *nom, const char *prenom, char *out)
{
  auto len = [](const char *t) { return t ? (int)strlen(t) : 0; };
  Dedod_NomAffichage(civilite ? civilite : "", len(civilite), nom ? nom : "", len(nom), prenom ? prenom : "",
                     len(prenom), out);
}

void Dedod_NomPrenom(const char *nom, int nomLen, const char *prenom, int prenomLen, char *out)
{
  Dedod_NomAffichage(NULL, 0, nom, nomLen, prenom, prenomLen, out);
}
