/* DADODOR: what the quotes hand the library or ask of it (stand-in): the
 * transposition code of a quote line, the propositions' totals, the quote
 * rows' texts and the propositions' captions. */
#include "maker/DADODOR/DADODOR.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

namespace {

// Keeps the latest proposition total with its call count, and the proposition captions by key, all
// in memory only. Storing a total overwrites the previous one, and both can be read back or
// forgotten separately from the captions. The quote row text uses none of this state: it is built
// straight from the record's bytes.
DadodorTotalDevis g_dernierTotal;
// -1 means no total since start or reset; the first call moves it to 1, so 0 is never reported.
int g_nbTotaux = -1;
std::map<std::string, std::string> &Titres()
{
  static std::map<std::string, std::string> titres;
  return titres;
}

void TexteDate(int32_t d, char *out, size_t size)
{
  // The packed date counts years from 1900: 1240315 gives 15/03/2024.
  snprintf(out, size, "%02d/%02d/%04d", (int)(d % 100), (int)(d / 100 % 100), (int)(d / 10000 + 1900));
}

}  // namespace

uint16_t Dadodor_CodeTranspoDevis(int, int, const void *, int16_t, int32_t) { return 0; }

int Dadodor_TotalPropositionDevis(int numDevis, int proposition, int32_t total, int32_t date, int mode,
                                  int16_t practice, int32_t patient)
{
  g_dernierTotal = DadodorTotalDevis{numDevis, proposition, total, date, mode, practice, patient};
  g_nbTotaux = g_nbTotaux < 0 ? 1 : g_nbTotaux + 1;
  return 1;
}

const DadodorTotalDevis *Dadodor_DernierTotalDevis(int *count)
{
  if (count) *count = g_nbTotaux;
  // The pointer is to the shared record, so the next total changes what the caller sees.
  return g_nbTotaux > 0 ? &g_dernierTotal : NULL;
}

void Dadodor_OublieTotauxDevis(void) { g_nbTotaux = -1; }

int Dadodor_TexteLigneDevis(const void *, const void *devis, int nbPropositions, char *out)
{
  if (!out) return 0;
  out[0] = 0;
  if (!devis) return 0;
  const unsigned char *r = (const unsigned char *)devis;
  uint16_t numDevis;
  int32_t dateCle, dateSoin;
  memcpy(&numDevis, r + 6, 2);
  memcpy(&dateCle, r + 10, 4);
  memcpy(&dateSoin, r + 26, 4);
  char date[16];
  // The date at offset 10 wins; zero falls back on the one at 26.
  TexteDate(dateCle ? dateCle : dateSoin, date, sizeof date);
  int n = snprintf(out, 128, "DEVIS %u du %s - %d prop.", (unsigned)numDevis, date, nbPropositions);
  if (r[103] == 'V') {
    TexteDate(dateSoin, date, sizeof date);
    n += snprintf(out + n, 128 - n, " - validé le %s", date);
  }
  return n;
}

int Dadodor_EcritTitreProposition(const char *key, const char *text)
{
  if (!key) return 0;
  // An empty caption removes the key, so a later read answers 0.
  if (!text || !*text) Titres().erase(key);
  else Titres()[key] = text;
  return 1;
}

int Dadodor_LitTitreProposition(const char *key, char *out, int size)
{
  if (out && size > 0) out[0] = 0;
  auto it = key ? Titres().find(key) : Titres().end();
  if (it == Titres().end() || !out || size <= 0) return 0;
  snprintf(out, size, "%s", it->second.c_str());
  return (int)strlen(out);
}

void Dadodor_OublieTitresPropositions(void) { Titres().clear(); }
