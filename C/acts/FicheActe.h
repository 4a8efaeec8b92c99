/* The act editor: one parameterised act of the current practice's catalogue
 * (the shared NactePara with its complement ActeParact2Rec and its
 * observation) edited on tabbed child pages of host dialog 350. Each page is
 * a window property of the host whose integer atom is its tab id (1000 to
 * 1006). The editor's process-wide state is FicheActeEtat (one editor at a
 * time); the tooth chart's panel hosts the same pages in its own window and
 * drives them through the operations below.
 *
 *   FicheActeHote.cpp     ShowFicheActe, the host procedure, its commands
 *                         (save, accept, delete, stock, family, code field)
 *   FicheActePages.cpp    page creation and placement, tabs, help line,
 *                         ShowPageDuChamp, refresh, re-validation, accessors
 *   FicheActeLecture.cpp  VerifieSaisieFicheActe, LitDlgFicheActe
 *   FicheActeEtat.cpp     the state, SetLibelleFicheActe, the chart's hooks */
#ifndef ACTS_FICHEACTE_H
#define ACTS_FICHEACTE_H

#include <windows.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"

/* ---- The edit mode word ---- */
enum {
  FICHE_GENRE_MASQUE = 0x7F, /* bits 0-6: the edit kind */
  FICHE_GENRE_NOUVEAU = 0,   /* a new act, blank record */
  FICHE_GENRE_ACTE = 1,      /* the act now in the shared NactePara */
  FICHE_GENRE_CODE = 2,      /* a new act whose code the caller typed */
  FICHE_UNITAIRE = 0x80,     /* single-act use: no teeth or modifiers page, closes after a save or a delete */
  FICHE_MODE_MODIFIER = 0x81,
  FICHE_MODE_CREER = 0x82,
  FICHE_MODE_GABARIT = 256,  /* from 256: a new act whose caption and fields are left as they are */
  FICHE_LIGNE_LEN = 618,     /* the shared current care line */
  FICHE_BLOC_CCAM_LEN = 2048,
  FICHE_INFO_CCAM_LEN = 180,
  FICHE_NB_ONGLETS = 7
};

/* The editor's state while it is open (set by CreePagesFicheActe, kept
 * until the next opening). */
struct FicheActeEtat {
  int32_t mode;               /* the mode word of the opening */
  int16_t genre;              /* edit kind: bits 0-6 of the mode (a duplicate turns it to 0) */
  int32_t unitaire;           /* bit 7 of the mode */
  int16_t appelUnitaire;      /* 1 when the mode is exactly 0x81 or 0x82 */
  int32_t resultatAnnuler;    /* what Cancel answers: 0, or -1 once the stock command ran */
  int16_t famille;            /* family number chosen in combo 179 */
  int32_t appelant;           /* 1: a host dialog created the pages, 2: the tooth chart's panel */
  uint8_t depuisAssistant;    /* the CCAM-library assistant opened the editor: save at once */
  uint8_t lettreAssistant;    /* its text is an NGAP key, not a CCAM code */
  const char *texteAssistant; /* the assistant's text (owned by the assistant) */
  INT_PTR resultat;           /* the result the host ended with */
  uint8_t ligneCopie[FICHE_LIGNE_LEN]; /* the shared care line as it was before the dialog */
  uint8_t blocCCAM[FICHE_BLOC_CCAM_LEN]; /* the billing library's CCAM data of the code (grouping first) */
  uint8_t infoCCAM[FICHE_INFO_CCAM_LEN]; /* the CCAM information block: bytes 77-179 mirror the act's */
  /* The coding page's own state (PageTarif*.cpp), kept from one opening to
   * the next: the chart's pane clears the four flags (its 16-byte scratch
   * area) after a save or an abandon. */
  int32_t qualifManquant[4];  /* amounts 124, 127, 141, 142 above their base without an expense qualifier */
  char derniereLettre;        /* the last transposition kind letter chosen ('S', 'A', 'C', 'R', 'O') */
  char dernierCodeCCAM[8];    /* the last CCAM code accepted in field 170 */
  int16_t remplissageTarif;   /* nonzero while the page fills its own fields: their change notices are not commands */
};
FicheActeEtat *GetFicheActeEtat(void);
void ResetFicheActeEtat(void);

