/* Care-entry billing rules: each French billing rule that applies to an
 * entered act besides its fee, as one small operation: prosthesis classes,
 * letters once a day, the scaling limit, radiograph checks and labels, night
 * and Sunday surcharges, the TO45 exoneration, the G qualifier, the jaw
 * question. The rules never fail on their own: a missing chart list or
 * module answers 0 (rule not met); a question leaves the decision to the
 * user, whose answer the caller applies. */
#ifndef CARE_REGLESFACTURATION_H
#define CARE_REGLESFACTURATION_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"

/* ---- Prosthesis classes and the act's CCAM code (ReglesProthese.cpp) ---- */

/* The class of a CCAM code, compared without regard to case: 1 bridges,
 * 2 and 3 (tested in that order), 0 any other code or none. */
int GetClasseCodeProthese(const char *code);
/* The class of the act's CCAM code (its code block when the act's CCAM block
 * kind is ACTE_MARQUE_CCAM, else none). */
int GetClasseCodeProtheseActeP(NactePara acte);
/* 1 when the act's CCAM code, when set, is a CCAM bis code of the billing library. */
int TestSiActIsCcam_Bis(HWND window, NactePara acte);
/* 1 when the act's CCAM code, when set, exists at today's date (CcamCodeExiste). */
int IsCodeCCAMActePConnu(HWND window, NactePara acte);

/* ---- Rules over the chart's line sets (ReglesLignesHisto.cpp) ----
 * Each first rebuilds the chart's care lists (ChargeBufferHistoSchema) and
 * answers 0 when that fails. */

/* The date of the patient's last request for prior agreement: the last
 * performed-care line of kind 'F' whose label begins "Dem" (per-tooth
 * copies left out); 0 when none (ReglesEntente.cpp). */
int32_t GetDateDerniereDemEntente(void);
/* 1 when a line of `date` in the performed-care set (plan 0) or the
 * treatment-plan set (plan 1) has the letters K, KC, SF, SFI or AME..AMY. */
int ExisteActeCleNGAPALaDate(int32_t date, int plan);
/* 1 when a performed-care line of `date` (per-tooth copies left out) has the
 * letters KFA or KFB; message 1150 is then shown over the focused window. */
int ExisteActeKFAKFBALaDate(int32_t date);
/* The bridge mark of the CCAM bridge lines (class 1) of `date` in the chosen
 * set into *marque (0 when none): 1 when at least one was found and no two
 * disagree ('O' against another mark), else 0. */
int GetIndicateurBridgeHisto(int32_t date, int plan, char *marque);
/* The number of performed scalings (HBJD001, any case; per-tooth copies and
 * lines of kinds 'A', 'P', 'S', 'i' left out) of the six calendar months that
 * end today: dated today or before, less than six months before today. */
int CompteDetartragesHisto(void);
/* The six-month window of the rules above: 1 when `date` is set, not after
 * `reference` and less than six calendar months before it. */
int DateDansLesSixMois(int32_t reference, int32_t date);

/* ---- Radiographs (ReglesRadio.cpp) ---- */

/* The number of films of a radiograph act: 1 unless the CCAM code holds
 * "HBQK"; otherwise the billing library's check at the detail's date: not
 * checked, the number it set (1 when none); 0 or 14 (allowed), 1; any other
 * number as it is. */
int VerifieActeRadioHBQK(soinW2 detail);
/* For an act the radio assistant returned: the current patient's last care
 * line up to today, when its CCAM detail holds `code` (7 characters) and the
 * code has a label in the radiograph table, gets that label (at most 20
 * characters, the rest of the 20-byte label zeroed). 1 when the line was
 * updated. */
int LibelleRadioDernierSoin(const char *code);
/* The radiograph label of a code (the table, built once), null when none. */
const char *GetLibelleRadio(const char *code);

/* ---- Night and Sunday surcharges (ReglesMajorations.cpp) ---- */

/* The night and Sunday surcharge amounts (cents) of an act of `coef`
 * (hundredths) and key letters `lettres` at `date`. */
void CalculMajorationsNuitDimanche(int32_t date, int32_t coef, const char *lettres, int32_t *nuit,
                                   int32_t *dimanche);
/* Adds the night (flag 0x0040) or else Sunday (0x0080) surcharge to the
 * line's amount column: 1 when added, 0 for a missing detail, a CCAM line
 * or no surcharge flag. */
int Add_MajorationNuit(soinW *ligne, LigneHisto *histo);

/* ---- Questions (ReglesQuestions.cpp) ---- */

/* For a TO act under 60.00 not yet exonerated, asks whether the TO45
 * exoneration applies; Yes sets flag 0x0002. */
void ExamineExonerationTO(HWND window, soinW *ligne, soinW2 *detail);
/* For a CCAM line whose overrun cause begins with 'G' and whose refund base
 * (the billing library's fee; the detail's own base amount when the library
 * answers 0 or 1) is 1 or more, the choice box: -1 when the user cancels the act (second
 * button), 0 otherwise (the third button sets the three print marks to 'N'). */
int ProcessingQualificatifDepG(soinW2 *detail, soinW *ligne);
/* The two-button jaw question: 1 upper ("Haut"), 0 lower. */
int AskMaxillaire(HWND window, int32_t date);
/* The scaling question with the count the new act makes (string
 * IDS_DETARTRAGES_COMPTE): 1 Yes. */
int DemandeDetartrageSupplementaire(HWND window, int nombre);
/* The CCAM library's tooth rule for a line and its detail, `attendues` the
 * tooth count the library expects (Qxbtt_NombreDentsCCAM): 1 when the teeth
 * suit the act, when no tooth is expected, when the library forces the rule,
 * or when the user chooses to force it; 0 when the user declines. */
int DentsCCAMAcceptees(HWND window, const soinW *ligne, const soinW2 *detail, int32_t attendues);

#endif
