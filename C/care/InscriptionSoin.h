/* One road for writing a care line. Every road that makes a new line of the
 * current patient (the chart's entry, the history window's entry fields,
 * the coding assistants, the radiograph acts and the quote writer) hands
 * its line here: priced once (ActP_to_histo), the care rules the road asks
 * applied in one order, the line written with its companion records
 * (SOINS2.DAT, the observation, SOINS3.DAT) or handed to the road's own
 * writer (a quote proposition), then the views refreshed once.
 *
 * What differs between the roads is said by an InscriptionSoin: the
 * destination, the teeth, the answers asked before the pricing, the rules
 * the road asks here (INSCRIPTION_* bits; a road leaves out those it asks
 * elsewhere or never asks), the road's own checks, writer and refresh.
 * The line is the caller's LigneHisto: its soin part is the line being made
 * (never the shared working line), its soin2 the CCAM detail. */
#ifndef CARE_INSCRIPTIONSOIN_H
#define CARE_INSCRIPTIONSOIN_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"

/* Where the line goes (the destination of entered acts). */
enum {
  DEST_DEVIS = 110,      /* the current quote proposition */
  DEST_REALISES = 318,   /* performed care */
  DEST_INITIAL = 319,    /* initial state */
  DEST_PLAN = 320        /* treatment plan */
};

/* The rules a road asks after the pricing, applied in this order; the
 * teeth of the written line (zonesSaisies, codage) come after the
 * couverture rule, the echo and the road's checks after the arch. */
enum {
  INSCRIPTION_IDENTITE = 1 << 0,       /* the current patient, the detail's column byte, observation mark 'N' */
  INSCRIPTION_HONORAIRE = 1 << 1,      /* the road's fee (honoraire) replaces the priced one: column C, else A, else S */
  INSCRIPTION_QUALIFICATIF = 1 << 2,   /* the expense qualifier (ProcessingQualificatifDepG); cancelled: refused */
  INSCRIPTION_SUIVI_BRIDGE = 1 << 3,   /* the regulatory library's bridge follow-up test, question 1174 */
  INSCRIPTION_GRAPHIQUE = 1 << 4,      /* the act's graphic fields, its flag byte and the faces over the priced ones */
  INSCRIPTION_DEMI = 1 << 5,           /* the second act of the day answered Yes: half rate */
  INSCRIPTION_DUREE = 1 << 6,          /* the duration at 83, its label and the CHR amount */
  INSCRIPTION_RADIO = 1 << 7,          /* the radiograph label of a radiograph line (not a CHR line) */
  INSCRIPTION_FILMS = 1 << 8,          /* offset 83 holds the image's films, negated (an image's act) */
  INSCRIPTION_COUVERTURE = 1 << 9,     /* the cause rules of a CCAM line by the coverage code */
  INSCRIPTION_ZONES_DEFAUT = 1 << 10,  /* an act without tooth takes its two default zones */
  INSCRIPTION_NUIT = 1 << 11,          /* performed care: the night or Sunday surcharge */
  INSCRIPTION_REGLE_NUL = 1 << 12,     /* performed, no print mark 'O', no amount: kind 'R' */
  INSCRIPTION_MAXILLAIRE = 1 << 13,    /* an act that asks the arch: zones 1 or 2 */
  INSCRIPTION_PROTHESE_NR = 1 << 14,   /* a CCAM prosthesis without bridge conditions: "NR", marks N N N */
  INSCRIPTION_DETAIL = 1 << 15,        /* the detail's print text, ceilings, deciduous mask, traceability */
  INSCRIPTION_TO45 = 1 << 16,          /* the TO45 exoneration question */
  INSCRIPTION_SMG = 1 << 17,           /* the detail's SMG mark */
  /* the write */
  INSCRIPTION_OBS_ACTE = 1 << 18,      /* without an observation given, the act's own (byte 239 bit 0) */
  INSCRIPTION_RAPPORT = 1 << 19,       /* the regulatory library told of the written line */
  INSCRIPTION_STOCK = 1 << 20,         /* performed care: the stock module told */
  INSCRIPTION_STOCK_MARQUE = 1 << 21,  /* ... and its answer kept as the detail's stock mark */
  INSCRIPTION_RAZ_CODAGE = 1 << 22,    /* the work line's tooth coding cleared after the write */
  /* order: the chart's entry makes a zero line kind 'R' before the night
   * surcharge is added; the other roads add the surcharge first */
  INSCRIPTION_NUL_AVANT_NUIT = 1 << 23
};

/* The rules both entries of an act by hand ask (the chart's and the
 * history window's fields). */
constexpr uint32_t INSCRIPTION_REGLES_SAISIE =
    INSCRIPTION_IDENTITE | INSCRIPTION_QUALIFICATIF | INSCRIPTION_SUIVI_BRIDGE | INSCRIPTION_DUREE | INSCRIPTION_RADIO |
    INSCRIPTION_ZONES_DEFAUT | INSCRIPTION_NUIT | INSCRIPTION_REGLE_NUL | INSCRIPTION_MAXILLAIRE | INSCRIPTION_DETAIL |
    INSCRIPTION_TO45 | INSCRIPTION_OBS_ACTE | INSCRIPTION_RAPPORT | INSCRIPTION_STOCK | INSCRIPTION_STOCK_MARQUE;

