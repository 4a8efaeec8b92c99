/* Record layouts of the patient file and its index:
 *   CLIENTW        the 1010-byte patient record of CLIENTS.DAT
 *   tag_clie3Indx  the 896-byte patient index entry (CLIEINDX.DAT, and the
 *                  in-memory entry of the current patient)
 *   FamilleMembre  the 47-byte identity copy used by family lists
 * Texts are fixed-width, blank-padded and not terminated; dates are PackedDate
 * values (0 = none). Every offset a caller or a file relies on is checked below,
 * in both builds. */
#ifndef PATIENTS_CLIENTRECORDS_H
#define PATIENTS_CLIENTRECORDS_H

#include <stddef.h>
#include <stdint.h>

enum {
  CLIENTW_SIZE = 1010,
  CLIE3INDX_SIZE = 896,
  FAMILLE_MEMBRE_SIZE = 47,
  CLIENT_KEY_SIZE = 20,        /* the key buffer that goes with the current record */
  CLIENT_AFFILIES = 5,         /* first family table (affiliates) */
  CLIENT_FAMILLE = 5,          /* second family table (family members) */
  CLIENT_CORRESP_SLOTS = 4,
  CLIENT_RDV_SLOTS = 10,
  CLIENT_MARQUE_ARCHIVE = 'A'  /* CLIENTW::archive of an archived patient */
};

#pragma pack(push, 1)

/* One correspondent slot of the patient record (0 = empty slot). */
struct CorrespSlot {
  int32_t numero;
  char civilite[3];
  char nom[20];
  char prenom[20];
};

struct CLIENTW {
  char dossier[6];            /*   0 right-justified dossier number (key 2) */
  int32_t numero;             /*   6 patient number 1..999999 (key 0) */
  char civilite[3];           /*  10 */
  char nom[20];               /*  13 key 1 begins here */
  char prenom[20];            /*  33 lower-cased, then first-name formatting */
  uint16_t cabinet;           /*  53 practice 1..9 */
  char codeAmo[6];            /*  55 compulsory-insurance page item 224 */
  uint8_t inutilise61[5];     /*  61 */
  uint8_t zone66[8];          /*  66 zero in a new record */
  uint16_t rdvJour[10];       /*  74 appointment slots: day numbers */
  uint16_t rdvHeure[10];      /*  94 their times, BCD hhmm */
  int8_t rdvCabinet[10];      /* 114 their practice codes, negative for a missed one */
  int16_t StatusFixImages[20]; /* 124: image numbers of the fixed status display's twenty tiles (the imaging module) */
  uint16_t mot164;            /* 164 cleared on every save from the form */
  char adresse1[30];          /* 166 */
  char adresse2[30];          /* 196 */
  char codePostal[5];         /* 226 */
  char ville[30];             /* 231 */
  char telephone1[18];        /* 261 */
  char telephone2[18];        /* 279 */
  char combo112Debut[15];     /* 297 characters 1-15 of the contact page's combo 112 */
  char boxMutuelle;           /* 312 'O'/'N' */
  char droitsMutuelle;        /* 313 'O'/'N'/0 */
  char numSS[20];             /* 314 registration number (15 used) */
  int32_t valeurs[6];         /* 334 the patient's six amounts */
  uint8_t inutilise358[12];   /* 358 */
  uint16_t codeMutuelle;      /* 370 complementary-insurance organisation */
  char libelleMutuelle[30];   /* 372 */
  int32_t dateNaissance;      /* 402 */
  int32_t dateDebutTraitement;/* 406 */
  int32_t dateFinTraitement;  /* 410 */
  int32_t dateImpDevis;       /* 414 */
  int32_t dateSolde;          /* 418 */
  uint16_t numeroPayeurPage;  /* 422 */
  int32_t soldes[3];          /* 424 */
  char enTraitement;          /* 436 'O'/'N' */
  char marqueObserv;          /* 437 'O' or 0 */
  char planTraitement;        /* 438 'O'/'N' */
  int32_t payeur;             /* 439 payer number (own number: own payer; 0: outside the file) */
  char payeurCivilite[3];     /* 443 */
  char payeurNom[20];         /* 446 */
  char payeurPrenom[20];      /* 466 */
  int32_t affilies[CLIENT_AFFILIES]; /* 486 first family table */
  char libre1[10];            /* 506 */
  char libre2[10];            /* 516 */
  char libre3[10];            /* 526 */
  char note[60];              /* 536 note line, also the alert text */
  CorrespSlot corresp[CLIENT_CORRESP_SLOTS]; /* 596 */
  uint8_t inutilise784[2];    /* 784 */
  char marqueAntecedents;     /* 786 */
  uint8_t inutilise787;       /* 787 */
  uint8_t zone788[152];       /* 788 zero in a new record (dated notes) */
  uint8_t inutilise940[5];    /* 940 */
  int32_t famille[CLIENT_FAMILLE]; /* 945 second family table */
  uint8_t reglagesDevis;      /* 965 */
  uint8_t marqueReglagesDevis;/* 966 */
  uint8_t inutilise967[5];    /* 967 */
  uint16_t appariement;       /* 972 pairing value, also in the index entry at 756 */
  uint8_t smsTelephone;       /* 974 */
  uint8_t smsEtat;            /* 975 */
  char smsTexte[4];           /* 976 */
  int32_t dateValidDevis;     /* 980 */
  char archive;               /* 984 'A' archived */
  uint8_t lienWeb;            /* 985 */
  char combo112Fin[10];       /* 986 characters 16-25 of combo 112 */
  int32_t teinte;             /* 996 */
  char schemaInitial;         /* 1000 */
  char etatAlerte;            /* 1001 0, '1', '2', '3' */
  uint8_t inutilise1002[6];   /* 1002 */
  int16_t motFinal;           /* 1008 0 after every save from the form */
};

