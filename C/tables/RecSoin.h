/* Care-line records shared by every subsystem that reads or writes care:
 *   soinW        the 104-byte line of SOINS.DAT (keys: 0 = patient number and
 *                date, 1 = date and care number)
 *   soinW2       the 430-byte CCAM detail of a line, SOINS2.DAT (key 0 = date
 *                and care number, the line's key 1)
 *   ObsSoinHeader the 18-byte head of an OBSSOINS.DAT record; the text and a
 *                zero byte follow, the record length written is text + 20
 * All integers little-endian, amounts in hundredths, dates PackedDate; texts
 * fixed-width, blank- or NUL-padded, without terminator. */
#ifndef FRAME_TABLES_RECSOIN_H
#define FRAME_TABLES_RECSOIN_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

/* Line kinds (byte 87). */
enum {
  SOIN_TYPE_REALISE = 'D',     /* performed care */
  SOIN_TYPE_PLAN = '*',        /* treatment plan */
  SOIN_TYPE_INITIAL = 'i',     /* initial state: no SOINS2.DAT record */
  SOIN_TYPE_REGLE_ZERO = 'R'   /* performed, settled at zero */
};

struct soinW {
  char codeActe[6];        /*   0 act code of the parameterised act */
  int32_t numPatient;      /*   6 */
  int32_t date;            /*  10 PackedDate; first part of key 1 */
  int16_t cabinet;         /*  14 practice 1..9 */
  uint8_t zones[4];        /*  16 zone codes, or the first tooth number in zones[0] */
  int32_t montantS;        /*  20 amount of column S */
  int32_t montantA;        /*  24 amount of column A */
  int32_t montantC;        /*  28 amount of column C */
  int16_t famille;         /*  32 the act's two family digits as a number */
  uint16_t codeGraphique;  /*  34 the act's bytes 67-68 (act type byte first) */
  uint8_t flags;           /*  36 0x80 extra per-tooth copy, 0x40 set apart, 0x1C tooth-coding kind */
  uint16_t styleDessin;    /*  37 drawing code on the chart (act offset 70) */
  int32_t couleur;         /*  39 act offset 72 */
  uint8_t octet43;         /*  43 act offset 76 */
  char libelle[20];        /*  44 blank-padded */
  char lettreCle[5];       /*  64 NGAP key letters */
  int32_t coef;            /*  69 coefficient, hundredths */
  char impression[3];      /*  73 three print marks 'O'/'N' */
  char depassement[5];     /*  76 overrun cause ("G", "NR", ...), blanks when none */
  char horsCcam;           /*  81 act offset 64 */
  char colonne;            /*  82 amount column 'A', 'C' or 'S' */
  int32_t duree;           /*  83 seconds (timed acts) */
  char type;               /*  87 line kind */
  uint16_t zero88;         /*  88 */
  int32_t numSoin;         /*  90 care number; second part of key 1 */
  char marqueObs;          /*  94 'O' when OBSSOINS.DAT holds a text, else 'N' */
  uint32_t masqueDents;    /*  95 tooth mask */
  uint8_t octet99;         /*  99 cleared on insert */
  char colonneAC;          /* 100 'A'/'C' from the act's column, else 'X'; or the act's byte 87 */
  uint8_t octets101[2];    /* 101 cleared on insert */
  char euro;               /* 103 'O' when the amounts are euros */
};

/* Flag word of soinW2 (offset 70). */
enum {
  SOIN2_FLAG_TO45 = 0x0002,
  SOIN2_FLAG_0020 = 0x0020,
  SOIN2_FLAG_NUIT = 0x0040,
  SOIN2_FLAG_DIMANCHE = 0x0080,
  SOIN2_FLAG_1000 = 0x1000,
  SOIN2_FLAG_DEMI_TARIF = 0x2000,
  SOIN2_FLAG_CCAM = 0x4000,
  SOIN2_FLAG_8000 = 0x8000
};

