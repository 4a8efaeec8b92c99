/* Record layouts of the patient extension records:
 *   CLIENTW2   the CLIENTS2.DAT record: a 714-byte fixed part (rights, payer
 *              copies, link table and family list), then a versioned variable
 *              part: version, thirteen (offset, length) pairs, the blocks
 *   CLIENTW4   the second extension block (its own file): an 840-byte fixed
 *              part ending with the variable length, then the variable part
 *   the 119-byte rights block stored in the CLIENTW2 variable part.
 * Offsets are from the record start and are checked below in both builds. */
#ifndef PATIENTS_CLIENTS2RECORDS_H
#define PATIENTS_CLIENTS2RECORDS_H

#include <stddef.h>
#include <stdint.h>

enum {
  CLIENTW2_FIXED = 714,            /* fixed part, also the record length of the file */
  CLIENTW2_HEADER_END = 768,       /* first block of the variable part */
  CLIENTW2_INITIAL = 768,          /* the buffer's first size */
  CLIENTW2_MAX_RECORD = 32766,
  CLIENTW2_LARGE = 32767,          /* the buffer's size for long records */
  CLIENTW2_VERSION = 13,           /* version of every record written here */
  CLIENTW2_VAR_BASE = 54,          /* variable length of a record without blocks */
  CLIENTW2_PAIRS = 13,
  CLIENTW2_TEXTES = 6,             /* the six organisation texts: pairs 0..5 */
  C2_BLOC_ORGANISME = 6,           /* pair at 740 */
  C2_BLOC_DROITS = 7,              /* pair at 744: the 119-byte rights block */
  C2_BLOC_TEXTE748 = 8,
  C2_BLOC_CENTRE = 9,              /* pair at 752 */
  C2_BLOC_TEXTE756 = 10,
  C2_BLOC_TEXTE760 = 11,
  C2_BLOC_121 = 12,                /* pair at 764 */
  DROITS_BLOC_SIZE = 119,
  BLOC121_SIZE = 121,
  CLIENTW4_FIXED = 840,
  CLIENTW4_INITIAL = 841,          /* the block in memory is at least this long */
  CLIENTW4_LARGE = 32768,
  CLIENTW4_TRAVAIL = 648,          /* the working area 6..653 */
  CLIENTW4_BLOC56 = 56
};

#pragma pack(push, 1)

struct CLIENTW2 {
  int32_t numero;              /*   0 key 0 */
  char civilite[3];            /*   4 */
  char nom[27];                /*   7 */
  char prenom[27];             /*  34 */
  char nom2[27];               /*  61 second name */
  char adresse[160];           /*  88 four lines of 32, postal code 5, city 27 */
  char naissance[12];          /* 248 yyyymmddhhmm */
  char rangNaissance;          /* 260 */
  char qualite[2];             /* 261 beneficiary quality, "00" the insured person */
  uint8_t zone263;
  char regime;                 /* 264 */
  char refAssureur[4];         /* 265 */
  uint8_t zone269[2];
  char identifiant[20];        /* 271 */
  uint8_t zone291[2];
  int16_t droitsCode;          /* 293 */
  int32_t droitsDate;          /* 295 */
  char droitsTexte[45];        /* 299 */
  char droitsIdentifiant[20];  /* 344 */
  uint8_t zone364[2];
  int16_t codeCaisse;          /* 366 */
  int16_t code368;             /* 368 */
  uint8_t code370;             /* 370 */
  int32_t code371;             /* 371 */
  int16_t code375;             /* 375 */
  char cleAssureur[4];         /* 377 stored insurer key */
  char cleCar5;                /* 381 */
  uint8_t zone382[5];
  char formeCle;               /* 387 'O'/'N' */
  uint8_t zone388[7];
  int32_t payeur;              /* 395 */
  uint8_t zone399[3];
  char payeurNom[27];          /* 402 */
  char payeurPrenom[27];       /* 429 */
  int32_t payeur2;             /* 456 */
  uint8_t zone460[3];
  char payeur2Nom[27];         /* 463 */
  char payeur2Prenom[27];      /* 490 */
  int32_t liens[10];           /* 517 link table of a payer */
  int32_t famille[20];         /* 557 family list: slot 0 the payer */
  uint8_t situation;           /* 637 insured-person situation */
  uint8_t zone638;
  char absence;                /* 639 */
  uint8_t zone640[5];
  int16_t refDateSwitch;       /* 645 */
  int16_t mot647;              /* 647 */
  uint8_t zone649[4];
  int32_t refDate;             /* 653 */
  char carte;                  /* 657 'O' identity from the insurance card */
  uint8_t zone658[28];         /* 658 */
  uint8_t droitsCarte1;        /* 686 */
  uint8_t amc1;                /* 687 */
  uint16_t appariement;        /* 688 pairing value */
  uint8_t amc2;                /* 690 */
  uint8_t droitsCarte2;        /* 691 */
  uint8_t zone692[11];
  uint8_t bitsDroits;          /* 703 rights change bits */
  uint8_t octet704;
  uint8_t octetChange;         /* 705 */
  uint8_t masqueAld1;          /* 706 */
  uint8_t masqueAld2;          /* 707 */
  uint8_t zone708;
  char box709;                 /* 709 */
  char box710;                 /* 710 */
  uint8_t zone711;
  int16_t longueurVariable;    /* 712 54 plus the lengths of the blocks */
};

