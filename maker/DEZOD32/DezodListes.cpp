/* The library's fixed lists: schemes, qualities, rights and exoneration
 * codes, management codes, work-accident kinds, and the lists of the
 * practice sheet and the act editor. */
#include "maker/DEZOD32/DEZOD32.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

// Holds the library's fixed lists as constant tables and adds them to combos through
// Dezod_AddEntries. Lists that take no argument pass their whole table under a constant key. Those
// chosen by scheme, group or class go through AddFiltered, which copies the matching entries and
// passes a key built from the arguments. Since the entries of a key are read only on its first
// call, a key must carry every argument that changes the selection.
#define COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

namespace {

// In the third field the first letter is the flag and the text starts after it: "GGénéral" is flag
// G and "Général". Codes 07 and 09 are absent, so a position does not give the code: "08" is item
// 6.
const DezodEntry kRegimes[] = {
    {"01", "Régime général", "GGénéral"},
    {"02", "Régime agricole", "AAgricole"},
    {"03", "Travailleurs indépendants", "IIndépendants"},
    {"04", "SNCF", "SSNCF"},
    {"05", "RATP", "RRATP"},
    {"06", "Marins", "MMarins"},
    {"08", "Mines", "MMines"},
    {"10", "Clercs et employés de notaire", "CNotaires"},
};

// Flags repeat here (five entries carry C), so only the code identifies a quality.
const DezodEntry kQualites[] = {
    {"00", "Assuré", "AAssuré"},
    {"01", "Ascendant, descendant, collatéral", "AAscendant"},
    {"02", "Conjoint", "CConjoint"},
    {"03", "Conjoint divorcé", "CDivorcé"},
    {"04", "Concubin", "CConcubin"},
    {"05", "Conjoint séparé", "CSéparé"},
    {"06", "Enfant", "EEnfant"},
    {"08", "Conjoint veuf", "CVeuf"},
    {"09", "Autre ayant droit", "AAutre"},
};

// Codes equal positions, and the header promises that item 3 means no rights; a new entry belongs
// at the end.
const DezodEntry kCodesDroits[] = {
    {"0", "Droits ouverts", "OOuverts"},
    {"1", "Droits à vérifier", "VVérifier"},
    {"2", "Droits restreints", "RRestreints"},
    {"3", "Sans droits", "SSans"},
    {"4", "Droits suspendus", "SSuspendus"},
};

// The order is part of the contract: item n must be digit n, so reordering or inserting would
// change what a selected position means.
const DezodEntry kExonerations[] = {
    {"0", "Pas d'exonération", "NNon"},
    {"1", "Soins particuliers exonérés", "SSoins"},
    {"2", "Maternité", "MMaternité"},
    {"3", "Affection de longue durée", "AALD"},
    {"4", "Affection hors liste", "AHors liste"},
    {"5", "Invalidité", "IInvalidité"},
    {"6", "Accident du travail", "AAccident"},
};

const DezodEntry kAccidentsTravail[] = {
    {"00", "Aucun", "AAucun"},
    {"11", "Accident du travail", "AAccident"},
    {"12", "Accident de trajet", "TTrajet"},
    {"13", "Maladie professionnelle", "MMaladie"},
    {"14", "Rechute", "RRechute"},
    {"41", "Accident causé par un tiers", "TTiers"},
};

// Not sorted by code: "18" comes last, so find an entry by comparing codes.
const DezodEntry kSpecialites[] = {
    {"19", "Chirurgien-dentiste", "DDentiste"},
    {"36", "Spécialiste en orthopédie dento-faciale", "OODF"},
    {"53", "Spécialiste en chirurgie orale", "CChirurgie orale"},
    {"54", "Spécialiste en médecine bucco-dentaire", "MMédecine bucco-dentaire"},
    {"18", "Stomatologue", "SStomatologie"},
};

const DezodEntry kConventions[] = {
    {"0", "Non conventionné", "NNon"},
    {"1", "Conventionné", "CConventionné"},
    {"2", "Conventionné avec dépassement permanent", "DDépassement"},
};

// Codes start at 1 while positions start at 0: "2" is item 1.
const DezodEntry kZones[] = {
    {"1", "Plaine", "PPlaine"},
    {"2", "Montagne", "MMontagne"},
    {"3", "Déplacement à pied ou à ski", "SSki"},
};

const DezodEntry kModesExercice[] = {
    {"0", "Libéral", "LLibéral"},
    {"1", "Salarié", "SSalarié"},
    {"2", "Bénévole", "BBénévole"},
    {"3", "Remplaçant", "RRemplaçant"},
};

const DezodEntry kJustificatifs[] = {
    {"01", "Soins en rapport avec une affection de longue durée", "AALD"},
    {"02", "Soins liés à la maternité", "MMaternité"},
    {"03", "Accident du travail", "AAccident"},
    {"04", "Examen de prévention bucco-dentaire", "PPrévention"},
    {"05", "Soins urgents", "UUrgence"},
};

// The flag need not be the initial of the text: "FSage-femme" is flag F followed by "Sage-femme".
const DezodEntry kTypesPrescripteur[] = {
    {"1", "Médecin traitant", "TTraitant"},
    {"2", "Médecin spécialiste", "SSpécialiste"},
    {"3", "Chirurgien-dentiste", "DDentiste"},
    {"4", "Sage-femme", "FSage-femme"},
    {"5", "Autre prescripteur", "AAutre"},
};

const DezodEntry kNaturesAssurance[] = {
    {"AS", "Assurance maladie", "MMaladie"},
    {"AT", "Accident du travail", "AAccident"},
    {"MA", "Maternité", "MMaternité"},
    {"SM", "Soins médicaux gratuits", "GGratuits"},
};

/* Management codes: the scheme, the exonerations they apply to, the item. */
struct CodeGestion {
  int regime;
  // A set of digits written as text: "34" applies to exonerations 3 and 4.
  const char *exonerations;
  DezodEntry entry;
};
// Scheme 1 with digit 0 selects 10, 30 and 50; with digit 3 it selects 10 and 41. The same code
// recurs under several schemes, so it has a meaning only together with its scheme. A scheme
// without rows here gives an empty selection.
const CodeGestion kCodesGestion[] = {
    {1, "0123456", {"10", "Assurés et ayants droit du régime général hors situations particulières", "AAssurés"}},
    {1, "0", {"30", "Pensionnés et retraités du régime général, sans exonération particulière", "PPensionnés"}},
    {1, "0", {"50", "Étudiants affiliés au régime général pour la durée de leurs études", "EÉtudiants"}},
    {1, "34", {"41", "Assurés pris en charge à cent pour cent au titre d'une affection de longue durée", "AALD"}},
    {1, "6", {"61", "Victimes d'un accident du travail ou d'une maladie professionnelle reconnue", "VVictimes"}},
    {2, "0123456", {"10", "Salariés et exploitants agricoles et leurs ayants droit", "SSalariés"}},
    {2, "34", {"41", "Assurés agricoles pris en charge au titre d'une affection de longue durée", "AALD"}},
    {3, "0123456", {"10", "Travailleurs indépendants et leurs ayants droit", "IIndépendants"}},
};

/* Expense qualifiers: group 1 NGAP, 2 CCAM; the class; the item. */
struct Qualificatif {
  int numero;
  // Compared with the first character of the caller's code. It is kept apart from the entry's own
  // code, which can be longer, as in class D with code "DA".
  char classe;
  DezodEntry entry;
};
const Qualificatif kQualificatifs[] = {
    {1, 'D', {"D", "Dépassement à la demande du patient", "DDemande"}},
    {1, 'E', {"E", "Exigence particulière du patient", "EExigence"}},
    {1, 'N', {"N", "Acte non remboursable", "NNon remboursable"}},
    {2, 'D', {"DA", "Dépassement autorisé par la convention", "DAutorisé"}},
    {2, 'E', {"E", "Exigence particulière du patient", "EExigence"}},
    {2, 'N', {"N", "Acte non remboursable", "NNon remboursable"}},
    {2, 'G', {"G", "Acte gratuit", "GGratuit"}},
};

struct Motif {
  char classe;
  DezodEntry entry;
};
// Class H covers two grounds, so a caller passing "HN" gets both HN and HP: only the first
// character selects.
const Motif kMotifs[] = {
    {'E', {"ES", "Acte à visée esthétique", "EEsthétique"}},
    {'H', {"HN", "Acte hors nomenclature", "HHors nomenclature"}},
    {'H', {"HP", "Prothèse hors panier", "PHors panier"}},
    {'D', {"DE", "Demande d'entente préalable refusée", "DEntente"}},
};

/* The class asked for: 0 means every class. */
char Classe(const char *code) { return code && code[0] && code[0] != ' ' ? code[0] : 0; }

/* Adds the entries kept by `keep` as the pool `key`. */
template <typename T, typename Keep>
int AddFiltered(HWND combo, const std::string &key, const T *table, int count, Keep keep)
{
  // Table order is kept. Only the pointers are copied, which is enough because the texts are
  // literals; the vector itself lasts until Dezod_AddEntries has returned.
  std::vector<DezodEntry> kept;
  for (int i = 0; i < count; i++)
    if (keep(table[i])) kept.push_back(table[i].entry);
  return Dezod_AddEntries(combo, key.c_str(), kept.data(), (int)kept.size());
}

}  // namespace

