/* The patient-file print-out (dialog 149) and its page model, which the
 * exam voucher (dialog 1490) prints on too: the print context, the grid of
 * 80 columns and condensed lines, the header, footer, page break and
 * framed boxes. Units: x = column × c, y = current line top + row × L
 * (c = page width / 80, L = the condensed font's height); the page has 78
 * columns between the outer bars at columns 0 and 78.
 *
 *   ContexteImpression *ctx = AlloueContexteImpression(dialog);  // dialog opening
 *   if (DebutImpressionFiche(dialog, lineMode)) {                 // job, page, metrics, pens
 *     ...EnteteFichePatient(dc), rows, SautPageImpression()...
 *     FinImpressionFiche();                                       // footer, page end, job closed
 *   }
 *   LibereContexteImpression();                                   // dialog end */
#ifndef PATIENTFILE_IMPRESSIONFICHE_H
#define PATIENTFILE_IMPRESSIONFICHE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patientfile/Impression.h"
#include "C/tables/RecSoin.h"

enum {
  FICHE_MEMBRES = 11,        /* members of the family section */
  FICHE_COMPTEURS = 9,       /* code counters of the care history */
  FICHE_TEXTE = 1024,
  FICHE_TIRETS = 255
};

#pragma pack(push, 1)
/* The print context: one movable, zero-filled global block of 3548 bytes
 * while dialog 149 or 1490 is open. Its handle fields keep their 4 bytes;
 * the live fonts and pens are held beside it (PoliceFiche, StyloFiche). */
struct ContexteImpression {
  char imprimante[IMPRIMANTE_TRIPLET];     /*    0 device, driver, port */
  uint8_t r768[10];
  uint32_t tache;                          /*  778 */
  uint32_t polices[STYLES_IMPRESSION];     /*  782 title, table, condensed (fixed pitch) */
  int16_t hauteurTitre, largeurTitre;      /*  794, 796 */
  int16_t hauteurTableau;                  /*  798 */
  int16_t hauteurLigne;                    /*  800 condensed height: L */
  int16_t largeurTableau;                  /*  802 */
  int16_t largeurCondense;                 /*  804 w */
  int16_t limite;                          /*  806 page height - 8 table heights */
  int16_t page;                            /*  808 page number - 1 */
  int16_t y;                               /*  810 current line top */
  int16_t colonne;                         /*  812 c */
  uint8_t r814[8];
  int32_t modeLignes;                      /*  822 rules drawn as lines */
  uint8_t r826[4];
  int32_t membres[FICHE_MEMBRES];          /*  830 */
  int32_t totalMembre[2][FICHE_MEMBRES];   /*  874, 918 former currency, euros */
  int32_t totalGeneral[2];                 /*  962, 966 */
  int32_t sommeColonne[6];                 /*  970 */
  int32_t soldes[6][FICHE_MEMBRES];        /*  994 */
  char nomsMembres[FICHE_MEMBRES][47];     /* 1258 number and names of each member */
  char texte[FICHE_TEXTE];                 /* 1775 */
  char barre;                              /* 2799 '|' */
  char tirets[FICHE_TIRETS + 1];           /* 2800 */
  int32_t totauxHisto[2][4][3];            /* 3056 [euro][care, settlements, balance, -][amount] */
  char codes[FICHE_COMPTEURS][8];          /* 3152 */
  int32_t compteurs[FICHE_COMPTEURS];      /* 3224 */
  uint32_t styloAvant;                     /* 3260 */
  uint32_t styloFin, styloEpais;           /* 3264, 3268 */
  int32_t anonyme;                         /* 3272 */
  int32_t euros;                           /* 3276 */
  int32_t montants;                        /* 3280 */
  uint8_t r3284[256];
  int32_t dateDebut, dateFin;              /* 3540, 3544 PackedDate */
};
#pragma pack(pop)
static_assert(sizeof(ContexteImpression) == 3548, "ContexteImpression size");
static_assert(offsetof(ContexteImpression, tache) == 778 && offsetof(ContexteImpression, polices) == 782 &&
              offsetof(ContexteImpression, hauteurTitre) == 794 && offsetof(ContexteImpression, hauteurTableau) == 798 &&
              offsetof(ContexteImpression, hauteurLigne) == 800 && offsetof(ContexteImpression, largeurTableau) == 802 &&
              offsetof(ContexteImpression, largeurCondense) == 804 && offsetof(ContexteImpression, limite) == 806 &&
              offsetof(ContexteImpression, page) == 808 && offsetof(ContexteImpression, y) == 810 &&
              offsetof(ContexteImpression, colonne) == 812 && offsetof(ContexteImpression, modeLignes) == 822,
              "ContexteImpression page fields");
