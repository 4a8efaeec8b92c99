/* The tooth-chart state of the current patient, `EtatSchemaDentaire`: one
 * instance for the process, touched from the user-interface thread only.
 *
 * Positions are (quadrant q 0-3, tooth t 0-7), index 8q + t, FDI number
 * 11 + 10q + t (+40 for a deciduous tooth, t 0-4 only). Every setter and
 * test ignores positions out of range.
 *
 * Per position: the state byte (ETAT_DENT_*), the highlight byte, three care
 * lists (modes 130 current acts, 131 initial schema, 132 treatment plan: a
 * movable block of 618-byte LigneHisto elements and a count) and one note
 * byte per mode. Element 0 of every list 131 is an all-zero sentinel made by
 * the reset: readers of list 131 start at element 1.
 *
 * Per mode: an index list, a movable block of EntreeIndexSchema {block of the
 * element, index in it}; index -1 owns a one-element block of its own (a line
 * on no position). After a rebuild each is ordered by date, then care number.
 *
 * A line on several teeth is held once per tooth; the copies after the first
 * carry bit 0x80 of the flag byte (hidden) and observation mark 'N'.
 *
 * VerrouSchema counts the open views that show a built state: while it is
 * above 0, ResetEtatSchema, LibereEtatSchema and ChargeBufferHistoSchema do
 * nothing. ResetEtatSchema drops the list handles without freeing them:
 * call LibereEtatSchema first. */
#ifndef CHART_ETATSCHEMA_H
#define CHART_ETATSCHEMA_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
/* The services other parts call (the marks, the rebuild, the texts) are
 * declared there; this header adds the state and its inner functions. */
#include "C/chart/ChartServices.h"

enum {
  SCHEMA_MODE_ACTES = 130,     /* current acts */
  SCHEMA_MODE_INITIAL = 131,   /* initial schema */
  SCHEMA_MODE_PLAN = 132,      /* treatment plan */
  SCHEMA_MODE_PANO = 109,      /* second schema only: the panoramic image */
  SCHEMA_MODE_DEVIS = 110,     /* second schema only: the quote on the chart */
  SCHEMA_MODE_RADIO = 155,     /* second schema only: the radio assistant */
  SCHEMA_NB_MODES = 3,
  SCHEMA_NB_POSITIONS = 32
};

/* State byte of a position. */
enum {
  ETAT_DENT_ABSENTE = 0x80,
  ETAT_DENT_LACTEE = 0x40,
  ETAT_DENT_DEPLACEMENT_H = 0x03,   /* 1 or 2 */
  ETAT_DENT_DEPLACEMENT_V = 0x0C,   /* 4 or 8 */
  ETAT_DENT_DEPLACEMENTS = 0x0F
};

/* Flag byte of a care line (soinW +36). */
enum {
  SOIN_FLAG_PLAGE = 0x04,        /* range act (bridge span) */
  SOIN_FLAG_SANS_DENT = 0x08,    /* act on no single tooth (whole mouth when coded in CCAM) */
  SOIN_FLAG_PLUSIEURS = 0x10,    /* several teeth */
  SOIN_FLAG_COPIE = 0x80         /* hidden copy on a further tooth */
};

/* Graphic codes the chart names (soinW +34). */
enum { CODE_GRAPHIQUE_LACTEE = 1, CODE_GRAPHIQUE_ABSENTE = 2, CODE_GRAPHIQUE_REMPLACEE = 11 };

struct ListeSoinsDent {
  HGLOBAL bloc;      /* LigneHisto elements */
  uint16_t nb;
};

/* Entry of an index list and the pair item of the list boxes: 8 bytes in the
 * 32-bit program (a handle and an index). */
struct EntreeIndexSchema {
  HGLOBAL bloc;
  int32_t index;     /* -1: bloc holds this one element */
};
#if !defined(_WIN64)
static_assert(sizeof(EntreeIndexSchema) == 8, "index entry is 8 bytes");
#endif

struct IndexSoinsSchema {
  HGLOBAL bloc;      /* EntreeIndexSchema entries */
  uint16_t nb;
};

struct PositionSchema32 {
  int32_t quadrant, dent;   /* -1 none */
};
struct PositionSchema16 {
  int16_t quadrant, dent;   /* -1 none */
};

struct EtatSchemaDentaire {
  uint8_t EtatDent[4][8];
  uint8_t SurlignageDent[4][8];
  uint8_t NoteDent[SCHEMA_NB_MODES][4][8];
  ListeSoinsDent ListeSoinsDent[SCHEMA_NB_MODES][SCHEMA_NB_POSITIONS];
  IndexSoinsSchema IndexSoinsSchema[SCHEMA_NB_MODES];

  PositionSchema32 PositionCourante;
  PositionSchema16 PositionFinPlage;
  PositionSchema16 PositionSurvolee;
  uint16_t FacesActe;
  uint16_t FacesTouchees;
  int ToucheCouronne;            /* the crown test (#10) answered */
  int ToucheRacine;              /* the second test (#9) answered */
  int16_t CodeGraphiqueActe;     /* -1 none */
  int ChoixMultipleEnCours, NbDentsChoisies, ChoixMultipleFini;
  uint32_t MasqueChoixMultiple;  /* the teeth of a multi-tooth pick, bit 8q + t */
  int DentsDepuisPage;           /* the teeth were chosen on the pane's tooth page: the work line's coding is used */
  int SelectionChangee;
  int SaisieActeOuverte;
  int ModeSchemaDouble;
  int16_t VerrouSchema;
  HGLOBAL LigneHistoCourante;    /* 618 bytes, zero-filled on first use */

