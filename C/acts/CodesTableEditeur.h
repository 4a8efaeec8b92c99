/* The engine of the three code-table editors (dialogs 228, 229 and 128):
 * what differs from one table to the other is a CodesTableDef (its
 * columns, code, limits and a few functions); everything else -- the grid,
 * the edit row, the modes, the list subclass, the layout limits, the order
 * and the exact-code search of the list -- is done here once.
 *
 * The edit row's controls are children of list 122: reach them through
 * ChampLigne (GetDlgItem of the dialog does not find them). */
#ifndef ACTS_CODESTABLEEDITEUR_H
#define ACTS_CODESTABLEEDITEUR_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/acts/CodesTables.h"

enum { CODES_MAX_MONTANTS = 5, CODES_MAX_DATES = 4, CODES_MAX_COMMENTAIRE = 511 };

/* What the edit row holds, whatever the table. Codes are blank-padded to
 * their width and terminated; an amount's currency is 'O' (euros) or 'N'. */
struct LigneCodes {
  char codeCCAM[8];
  char code[8];
  int32_t montants[CODES_MAX_MONTANTS];
  char devises[CODES_MAX_MONTANTS];
  int32_t dates[CODES_MAX_DATES];
  char commentaire[CODES_MAX_COMMENTAIRE + 1];
};

/* A column of the grid: the edit-row field it takes its extent from. An
 * amount column is followed by its currency box (161 + 2 x index) when the
 * boxes exist. */
enum { COL_CODE, COL_CCAM, COL_MONTANT, COL_DATE };
struct ColonneCodes {
  int id;
  int genre;
  int index;   /* amount or date number, 0-based */
};

/* A practice's table reached through its shared object and working record
 * (CODESFD.DAT on key 1, CODESECU.DAT on key 0): its entries are the
 * practice digits followed by the code, which is also the key. */
struct CodesTablePartagee {
  int (*ouvre)(void);                        /* 1 when open */
  int (*operation)(int operation, const char *key16);
  void *(*record)(void);                     /* the working record */
  size_t cabinetOffset;
};

struct CodesTableDef {
  size_t recLen;               /* bytes of a list entry's block */
  size_t codeOffset;           /* the list's order and search code in the block */
  int codeLen;
  int ordreStable;             /* entries with the same code keep their order */
  int champRecherche;          /* the field whose text reselects an entry after a fill */
  int codeLargeur;             /* width of the code field (110) */
  const ColonneCodes *colonnes;
  int nbColonnes;
  int commentaireMax;          /* 0: no comment field */
  int styleFond;               /* PaintDialogBackground style */
  int nouveauTarif;            /* button 105 and the currency commands are offered */
  int deuxDecimales;           /* amounts always with two decimals (no currency bytes) */
  const int *relais;           /* edit-row commands the list posts on to the dialog */
  int nbRelais;
  const char *fichier;         /* "%sCODESFD.DAT": the error reports */
  uint16_t (*fill)(HWND list);
  int (*save)(HWND dlg, int nouveau);
  void (*supprime)(HWND dlg);
  void (*layout)(HWND dlg);
  /* The new-entry fields. */
  void (*videPourNouveau)(HWND dlg);
  /* A list entry's block as the edit row shows it (fee set 1 or 2). */
  void (*versLigne)(const void *rec, int jeu, LigneCodes *out);
  /* The practice's tables (null for CCAMCDTR.DAT): their shared object, the
   * row's values into a record (what the row does not show stays), the
   * check before a write (null: none; 0 refuses, after telling the user),
   * and whether a date 2 of 0 becomes today when amount 1 moves. */
  const CodesTablePartagee *partagee;
  void (*versRecord)(const LigneCodes *ligne, int jeu, void *rec);
  int (*verifie)(const LigneCodes *ligne);
  int date2DuJour;
};

extern const CodesTableDef kDefCodesTranspo;
extern const CodesTableDef kDefCodesTranspoCCAM;
extern const CodesTableDef kDefCodesSecu;
/* The edit-row commands the list of dialogs 228 and 229 posts on. */
extern const int kRelaisTranspo[];
extern const int kNbRelaisTranspo;

/* The open editor (one at a time: they are modal). */
enum { CODES_MODE_CONSULTATION, CODES_MODE_NOUVEAU, CODES_MODE_MODIFIER, CODES_MODE_NOUVEAU_TARIF };
struct CodesEditeurEtat {
  const CodesTableDef *def;
  WNDPROC listeProc;           /* the list's procedure before the subclass */
  char *sortie;                /* the caller's buffer of a picked code, or null */
  int mode;
  char devises[CODES_MAX_MONTANTS]; /* the row's currencies where no box exists */
  int sansTable;               /* the last fill found no table to read (229 then browses) */
};
CodesEditeurEtat *GetCodesEditeurEtat(void);

