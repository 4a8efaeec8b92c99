/* qxbtrcl: the library's table of CCAM bis codes (class BtrCCAMBis), the
 * codes outside the CCAM reference that are priced through a type code, and
 * its list of CCAM 2015 transposition codes.
 *
 * File CCAMBIS.DAT of the data folder, created when missing with the rows
 * of the billing library's own bis codes; 16-byte records (CCAMBisBibliRec):
 *   key 0  code, activity and grouping (bytes 0..11, unique)
 * A code's records are read from the code onwards (get greater or equal,
 * then get next) while their first 7 bytes are the code. */
#ifndef MAKER_QXBTRCL_BTRCCAMBIS_H
#define MAKER_QXBTRCL_BTRCCAMBIS_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
struct CCAMBisBibliRec {
  char code[7];          /*  0 key 0 */
  char activite;         /*  7 key 0: '1' .. '4' */
  char regroupement[4];  /*  8 key 0: 3 letters and a zero */
  uint8_t r12[4];        /* 12 */
};
#pragma pack(pop)

enum { CCAMBIS_BIBLI_LEN = 16, CCAMBIS_BIBLI_KEY_LEN = 12 };
static_assert(sizeof(CCAMBisBibliRec) == CCAMBIS_BIBLI_LEN, "library CCAM bis record is 16 bytes");
static_assert(offsetof(CCAMBisBibliRec, activite) == 7 && offsetof(CCAMBisBibliRec, regroupement) == 8,
              "library CCAM bis record");

class BtrCCAMBis : public BtrBase {
public:
  explicit BtrCCAMBis(HWND owner);
  static const BtrFileSpec Spec;
  /* Opens the table; a table created now (or left empty) receives the
   * library's rows. -> status. */
  int Open(int reserved, int mode) override;
};

/* 1 when `code` (7 characters, any case) is a CCAM 2015 transposition code:
 * a code of the reference whose transposition is its own, so that an act
 * carrying it has no transposition code to choose. The list is the
 * library's and unconfirmed: no source naming these codes was read. */
int COdeTranspoExiste_CCAM2015(const char *code);

#endif
