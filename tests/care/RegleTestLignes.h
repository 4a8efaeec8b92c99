/* Care lines for the billing-rule tests. */
#ifndef TESTS_CARE_REGLETESTLIGNES_H
#define TESTS_CARE_REGLETESTLIGNES_H

#include <string.h>

#include "C/care/LigneHisto.h"

/* A performed history line of `date` with key letters and a CCAM code (either may be ""). */
inline LigneHisto LigneRegle(int32_t date, const char *lettres, const char *code, uint16_t flags2 = 0)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  l.soin.date = date;
  l.soin.numPatient = 77;
  l.soin.cabinet = 1;
  l.soin.type = SOIN_TYPE_REALISE;
  l.soin.colonne = 'S';
  l.soin.euro = 'O';
  memset(l.soin.lettreCle, ' ', sizeof l.soin.lettreCle);
  memcpy(l.soin.lettreCle, lettres, strlen(lettres));
  memset(l.soin.depassement, ' ', sizeof l.soin.depassement);
  memset(l.soin.impression, 'O', sizeof l.soin.impression);
  l.soin2.date = date;
  l.soin2.flags = flags2;
  memcpy(l.soin2.codeCCAM, code, strlen(code));
  l.soin2.activite = '1';
  l.soin2.phase = '0';
  return l;
}

#endif
