/* Comparison of the rights fields of two CLIENTW2 records. */
#include "C/patients/SaveClients2.h"

#include <string.h>

#include "C/patients/Clients2File.h"
#include "C/patients/PatientKeys.h"

// Decides whether two CLIENTW2 records carry the same rights, stopping at the first difference.
// Name fields go through MemesTextes, which ignores leading spaces; the other fields must match
// exactly.
static int MemesTextes(const char *a, const char *b, int width)
{
  int b1 = 0, b2 = 0;
  while (b1 < width && a[b1] == ' ') b1++;
  while (b2 < width && b[b2] == ' ') b2++;
  int la = LongueurChamp(a, width) - b1, lb = LongueurChamp(b, width) - b2;
  // The la <= 0 test keeps a negative length from memcmp, where it would become a huge size.
  return la == lb && (la <= 0 || memcmp(a + b1, b + b2, la) == 0);
}

int EgaliteDroitsClients2(const CLIENTW2 *s, const CLIENTW2 *g)
{
  if (!s || !g) return 0;
  if (s->rangNaissance != g->rangNaissance || memcmp(s->qualite, g->qualite, 2)) return 0;
  if (!MemesTextes(s->nom2, g->nom2, sizeof s->nom2)) return 0;
  if (memcmp(s->naissance, g->naissance, 8)) return 0;
  if (s->codeCaisse != g->codeCaisse || s->code368 != g->code368 || s->code370 != g->code370) return 0;
  if (s->code371 != g->code371 || s->code375 != g->code375) return 0;
  if (memcmp(s->zone658, g->zone658, 22)) return 0; /* the byte at 658 and the 21 from 659 */
  // Only g's regime opens this test, so swapping the arguments can change the answer.
  if (g->regime != 0 && !GetAmoModifFlag()) {
    if (s->regime != g->regime || memcmp(s->refAssureur, g->refAssureur, 4)) return 0;
  }
  return 1;
}