static_assert(offsetof(ContexteImpression, membres) == 830 && offsetof(ContexteImpression, totalMembre) == 874 &&
              offsetof(ContexteImpression, totalGeneral) == 962 && offsetof(ContexteImpression, sommeColonne) == 970 &&
              offsetof(ContexteImpression, soldes) == 994 && offsetof(ContexteImpression, nomsMembres) == 1258 &&
              offsetof(ContexteImpression, texte) == 1775 && offsetof(ContexteImpression, barre) == 2799 &&
              offsetof(ContexteImpression, tirets) == 2800 && offsetof(ContexteImpression, totauxHisto) == 3056 &&
              offsetof(ContexteImpression, codes) == 3152 && offsetof(ContexteImpression, compteurs) == 3224 &&
              offsetof(ContexteImpression, styloAvant) == 3260 && offsetof(ContexteImpression, styloFin) == 3264 &&
              offsetof(ContexteImpression, anonyme) == 3272 && offsetof(ContexteImpression, euros) == 3276 &&
              offsetof(ContexteImpression, montants) == 3280 && offsetof(ContexteImpression, dateDebut) == 3540,
              "ContexteImpression data fields");

/* ---- The context (ImpressionPage.cpp) ---- */
/* Allocates the context (message 8706 and null when it cannot: the caller's
 * dialog then ends), the '-' line and bar prepared. */
ContexteImpression *AlloueContexteImpression(HWND owner);
ContexteImpression *ContexteImpressionCourant(void);
/* The fonts and pens deleted, the block freed. */
void LibereContexteImpression(void);
/* Builds the three fixed-pitch style fonts (PoliceStyle, styles 2, 1, 0) for
 * the default printer; 0 after PoliceStyle's message. */
int CreePolicesFiche(HWND owner);
HFONT PoliceFiche(int style);
/* The opening of a print-out's dialog (149, 1490): the context allocated,
 * the default printer required (8703), the fonts built. 0 after the
 * message: the context is freed and the dialog ended. */
int OuvreDialogueImpression(HWND dialog);
/* Its font button: dialog 8070, then the fonts built again (8703 when there
 * is no printer). */
void PolicesDialogueImpression(HWND dialog);

/* ---- A print-out on the page model (ImpressionPage.cpp) ---- */
/* Opens the job (OuvreImpression), starts the first page, measures the three
 * fonts, sets the column width, bottom limit and '-' line, creates both pens
 * (the thin one selected), the line mode and page number 0. 0 when no job
 * or no page could start (the job is then closed). */
int DebutImpressionFiche(HWND owner, int modeLignes);
/* The footer, the page end, the pens and fonts deselected, the job closed. */
void FinImpressionFiche(void);
/* Selects a style's font in the job's context. */
void ChoisitPoliceFiche(int style);

/* The page break: footer, EndPage (retried while the spooler is out of disk
 * or memory and the job not cancelled), MM_TEXT, StartPage (retried the same
 * way). Answers 1 when the new page started (its number then grows), 0 when
 * the print-out must stop. y is not moved. */
int SautPageImpression(void);
/* The seam of the page start (tests): null restores StartPage. */
typedef int (*DebutPageFn)(HDC dc);
void SetDebutPageFn(DebutPageFn fn);
/* The witness of every text the page model writes (the benchmark's floor):
 * page number - 1, style, place and text. Null: none. */
typedef void (*TexteImpressionFn)(int page, int style, int x, int y, const char *text, int n);
void SetTexteImpressionFn(TexteImpressionFn fn);

/* Page header and footer. The headers answer 1 (y moved below them). */
int EnteteFicheIndex(HDC dc);
int EnteteFichePatient(HDC dc);
/* The one the rights library chooses: the index's when it confirms the patient. */
int EnteteFiche(HDC dc);
void PiedPageImpression(void);
/* The installation name in the title font at the top left and today's date
 * right-aligned on the first line; y = 3 lines. */
void EnteteInstallation(HDC dc);
/* A frame of `lines` lines from y: top and bottom rules, outer bars. */
void CadreImpression(HDC dc, int lines);

/* ---- Grid primitives (ImpressionPage.cpp), in the selected font ---- */
void TexteCellule(const char *text, int col, int row);
void TexteCelluleN(const char *text, int length, int col, int row);
void ChaineCellule(UINT id, int col, int row);
void NombreCellule(long value, int width, int col, int row);
void MontantCellule(int32_t amount, int width, int col, int row);
/* mark 1 'F', 2 '€', 0 none; `petit` (totals and balances): below the
 * frame's threshold prints 0, shown as 0,00 (elsewhere 0 stays blank). */
