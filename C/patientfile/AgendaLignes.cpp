/* The day strip's row layout: the rows of each half (appointments of the
 * chair shown and the free spans between them) on a time scale, and their
 * places in pixels, every row at least about a row unit high. */
#include "C/patientfile/AgendaJour.h"

#include <string.h>

#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

int Debut(const AgendaRdv &r)
{
  const int m = Zeruda_HeureEnMinutes(r.heure);
  return m < 0 ? 0 : m;
}

/* Appends the row [debut, fin] of appointment `rdv` (-1: free); the rows
 * stay contiguous: a row starts where the previous one ended. */
void Ajoute(AgendaDemiJour *d, int fin, int rdv)
{
  if (d->n >= AGENDA_LIGNES_MAX) return;
  const int debut = d->t[d->n];
  d->rdv[d->n] = (int16_t)rdv;
  d->n++;
  d->t[d->n] = (int16_t)(fin > debut ? fin : debut);
}

void Commence(AgendaDemiJour *d, int debut)
{
  d->n = 0;
  d->t[0] = (int16_t)debut;
}

/* An appointment from `debut`, with a free row before it when there is a gap. */
void AjouteRdv(AgendaDemiJour *d, const AgendaRdv &r, int index)
{
  const int s = Debut(r);
  if (s > d->t[d->n]) Ajoute(d, s, -1);
  Ajoute(d, s + r.duree, index);
}

void Termine(AgendaDemiJour *d, int fermeture)
{
  if (d->t[d->n] < fermeture) Ajoute(d, fermeture, -1);
}

/* The pixel boundaries of one half: lengths in proportion to the minutes,
 * a short row counted at the length h + 2 pixels stand for. */
void Place(AgendaDemiJour *d, int hauteur, int h)
{
  int utile = hauteur - 2 * h;
  if (utile < 1) utile = 1;
  double reel[AGENDA_LIGNES_MAX], l[AGENDA_LIGNES_MAX];
  for (int k = 0; k < d->n; k++) l[k] = reel[k] = d->t[k + 1] - d->t[k];
  for (int passe = 1; passe <= 7; passe++) {
    double total = 0;
    for (int k = 0; k < d->n; k++) total += l[k];
    if (total <= 0) break;
    const double court = total * (h + 2) / utile;
    /* The third pass starts again from the real times with the minimum
     * the raised rows gave; the later ones raise appointments only. */
    if (passe == 3) memcpy(l, reel, sizeof(double) * d->n);
    int change = 0;
    for (int k = 0; k < d->n; k++) {
      if ((passe <= 3 || d->rdv[k] >= 0) && l[k] < court) {
        l[k] = court;
        change = 1;
      }
    }
    if (!change && passe != 3) break;
  }
  double total = 0;
  for (int k = 0; k < d->n; k++) total += l[k];
  d->y[0] = (int16_t)h;
  double cumul = 0;
  for (int k = 0; k < d->n; k++) {
    cumul += l[k];
    d->y[k + 1] = (int16_t)(h + (total > 0 ? (int)(cumul * utile / total + 0.5) : 0));
  }
}
}  // namespace

void CalculeLignesAgenda(const AgendaJour *jour, const AgendaGeometrie *g, AgendaLignes *out)
{
  memset(out, 0, sizeof *out);
  for (int k = 0; k <= AGENDA_LIGNES_MAX; k++) out->matin.rdv[k] = out->aprem.rdv[k] = -1;
  const int n = jour ? jour->nombre : 0;
  int amOuvre = g->horaires[0], amFerme = g->horaires[1], pmOuvre = g->horaires[2], pmFerme = g->horaires[3];

  /* The chair's appointments, in their stored order (by time). */
  int liste[AGENDA_RDV_MAX], c = 0;
  for (int i = 0; i < n && i < AGENDA_RDV_MAX; i++)
    if (jour->rdv[i].fauteuil == g->fauteuil) liste[c++] = i;

  int debut = amOuvre;
  if (c > 0 && Debut(jour->rdv[liste[0]]) < amOuvre && Debut(jour->rdv[liste[0]]) < pmOuvre)
    debut = Debut(jour->rdv[liste[0]]);
  AgendaDemiJour *m = &out->matin;
  Commence(m, debut);
  int k = 0, dernier = -1, finDernier = 0;
  for (; k < c; k++) {
    const AgendaRdv &r = jour->rdv[liste[k]];
    const int s = Debut(r);
    if (s >= pmOuvre) break;
    if (g->rdvMidiPM && s > amFerme) {
      pmOuvre = s;
      break;
    }
    AjouteRdv(m, r, liste[k]);
    dernier = liste[k];
    finDernier = s + r.duree;
  }
  Termine(m, amFerme);

  AgendaDemiJour *a = &out->aprem;
  Commence(a, pmOuvre);
  if (dernier >= 0 && finDernier > pmOuvre) Ajoute(a, finDernier, dernier);
  for (; k < c; k++) AjouteRdv(a, jour->rdv[liste[k]], liste[k]);
  Termine(a, pmFerme);

  Place(m, g->hauteur, g->h);
  Place(a, g->hauteur, g->h);
}
