/* The complementary-insurance organisations known to the rights library. */
#include "maker/DEDOD32/DEDOD32.h"

#include "maker/DEZOD32/DEZOD32.h"

/* In the order of their names; the flag letter is the name's first letter. */
static const DezodEntry kOrganismes[] = {
    {"88000312", "Caisse mutuelle des cheminots", "CCheminots"},
    {"88000105", "Mutuelle alpine de santé", "MAlpine"},
    {"88000204", "Mutuelle des enseignants", "MEnseignants"},
    {"88000410", "Mutuelle du littoral", "MLittoral"},
    {"88000517", "Prévoyance des commerçants", "PCommerçants"},
    {"88000620", "Union mutualiste du Centre", "UCentre"},
};

int Dedod_FillOrganismesComplementaires(HWND combo)
{
  return Dezod_AddEntries(combo, "dedod/124", kOrganismes, (int)(sizeof kOrganismes / sizeof kOrganismes[0]));
}
