/* Funds and centres of each scheme, their organisations and the stored
 * insurer key of a centre. */
#include "maker/DEZOD32/DEZOD32.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Answers from one fixed table of funds and centres, as combo items, as an address text or as an
// organisation record. The two lookups go through FindCaisse, which compares fixed-width fields by
// means of Same and returns the first row that fits, so table order decides between several
// centres of a fund. The combo fill selects rows by scheme itself and passes them to
// Dezod_AddEntries under a key naming the selection. The insurer key is computed from the centre
// text alone, without the table.
struct Caisse {
  const char *regime;   /* 2 characters */
  const char *caisse;   /* 3 characters */
  const char *centre;   /* 4 characters, "" for a fund without centres */
  const char *ville;    /* its first letter is the item's flag letter */
  const char *nom;
  const char *service;
  const char *rue;
  const char *codePostal;
  const char *telephone;
};

const Caisse kCaisses[] = {
    {"01", "751", "7501", "Paris", "Caisse primaire de Paris", "Service des prestations", "21 rue Georges Auric", "75019",
     "01 40 05 32 00"},
    {"01", "751", "7502", "Paris", "Caisse primaire de Paris", "Centre de paiement Nord", "173 rue de Bercy", "75012",
     "01 40 05 32 10"},
    {"01", "921", "9201", "Nanterre", "Caisse primaire des Hauts-de-Seine", "Service des prestations",
     "113 rue des Trois Fontanot", "92000", "01 46 14 60 00"},
    {"01", "931", "9301", "Bobigny", "Caisse primaire de Seine-Saint-Denis", "Service des prestations",
     "195 avenue Paul Vaillant-Couturier", "93000", "01 48 95 40 00"},
    {"01", "941", "9401", "Créteil", "Caisse primaire du Val-de-Marne", "Service des prestations",
     "1 avenue du Général de Gaulle", "94000", "01 43 99 30 00"},
    {"01", "781", "7801", "Versailles", "Caisse primaire des Yvelines", "Service des prestations", "92 avenue de Paris",
     "78000", "01 39 20 30 00"},
    {"01", "691", "6901", "Lyon", "Caisse primaire du Rhône", "Centre de Lyon Part-Dieu", "276 cours Émile Zola",
     "69100", "04 72 91 80 00"},
    {"01", "691", "6902", "Lyon", "Caisse primaire du Rhône", "Centre de Villeurbanne", "12 rue Racine", "69100",
     "04 72 91 80 10"},
    {"01", "131", "1301", "Marseille", "Caisse primaire des Bouches-du-Rhône", "Service des prestations",
     "56 chemin Joseph Aiguier", "13009", "04 91 83 30 00"},
    {"01", "331", "3301", "Bordeaux", "Caisse primaire de la Gironde", "Service des prestations",
     "Place de l'Europe", "33000", "05 56 11 50 00"},
    {"01", "591", "5901", "Lille", "Caisse primaire de Lille", "Service des prestations", "2 rue d'Iéna", "59000",
     "03 20 42 30 00"},
    {"01", "671", "6701", "Strasbourg", "Caisse primaire du Bas-Rhin", "Service des prestations",
     "16 rue de Lausanne", "67000", "03 88 76 90 00"},
    {"02", "691", "6911", "Lyon", "Caisse agricole Ain-Rhône", "Service santé", "35 rue du Plat", "69002",
     "04 74 45 99 00"},
    {"02", "131", "1311", "Aix-en-Provence", "Caisse agricole Provence-Azur", "Service santé", "152 avenue de Hambourg",
     "13008", "04 94 60 38 00"},
    {"02", "331", "3311", "Bordeaux", "Caisse agricole de Gironde", "Service santé", "13 rue Ferrère", "33000",
     "05 56 01 83 00"},
    {"03", "751", "7521", "Paris", "Caisse des indépendants d'Île-de-France", "Service santé", "22 rue Violet",
     "75015", "01 56 98 30 00"},
    {"03", "691", "6921", "Lyon", "Caisse des indépendants Rhône-Alpes", "Service santé", "18 rue Pasteur", "69007",
     "04 72 60 40 00"},
    {"04", "751", "", "Paris", "Caisse de prévoyance du rail", "Service des prestations", "17 avenue du Général Leclerc",
     "75014", "01 58 10 00 00"},
    {"05", "751", "", "Paris", "Caisse des transports parisiens", "Service des prestations", "30 rue Championnet",
     "75018", "01 58 76 00 00"},
    {"06", "561", "", "Lorient", "Caisse des gens de mer", "Service des prestations", "Quai de Rohan", "56100",
     "02 97 84 45 00"},
    {"08", "571", "", "Metz", "Caisse des mines de l'Est", "Service des prestations", "4 rue du Pont Rouge", "57000",
     "03 87 55 60 00"},
    {"10", "751", "", "Paris", "Caisse des clercs de notaire", "Service des prestations", "5 rue du Mont-Thabor",
     "75001", "01 44 90 20 00"},
};

