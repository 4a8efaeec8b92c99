/* The rights library's texts for the patient-file print-out. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

#include <string>

namespace {
// Produces the identity and insured-name texts of a print-out. The identity texts are whatever the
// setter stored, while the insured name is cut out of fixed-width fields of the aggregate. Both go
// through CopieTexte, which does the limiting and terminating.
std::string g_texte1, g_texte2;

// The smaller of max and size - 1 wins: 40 characters with max 30 and size 21 give 20 plus the
// terminator. The count returned is what was written.
int CopieTexte(const std::string &t, int max, char *out, int size)
{
  if (!out || size <= 0) return 0;
  int n = (int)t.size();
  if (n > max) n = max;
  if (n > size - 1) n = size - 1;
  memcpy(out, t.data(), (size_t)n);
  out[n] = 0;
  return n;
}

// Gives the length without trailing blanks or zeros, 0 for an empty field.
int Coupe(const uint8_t *p, int width)
{
  while (width > 0 && (p[width - 1] == ' ' || p[width - 1] == 0)) width--;
  return width;
}
}  // namespace

void Dedod_SetTextesIdentitePourTests(const char *texte1, const char *texte2)
{
  g_texte1 = texte1 ? texte1 : "";
  g_texte2 = texte2 ? texte2 : "";
}

int Dedod_TexteIdentitePatient(const sclient *agregat, int which, char *out, int size)
{
  if (!agregat) return CopieTexte(std::string(), 0, out, size);
  return which == 1 ? CopieTexte(g_texte1, DEDOD_TEXTE_IDENTITE1, out, size)
                    : CopieTexte(which == 2 ? g_texte2 : std::string(), DEDOD_TEXTE_IDENTITE2, out, size);
}

int Dedod_NomAssure(const sclient *agregat, char *out)
{
  if (!out) return 0;
  out[0] = 0;
  if (!agregat) return 0;
  const uint8_t *base = (const uint8_t *)agregat;
  // The two 27-byte fields adjoin (1473 + 27 = 1500), so each string needs its explicit length.
  std::string nom((const char *)base + 1473, (size_t)Coupe(base + 1473, 27));
  std::string prenom((const char *)base + 1500, (size_t)Coupe(base + 1500, 27));
  size_t a = nom.find_first_not_of(' '), b = prenom.find_first_not_of(' ');
  nom = a == std::string::npos ? "" : nom.substr(a);
  prenom = b == std::string::npos ? "" : prenom.substr(b);
  // The separating blank appears only when both parts are present.
  std::string t = nom.empty() ? prenom : prenom.empty() ? nom : nom + " " + prenom;
  return CopieTexte(t, DEDOD_NOM_ASSURE, out, DEDOD_NOM_ASSURE + 1);
}