/* ---- The dialog and the list (CodesTableEditeur.cpp) ---- */

INT_PTR CodesEditeurMessage(const CodesTableDef *def, HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CodesListeMessage(HWND list, UINT msg, WPARAM wp, LPARAM lp);
void InitCodesEditeur(const CodesTableDef *def, HWND dlg, char *sortie);
/* The list filled again and the entry whose code is in the search field
 * selected (the first when none); an empty list enters new-entry mode. */
void RechargeListeCodes(HWND dlg);

/* ---- The edit row (CodesTableLigne.cpp) ---- */

HWND ListeCodes(HWND dlg);
HWND ChampLigne(HWND dlg, int id);
/* The edit row's controls in tab order (currency boxes after their amounts),
 * those that exist; -> how many (at most `max`). */
int ControlesLigne(HWND dlg, int *ids, int max);
void LitLigne(HWND dlg, LigneCodes *out);
void AfficheLigne(HWND dlg, const LigneCodes *ligne);
/* Currency i of the row: its box when it exists, else what the row holds. */
char DeviseLigne(HWND dlg, int i);
void SetDeviseLigne(HWND dlg, int i, char devise);
/* 'O' when the euro is the working currency, else 'N'. */
char DeviseDefaut(void);
/* The fee set the radio buttons pick: 1, or 2 when radio 134 is checked. */
int JeuTarifs(HWND dlg);
/* The selected entry's block copied into rec (def->recLen); -> its index, -1. */
int LitEntreeSelection(HWND dlg, void *rec);
int AfficheSelectionCodes(HWND dlg);
void PrepareNouveauTarifLigne(HWND dlg);
/* Code text -> trimmed, blank-padded to `largeur` (at most 7), terminated. */
void CodePadde(const char *texte, int largeur, char *out);

/* ---- The save rules (CodesTableRegles.cpp) ---- */

/* Only amount 1 typed (amounts 2 and 3 zero): it moves to amount 3 with its
 * currency and amount 1 becomes 0; with `dateDuJour` a date 2 of 0 becomes
 * that date. -> 1 when moved. */
int ReporteMontantSeul(int32_t montants[3], char devises[3], int32_t *date2, int32_t dateDuJour);
/* 1 when date 2 comes after date 1 (as signed integers). */
int DatesCoherentes(int32_t date1, int32_t date2);

/* ---- The list's entries (CodesTableListe.cpp) ---- */

/* A movable, zeroed block of `len` bytes holding `rec`; null out of memory. */
HGLOBAL NouveauBlocCodes(const void *rec, size_t len);
/* Copies rec (len bytes) into the block; -> the block. */
HGLOBAL RempliBlocCodes(HGLOBAL bloc, const void *rec, size_t len);
/* Index of the entry whose code (def's offset and length) is `code`, -1. */
int ChercheCodeListe(HWND list, const CodesTableDef *def, const char *code);
/* Adds the block in the list's order; the list owns it from then on (it is
 * freed here when it cannot be added). -> its index, -1. */
int AjouteEntreeCodes(HWND list, HGLOBAL bloc);
/* Puts the block in place of entry `index` (the old block is freed), at the
 * same index when its code is unchanged, else in order; selects it. -> its index. */
int RemplaceEntreeCodes(HWND list, const CodesTableDef *def, int index, HGLOBAL bloc);
/* WM_COMPAREITEM of the list. */
int CompareEntreesCodes(const CodesTableDef *def, const COMPAREITEMSTRUCT *cis);

/* ---- The practice's tables, CODESFD.DAT and CODESECU.DAT (CodesTableCabinet.cpp) ---- */

/* The practice digits "%2.2d" of the current practice. */
void ChiffresCabinet(char out[2]);
uint16_t FillListeCabinet(const CodesTableDef *def, HWND list);
int SaveCodeCabinet(const CodesTableDef *def, HWND dlg, int nouveau);
void DeleteCodeCabinet(const CodesTableDef *def, HWND dlg);

/* ---- The grid (CodesTableGrille.cpp) ---- */

void DessineLigneCodes(const CodesTableDef *def, const DRAWITEMSTRUCT *dis, HWND list);

#endif