int Dezod_FillCodesGestion(HWND combo, int regime, const char *text)
{
  // Besides giving the default, this keeps a NUL out of exo: strchr also finds the terminator, so
  // a zero character would match every set of digits.
  char exo = text && text[0] >= '0' && text[0] <= '6' ? text[0] : '0';
  char key[32];
  // Scheme 1 and digit 3 give "2/1/3". The normalised digit is used, so a null text and "0" share
  // one pool.
  snprintf(key, sizeof key, "2/%d/%c", regime, exo);
  return AddFiltered(combo, key, kCodesGestion, COUNT(kCodesGestion), [&](const CodeGestion &c) {
    return c.regime == regime && strchr(c.exonerations, exo) != NULL;
  });
}

// The constant keys of these fills must stay distinct: a table passed under a key already in use
// would show the list first built for it. COUNT works on the arrays themselves, not on a pointer
// to their entries.
int Dezod_FillRegimes(HWND combo) { return Dezod_AddEntries(combo, "23", kRegimes, COUNT(kRegimes)); }
int Dezod_FillQualites(HWND combo) { return Dezod_AddEntries(combo, "27", kQualites, COUNT(kQualites)); }
int Dezod_FillCodesDroits(HWND combo) { return Dezod_AddEntries(combo, "29", kCodesDroits, COUNT(kCodesDroits)); }
int Dezod_FillExonerations(HWND combo)
{
  return Dezod_AddEntries(combo, "36", kExonerations, COUNT(kExonerations));
}
int Dezod_FillAccidentsTravail(HWND combo)
{
  return Dezod_AddEntries(combo, "40", kAccidentsTravail, COUNT(kAccidentsTravail));
}
int Dezod_FillSpecialites(HWND combo) { return Dezod_AddEntries(combo, "53", kSpecialites, COUNT(kSpecialites)); }
int Dezod_FillConventions(HWND combo) { return Dezod_AddEntries(combo, "47", kConventions, COUNT(kConventions)); }
int Dezod_FillZonesTarifaires(HWND combo) { return Dezod_AddEntries(combo, "48", kZones, COUNT(kZones)); }
int Dezod_FillModesExercice(HWND combo)
{
  return Dezod_AddEntries(combo, "51", kModesExercice, COUNT(kModesExercice));
}
int Dezod_FillJustificatifs(HWND combo)
{
  return Dezod_AddEntries(combo, "52", kJustificatifs, COUNT(kJustificatifs));
}
int Dezod_FillTypesPrescripteur(HWND combo)
{
  return Dezod_AddEntries(combo, "55", kTypesPrescripteur, COUNT(kTypesPrescripteur));
}
int Dezod_FillNaturesAssurance(HWND combo)
{
  return Dezod_AddEntries(combo, "54", kNaturesAssurance, COUNT(kNaturesAssurance));
}

int Dezod_FillQualificatifs(HWND combo, int numero, const char *code)
{
  const char classe = Classe(code);
  char key[32];
  // The class is written as a number, because a zero character printed with %c would end the key
  // early. Group 1 gives "31/1/0" for every class and "31/1/68" for D.
  snprintf(key, sizeof key, "31/%d/%d", numero, classe);
  return AddFiltered(combo, key, kQualificatifs, COUNT(kQualificatifs), [&](const Qualificatif &q) {
    // Letters are compared exactly, so a lower-case class selects nothing, as does a group other
    // than 1 or 2.
    return q.numero == numero && (!classe || q.classe == classe);
  });
}

int Dezod_FillMotifsNonRembourses(HWND combo, const char *code)
{
  const char classe = Classe(code);
  char key[32];
  // All grounds use "50/0" and class H uses "50/72", so the full list and a filtered one never
  // share a pool.
  snprintf(key, sizeof key, "50/%d", classe);
  return AddFiltered(combo, key, kMotifs, COUNT(kMotifs),
                     [&](const Motif &m) { return !classe || m.classe == classe; });
}
