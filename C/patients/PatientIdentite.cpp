/* The pairing of a patient's record and index entry, and the names that
 * follow from it. */
#include "C/patients/PatientIdentite.h"

#include "maker/DEDOD32/DEDOD32.h"

int EntreeAccordeeAuDossier(HWND owner, const CLIENTW *c, const tag_clie3Indx *e)
{
  return c && e && CheckConsistency(owner, c->numero, c->appariement, e, NULL, NULL) != 0;
}

NomsPatient ChoisitNomsPatient(HWND owner, const CLIENTW *c, const tag_clie3Indx *e)
{
  if (EntreeAccordeeAuDossier(owner, c, e)) return {e->nom, e->prenom, (int)sizeof e->nom, 1};
  return {c->nom, c->prenom, (int)sizeof c->nom, 0};
}