struct tag_clie3Indx {
  int32_t numero;             /*   0 key 0 */
  char civilite[30];          /*   4 */
  char nom[80];               /*  34 normalised name (key 1) */
  char prenom[80];            /* 114 normalised first name (key 2) */
  char dossier[6];            /* 194 right-justified */
  int32_t payeur;             /* 200 */
  char payeurCivilite[30];    /* 204 */
  char payeurNom[80];         /* 234 */
  char payeurPrenom[80];      /* 314 */
  char carte1[27];            /* 394 card identity text */
  uint8_t inutilise421[5];
  char carte2[27];            /* 426 second card identity text */
  uint8_t inutilise453[5];
  char numSS[20];             /* 458 registration number (key 6 covers 458-489) */
  uint8_t inutilise478[12];
  char adresse1[80];          /* 490 */
  char adresse2[80];          /* 570 */
  char codePostal[10];        /* 650 */
  char telephone1[32];        /* 660 formatted */
  char telephone2[32];        /* 692 formatted */
  char telephone3[32];        /* 724 digits only */
  uint16_t appariement;       /* 756 pairing value (0xFFFF: the index could not be opened) */
  uint8_t reserve758[138];
};

struct FamilleMembre {        /* CLIENTW offsets 6 to 52 */
  int32_t numero;
  char civilite[3];
  char nom[20];
  char prenom[20];
};

#pragma pack(pop)

