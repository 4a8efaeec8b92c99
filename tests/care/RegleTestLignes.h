/* Care lines for the billing-rule tests. */
#ifndef TESTS_CARE_REGLETESTLIGNES_H
#define TESTS_CARE_REGLETESTLIGNES_H

#include <string.h>

#include "C/care/LigneHisto.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"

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

/* Inserts a CODESECU.DAT record of practice 1 (the table must be reachable):
 * one value for every date, in euros ('O') or francs ('N'). 1 when written. */
inline int InsereCodeSecu(const char *lettres, int32_t valeur, char devise = 'O')
{
  CodeSecuRec c;
  memset(&c, 0, sizeof c);
  memcpy(c.cabinet, "01", 2);
  memset(c.code, ' ', sizeof c.code);
  memcpy(c.code, lettres, strlen(lettres));
  c.montant[0] = valeur;
  memset(c.devise, devise, sizeof c.devise);
  if (!OpenBtrCodeSS()) return 0;
  *GetCodeSSRecord() = c;
  return BtrCodeSSOperation(B_INSERT, NULL) == 0;
}

#endif
