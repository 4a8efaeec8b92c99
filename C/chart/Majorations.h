/* The majorations of a care line being entered: the time of the act and the
 * night and Sunday surcharges, a prior agreement (date and kind), the line
 * a travel allowance or a flat-rate supplement accompanies, and the dated
 * or flagged options of the line's CCAM detail. The same controls live in
 * the act sheet's majorations page (tab 1005) and in the modal HEURAMO
 * dialog (template 163); both keep the line they show in one window
 * property.
 *
 *   Majorations.cpp          the rules: dates, time, flags, accompanied
 *                            lines, CompleteMajorationsActe,
 *                            ValideCodeCCAMLigneActe
 *   MajorationsVolet.cpp     filling and reading the controls, the page
 *                            procedure and its relay, PlaceSousFenetre
 *   MajorationsHeuramo.cpp   dialog 163, SaisieHeuramo, SaisieHeuramoLigne,
 *                            and what dialog 164 shares with it */
#ifndef CHART_MAJORATIONS_H
#define CHART_MAJORATIONS_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

/* ---- The detail's majoration fields (offsets in the 430-byte soinW2) ---- */
enum {
  MAJ_HEURE = 13,          /* 16-bit, minutes after midnight, 0 none */
  MAJ_NUM_LIE = 21,        /* 32-bit, care number of the accompanied line */
  MAJ_DATE_LIE = 25,       /* 32-bit, its date */
  MAJ_OPTION31 = 31,       /* 16-bit, 1 or 0 (box 105) */
  MAJ_OPTION33 = 33,       /* byte (box 106) */
  MAJ_OPTION41 = 41,       /* 'O'/'N' (box 104) */
  MAJ_OPTION55 = 55,       /* 'O'/'N' (box 123) */
  MAJ_ACCORD = 60,         /* byte: 1 with date (131), 255 without (130), 0 neither */
  MAJ_DATE_ACCORD = 61,    /* 32-bit packed date */
  MAJ_DATE_ENTENTE = 65,   /* 32-bit packed date */
  MAJ_SORTE_ENTENTE = 69,  /* the agreement's kind character */
  MAJ_OPTION89 = 89        /* 'O'/'N' (box 118) */
};
int32_t LitChampDetail32(const soinW2 *d, int offset);
void EcritChampDetail32(soinW2 *d, int offset, int32_t v);
uint16_t LitChampDetail16(const soinW2 *d, int offset);
void EcritChampDetail16(soinW2 *d, int offset, uint16_t v);
uint8_t LitChampDetail8(const soinW2 *d, int offset);
void EcritChampDetail8(soinW2 *d, int offset, uint8_t v);

/* ---- Rules (pure) ---- */

/* The agreement rule: 0 accepted; -1 a date missing or the act before the
 * agreement; -2 no kind, or kind '0' and the act less than 10 days after. A
 * blank kind is always accepted. */
int ControleDateEntente(int32_t dateActe, int32_t dateEntente, char sorte);
/* A time typed as "hh:mm" (hours 0-23, minutes 0-59): 1 with the minutes
 * after midnight; an empty text is no time (1, 0 minutes); anything else 0. */
int LitHeureMajoration(const char *texte, uint16_t *minutes);
/* The flags word as the boxes show and store it: bits 5 and 12 never
 * together (both cleared). */
uint16_t RegleBits5Et12(uint16_t flags);
/* The night (bit 6) and Sunday (bit 7) bits a CCAM line's modifiers leave:
 * 'P', 'S' or 'U' clear bit 6, 'F' clears bit 7. */
uint16_t RegleNuitDimancheCCAM(uint16_t flags, const char modificateurs[16]);
/* Whether a chart line is offered to an accompanying act: a travel
 * allowance (`deplacement`), or a flat-rate supplement (KFA, KFB or, with
 * `pra`, PRA) for the line (numSoin, date) being linked. */
int EstLigneAccompagnable(const LigneHisto *l, int deplacement, int kfa, int pra, int32_t numSoin, int32_t date,
                          int16_t cabinet);
/* Accompanying letters: a travel allowance, KFA or KFB, or PRA. */
int IsLettreCleAccompagnante(const char *lettres);

/* ---- Entry points of the care entry ---- */

/* Before an entry of the current act: runs the HEURAMO dialog as often as
 * the act needs (times, agreement, the accompanied line). 1 completed, 0
 * nothing to complete, -1 (bit 15 set) abandoned or refused; *date may
 * change to the accompanied line's date. */
int16_t CompleteMajorationsActe(HWND pageMajorations, HWND owner, HWND reference, int32_t *date);
/* The act sheet's check before its act is entered: 0 valid, or the control
 * to correct (127, 170, 115, 116, 224, 102). `ligne` null: the work line. */
int ValideCodeCCAMLigneActe(HWND pageTarif, HWND pageMajorations, LigneHisto *ligne);
/* Dialog 163 over `reference` on `ligne` (null: the work line): 1 OK, 0 cancelled. */
int SaisieHeuramo(HWND owner, HWND reference, LigneHisto *ligne);
/* The line dated `*date` and priced again, then dialog 163. */
int SaisieHeuramoLigne(HWND owner, HWND reference, LigneHisto *ligne, int32_t *date);

/* ---- The controls (MajorationsVolet.cpp) ---- */
int PrepareVoletMajorations(HWND w, LigneHisto *ligne);
void RemplitMajorations(HWND w, int entente, int accompagnant, const soinW2 *detail);
/* 0, or the control to correct. */
int LitMajorations(HWND w, int entente, int accompagnant, LigneHisto *ligne);
/* Box 131 checked with date 127 missing or after the detail's date: 127. */
int ControleDateMajoration(HWND w, const LigneHisto *ligne);
int VerifieCleNumeroMajorations(HWND w);
/* Whether the majorations page changed since it was prepared. */
int GetEtatMajorationsVolet(HWND page);
INT_PTR CALLBACK VoletMajorations_DlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK Majorations_DlgProcRelais(HWND w, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK Heuramo_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK Heuramo_DlgProcRelais(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* A popup placed below `reference` (its client area) and shown; with
 * `basAligne` its bottom on the reference's bottom. */
void PlaceSousFenetre(HWND dlg, HWND reference, int basAligne);
/* What dialogs 163 and 164 share. Each is given the window it is placed
 * under and its line (null: the work line), and runs modally with the main
 * window disabled meanwhile (its enabled state put back): 1 after OK. */
struct ParametreSousFenetre {
  HWND reference;
  LigneHisto *ligne;
};
int SaisieSousFenetre(HWND owner, UINT modele, DLGPROC proc, HWND reference, LigneHisto *ligne);
/* The end of their WM_INITDIALOG: placed under the reference, bottom on
 * bottom when it is the care-history window. */
void PlaceSousReference(HWND dlg, const ParametreSousFenetre *p);
/* Their 3-D frame, background and Cancel (ends with 0): 1 when handled,
 * with the result in *r. */
int MessageSousFenetre(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, INT_PTR *r);
/* The line a majorations window shows (its property), else the work line. */
LigneHisto *LigneVoletMajorations(HWND w);

#endif
