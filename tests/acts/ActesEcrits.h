/* Fixture acts of the act catalogue's tests, written through the program's
 * own writer over the tables of ActeTablesTest. */
#ifndef TESTS_ACTS_ACTESECRITS_H
#define TESTS_ACTS_ACTESECRITS_H

#include <gtest/gtest.h>

#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"

/* One act of the current practice: code (6 characters; "\7" and 5 for a
 * group, whose sub-act codes are `sousActes` from offset 77), family (two
 * digits), label, amounts in euros; hidden with `cache`; a CCAM act with `ccam`. */
inline void EcritActeFixture(const char *code, const char *famille, const char *libelle, const char *sousActes = "",
                             int cache = 0, const char *ccam = "")
{
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, code, 6);
  memcpy(a->famille, famille, 2);
  memcpy(a->libelle, libelle, strlen(libelle));
  a->euro = 'O';
  if (cache) a->flagsDessin |= ACTE_CACHE;
  if (ccam[0]) {
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memset(a->codeCCAM, 0, sizeof a->codeCCAM);
    memcpy(a->codeCCAM, ccam, strlen(ccam));
  }
  if ((uint8_t)code[0] == ACTE_GROUPE_MARQUE) {
    memset((uint8_t *)a + 77, 0, 160);
    memcpy((uint8_t *)a + 77, sousActes, strlen(sousActes));
  }
  ASSERT_EQ(0, WriteActePara(code, 0)) << code;
}

/* One family of practice `cabinet` written as it stands (the table held
 * open here unless the test holds it). */
inline void EcritFamilleFixture(int cabinet, int code, const char *nom, int icone, int position)
{
  TableCodesTenue table(TABLE_FAMACTES);
  ASSERT_TRUE(table.Ok());
  FamActeRec *f = GetFamActeRecord();
  memset(f, 0, sizeof *f);
  f->cabinet = (int8_t)cabinet;
  f->code = (int8_t)code;
  memset(f->nom, ' ', sizeof f->nom);
  memcpy(f->nom, nom, strlen(nom));
  f->icone = (uint16_t)icone;
  f->position = (uint16_t)position;
  ASSERT_EQ(0, BtrFamActOperation(B_INSERT, NULL)) << nom;
}

#endif
