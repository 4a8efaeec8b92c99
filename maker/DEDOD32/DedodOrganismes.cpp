/* The complementary-insurance organisations known to the rights library:
 * the items of ordinal 124 and the name of a key (ordinal 837). */
#include "maker/DEDOD32/DEDOD32.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

struct Organisme {
  int16_t code;
  const char *nom;
  const char *adresse; /* an extended item's 176 further bytes, null for a plain item */
  int16_t mot;
};

/* In the order of their names. The code 256 has a zero low byte. */
const Organisme kOrganismes[] = {
    {312, "Caisse mutuelle des cheminots", NULL, 0},
    {105, "Mutuelle alpine de santé", NULL, 0},
    {204, "Mutuelle des enseignants", NULL, 0},
    {410, "Mutuelle du littoral", NULL, 0},
    {256, "Mutuelle nationale des métiers", "8 boulevard de la Santé 75013 Paris", 7},
    {517, "Prévoyance des commerçants", NULL, 0},
    {620, "Union mutualiste du Centre", NULL, 0},
};
enum { NOMBRE = sizeof kOrganismes / sizeof kOrganismes[0], ETENDU_LABEL = 30, ETENDU_SUITE = 176 };

/* An item: code field (2, the int16), label field; a plain item then its
 * flag field (the name's first letter and the name); an extended item's
 * label length byte is 31: 30 label characters, 176 bytes and an int16. */
std::string Item(const Organisme &o)
{
  std::string b;
  b += (char)2;
  b.append((const char *)&o.code, 2);
  if (o.adresse) {
    b += (char)(ETENDU_LABEL + 1);
    std::string nom(o.nom);
    nom.resize(ETENDU_LABEL, ' ');
    b += nom;
    std::string suite(o.adresse);
    suite.resize(ETENDU_SUITE, 0);
    b += suite;
    b.append((const char *)&o.mot, 2);
    return b;
  }
  const size_t n = strlen(o.nom) < 127 ? strlen(o.nom) : 127;
  b += (char)n;
  b.append(o.nom, n);
  b += (char)(n + 1 < 127 ? n + 1 : 127);
  b += o.nom[0];
  b.append(o.nom, n + 1 < 127 ? n : 126);
  return b;
}

/* The items, laid out once in a movable block locked for the life of the
 * process (the combos hold their addresses; nobody frees them). */
const std::vector<const char *> &Items(void)
{
  static std::vector<const char *> items;
  if (!items.empty()) return items;
  std::string bytes;
  std::vector<size_t> at;
  for (const Organisme &o : kOrganismes) {
    at.push_back(bytes.size());
    bytes += Item(o);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 256);
  char *base = h ? (char *)GlobalLock(h) : NULL;
  if (!base) return items;
  memcpy(base, bytes.data(), bytes.size());
  for (size_t off : at) items.push_back(base + off);
  return items;
}

}  // namespace

int Dedod_FillOrganismesComplementaires(HWND combo)
{
  if (!combo) return 0;
  const std::vector<const char *> &items = Items();
  const int stored = (GetWindowLongA(combo, GWL_STYLE) & CBS_HASSTRINGS) != 0;
  int added = 0;
  for (size_t i = 0; i < items.size(); i++) {
    LRESULT index;
    if (stored) {
      char nom[64];
      snprintf(nom, sizeof nom, "%.30s", kOrganismes[i].nom);
      index = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)nom);
      if (index >= 0) SendMessageA(combo, CB_SETITEMDATA, (WPARAM)index, (LPARAM)items[i]);
    } else {
      index = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)items[i]);
    }
    if (index >= 0) added++;
  }
  return added;
}

int Dedod_NomOrganismeComplementaire(int16_t ancien, HWND, int16_t cle, char *out)
{
  (void)ancien;
  if (!out) return 0;
  out[0] = 0;
  for (const Organisme &o : kOrganismes)
    if (o.code == cle) {
      snprintf(out, 31, "%.30s", o.nom);
      return 1;
    }
  return 0;
}
