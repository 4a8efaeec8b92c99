/* SOINS3.DAT, the tooth and graphic data of care lines (Soin3, key 0 = date
 * and care number), reached only through the static operations of BtrSoin3;
 * each opens its own table object and closes it before it returns.
 * Answers: 1 success / found, 0 otherwise (a missing record included);
 * table failures are logged, never shown: they must not stop a care change. */
#ifndef CARE_BTRSOIN3_H
#define CARE_BTRSOIN3_H

#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/tables/TableIo.h"

class BtrSoin3 : public BtrBase {
  TALVO_TABLE_CLASS(BtrSoin3);

  /* Stores the record under its key: inserted, or replacing the stored one. */
  static int SmartAdd(const Soin3 *rec);
  static int SmartGetSoin3(int32_t date, int32_t numSoin, Soin3 *out);
  static int SmartChangeKeys(int32_t oldDate, int32_t oldNum, int32_t newDate, int32_t newNum);
  static int SmartChangeNumSoin(int32_t date, int32_t oldNum, int32_t newNum);
  /* Rewrites the per-position graphic bytes (12..43) of the stored record. */
  static int SmartChangeCodeGraphique(int32_t date, int32_t numSoin, const Soin3 *rec);
  static int SmartDelete(int32_t date, int32_t numSoin);
  /* Status of the last operation above (666: the table did not open). */
  static int DernierStatut();

  /* A run of reads: between BeginReads and EndReads, SmartGetSoin3
   * reads through one table object instead of opening its own each time
   * (the chart's rebuild reads one record per care line). Nested runs
   * count; the other operations keep their own objects. */
  static void BeginReads();
  static void EndReads();
};

#endif
