/* DADODOR: the maker's regulatory-data library (stand-in): dated national
 * reference data. Only the entries the program calls so far are here; each
 * names the ordinal or export the program knows it by. The library is handed
 * the program's records as raw bytes (it includes nothing of the program). */
#ifndef MAKER_DADODOR_H
#define MAKER_DADODOR_H

#include <windows.h>

#include <string>
#include <vector>
#include <stdint.h>

/* ordinal 52: value of NGAP key letters at `date` (PackedDate), from the
 * 64-byte CODESECU.DAT record found for them: amount 1 (offset 7) before
 * date 1 (19), amount 2 (11) from date 1, amount 3 (15) from date 2 (23);
 * a zero date never applies. *euro (may be null) receives 1 when that amount's
 * currency byte (28 + i) is 'O'. A null record answers 0. */
int32_t Dadodor_ValeurLettreCle(int32_t date, const void *codeSecu, int *euro);

/* ordinal 55: amount of a 256-byte parameterised act for `valeur` (0 its
 * third amount, offset 79; 1 its fourth, offset 83) at `date`. The stand-in
 * answers the act's own amount; `reserve` is not read. */
int32_t Dadodor_Datas55(const void *acte, int valeur, int32_t date, void *reserve);

/* GetMontantCMU_PRM: ceiling of the low-income cover (total fee, cents) for
 * the act's CCAM code (offset 140, 7 characters) at `date`; 0 when the act has
 * none. The ceilings come from the reference tables (maker/refdata/,
 * cmu_ceilings.tsv: the CMU-C maxima before 1 April 2019, the CSS maxima
 * from 25 February to 31 December 2024). */
int32_t Dadodor_GetMontantCMU_PRM(const void *acte, int32_t date);

/* ordinal 91: the library's end entry, called once when the program stops:
 * it releases what it keeps between calls (the stand-in keeps nothing). */
void Dadodor_Termine(void);

/* ---- CCAM codes at a date, ceilings, ages, reports (DadodorCcam.cpp) ----
 * Records are the program's, handed as raw bytes: a 256-byte parameterised
 * act (CCAM block kind at 136 = 267268 when a CCAM code is at 140; currency
 * byte 249), a 104-byte care line (date 10) and its 430-byte CCAM detail
 * (date 0, code 141), a 618-byte history line (the care line at 0, the
 * detail at 120). */

/* ordinal 60: 1 when `code` (7 characters) is a CCAM code at `date`: a
 * dental code of the reference tables from 1 June 2014 (none before), or a
 * code the tables hold from a later date. */
int Dadodor_IsCodeCCAMALaDate(HWND window, const char *code, int32_t date);
/* ordinal 61: the same for a parameterised act (0 when it has no CCAM code). */
int Dadodor_IsActeCCAMALaDate(HWND window, const void *acte, int32_t date);

/* ordinal 56: the low-income-cover amount of an act: its ceiling at `date`
 * (as Dadodor_GetMontantCMU_PRM); `enfant` and `dents` are not read by the
 * stand-in (its ceilings are per act). */
int32_t Dadodor_MontantCMU(const void *acte, int enfant, int32_t date, const char *dents);
/* The low-income-cover ceiling of a CCAM history line (618 bytes: its
 * detail's code at its date); 0 when none applies. */
int32_t MontantMaxCMU_CCAM2015(const void *ligneHisto);

/* Child tests at `date` (0: the care line's own date), from the birth date
 * (PackedDate): under 13 years (Soin_TestSiEnfantAlaDate2), under 5 years
 * (Soin_TestSiEnfantRadioMoinsDe5ans). A person reaches an age on the
 * birthday; one born on 29 February, in a year without it, on 1 March. An
 * unknown birth date is not a child. The care records are not read otherwise. */
int Soin_TestSiEnfantAlaDate2(int32_t naissance, const void *soin, const void *soin2, int32_t date);
int Soin_TestSiEnfantRadioMoinsDe5ans(int32_t naissance, const void *soin, const void *soin2, int32_t date);
/* Whether the CCAM modifier for a child under 13 may go on the line: the
 * modifier is not confirmed by the reference data (no letter, age or amount
 * was found), so the stand-in allows it on no line: 0. */
int CCAM_IsModificateurMoinsDe13ansAutorise(const void *soin, const void *soin2);
/* Tests: the answer of that test from now on (1 or 0; -1 the stand-in's own),
 * a fixture answer while the modifier is unconfirmed. */
void Dadodor_SetModificateurEnfantPourTests(int autorise);

