/* The quote dialog 133 and its proposition windows (template 134, class
 * "DevisP"): the dialog lists the current patient's quotes and the refund
 * settings; opening a quote shows one window per proposition (at most four,
 * slots 0-3 of the quotes' state, C/quotes/DevisEtat.h) until the last one
 * closes. Each window lists its lines in the owner-drawn list 127, shows the
 * proposition's totals and carries the commands on its lines.
 *
 *   DialogueDevis.cpp            the quote dialog, its settings and amounts
 *   FenetresPropositions.cpp     opening, placing, ordering and closing the windows
 *   FenetreProposition.cpp       a window's messages, caption, printing helpers
 *   FenetrePropositionCommandes.cpp  a window's commands
 *   ListeLignesDevis.cpp         list 127: filling, drawing, deleting and moving lines
 */
#ifndef QUOTES_DIALOGUEDEVIS_H
#define QUOTES_DIALOGUEDEVIS_H

#include <windows.h>
#include <stdint.h>

#include "C/quotes/RecDevis.h"

/* ---- The quote dialog (DialogueDevis.cpp) ---- */
INT_PTR CALLBACK DevisDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The caption of the quote dialog: string 1163 with the patient's name. */
void AfficheTitreDevis(HWND dialogue);
/* The refund settings in radios 401-402, 404-410 and box 112. */
void InitOptionsRemboursementDevis(HWND dialogue);
/* The settings as the dialog's boxes give them (RembSecu, RembMut, PlafondTotal). */
void LitOptionsRemboursementDevis(HWND dialogue);
/* The patient's six amounts in controls 212, 126, 214, 204, 208 and 206. */
void AfficheMontantsDevis(HWND dialogue);
/* A new quote row in list 103 (the patient's highest quote + 1), selected. */
void AjoutNouveauDevisListe(HWND dialogue);
/* WM_DRAWITEM of the dialog's plain owner-drawn lists. */
void DessineElementListeSimple(const DRAWITEMSTRUCT *d);

/* ---- The windows (FenetresPropositions.cpp) ---- */
/* open 1: disables the dialog's list controls and opens the selected quote,
 * then runs the windows' message loop until the last one closes; open 0:
 * enables the controls again and focuses the list. */
void OuvrePropositionsDevis(HWND dialogue, int open);
/* Opens the selected quote's windows without the loop (OuvrePropositionsDevis
 * is this followed by BouclePropositionsDevis); the number opened. */
int OuvreFenetresDevis(HWND dialogue);
/* The windows' message loop: until no proposition window is left. */
void BouclePropositionsDevis(void);
/* Opens (open 1) a window on proposition `proposition` in `slot`, or closes
 * (0) the window of the slot; the slot's window (null once closed). */
HWND OuvreFermeFenetreProposition(HWND dialogue, int16_t numDevis, int16_t proposition, int slot, int open);
void FermeFenetresPropositions(void);
/* The next proposition of the quote above `proposition`, 0 when none. */
int16_t PropositionSuivante(int16_t numDevis, int16_t proposition);
/* The lowest proposition 1-4 without a line, 0 when all four hold one. */
int16_t PremierePropositionLibre(int16_t numDevis);
void PlaceFenetreProposition(HWND fenetre);
void FocusPropositionSuivante(HWND fenetre);
/* Compacts the slots, renumbers the windows and places each at its default place. */
void RangeFenetresPropositions(void);

/* ---- A proposition window (FenetreProposition.cpp, ...Commandes.cpp) ---- */
INT_PTR CALLBACK PropositionDevisProc(HWND fenetre, UINT msg, WPARAM wp, LPARAM lp);
void CommandeProposition(HWND fenetre, int id, int code, HWND controle);
/* The window's caption: the template's format filled with the quote and
 * proposition, or the caption kept by the regulatory library. */
void AfficheTitreProposition(HWND fenetre, int16_t numDevis, int16_t proposition);
/* Takes the PDF viewer ("Talvo Pdf Viewer") out of the topmost band. */
void RelacheVisionneusePdf(void);
/* The print-options dialog 155: low 4 bits the layout, bits 4-8 the flags. */
int ChoixOptionsImpressionDevis(HWND owner);
/* The installed subclass procedure of the line lists. */
LRESULT CALLBACK ListeLignesDevisProc(HWND liste, UINT msg, WPARAM wp, LPARAM lp);

/* ---- List 127 (ListeLignesDevis.cpp) ---- */
/* Fills list 127 from the quote files (open); 1 when filled. */
int RemplitListeProposition(HWND fenetre, int16_t numDevis, int16_t proposition);
void DessineLigneDevis(HWND fenetre, const DRAWITEMSTRUCT *d);
void MesureLigneDevis(HWND fenetre, MEASUREITEMSTRUCT *m);
int CompareLignesDevis(const COMPAREITEMSTRUCT *c);
int LibereLigneDevisListe(const DELETEITEMSTRUCT *d);
void DessineSeparateursColonnes(HWND liste, HDC dc);
/* Deletes the selected lines (question 13); 1 when lines were deleted. */
int EffaceLignesDevisChoisies(HWND fenetre);
/* Moves the line at `de` to `a`, renumbering and rewriting every line. */
void DeplaceLigneDevis(HWND liste, int de, int a);
/* The practice's label of kind 'A' or 'C', its first `longueur` characters
 * trimmed; out holds longueur + 1. */
void LibelleSortePratique(char sorte, int longueur, char *out);
/* The base cell of a line: its insurance base in the window's currency
 * (width 12), "     NR     " when the line is not refundable or its base is 0;
 * out holds 32. */
void TexteBaseLigneDevis(const LigneDevis *l, int enEuros, char *out);
/* An amount of a line in currency ligneEuro (1 euros) in the display
 * currency enEuros; the other way round, EnDevise(m, enEuros, ligneEuro). */
int32_t EnDevise(int32_t montant, int ligneEuro, int enEuros);

/* ---- The transfer dialog 151 (TransfertDevis.cpp) ---- */
/* The identity of patient `numero` in the transfer dialog (he is current
 * only while it is read). */
void AffichePatientTransfert(HWND dialogue, int32_t numero);
/* What the quotes ask of the program's shell, which lies above them and
 * installs it at start-up: the current patient's panes refreshed, and the
 * practitioner's web address opened in the browser (only an http or https
 * address: command 204 of a proposition window). */
struct DevisShellLink {
  void (*refreshPatientCourant)(int flags);
  int (*ouvreWebPraticien)(void);
};
const DevisShellLink *GetDevisShellLink(void);
void SetDevisShellLink(const DevisShellLink *lien);   /* null: none */
/* Test seam: the patient search of command 111 (null: the search dialog). */
typedef int32_t (*ChoixPatientTransfertFn)(HWND dialogue, const char *titre);
void SetChoixPatientTransfert(ChoixPatientTransfertFn fn);
/* The class of the proposition windows, registered while the dialog runs. */
int EnregistreClasseProposition(void);
void OublieClasseProposition(void);
/* The teeth cell of a line: 96 characters, "%2.2d" at 3 × index; out holds 97. */
void TexteDentsLigneDevis(const LigneDevis *l, char *out);

#endif
