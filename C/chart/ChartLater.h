/* Later parts of the tooth chart that its state and schema windows already
 * call: the chart window and the act-entry pane, the tooth history, the
 * mouse work, the notes, the group acts and the drawing overlay. Temporary
 * bodies in ChartLaterPending.cpp. */
#ifndef CHART_CHARTLATER_H
#define CHART_CHARTLATER_H

#include <windows.h>
#include <stdint.h>

#include "C/chart/Majorations.h"
#include "C/chart/ModificateursCCAM.h"

/* Chart window: the act sheet of the act-entry pane is open. */
int FicheActeOuverte(void);
/* Act-entry pane: its window (null while closed). */
HWND GetFenetreSaisieActe(void);
/* The tooth-history window (HistoDent.cpp): its list 101 refilled with the
 * lines of a position in the window's list mode (130, 131 from element 1,
 * 132; 110 the quote's lines of the tooth), the lines on no single tooth
 * when box 108 is checked or the position is none, its buttons shown and
 * enabled by mode and count, its caption (8083, 8084 or 8085 and 8051 with
 * the FDI number, 0 for no tooth), the last item selected. 1 when filled, 0
 * without the window or, in mode 110 on no tooth, with the caption emptied. */
int RemplitListeSoinsDent(int q, int t);
/* The chart's tooth-history window, null while closed. */
HWND GetFenetreHistoDent(void);
/* What its commands 117, 209 and 210 run: the care history's line
 * modification on the caret line's {block, index}, the style edit of the
 * caret line and the deletion of the selected lines. The program's by
 * default; a test installs its own (null puts the program's back). */
struct ActionsHistoDent {
  int (*modifLigne)(HWND w, const int32_t param[2]);   /* OuvreDialogueModifLigne */
  void (*styleLigne)(HWND histoDent);                   /* ModifLigneHisto */
  void (*effaceLignes)(HWND histoDent);                 /* EffaceLigneHisto */
};
void SetActionsHistoDent(const ActionsHistoDent *actions);
/* Care-line changes from the tooth-history window: the style edit of its
 * caret line, the deletion of its selected lines (temporary bodies). */
void ModifLigneHisto(HWND histoDent);
void EffaceLigneHisto(HWND histoDent);
/* Mouse work on a schema child (SourisSchema.cpp; the move is later work). */
void AppuiSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM keys);
void DeplaceSourisSchema(HWND schema, int x, int y, WPARAM keys);
void RelacheSourisSchema(HWND schema, UINT msg, int x, int y, WPARAM keys);
/* Notes: the note lists and the in-place note edit. */
/* Notes (NotesDent.cpp): the note lists 800 of children 120 and 121
 * destroyed; the list of a child at (x, y), moved inside the child 4 units
 * from its edges, with a caption; filled with the note lines of a position
 * ("dd/mm/yyyy : label", item data a CreePaireLigne pair), the count
 * answered; the edit 701 of a line (list item `index`) or of a new note
 * (null list) created, opened (1) with its text; the edit 701 of chart
 * child `id`, or null. */
void FermeListesNotesSchema(void);
HWND CreeListeNotesDent(HWND schema, int x, int y, const char *titre);
int RemplitListeNotesDent(HWND liste, int q, int t, int mode);
HWND CreeEditNoteDent(HWND schema, HWND liste, int index);
int OuvreEditNoteDent(HWND schema, HWND liste, int index);
HWND GetEditNoteSchema(int id);
/* The pair of a list 800 item freed with it (WM_DELETEITEM of the child). */
void LibereItemNoteDent(const DELETEITEMSTRUCT *d);
/* Group acts: the end of a multi-tooth pick. */
void InscritActePlusieursDents(HWND schema);
/* Drawing overlay: whether it is being edited, its painting (its mouse in
 * Dessin.h). */
int IsDessinEnEdition(void);
void DessineOverlaySchema(HWND schema, HDC dc);
void DessineOverlayImpression(HDC dc);
/* Act-entry pane: hidden while the history window works on a line, shown
 * again after; 0 when the chart is closed. */
int MasqueSaisieActe(void);
int AfficheSaisieActe(void);
/* The chart's balance pane, where the history totals are shown too; null while closed. */
HWND GetFenetreSoldeSchema(void);

/* The face picker (template 126) over the chart on the selected tooth: 1
 * with the faces chosen in *code (which it starts from), 0 when cancelled. */
int ChoixDessinActe(HWND window, uint16_t *code);

/* ---- Mouse work not built yet: the drags, the multi-tooth pick, the
 * drawing library's selection at a release ---- */
/* A press without act entry: the line or tooth drag it may start. */
void AppuiGlisserSchema(HWND schema, UINT msg, int x, int y);
/* A release that ends a tooth or line drag: 1 when it did (nothing more). */
int RelacheGlisserSchema(HWND schema, UINT msg, int x, int y);
/* A press of a disjoint-teeth act: the multi-tooth pick. */
void AppuiChoixMultipleSchema(HWND schema);
/* A press outside the teeth during a pick: the pick abandoned. */
void AbandonneChoixMultipleSchema(HWND schema);
/* The drawing library's selection and the assistants at a release without a chosen act. */
void SelectionBibliothequeSchema(HWND schema, UINT msg);

/* ---- What the act-entry pane calls of later chart parts ---- */
struct LigneHisto;
/* The HEURAMO majorations dialog of the chosen act (button 616), the CCAM
 * modifiers dialog (button 617) on the work line, the majorations step of
 * an entry and the associated acts chosen: Majorations.h, ModificateursCCAM.h. */
/* The coding assistants hosted on the chart: closes them (0: all), opens
 * the view of one (command 505 radio, 506 bridge), the one now open (0 none). */
void OuvreVueAssistantRadio(int commande);
int GetAssistantSchemaCourant(void);

/* ---- What the act editor calls of later chart parts ---- */
/* The drawing-style page of the act sheet (template 353): its dialog
 * procedure (no-tooth box 164, style code 119, the style word's tooth
 * group, dentition and faces in 401 to 404). */
INT_PTR CALLBACK StyleActe_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

#endif
