/* The act list of the act-entry pane (list 517): its item blocks, its
 * filling from PARACT.DAT with the descriptor filters, the search and the
 * eligibility test, its order, and the allowed teeth of the chosen act.
 *
 *   ActesSaisie.cpp       the item blocks, the filters, RemplitListeActes
 *   ActesSaisieTri.cpp    the order of two items
 *   ActesSaisieDents.cpp  MarqueDentsAutorisees */
#ifndef CHART_ACTESSAISIE_H
#define CHART_ACTESSAISIE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"

enum {
  ITEM_ACTE_LEN = 55,
  ITEM_ACTE_SIMPLE = 1,     /* genre: no tooth picture */
  ITEM_ACTE_DESSINE = 2,    /* genre: drawn on the tooth */
  ITEM_ACTE_STOCK = 83,     /* 'S' at offset 44 */
  LIBELLE_CCAM_SAISIE_LEN = 2048,
  DENTS_CCAM_MAX = 100
};

#pragma pack(push, 1)
/* The block behind an item of list 517 (55 bytes, movable, zero-filled). */
struct ItemActe {
  char libelle[20];        /*  0 characters 2-20 lower-cased */
  uint8_t genre;           /* 20 ITEM_ACTE_DESSINE when +76 is 'O', else ITEM_ACTE_SIMPLE */
  char code[6];            /* 21 a group act: byte 7, then its 5 visible characters */
  uint16_t codeGraphique;  /* 27 */
  int32_t couleur;         /* 29 */
  uint16_t faces;          /* 33 */
  uint8_t dentDefaut;      /* 35 FDI number */
  uint32_t cacheBitmap;    /* 36 the cached rendering (32-bit program: its handle) */
  int32_t cacheEtat;       /* 40 selection state of the rendering */
  int32_t stock;           /* 44 ITEM_ACTE_STOCK when the act carries stock articles */
  uint16_t position;       /* 48 position-in-mouth key, 0 none */
  uint8_t r50;             /* 50 */
  int32_t eligible;        /* 51 1 when the act may be billed to the current patient */
};
#pragma pack(pop)
static_assert(sizeof(ItemActe) == ITEM_ACTE_LEN, "ItemActe is 55 bytes");
static_assert(offsetof(ItemActe, genre) == 20 && offsetof(ItemActe, code) == 21 &&
                  offsetof(ItemActe, codeGraphique) == 27 && offsetof(ItemActe, couleur) == 29,
              "ItemActe head");
static_assert(offsetof(ItemActe, faces) == 33 && offsetof(ItemActe, dentDefaut) == 35 &&
                  offsetof(ItemActe, cacheBitmap) == 36 && offsetof(ItemActe, cacheEtat) == 40,
              "ItemActe cache");
static_assert(offsetof(ItemActe, stock) == 44 && offsetof(ItemActe, position) == 48 &&
                  offsetof(ItemActe, eligible) == 51,
              "ItemActe tail");

/* The movable block an item owns: the 55 bytes, and in the 64-bit program
 * the cached bitmap's handle beside them (offset 36 then stays 0). */
struct BlocItemActe {
  ItemActe item;
#ifdef _WIN64
  HBITMAP cache;
#endif
};

/* The block's fields from an act (the cache empty). */
void RemplitItemActe(ItemActe *item, const NactePara *acte, int eligible);
/* A new movable zero-filled block for `acte`, locked: the item data of a
 * list item. Null when it cannot be made. */
ItemActe *NouvelItemActe(const NactePara *acte, int eligible);
/* Frees a block no item took, or the one of a deleted item (its cached
 * rendering deleted too). */
void LibereItemActe(ItemActe *item);
/* The item of list `list` at `index`, null when there is none. */
ItemActe *GetItemActe(HWND list, int index);
/* The cached rendering of an item and its selection state. */
HBITMAP GetCacheItemActe(const ItemActe *item);
void SetCacheItemActe(ItemActe *item, HBITMAP bitmap, int etat);
/* Deletes the cached rendering of every item of the list. */
void VideCachesListeActes(HWND list);
/* The visible code of an item or act code: the 5 characters after a group
 * marker, else the 6 (into out, 7 bytes, blanks kept). */
void CodeVisibleActe(const char *code6, char *out);

/* ---- Filters (the three descriptor filters with their wording tests) ---- */

/* The faces filter: `faces` 0 none; the wording must contain the text of
 * "%d face" (1) or "%d faces" (above 1) when the descriptor differs. The
 * group filter 0-5 and the kind filter 0-6 as combos 403 and 404 number
 * them; other numbers drop every act whose descriptor differs. The wording
 * tests are case-sensitive substring tests. 1 when the act passes. */
int PasseFiltresActe(uint16_t descripteurs, const char *libelleCCAM, int faces, int groupe, int sorte);
/* 1 when the text occurs in the act's CCAM code, label (upper-cased), code
 * (upper-cased) or `libelleCCAM` (already upper-cased; "" for none). The
 * search text is upper-case. */
int CorrespondRechercheActe(const NactePara *acte, const char *recherche, const char *libelleCCAM);

/* Fills list `list` (its parent: the act-entry pane, whose box 618 is
 * read) with the current practice's acts of `famille` (0 all families):
 * the descriptor filters, the search text (upper-cased in place when not
 * empty), the eligibility test for the teeth selected on the chart. -> the
 * number of acts that passed the family and descriptor filters; 0 when
 * PARACT.DAT cannot be opened. The current act is zero-filled and a
 * multi-tooth pick ended. */
int16_t RemplitListeActes(HWND list, int famille, char *recherche, int faces, int groupe, int sorte, int eligibilite);

/* ---- Order ---- */

/* The order of two items: with parCode the codes (5 characters when either
 * is a group act, after the marker for the group act), else the labels,
 * upper-cased; with parPosition, two items that both have a position key
 * go by it first. -> -1, 0 or 1. */
int CompareItemsActe(const ItemActe *a, const ItemActe *b, int parCode, int parPosition);

/* ---- Allowed teeth ---- */

/* The positions to mark for the allowed tooth numbers of a CCAM code (bit
 * 8q + t): 11-48 on permanent positions, 51 and above on deciduous ones
 * (`lactees`: the chart's deciduous positions), others ignored; none when
 * the act asks the arch or has no tooth and its CCAM code is one of the
 * excluded codes. */
uint32_t PositionsDentsAutorisees(const NactePara *acte, const uint16_t *dents, int nb, uint32_t lactees);
/* 1 for the CCAM codes whose allowed teeth are not marked when the act asks
 * the arch or has no tooth. */
int IsCodeSansDentsMarquees(const char *codeCCAM);
/* Clears the allowed-tooth marks of both chart schemas, then marks the
 * teeth on which the act's CCAM code is allowed at the act date. */
void MarqueDentsAutorisees(HWND pane, NactePara acte);
/* Clears the allowed-tooth marks of both chart schemas. */
void EffaceDentsAutorisees(void);

#endif
