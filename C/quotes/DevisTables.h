/* Record classes of the three quote files. Each names its file, record
 * length and key 0 once, in its static Spec:
 *
 * | class        | file          | record      | key 0                                   |
 * |--------------|---------------|-------------|-----------------------------------------|
 * | BtrDevis     | DEVIS.DAT     | 128         | practice, patient, quote, proposition,   |
 * | BtrDevis2    | DEVIS2.DAT    | 614         | date, line (the 16-byte DevisKey)        |
 * | BtrObsDevis  | OBSDEVIS.DAT  | 18 + text   |                                          |
 *
 * The quote number, the date and the line number are unsigned in the key,
 * so that (..., date -1, line -1) read with get-less-or-equal finds the last
 * line of a proposition. */
#ifndef QUOTES_DEVISTABLES_H
#define QUOTES_DEVISTABLES_H

#include "C/tables/TableIo.h"

class BtrDevis : public BtrBase { TALVO_TABLE_CLASS(BtrDevis); };
class BtrDevis2 : public BtrBase { TALVO_TABLE_CLASS(BtrDevis2); };
class BtrObsDevis : public BtrBase { TALVO_TABLE_CLASS(BtrObsDevis); };

#endif
