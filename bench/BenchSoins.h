/* What the care benchmarks share: the baseline every care figure is set
 * against, the engine reading one patient's lines plainly (SOINS.DAT by key
 * 0, each line's SOINS2.DAT and SOINS3.DAT reads), and the best of three
 * runs, the machine being shared. */
#ifndef BENCH_BENCHSOINS_H
#define BENCH_BENCHSOINS_H

#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "bench/BenchReport.h"
#include "maker/qxbtrcl/BtrBase.h"

/* Writes `total` lines into SOINS.DAT in one transaction: line i is cleared,
 * numbered i + 1 and filled by ligne(i, line); when detail(i, detail) answers
 * 1 for the cleared detail (date and number set), it goes to SOINS2.DAT. */
template <typename L, typename D> void RemplitSoinsBench(int total, L ligne, D detail)
{
  OpenBtrSoin();
  OpenBtrSoin2();
  BtrSoinOperation(B_BEGIN_TRANS, 0);
  soinW *s = GetSoinW();
  for (int i = 0; i < total; i++) {
    memset(s, 0, sizeof *s);
    s->numSoin = i + 1;
    ligne(i, s);
    BtrSoinOperation(B_INSERT, 0);
    soinW2 *d = GetSoinW2();
    memset(d, 0, sizeof *d);
    d->date = s->date;
    d->numSoin = s->numSoin;
    if (detail(i, d)) BtrSoin2Operation(B_INSERT, d->date, d->numSoin);
  }
  BtrSoinOperation(B_END_TRANS, 0);
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();
}

/* The same records read plainly, in one read transaction as the chart's
 * rebuild reads them: every line of `patient` in SOINS.DAT with its detail
 * and its SOINS3 record. *n the lines read; *ouverture (when given) the part
 * of the time the files took to open (SOINS3.DAT opens at its first read). */
inline double LectureSimpleSoins(int32_t patient, int *n, double *ouverture = NULL)
{
  double t0 = BenchNowMs();
  OpenBtrSoin();
  OpenBtrSoin2();
  char *cle = GetSoinKey();
  memset(cle, 0, BTR_KEYBUF_SIZE);
  memcpy(cle, &patient, 4);
  *n = 0;
  BtrReadHold held;
  BtrSoin3::BeginReads();
  Soin3 s3;
  BtrSoin3::SmartGetSoin3(0, 0, &s3);
  if (ouverture) *ouverture = BenchNowMs() - t0;
  int st = BtrSoinOperation(B_GET_GE, 0);
  while (st == B_OK && GetSoinW()->numPatient == patient) {
    soinW2 d;
    ReadSoin2(GetSoinW()->numSoin, GetSoinW()->date, 0, &d);
    BtrSoin3::SmartGetSoin3(GetSoinW()->date, GetSoinW()->numSoin, &s3);
    (*n)++;
    st = BtrSoinOperation(B_GET_NEXT, 0);
  }
  BtrSoin3::EndReads();
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();
  return BenchNowMs() - t0;
}

#endif