/* A stored field of n bytes (blank-padded or ended by a NUL, never read past
 * it) holds the text. */
int Same(const char *field, const char *text, size_t n)
{
  const size_t len = strlen(text);
  // A text longer than the field cannot match, and this also keeps text[i] below in step with the
  // field width.
  if (len > n) return 0;
  for (size_t i = 0; i < n; i++) {
    const char f = field[i];
    if (i < len) {
      if (f != text[i]) return 0;
    } else if (!f) {
      // A NUL after the whole text ends the field; the bytes behind it are not looked at. An empty
      // text thus matches a field of blanks as well as an empty one.
      return 1;
    } else if (f != ' ') {
      return 0;
    }
  }
  return 1;
}

const Caisse *FindCaisse(const char *regime, const char *caisse, const char *centre)
{
  // A null fund or centre matches every row, while regime must not be null. Scheme "01" with fund
  // "751" and no centre gives the row of centre 7501, the first of the two.
  for (const Caisse &c : kCaisses)
    if (Same(regime, c.regime, 2) && (!caisse || Same(caisse, c.caisse, 3)) && (!centre || Same(centre, c.centre, 4)))
      return &c;
  return NULL;
}

}  // namespace

int Dezod_FillCaisses(HWND combo, const char *regime, int caisse)
{
  char code[3] = {0};
  if (regime) strncpy(code, regime, 2);
  std::vector<std::string> extras;
  std::vector<DezodEntry> kept;
  int held = 0;
  char numero[8];
  // Funds are compared as three-digit text, so 75 becomes "075". Values outside 1 to 999 become
  // "000", which keeps the text at three digits.
  snprintf(numero, sizeof numero, "%03d", caisse > 0 && caisse < 1000 ? caisse : 0);
  // All the strings are built before any c_str() is taken: a later push_back could move them and
  // leave the earlier pointers dangling.
  for (const Caisse &c : kCaisses) {
    if (strcmp(c.regime, code) != 0) continue;
    extras.push_back(std::string(1, c.ville[0]) + c.ville);
    held |= caisse > 0 && strcmp(c.caisse, numero) == 0;
  }
  size_t e = 0;
  // The same filter over the same table keeps e in step, so each row gets the string made for it.
  for (const Caisse &c : kCaisses)
    if (strcmp(c.regime, code) == 0) kept.push_back({c.caisse, c.centre, extras[e++].c_str()});
  const int inconnue = caisse > 0 && caisse < 1000 && !held;
  std::string nomInconnue = std::string("?Caisse ") + numero;
  // The entry points into numero and nomInconnue, which must therefore live until Dezod_AddEntries
  // returns.
  if (inconnue) kept.push_back({numero, "", nomInconnue.c_str()});
  char key[32];
  // Entries are read only on the first call for a key, so an unlisted fund needs a key of its own:
  // "25/01/" is the plain list, "25/01/123" the list with fund 123 added.
  snprintf(key, sizeof key, "25/%s/%s", code, inconnue ? numero : "");
  return Dezod_AddEntries(combo, key, kept.data(), (int)kept.size());
}