/* The tooth chart (a layer above) hands the editor what it keeps of the act
 * being drawn and of the care line being entered; installed at start-up.
 * Every member may be null: the editor then works without it (no care
 * line, no preview, the drawing style kept as the act has it). */
struct FicheActeSchemaLink {
  uint8_t *(*ligneHistoCourante)(void);           /* GetLigneHistoCourante: 618 bytes, null when none */
  DLGPROC styleActeDlgProc;                        /* StyleActe_DlgProc, page 353 */
  DLGPROC majorationsDlgProc;                      /* Majorations_DlgProcRelais, page 356 */
  /* ApercuStyleActe into control 1514: a quadrant or tooth of -1 takes the
   * preview position the drawing-style code keeps. */
  void (*apercuStyleActe)(HWND control, HDC dc, uint16_t graphique, uint16_t style, int32_t couleur, int quadrant,
                          int dent);
  void (*appliqueStyleActeCourant)(NactePara *acte); /* the edited drawing style into the act */
  void (*initPageStyleActeCourant)(HWND page);
  /* EnregistreStyleDansActe: the drawing style being edited stored into a
   * care line (its 616 bytes and detail), recomputed by the line editor. */
  void (*enregistreStyleDansActe)(uint8_t *ligne);
  int (*valideCodeCCAMLigneActe)(HWND pageTarif, HWND pageMajorations, void *ligne); /* 0 or a control id */
  void (*prepareVoletMajorations)(HWND page, uint8_t *ligne);
  int (*etatMajorations)(HWND page);               /* the majorations state word */
  /* QuestionCodeSansMontant (care entry): 7 (No) when a CCAM code without
   * an amount is not to be kept. Without it the code is kept. */
  int (*questionCodeSansMontant)(HWND host, const char *codeCCAM);
  /* The chart's act-entry pane: its entry state (ModeEditionActe: 9 modify,
   * 12 create, 510 one-off act; 0 none) and SetStyleActeFlag40 (the edited
   * drawing style's flag 0x40). */
  int16_t (*modeEditionActe)(void);
  void (*setStyleActeFlag40)(int flag);
};
void SetFicheActeSchemaLink(const FicheActeSchemaLink *liens); /* null: none */
const FicheActeSchemaLink *GetFicheActeSchemaLink(void);

/* ---- Opening and closing ---- */

/* Runs dialog 350 modally with `mode`. 1 after Accept, or after a save or a
 * delete in single-act use; 0 after Cancel or a delete otherwise; -1 after
 * Cancel once the stock command was used. The shared care line is copied
 * before and put back when the answer is 0. */
INT_PTR ShowFicheActe(HWND parent, int32_t mode);
INT_PTR CALLBACK FicheActe_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The CCAM-library assistant's text before ShowFicheActe: a CCAM code, or
 * an NGAP key when `lettre` is nonzero. The editor saves at once. */
void SetLibelleFicheActe(const char *texte, int lettre);
/* Creates and fills the pages of `host` for `mode`; 1, or 0 when PARACT.DAT
 * cannot be opened (a host dialog is then ended with 0). */
int CreePagesFicheActe(HWND host, int32_t mode);

/* ---- Reading and checking ---- */

/* 0 when the entries may be saved, else the control to correct (120, 121,
 * 122, 192, 420 or 112), its message shown. `controle` nonzero also checks
 * the family and the NGAP key. */
int VerifieSaisieFicheActe(HWND host, int famille, int controle);
/* Reads the pages into the shared NactePara and ActeParact2Rec: 0, or the
 * control to correct (170, 800, or the majorations check's). */
