/* Code tables of the act catalogue:
 *   CodeSecuRec         CODESECU.DAT, 64 bytes: a practice's insurance letter
 *                       code with three dated amounts (key 0 = bytes 0..6,
 *                       the text "%2.2d%-5.5s" of practice and code)
 *   CodeTranspoRec      CODESFD.DAT, 227 bytes: transposition code of an act
 *                       (key 0 = record number, key 1 = practice digits and
 *                       act code, bytes 2..9)
 *   CodeTranspoCCAMRec  CCAMCDTR.DAT, 587 bytes: transposition fees of a CCAM
 *                       code (key 0 = the CCAM code, several records per code)
 *   FamActeRec          FAMACTES.DAT, 62 bytes: an act family (key 0 =
 *                       practice byte and family code byte)
 * Currency bytes hold 'O' for euros, 'N' for francs. */
#ifndef FRAME_TABLES_RECCODES_H
#define FRAME_TABLES_RECCODES_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

struct CodeSecuRec {
  char cabinet[2];       /*  0 "%2.2d" */
  char code[5];          /*  2 left-aligned, blank-padded */
  int32_t montant[3];    /*  7, 11, 15 */
  int32_t date1;         /* 19 amount 2 applies from this date */
  int32_t date2;         /* 23 amount 3 applies from this date */
  uint8_t octet27;       /* 27 */
  char devise[3];        /* 28, 29, 30 */
  uint8_t r31[33];       /* 31 */
};

struct CodeTranspoRec {
  uint16_t numero;        /*   0 record number (key 0) */
  char cabinet[2];        /*   2 "%2.2d" (key 1) */
  char code[6];           /*   4 act code (key 1) */
  char octet10;           /*  10 the code's third character */
  int32_t montants1[3];   /*  11, 15, 19 first fee set */
  int32_t date1;          /*  23 */
  int32_t date2;          /*  27 */
  int32_t montants2[3];   /*  31, 35, 39 second fee set */
  uint8_t octet43;        /*  43 */
  char devise[3];         /*  44, 45, 46 */
  char commentaire[177];  /*  47 NUL-terminated, at most 150 characters */
  uint16_t valeur224;     /* 224 */
  uint8_t octet226;       /* 226 */
};

struct CodeTranspoCCAMRec {
  char codeCCAM[7];       /*   0 blank-padded (key 0) */
  char code[3];           /*   7 blank-padded ("FD" for a new entry) */
  uint8_t zero10[3];      /*  10 */
  int32_t montants1[3];   /*  13, 17, 21 */
  int32_t date1;          /*  25 */
  int32_t date2;          /*  29 */
  int32_t montants2[3];   /*  33, 37, 41 */
  char commentaire[512];  /*  45 NUL-terminated */
  int32_t date3;          /* 557 */
  int32_t montant1_4;     /* 561 */
  int32_t montant2_4;     /* 565 */
  int32_t date4;          /* 569 */
  int32_t montant1_5;     /* 573 */
  int32_t montant2_5;     /* 577 */
  uint8_t zero581[6];     /* 581 */
};

struct FamActeRec {
  int8_t cabinet;        /*  0 key */
  int8_t code;           /*  1 key, 1..127 */
  char nom[20];          /*  2 blank-padded */
  uint16_t icone;        /* 22 */
  uint16_t position;     /* 24 */
  uint8_t r26[36];       /* 26 */
};

#pragma pack(pop)

enum {
  CODESECU_LEN = 64,
  CODESECU_KEY_LEN = 16,
  CODETRANSPO_LEN = 227,
  CODETRANSPOCCAM_LEN = 587,
  FAMACTE_LEN = 62
};

static_assert(sizeof(CodeSecuRec) == CODESECU_LEN, "CODESECU.DAT record is 64 bytes");
static_assert(offsetof(CodeSecuRec, code) == 2 && offsetof(CodeSecuRec, montant) == 7 && offsetof(CodeSecuRec, date1) == 19, "CODESECU.DAT");
static_assert(offsetof(CodeSecuRec, date2) == 23 && offsetof(CodeSecuRec, devise) == 28 && offsetof(CodeSecuRec, r31) == 31, "CODESECU.DAT");

static_assert(sizeof(CodeTranspoRec) == CODETRANSPO_LEN, "CODESFD.DAT record is 227 bytes");
static_assert(offsetof(CodeTranspoRec, cabinet) == 2 && offsetof(CodeTranspoRec, code) == 4 && offsetof(CodeTranspoRec, octet10) == 10, "CODESFD.DAT");
static_assert(offsetof(CodeTranspoRec, montants1) == 11 && offsetof(CodeTranspoRec, date1) == 23 && offsetof(CodeTranspoRec, date2) == 27, "CODESFD.DAT");
static_assert(offsetof(CodeTranspoRec, montants2) == 31 && offsetof(CodeTranspoRec, devise) == 44 && offsetof(CodeTranspoRec, commentaire) == 47, "CODESFD.DAT");
static_assert(offsetof(CodeTranspoRec, valeur224) == 224 && offsetof(CodeTranspoRec, octet226) == 226, "CODESFD.DAT");

static_assert(sizeof(CodeTranspoCCAMRec) == CODETRANSPOCCAM_LEN, "CCAMCDTR.DAT record is 587 bytes");
static_assert(offsetof(CodeTranspoCCAMRec, code) == 7 && offsetof(CodeTranspoCCAMRec, montants1) == 13 && offsetof(CodeTranspoCCAMRec, date1) == 25, "CCAMCDTR.DAT");
static_assert(offsetof(CodeTranspoCCAMRec, montants2) == 33 && offsetof(CodeTranspoCCAMRec, commentaire) == 45 && offsetof(CodeTranspoCCAMRec, date3) == 557, "CCAMCDTR.DAT");
static_assert(offsetof(CodeTranspoCCAMRec, montant1_4) == 561 && offsetof(CodeTranspoCCAMRec, date4) == 569 && offsetof(CodeTranspoCCAMRec, montant2_5) == 577, "CCAMCDTR.DAT");

static_assert(sizeof(FamActeRec) == FAMACTE_LEN, "FAMACTES.DAT record is 62 bytes");
static_assert(offsetof(FamActeRec, nom) == 2 && offsetof(FamActeRec, icone) == 22 && offsetof(FamActeRec, position) == 24, "FAMACTES.DAT");

#endif