struct soinW2 {
  int32_t date;              /*   0 first part of key 0 */
  int32_t numSoin;           /*   4 second part of key 0 */
  uint8_t colonneAC;         /*   8 1 when the line's column is 'A' or 'C' */
  uint8_t r9[12];            /*   9 */
  int32_t numSoinLie;        /*  21 care number of the linked line */
  int32_t dateLie;           /*  25 date of the linked line */
  uint8_t r29[36];           /*  29 */
  int32_t raz65;             /*  65 cleared with the CCAM fields */
  uint8_t raz69;             /*  69 cleared with the CCAM fields */
  uint16_t flags;            /*  70 SOIN2_FLAG_* */
  uint8_t r72[2];            /*  72 */
  uint8_t octet74;           /*  74 bit 0x40: SMG patient */
  uint8_t choixZ;            /*  75 act offset 246 */
  uint8_t r76[12];           /*  76 */
  char cmuDepasse;           /*  88 'O'/'N' */
  char reponseBridge;        /*  89 'O'/'N' */
  uint8_t r90[4];            /*  90 */
  char texteImpression[12];  /*  94 */
  char bridge;               /* 106 'O'/'N' */
  uint8_t r107;              /* 107 */
  char stockGere;            /* 108 'O'/'N' */
  int32_t tracabilite[8];    /* 109 stock and sterilisation numbers */
  char codeCCAM[16];         /* 141 7 characters, NUL-padded */
  char modificateurs[16];    /* 157 one character each, NUL for a free slot */
  int32_t valeur173;         /* 173 act offset 172 */
  int32_t prixUnitaire;      /* 177 */
  char activite;             /* 181 at least '1' */
  char phase;                /* 182 */
  uint8_t raz183;            /* 183 */
  uint8_t raz184[16];        /* 184 */
  char finess[30];           /* 200 the prescriber's FINESS number, NUL-padded */
  char regroupement[3];      /* 230 "ADI" ... */
  char regroupement2[2];     /* 233 */
  uint8_t raz235[3];         /* 235 (3 bytes: 238 is the association code) */
  char association;          /* 238 '2' for the second scaling of a day */
  uint32_t masqueLactees;    /* 239 deciduous teeth when the line is made */
  int32_t baseCCAM;          /* 243 */
  int32_t montantsCCAM[5];   /* 247, 251, 255, 259, 263 */
  uint8_t r267[4];           /* 267 */
  uint16_t raz271;           /* 271 */
  uint16_t raz273;           /* 273 (2 bytes: 275 is the transposition code) */
  uint16_t transpoNgap;      /* 275 transposition code of an NGAP act */
  int32_t plafondCmu;        /* 277 ceiling of the low-income cover */
  int32_t datePrescription;  /* 281 PackedDate, not after the care date */
  char justificatif[2];      /* 285 code of reference list 52 (the box of the sheet checked) */
  char identPrescripteur[8]; /* 287 identification number of the prescriber (PackIdentSS) */
  uint8_t cleIdent;          /* 295 its key's value */
  uint8_t r296[46];          /* 296 */
  char nomPrescripteur[27];  /* 342 */
  char prenomPrescripteur[27]; /* 369 */
  char typePrescripteur;     /* 396 code of reference list 55 */
  uint8_t r397[31];          /* 397 */
  uint16_t dernier;          /* 428 last field */
};

struct ObsSoinHeader {
  int32_t numPatient;   /*  0 */
  int16_t zone;         /*  4 the line's byte 16, widened */
  int32_t date;         /*  6 key 1 */
  int16_t cabinet;      /* 10 */
  int32_t numSoin;      /* 12 key 1 */
  uint16_t longueur;    /* 16 text length n; n bytes and a zero follow */
};

#pragma pack(pop)

enum {
  SOINW_LEN = 104,
  SOINW2_LEN = 430,
  OBSSOIN_HEADER_LEN = 18,
  OBSSOIN_EXTRA = 20   /* record length = text length + 20 */
};

