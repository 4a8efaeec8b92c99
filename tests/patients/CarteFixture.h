/* The card data of a new insured person, as the manager hands it over after
 * reading a health-insurance card: names, birth "yyyymmdd", quality "00",
 * AddIt and own payer set. Freed with delete. */
#ifndef TESTS_PATIENTS_CARTEFIXTURE_H
#define TESTS_PATIENTS_CARTEFIXTURE_H

#include <string.h>

#include "C/patients/CartePatient.h"

inline PATDATA *CarteNouveauPatient(const char *nom, const char *prenom, const char *naissance)
{
  PATDATA *carte = new PATDATA();
  memset(carte, 0, sizeof *carte);
  CLIENTW2 *c2 = (CLIENTW2 *)AgregatCarte(carte)->clients2;
  memset(c2->nom, ' ', sizeof c2->nom);
  memcpy(c2->nom, nom, strlen(nom));
  memset(c2->prenom, ' ', sizeof c2->prenom);
  memcpy(c2->prenom, prenom, strlen(prenom));
  memcpy(c2->naissance, naissance, 8);
  memcpy(c2->qualite, "00", 2);
  carte->champs.addIt = 1;
  carte->champs.propreAssure = 1;
  return carte;
}

#endif
