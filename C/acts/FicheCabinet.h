/* The practice sheet: the identity and billing settings of the current
 * practice, kept in its record of CONST_W.DAT (ConstWRecord), in the
 * installation header and in the practitioner block. This header holds the
 * parts built so far: the record fields shown in the pages, the pages of the
 * installation (309, tab 108), of the codes (303, tab 112) and of the
 * accounts (304, tab 113) with its check against the chart of accounts, and
 * the paper care-sheet counter. */
#ifndef ACTS_FICHECABINET_H
#define ACTS_FICHECABINET_H

#include <windows.h>
#include <stdint.h>

#include "C/acts/DonneesPraticien.h"

/* The sheet's process-wide state while it is open (a test resets it). */
struct FicheCabinetEtat {
  int modifie;              /* the user changed something since the sheet was filled or saved */
  char compteurAffiche[16]; /* page 111's counter 127 as shown at filling */
  HGLOBAL hBloc;            /* the practitioner block, a movable global block kept locked */
  DonneesPraticien *bloc;   /* its bytes, null until first used */
  int ecritRemplacant;      /* the substitute copy is to be written on save */
};
FicheCabinetEtat *GetFicheCabinetEtat(void);
/* Frees the practitioner block too. */
void ResetFicheCabinetEtat(void);

/* The sheet's practitioner block, allocated zeroed on first use (null when
 * memory runs out); LibereBlocPraticien frees it. */
DonneesPraticien *BlocPraticienFiche(void);
void LibereBlocPraticien(void);
/* Reads the practice's stored block into the sheet's, zeroed first so that
 * a failed read never leaves another practice's data: 1 when read. */
int LitBlocPraticienCabinet(int cabinet);

/* Opens the sheet of the current practice over `parent` once its password
 * (the first practice code, when one is set) is given: the dialog's answer,
 * 1 when saved, 0 when cancelled or refused. OpenFicheCabinet (command 1601)
 * opens it over the main window. */
int OuvreFicheCabinet(HWND parent);

/* The sheet dialog 115: creates the pages built (tabs 108 to 113; 114 and
 * the card read not yet: their buttons disabled) and fills them from the
 * current practice's record read again and its practitioner block; the
 * title names the practice when there are several. Answers the accounts
 * page's filling. */
int InitDlgFichCab(HWND dialog);
INT_PTR CALLBACK FicheCabinet_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The page of tab `tab` (108 to 114), null when it was not created. */
HWND FicheCabinetPage(HWND dialog, int tab);
/* Shows the page of `tab`, hiding the one shown, and checks its button. */
void MontrePageFicheCabinet(HWND dialog, int tab);
/* The save of the whole sheet: every refusal is checked before anything is
 * written (no billing number, a billing number another practice has); then
 * the installation header, the practice record and the practitioner block.
 * 1 when saved, 0 when refused (told to the user, nothing written). */
int EcritDlgFichCab(HWND dialog);

/* The practitioner page (template 310, tab 110), the parts built: the
 * practitioner's name, numbers and the current situation's structure. */
INT_PTR CALLBACK FicheCabinetPraticien_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* Fills 120 and 116 from the practice record's billing identity. */
void AffichePagePraticien(HWND page);
/* Shows the block's current situation in the pages; `garderListe` keeps the
 * situation combo 125 as it is. */
void AfficheDonneesPraticien(HWND dialog, DonneesPraticien *bloc, int garderListe, int agrement);
/* Reads the practitioner's card into the sheet's block (allocated when
 * missing): the number of situations read, 0 on a failure. */
int LitCartePraticien(HWND dialog, int a, int b);
/* Reads the pages back into situation `situation` of the block: 1, or 0
 * when another practice has the same billing number (told to the user). */
int LitDonneesPraticien(HWND dialog, int situation, DonneesPraticien *bloc);

/* The billing identity of a practice record (offsets 269 and 424, 15 bytes
 * each) of the number typed in 120 and the text of 116: the number packed
 * when it is one (8 digits and its key), then a bar and the text. */
void PackIdentiteFacturation(const char *numero, const char *suite, char out[30]);
/* The reverse: the number (10 characters at most) and the text after the bar. */
void UnpackIdentiteFacturation(const char in[30], char numero[11], char suite[21]);
/* 1 when a typed number stands for no number at all: empty, or the input
 * mask's ten underscores, compared on their first 8 packed bytes. */
int IdentiteFacturationNulle(const char *numero, const char *suite);

/* Forms of SetDlgItemChamp. */
enum {
  CHAMP_TEXTE = 0,    /* the first `width` characters of a text (at most 254) */
  CHAMP_ENTIER = 1,   /* a 32-bit integer right-aligned in `width` ("%*ld") */
  CHAMP_MONTANT = 2   /* an amount in cents formatted into `width`, right-aligned */
};
/* Shows a record field (`value` points at it, unaligned) in `control`, then
 * limits the control to `width` characters. Another form does nothing. */