static_assert(sizeof(CorrespSlot) == 47, "correspondent slot");
static_assert(sizeof(CLIENTW) == CLIENTW_SIZE, "CLIENTW is 1010 bytes");
static_assert(offsetof(CLIENTW, numero) == 6 && offsetof(CLIENTW, civilite) == 10, "CLIENTW identity");
static_assert(offsetof(CLIENTW, nom) == 13 && offsetof(CLIENTW, prenom) == 33, "CLIENTW names");
static_assert(offsetof(CLIENTW, cabinet) == 53 && offsetof(CLIENTW, codeAmo) == 55, "CLIENTW practice");
static_assert(offsetof(CLIENTW, rdvJour) == 74 && offsetof(CLIENTW, rdvHeure) == 94, "CLIENTW slots");
static_assert(offsetof(CLIENTW, rdvCabinet) == 114 && offsetof(CLIENTW, StatusFixImages) == 124, "CLIENTW slots");
static_assert(offsetof(CLIENTW, mot164) == 164 && offsetof(CLIENTW, adresse1) == 166, "CLIENTW address");
static_assert(offsetof(CLIENTW, adresse2) == 196 && offsetof(CLIENTW, codePostal) == 226, "CLIENTW address");
static_assert(offsetof(CLIENTW, ville) == 231 && offsetof(CLIENTW, telephone1) == 261, "CLIENTW contact");
static_assert(offsetof(CLIENTW, telephone2) == 279 && offsetof(CLIENTW, combo112Debut) == 297, "CLIENTW contact");
static_assert(offsetof(CLIENTW, boxMutuelle) == 312 && offsetof(CLIENTW, droitsMutuelle) == 313, "CLIENTW marks");
static_assert(offsetof(CLIENTW, numSS) == 314 && offsetof(CLIENTW, valeurs) == 334, "CLIENTW NIR");
static_assert(offsetof(CLIENTW, codeMutuelle) == 370 && offsetof(CLIENTW, libelleMutuelle) == 372, "CLIENTW AMC");
static_assert(offsetof(CLIENTW, dateNaissance) == 402 && offsetof(CLIENTW, dateDebutTraitement) == 406, "dates");
static_assert(offsetof(CLIENTW, dateFinTraitement) == 410 && offsetof(CLIENTW, dateImpDevis) == 414, "dates");
static_assert(offsetof(CLIENTW, dateSolde) == 418 && offsetof(CLIENTW, numeroPayeurPage) == 422, "payer page");
static_assert(offsetof(CLIENTW, soldes) == 424 && offsetof(CLIENTW, enTraitement) == 436, "balances");
static_assert(offsetof(CLIENTW, marqueObserv) == 437 && offsetof(CLIENTW, planTraitement) == 438, "marks");
static_assert(offsetof(CLIENTW, payeur) == 439 && offsetof(CLIENTW, payeurCivilite) == 443, "payer");
static_assert(offsetof(CLIENTW, payeurNom) == 446 && offsetof(CLIENTW, payeurPrenom) == 466, "payer");
static_assert(offsetof(CLIENTW, affilies) == 486 && offsetof(CLIENTW, libre1) == 506, "affiliates");
static_assert(offsetof(CLIENTW, libre2) == 516 && offsetof(CLIENTW, libre3) == 526, "free fields");
static_assert(offsetof(CLIENTW, note) == 536 && offsetof(CLIENTW, corresp) == 596, "note, correspondents");
static_assert(offsetof(CLIENTW, marqueAntecedents) == 786 && offsetof(CLIENTW, zone788) == 788, "history");
static_assert(offsetof(CLIENTW, famille) == 945 && offsetof(CLIENTW, reglagesDevis) == 965, "family");
static_assert(offsetof(CLIENTW, marqueReglagesDevis) == 966 && offsetof(CLIENTW, appariement) == 972, "pairing");
static_assert(offsetof(CLIENTW, smsTelephone) == 974 && offsetof(CLIENTW, smsEtat) == 975, "SMS");
static_assert(offsetof(CLIENTW, smsTexte) == 976 && offsetof(CLIENTW, dateValidDevis) == 980, "SMS, quote");
static_assert(offsetof(CLIENTW, archive) == 984 && offsetof(CLIENTW, lienWeb) == 985, "archive");
static_assert(offsetof(CLIENTW, combo112Fin) == 986 && offsetof(CLIENTW, teinte) == 996, "shade");
static_assert(offsetof(CLIENTW, schemaInitial) == 1000 && offsetof(CLIENTW, etatAlerte) == 1001, "marks");
static_assert(offsetof(CLIENTW, motFinal) == 1008, "final word");

static_assert(sizeof(tag_clie3Indx) == CLIE3INDX_SIZE, "tag_clie3Indx is 896 bytes");
static_assert(offsetof(tag_clie3Indx, civilite) == 4 && offsetof(tag_clie3Indx, nom) == 34, "entry identity");
static_assert(offsetof(tag_clie3Indx, prenom) == 114 && offsetof(tag_clie3Indx, dossier) == 194, "entry");
static_assert(offsetof(tag_clie3Indx, payeur) == 200 && offsetof(tag_clie3Indx, payeurCivilite) == 204, "payer");
static_assert(offsetof(tag_clie3Indx, payeurNom) == 234 && offsetof(tag_clie3Indx, payeurPrenom) == 314, "payer");
static_assert(offsetof(tag_clie3Indx, carte1) == 394 && offsetof(tag_clie3Indx, carte2) == 426, "card texts");
static_assert(offsetof(tag_clie3Indx, numSS) == 458 && offsetof(tag_clie3Indx, adresse1) == 490, "NIR");
static_assert(offsetof(tag_clie3Indx, adresse2) == 570 && offsetof(tag_clie3Indx, codePostal) == 650, "address");
static_assert(offsetof(tag_clie3Indx, telephone1) == 660 && offsetof(tag_clie3Indx, telephone2) == 692, "phones");
static_assert(offsetof(tag_clie3Indx, telephone3) == 724 && offsetof(tag_clie3Indx, appariement) == 756, "pairing");

static_assert(sizeof(FamilleMembre) == FAMILLE_MEMBRE_SIZE, "FamilleMembre is 47 bytes");

#endif