static_assert(sizeof(soinW) == SOINW_LEN, "soinW is 104 bytes");
static_assert(offsetof(soinW, numPatient) == 6 && offsetof(soinW, date) == 10 && offsetof(soinW, cabinet) == 14, "soinW keys");
static_assert(offsetof(soinW, zones) == 16 && offsetof(soinW, montantS) == 20 && offsetof(soinW, montantC) == 28, "soinW amounts");
static_assert(offsetof(soinW, famille) == 32 && offsetof(soinW, codeGraphique) == 34 && offsetof(soinW, flags) == 36, "soinW style");
static_assert(offsetof(soinW, styleDessin) == 37 && offsetof(soinW, couleur) == 39 && offsetof(soinW, octet43) == 43, "soinW style");
static_assert(offsetof(soinW, libelle) == 44 && offsetof(soinW, lettreCle) == 64 && offsetof(soinW, coef) == 69, "soinW coding");
static_assert(offsetof(soinW, impression) == 73 && offsetof(soinW, depassement) == 76 && offsetof(soinW, horsCcam) == 81, "soinW marks");
static_assert(offsetof(soinW, colonne) == 82 && offsetof(soinW, duree) == 83 && offsetof(soinW, type) == 87, "soinW kind");
static_assert(offsetof(soinW, numSoin) == 90 && offsetof(soinW, marqueObs) == 94 && offsetof(soinW, masqueDents) == 95, "soinW number");
static_assert(offsetof(soinW, octet99) == 99 && offsetof(soinW, colonneAC) == 100 && offsetof(soinW, euro) == 103, "soinW tail");

static_assert(sizeof(soinW2) == SOINW2_LEN, "soinW2 is 430 bytes");
static_assert(offsetof(soinW2, numSoin) == 4 && offsetof(soinW2, colonneAC) == 8 && offsetof(soinW2, numSoinLie) == 21, "soinW2 keys");
static_assert(offsetof(soinW2, dateLie) == 25 && offsetof(soinW2, raz65) == 65 && offsetof(soinW2, raz69) == 69, "soinW2 link");
static_assert(offsetof(soinW2, flags) == 70 && offsetof(soinW2, octet74) == 74 && offsetof(soinW2, choixZ) == 75, "soinW2 flags");
static_assert(offsetof(soinW2, cmuDepasse) == 88 && offsetof(soinW2, reponseBridge) == 89 && offsetof(soinW2, texteImpression) == 94, "soinW2 marks");
static_assert(offsetof(soinW2, bridge) == 106 && offsetof(soinW2, stockGere) == 108 && offsetof(soinW2, tracabilite) == 109, "soinW2 stock");
static_assert(offsetof(soinW2, codeCCAM) == 141 && offsetof(soinW2, modificateurs) == 157 && offsetof(soinW2, valeur173) == 173, "soinW2 CCAM");
static_assert(offsetof(soinW2, prixUnitaire) == 177 && offsetof(soinW2, activite) == 181 && offsetof(soinW2, phase) == 182, "soinW2 CCAM");
static_assert(offsetof(soinW2, raz183) == 183 && offsetof(soinW2, raz184) == 184 && offsetof(soinW2, regroupement) == 230, "soinW2 CCAM");
static_assert(offsetof(soinW2, regroupement2) == 233 && offsetof(soinW2, raz235) == 235 && offsetof(soinW2, association) == 238, "soinW2 CCAM");
static_assert(offsetof(soinW2, masqueLactees) == 239 && offsetof(soinW2, baseCCAM) == 243 && offsetof(soinW2, montantsCCAM) == 247, "soinW2 amounts");
static_assert(offsetof(soinW2, raz271) == 271 && offsetof(soinW2, raz273) == 273 && offsetof(soinW2, transpoNgap) == 275, "soinW2 tail");
static_assert(offsetof(soinW2, plafondCmu) == 277 && offsetof(soinW2, dernier) == 428, "soinW2 tail");
static_assert(offsetof(soinW2, finess) == 200 && offsetof(soinW2, datePrescription) == 281, "soinW2 prescriber");
static_assert(offsetof(soinW2, justificatif) == 285 && offsetof(soinW2, identPrescripteur) == 287 &&
                  offsetof(soinW2, cleIdent) == 295, "soinW2 prescriber");
static_assert(offsetof(soinW2, nomPrescripteur) == 342 && offsetof(soinW2, prenomPrescripteur) == 369 &&
                  offsetof(soinW2, typePrescripteur) == 396, "soinW2 prescriber");

static_assert(sizeof(ObsSoinHeader) == OBSSOIN_HEADER_LEN, "OBSSOINS.DAT header is 18 bytes");
static_assert(offsetof(ObsSoinHeader, zone) == 4 && offsetof(ObsSoinHeader, date) == 6 && offsetof(ObsSoinHeader, cabinet) == 10, "OBSSOINS.DAT header");
static_assert(offsetof(ObsSoinHeader, numSoin) == 12 && offsetof(ObsSoinHeader, longueur) == 16, "OBSSOINS.DAT header");

#endif