struct Clients2Pair {
  int16_t offset;              /* from the record start, 0: no block */
  int16_t length;              /* 0: no block */
};

/* The head of the variable part, right after the fixed part. */
struct Clients2Variable {
  int16_t version;                      /* 714 */
  Clients2Pair pairs[CLIENTW2_PAIRS];   /* 716..767 */
};

/* The 119-byte rights block: right periods and ALD rows 1 to 5. */
struct DroitsBloc {
  uint8_t zone0[2];
  int16_t nombrePeriodes;      /*   2 */
  int16_t nombreLignesAld;     /*   4 */
  uint8_t zone6[24];
  uint8_t periodes[24];        /*  30..53 */
  struct {
    int32_t debut;             /* 54 + 13n */
    int32_t fin;               /* 58 + 13n */
    uint8_t code;              /* 62 + 13n */
    uint8_t taux[3];           /* 63 + 13n */
    char genre;                /* 66 + 13n: '3' a kind that flags the rights */
  } ald[5];
};

struct CLIENTW4 {
  int32_t numero;              /*   0 */
  uint16_t appariement;        /*   4 copy of CLIENTW2 688 */
  uint8_t travail[CLIENTW4_TRAVAIL]; /* 6..653 working area */
  uint8_t bloc56[CLIENTW4_BLOC56];   /* 654..709 */
  uint8_t zone710[128];
  int16_t longueurVariable;    /* 838 */
};

#pragma pack(pop)

/* Places inside CLIENTW4 (record offsets). */
enum {
  C4_PERIODE1 = 115, C4_PERIODE1_END = 144,    /* 115-143: code, begin, end */
  C4_PERIODE2 = 243, C4_PERIODE2_END = 272,    /* 243-271 */
  C4_PERIODE_DEBUT = 3, C4_PERIODE_FIN = 16,   /* date texts inside a period */
  C4_CONTRAT = 394, C4_CONTRAT_END = 654,      /* contract fields 394-653 */
  C4_VARIABLE = 840
};

