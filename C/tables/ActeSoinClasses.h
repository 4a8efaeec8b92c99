/* Record classes of the act and care tables. Each class names its file,
 * record length and keys once, in its static Spec; the objects are made with
 * a null owner, opened with Open(0, 1) and deleted to close.
 *
 * | class               | file          | record        | keys                                       |
 * |---------------------|---------------|---------------|--------------------------------------------|
 * | BtrSoin             | SOINS.DAT     | 104           | 0 patient+date (dup), 1 date+care number   |
 * | BtrSoin2            | SOINS2.DAT    | 430           | 0 date+care number                         |
 * | BtrObsSoin          | OBSSOINS.DAT  | 18 + text     | 0 patient (dup), 1 date+care number        |
 * | BtrActePara         | PARACT.DAT    | 256           | 0 practice+code, 1 practice+family (dup)   |
 * | BtrActeParact2      | PARACT2.DAT   | 319           | 0 practice+code                            |
 * | BtrObsActP          | OBSACTP.DAT   | 10 + text     | 0 practice+code                            |
 * | BtrCodeSS           | CODESECU.DAT  | 64            | 0 practice digits+code                     |
 * | BtrCodeTranspo      | CODESFD.DAT   | 227           | 0 record number, 1 practice digits+code    |
 * | BtrCodeTranspoCCAM  | CCAMCDTR.DAT  | 587           | 0 CCAM code (dup)                          |
 * | BtrFamAct           | FAMACTES.DAT  | 62            | 0 practice+family code                     |
 *
 * Care numbers are unsigned in the key, so that (date, 0xFFFFFFFF) read with
 * get-less-or-equal finds the last line of that date. */
#ifndef FRAME_TABLES_ACTESOINCLASSES_H
#define FRAME_TABLES_ACTESOINCLASSES_H

#include "C/tables/TableIo.h"

class BtrSoin : public BtrBase { TALVO_TABLE_CLASS(BtrSoin); };
class BtrSoin2 : public BtrBase { TALVO_TABLE_CLASS(BtrSoin2); };
class BtrObsSoin : public BtrBase { TALVO_TABLE_CLASS(BtrObsSoin); };
class BtrActePara : public BtrBase { TALVO_TABLE_CLASS(BtrActePara); };
class BtrActeParact2 : public BtrBase { TALVO_TABLE_CLASS(BtrActeParact2); };
class BtrObsActP : public BtrBase { TALVO_TABLE_CLASS(BtrObsActP); };
class BtrCodeSS : public BtrBase { TALVO_TABLE_CLASS(BtrCodeSS); };
class BtrCodeTranspo : public BtrBase { TALVO_TABLE_CLASS(BtrCodeTranspo); };
class BtrCodeTranspoCCAM : public BtrBase { TALVO_TABLE_CLASS(BtrCodeTranspoCCAM); };
class BtrFamAct : public BtrBase { TALVO_TABLE_CLASS(BtrFamAct); };

#endif
