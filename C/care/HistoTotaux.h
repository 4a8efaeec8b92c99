/* The care-history list's totals, its code tally and its five filters (one
 * process-wide block, EtatTotauxHisto), the filling of the list, and which
 * practices' lines are counted with the current practice's.
 * User-interface thread only. */
#ifndef CARE_HISTOTOTAUX_H
#define CARE_HISTOTOTAUX_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/ConstW.h"
#include "C/tables/RecSoin.h"

/* The practice records a visibility test needs, read once (CONST_W.DAT)
 * for a whole fill or recount. */
struct CabinetsAffiches {
  int courant;                                   /* the current practice */
  ConstWRecord rec[CONSTW_MAX_CABINETS + 1];     /* practice n at n; the current from memory */
  int lu[CONSTW_MAX_CABINETS + 1];               /* record n was read */
};

void ChargeCabinetsAffiches(CabinetsAffiches *out);
/* 1 when practice p's lines are counted with the current practice's. */
int IsCabinetAfficheDans(const CabinetsAffiches *c, int p);
/* The same, reading the records it needs now. */
int IsCabinetAffiche(int p);

/* Share mark of a practice record (byte 459): 'O' when its lines are shown
 * with those of the practice it is linked to. */
inline char MarquePartageCabinet(const ConstWRecord &r) { return (char)r.bytes[459]; }

/* Views of the history window (the same codes as the entry destination). */
enum { VUE_HISTO_REALISES = 318, VUE_HISTO_INITIAL = 319, VUE_HISTO_PLAN = 320 };

/* The 24 totals: eight groups of three columns (S, A, C). */
enum {
  TOTAL_SOINS_F = 0, TOTAL_REGLEMENTS_F, TOTAL_SOLDE_F, TOTAL_COURANT_F,
  TOTAL_SOINS_E, TOTAL_REGLEMENTS_E, TOTAL_SOLDE_E, TOTAL_COURANT_E,
  TOTAL_NB_GROUPES
};
enum { TALLY_SLOTS = 9 };

struct EtatTotauxHisto {
  int32_t totaux[TOTAL_NB_GROUPES][3];
  char codes[TALLY_SLOTS][8];    /* CCAM code (7 + 0) or NGAP key (4 + 1 + 0) */
  int32_t comptes[TALLY_SLOTS];  /* acts counted, or coefficient sum; 0: free slot */
  /* filters: profile "Historique" / "Vue", bits 0 to 4 */
  int afficheComptes, afficheActes, afficheR, afficheAutres, seulementAPart;
  int16_t vue;                   /* the history window's view (318, 319, 320) */
  CabinetsAffiches cabinets;     /* read once per fill or recount */
  /* NGAP keys the insurance-code table did not know, asked once per fill or recount */
  char clesInconnues[TALLY_SLOTS][8];
  int nbClesInconnues;
  uint32_t generationClesInconnues; /* of the letter-code cache they were learnt under */
};

EtatTotauxHisto *GetEtatTotauxHisto(void);
/* Back to the start state (tests): totals cleared, default filters, view 318. */
void ResetEtatTotauxHisto(void);
/* The filters from the profile; an absent or all-zero key gives the defaults. */
void LitFiltresHisto(void);
/* The pure form: filters of a bit mask. */
void FiltresDepuisBits(uint16_t bits, EtatTotauxHisto *e);

/* Clears the totals and the tally and reads the practice records once. */
void RazTotauxHisto(void);
/* Every total / the six running balances under the threshold become 0. */
void ArrondiTotauxHisto(void);
void ArrondiSoldesCourants(void);

/* On the line given (the no-argument forms use the shared soinW and soinW2
 * buffers, as the callers of the entry paths load them). */
void AjouteTotauxLigne(const soinW *l);
int CompteCodeLigne(const soinW *l, const soinW2 *l2);
int TestSoldeAtteintLigne(const soinW *l);
void AjouteTotauxHisto(void);
int CompteCodeHisto(void);
int TestSoldeAtteint(void);

/* Recounts the performed-care set (loading it first when a window is
 * given), then shows the totals. 1, or 0 when loading fails. */
int RecalculeTotauxHisto(HWND w);
/* Writes the totals and the tally into the history window's controls. */
void AfficheTotauxHisto(HWND w);
/* Control id's text, set only when it differs (each text set repaints a
 * static control at once); the control is looked up once, since each
 * lookup walks the window's children. Texts up to 63 characters. */
void EcritTexteSiChange(HWND w, int id, const char *texte);
/* The plan view's totals: the three amount columns of the plan lines (set
 * apart, per-tooth copies and the marker line left out), former currency
 * then euros. 1, or 0 with every out 0 when the plan set is empty or has no
 * block. Null outs are allowed. */
int CalculTotauxPlan(int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3);
/* Shows them (absolute values, box 107's currency) in w's balance
 * controls, the other total and tally controls cleared. The result of the
 * last text setting; 0 when w is not a window. */
int RecalculeTotauxPlan(HWND w);
/* Background colour of a CCAM line type (1 to 4); white for any other. */
COLORREF GetCouleurTypeLigne(int type);
/* Fills list 100 of the history window with the current view's lines. */
int FillListeHisto(void);

#endif
