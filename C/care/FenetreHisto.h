/* The care-history window (dialog 117): its state in one block, its dialog
 * procedure and the subclass of its list, the set-up, the title, the full
 * refresh that every change of care ends with, the line buttons, and the
 * destination of entered acts. The current view itself is the totals'
 * block's (EtatTotauxHisto::vue); the status context is the frame's
 * (FrameState::screenContext). User-interface thread only. */
#ifndef CARE_FENETREHISTO_H
#define CARE_FENETREHISTO_H

#include <windows.h>
#include <stdint.h>

#include "C/care/CareServices.h"

struct EtatFenetreHisto {
  int16_t destination;        /* of entered acts: 318, 319, 320 or 110 */
  uint8_t destinationDevis;   /* 1 while the destination is the current quote */
  int16_t numDevisDestination;/* the quote current when the destination became 110, else 0 */
  int modeEditionLigne;       /* the line-edit panel is open */
  int champActe;              /* the act field 315 has the focus in line-edit mode */
  uint8_t initialisation;     /* during WM_INITDIALOG: the view commands leave the destination */
  int planValide;             /* result of the last plan validation, until performed care shows */
  HWND fenetreSpecAct;        /* the stock pop-up, null when none */
  int margeBas;               /* client height minus the bottom of list 100, at creation */
  RECT rectCreation;          /* window rectangle at creation: its width is the widest */
  WNDPROC procListe;          /* list 100's own procedure, while it is subclassed */
  RECT *colonnes;             /* the column table (locked movable block), null while closed */
};

/* (FenetreHistoEtat.cpp) */
EtatFenetreHisto *GetEtatFenetreHisto(void);
/* Back to the state at start (tests): destination 318, everything else 0. */
void ResetEtatFenetreHisto(void);

/* The status contexts the window hands to the main window. */
enum {
  CONTEXTE_HISTO_CONSULTATION = 27320,
  CONTEXTE_HISTO_SAISIE = 27347,
  CONTEXTE_HISTO_MODIFICATION = 27335
};
void SetContexteHisto(int32_t contexte);

/* What the window asks of the program's shell, which lies above the care
 * history and installs it at start-up: the focus walk among the main panes
 * when the window goes, and the practitioner's web address opened in the
 * browser (only an http or https address) for button 353. */
struct HistoShellLink {
  void (*focusNextMainPane)(HWND closing);
  int (*ouvreWebPraticien)(void);
};
void SetHistoShellLink(const HistoShellLink *link);   /* null: none */
const HistoShellLink *GetHistoShellLink(void);

/* The CCAM-library assistant as the window sees it: whether it exists, the
 * destination it is given on a view change, its close when the window goes.
 * By default the quotes' assistant manager; a test installs its own. */
struct HistoAssistantLink {
  bool (*existe)(void);
  int (*setSchemaDest)(int16_t destination);
  int (*ferme)(void);
};
void SetHistoAssistantLink(const HistoAssistantLink *link);   /* null: the manager's */
const HistoAssistantLink *GetHistoAssistantLink(void);

/* The chart's side of the full refresh (RafraichitVuesHisto): its line sets
 * freed, its state reset, the history list filled, the chart's own sets
 * rebuilt, its tooth-history window and its refill. By default the chart's
 * and the list's own functions; a test installs recording ones. */
struct HistoSchemaOps {
  int (*libere)(void);               /* LibereEtatSchema */
  int (*reset)(void);                /* ResetEtatSchema */
  int (*remplitListe)(void);         /* FillListeHisto */
  int (*chargeSchema)(void);         /* ChargeBufferHistoSchema */
  HWND (*fenetreHistoDent)(void);    /* GetFenetreHistoDent */
  int (*remplitHistoDent)(int quadrant, int dent);    /* RemplitListeSoinsDent */
};
void SetHistoSchemaOps(const HistoSchemaOps *ops);   /* null: the chart's own */
const HistoSchemaOps *GetHistoSchemaOps(void);

/* ---- The window (FenetreHisto.cpp) ---- */
INT_PTR CALLBACK HistoDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* The keyboard and mouse of list 100 (FenetreHistoListe.cpp). */
LRESULT CALLBACK HistoListWndProc(HWND liste, UINT msg, WPARAM wp, LPARAM lp);
/* The order of two items of list 100: date, then care number (unsigned);
 * an item whose data is negative goes first. -1, 0 or 1. */
int CompareItemsHisto(const COMPAREITEMSTRUCT *c);

/* ---- Set-up (FenetreHistoInit.cpp), title (FenetreHistoTitre.cpp) ---- */
/* WM_INITDIALOG's window set-up; 1, or 0 when the column table cannot be
 * built. rect receives the window rectangle. */
int InitFenetreHisto(HWND w, RECT *rect);
/* The view's string, ": ", the current patient's names. SetWindowText's result. */
int SetTitreFenetreHisto(HWND w);
/* The current practice's two amount titles in headers 65114 and 65115. */
void AfficheNomPatientHisto(HWND w);
/* Amount title of column 'A' (offset 333 of the practice record) or 'C'
 * (348), 15 characters at most, trimmed, into out (16 bytes); "" otherwise. */
void GetTitreMontantCabinet(char colonne, char out[16]);

/* ---- Views, refreshes, buttons, destination (FenetreHistoVues.cpp) ---- */
/* The line set of the current view (the chart state's index block). */
HGLOBAL GetJeuLignesVue(void);
/* The view command 318, 319 or 320. */
void ChangeVueHisto(HWND w, int vue);
void RafraichitListeHistoCourante(void);
void RafraichitFenetreHisto(HWND w, int plan);
int ActiveBoutonsHisto(void);
int DesactiveBoutonsHisto(void);
/* Buttons 108 to 110, 119 and 1190 as the view and the list's lines ask. */
void MajBoutonsVueHisto(HWND w);
void SetDestinationSaisieActe(int commande);
void ResetDestinationSaisieActe(void);
/* Does nothing: the chart calls it while it rebuilds its state. */
void HookVideHisto(void);
/* Writes the running balances of the lines without the euro mark into the
 * current patient's record when they differ (not in the plan view). 1 when
 * nothing was to write or the record was written. */
int MajTotauxTraitementPatient(void);

/* Show (5) or hide (another code) a control without moving it, through the
 * deferred positioning when dwp is given; answers the handle to go on with. */
HDWP MontreCacheControle(HDWP dwp, HWND w, int id, int code);
/* Moves a control down by `decalage` (up when negative), keeping its left
 * and size; answers the handle to go on with. */
HDWP DeplaceControleVertical(HDWP dwp, HWND w, int id, int16_t decalage);

#endif
