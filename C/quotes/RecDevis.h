/* Quote records: the files' layouts and the quote lines in memory.
 *
 *   DevisKey        the 16-byte key of the three quote files (key 0 of each)
 *   DevisRec        the 128-byte DEVIS.DAT record: key, care line, refunds;
 *                   status 'R' (soinW +87) is the proposition's deposit record
 *   Devis2Rec       the 614-byte DEVIS2.DAT record: key, figures, tooth data,
 *                   CCAM detail
 *   ObsDevisHeader  the 18-byte head of an OBSDEVIS.DAT record; text, a zero
 *                   byte and a spare byte follow (record length = text + 20)
 *   LigneDevis      a quote line in memory (real handle for its observation)
 *   LigneDevisRef   {line block, index}: list item data and chart reference
 *   DevisSchema     the quote shown on the chart (packed on 2 bytes: 842
 *                   bytes in the 32-bit build)
 *   SoinCalcul      the 679-byte line handed to the refund computation
 *
 * All integers little-endian, amounts in cents. In DEVIS.DAT the care part's
 * bytes have quote meanings: status at soinW +87 ('V' validated line, 'R'
 * deposit), ordinal of entry at +90, the base (not a duration) at +83. */
#ifndef QUOTES_RECDEVIS_H
#define QUOTES_RECDEVIS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/tables/RecSoin.h"

enum {
  DEVIS_LEN = 128,
  DEVIS2_LEN = 614,
  DEVISKEY_LEN = 16,
  OBSDEVIS_HEADER_LEN = 18,
  OBSDEVIS_EXTRA = 20,
  NB_PROPOSITIONS = 4
};

/* Status byte of a DEVIS.DAT record (soinW +87). */
enum { DEVIS_STATUT_VALIDE = 'V', DEVIS_STATUT_REPRISE = 'R' };
/* The record that holds a new quote's number has proposition 0 (lines have
 * 1 to 4); quote numbers go up to DEVIS_NUMERO_MAX. */
enum { DEVIS_PROPOSITION_RESERVEE = 0, DEVIS_NUMERO_MAX = 32767 };
/* Flag byte of a quote line (soinW +36). */
enum {
  DEVIS_FLAG_PLAGE = 0x04,      /* tooth range */
  DEVIS_FLAG_BRIDGE = 0x08,     /* bridge span */
  DEVIS_FLAG_MASQUE = 0x10,     /* tooth mask (with 0x04) */
  DEVIS_FLAG_HORS_CALCUL = 0x40,/* left out of the computation and the totals */
  DEVIS_FLAG_CACHEE = 0x80      /* hidden copy (not listed, not counted) */
};

#pragma pack(push, 1)

struct DevisKey {
  int16_t cabinet;      /*  0 */
  int32_t numPatient;   /*  2 */
  uint16_t numDevis;    /*  6 */
  int16_t proposition;  /*  8 */
  int32_t date;         /* 10 PackedDate, -1 sorts last */
  int16_t numLigne;     /* 14 -1 sorts last */
};

struct DevisRec {
  DevisKey key;         /*   0 */
  soinW soin;           /*  16 */
  int32_t rembSecu;     /* 120 */
  int32_t rembMut;      /* 124 */
};

struct Devis2Rec {
  DevisKey key;          /*   0 */
  int32_t numDocument;   /*  16 printed quote document */
  int32_t acompte;       /*  20 deposit share of the line */
  int32_t fixeSecu;      /*  24 secu refund typed on the panel */
  int32_t fixeMut;       /*  28 mutual refund typed on the panel */
  int16_t numPanneau;    /*  32 number typed with the line (the carried amount) */
  int32_t couts[3];      /*  34 cost figures 1-3 */
  int32_t coutFab;       /*  46 fabrication cost */
  uint8_t marqueCout;    /*  50 */
  uint8_t r51[68];       /*  51 */
  char calcule;          /* 119 'O' computed, 'N' to compute */
  Soin3 soin3;           /* 120 tooth-drawing data */
  soinW2 soin2;          /* 184 CCAM detail */
};

struct ObsDevisHeader {
  DevisKey key;          /*  0 */
  uint16_t longueur;     /* 16 */
};

struct LigneDevis {
  soinW soin;            /*   0 */
  int16_t numLigne;      /* 104 */
  int32_t date;          /* 106 key date */
  int32_t rembSecu;      /* 110 */
  int32_t rembMut;       /* 114 */
  HGLOBAL obs;           /* 118 NUL-terminated text, owned by the line, or null */
  int32_t valide;        /* 1 when the record's status is 'V' */
  int32_t numDocument;
  int32_t acompte;
  int32_t fixeSecu;
  int32_t fixeMut;
  int16_t numPanneau;
  int32_t couts[3];
  int32_t coutFab;
  uint8_t marqueCout;
  soinW2 soin2;
  Soin3 soin3;
  char calcule;
};

struct LigneDevisRef {
  HGLOBAL bloc;
  int32_t index;
};

/* The refund computation's line: a sSoin whose tail carries the quote's figures. */
struct SoinCalcul {
  soinW soin;            /*   0 */
  soinW2 soin2;          /* 104 */
  Soin3 soin3;           /* 534 */
  int32_t fixeSecu;      /* 598 */
  int32_t fixeMut;       /* 602 */
  int32_t acompte;       /* 606 */
  int16_t numPanneau;    /* 610 */
  uint8_t r612[67];      /* 612 */
};

