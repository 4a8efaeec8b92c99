/* The practitioner data of a practice (DonneesPraticien, 2563 bytes): the
 * practitioner's identity and up to eight card situations
 * (SituationPraticien, 226 bytes each), as read from the practitioner's
 * card or typed in the practice sheet. The configuration component keeps one
 * block per practice, read and written whole; a second copy of the same
 * layout holds the substitute session. Texts are fixed-width, not
 * terminated. Fields marked "card" are copied from a card read and not
 * otherwise used. */
#ifndef ACTS_DONNEESPRATICIEN_H
#define ACTS_DONNEESPRATICIEN_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum {
  DONNEES_PRATICIEN_LEN = 2563,
  SITUATION_PRATICIEN_LEN = 226,
  SITUATIONS_MAX = 8,
  APPROBATION_LEN = 17,
  MARQUE_REMPLACANT = 0x55AA,      /* offset 402 of the substitute copy while a session is active */
  SITUATION_SANS_CONTROLE = 0x20   /* flag bit 5: billing number "xx0..." or code 105 "99" */
};

#pragma pack(push, 1)
struct SituationPraticien {
  char carte0;                 /*   0 card */
  uint16_t carte1, carte3;     /*   1, 3 card */
  char carte5;                 /*   5 card */
  uint16_t carte6;             /*   6 card */
  char typeStructure;          /*   8 reference list 54 (page 110, 111) */
  char numeroStructure[14];    /*   9 page 110, 115 */
  char caractere23;            /*  23 page 110, 118 */
  char nomStructure[40];       /*  24 page 110, 110 */
  char numeroFacturation[8];   /*  64 */
  char cleFacturation;         /*  72 */
  char numeroRemplacant[30];   /*  73 the substitute's number carried by the card */
  char cleRemplacant;          /* 103 */
  char code104;                /* 104 reference list 47 (page 110, 106) */
  char specialite[2];          /* 105 reference list 52 (page 110, 107) */
  char code107[2];             /* 107 reference list 31 (page 110, 108) */
  char code109[2];             /* 109 reference list 50, two digits (page 110, 109) */
  char code111[5];             /* 111 list 48 (page 111, 125) and four card characters */
  uint16_t carte116;           /* 116 card */
  char carte118[32];           /* 118 card */
  uint16_t carte150;           /* 150 card */
  char carte152;               /* 152 card */
  uint16_t carte153;           /* 153 card */
  char approbation[3][APPROBATION_LEN]; /* 155, 172, 189 page 111: 128, 129, 104 (one 34-character number at 155 in the approval layout) */
  char carte206[16];           /* 206 card */
  uint16_t flags;              /* 222 bit 5 SITUATION_SANS_CONTROLE, bit 6 */
  uint8_t r224[2];             /* 224 */
};

struct DonneesPraticien {
  uint8_t r0[24];              /*   0 */
  char codesSituation[SITUATIONS_MAX][3]; /* 24 + 3 i: page 110, 121 */
  uint8_t r48[137];            /*  48 */
  char marque1006;             /* 185 'O'/'N': page 109, 1006 */
  uint8_t r186[141];           /* 186 */
  int32_t date1[SITUATIONS_MAX]; /* 327 + 4 i PackedDate: page 109, 1030 */
  int32_t date2[SITUATIONS_MAX]; /* 359 + 4 i PackedDate: page 109, 1032 */
  uint8_t r391[11];            /* 391 */
  uint16_t marqueRemplacant;   /* 402 MARQUE_REMPLACANT in the substitute copy */
  uint8_t r404[108];           /* 404 */
  char texte122[128];          /* 512 page 109, 122 */
  char carte640[2];            /* 640 card */
  char code642;                /* 642 reference list 51 (page 110, 125) */
  char numeroIdent[30];        /* 643 identification number, packed, without its key */
  char cleIdent;               /* 673 */
  char civilite[2];            /* 674 reference list 53; "13" when empty */
  char nom[27];                /* 676 */
  char prenom[27];             /* 703 */
  char lectureCarte;           /* 730 'O' from a card read, else 'N' */
  uint8_t r731;                /* 731 */
  char carte732[8];            /* 732 card */
  uint16_t carte740;           /* 740 card */
  int32_t nombre742, nombre746; /* 742, 746 page 111: 105, 107 */
  char marque750;              /* 750 'O'/'N' (dialog 118); 'N' unless 730 is 'O' */
  int16_t situationCourante;   /* 751 */
  int16_t nbSituations;        /* 753 */
  SituationPraticien situations[SITUATIONS_MAX]; /* 755 + 226 i */
};
#pragma pack(pop)

