/* The totals of a proposition's lines, in two currencies kept apart, and
 * the amounts its window shows (see DevisMontants.h). */
#include <string.h>

#include "C/tables/EuroConversion.h"
#include "C/quotes/DevisMontants.h"

namespace {

// Adds up the lines of a proposition per currency, index 1 for lines marked in euros and 0 for the
// others, and counts the acts by code on the way. Ceiling, net and remainder are worked out within
// each currency; the two sums are converted and joined only afterwards. Lines flagged out of the
// calculation or with the status DEVIS_STATUT_REPRISE enter neither the amounts nor the codes.
int LigneComptee(const LigneDevis &l)
{
  return !(l.soin.flags & DEVIS_FLAG_HORS_CALCUL) && l.soin.type != DEVIS_STATUT_REPRISE;
}

void AjouteCode(TotauxProposition *t, const LigneDevis &l)
{
  CodeResume c;
  // The copies below add no terminator, so strcmp relies on these zeros.
  memset(&c, 0, sizeof c);
  c.ccam = (l.soin2.flags & SOIN2_FLAG_CCAM) != 0;
  if (c.ccam) memcpy(c.code, l.soin2.codeCCAM, 7);
  else memcpy(c.code, l.soin.lettreCle, 5);
  for (int i = 0; i < t->nbCodes; i++)
    if (t->codes[i].ccam == c.ccam && !strcmp(t->codes[i].code, c.code)) {
      // CCAM codes count lines, the others add coefficients: two lines of 5 and 7 give 12.
      t->codes[i].valeur += c.ccam ? 1 : l.soin.coef;
      return;
    }
  // When the table is full a new code is dropped; the amounts still include its line.
  if (t->nbCodes >= DEVIS_NB_CODES) return;
  c.valeur = c.ccam ? 1 : l.soin.coef;
  t->codes[t->nbCodes++] = c;
}

/* The sum of both currencies in the shown one. */
int32_t Affiche(const int32_t v[2], int enEuros)
{
  return enEuros ? ConvertitFrancsEnEuros(v[0]) + v[1] : ConvertitEurosEnFrancs(v[1]) + v[0];
}

}  // namespace

void CalculeTotauxProposition(const LigneDevis *lignes, int n, int plafondTotal, int enEuros, TotauxProposition *t)
{
  memset(t, 0, sizeof *t);
  for (int i = 0; i < n; i++) {
    const LigneDevis &l = lignes[i];
    if (!LigneComptee(l)) continue;
    int c = l.soin.euro == 'O';
    t->honoraires[c] += HonoraireLigne(&l.soin);
    int nonRemboursable = !memcmp(l.soin.depassement, "NR", 2) || (l.soin2.octet74 & 0x20);
    if (nonRemboursable) {
      t->secu[c] += l.fixeSecu;
      t->mut[c] += l.fixeMut;
    } else {
      t->secu[c] += l.rembSecu;
      t->mut[c] += l.rembMut;
      t->bases[c] += (l.soin2.flags & SOIN2_FLAG_CCAM) ? l.soin2.prixUnitaire : l.soin.duree;
    }
    t->acomptes[c] += l.acompte;
    AjouteCode(t, l);
  }
  for (int c = 0; c < 2; c++) {
    // With fees of 100, secu 70 and mut 50, mut is cut to 30; were secu 110, it would be -10 and
    // becomes 0.
    if (plafondTotal && t->mut[c] + t->secu[c] > t->honoraires[c]) {
      t->mut[c] = t->honoraires[c] - t->secu[c];
      if (t->mut[c] < 0) t->mut[c] = 0;
    }
    t->honorairesNets[c] = t->honoraires[c] - t->acomptes[c];
    t->restes[c] = t->honorairesNets[c] - t->mut[c] - t->secu[c];
    if (t->restes[c] < 0) t->restes[c] = 0;
  }
  t->aHonoraires = Affiche(t->honoraires, enEuros);
  t->aBases = Affiche(t->bases, enEuros);
  t->aSecu = Affiche(t->secu, enEuros);
  t->aMut = Affiche(t->mut, enEuros);
  t->aAcomptes = Affiche(t->acomptes, enEuros);
  t->aRestes = Affiche(t->restes, enEuros);
  t->aNets = Affiche(t->honorairesNets, enEuros);
  t->aNetsAutre = enEuros ? ConvertitEurosEnFrancs(t->aNets) : ConvertitFrancsEnEuros(t->aNets);
}
