/* The starter act catalogue of a new data folder: the act families and the
 * common dental acts (consultation, radiographs, restorations, endodontics,
 * scaling, extraction, crowns), NGAP and CCAM, priced from the reference
 * tables at a given day, so that a new practice can enter and price acts on
 * its first day. Written through the program's own record classes and
 * writers (AjouteFamille, WriteActePara, AjoutCodeSecuPourCabinets): the
 * records are laid out exactly as the program reads them.
 *
 * Only a new data folder gets it: one that holds no data file ("*.DAT")
 * but the practice file's own (CONST_W.DAT, PRATICW.DAT). Any other folder
 * is left as it is, byte for byte. A new folder also gets the marker file
 * of patient writes in transactions (VIZOVA_TRANSACTION_MARKER). */
#ifndef TOOLS_STARTER_CATALOGUEDEPART_H
#define TOOLS_STARTER_CATALOGUEDEPART_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "C/frame/Dates.h"

/* One family of the catalogue. */
struct FamilleDepart {
  const char *nom;   /* at most 20 characters */
  int icone;         /* icon number of the family lists (RCDATA 503) */
};

/* One act of the catalogue: coded in NGAP (key letters and coefficient)
 * or in CCAM (a code of the reference), never both. */
struct ActeDepart {
  const char *code;      /* the practice's act code, at most 6 characters */
  int famille;           /* index into kFamillesDepart */
  const char *libelle;   /* at most 20 characters */
  const char *lettres;   /* NGAP key letters, "" for a CCAM act */
  int32_t coef;          /* NGAP coefficient, hundredths */
  const char *ccam;      /* CCAM code, "" for an NGAP act */
  uint16_t graphique;    /* graphic code of the chart's drawing */
  uint16_t faces;        /* the drawing's parts by default (qschm32 part bits) */
  int nbFaces;           /* number of faces of a restoration, 0 otherwise */
  int sansDent;          /* 1: an act on the whole mouth, on no tooth */
  uint8_t dentDefaut;    /* tooth of the act's preview (FDI) */
  uint32_t couleur;      /* colour of the drawing */
};

extern const FamilleDepart kFamillesDepart[];
extern const size_t kNbFamillesDepart;
extern const ActeDepart kActesDepart[];
extern const size_t kNbActesDepart;

/* What PoseCatalogueDepart did. */
enum {
  CATALOGUE_ECRIT = 1,     /* the folder was new: the catalogue is written */
  CATALOGUE_LAISSE = 0,    /* the folder holds data: nothing was written */
  CATALOGUE_ECHEC = -1     /* no data folder, or a write failed (reported) */
};

/* 1 when `dir` (ending with "\") holds no "*.DAT" file but CONST_W.DAT and
 * PRATICW.DAT. */
int IsDossierDonneesNeuf(const std::string &dir);

/* The fee of a CCAM code at `jour` (cents): the reference base of the
 * tariff step in force, or when the reference knows none for that step, the
 * base of the latest earlier step that has one; 0 when there is none. */
int32_t TarifDepartCcam(const char *code, PackedDate jour);
/* The value of NGAP key letters at `jour` (cents), 0 when unknown. */
int32_t ValeurDepartLettres(const char *lettres, PackedDate jour);

/* The catalogue for the data folder of the configuration library (which
 * makes the practice file of a new folder): when the folder is new, for
 * every practice of the practice file, its families and acts priced at
 * `jour`, and the NGAP key letters the acts use with their values in
 * CODESECU.DAT. An act whose code has no fee at `jour` is left out (logged).
 * *nbActes and *nbFamilles (may be null) count what was written for the
 * first practice. The current practice is put back. -> CATALOGUE_*. */
int PoseCatalogueDepart(PackedDate jour, int *nbActes, int *nbFamilles);

#endif
