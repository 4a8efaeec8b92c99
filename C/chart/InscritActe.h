/* Entering the act chosen in the act-entry pane on the chart: the release
 * on a tooth runs the release sequence (RelacheActeSchema), which prepares
 * the CCAM modifiers and the associated acts and calls InscritActeSchema;
 * that one asks what the act needs (surcharges, second act, faces,
 * duration, bridge conditions, arch, the CCAM checks), and hands the line
 * to the one road of a care line (C/care/InscriptionSoin.h): priced once,
 * written whole with its companions (or into the quote shown on the
 * chart), placed on the chart without reading the chart again, the care
 * history's list refilled from the chart's state.
 *
 *   InscritActe.cpp          InscritActeSchema and its two helpers
 *   InscritActeControles.cpp the faces rule, the bridge mark, the CCAM checks
 *   InscritActeDevis.cpp     the entry into the quote shown on the chart
 *   InscritActeRelache.cpp   the release sequence
 *   SourisSchema.cpp         the press and release on a tooth */
#ifndef CHART_INSCRITACTE_H
#define CHART_INSCRITACTE_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

/* Answers of InscritActeSchema besides a refused CCAM check's value or a
 * write's Btrieve status. */
enum {
  INSCRIT_FAIT = -10,        /* written, or put into the quote */
  INSCRIT_REFUSE = -1,       /* refused, cancelled or not possible */
  INSCRIT_DETARTRAGE = -5    /* refused at the scaling question */
};

/* Enters the current act (NactePara) on the chart's selected tooth, its
 * range or the teeth of the multi-tooth pick, in the list `mode` of the
 * schema child (130 performed, 131 initial, 132 plan, 110 the quote).
 * `message` is WM_LBUTTONUP when a left release started it (faces asked),
 * else WM_RBUTTONUP or 0. `aCompleter` (may be null) receives the written
 * line's kind, tooth mask, flag byte, zones and deciduous mask; `gabarit`
 * (may be null) gives them instead of the chart. */
int16_t InscritActeSchema(HWND schema, UINT message, int mode, LigneHisto *aCompleter, const LigneHisto *gabarit);

/* Enables or disables the act-entry pane (when visible) and the
 * tooth-history window (when open) around the questions of an entry. */
void ActiveVoletSaisieEtHistoDent(int active);
/* After an entry: the care history's current list for lists 130 and 132,
 * and the history window of the chart's list unless it is 131. */
void RafraichitListesHistoSchema(HWND schema);

/* The release sequence of a press-release on one tooth while act entry is
 * open (a group act goes to InscritActeMultipleSchema). */
void RelacheActeSchema(HWND schema, UINT message, int mode);
/* A group act's sub-acts on the same teeth (a later wave: marked). */
void InscritActeMultipleSchema(HWND schema, UINT message, int mode);

/* ---- Rules of the entry (InscritActeControles.cpp) ---- */

/* What the faces of an act of graphic code `graphique` (low byte) on
 * position (q, t) need after a left release. */
enum { FACES_SANS = 0, FACES_FIXES = 1, FACES_DEMANDEES = 2 };
enum { FACES_FIXES_VALEUR = 1920 };
int RegleFacesActe(int graphique, int q, int t);
/* The bridge-conditions mark of a CCAM line by the class of its code: 'O',
 * 'N', or 0 when the code has no bridge class. `plan` for list 132. */
char MarqueBridgeLigne(HWND owner, const char *codeCCAM, int32_t date, int plan);
/* The CCAM checks of a CCAM line (not a CCAM bis code): the scaling limit
 * in performed care (`realise`), the billing library's tooth check and its
 * line check with the forcing question. 0 to go on, else the refusal. */
int ControleCCAMSchema(HWND owner, int realise, const soinW *ligne, const soinW2 *detail);

/* ---- The quote shown on the chart (InscritActeDevis.cpp) ---- */
/* The act into the quote chosen in chart combo 112: INSCRIT_FAIT. */
int16_t InscritActeDevisSchema(HWND chart, UINT message, int dent1, int dent2, HGLOBAL observation,
                               const LigneHisto *gabarit);

#endif
