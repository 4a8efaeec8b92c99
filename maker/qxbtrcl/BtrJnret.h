/* qxbtrcl: the card component's return journal of a practice (class
 * BtrJnret). File "JNRET<n>.dat" of the data folder for practice n (1 to
 * 9, 99 the shared one), 994-byte records (JnretRec): 992 bytes of the
 * return and a 16-bit value; created when missing.
 *   key 0  the return's number (bytes 0..3, unsigned, duplicates allowed)
 * Byte 105 is the return's processing flag "StatutTraitementRSP": 'O' set,
 * 'N' clear. */
#ifndef MAKER_QXBTRCL_BTRJNRET_H
#define MAKER_QXBTRCL_BTRJNRET_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

enum { JNRET_SIZE = 994, JNRET_STATUT_RSP = 105 };

#pragma pack(push, 1)
struct JnretRec {
  uint32_t numero;          /*   0 key 0 */
  uint8_t r4[101];          /*   4 */
  char statutTraitementRsp; /* 105 'O' / 'N' */
  uint8_t r106[886];        /* 106 */
  uint16_t valeur;          /* 992 */
};
#pragma pack(pop)
static_assert(sizeof(JnretRec) == JNRET_SIZE, "JnretRec is 994 bytes");
static_assert(offsetof(JnretRec, statutTraitementRsp) == JNRET_STATUT_RSP, "processing flag");
static_assert(offsetof(JnretRec, valeur) == 992, "the 16-bit value");

class BtrJnret : public BtrBase {
public:
  /* The journal of practice `cabinet` (1..9, 99; another number: 1). */
  BtrJnret(int cabinet, HWND owner);
  /* Its file name, "JNRET<n>.dat". */
  static const char *NomFichier(int cabinet);
};

#endif