static_assert(sizeof(CLIENTW2) == CLIENTW2_FIXED, "CLIENTW2 fixed part is 714 bytes");
static_assert(offsetof(CLIENTW2, civilite) == 4 && offsetof(CLIENTW2, nom) == 7, "identity");
static_assert(offsetof(CLIENTW2, prenom) == 34 && offsetof(CLIENTW2, nom2) == 61, "identity");
static_assert(offsetof(CLIENTW2, adresse) == 88 && offsetof(CLIENTW2, naissance) == 248, "address, birth");
static_assert(offsetof(CLIENTW2, rangNaissance) == 260 && offsetof(CLIENTW2, qualite) == 261, "quality");
static_assert(offsetof(CLIENTW2, regime) == 264 && offsetof(CLIENTW2, refAssureur) == 265, "scheme");
static_assert(offsetof(CLIENTW2, identifiant) == 271 && offsetof(CLIENTW2, droitsCode) == 293, "rights");
static_assert(offsetof(CLIENTW2, droitsDate) == 295 && offsetof(CLIENTW2, droitsTexte) == 299, "rights");
static_assert(offsetof(CLIENTW2, droitsIdentifiant) == 344 && offsetof(CLIENTW2, codeCaisse) == 366, "fund");
static_assert(offsetof(CLIENTW2, code368) == 368 && offsetof(CLIENTW2, code370) == 370, "codes");
static_assert(offsetof(CLIENTW2, code371) == 371 && offsetof(CLIENTW2, code375) == 375, "codes");
static_assert(offsetof(CLIENTW2, cleAssureur) == 377 && offsetof(CLIENTW2, cleCar5) == 381, "key");
static_assert(offsetof(CLIENTW2, formeCle) == 387 && offsetof(CLIENTW2, payeur) == 395, "payer");
static_assert(offsetof(CLIENTW2, payeurNom) == 402 && offsetof(CLIENTW2, payeurPrenom) == 429, "payer");
static_assert(offsetof(CLIENTW2, payeur2) == 456 && offsetof(CLIENTW2, payeur2Nom) == 463, "payer copy");
static_assert(offsetof(CLIENTW2, payeur2Prenom) == 490 && offsetof(CLIENTW2, liens) == 517, "links");
static_assert(offsetof(CLIENTW2, famille) == 557 && offsetof(CLIENTW2, situation) == 637, "family");
static_assert(offsetof(CLIENTW2, absence) == 639 && offsetof(CLIENTW2, refDateSwitch) == 645, "situation");
static_assert(offsetof(CLIENTW2, mot647) == 647 && offsetof(CLIENTW2, refDate) == 653, "reference date");
static_assert(offsetof(CLIENTW2, carte) == 657 && offsetof(CLIENTW2, droitsCarte1) == 686, "card");
static_assert(offsetof(CLIENTW2, amc1) == 687 && offsetof(CLIENTW2, appariement) == 688, "pairing");
static_assert(offsetof(CLIENTW2, amc2) == 690 && offsetof(CLIENTW2, droitsCarte2) == 691, "card rights");
static_assert(offsetof(CLIENTW2, bitsDroits) == 703 && offsetof(CLIENTW2, octetChange) == 705, "change bits");
static_assert(offsetof(CLIENTW2, masqueAld1) == 706 && offsetof(CLIENTW2, masqueAld2) == 707, "ALD masks");
static_assert(offsetof(CLIENTW2, box709) == 709 && offsetof(CLIENTW2, box710) == 710, "boxes");
static_assert(offsetof(CLIENTW2, longueurVariable) == 712, "variable length");
static_assert(sizeof(Clients2Variable) == CLIENTW2_HEADER_END - CLIENTW2_FIXED, "variable head");
static_assert(sizeof(DroitsBloc) == DROITS_BLOC_SIZE, "rights block is 119 bytes");
static_assert(offsetof(DroitsBloc, periodes) == 30 && offsetof(DroitsBloc, ald) == 54, "rights block");
static_assert(sizeof(CLIENTW4) == CLIENTW4_FIXED, "CLIENTW4 fixed part is 840 bytes");
static_assert(offsetof(CLIENTW4, appariement) == 4 && offsetof(CLIENTW4, travail) == 6, "CLIENTW4");
static_assert(offsetof(CLIENTW4, bloc56) == 654 && offsetof(CLIENTW4, longueurVariable) == 838, "CLIENTW4");

/* The variable head of a CLIENTW2 record held in a buffer. */
inline Clients2Variable *Clients2Head(void *record) { return (Clients2Variable *)((char *)record + CLIENTW2_FIXED); }
inline const Clients2Variable *Clients2Head(const void *record)
{
  return (const Clients2Variable *)((const char *)record + CLIENTW2_FIXED);
}

#endif
