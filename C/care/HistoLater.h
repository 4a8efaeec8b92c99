/* Later parts of the care history that the history window already calls:
 * act entry in the window and its line-edit panel, the line modification,
 * the deletion and the practice access code, the plan validation, the quote
 * from plan lines, and the line tools (observation editor, family group
 * list, substitute tooltip, drag, stock pop-up, traceability). Temporary
 * bodies in HistoLaterPending.cpp. */
#ifndef CARE_HISTOLATER_H
#define CARE_HISTOLATER_H

#include <windows.h>
#include <stdint.h>

/* ---- Act entry in the history window ---- */
int LanceSaisieActeHisto(HWND w);                 /* command 101 */
int AnnuleSaisieHisto(HWND w);                    /* abandons the entry */
int QuitteModeEditionLigne(HWND w);               /* closes the line-edit panel; 1 */
/* The panel's commands (1, 105, 106, 116, 121, 313 to 317); 1 when handled. */
int CommandeEditionLigneHisto(HWND w, int id, int code);

/* ---- Line modification: runs dialog 120 on the line of `param` {0, item data}; non-zero when changed ---- */
int OuvreDialogueModifLigne(HWND w, const int32_t param[2]);

/* ---- Deletion; the practice access code (oublie: forget the code given) ---- */
int EffaceLignesHistoriqueMedical(HWND liste);
int VerifieCodeAccesCabinet(HWND owner, int oublie);

/* ---- Plan validation (all lines with `tout`); the quote from selected plan lines ---- */
int ValidePlanTrait(HWND liste, int tout);
int CreeDevisDepuisPlan(HWND liste);

/* ---- Line tools ---- */
int OuvreEditeurObservation(HWND w, HWND liste, int item);
void FermeEditeurObservation(HWND w);             /* commits and closes editor 701 */
void FermeEditeurEnPlaceHisto(void);              /* the same, when the window has one */
int AfficheInfoRemplacant(HWND w, HWND liste, int item);
int AfficheGroupeLigne(int item);
void FermeListeFamille(void);                     /* list 700 */
void HistoDragProc(HWND liste, UINT msg, WPARAM flags, LPARAM position);
/* The stock pop-up: created hidden (creer 1) or destroyed (0). */
HWND CreeFenetreSpecAct(HWND w, int creer, HWND popup);
int PositionneFenetreSpecAct(HWND popup, HWND controle, int dessus, int montre);
/* The stock module fills the pop-up's list 100 with the act's lines; nonzero when it holds lines. */
struct NactePara;
int FillListeStock(HWND popup, const NactePara *acte);
/* Commands 119 (stock consumption) and 1190 (sterilisation trace) of the caret line. */
int TracabiliteLigneHisto(HWND w, int commande);
/* Command 505: the radio assistant. */
int LanceAssistantRadioHisto(HWND w);

#endif