  /* Drawing state of the schema windows. */
  int16_t StyleSchema;           /* 2 or 3 */
  int AfficheIso3950, AfficheNumerosIso3950, AfficheNotes;
  int PropositionSchema;         /* proposition of the quote shown in mode 110 */
  int CompteurCorbeille;         /* waste-bin picture counter, 0 at rest */
  HBITMAP BitmapSchema[2];       /* off-screen bitmaps of children 120 and 121 */
  SIZE TailleBitmap[2];
  /* the dragged image: its bitmap, the saved screen under it, where it is
   * (client coordinates of the window it moves over) and the hot spot */
  HBITMAP ImageGlisse, FondGlisse;
  SIZE TailleGlisse;
  POINT PositionGlisse;
  int16_t PointChaudX, PointChaudY;
  int FondGlisseSauve;
  /* act being entered: preview on a pressed highlighted tooth */
  int16_t CodeApercu;
  uint16_t FacesApercu;
  COLORREF CouleurApercu;
  /* DentCible: what the confirmation dialog 157 shows as the destination,
   * the FDI number of the destination tooth, or 1 (no tooth) */
  int16_t DentCible;
};

EtatSchemaDentaire *GetEtatSchema(void);
/* Frees every list and the work record and puts the state back as at start
 * (tests; the lock is cleared). */
void ResetEtatSchemaPourTests(void);

/* ---- Positions ---- */
inline int PositionValide(int q, int t) { return q >= 0 && q < 4 && t >= 0 && t < 8; }
/* FDI number -> position; 0 when it is none (0, 1-9, group codes, 9x). A
 * deciduous decade (5-8) sets *lactee. */
int DecodeNumDent(int fdi, int *q, int *t, int *lactee);
/* The FDI number of a position with its deciduous offset. */
int NumDentPosition(int q, int t);

/* ---- Chart state (piece of the state: ChartState.cpp) ---- */
int ResetEtatSchema(void);
int LibereEtatSchema(void);
/* Frees an index list with its standalone elements (entries of index -1). */
void LibereIndexSchema(IndexSoinsSchema *ix);
int EffaceDentLactee(int q, int t);
int SetDentAbsente(int q, int t, int flag);
int GetAttributDentBits01(int q, int t);
int GetAttributDentBits23(int q, int t);
int IsLigneMarqueurDent(const soinW *ligne);
int IsSaisieActeOuverte(void);
LigneHisto *GetLigneHistoCourante(void);
/* The current patient's care-entry block into a work line: with the
 * patient's CLIENTW2 record loaded (version 13 or more) and its pair 12
 * giving a block of 1 to 121 bytes, the block is copied to the detail at
 * soinW2 +309 (its texts at 33 and 60 and its code at 87 become the
 * prescriber's name, first name and kind); the rest of the line is left as
 * it was. Nothing without patient data (LigneHistoPatient.cpp). */
void InitLigneHistoPatient(LigneHisto *ligne);

/* ---- Rebuild (ChargeSchema.cpp) ---- */
/* Orders two index entries by date, then care number: -1, 0, 1. */
int CompareLignesSchema(const LigneHisto *a, const LigneHisto *b);
int MajNotesDents(int mode, int show);

/* ---- Per-tooth lists ---- */
/* Index 0-2 of a list mode, -1 for another value. */
int IndexModeSchema(int mode);
/* Room for one item more at the end of a movable block of `nb` items of
 * `taille` bytes (a fresh block when none or nb is 0): the new item, zeroed
 * and locked (unlock the block after), or null without memory (the block
 * left as it was). */
void *AgranditBloc(HGLOBAL *bloc, uint16_t nb, size_t taille);
HGLOBAL AjouteLigneDentSchema(int q, int t, int mode, int detail, int32_t valeur, const Soin3 *soin3);
HGLOBAL AjouteLigneIndexSchema(int mode, int detail, int32_t valeur, const Soin3 *soin3);
/* A line as the chart holds it once read from SOINS.DAT: its key letters
 * blank-padded after their first blank or control character, a practice
 * outside 1-9 taken as 1 (ChargeSchema.cpp). */
void CompleteLettresCleSchema(soinW *s);
void TrieIndexSchema(int mode);
int GetListeSoinsDent(int mode, int q, int t, HGLOBAL *bloc, uint16_t *nb);
void SetOrigineListeDent(int q, int t, int mode, int16_t valeur);
int AuMoinsUnActePlanSchema(void);
HGLOBAL CreePaireLigne(HGLOBAL bloc, int32_t index);
int RemplitListeSansDent(HWND liste, int mode);
/* Reads element `index` of an index entry's block (index < 0 reads element
 * 0) into *out; 1 when read. */
int ReadEntreeIndex(const EntreeIndexSchema *e, LigneHisto *out);

/* ---- Lines written by the chart (EcritSchema.cpp) ---- */
int EcritSchemaInitial(void);
void EnregistreNoteSchema(HWND schema);
void ValideNoteEnCoursSchema(void);
int EnregistreDeplacementsDents(void);
/* Packs the 32 displacement nibbles into the marker line's bytes 20-35 and
 * 69-84 (the areas are cleared first). */
void EmpaqueteDeplacements(soinW *ligne);
int AjouteLigneSaisieSchema(HWND schema, int mode, int detail, int32_t valeur);

/* ---- Selection (ChartSelection.cpp) ---- */
void SurligneDent(HWND schema, int q, int t, int valeur);
int EffaceSurlignageDents(HWND schema);
void RedessineDent(HWND schema, int q, int t);
int SelectionneDentPoint(HWND schema, int x, int y);
int TrouveDentPoint(HWND schema, int x, int y);

/* ---- Tooth texts of the assistants (TextesDents.cpp) ---- */
void GetTexteDentsAbsentes(char *texte, int taille, int sansRemplacees);
void GetTexteDentsLactees(char *texte, int taille);
int IsCodeImplantCCAM(const char *code);

#endif
