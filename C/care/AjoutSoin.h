/* Adding acts to the current patient: an act chosen in a coding assistant
 * or the quote path (AjoutSoinAuPatientCourant), or typed in the
 * care-history window (AjouteActeHistorique), becomes a care line of the
 * destination of entered acts (318 performed 'D', 320 plan '*', 319 initial
 * state 'i') under the care-entry rules, written whole with its detail,
 * observation and tooth data; the views are rebuilt and the treatment dates
 * widened. Both work on the shared working line (soinW), the shared
 * parameterised act and the chart state's current history line. */
#ifndef CARE_AJOUTSOIN_H
#define CARE_AJOUTSOIN_H

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "C/care/LigneHisto.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"

/* One act chosen in the CCAM-library assistant (the quotes' host builds it). */
struct _acteAssistantPatient {
  std::string code;          /* act code of the practice's catalogue */
  std::string dents;         /* tooth sequence ("14-16;21") */
  int16_t conditionBridge;   /* 1 sets the line's bridge mark */
  std::string materiaux;     /* one letter per tooth */
  std::string texte2, texte3;
  int32_t date;              /* PackedDate; 0 or less: today */
  int16_t valeur1;           /* nonzero: radiograph numbering discount for HBQK191 and HBQK443 */
  int32_t honoraire;         /* fee in cents; 0 none */
  std::string libelle;
  int16_t codeDessin;        /* drawing code; -1 none */
  uint8_t codeSoin3;         /* kept in the tooth data at 44; 0xFF none; 4 leaves the low-income rules on */
  uint8_t codeCouverture;    /* 4, 2 or 3: the cause rules of a CCAM line */
};

/* Adds the assistant's act (the shared act loaded by the caller, or the
 * special code of an act outside the catalogue) at the destination of
 * entered acts. `rafraichit`: refill the tooth history, totals and
 * treatment dates after it. 0 added; -1 not added (refused, cancelled or a
 * file failure, after its report: nothing of the line is left). */
int AjoutSoinAuPatientCourant(HWND window, int rafraichit, const _acteAssistantPatient &acte);

/* Fills the working line and the line's detail from the assistant's act and
 * the shared act: care number, tooth coding, kind, price, drawing code,
 * second act of the day, duration, cause rules, surcharges, print text,
 * ceilings. true when ready; false when refused or cancelled (reported). */
bool prepare_soin_histo(HWND window, unsigned short destination, LigneHisto *ligne, const _acteAssistantPatient &acte);

/* The current patient's lines of the six calendar months ending at `date`
 * (0: today) that are billed (kinds '*', 'A', 'P', 'S', 'i' and blank codes
 * left out) and have a CCAM detail. The working line is kept. */
std::vector<sSoin> GetSoinsHisto6MoisFromBtrieve(int32_t date);
/* Counts over those lines: key letters holding BR2, BR4, BRP or BDC (of
 * `date` only when nonzero); lines of a date; lines of a CCAM code (7
 * characters, any case); the same on a date. */
int CompteSoinsBridge6Mois(const std::vector<sSoin> &soins, int32_t date);
int CompteSoins6MoisALaDate(const std::vector<sSoin> &soins, int32_t date);
int CompteSoins6MoisCodeCCAM(const std::vector<sSoin> &soins, const char *code);
int CompteSoins6MoisCodeCCAMALaDate(const std::vector<sSoin> &soins, const char *code, int32_t date);

/* The per-tooth style bytes of the tooth data from the materials (one letter
 * per tooth of `dents`, in reading order) and the CCAM code. Nothing without
 * materials or with fewer materials than teeth. */
void FillSoin3WithBridgeInfo(const char *dents, const char *materiaux, const char *codeCCAM, Soin3 *soin3);

/* The tooth data of a line (its date and care number, its CCAM detail) that
 * has a graphic code or an assistant's drawing code: 1 with *out filled from
 * the shared act's complement and the assistant's teeth and materials, 0
 * when the line has neither (*out untouched). */
int Soin3Assistant(const soinW &soin, const soinW2 &soin2, const NactePara *acte, const _acteAssistantPatient &a, Soin3 *out);

/* The answer of AjouteActeHistorique when the act was added. */
enum { AJOUT_ACTE_FAIT = -10 };

/* Adds the shared act (or the one of `code`, or of field 315, when
 * `chargeParCode`) from the care-history window's fields: date 312, teeth
 * 313 and 314, bridge mark 411. `obs`: an observation text block, freed in
 * any case. `dentsLigne`: the current line's tooth coding replaces the
 * fields'. `echo` (may be null) receives kind, tooth mask, flag byte and
 * zones; `sourceDents` (may be null) gives the tooth coding to the current
 * line. -> AJOUT_ACTE_FAIT (-10) added; -1 cancelled or refused; 0 the code
 * cannot be loaded; otherwise the line could not be written (a Btrieve
 * status, after its report; nothing of the line is left). */
int AjouteActeHistorique(HWND window, int16_t destination, int chargeParCode, HGLOBAL obs, int dentsLigne,
                         int32_t inutilise, soinW *echo, const soinW *sourceDents, const char *code, int rafraichit);

/* Adds the surcharge acts selected in the chart's surcharge pane, each as an
 * associated act of `principal`, with the tooth coding of `sourceDents`. */
void AjouteActesAssocies(HWND window, NactePara principal, const soinW *sourceDents, int16_t destination);
/* The regulatory library's report of a written act (its CCAM code, else its key letters). */
void RapporteActe(const LigneHisto *ligne);
/* Where AjouteActesAssocies takes the selected surcharge acts: their count
 * and the block of their 28-byte entries (CCAM code at 0, act code at 21),
 * which stays the caller's. By default the chart's surcharge pane; a test
 * installs its own (null: the chart's again). */
typedef int (*SourceActesMajoration)(int32_t *nombre, HGLOBAL *bloc);
void SetSourceActesMajoration(SourceActesMajoration source);

#endif