int LitDlgFicheActe(HWND host, int famille, int genre);
/* Refills every page from the shared act (and from `ligne`). 1. */
int RefreshPagesFicheActe(HWND host, uint8_t *ligne);
/* Shows the page of `controle` with its message and focuses it; the
 * answer of its row (0 for control 0). */
int ShowPageDuChamp(HWND host, int controle, int flag);
/* Re-reads the pages into the act (or recomputes `ligne`). 0. */
int RevalideFicheActe(HWND host, int famille, int genre, uint8_t *ligne);
/* Control 300 of `window`: help text 21000 + id, empty for 0. */
void SetTexteAideActe(HWND window, int id);

/* ---- The act-code field 120 (the editor's and the chart's act sheet) ---- */

/* The code of field 120, trimmed and padded with blanks to 6 (7 bytes).
 * 0 when it is empty. */
int CodeChampActe(HWND window, char *code7);
/* The rule of a change of the field: `code` (6 characters) is looked up in
 * the catalogue with the current act kept; help line 300 shows string
 * `texteExiste` when it exists, else the field's own help. Answers whether
 * the code may be saved: it does not exist, or it is `propre` (the 6-character
 * code of the act being modified; null when the code must be new). *existe
 * (may be null): whether it exists. */
int RegleChampCodeActe(HWND window, const char *code, const char *propre, UINT texteExiste, int *existe);

/* ---- Pages ---- */

/* The page of tab `onglet` (1000 to 1006), null when it was not created. */
HWND GetPageFicheActe(HWND host, int onglet);
/* The visible page's tab, first in the order 1000 to 1006; 0 when none. */
int GetOngletVisible(HWND host);
/* A click on tab `onglet`: shows its page when it exists. */
void ClickOngletFicheActe(HWND host, int onglet);

int GetLongueurObsActe(HWND host);
int IsObsActeModifiee(HWND host);
/* The observation in a new movable zero-filled block (length + 2), owned by
 * the caller; null when `siModifiee` and unchanged, or without memory. */
HGLOBAL GetObsActeTexte(HWND host, int siModifiee);
int SetObsActeTexte(HWND host, const char *texte);
void EnableOngletModificateurs(HWND host, int on);
void EnableOngletDents(HWND host, int on);
int EnableOngletMajorations(HWND host, int on);
int GetEtatMajorations(HWND host);
int SavePageModificateurs(HWND host);
int GetDlgModif(HWND host);

/* ---- The pages' own procedures and fills ---- */

/* Coding and fee page 351. */
INT_PTR CALLBACK PageTarif_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int InitPageTarif(HWND page, uint8_t *ligne);
int AffichePageTarifActe(HWND page);
/* 1 when `code` is in the CCAM reference or a CCAM bis code with a type
 * code; fills the act's CCAM fields (or the information block). */
int VerifieCodeCCAM(HWND page, const char *code, uint8_t *ligne, int montants, NactePara *acte, void *info);
/* The billing library's CCAM data of `code` for `activite` at `date` into
 * the 2048-byte block (cleared first). 1 when filled. */
int ChargeDonneesCCAM(HWND page, const char *code, char activite, int32_t date, uint8_t *bloc);
/* The page's fields from a care line (618 bytes, LigneHisto). 1. */
int AffichePageTarifLigne(HWND page, uint8_t *ligne);
/* The amount, coefficient and CCAM fields from the shared act. */
void AfficheMontantsActe(HWND page);
/* Recomputes the bases of the page's codes and the amounts that follow them. */
void CalculMontantsPageCCAM(HWND page);
/* `tarif` into amount field `controle` (124, 127, 141, 142) and its
 * conversion, unless the act is free on that column or the field holds a
 * nonzero amount already. */
void AfficheTarifCCAM(HWND page, int controle, int32_t tarif, uint8_t *ligne);
/* Field 420's type code into a CCAM detail (430 bytes: activity 181,
 * grouping 230) when it is exactly one of the seven; else nothing. */
