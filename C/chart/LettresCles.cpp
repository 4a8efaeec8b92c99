/* NGAP key-letter predicates. */
#include "C/chart/LettresCles.h"

#include <string.h>

/* The end of the letters: a zero or a blank. */
static int Fin(char c) { return c == 0 || c == ' '; }

// Only the prefix is compared, so longer letters such as "ZNX" pass for "ZN"; null answers 0.
static int Commence(const char *lettres, const char *debut)
{
  return lettres && strncmp(lettres, debut, strlen(debut)) == 0;
}

int IsLettreCleKouKC(const char *l)
{
  if (!l || l[0] != 'K') return 0;
  // The character after the K decides: "K " and "KC" pass, while "KFA" fails and stays with its
  // own predicate.
  return Fin(l[1]) || (l[1] == 'C' && Fin(l[2]));
}

int IsLettreCleK_SF_AM(const char *l)
{
  if (!l) return 0;
  if (IsLettreCleKouKC(l)) return 1;
  if (l[0] == 'S' && l[1] == 'F') return Fin(l[2]) || l[2] == 'I';
  // strchr also finds the closing zero of its string, so l[2] is tested first; otherwise "AM"
  // alone would be accepted.
  if (l[0] == 'A' && l[1] == 'M') return l[2] && strchr("EIOPY", l[2]) != NULL;
  return 0;
}

int IsLettreCleDeplacement(const char *l) { return l && l[0] == 'I' && l[1] && strchr("DFK", l[1]) != NULL; }
int IsLettreCleKFAouKFB(const char *l) { return Commence(l, "KFA") || Commence(l, "KFB"); }
int IsLettreClePRA(const char *l) { return Commence(l, "PRA"); }
int IsLettreCleZN(const char *l) { return Commence(l, "ZN"); }
int IsLettreCleTO(const char *l) { return Commence(l, "TO"); }
