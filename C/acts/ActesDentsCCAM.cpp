/* The teeth a CCAM code is allowed on, as the billing library gives them. */
#include "C/acts/ActesListe.h"

#include "maker/QXBTT32/QXBTT32.h"

void GetDentsActeCCAM(const char *codeCCAM, int32_t date, uint16_t *dents, int capacite, int *nb)
{
  *nb = 0;
  if (!codeCCAM || !dents || capacite <= 0) return;
  int n = 0;
  if (Qxbtt_DentsActeCCAM(codeCCAM, date, dents, capacite, &n) != 0) return;
  *nb = n < 0 ? 0 : n > capacite ? capacite : n;
}
