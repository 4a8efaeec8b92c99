/* Later parts of the tooth chart that its state and schema windows already
 * call: the chart window and the act-entry pane, the tooth history, the
 * mouse work, the notes, the group acts and the drawing overlay. Temporary
 * bodies in ChartLaterPending.cpp. */
#ifndef CHART_CHARTLATER_H
#define CHART_CHARTLATER_H

#include <windows.h>
#include <stdint.h>

/* Chart window: the act sheet of the act-entry pane is open. */
int FicheActeOuverte(void);
/* Act-entry pane: its window (null while closed). */
HWND GetFenetreSaisieActe(void);
/* Tooth history: refills the tooth-history list of a position. */
void RemplitListeSoinsDent(int q, int t);
/* The chart's tooth-history window, null while closed. */
HWND GetFenetreHistoDent(void);
/* Mouse work on a schema child. */
void AppuiSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM keys);
void DeplaceSourisSchema(HWND schema, int x, int y, WPARAM keys);
void RelacheSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM keys);
/* Notes: the note lists and the in-place note edit. */
void FermeListesNotesSchema(void);
HWND CreeListeNotesDent(HWND schema, int x, int y, const char *titre);
int RemplitListeNotesDent(HWND liste, int q, int t, int mode);
void OuvreEditNoteDent(HWND schema, HWND liste);
/* Group acts: the end of a multi-tooth pick. */
void InscritActePlusieursDents(HWND schema);
/* Drawing overlay: whether it is being edited, its mouse, its painting. */
int IsDessinEnEdition(void);
void DessinMouseMove(HWND schema, int x, int y, WPARAM keys);
void DessinMouseButton(HWND schema, UINT msg, int x, int y, WPARAM keys);
void DessineOverlaySchema(HWND schema, HDC dc);
void DessineOverlayImpression(HDC dc);
/* Act-entry pane: hidden while the history window works on a line, shown
 * again after; 0 when the chart is closed. */
int MasqueSaisieActe(void);
int AfficheSaisieActe(void);
/* The chart's balance pane, where the history totals are shown too; null while closed. */
HWND GetFenetreSoldeSchema(void);

/* Act entry: the night, Sunday and holiday surcharge step of the current
 * line for the act's key letters (mode 0). Bit 15 of the answer: the user
 * stopped, the act must not be added; 0 goes on. *date may be changed. */
int16_t CompleteMajorationsActe(int mode, HWND window, HWND parent, int32_t *date);
/* Act entry: the acts selected in the surcharge pane, as a count and a
 * movable block of 28-byte entries (act code at 0, second code at 21) that
 * stays the pane's. 1 when at least one is selected; 0 (0 and null) else. */
int GetActesSelectionMajoration(int32_t *nombre, HGLOBAL *bloc);
/* The drawing-choice dialog (template 126) over the chart: 1 with the code
 * chosen in *code, 0 when cancelled. */
int ChoixDessinActe(HWND window, uint16_t *code);

/* ---- What the act-entry pane calls of later chart parts ---- */
struct LigneHisto;
/* The HEURAMO majorations dialog of the chosen act (button 616), and the
 * CCAM modifiers dialog (button 617) on the work line. */
int SaisieHeuramo(HWND pane, HWND bouton, LigneHisto *ligne);
int SaisieModificateursCCAM(HWND pane, HWND bouton, LigneHisto *ligne);
/* The coding assistants hosted on the chart: closes them (0: all), opens
 * the view of one (command 505 radio, 506 bridge), the one now open (0 none). */
void OuvreVueAssistantRadio(int commande);
int GetAssistantSchemaCourant(void);
/* The current patient's care-entry data into the work line's detail part. */
void InitLigneHistoPatient(LigneHisto *ligne);

#endif