void MontantDeviseCellule(int32_t amount, int width, int col, int row, int mark, int petit, int euro);
void DateCellule(int32_t date, int col, int row);
void BarreCellule(int col, int row);
void BarresLigne(const int *cols, int n, int row);
void BordsLigne(int row);   /* the outer bars, columns 0 and 78 */
enum { REGLE_HAUT = 0, REGLE_MILIEU = 1, REGLE_BAS = 2 };
void RegleLigne(int where);
/* y moves `rows` lines. */
void AvanceLignes(int rows);
int ColonnesTexte(void);   /* (79 × c) / w: characters across the page */

/* ---- The patient-file print-out (ImpressionFiche.cpp) ---- */
/* The options of one print-out (dialog 149's boxes). */
struct OptionsFiche {
  int identite, soins, observations, schemas[3], dessins[3];
  int famille, correspondants, medical, rdv, notes, lignes, anonyme, observationsSoins, montants, euros, exclus;
};
/* Loads the current patient's rights aggregate, which the headers and the
 * identity section read (the dialog's opening). */
void ChargeAgregatImpression(void);
/* Prints the current patient's file; 0 when nothing was printed. */
int ImprimeFichePatient(HWND owner, const OptionsFiche &o);
int ImprimeIdentitePatient(HDC dc);
int ImprimeFamilleEtAnnexes(HDC dc, const OptionsFiche &o);
int ImprimeHistoriqueSoins(HDC dc, const OptionsFiche &o);
int ImprimeObservationsPatient(HDC dc);

/* The remembered choices of dialog 149 (value "State" of the section named
 * by its caption): '1' or '0' per box, commas between; `text` holds at
 * least 64 bytes. */
void TexteEtatFiche(HWND dialog, char *text);
void AppliqueEtatFiche(HWND dialog, const char *text);
/* The options as dialog 149's boxes hold them. */
void LitOptionsFiche(HWND dialog, OptionsFiche *o);
INT_PTR CALLBACK ImpressionFiche_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The period: an empty last date is today, an empty first the patient's
 * date at offset 406; a last before the first leaves no lower bound. */
void NormalisePeriode(int32_t *debut, int32_t *fin, int32_t dateRecord, int32_t today);

/* ---- The exam voucher (BonExamen.cpp) ---- */
struct sclient;
INT_PTR CALLBACK BonExamen_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Prints the voucher from dialog 1490's choices; 0 when nothing was printed. */
int ImprimeBonExamen(HWND dialog);
/* The first of the aggregate's coverage periods (at most five) that holds
 * `date`, an end of 0 counting as unlimited: 1 when it carries a code
 * character, 0 when not, -1 when none holds it. `code` (7 bytes, or null)
 * receives its code character, a blank and its four characters. */
int PeriodeCouverture(const sclient *agregat, int32_t date, char *code);

/* ---- What the print-out reads above the patient file (installed by the
 * shell). Null, or a null entry: that part is left out. ---- */
struct LigneHistoImpression {
  soinW soin;                 /* the line's care record */
  char codeCCAM[8];           /* the CCAM code, "" for an NGAP line */
  int16_t dents[32];          /* its teeth, 0 ends */
  int nbDents;
};
struct ImpressionFicheLink {
  /* The chart state loaded for the print-out (ResetEtatSchema and
   * ChargeBufferHistoSchema) and released. */
  int (*chargeHisto)(void);
  void (*libereHisto)(void);
  /* The patient's history lines in history order. */
  int (*nbLignes)(void);
  int (*litLigne)(int index, LigneHistoImpression *out);
  /* Chart `liste` (1-3, 0 measures) drawn into rect; its height. */
  int (*dessineSchema)(HDC dc, RECT *rect, int liste, int dessin);
  /* The chart window's box 102 set; the drawing loaded and freed. */
  int (*dessinAffiche)(void);
  int (*chargeDessin)(void);
  void (*libereDessin)(void);
  /* The prescription module's entries 11 and 12 for a patient (out 1024). */
  int (*ordonnance)(int entry, int32_t patient, char *out, int size);
  /* A note line of the care history written whole, its care number drawn
   * by the line writer (InscritLigneNote): the number, 0 when not written
   * (reported). */
  int32_t (*inscritLigneNote)(const soinW *note);
};
void SetImpressionFicheLink(const ImpressionFicheLink *link);   /* null: none */
const ImpressionFicheLink *GetImpressionFicheLink(void);

/* The patient's correspondents (the link file read from the patient's
 * number while it matches): each one's display name (civility, name and
 * first name) and its link's note, trimmed, given to `each`; answers the
 * count. */
typedef void (*CorrespondantImpressionFn)(const char *nom, const char *texte, void *data);
int CorrespondantsPatientImpression(int32_t numero, CorrespondantImpressionFn each, void *data);

#endif