void ReadCodeTypeTranspo(HWND page, void *detail);
/* An amount field above 999999 rewritten divided by 10 on 7 characters. */
void FormatMontantChamp(HWND window, int controle);
/* Complements 355, charges 352, modifiers 357. */
INT_PTR CALLBACK PageComplements_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int InitPageComplements(HWND page, int genre);
/* The charges page 352 (PageCharges.cpp): at opening and at each refresh
 * the element lists, the shared act's element, materials and marks, its
 * complement's charges, laboratory blocks and check boxes, the practice's
 * rates, then the breakdown. 1; 0 without a page. */
INT_PTR CALLBACK PageCharges_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
int InitPageCharges(HWND page);
/* Selects in control 192 (a combo, or a list box) the entry whose key (the
 * text before " - ", trimmed) equals `element` (at most 7 characters, ending
 * at a zero byte) and in list 193 the entries whose number occurs in the
 * zero-terminated `materiaux` (at most 32 bytes); the others unselected. 1. */
int SelectTypeElementEtMateriaux(HWND page, const char *element, const uint8_t *materiaux);
/* The cost breakdown of the act (ChargesActe.cpp) into the shared
 * ActeParact2Rec: with the charges page, the charges, rates and check box
 * 277 are read from it and the results shown; without (null), the rates are
 * the practice's settings. `montant` the act's amount A, `valeur` and `date`
 * (0: the act date) give its amount M at that date. */
void CalculChargesActe(HWND page, int32_t montant, int valeur, int32_t date);
/* The structure rate the breakdown takes without a page: the company
 * method's ("TauxChargeSEL_Resultat") when it is the practice's, else the
 * 2035 method's ("TauxChargeResultat"); hundredths of a percent, 0 when unset. */
int32_t TauxStructureCabinet(void);
/* The breakdown itself from the structure and fabrication rates
 * (hundredths of a percent), A and M: +12, +261, +8 when computed from the
 * fabrication rate (+260 'O'), +16 (left as it was when the rates leave
 * nothing to divide by) and +20 to +40. */
void VentileChargesActe(int32_t structure, int32_t fabrication, int32_t montant, int32_t montantDate,
                        struct ActeParact2Rec *c);
/* The laboratory price the charges take when they do not follow the
 * fabrication rate: entry +259 of the prices at +239, or the charges as
 * they are when +259 is outside 0-4. */
int32_t PrixLaboActe(const struct ActeParact2Rec *c);
/* The modifiers page 357 (Modificateurs.cpp). The fills and the reading
 * serve the chart's dialog 164 too, which holds only 104, 110 and 111: a
 * field whose control the window lacks is left as the line has it. */