void SetDlgItemChamp(HWND dialog, int control, int form, int width, const void *value);

/* What every page does alike, skin style `style`: registered with the
 * controls library, its background painted, Enter to the next field, its
 * properties removed when it goes; other messages answered FALSE (the pages
 * do not go through CommonDialogProc). */
INT_PTR FicheCabinetPageProc(HWND page, UINT msg, WPARAM wp, int style);

/* The installation page (template 309): the header's fields and the
 * customer code (offset 336, "QXF-" and up to 12 characters). Filling shows
 * the stored code in 200, so that a save keeps it. Reading stores the page
 * into the header and writes it (owner for the messages): the write's answer. */
int AffichePageInstallation(HWND page);
int LitPageInstallation(HWND page, HWND owner);
INT_PTR CALLBACK FicheCabinetInstallation_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* The customer code of a header as page 309 shows it (without "QXF-",
 * trimmed), and stored from a typed text. */
void CodeClientAffiche(const uint8_t *entete, char out[13]);
void CodeClientStocke(uint8_t *entete, const char *saisi);

/* The codes page (template 303): the two codes of the current practice in
 * clear in password fields, the flags FlagCModif and FlagCPraticien (written
 * at once on a click, through the shell's link). LitPageCodes stores the two
 * codes, scrambled, into a practice record. */
int AffichePageCodes(HWND page);
void LitPageCodes(HWND page, void *record512);
INT_PTR CALLBACK FicheCabinetCodes_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

/* The identity page (template 301): the identity lines and texts, the link
 * to another practice (combo 105 "n - name" of the other practices not
 * linked themselves; 119, 146), the ACS choice of the practice's profile and
 * the card component's ADR mode. LitPageIdentite stores the lines, texts and
 * link into a practice record. */
int AffichePageIdentite(HWND page);
void LitPageIdentite(HWND page, void *record512);
INT_PTR CALLBACK FicheCabinetIdentite_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* The item of combo 105 whose text begins with practice number `lien`
 * (negative counts as 0): its index, -1 when none. */
int ItemLienCabinet(HWND page, int lien);

/* The options page (template 302), the parts built: the radiograph codes or,
 * in the approval layout (record 497 'O'), one approval number of 30; the
 * counter 264 (written back only when 127 was changed since the filling, so
 * that the increments made meanwhile by the care entry stay); the five
 * labels; the rounding threshold; the paper care-sheet counter (155, 156,
 * 157, 143, 142). */
int AffichePageOptions(HWND page);
void LitPageOptions(HWND page, void *record512);
/* The approval layout on or off: 129, 160, 104 and 161 hidden or shown, 149
 * "Agrément" or "radios", 128 twice as wide (30 characters) or as 129 (15). */
void AfficheModeAgrement(HWND page, int on);
INT_PTR CALLBACK FicheCabinetOptions_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
/* A period field's date: "dd/mm/yy" (20yy) or "dd/mm/yyyy", one separator
 * character each; anything else, an empty field included, 0 (open). */
int32_t LitDatePeriode(const char *texte);

/* The reverse for a text: the control's text into the record field of
 * `width` bytes, zero-filled after it. */
void LitDlgItemChamp(HWND dialog, int control, int width, void *field);

/* Fills the accounts page from the current practice's record: 1. */
int AffichePageComptes(HWND page);
/* Reads the accounts page into the practice record read again, checks the
 * accounts against the chart (when one of the first six is set) and writes
 * the record: 0 when stored, else the control to correct (the page's values
 * dropped). */
int LitPageComptes(HWND page);
INT_PTR CALLBACK FicheCabinetComptes_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

/* The accounts of positions 1 to 7 of a practice record (offsets 256, 375,
 * 394, 252, 248, 260, 493). */
void ComptesCabinet(const void *record512, int32_t comptes[7]);
/* 1 when an account text reads '4', any character, then "0100". */
int FormeCompteSousComptes(const char *texte);
/* The current practice's accounts against its chart of accounts for today:
 * 0 when every one exists; else the position (1 to 7) of the first faulty
 * one, told to the user (1 too when the chart does not open, with the offer
 * of the accounting set-up, command 1501 to the main window). */
int VerifieComptesPlanComptable(void);

/* 1 for a period of two PackedDates that may be counted or reset: no
 * negative bound and, when both are set, the last not before the first (an
 * empty bound is open). */
int PeriodeFeuillesValide(int32_t premier, int32_t dernier);
/* The paper care sheets of `cabinet` not yet counted out, dated within the
 * period; 0 for a negative bound or a table that does not open. */
int CompteFeuillesPapier(int cabinet, int32_t premier, int32_t dernier);
/* Counts the period's sheets out. 1 when done; 0 when the period is refused
 * (told to the user, nothing changed) or the table does not open. */
int RazFeuillesPapier(int cabinet, int32_t premier, int32_t dernier, HWND owner);

#endif
