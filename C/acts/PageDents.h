/* The act editor's teeth page (template 354, tab 1003): one check box per
 * tooth (id 500 + FDI number) and per zone (700 whole mouth, 701-702 the
 * arches, 703-708 the sextants, 710-740 the quadrants), 800 "apply the CCAM
 * tooth rules" in the tooth chart's pane.
 *
 *   DentsBoutons.cpp   the choice as a set of buttons: the cascade of a
 *                      click, the reading of the teeth and the tooth codes
 *                      of a care line (pure, no window)
 *   PageDents.cpp      the page's procedure, the allowed-teeth marks,
 *                      CocheDentsLigne, RefreshDentsAutorisees and the tooth
 *                      rules of TestDentsActeCCAM */
#ifndef ACTS_PAGEDENTS_H
#define ACTS_PAGEDENTS_H

#include <windows.h>
#include <stdint.h>

struct sclient;
struct NactePara;

enum {
  DENTS_BOUTON_PREMIER = 500,
  DENTS_BOUTON_DERNIER = 800,
  DENTS_BOUCHE = 700,
  DENTS_ARCADE_HAUT = 701,
  DENTS_ARCADE_BAS = 702,
  DENTS_NB_REGLES = 12,
  DENTS_NB_RANGS = 52,
  DENTS_AUTORISEES_MAX = 100
};

/* Tooth-coding bits of the line's byte 36. */
enum { LIGNE_DENTS_PLUSIEURS = 0x04, LIGNE_DENTS_BOUCHE = 0x08, LIGNE_DENTS_DISJOINTES = 0x10 };

/* The checked buttons of the page, by id. */
struct BoutonsDents {
  uint8_t coche[DENTS_BOUTON_DERNIER - DENTS_BOUTON_PREMIER + 1];
};
void EffaceBoutonsDents(BoutonsDents *b);
int EstCoche(const BoutonsDents *b, int id);
void Coche(BoutonsDents *b, int id, int etat);

/* 1 for the ids of a tooth button (11-18 ... 41-48, 51-55 ... 81-85 + 500)
 * and of a zone button (700-708, 710, 720, 730, 740). */
int EstBoutonDent(int id);
int EstBoutonZone(int id);

/* The zone buttons that hold tooth button `dent` (700, its arch, quadrant
 * and sextant; -1 for the free slots), null for another id. */
const int16_t *ZonesDeDent(int dent);

/* The click on button `id`, already toggled in `b`: the cascade of the page
 * (a tooth unchecks its twin and its zones; a zone applies the zone rules
 * from its own on and unchecks its teeth). *style164 (may be null) becomes
 * the state to give the drawing style's no-tooth box 164 (0 or 1), or stays
 * as it was when the click does not touch it. */
void CliqueBoutonDents(BoutonsDents *b, int id, int *style164);

/* The answers the reading of the teeth asks of the tooth chart and of the
 * user; a null member answers as without that service (no deciduous tooth
 * in the initial chart, No). */
struct DentsQuestions {
  void *contexte;
  int (*decalageLactee)(void *contexte, int q, int t); /* 40 when the initial chart holds a deciduous tooth (q, t 0-based) */
  void (*avertitPermanente)(void *contexte, int dent);  /* the permanent-tooth warning */
  /* The deciduous tooth `dent` is not in the initial chart: 1 when it was
   * added (the line's deciduous mask then updated), else 0. */
  int (*ajouteLactee)(void *contexte, int dent, uint32_t *masqueLactees);
};

/* What the reading of the tooth buttons gives. */
struct LectureDents {
  int nombre;             /* teeth counted */
  uint32_t masque;        /* bit 8q + t of each place read */
  int premiere, derniere; /* first and last tooth in reading order (permanent numbers), 0 when none */
};
/* Reads the tooth buttons in the order of quadrants 1 to 4 and teeth 1 to 8
 * (the permanent, then the deciduous button of a place), asking `q` about
 * the deciduous chart; `masqueLactees` is the line's deciduous mask (+359),
 * which an added deciduous tooth updates. */
void LitBoutonsDents(const BoutonsDents *b, const DentsQuestions *q, uint32_t *masqueLactees, LectureDents *out);

/* The tooth codes of a care line: the four zone bytes (+16), the coding
 * bits of byte 36 and the mask (+95). */
struct CodesDentsLigne {
  uint8_t zones[4];
  uint8_t flags;
  uint32_t masque;
};
/* Steps 9 and 10 of the tooth rules: the line's codes from the teeth read
 * (`lu`), their deciduous numbers from the checked deciduous buttons and the
 * line's deciduous mask. */
void CodeDentsLigne(const BoutonsDents *b, const LectureDents *lu, uint32_t masqueLactees, CodesDentsLigne *c);
/* The zone check's codes: up to four checked zones in id order into the
 * zone bytes; their teeth added to *nombre. Answers how many were written. */
int CodeZonesLigne(const BoutonsDents *b, CodesDentsLigne *c, int *nombre);

/* The buttons a line's codes check (CocheDentsLigne), from its bytes 16-19,
 * its byte 36 and its expansion `liste` (tooth numbers and zone codes, as
 * Dedod_ListeDentsZonesLigne gives them, ended by a value below 1). */
void BoutonsDeLigne(const uint8_t zones[4], uint8_t flags, const int16_t *liste, int nbListe, BoutonsDents *b);

/* The button of an allowed-teeth entry: zone codes + 700, tooth numbers +
 * 500; 0 for other values or buttons that do not exist. */
int BoutonDentAutorisee(int entree);

/* ---- The tooth chart's and care entry's services (a layer above) ----
 * Installed by the shell; a null member works as without that service. */
struct FicheActeSoinsLink {
  int (*askMaxillaire)(HWND window, int32_t date);   /* 1 upper, 0 lower */
  int (*decalageDentLactee)(int q, int t);            /* GetDecalageDentLactee */
  int (*setDentLactee)(int q, int t);
  int (*ecritSoinInitialLactee)(int q, int t);
  uint32_t (*masqueDentsLactees)(void);
  /* The care line's fee (the care-line editor's recomputation). */
  int32_t (*calculBaseSecuActe)(const char *code, int32_t coef, int32_t date, int16_t *fixe, int32_t *trouve);
  void (*messageMontantCCAMNul)(HWND window, const char *code);
  void (*messageCodeActeInvalide)(HWND window, const char *code, int32_t date, int dansControle);
  void (*calculMajorationsNuitDimanche)(int32_t date, int32_t coef, const char *lettres, int32_t *nuit,
                                        int32_t *dimanche);
  void (*agregatPatientCourant)(sclient *out);
  int (*patientCourantC2S)(int32_t date);
  /* The insurance base of an act's adult (enfant 0) or child amount; *fixe
   * set when a CCAM price fixes it (the catalogue's fee update). */
  int32_t (*calculBaseSecuActeP)(const NactePara *acte, int inutilise, int16_t *fixe, int enfant);
};
void SetFicheActeSoinsLink(const FicheActeSoinsLink *liens); /* null: none */
const FicheActeSoinsLink *GetFicheActeSoinsLink(void);

/* The force state: whether button 800 was enabled and checked at the last
 * check of the teeth (the tooth chart's pane reads it). */
int GetForceReglesDents(void);

/* The allowed-teeth table of the code of page 1000, process-wide. */
const uint16_t *GetDentsAutorisees(int *nombre);

#endif