/* ordinal 70: the transposition code of an NGAP detail (written by the
 * caller at detail offset 275) for `practice` at `date`; the stand-in holds
 * no transposition table: 0 (none). */
uint16_t Dadodor_CodeTranspoNgap(int reserve1, int reserve2, const void *soin2, int16_t practice, int32_t date);

/* Whether a care line calls for the bridge follow-up question;
 * the stand-in keeps no bridge follow-up: 0. */
int Dadodor_TestSuiviBridge(HWND window, const void *soin);

/* ordinal 93: the report of a written act (care number, the CCAM code or an
 * NGAP line's code from the rights library's ordinal 981, date, patient,
 * practice, 0, total of its three amounts). The
 * stand-in keeps the reports in an in-memory journal: a second report of
 * the same act (care number, date, patient, practice) replaces the first.
 * Answers 1. */
int Dadodor_RapportActe(int32_t numSoin, const char *code, int32_t date, int32_t patient, int16_t practice,
                        int reserve, int32_t total);
struct DadodorRapport {
  int32_t numSoin;
  char code[8];
  int32_t date, patient;
  int16_t practice;
  int32_t total;
};
/* The journal (oldest first) and its count; tests empty it. */
const DadodorRapport *Dadodor_Journal(int *count);
void Dadodor_ViderJournal(void);

/* ordinal 66: 1 when the act's amounts are euros (byte 249 'O'), else 0. */
int Dadodor_IsActeEnEuro(const void *acte);

/* ---- The patient form's calls (DadodorFiche.cpp) ---- */
#include <windows.h>

/* ordinal 69: the date the library keeps for patient `numero` (its last
 * recorded visit) as a packed date, 0 when it has none: the stand-in keeps none. */
int32_t Dadodor_DatePatient(HWND form, int32_t numero);

/* ordinal 85: the library's check of a patient record and its index entry;
 * 0 when it has nothing against them (the stand-in: always 0). */
int Dadodor_ControlePatient(const void *clientw, const void *entry);

/* ordinal 164: the library's reference record of patient `numero` (a text of
 * 60 characters at offset 4), null when it has none (the stand-in: none). */
const void *Dadodor_ReferencePatient(int32_t numero, const void *clientw);

/* The contact page's combos: the city (109), the two references (112, 113).
 * ordinals 17, 103, 73: an item drawn (the stand-in: its text);
 * ordinals 102, 72: a reference combo prepared (the stand-in keeps no lists: 1);
 * ordinal 18: the postcode changed (page, notification, postcode item,
 * city item) and ordinal 19: a city command (page, wparam, lparam, the two
 * items), the stand-in keeps no city list: 0; ordinals 105, 75: a reference
 * combo's command (0); ordinals 20, 104, 74: the item removed on Delete. */
void Dadodor_DessineComboFiche(const DRAWITEMSTRUCT *d);
int Dadodor_PrepareComboFiche(HWND combo);
int Dadodor_CodePostalChange(HWND page, int notification, int codePostal, int ville);
int Dadodor_VilleCommande(HWND page, WPARAM wp, LPARAM lp, int codePostal, int ville);
int Dadodor_ComboFicheCommande(HWND page, WPARAM wp, LPARAM lp);
int Dadodor_SupprimeItemFiche(HWND combo, int index);

/* ---- The patient form's validation (DadodorEnregistrement.cpp) ---- */

/* ordinal 16: prepares the city combo of a form (the stand-in keeps no
 * city list: the combo stays as it is). Answers 1. */
int Dadodor_InitComboVille(HWND combo);

/* ordinal 46 (DadodorHistorique.cpp): a new entry of the patient's medical
 * history (dialog, date, patient, practice, title, three zeros); ordinal 49:
 * a text added to an entry (dialog, date, entry, text, 1, two texts, 1). The
 * stand-in keeps no history: it records each call (Dadodor_Historique) and
 * answers the entry's number (from 1) and 1. */
int32_t Dadodor_NouvelleEntreeHistorique(HWND dialog, int32_t date, int32_t patient, int cabinet, const char *titre,
                                         int a, int b, int c);
int Dadodor_AjouteTexteHistorique(HWND dialog, int32_t date, int32_t entree, const char *texte, int a,
                                  const char *texte2, const char *texte3, int b);
/* Tests: the calls recorded, one line each ("46 <patient> <titre>",
 * "49 <entree> <texte>"), and their reset. */