/* Where the detail's traceability numbers come from. */
enum { TRACABILITE_AUCUNE = 0, TRACABILITE_ZERO = 1, TRACABILITE_SELECTION = 2 };

/* What Prepare answers besides a road check's own refusal. */
enum { INSCRIPTION_PRETE = 0, INSCRIPTION_REFUSEE = -1 };

struct InscriptionSoin;
/* A road's checks on the completed line before it is written (the CCAM
 * tooth rules): 0 to go on, else the refusal answered. */
typedef int (*ControleInscription)(const InscriptionSoin &r, LigneHisto *ligne);
/* A road's own writer (a quote proposition): 1 written, 0 not. */
typedef int (*EcritureInscription)(const InscriptionSoin &r, LigneHisto *ligne, HGLOBAL observation);
/* A road's own refresh after the write, given the line as written. */
typedef void (*RafraichissementInscription)(const InscriptionSoin &r, const LigneHisto &ecrite);

struct InscriptionSoin {
  HWND fenetre = NULL;          /* owner of the pricing's boxes and of the rules' questions */
  HWND fenetrePrix = NULL;      /* owner of the pricing's boxes when another (null: fenetre) */
  int16_t destination = DEST_REALISES;
  const NactePara *acte = NULL; /* the act (the shared current act, which the pricing also reads) */
  int32_t date = 0;             /* the line's date */
  unsigned char type = 'D';     /* the kind handed to the pricing (byte 87) */
  char dents[4] = {0, 0, 0, 0}; /* the four tooth characters handed to the pricing */
  int bridge = 0;               /* the pricing's bridge mark */
  int cmuParAppelant = 0;       /* the caller handles the low-income fee */
  uint32_t regles = 0;          /* INSCRIPTION_* */
  /* answers and values of the road */
  int32_t duree = 0;            /* seconds of a timed act */
  int32_t honoraire = 0;        /* a fee brought by the road */
  int16_t faces = -1;           /* the faces chosen (INSCRIPTION_GRAPHIQUE), -1 the act's */
  int numeroteRadio = 0;        /* radiograph numbers taken from the practice's counter */
  int remiseRadio = 0;          /* the assistant's discount of HBQK191 and HBQK443 films */
  int16_t films = 0;            /* INSCRIPTION_FILMS */
  uint8_t couverture = 0;       /* INSCRIPTION_COUVERTURE: 4, 2 or 3 */
  /* the teeth of the written line */
  const char *zonesSaisies = NULL; /* four zone bytes typed (two fields), null none */
  int dentsSaisies = 0;         /* both typed fields are tooth numbers: flag bit 0x04, not 0x10 */
  const soinW *codage = NULL;   /* tooth mask, flag byte and zones replacing the line's, null none */
  int masqueSeul = 0;           /* with codage: only its tooth mask */
  soinW *echo = NULL;           /* receives kind, tooth mask, flag byte and zones before the checks */
  int poseLactees = 0;          /* the detail's deciduous mask takes masqueLactees (INSCRIPTION_DETAIL) */
  uint32_t masqueLactees = 0;
  int tracabilite = TRACABILITE_AUCUNE;
  HWND fenetreStock = NULL;     /* owner of the stock calls */
  /* the road's own parts */
  ControleInscription controle = NULL;
  EcritureInscription ecriture = NULL;       /* null: the care files, whole */
  RafraichissementInscription rafraichissement = NULL; /* null: the history's views */
  int rafraichitVues = 0;       /* the history's views rebuilt (RafraichitVuesHisto) */
  int finAjout = 0;             /* and the tooth history, totals and treatment dates */
  int16_t numDent = 0;          /* the tooth history's number */
  HGLOBAL observation = NULL;   /* the line's observation, left to the caller */
  void *contexte = NULL;        /* the road's own data for its parts */
};

/* The line coded for the act without its price: the zones of the four tooth
 * characters, the kind, the CCAM detail from the act and the modifiers the
 * patient's age requires (the CCAM modifiers dialog shows them before the
 * entry prices the line, once, with the modifiers chosen). */
void CodeLigneSansPrix(const NactePara *acte, LigneHisto *ligne, const char dents[4], unsigned char type);

/* The pricing (ActP_to_histo on ligne->soin and ligne->soin2, whose date the
 * caller set), then the rules. INSCRIPTION_PRETE, INSCRIPTION_REFUSEE (the
 * pricing or a question refused it), or the road check's refusal. */
int PrepareInscriptionSoin(const InscriptionSoin &r, LigneHisto *ligne);
/* The rules of `regles` alone, on a line already priced (a road that asks
 * its own questions between two groups of rules). */
int AppliqueReglesInscription(const InscriptionSoin &r, uint32_t regles, LigneHisto *ligne);
/* The write (the road's writer, else the line whole in the care files, whose
 * SOINS.DAT the caller opened), the companions, the work line's CCAM fields
 * cleared, the refresh, once. 1 written; 0 not (reported, nothing left). */
int EcritInscriptionSoin(const InscriptionSoin &r, LigneHisto *ligne);
/* Both: INSCRIPTION_PRETE when written; the refusal; or
 * INSCRIPTION_ECHEC_ECRITURE when the write failed. */
enum { INSCRIPTION_ECHEC_ECRITURE = -2 };
int InscritSoin(const InscriptionSoin &r, LigneHisto *ligne);

#endif