INT_PTR CALLBACK PageModificateurs_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* Refills the page's lists for the line's CCAM code (+261), activity (+301,
 * '1' when zero) and date (its CCAM detail's), or without a line for `code`
 * with activity '1' today. 1; 0 with neither a line nor a code (the lists
 * then stay empty). */
int FillListeModificateurs(HWND page, uint8_t *ligne, const char *code);
/* Shows the line's phase, activity, association code, further code,
 * modifiers, bridge mark and flag 0x8000. 1; 0 without a line. */
int FillPageModificateurs(HWND page, uint8_t *ligne);
/* Writes the page into the line (null: the shared current line). 1; 0
 * without any line. At most 16 modifiers, in the list's order. */
int ReadPageModificateurs(HWND page, uint8_t *ligne);
/* The modifiers list 104 and combo 110 of a window hosting the modifiers
 * (the page, or the CCAM modifiers dialog 164 of the chart): their owner
 * drawing, their order, and the release of what list 104 keeps (its items'
 * block, the "NBMODIFICATEURS" and "MODIFICATEURS" properties)
 * (ModificateursDessin.cpp). */
void DrawModificateurItem(const DRAWITEMSTRUCT *di);
void DrawModificateurComboItem(const DRAWITEMSTRUCT *di);
int CompareModificateurs(const COMPAREITEMSTRUCT *ci);
void LibereModificateursListe(HWND liste);
/* ---- The complements page 355 (PageComplements.cpp) and the FINESS
 * numbers (NumerosFiness.cpp) ---- */
enum { FICHE_GENRE_LIGNE = 256 };   /* InitPageComplements's kind in the care-line editor */
#define FINESS_SEPARATEUR " :\t "  /* between the number and the name of an entry */
/* Fills `combo` from "NumerosFiness.ini" of the data folder: emptied, the
 * blank entry, then one entry per key with a value. 0 when the file does
 * not exist (the combo untouched), else 1. A list the user changed is
 * written back first. */
int FillComboNumerosFiness(HWND combo);
/* Writes the combo's entries back (the section rewritten): each entry with
 * the separator whose number is valid and whose name is not empty once
 * cleaned. Only a combo filled from the file or changed by the user is
 * written, so that a list that was never loaded does not empty the file.
 * 1 when written, else 0. */
int WriteComboNumerosFiness(HWND combo);
/* 1 when `numero` is not empty and holds only digits and 'A'/'B'. */
int IsNumeroFinessValide(const char *numero);
/* In place: a number keeps its digits and 'A'/'B' ('a'/'b' upper-cased); a
 * name loses '=', '[', ']', line breaks, its blanks at both ends and any
 * leading ';'. Answer how many characters went. */
int NettoieNumeroFiness(char *numero);
int NettoieNomFiness(char *nom);
/* number (trimmed) + separator + name (trimmed) into out; 0 when too long. */
int FormeEntreeFiness(const char *numero, const char *nom, char *out, int size);
/* The number (trimmed) and the name of an entry; 0 (both emptied) without
 * the separator. */
int SepareEntreeFiness(const char *entree, char *numero, int tailleNumero, char *nom, int tailleNom);
/* The combo's entries were changed by the user: the next write-back writes
 * them even when the file did not exist. */
void MarqueNumerosFinessModifies(HWND combo);
/* Combo 221 of the complements page selects the entry of `numero` (trimmed;
 * none for an empty one) and shows its name; the entry's index, -1 when
 * there is none (221's text emptied). */
int SelectNumeroFiness(HWND page, const char *numero);

/* Teeth 354. */
INT_PTR CALLBACK PageDents_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* Writes the checked teeth into the care line (null: the shared current
 * line) under the tooth rules (PageDents.h): 1 accepted, 0 refused by the
 * user (the host then shows button 800). */
int TestDentsActeCCAM(HWND page, uint8_t *ligne);
int CocheDentsLigne(HWND page, uint8_t *ligne);
int RefreshDentsAutorisees(HWND page);
/* ---- The care-line editor, dialog 361 (FicheActeLigne.cpp,
 * FicheActeLigneCalcul.cpp) ---- */

/* Runs dialog 361 on the history line (618 bytes, kept as the host's
 * property "LPS_PTR"): 1 after Accept, 0 after Cancel or without a line.
 * Command 11 writes the line at once; Cancel does not undo it. */
INT_PTR ShowFicheActeLigne(HWND parent, uint8_t *ligne);
INT_PTR CALLBACK FicheActeLigne_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Creates and fills dialog 361's pages from the line. 1. */
int CreePagesFicheActeLigne(HWND host, uint8_t *ligne);
/* Recomputes the line from the pages on a working copy, copied back when
 * `ecrit`: 0, 800 (teeth refused), 170 (a CCAM code without an amount
 * refused) or the majorations check's control. 0 without a line. */
int RecalculeLigneActe(HWND host, uint8_t *ligne, int ecrit);
/* The line's pending observation text (a movable block the taker frees):
 * kept in the line's 32-bit slot +550 in the 32-bit program, beside the
 * line in the 64-bit one. Setting replaces (and frees) the one held. */
HGLOBAL GetObservationLigne(const uint8_t *ligne);
void SetObservationLigne(uint8_t *ligne, HGLOBAL texte);
/* Takes the block: the line holds none afterwards (the caller frees it). */
HGLOBAL PrendObservationLigne(uint8_t *ligne);

#endif
