/* A quote line in memory and its DEVIS.DAT and DEVIS2.DAT records. */
#include <string.h>

#include "C/quotes/DevisFichiers.h"

void LigneDepuisDevis(const DevisRec *r, LigneDevis *l)
{
  memset(l, 0, sizeof *l);
  l->soin = r->soin;
  l->numLigne = r->key.numLigne;
  l->date = r->key.date;
  l->rembSecu = r->rembSecu;
  l->rembMut = r->rembMut;
  l->valide = r->soin.type == DEVIS_STATUT_VALIDE;
  l->calcule = 'N';
}

/* The figures from the printed document number to the cost mark lie in the
 * same order in the line and in the DEVIS2.DAT record. */
enum { FIGURES_LEN = offsetof(Devis2Rec, marqueCout) + 1 - offsetof(Devis2Rec, numDocument) };
static_assert(offsetof(LigneDevis, marqueCout) + 1 - offsetof(LigneDevis, numDocument) == FIGURES_LEN,
              "the line's figures are laid out as the record's");

void LigneDepuisDevis2(const Devis2Rec *r2, LigneDevis *l)
{
  l->soin2 = r2->soin2;
  l->soin3 = r2->soin3;
  memcpy(&l->numDocument, &r2->numDocument, FIGURES_LEN);
  l->calcule = r2->calcule;
}

void DevisDepuisLigne(const LigneDevis *l, const DevisKey *key, DevisRec *r)
{
  memset(r, 0, sizeof *r);
  r->key = *key;
  r->soin = l->soin;
  r->soin.cabinet = key->cabinet;
  r->soin.numPatient = key->numPatient;
  r->rembSecu = l->rembSecu;
  r->rembMut = l->rembMut;
}

void Devis2DepuisLigne(const LigneDevis *l, const DevisKey *key, Devis2Rec *r2)
{
  memset(r2, 0, sizeof *r2);
  r2->key = *key;
  memcpy(&r2->numDocument, &l->numDocument, FIGURES_LEN);
  r2->calcule = l->calcule;
  r2->soin3 = l->soin3;
  r2->soin2 = l->soin2;
}

DevisKey CleLigneDevis(const LigneDevis *l, int numDevis, int proposition)
{
  return CleDevis(l->soin.cabinet, l->soin.numPatient, numDevis, proposition, l->date, l->numLigne);
}
