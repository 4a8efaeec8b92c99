/* Records of the practice's act catalogue:
 *   NactePara       the 256-byte parameterised act of PARACT.DAT (key 0 =
 *                   practice and act code, key 1 = practice and family digits)
 *   ActeParaKey     the 15-byte key buffer that goes with it
 *   ActeParact2Rec  the 319-byte act complement of PARACT2.DAT (key 0 =
 *                   practice and act code)
 *   ObsActePHeader  the 10-byte head of an OBSACTP.DAT record; text and a
 *                   zero byte follow, the record length written is text + 12
 * Bytes marked "further settings" belong to the act catalogue; only their
 * place and width are fixed here. */
#ifndef FRAME_TABLES_RECACTEPARA_H
#define FRAME_TABLES_RECACTEPARA_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

enum {
  ACTE_REGLE_REMPLACEMENT = 1012002, /* offset 88: the amounts at 92..104 replace 46, 50, 79, 83 */
  ACTE_REGLE_IMPRESSION = 1012003,   /* offset 108: print texts at 112 and 124 */
  ACTE_MARQUE_CCAM = 267268,         /* offset 136: 140 holds a CCAM code */
  ACTE_CODE_GROUPE = 7               /* first byte of a group act's code */
};

struct NactePara {
  char code[6];              /*   0 blank-padded; a group act: byte 7 and 5 characters */
  char famille[2];           /*   6 two digits */
  int16_t cabinet;           /*   8 practice */
  char libelle[20];          /*  10 */
  char lettreCle[5];         /*  30 NGAP key letters ("Z..." selects the sub-kind at 246) */
  int32_t coef1;             /*  35 adult coefficient, hundredths */
  int32_t coef2;             /*  39 child coefficient */
  char impression[3];        /*  43 three print marks 'O'/'N' */
  int32_t montant1;          /*  46 adult amount, cents */
  int32_t montant2;          /*  50 child amount */
  char codeMontant1[5];      /*  54 expense qualifier of the first amount */
  char codeMontant2[5];      /*  59 expense qualifier of the second amount */
  char flag64;               /*  64 'N' by default, copied to the care line */
  char colonne;              /*  65 'S', 'A' or 'C' */
  char chrono;               /*  66 'O' for a timed act */
  uint16_t codeGraphique;    /*  67 graphic code (act type byte first) */
  uint8_t flagsDessin;       /*  69 */
  uint16_t styleDessin;      /*  70 */
  int32_t couleur;           /*  72 */
  char octet76;              /*  76 'N' by default */
  char marqueMZ[2];          /*  77 'M','Z' when 79, 83 and 87 are in use (a group act: sub-act codes from here to 236) */
  int32_t montant3;          /*  79 */
  int32_t montant4;          /*  83 */
  char transpoKind;          /*  87 'S', 'A', 'C', 'R' or 'O' */
  int32_t regleMontants;     /*  88 ACTE_REGLE_REMPLACEMENT */
  int32_t montantsRempl[4];  /*  92, 96, 100, 104 */
  int32_t regleImpression;   /* 108 ACTE_REGLE_IMPRESSION */
  char texteImpression[12];  /* 112 */
  char texteImpressionCmu[12]; /* 124 */
  int32_t marqueCCAM;        /* 136 ACTE_MARQUE_CCAM */
  char codeCCAM[16];         /* 140 7 characters and a terminator */
  uint8_t r156[16];          /* 156 further settings */
  int32_t valeur172;         /* 172 copied into the CCAM detail */
  int32_t honoraireCCAM;     /* 176 */
  int32_t marqueEtendue;     /* 180 */
  char elementProthese[7];   /* 184 */
  char flag191;              /* 191 */
  uint8_t materiaux[32];     /* 192 */
  char flag224;              /* 224 */
  char depassementCmu1[5];   /* 225 */
  char depassementCmu2[5];   /* 230 */
  uint8_t r235[2];           /* 235 further settings */
  int8_t nbDents;            /* 237 expected number of teeth */
  uint8_t dentDefaut;        /* 238 */
  uint8_t flags239;          /* 239 bit 0: copy the act's observation into the line */
  char zonesDefaut[2];       /* 240 */
  uint8_t r242[4];           /* 242 further settings */
  uint8_t sousTypeZ;         /* 246 */
  uint16_t positionListe;    /* 247 */
  char euro;                 /* 249 'O' when the amounts are euros (converted) */
  char stock;                /* 250 'O' when the act carries stock articles */
  uint16_t numTranspo;       /* 251 record number of the act's CODESFD.DAT entry */
  uint16_t styleMot;         /* 253 */
  uint8_t typeCCAMBis;       /* 255 */
};

struct ActeParaKey {
  int16_t cabinet;       /* 0 */
  char code[6];          /* 2 */
  uint8_t reste[7];      /* 8 */
};

struct ActeParact2Rec {
  int16_t cabinet;           /*   0 */
  char code[6];              /*   2 */
  int32_t charges;           /*   8 */
  int32_t tauxStructure;     /*  12 hundredths of a percent */
  int32_t ventilation[7];    /*  16 .. 40 */
  uint8_t r44[32];           /*  44 */
  char sorte1;               /*  76 'F', 'E' or 'H' */
  char texte1[80];           /*  77 */
  char flag157;              /* 157 'O' or 'S' */
  char sorte2;               /* 158 'F', 'E' or 'H' */
  char texte2[80];           /* 159 */
  int32_t prixLabo[5];       /* 239 */
  int8_t labo;               /* 259 0..4 */
  char suitTaux;             /* 260 'O' */
  int32_t tauxFabrication;   /* 261 */
  char flag265;              /* 265 'O'/'N' */
  int32_t valeurSoin3;       /* 266 copied into Soin3 offset 8 */
  uint8_t r270[46];          /* 270 */
  uint16_t dernier;          /* 316 */
  uint8_t octetFinal;        /* 318 */
};