static_assert(sizeof(SituationPraticien) == SITUATION_PRATICIEN_LEN, "SituationPraticien is 226 bytes");
static_assert(offsetof(SituationPraticien, typeStructure) == 8 && offsetof(SituationPraticien, numeroStructure) == 9 &&
                  offsetof(SituationPraticien, nomStructure) == 24 && offsetof(SituationPraticien, numeroFacturation) == 64 &&
                  offsetof(SituationPraticien, cleFacturation) == 72 && offsetof(SituationPraticien, numeroRemplacant) == 73 &&
                  offsetof(SituationPraticien, cleRemplacant) == 103 && offsetof(SituationPraticien, code104) == 104 &&
                  offsetof(SituationPraticien, specialite) == 105 && offsetof(SituationPraticien, code107) == 107 &&
                  offsetof(SituationPraticien, code109) == 109 && offsetof(SituationPraticien, code111) == 111 &&
                  offsetof(SituationPraticien, carte116) == 116 && offsetof(SituationPraticien, carte150) == 150 &&
                  offsetof(SituationPraticien, carte153) == 153 && offsetof(SituationPraticien, approbation) == 155 &&
                  offsetof(SituationPraticien, carte206) == 206 && offsetof(SituationPraticien, flags) == 222,
              "SituationPraticien layout");
static_assert(sizeof(DonneesPraticien) == DONNEES_PRATICIEN_LEN, "DonneesPraticien is 2563 bytes");
static_assert(offsetof(DonneesPraticien, codesSituation) == 24 && offsetof(DonneesPraticien, marque1006) == 185 &&
                  offsetof(DonneesPraticien, date1) == 327 && offsetof(DonneesPraticien, date2) == 359 &&
                  offsetof(DonneesPraticien, marqueRemplacant) == 402 && offsetof(DonneesPraticien, texte122) == 512 &&
                  offsetof(DonneesPraticien, carte640) == 640 && offsetof(DonneesPraticien, code642) == 642 &&
                  offsetof(DonneesPraticien, numeroIdent) == 643 && offsetof(DonneesPraticien, cleIdent) == 673 &&
                  offsetof(DonneesPraticien, civilite) == 674 && offsetof(DonneesPraticien, nom) == 676 &&
                  offsetof(DonneesPraticien, prenom) == 703 && offsetof(DonneesPraticien, lectureCarte) == 730 &&
                  offsetof(DonneesPraticien, carte732) == 732 && offsetof(DonneesPraticien, carte740) == 740 &&
                  offsetof(DonneesPraticien, nombre742) == 742 && offsetof(DonneesPraticien, nombre746) == 746 &&
                  offsetof(DonneesPraticien, marque750) == 750 && offsetof(DonneesPraticien, situationCourante) == 751 &&
                  offsetof(DonneesPraticien, nbSituations) == 753 && offsetof(DonneesPraticien, situations) == 755,
              "DonneesPraticien layout");

/* The situation shown: the stored index, 0 when negative or not below the
 * number of situations (itself at most SITUATIONS_MAX). */
int SituationCourante(const DonneesPraticien *d);
/* The number of situations a block can hold of a count: 0 to SITUATIONS_MAX. */
int NombreSituations(int count);

/* Merges a card read of `count` situations (capped at SITUATIONS_MAX) into
 * `bloc`: the card's identity and situations, the card-read marks 'O',
 * situation 0 current; an approval code the card leaves blank keeps the one
 * typed before; fields the card does not carry keep their values. */
void ConvertitCartePraticien(DonneesPraticien *bloc, const DonneesPraticien *carte, int count);

/* Reads the card through the printing module (entry 117) with `window`, the
 * current practice and a, b: the number of situations read (capped), 0 on a
 * failure. Situations read are merged into `bloc`; its number of situations
 * becomes the count whenever the module answered. */
int LitCartePraticienModule(HWND window, DonneesPraticien *bloc, int a, int b);
/* The same with the wait cursor and `dialog` disabled around the read. */
int LitCartePraticienDans(HWND dialog, DonneesPraticien *bloc, int a, int b);

#endif
