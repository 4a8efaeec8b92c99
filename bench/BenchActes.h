/* The act catalogue the act-list benchmarks fill and scan: ACTES acts of
 * practice 1 spread over FAMILLES families, the first CCAM of them coded
 * with codes of the reference tables, one in fifty hidden from the lists,
 * each completed by the benchmark's own fields; and the plain scan of the
 * practice's acts by key 1 that is their baseline. */
#ifndef BENCH_BENCHACTES_H
#define BENCH_BENCHACTES_H

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/tables/ActeSoinTables.h"
#include "bench/BenchReport.h"

namespace bench_actes {

const int ACTES = 1500, CCAM = 1000, FAMILLES = 40;

/* CCAM codes of the reference tables, with and without tooth rules. */
const char *const kCodes[] = {"HBQK389", "HBQK191", "HBMD053", "HBMD049", "HBMD058", "HBFD008", "HBFD006",
                              "HBLD038", "HBLD634", "HBLD073", "HBLD350", "HBGD036", "HBJD001", "HBBD005",
                              "HBLD090", "HBQK002", "HBFD019", "HBLD158"};
const char *const kLibelles[] = {"Couronne", "Soin", "Radio", "Extraction", "Detartrage", "Inlay", "Bridge",
                                 "Pulpectomie"};

/* Writes the catalogue in one transaction; codes are `lettre` and five
 * digits; `complete` sets the benchmark's own fields of act i. */
template <typename Complete>
void RemplitCatalogue(char lettre, Complete complete)
{
  OpenBtrActePara();
  BtrActeParaOperation(B_BEGIN_TRANS, 0);
  NactePara *a = GetNactePara();
  for (int i = 0; i < ACTES; i++) {
    InitNactePara(a);
    char code[8];
    snprintf(code, sizeof code, "%c%05d", lettre, i);
    memcpy(a->code, code, 6);
    char famille[3];
    snprintf(famille, sizeof famille, "%02d", 1 + i % FAMILLES);
    memcpy(a->famille, famille, 2);
    a->cabinet = 1;
    char libelle[32];
    snprintf(libelle, sizeof libelle, "%s %04d", kLibelles[i % 8], i);
    memset(a->libelle, ' ', sizeof a->libelle);
    memcpy(a->libelle, libelle, strlen(libelle));
    if (i < CCAM) {
      a->marqueCCAM = ACTE_MARQUE_CCAM;
      memset(a->codeCCAM, 0, sizeof a->codeCCAM);
      memcpy(a->codeCCAM, kCodes[i % (sizeof kCodes / sizeof kCodes[0])], 7);
    }
    if (i % 50 == 0) a->flagsDessin |= ACTE_CACHE;
    complete(a, i);
    ActeParaKey *k = GetActeParaKey();
    memset(k, 0, sizeof *k);
    k->cabinet = 1;
    memcpy(k->code, a->code, 6);
    BtrActeParaOperation(B_INSERT, 0);
  }
  BtrActeParaOperation(B_END_TRANS, 0);
  BtrActeParaOperation(B_CLOSE, 0);
}

/* The plain scan: the practice's acts by key 1; the time in ms, the count in *n. */
inline double ParcoursCatalogue(int *n)
{
  const double t0 = BenchNowMs();
  *n = 0;
  if (!OpenBtrActePara()) return 0;
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = 1;
  memcpy(k->code, "00", 2);
  for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK && GetNactePara()->cabinet == 1;
       st = BtrActeParaOperation(B_GET_NEXT, 1))
    (*n)++;
  BtrActeParaOperation(B_CLOSE, 0);
  return BenchNowMs() - t0;
}

}  // namespace bench_actes

#endif