int Dezod_TexteCaisse(HWND, const char *regime, const char *caisse, const char *centre, char *out, int size)
{
  if (!regime || !caisse || !out || size <= 0) return 0;
  const Caisse *c = FindCaisse(regime, caisse, centre);
  // An unknown centre falls back to the first row of its fund; an unknown fund still answers 0.
  if (!c && centre) c = FindCaisse(regime, caisse, NULL);
  if (!c) return 0;
  std::string text = std::string(c->nom) + "\r\n" + c->service + "\r\n" + c->rue + "\r\n" + c->codePostal + " " +
                     c->ville;
  // The text is cut at size bytes and gets no terminator, so the caller must use the returned
  // length.
  int n = (int)text.size() < size ? (int)text.size() : size;
  memcpy(out, text.data(), (size_t)n);
  return n;
}

int Dezod_FindOrganisme(HWND, int, const char *cle, int, const char *refAssureur, DezodOrganisme *out)
{
  static const char kVide[] = "";
  // These hold the two items after the return; the next successful call that fills an out rewrites
  // them, ending the earlier pointers.
  static std::string caisse, code;
  if (out) {
    // Cleared before the key is checked, so every failing return leaves empty texts and null
    // items.
    out->trouve = 0;
    out->count = 0;
    out->caisse = out->code = NULL;
    for (const char *&t : out->textes) t = kVide;
  }
  if (!cle || strlen(cle) < 3) return 0;
  // Skips the exoneration digit. Same reads two characters of the scheme, so the management code
  // that follows does not disturb the match.
  const Caisse *c = FindCaisse(cle + 1, NULL, refAssureur);
  if (!c) return 0;
  if (out) {
    out->trouve = 1;
    const char *textes[6] = {c->nom, c->service, c->rue, c->codePostal, c->ville, c->telephone};
    memcpy(out->textes, textes, sizeof textes);
    // A fund without centres still needs four digits in its label, hence "0000 Lorient".
    std::string label = std::string(c->centre[0] ? c->centre : "0000") + " " + c->ville;
    // Each length byte precedes its field: 3, "561", then 12, "0000 Lorient".
    caisse = std::string(1, (char)3) + c->caisse + (char)label.size() + label;
    // The key "00130" gives code 30; "00100", or a key shorter than five characters, gives 10.
    std::string gestion = strlen(cle) >= 5 && strncmp(cle + 3, "00", 2) != 0 ? std::string(cle + 3, 2) : "10";
    std::string libelle = "Code de gestion " + gestion;
    code = std::string(1, (char)2) + gestion + (char)libelle.size() + libelle;
    out->caisse = caisse.c_str();
    out->code = code.c_str();
    out->count = 8;
  }
  return 1;
}

int Dezod_CleAssureur(const char *centre, char *cle, int size)
{
  if (!centre || !cle || size < 5) return 0;
  std::string digits;
  for (const char *p = centre; *p; p++)
    if (*p >= '0' && *p <= '9') digits += *p;
  if (digits.empty()) return 0;
  // Keeps the last four digits: "017501" becomes "7501". Shorter texts are padded just below.
  if (digits.size() > 4) digits = digits.substr(digits.size() - 4);
  digits.insert(0, 4 - digits.size(), '0');
  int sum = 0;
  for (char d : digits) sum += d - '0';
  memcpy(cle, digits.data(), 4);
  // For "7501" the sum is 13, so the key is "75013"; "12" becomes "0012" and gives "00123".
  cle[4] = (char)('0' + sum % 10);
  // With size exactly 5 there is no room for a terminator, and the key is left without one.
  if (size > 5) cle[5] = 0;
  return 1;
}
