/* Services of the tooth chart (subsystem 6) that the frame calls. */
#ifndef CHART_CHARTSERVICES_H
#define CHART_CHARTSERVICES_H

#include <stdint.h>

/* Closes the chart's X-ray pane. */
void FermeRadioSchema(void);
/* The chart's X-ray and style buttons, its style and its trash made to
 * follow whether the X-ray pane is open, after the pane was opened or closed
 * from outside the chart's own command; nothing without a chart. */
void SuitRadioSchema(void);
/* Frees the shared current care-history work record. */
void LibereLigneHistoCourante(void);
/* Closes the assistants' windows and releases the coding assistants. */
void LibereAssistantsCCAM(void);

/* The current tooth zone: the chart state's PositionCourante (quadrant 0-3,
 * tooth 0-7; -1 none), the one pair the care and imaging parts read. The
 * setter takes any value: out of range is "none" for every reader. */
void GetPositionCourante(int32_t *quadrant, int32_t *tooth);
void SetPositionCourante(int32_t quadrant, int32_t tooth);

/* With 1, creates and shows the modeless tooth chart (AppHandles 15); the
 * chart answers command 104 by opening its X-ray pane. With 0, closes it.
 * 1; 0 when the schema class cannot be registered. */
int InitBoucheMain(int create);

/* ---- What the current-patient refresh asks of the chart ---- */
/* The chart follows the new current patient: notes, act entry, drawings,
 * quote overlay, chart state, the care-history window and the captions. */
void ActualiseSchemaPatient(void);
/* With the chart open, has the imaging module refresh the chart's X-ray control. */
void MajControleRadioSchema(void);
/* The FDI numbers of the teeth selected on the chart, each followed by ";",
 * into out (size bytes, terminated). */
void GetTexteDentsSelectionnees(char *out, int size);

/* ---- The chart's line sets, as the care rules read them ----
 * The three sets of care-history lines the chart builds from SOINS.DAT
 * (performed care, treatment plan, initial state), read from the chart
 * state's index lists (ChartLineSets.cpp). */

struct LigneHisto;

enum EnsembleLignesHisto {
  LIGNES_REALISEES = 0,   /* performed care */
  LIGNES_PLAN = 1,        /* treatment plan */
  LIGNES_INITIALES = 2    /* initial state */
};

/* Rebuilds the line sets from the current patient's SOINS.DAT lines
 * (at once, without reading, while the chart's load counter is above 0);
 * nonzero when they are there, 0 on failure. */
int ChargeBufferHistoSchema(void);
/* The number of lines of set `ensemble` (0 for another number). */
int NbLignesHistoSchema(int ensemble);
/* Copies line `index` (0-based) of set `ensemble` into *out (618 bytes):
 * 1, or 0 when there is no such line (out untouched). */
int LitLigneHistoSchema(int ensemble, int index, LigneHisto *out);

/* ---- The chart's deciduous and absent marks, as the care lines read them ----
 * A position is (quadrant q 0-3, tooth t 0-7): FDI number 11 + 10q + t.
 * The chart state's own (C/chart/EtatSchema.h, ChartState.cpp, TextesDents.cpp,
 * EcritSchema.cpp). */

/* 40 when the position holds a deciduous tooth, else 0 (also out of range). */
int GetDecalageDentLactee(int q, int t);
/* Marks the position deciduous (t 0-4): 0 out of range, else 1. */
int SetDentLactee(int q, int t);
/* The deciduous positions, bit 8q + t; 0 means none. */
uint32_t GetMasqueDentsLactees(void);
/* 1 when the position is marked absent, 0 otherwise or out of range. */
int IsDentAbsente(int q, int t);
/* 1 when the position holds a replacement act, else 0. */
int IsDentRemplacee(int q, int t);
/* Writes the initial-state "LACTEALE" line of a deciduous position: 1 on
 * success or when the position is not deciduous, 0 on failure. */
int EcritSoinInitialLactee(int q, int t);

/* Deletes every drawing shape of the current patient (DESSIN.DAT); 1, 0
 * when the file cannot be opened. */
int EffaceDessinPatient(void);

#endif
