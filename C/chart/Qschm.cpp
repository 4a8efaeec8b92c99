/* The walk along an arch with the drawing library's next-tooth entry. */
#include "C/chart/Qschm.h"

#include "C/chart/EtatSchema.h"

int QschmWalkArch(int de, int a, void (*fn)(int q, int t, void *ctx), void *ctx)
{
  int n = 0, courant = de;
  for (int pas = 0; pas < 40; pas++) {
    int q, t, l;
    if (pas > 0) {
      if (courant == a) break;
      int suivant = QschmDentSuivante(courant, a);
      if (suivant == 0 || suivant == courant) break;
      courant = suivant;
    }
    if (DecodeNumDent(courant, &q, &t, &l)) {
      fn(q, t, ctx);
      n++;
    }
  }
  return n;
}
