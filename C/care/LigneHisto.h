/* Care-line layouts built on soinW and soinW2 (C/frame/RecSoin.h):
 *   Soin3       the 64-byte SOINS3.DAT record: tooth and graphic data of a line
 *               (key 0 = date and care number)
 *   LigneHisto  the 618-byte history line in memory: soinW at 0, two values of
 *               the history list at 104 and 108, soinW2 at 120, Soin3 at 554
 *   sSoin       the 679-byte line of the refund computation: soinW, soinW2,
 *               145 zero bytes */
#ifndef CARE_LIGNEHISTO_H
#define CARE_LIGNEHISTO_H

#include <stddef.h>
#include <stdint.h>

#include "C/tables/RecSoin.h"

#pragma pack(push, 1)

struct Soin3 {
  int32_t date;           /*  0 */
  int32_t numSoin;        /*  4 */
  int32_t valeurActe2;    /*  8 the act complement's value (ActeParact2Rec offset 266) */
  uint8_t styles[32];     /* 12 one byte per position, (quadrant - 1) * 8 + (tooth - 1) */
  uint8_t codeDessin;     /* 44 drawing code given by the assistant (255 none) */
  uint8_t zero45[19];     /* 45 */
};

struct LigneHisto {
  soinW soin;             /*   0 */
  int32_t valeurListe;    /* 104 */
  int32_t solde;          /* 108 the value the list was given: the settled mark of a history line, the stock value of a chart element (one field) */
  uint8_t r112[8];        /* 112 */
  soinW2 soin2;           /* 120 */
  uint8_t r550[4];        /* 550 */
  Soin3 soin3;            /* 554 */
};

struct sSoin {
  soinW soin;             /*   0 */
  soinW2 soin2;           /* 104 */
  uint8_t zero534[145];   /* 534 */
};

#pragma pack(pop)

enum { SOIN3_LEN = 64, LIGNEHISTO_LEN = 618, SSOIN_LEN = 679 };

static_assert(sizeof(Soin3) == SOIN3_LEN, "Soin3 is 64 bytes");
static_assert(offsetof(Soin3, valeurActe2) == 8 && offsetof(Soin3, styles) == 12 && offsetof(Soin3, codeDessin) == 44, "Soin3");
static_assert(sizeof(LigneHisto) == LIGNEHISTO_LEN, "LigneHisto is 618 bytes");
static_assert(offsetof(LigneHisto, valeurListe) == 104 && offsetof(LigneHisto, solde) == 108, "LigneHisto list values");
static_assert(offsetof(LigneHisto, soin2) == 120 && offsetof(LigneHisto, soin3) == 554, "LigneHisto parts");
static_assert(offsetof(LigneHisto, soin2) + offsetof(soinW2, flags) == 190, "LigneHisto flags at 190");
static_assert(offsetof(LigneHisto, soin2) + offsetof(soinW2, codeCCAM) == 261, "LigneHisto CCAM code at 261");
static_assert(offsetof(LigneHisto, soin2) + offsetof(soinW2, bridge) == 226, "LigneHisto bridge mark at 226");
static_assert(sizeof(sSoin) == SSOIN_LEN, "sSoin is 679 bytes");
static_assert(offsetof(sSoin, soin2) == 104 && offsetof(sSoin, zero534) == 534, "sSoin parts");

#endif
