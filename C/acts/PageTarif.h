/* What the coding and fee page's own files share (page 351, tab 1000). The
 * page's public operations are in FicheActe.h; its state is the part of
 * FicheActeEtat that FicheActe.h marks as the page's.
 *
 *   PageTarifDlg.cpp           PageTarif_DlgProc and its commands, the frames
 *   PageTarifAffiche.cpp       InitPageTarif, the fills from the act and from a care line
 *   PageTarifMontants.cpp      the amount rules, the tariff into a field, FormatMontantChamp
 *   PageTarifCCAM.cpp          VerifieCodeCCAM, the CCAM data block, type codes, CCAM bis types
 *   PageTarifTranspo.cpp       combo 139 (CODESFD.DAT) and the CCAM 2015 codes
 *   PageTarifLibelle.cpp       the label's drawing-style word (pure)
 *   PageTarifSubstitution.cpp  the replacement-amounts dialog 800 */
#ifndef ACTS_PAGETARIF_H
#define ACTS_PAGETARIF_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/Dates.h"
#include "C/tables/RecActePara.h"

/* Offsets of the 618-byte care line (LigneHisto: the care line at 0, its
 * CCAM detail at 120) that the page reads. */
enum {
  LH_DATE = 10, LH_MONTANT_S = 20, LH_MONTANT_A = 24, LH_MONTANT_C = 28, LH_FLAGS = 36, LH_LETTRE = 64,
  LH_COEF = 69, LH_IMPRESSION = 73, LH_QUALIF = 76, LH_COLONNE = 82, LH_SORTE_TRANSPO = 100, LH_EURO = 103,
  LH_DETAIL = 120, LH_DETAIL_FLAGS = 190, LH_CHOIX_Z = 195, LH_CODE_CCAM = 261, LH_NUM_TRANSPO = 395
};
enum { LH_FLAG_CCAM = 0x4000 };

/* The CCAM information block: bytes 77 to 179 mirror the act's. */
enum { INFO_CCAM_DEBUT = 77, INFO_CCAM_FIN = 180 };

/* The 2048-byte CCAM data block of the billing library: the grouping code
 * first (3 letters and a zero). */
enum { BLOC_CCAM_REGROUPEMENT = 0 };

/* ---- Small helpers of the page ---- */

/* The shared act the page edits. */
NactePara *ActePageTarif(void);
/* The host of a page (the act editor or the chart's pane). */
HWND HotePageTarif(HWND page);
/* The text of a control set while the page fills it (its change notice is
 * not taken as typing). */
void SetTexteTarif(HWND page, int id, const char *texte);
/* An amount (hundredths) into control `id`, blank for 0. */
void SetMontantTarif(HWND page, int id, int32_t montant);
int32_t MontantTarif(HWND page, int id);
/* The other-currency companion of amount field 124, 127, 141 or 142 (144,
 * 146, 145, 147), 0 for another control. */
int CompagnonMontant(int controle);
/* An amount in the other currency: euro-to-franc when `euros`, else
 * franc-to-euro. */
int32_t AutreDevise(int32_t montant, int euros);
/* The amount and its other-currency companion. */
void SetMontantEtAutre(HWND page, int controle, int32_t montant);
int Coche150(HWND page);

/* The CCAM code of a text (trimmed, upper-cased, at most 7 characters) into
 * code8; answers its length. */
int NormaliseCodeCCAM(const char *texte, char code8[8]);
/* 1 when `code` is in the CCAM reference at `date`. */
int CodeDansReference(HWND page, const char *code, PackedDate date);
/* The tariff of `code` for activity '1' at `date` (cents), 0 for none. */
int32_t TarifReference(HWND page, const char *code, PackedDate date);
/* Field 420 holds a type code: not empty and exactly 4 characters, into type5. */
int TypeCodeChamp(HWND page, char type5[5]);
/* The CCAM bis tariff of `code` for field 420's type code; 1 when found. */
int TarifCCAMBisChamp(HWND page, const char *code, int32_t *tarif, char *libelle, int taille);
/* The CCAM bis type of a code from the record library's table: the first
 * record of activity '1' into type5 ("1ADA"); 1 when found. */
int TypeCCAMBisDuCode(const char *code, char type5[5]);
/* Combo 138: the CCAM data block refilled for `code` at today's date, the
 * combo shown for a 'Z' key or the grouping "ADI". */
void MajComboSousType(HWND page, const char *code, const char *lettres);

/* Combo 139: emptied, a blank entry, then the current practice's codes of
 * kind `lettre` (item data: record number). */
void RemplitComboTranspo(HWND page, char lettre);
/* Selects the code of record `numero` (a blank for another practice's). */
void SelectionneCodeTranspo(HWND page, uint16_t numero);
/* Combo 139 and caption 164 shown (1) or emptied and hidden (0). */
void MontreComboTranspo(HWND page, int montre);
/* 1 when `code` (7 characters) is in the reference and is a CCAM 2015
 * transposition code: combo 139 has nothing to offer then. */
int CodeSansTranspo(HWND page, const char *code, PackedDate date);

/* ---- The label's drawing-style word ---- */

/* What a CCAM label says of the drawing style: the number of faces (0 when
 * the label gives none), the tooth group (bits 4-9, 0 none) and the
 * dentition and alveolectomy case (bits 10-12, 0 none). */
struct StyleLibelle {
  int faces;
  int groupe;
  int dentition;
};
StyleLibelle AnalyseLibelleStyle(const char *libelle);
/* The style word `mot` with what the label gives put into its bits. */
uint16_t StyleMotDuLibelle(uint16_t mot, const StyleLibelle &s);
/* With the drawing-style page of the host: the label sets the act's style
 * word and the page's faces, group and dentition controls. */
void AppliqueLibelleStyle(HWND page, const char *libelle, NactePara *acte);

/* ---- The frames and the replacement amounts ---- */

/* The frames of the qualifier combos whose flag is set (background paint). */
void DessineCadresQualif(HWND page, HDC dc);
/* Dialog 800, modal, no parameter. */
INT_PTR CALLBACK MontantsSubstitution_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* The CCAM code picker "Didivo32.dll" (tests replace its name). */
void SetModuleChoixCCAMPourTests(const char *module); /* null: as delivered */
const char *ModuleChoixCCAM(void);

#endif