#pragma pack(pop)

#pragma pack(push, 2)
struct DevisSchema {
  int16_t numDevis;
  HGLOBAL blocs[NB_PROPOSITIONS][4][8];
  int16_t nb[NB_PROPOSITIONS][4][8];
  HGLOBAL blocsSansDent[NB_PROPOSITIONS];
  int16_t nbSansDent[NB_PROPOSITIONS];
  int32_t acompte[NB_PROPOSITIONS];
  int32_t valide[NB_PROPOSITIONS];
  int32_t acompteEuro[NB_PROPOSITIONS];
};
#pragma pack(pop)

/* The record holding a new quote's number (ReserveNumDevis), no line. */
inline int EstReservationDevis(const DevisKey *k) { return k->proposition == DEVIS_PROPOSITION_RESERVEE; }

static_assert(sizeof(DevisKey) == DEVISKEY_LEN, "quote key is 16 bytes");
static_assert(offsetof(DevisKey, numPatient) == 2 && offsetof(DevisKey, numDevis) == 6, "quote key");
static_assert(offsetof(DevisKey, proposition) == 8 && offsetof(DevisKey, date) == 10 && offsetof(DevisKey, numLigne) == 14,
              "quote key");
static_assert(sizeof(DevisRec) == DEVIS_LEN, "DEVIS.DAT record is 128 bytes");
static_assert(offsetof(DevisRec, soin) == 16 && offsetof(DevisRec, rembSecu) == 120 && offsetof(DevisRec, rembMut) == 124,
              "DEVIS.DAT record");
static_assert(offsetof(DevisRec, soin) + offsetof(soinW, type) == 103 && offsetof(DevisRec, soin) + offsetof(soinW, euro) == 119,
              "DEVIS.DAT status and euro mark");
static_assert(offsetof(DevisRec, soin) + offsetof(soinW, numSoin) == 106 && offsetof(DevisRec, soin) + offsetof(soinW, colonne) == 98,
              "DEVIS.DAT ordinal and amount kind");
static_assert(sizeof(Devis2Rec) == DEVIS2_LEN, "DEVIS2.DAT record is 614 bytes");
static_assert(offsetof(Devis2Rec, numDocument) == 16 && offsetof(Devis2Rec, acompte) == 20 && offsetof(Devis2Rec, fixeSecu) == 24,
              "DEVIS2.DAT figures");
static_assert(offsetof(Devis2Rec, fixeMut) == 28 && offsetof(Devis2Rec, numPanneau) == 32 && offsetof(Devis2Rec, couts) == 34,
              "DEVIS2.DAT figures");
static_assert(offsetof(Devis2Rec, coutFab) == 46 && offsetof(Devis2Rec, marqueCout) == 50 && offsetof(Devis2Rec, calcule) == 119,
              "DEVIS2.DAT marks");
static_assert(offsetof(Devis2Rec, soin3) == 120 && offsetof(Devis2Rec, soin2) == 184, "DEVIS2.DAT tooth data and detail");
static_assert(sizeof(ObsDevisHeader) == OBSDEVIS_HEADER_LEN && offsetof(ObsDevisHeader, longueur) == 16, "observation head");
static_assert(sizeof(SoinCalcul) == SSOIN_LEN && sizeof(SoinCalcul) == sizeof(sSoin), "refund line is an sSoin");
static_assert(offsetof(SoinCalcul, soin3) == 534 && offsetof(SoinCalcul, fixeSecu) == 598 && offsetof(SoinCalcul, fixeMut) == 602,
              "refund line tail");
static_assert(offsetof(SoinCalcul, acompte) == 606 && offsetof(SoinCalcul, numPanneau) == 610, "refund line tail");
#if !defined(_WIN64)
static_assert(sizeof(LigneDevis) == 656, "quote line is 656 bytes (packed on 1) in the 32-bit build");
static_assert(sizeof(LigneDevisRef) == 8, "line reference is 8 bytes");
static_assert(sizeof(DevisSchema) == 842, "DevisSchema is 842 bytes (packed on 2)");
#endif
static_assert(offsetof(LigneDevis, numLigne) == 104 && offsetof(LigneDevis, date) == 106 && offsetof(LigneDevis, obs) == 118,
              "quote line");

/* Quadrant and tooth of a zone byte (FDI, deciduous decades 5-8 folded):
 * 1 when they are a chart position, else 0 (*q and *t set anyway). */
inline int PositionZoneDevis(int z, int *q, int *t)
{
  int d = z / 10;
  *t = z % 10 - 1;
  *q = d >= 5 ? d - 5 : d - 1;
  return d >= 1 && d <= 8 && *q >= 0 && *q < 4 && *t >= 0 && *t < 8;
}

/* The fee of a care line by its amount kind: 'A' the second, 'C' the third, else the first. */
inline int32_t HonoraireLigne(const soinW *s)
{
  return s->colonne == 'A' ? s->montantA : s->colonne == 'C' ? s->montantC : s->montantS;
}

#endif
