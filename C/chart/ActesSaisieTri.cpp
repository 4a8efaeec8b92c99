/* The order of the act-entry pane's list. */
#include "C/chart/ActesSaisie.h"

#include <ctype.h>
#include <string.h>

namespace {

/* The key of an item: its code (5 characters after a group marker when
 * `cinq`, else 6) or its label, upper-cased, in a zeroed buffer. */
void Cle(const ItemActe *it, int parCode, int cinq, unsigned char out[24])
{
  memset(out, 0, 24);
  if (parCode) {
    const int groupe = (uint8_t)it->code[0] == ACTE_CODE_GROUPE;
    memcpy(out, it->code + (groupe ? 1 : 0), cinq ? 5 : 6);
  } else {
    memcpy(out, it->libelle, sizeof it->libelle);
  }
  for (int i = 0; i < 24; i++) out[i] = (unsigned char)toupper(out[i]);
}

}  // namespace

int CompareItemsActe(const ItemActe *a, const ItemActe *b, int parCode, int parPosition)
{
  if (parPosition && a->position && b->position && a->position != b->position)
    return a->position < b->position ? -1 : 1;
  const int cinq = (uint8_t)a->code[0] == ACTE_CODE_GROUPE || (uint8_t)b->code[0] == ACTE_CODE_GROUPE;
  unsigned char ka[24], kb[24];
  Cle(a, parCode, cinq, ka);
  Cle(b, parCode, cinq, kb);
  const int r = memcmp(ka, kb, sizeof ka);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}