const std::vector<std::string> &Dadodor_Historique(void);
void Dadodor_OublieHistorique(void);
/* ordinal 86: the patient's value of the contact page's choice (v) is handed
 * to the library; ordinal 92: the library is told that patient `numero` was
 * written. The stand-in keeps the last of each (Dadodor_DernierChoix,
 * Dadodor_DernierPatient: the number, -1 before any call; tests reset them). */
void Dadodor_ChoixPatient(int32_t numero, int v);
void Dadodor_PatientEnregistre(int32_t numero);
int32_t Dadodor_DernierChoix(int *v);
int32_t Dadodor_DernierPatient(void);
void Dadodor_OublieDerniers(void);
/* ordinal 65: adds to list box or combo box `box` one line per filled
 * appointment slot of the patient record `clientw` (CLIENTW 74, 94, 114),
 * by date and time. A list box gets the appointment list's lines: 0-7 the
 * weekday, 8-17 dd/mm/yyyy, 18-22 hh:mm, 23 the practice digit, 24 'P'
 * (the stand-in keeps no presence: a blank), 25 'M' for a missed one, 26
 * the SMS mark (a blank). A combo gets the form's lines: "le ", the date at
 * 3-12, the time at 14-18, the practice digit at 21. Answers the number of
 * lines. The stand-in reads the slots only: it lists no awaited
 * appointment. */
int Dadodor_ListeRdvPatient(HWND box, int reserve, int32_t patient, const void *clientw);
/* ordinal 67: the text of the appointment of agenda reference `reference`
 * ("yyyymmdd c hh:mm") for the patient, in a block ordinal 68 gives back;
 * null when the library has none. The stand-in keeps no agenda texts: it
 * answers "dd/mm/yyyy à hh:mm" of the reference. */
char *Dadodor_TexteProchainRdv(const char *reference, int32_t patient, int mode);
void Dadodor_LibereTexteProchainRdv(char *texte);
/* The packed date of a day number (the inverse of ordinal 166). */
int32_t Dadodor_DateDuJour(uint16_t jour);
/* ordinal 166: the day number of a packed date (days since 01/01/1980, day
 * 0); 0 for a date before it or no date. */
uint16_t Dadodor_NumeroJour(int32_t packedDate);

/* ---- The act editor's transposition code (DadodorTranspo.cpp) ---- */

/* The CODESFD.DAT record number of the transposition code chosen in `combo`
 * (the act editor's combo 139) for `practice` at `date`: the item data of
 * the selected entry, which the program's filler sets to each code's record
 * number; 0 for none (no combo, no selection, the blank entry, or a typed
 * text that no entry holds). A typed text is matched to an entry first. */
int Dadodor_NumeroCodeTranspo(HWND combo, int16_t practice, int32_t date);

/* ---- The quotes' calls (DadodorDevis.cpp) ---- */

/* ordinal 54: the transposition code of a quote line's NGAP detail for
 * `practice` at `date` (the quote's form of ordinal 70): the stand-in holds
 * no transposition table: 0. */
uint16_t Dadodor_CodeTranspoDevis(int reserve1, int reserve2, const void *soin2, int16_t practice, int32_t date);

/* ordinal 94: a proposition's total handed over (quote, proposition, total
 * in cents, date of its last line, mode 0 written / 2 validated, practice,
 * patient). The stand-in keeps the last call (Dadodor_DernierTotalDevis;
 * count -1 before any). Answers 1. */
int Dadodor_TotalPropositionDevis(int numDevis, int proposition, int32_t total, int32_t date, int mode,
                                  int16_t practice, int32_t patient);
struct DadodorTotalDevis {
  int numDevis, proposition;
  int32_t total, date;
  int mode;
  int16_t practice;
  int32_t patient;
};
const DadodorTotalDevis *Dadodor_DernierTotalDevis(int *count);
void Dadodor_OublieTotauxDevis(void);

/* ordinal 200: the text of a quote's row in the quote lists, into out (128
 * bytes): `formats` the row formats object (may be null), `devis` the
 * quote's first 128-byte DEVIS.DAT record (status 'V' and its care date the
 * validation date for a validated quote), its number of propositions. The
 * stand-in writes "DEVIS %d du dd/mm/yyyy - %d prop." and, for a validated
 * quote, " - validé le dd/mm/yyyy". Answers the length. */
int Dadodor_TexteLigneDevis(const void *formats, const void *devis, int nbPropositions, char *out);

