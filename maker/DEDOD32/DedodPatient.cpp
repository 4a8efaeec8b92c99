/* The index entry conversion and the consistency check of a patient's records.
 * A CLIEINDX.DAT record has the layout of the in-memory entry. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

void Dedod_IndexRecordToEntry(const void *record, void *entry)
{
  if (record && entry && record != entry) memcpy(entry, record, DEDOD_INDEX_ENTRY_SIZE);
}

void Dedod_EntryToIndexRecord(const void *entry, void *record)
{
  if (record && entry && record != entry) memcpy(record, entry, DEDOD_INDEX_RECORD_SIZE);
}

/* Both parts start with the patient number; the pairing value sits at 756 in
 * an index entry and at 4 in a CLIENTW4 block. */
static int PartMatches(const void *part, long numero, uint16_t appariement, size_t pairingAt)
{
  int32_t n;
  uint16_t v;
  memcpy(&n, part, sizeof n);
  memcpy(&v, (const char *)part + pairingAt, sizeof v);
  return n == numero && v == appariement;
}

int CheckConsistency(HWND, long numero, uint16_t appariement, const void *entry, const void *,
                     const void *clientw4)
{
  if (numero <= 0 || (!entry && !clientw4)) return 0;
  /* 0xFFFF on an entry marks an index that could not be opened: never trusted. */
  if (entry && (!PartMatches(entry, numero, appariement, 756) || appariement == 0xFFFF)) return 0;
  if (clientw4 && !PartMatches(clientw4, numero, appariement, 4)) return 0;
  return 1;
}

int Dedod_CheckPatientIndex(HWND, int, int) { return 1; }
