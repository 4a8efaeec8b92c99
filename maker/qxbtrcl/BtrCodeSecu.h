/* qxbtrcl: the library's own insurance-code table (class BtrCodeSecu),
 * beside the practices' CODESECU.DAT. The program adds codes to it at
 * start-up; the library's other users read it.
 *
 * File CODESSEC.DAT of the data folder, created when missing, 679-byte
 * records (CodeSecuBibliRec):
 *   key 0  the record's identifier (bytes 0..1, unsigned, unique)
 *   key 1  the code (bytes 2..6, zero-terminated text within 5 bytes,
 *          duplicates allowed)
 * A code is looked up as typed: "RQD" finds a record whose code bytes are
 * "RQD" followed by zero bytes. */
#ifndef MAKER_QXBTRCL_BTRCODESECU_H
#define MAKER_QXBTRCL_BTRCODESECU_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
/* What the library's readers use of a record: the identifier and the code;
 * the flag bytes are the library's (each 'O' or 'N'). */
struct CodeSecuBibliRec {
  uint16_t identifiant;   /*   0 key 0 */
  char code[5];           /*   2 key 1: as typed, zero bytes after it */
  uint8_t r7[62];         /*   7 */
  char indicateurs69[11]; /*  69 */
  char indicateurs80[2];  /*  80 */
  uint8_t r82[8];         /*  82 */
  char indicateurs90[2];  /*  90 */
  uint8_t r92[3];         /*  92 */
  char indicateur95;      /*  95 */
  uint8_t r96[12];        /*  96 */
  char indicateur108;     /* 108 */
  uint8_t r109[570];      /* 109 */
};
#pragma pack(pop)

enum { CODESECU_BIBLI_LEN = 679, CODESECU_BIBLI_CODE_LEN = 5 };
static_assert(sizeof(CodeSecuBibliRec) == CODESECU_BIBLI_LEN, "library insurance-code record is 679 bytes");
static_assert(offsetof(CodeSecuBibliRec, code) == 2 && offsetof(CodeSecuBibliRec, indicateurs69) == 69 &&
                  offsetof(CodeSecuBibliRec, indicateurs80) == 80 && offsetof(CodeSecuBibliRec, indicateurs90) == 90,
              "library insurance-code record");
static_assert(offsetof(CodeSecuBibliRec, indicateur95) == 95 && offsetof(CodeSecuBibliRec, indicateur108) == 108,
              "library insurance-code record");

class BtrCodeSecu : public BtrBase {
public:
  explicit BtrCodeSecu(HWND owner);
  static const BtrFileSpec Spec;

  /* The class's own operations, after those of the base, in slot order. */
  virtual int Reserve9();
  /* 10: inserts `record` (679 bytes; flags 0). -> status. */
  virtual int Ajoute(const void *record, int flags);
  virtual int Reserve11();
  virtual int Reserve12();
  /* 13: looks `code` up (at most 5 characters, as typed); the record found
   * goes to `recordOut` (679 bytes, may be null). -> 1 when the code exists,
   * 0 when it does not, -1 for no code or when the table is not open. */
  virtual int ChercheCode(const char *code, void *recordOut);
  virtual int Reserve14();
  virtual int Reserve15();

  /* The identifier for a new record: the highest one + 1 (1 for an empty
   * table, 0 when the table is not open or the identifiers are all taken). */
  uint16_t NouvelIdentifiant();
};

#endif