/* ordinals 202 and 203: a proposition's caption kept under the key
 * "%10.10s %s: %d P" (practice, patient number, quote, proposition) built
 * by the caller: 202 stores `text` (an empty text removes it), 203 copies
 * it into out (size bytes) and answers its length, 0 when none is kept. */
int Dadodor_EcritTitreProposition(const char *key, const char *text);
int Dadodor_LitTitreProposition(const char *key, char *out, int size);
void Dadodor_OublieTitresPropositions(void);

/* ---- What the chart's act entry asks (DadodorSaisieSchema.cpp) ---- */

/* ordinal 33: whether the parameterised act applies to patient `patient` at
 * `date` (the stand-in: yes, unless a test says otherwise). */
int Dadodor_ActeApplicableALaDate(const void *acte, int32_t patient, int32_t date);
/* Test seams, each -1 for none (the computed answer): ordinal 33, the
 * bridge follow-up test (72) and the child test Soin_TestSiEnfantAlaDate2. */
void Dadodor_SetActeApplicablePourTests(int reponse);
void Dadodor_SetSuiviBridgePourTests(int reponse);
void Dadodor_SetTestEnfantPourTests(int reponse);
/* The seam's answer into *reponse: 1 when a test set one. */
int Dadodor_ReponseSuiviBridgePourTests(int *reponse);
int Dadodor_ReponseTestEnfantPourTests(int *reponse);


/* ---- Dated notes of the care history (DadodorNotes.cpp) ----
 * The library writes a document line ('F') of the patient's care history and
 * its observation through the program's own writer, which the program
 * installs at start-up; without one nothing is written. */
struct DadodorNoteWriter {
  /* A new document line of `patient` at `date` for `practice` labelled
   * `label`; answers its care number, 0 when not written. */
  int32_t (*creeLigne)(HWND window, int32_t date, int32_t patient, int practice, const char *label);
  /* Appends `text` to the observation of line (date, care number); 1 when written. */
  int (*ajouteObservation)(HWND window, int32_t date, int32_t numSoin, const char *text);
};
void Dadodor_SetNoteWriter(const DadodorNoteWriter *writer);   /* null: none */
/* ordinal 46: creates the line; answers its identifier (its care number), 0
 * when not written. The three last arguments are not read. */
int32_t Dadodor_CreeNoteHisto(HWND window, int32_t date, int32_t patient, int practice, const char *label, int a,
                              int b, int c);
/* ordinal 49: appends `opening`, `text` and `closing` (each may be null) to
 * the observation of line `identifier` of `date`; 1 when written. `a` and
 * `b` are not read. */
int Dadodor_AjouteTexteNote(HWND window, int32_t date, int32_t identifier, const char *text, int a, const char *opening,
                            const char *closing, int b);

/* ---- The agendas' regulatory appointment texts (DadodorRdv.cpp) ---- */

/* The regulatory text of appointment code `code`, in a block of the library
 * that Dadodor_LibereTexteRdv gives back; null for a code without text. The
 * stand-in knows codes 1 to 3. */
char *Dadodor_TexteRdv(uint32_t code);
void Dadodor_LibereTexteRdv(char *texte);

/* ---- What the patient-file print-out asks (DadodorImpression.cpp) ---- */
enum { DADODOR_TEXTE_PATIENT = 59 };
/* The regulatory text of a patient (at most 59 characters) into out (size
 * bytes); answers its length. */
int Dadodor_TextePatient(int32_t numero, char *out, int size);
/* The patient's appointments from `depuis` (PackedDate) on, one line each
 * added to list box `list`: 8 characters (the day), the date in 10, the
 * time in 5, the practice digit (24th character), 'P' when the appointment
 * is with another practitioner (25th), 'M' when it was missed (26th).
 * Answers the number of lines. The stand-in keeps what the tests gave it:
 * lines separated by '\n' (null forgets them), with their dates. */
int Dadodor_RdvPatient(HWND list, int32_t numero, int32_t depuis);
void Dadodor_SetRdvPourTests(const char *lignes, const char *texte);

/* ---- The data selection (DadodorSelection.cpp) ---- */
/* The data-selection entry: seven flags (0 or 1) choosing the regulatory
 * data the library works with. The stand-in records each call, in order
 * (the flags in the order received). Answers 1. */
int Dadodor_SelectionDonnees(int f1, int f2, int f3, int f4, int f5, int f6, int f7);
struct DadodorSelection {
  int flags[7];
};
/* The calls recorded (oldest first) and their count; tests empty them. */
const DadodorSelection *Dadodor_Selections(int *count);
void Dadodor_ViderSelections(void);

#endif