struct ObsActePHeader {
  int16_t cabinet;      /* 0 key */
  char code[6];         /* 2 key */
  uint16_t longueur;    /* 8 text length n; n bytes and a zero follow */
};

#pragma pack(pop)

enum {
  NACTEPARA_LEN = 256,
  ACTEPARAKEY_LEN = 15,
  ACTEPARACT2_LEN = 319,
  OBSACTEP_HEADER_LEN = 10,
  OBSACTEP_EXTRA = 12   /* record length = text length + 12 */
};

static_assert(sizeof(NactePara) == NACTEPARA_LEN, "NactePara is 256 bytes");
static_assert(offsetof(NactePara, famille) == 6 && offsetof(NactePara, cabinet) == 8 && offsetof(NactePara, libelle) == 10, "NactePara head");
static_assert(offsetof(NactePara, lettreCle) == 30 && offsetof(NactePara, coef1) == 35 && offsetof(NactePara, coef2) == 39, "NactePara coding");
static_assert(offsetof(NactePara, impression) == 43 && offsetof(NactePara, montant1) == 46 && offsetof(NactePara, montant2) == 50, "NactePara amounts");
static_assert(offsetof(NactePara, codeMontant1) == 54 && offsetof(NactePara, codeMontant2) == 59 && offsetof(NactePara, flag64) == 64, "NactePara codes");
static_assert(offsetof(NactePara, colonne) == 65 && offsetof(NactePara, chrono) == 66 && offsetof(NactePara, codeGraphique) == 67, "NactePara flags");
static_assert(offsetof(NactePara, flagsDessin) == 69 && offsetof(NactePara, styleDessin) == 70 && offsetof(NactePara, couleur) == 72, "NactePara style");
static_assert(offsetof(NactePara, octet76) == 76 && offsetof(NactePara, marqueMZ) == 77 && offsetof(NactePara, montant3) == 79, "NactePara amounts");
static_assert(offsetof(NactePara, montant4) == 83 && offsetof(NactePara, transpoKind) == 87 && offsetof(NactePara, regleMontants) == 88, "NactePara rules");
static_assert(offsetof(NactePara, montantsRempl) == 92 && offsetof(NactePara, regleImpression) == 108, "NactePara rules");
static_assert(offsetof(NactePara, texteImpression) == 112 && offsetof(NactePara, texteImpressionCmu) == 124, "NactePara texts");
static_assert(offsetof(NactePara, marqueCCAM) == 136 && offsetof(NactePara, codeCCAM) == 140 && offsetof(NactePara, valeur172) == 172, "NactePara CCAM");
static_assert(offsetof(NactePara, honoraireCCAM) == 176 && offsetof(NactePara, marqueEtendue) == 180, "NactePara CCAM");
static_assert(offsetof(NactePara, elementProthese) == 184 && offsetof(NactePara, flag191) == 191 && offsetof(NactePara, materiaux) == 192, "NactePara prosthesis");
static_assert(offsetof(NactePara, flag224) == 224 && offsetof(NactePara, depassementCmu1) == 225 && offsetof(NactePara, depassementCmu2) == 230, "NactePara low-income");
static_assert(offsetof(NactePara, nbDents) == 237 && offsetof(NactePara, dentDefaut) == 238 && offsetof(NactePara, flags239) == 239, "NactePara teeth");
static_assert(offsetof(NactePara, zonesDefaut) == 240 && offsetof(NactePara, sousTypeZ) == 246 && offsetof(NactePara, positionListe) == 247, "NactePara tail");
static_assert(offsetof(NactePara, euro) == 249 && offsetof(NactePara, stock) == 250 && offsetof(NactePara, numTranspo) == 251, "NactePara tail");
static_assert(offsetof(NactePara, styleMot) == 253 && offsetof(NactePara, typeCCAMBis) == 255, "NactePara tail");

static_assert(sizeof(ActeParaKey) == ACTEPARAKEY_LEN, "PARACT.DAT key buffer is 15 bytes");

static_assert(sizeof(ActeParact2Rec) == ACTEPARACT2_LEN, "ActeParact2Rec is 319 bytes");
static_assert(offsetof(ActeParact2Rec, code) == 2 && offsetof(ActeParact2Rec, charges) == 8 && offsetof(ActeParact2Rec, ventilation) == 16, "ActeParact2Rec head");
static_assert(offsetof(ActeParact2Rec, sorte1) == 76 && offsetof(ActeParact2Rec, texte1) == 77 && offsetof(ActeParact2Rec, flag157) == 157, "ActeParact2Rec texts");
static_assert(offsetof(ActeParact2Rec, sorte2) == 158 && offsetof(ActeParact2Rec, texte2) == 159 && offsetof(ActeParact2Rec, prixLabo) == 239, "ActeParact2Rec texts");
static_assert(offsetof(ActeParact2Rec, labo) == 259 && offsetof(ActeParact2Rec, suitTaux) == 260 && offsetof(ActeParact2Rec, tauxFabrication) == 261, "ActeParact2Rec rates");
static_assert(offsetof(ActeParact2Rec, flag265) == 265 && offsetof(ActeParact2Rec, valeurSoin3) == 266 && offsetof(ActeParact2Rec, dernier) == 316, "ActeParact2Rec tail");

static_assert(sizeof(ObsActePHeader) == OBSACTEP_HEADER_LEN, "OBSACTP.DAT header is 10 bytes");
static_assert(offsetof(ObsActePHeader, code) == 2 && offsetof(ObsActePHeader, longueur) == 8, "OBSACTP.DAT header");

#endif
