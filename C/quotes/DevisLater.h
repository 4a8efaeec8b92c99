/* What the quote dialog and the proposition windows call of the other
 * quote parts: the line-entry panel (PanneauSaisieDevis.cpp,
 * ValideSaisieDevis.cpp), the end of an entry, the line's act sheet and
 * style (EditionLigneDevis.cpp), the transfer (TransfertDevis.cpp); the
 * print options, the analysis link and the printed quote have temporary
 * bodies in DevisLaterPending.cpp. */
#ifndef QUOTES_DEVISLATER_H
#define QUOTES_DEVISLATER_H

#include <windows.h>
#include <stdint.h>

/* ---- The line-entry panel ---- */
/* Opens the panel in `mode` (100 a new line, 101 the caret line) or closes it (0). */
int OuvreFermeSaisieLigne(HWND fenetre, int mode);
/* Writes the panel's line (mode 100 new, 101 the caret line); 1 when written. */
int ValideSaisieLigneDevis(HWND fenetre, int mode);
/* Writes the panel's multiple act component by component; 1 when written. */
int AjoutActeMultipleDevis(HWND fenetre, int mode);
/* Lays field 305 out for a CCAM code (box 829 ticked) or NGAP key letters. */
void BasculeCodeCCAM(HWND fenetre);
/* 1 when an opening in `mode` builds the panel: always for the caret line;
 * for a new line with the old entry mode, or when the CCAM-library
 * assistant that takes new lines is absent. */
int PanneauSaisieConstruit(int mode, int ancienMode, int assistantPresent);
/* Moves a control of the window one pixel under `rect` (client coordinates). */
void AlignControleSous(HWND fenetre, int controle, const RECT *rect);

/* ---- Assistant, record operations, transfer, settings dialogs ---- */
/* Ends an entry under way on the window (panel or assistant). */
void TermineSaisieAssistantDevis(HWND fenetre);
/* The act sheet on a quote line in memory (for a prosthesis CCAM code, its
 * print marks set again); 1 when the user confirmed it. The line is not
 * written: the caller writes it. */
struct LigneDevis;
int EditeActeLigneDevis(HWND parent, LigneDevis *ligne);
/* The drawing-style editor on the caret line of the window's list 127; its
 * answer, 0 without a caret line. */
int EditeLigneDevisCaret(HWND fenetre, int16_t numDevis, int proposition);
/* The transfer dialog 151 (a proposition to another patient). */
INT_PTR CALLBACK TransfertDevisDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The print-options dialog 155. */
INT_PTR CALLBACK OptionsImpressionDevisDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* ---- The online quote-analysis link (controls 13 to 18 of the quote dialog) ---- */
void RafraichitAnalyseDevis(HWND dialogue);
void CommandeAnalyseDevis(HWND dialogue, int commande);

/* ---- The printed quote ---- */
/* The table document of the open proposition windows of `numDevis`; the
 * quote date and the document number through the pointers. Null: nothing. */
HGLOBAL DocsDevisFenetres(int16_t numDevis, int variante, int options, int32_t *date, int32_t *numDocument);
int32_t AttribueNumeroDevis(int16_t numDevis);
void NoteImpressionDevis(int16_t numDevis, int variante);
HGLOBAL DocsDevis2020Fenetres(int16_t numDevis, int variante, int options);

#endif
