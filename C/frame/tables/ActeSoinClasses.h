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

#include "maker/qxbtrcl/BtrBase.h"

#define TALVO_BTR_CLASS(name)                                  \
  class name : public BtrBase {                                \
  public:                                                      \
    explicit name(HWND owner) : BtrBase(owner, &Spec) {}       \
    ~name() override {}                                        \
    static const BtrFileSpec Spec;                             \
  }

TALVO_BTR_CLASS(BtrSoin);
TALVO_BTR_CLASS(BtrSoin2);
TALVO_BTR_CLASS(BtrObsSoin);
TALVO_BTR_CLASS(BtrActePara);
TALVO_BTR_CLASS(BtrActeParact2);
TALVO_BTR_CLASS(BtrObsActP);
TALVO_BTR_CLASS(BtrCodeSS);
TALVO_BTR_CLASS(BtrCodeTranspo);
TALVO_BTR_CLASS(BtrCodeTranspoCCAM);
TALVO_BTR_CLASS(BtrFamAct);

/* Opens a fresh table object with Open(0, 1); null (and the status in
 * *status) when it does not open. */
template <class T> T *OpenTable(int *status)
{
  T *t = new T(NULL);
  int st = t->Open(0, 1);
  if (status) *status = st;
  if (st != 0) { delete t; return NULL; }
  return t;
}

#endif
