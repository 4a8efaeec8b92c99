/* qxbtrcl: the accounting entries of a practice (class BtrCompta). File
 * "COMPTA<n>.DAT" of the data folder for practice n (1 to 9, 99 the
 * accounting shared by the practices), never created by opening (the
 * accounting module makes it: `Cree`; a practice without accounting does
 * not open, status 12). 100-byte records (ComptaRec):
 *   key 0  the entry date (bytes 0..3, PackedDate, duplicates allowed)
 *   key 1  the entry group key, the voucher (bytes 4..8, 5 characters,
 *          case ignored, duplicates allowed) */
#ifndef MAKER_QXBTRCL_BTRCOMPTA_H
#define MAKER_QXBTRCL_BTRCOMPTA_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

enum {
  COMPTA_LEN = 100,
  COMPTA_GROUPE_LEN = 5,
  COMPTA_COMPTE_LEN = 6,
  COMPTA_CABINET_COMMUN = 99,
  COMPTA_EN_ATTENTE = '*', /* marque: pending */
  COMPTA_VALIDE = ' '      /* marque: validated */
};

#pragma pack(push, 1)
struct ComptaRec {
  int32_t date;                      /*  0 key 0: PackedDate */
  char groupe[COMPTA_GROUPE_LEN];    /*  4 key 1 */
  char compte[COMPTA_COMPTE_LEN];    /*  9 six digits */
  uint8_t r15[30];                   /* 15 */
  int32_t valeur;                    /* 45 */
  uint8_t r49[4];                    /* 49 */
  char marque;                       /* 53 '*' pending, ' ' validated */
  uint8_t r54[4];                    /* 54 */
  char statut;                       /* 58 */
  uint8_t r59[30];                   /* 59 */
  int32_t jourValidation;            /* 89 day number, 0 while pending */
  uint8_t r93[7];                    /* 93 */
};
#pragma pack(pop)
static_assert(sizeof(ComptaRec) == COMPTA_LEN, "ComptaRec is 100 bytes");
static_assert(offsetof(ComptaRec, groupe) == 4 && offsetof(ComptaRec, compte) == 9 &&
                  offsetof(ComptaRec, valeur) == 45 && offsetof(ComptaRec, marque) == 53 &&
                  offsetof(ComptaRec, statut) == 58 && offsetof(ComptaRec, jourValidation) == 89,
              "ComptaRec layout");

class BtrCompta : public BtrBase {
public:
  /* ordinal 378: the entries of practice `cabinet` (1..9, or 99 the shared
   * ones; another number: 1) on day `jour` (a day number; the stand-in keeps
   * one file per practice whatever the day). */
  BtrCompta(int cabinet, int32_t jour, int reserve, HWND owner);
  /* Its file name, "COMPTA<n>.DAT". */
  static const char *NomFichier(int cabinet);
};

#endif
