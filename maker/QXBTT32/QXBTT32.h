/* QXBTT32: the maker's billing and CCAM library (stand-in): the parts that
 * start-up, the practice switch and shut-down call, the card read, the
 * practice dialog and data check of the practice sheet, and the current
 * practitioner and the patient's tariff context handed to the CCAM prices. */
#ifndef MAKER_QXBTT32_H
#define MAKER_QXBTT32_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "maker/DEDOD32/DEDOD32.h"

enum { QXBTT_INTERFACE_VERSION = 14080 };

int Qxbtt_GetInterfaceVersion(void);

/* The practitioner's tariff contract as the billing library knows it:
 * 0, 1 or 2 a known contract; any other value (here -1) unknown, the caller
 * then decides from the practice's own settings. */
int getContratTarifairePS(const char *identifier);

/* Shut-down entries, called in the order 27, 28, 25. */
void Qxbtt_Shutdown27(void);
void Qxbtt_Shutdown28(void);
void Qxbtt_Shutdown25(void);

/* ---- Card read, practice dialog, practice data (QxbttEntries.cpp) ---- */

/* ordinal 4: reads the insurance card into `block` and its count of people
 * into *count. Answers the status: 0 or 1 read, above 1 a failure. This
 * installation has no card reader: 2, *count 0, the block untouched.
 * `reserved1` and `reserved2` are 0. */
int Qxbtt_ReadCarte(HWND window, void *block, int16_t *count, int reserved1, int reserved2, int32_t date);
/* Test seam: the status, count and card bytes (copied into the block, at
 * most `taille`, the caller's) the next reads give; the reference date of
 * the last read (-1 none). */
void Qxbtt_SetLectureCartePourTests(int status, int16_t count, const void *octets, size_t taille);
int32_t Qxbtt_DerniereDateLecture(void);

/* ordinal 18: the practice dialog of the billing library for `text` and
 * `value`. Without the billing component nothing is shown: answers 0. */
int Qxbtt_ShowCabinetDialog(const char *text, int value);

/* ordinal 21: its second step: both out-values (when given) set to 0;
 * answers 0 (nothing changed). */
int Qxbtt_ShowCabinetDialogSuite(int value, int32_t *out1, int32_t *out2);

/* ordinal 65: the check of a practitioner data block (2563 bytes; mode 0
 * after a card read, 1 before saving). Answers 0 when the data is accepted,
 * 1 when it is refused (no block). */
int Qxbtt_CheckDonneesPS(const char *text, const void *record, int mode);

/* ---- The current practitioner and the tariff context (QxbttPraticien.cpp) ---- */

#pragma pack(push, 1)
/* The practitioner record of the billing library (21 bytes). */
struct InfoPS_In {
  int16_t cabinet;        /*  0 practice number */
  char numeroPS[8];       /*  2 billing number */
  char cle;               /* 10 its key */
  char specialite[2];     /* 11 */
  char convention;        /* 13 */
  char zoneTarif;         /* 14 */
  int8_t contrat;         /* 15 tariff contract 0, 1 or 2; -1 unknown */
  char modeExercice;      /* 16 */
  char reserve[4];        /* 17 */
};
/* The patient's tariff context: the date and the patient's insurance. */
struct ContexteBS {
  int32_t date;           /*  0 PackedDate */
  char regime[2];         /*  4 scheme (the aggregate's CLIENTW2 part, offset 366) */
  char caisse[3];         /*  6 fund (368) */
  char centre[4];         /*  9 centre (371) */
  char exoneration;       /* 13 (264) */
  char qualite[2];        /* 14 beneficiary quality (261) */
  int16_t flag;           /* 16 the caller's flag */
};
#pragma pack(pop)
static_assert(sizeof(InfoPS_In) == 21, "InfoPS_In is 21 bytes");
static_assert(sizeof(ContexteBS) == 18, "ContexteBS is 18 bytes");

/* The current practitioner into *out (21 bytes, zeroed first). Answers 1,
 * 0 when no practitioner is current (the record stays zero). */
int GetCurrentPS(InfoPS_In *out);

/* The tariff context of the patient whose aggregate is `patient`, at `date`. */
ContexteBS getContexteBS(sclient patient, int32_t date, int flag);

/* The practitioner GetCurrentPS answers from now on (null: none); set when
 * a practitioner becomes current, and by tests. */
void Qxbtt_SetCurrentPS(const InfoPS_In *ps);

/* Test seams. */
void Qxbtt_SetInterfaceVersionForTest(int version); /* 0 = the implemented one */
void Qxbtt_SetContractForTest(const char *identifier, int contract);
void Qxbtt_ResetForTest(void);

/* ---- Practitioner cards, conventions, card readers (QxbttCartesPS.cpp) ---- */

/* Which practices have had their practitioner card read in this session. */
class TableCPSReadByCabinet {
 public:
  static TableCPSReadByCabinet *getInstance(void);
  /* true when the card of practice index (practice - 1, 0..8) was read. */
  bool IsCPSRead(int index);
  /* Reads the practitioner card of `practice` again (owner may be null);
   * true when it was read. Without a card reader (here): false. */
  bool RelireCPS(HWND owner, int practice);
};

/* The agreements of the installation with the funds, shown for `owner`;
 * 1 when shown, 0 without the component (here). */
int GetAllConventions(HWND owner, int mode);
/* The card readers' set-up dialog; 0 without PC/SC readers (here). */
int CallLecteursPCSCConfigDlg(HWND owner);

/* ---- CCAM fees, CCAM bis codes, surcharges, radiograph check (QxbttCcam.cpp) ----
 * A CCAM detail is handed as the program's 430-byte record, read by offset:
 * date 0, flags 70 (0x0040 night, 0x0080 Sunday, 0x4000 CCAM), code 141
 * (7 characters), activity 181, phase 182, grouping code 230 (3 letters),
 * base amount 243. Values come from the reference tables (maker/refdata/)
 * at the detail's date. */

/* The answer of GetMontantActeCCAM when the code is known at the date but its
 * fee there is not: the caller then takes the detail's own base amount
 * (offset 243). Callers treat 0 and 1 alike; the stand-in answers 1. */
enum { QXBTT_MONTANT_BASE_DETAIL = 1 };

/* The CCAM fee (cents) of the detail's code at its date, for `practice` and
 * the patient's tariff context (`reserve1`, `reserve2` are 0): the base
 * tariff of the reference tables, or a CCAM bis code's tariff; negative (-1)
 * when the code has no fee at that date (not a CCAM code then: before
 * 2014-06-01 for dental acts, or unknown); QXBTT_MONTANT_BASE_DETAIL when
 * the code exists but the tables hold no value for that date. */
int32_t GetMontantActeCCAM(int16_t practice, const void *detail, int32_t reserve1, int32_t reserve2,
                           ContexteBS contexte);

/* A CCAM bis code of the library (codes outside the CCAM reference, priced
 * through their type code): these are the library's own, not published. */
#pragma pack(push, 1)
struct CCAMBisRec {
  char code[8];           /*  0 7 characters and a zero */
  char activite;          /*  8 */
  char regroupement[4];   /*  9 3 letters and a zero */
  int32_t dateDebut;      /* 13 PackedDate from which it is priced */
  int32_t baseUnitaire;   /* 17 refund base, cents */
  int32_t tarif;          /* 21 fee, cents */
  char libelle[64];       /* 25 */
};
#pragma pack(pop)
static_assert(sizeof(CCAMBisRec) == 89, "CCAMBisRec is 89 bytes");

/* *flag (may be null) = 1 when `code` is a CCAM bis code, else 0; answers the flag. */
int CCAMBis_IsCode(HWND window, const char *code, int *flag);
/* The bis code `code` of that activity and grouping code (null grouping:
 * any) into *out; nonzero when found (out untouched otherwise). */
int CCAMBis_GetCCAMBis(HWND window, const char *code, char activite, const char *regroupement, CCAMBisRec *out);
/* Its refund base and fee at `date` (cents); 1 when found and priced at that
 * date, else 0 with both left as they were. */
int CCAMBis_GetBaseUnitaire(HWND window, const char *code, char activite, const char *regroupement, int32_t date,
                            int32_t *base, int32_t *tarif);

/* The CCAM data block of a code (the act editor's 2048 bytes, QXBTT_BLOC_CCAM_*)
 * for `activite` at `date`, from the reference tables: the grouping code
 * first (3 letters and a zero: the data's "regroupement" column, every
 * value unconfirmed there), then the activity and phase characters, the
 * base tariff at the date (cents) with its state (RefEtat of maker/refdata)
 * and the label. The block is cleared first; 1 when the code is in the
 * tables at that date, else 0 (the block stays cleared). */
enum {
  QXBTT_BLOC_CCAM_LEN = 2048,
  QXBTT_BLOC_CCAM_REGROUPEMENT = 0,  /* 4 bytes */
  QXBTT_BLOC_CCAM_ACTIVITE = 4,
  QXBTT_BLOC_CCAM_PHASE = 5,
  QXBTT_BLOC_CCAM_ETAT_REGROUPEMENT = 6, /* RefEtat: 2, unconfirmed */
  QXBTT_BLOC_CCAM_TARIF = 8,         /* int32 */
  QXBTT_BLOC_CCAM_ETAT_TARIF = 12,   /* int32 RefEtat */
  QXBTT_BLOC_CCAM_LIBELLE = 64       /* to the end of the block, zero-ended */
};
int Qxbtt_DonneesCCAM(HWND window, const char *code, char activite, int32_t date, void *bloc, int taille);
/* The 20-character text (and a zero, 21 bytes) of a code's basket as the
 * printing module's entry 177 gives it (1 to 4; other values: empty). */
void Qxbtt_TextePanier(int32_t panier, char *texte21);

/* Whether the night (ccam_IsMajorNuit) or Sunday (ccam_IsMajorDim)
 * surcharge applies to a CCAM detail: a CCAM line (0x4000) whose code exists
 * at its date and whose flag (0x0040, 0x0080) asks for it. 1 or 0. */
int ccam_IsMajorNuit(const void *detail);
int ccam_IsMajorDim(const void *detail);

/* The radiograph check of a CCAM code with its activity and phase at `date`.
 * Answers 1 when the library checked it (a radiograph code of the tables,
 * existing at that date, activity '1', phase '0'), with *nombre the check's
 * verdict: 0 allowed, 14 allowed as the full 14-sector series (HBQK041);
 * *secteurs (may be null) the number of sectors the code covers (0 when the
 * code is not counted in sectors). Answers 0 otherwise, both left as they were. */
int Qxbtt_ControleRadio(const char *code, char activite, char phase, int32_t date, int32_t *nombre,
                        int32_t *secteurs);


/* ---- The act lists' eligibility entries (QxbttEligibilite.cpp) ---- */

enum { QXBTT_CONTEXTE_LEN = 985 };
/* The billing context of a user (985 bytes), only handed on to the checks. */
struct ContexteFacturation {
  char utilisateur[32];   /*   0 the user's name as given, zero-padded */
  uint8_t reste[953];     /*  32 */
};
static_assert(sizeof(ContexteFacturation) == QXBTT_CONTEXTE_LEN, "billing context is 985 bytes");

/* ordinal 3: the practice the next checks are for (first argument 0). The
 * stand-in keeps it (Qxbtt_Cabinet). 0. */
int Qxbtt_SetCabinet(int reserve, int cabinet);
int Qxbtt_Cabinet(void);
/* ordinal 149: the teeth (FDI numbers) a CCAM code is allowed on at `date`,
 * from the reference data's "teeth" column (Qxbtt_DentsPermisesCode), in
 * increasing order: at most `capacite` into dents, *nb their count (0 when
 * the data gives none). 0 (answered). A test may give the list instead
 * (Qxbtt_SetDentsActeForTest; null or an empty code: the data's). */
int Qxbtt_DentsActeCCAM(const char *code, int32_t date, uint16_t *dents, int capacite, int *nb);
void Qxbtt_SetDentsActeForTest(const char *code, const uint16_t *dents, int nb);

/* Loads the billing context of `utilisateur` (may be null) into *out. 0. */
int Qxbtt_ChargeContexte(const char *utilisateur, ContexteFacturation *out);
/* The CCAM label of the code at `date` into buffer (size bytes, cut, always
 * ended): 0 when given, 1 when the code is not in the tables then. */
int Qxbtt_LibelleCCAM(HWND window, const char *code, int32_t date, char *buffer, int size);
/* The check of a CCAM code at `date` with its activity: *reponse 'O' when
 * the tables hold the code then, else 'N'. 0 (answered). */
int Qxbtt_ControleCodeDate(int32_t date, const char *code, char activite, const ContexteFacturation *ctx,
                           char *reponse);
/* The check of a CCAM code against a birth date: 'O' when the code exists
 * at `date` and the patient's age then (whole years) lies within the code's
 * age limit (Qxbtt_LimiteAgeCode; none: any age), else 'N'. 0 (answered). */
int Qxbtt_ControleCodeNaissance(int32_t date, int32_t naissance, const char *code, char activite, char phase,
                                const ContexteFacturation *ctx, char *reponse);
/* The number of tooth rules of a CCAM code: 1 when the reference data
 * restricts the teeth it is billed on (Qxbtt_DentsPermisesCode), else 0.
 * 0 (answered). */
int Qxbtt_NombreReglesCode(const char *code, char activite, char phase, int32_t date, int32_t *nombre);
/* The check of a 679-byte care record (soinW at 0, soinW2 at 104: its CCAM
 * code at 141, its deciduous mask at 239) against its code's rules: *oui 1
 * when every tooth of the line (the tooth mask at 95, or the tooth number
 * of zone 0 when the mask is empty) is one the code may be billed on, or
 * when the code has no rule. 0 (answered). */
int Qxbtt_ControleSoinRegles(const void *soin, const ContexteFacturation *ctx, int32_t *oui);

/* Whether an answer of the reference data is confirmed. */
enum { QXBTT_REGLE_AUCUNE = 0, QXBTT_REGLE_CONFIRMEE = 1, QXBTT_REGLE_NON_CONFIRMEE = 2 };
/* The teeth a CCAM code may be billed on: permis[n] 1 for FDI tooth n
 * (100 bytes). Read from the tooth numbers in brackets of the data's
 * "teeth" column (a bridge's "remplacement" gives none: its teeth are its
 * pillars). Answers QXBTT_REGLE_AUCUNE (permis all 0) or
 * QXBTT_REGLE_NON_CONFIRMEE: the data adds the numbers to the published
 * restriction itself. */
int Qxbtt_DentsPermisesCode(const char *code, uint8_t permis[100]);
/* The age limit of a CCAM code, in whole years at the care date: *ageMin <=
 * age < *ageMax. Only where the data gives one (the sealant of one tooth:
 * under 16, from a secondary source, unconfirmed). Answers
 * QXBTT_REGLE_AUCUNE (0 and 200) or the limit's state. */
int Qxbtt_LimiteAgeCode(const char *code, int *ageMin, int *ageMax);

/* Test answers: status (non-zero = an error) and 'O'/'N' (0 = the tables'
 * own answer) of the code check, the birth-date check, the rule count
 * (-1 = the tables') and the rule check. Qxbtt_ResetForTest clears them. */
struct QxbttEligibiliteTest {
  int statutCode;
  char reponseCode;
  int statutNaissance;
  char reponseNaissance;
  int statutRegles;
  int32_t nombreRegles;
  int statutControle;
  int32_t ouiControle;
};
void Qxbtt_SetEligibiliteForTest(const QxbttEligibiliteTest *t); /* null: none */

/* ---- The quotes' refund computation and CCAM tooth tests (QxbttDevis.cpp) ---- */

/* The refund computation over `count` care records of 679 bytes (sSoin:
 * soinW, soinW2, the tooth data at 534, typed secu and mutual refunds at
 * 598 and 602, deposit share at 606, panel number at 610). For each record
 * it writes the base at soinW2 +247, the secu refund at soinW2 +259 and the
 * mutual refund at soinW2 +84. modeSecu 0 computes no secu refund, else 70 %
 * of the base; modeMut 0 none, 2 the rest of the base, 3 the rest of the
 * fee, 4 and 5 the rest of twice and three times the base (never above the
 * fee); plafond: the mutual refund never takes secu and mutual above the
 * fee. The base is the CCAM base (soinW2 +243) of a CCAM line, else the
 * fee. The three outputs (may be null) get the sums of base, secu and
 * mutual refunds. Answers 0, or the test seam's failure. */
int CalculRemboursActes(HWND window, int16_t practice, int32_t patient, int modeSecu, int modeMut, int count,
                        void *records, int plafond, int32_t *out1, int32_t *out2, int32_t *out3, int a1, int a2,
                        int32_t *inOut, int a3);
/* Test seams: a nonzero answer leaves the records untouched; the modes
 * and count of the last call (-1 before any). */
void Qxbtt_SetEchecCalculRemboursPourTests(int status);
void Qxbtt_DernierCalculRembours(int *modeSecu, int *modeMut, int *count);

/* ordinal 138: the teeth a bridge CCAM code expects: *nombre (0: any) and
 * *valeur; answers 0 when the code is known (the stand-in: 0, any count). */
int Qxbtt_NombreDentsCCAM(HWND window, const char *code, int v1, int v2, int32_t date, int32_t *nombre, int32_t *valeur);
/* ordinal 186: 1 when the record's teeth suit its CCAM code (the stand-in:
 * 1); *force (may be null) 0. */
int Qxbtt_DentsCompatiblesCCAM(HWND window, const void *record, int mode, int32_t *force);
/* Their test seam: Qxbtt_SetControleDentsPourTests, below. */


/* ---- What the chart's act entry asks (QxbttSaisieSchema.cpp) ---- */

/* Test seam of ordinals 138 and 186: 138 answers `refus` with *nombre =
 * `nombre`; 186 answers `compatibles` with *force = `force`. Reset by
 * Qxbtt_ResetForTest (138: 0 and 0; 186: 1 and 0). */
void Qxbtt_SetControleDentsPourTests(int refus, int32_t nombre, int compatibles, int32_t force);
/* ordinal 144: the CCAM codes associated with `code` (list kind `sorte`) at
 * `date`: *table a movable block of 21-byte codes (the caller frees it),
 * *nombre their count. 0 when given (maybe none), else 1. */
int Qxbtt_ActesAssociesCCAM(HWND window, const char *code, int sorte, int32_t date, HGLOBAL *table, int32_t *nombre);
/* ordinals 162 and 148: two texts the library gives about a code at a date
 * (what it may be associated with, a note), zero-ended in buffer; 0 when
 * given, 1 when the library has none. */
int Qxbtt_TexteAssociationCCAM(HWND window, const char *code, int32_t date, char *buffer, int size);
int Qxbtt_TexteNoteCCAM(HWND window, const char *code, int32_t date, char *buffer, int size);
/* Test seams: a code's associated codes, its two texts (empty: none). */
void Qxbtt_SetActesAssociesPourTests(const char *code, const char *const *codes, int nombre);
void Qxbtt_SetTextesCCAMPourTests(const char *code, const char *texte162, const char *texte148);

/* ---- The CCAM modifiers, activities and lists of a code (QxbttModificateurs.cpp) ----
 * Each list is answered as a movable block of 276-byte records that the
 * caller frees, and their count: a record is a zero-ended code (a modifier
 * letter, an activity digit, a code) at byte 0, zero bytes, and a zero-ended
 * label from byte QXBTT_MODIF_LIBELLE. Each answers 0 when the list is
 * given (maybe empty: the block is then null), else 1 with *bloc null and
 * *nombre 0. */
enum { QXBTT_MODIF_REC_LEN = 276, QXBTT_MODIF_LIBELLE = 8 };

/* One record as a test gives it. */
struct QxbttModifRec {
  const char *code;
  const char *libelle;
};

/* The activities of `code` at `date`: activity '1' for a code of the
 * reference tables at that date, the bis code's own activity for a CCAM
 * bis code; not given for any other code. */
int Qxbtt_ActivitesCCAM(HWND window, const char *code, int32_t date, HGLOBAL *bloc, int32_t *nombre);
/* The further codes of `code` with `activite` at `date` (the act editor's
 * combo 103): none in the reference tables, so an empty list unless a test
 * gave one (Qxbtt_SetCodesActivitePourTests). */
int Qxbtt_CodesActiviteCCAM(HWND window, const char *code, char activite, int32_t date, HGLOBAL *bloc,
                            int32_t *nombre);
/* Fills `combo` (the caller empties it) with the CCAM association codes as
 * reference items (DEZOD32's ComboRefItem format: the code, the label):
 * the rates of the general association rule, the stand-in's own wording.
 * Answers the number of items added. */
int Qxbtt_FillComboAssociations(HWND combo);
/* The modifiers of `code` at `date` for the practitioner `ps` and the
 * patient's context `contexte` (both may be null): the letters of the
 * reference data's modifiers table (F, U, and N marked unconfirmed there)
 * for a code of the reference tables at that date; an empty list for a
 * CCAM bis code; not given otherwise. A test gives a code's list instead
 * (Qxbtt_SetModificateursPourTests). */
int Qxbtt_ModificateursCCAM(HWND window, const char *code, int32_t date, const InfoPS_In *ps,
                            const ContexteBS *contexte, HGLOBAL *bloc, int32_t *nombre);
/* The second list: the modifiers the library reports for `code`,
 * `activite` and `date` (the letters the act editor draws as normal ones).
 * The same letters as Qxbtt_ModificateursCCAM unless a test gave others
 * (Qxbtt_SetModificateurs2PourTests). */
int Qxbtt_Modificateurs2CCAM(HWND window, const char *code, char activite, int32_t date, HGLOBAL *bloc,
                             int32_t *nombre);
/* Test seams, per code (7 characters): the records given (nombre 0: an
 * empty list; -1: the list not given at all). Qxbtt_ResetForTest clears them. */
void Qxbtt_SetModificateursPourTests(const char *code, const QxbttModifRec *recs, int nombre);
void Qxbtt_SetModificateurs2PourTests(const char *code, const QxbttModifRec *recs, int nombre);
void Qxbtt_SetCodesActivitePourTests(const char *code, const QxbttModifRec *recs, int nombre);

/* The identification numbers (an 8-digit number and its 2-digit key): the
 * key is 97 minus the number modulo 97. TestKeySS: 1 when the key fits;
 * TestIdentSSText: 1 for an 8-digit text followed by its key (10 digits);
 * PackIdentSS: the 10 digits into 9 bytes (the number's 8 characters and
 * the key's value), UnpackIdentSS back (10 digits and a zero). */
int TestKeySS(const char *numero, const char *cle);
int TestIdentSSText(const char *texte);
int PackIdentSS(const char *texte, char out[9]);
int UnpackIdentSS(const char in[9], char out[11]);

/* ---- The complementary-insurance rights (QxbttDroitsAmc.cpp) ---- */

/* GetDatasAMC fetches, DelDatasAMC deletes the complementary-insurance
 * rights of the patient of `agregat` (a whole sclient) for `practice` at
 * `date`; `reserve` is 0, `consultation` the form's consultation flag. 1 when
 * done, the aggregate then holding the result. This installation has no
 * online service: 0, the aggregate unchanged, unless a test scripted them. */
int GetDatasAMC(HWND page, int practice, int32_t date, sclient *agregat, int reserve, int consultation);
int DelDatasAMC(HWND page, int practice, int32_t date, sclient *agregat, int reserve, int consultation);
/* Tests: the next calls answer `answer`; with `parts` (a whole sclient) its
 * bytes replace the aggregate when the answer is 1. Null: the stand-in's own
 * behaviour again. Qxbtt_DroitsAmcCalls counts the calls of both. */
void Qxbtt_ScriptDroitsAmc(int answer, const sclient *parts);
int Qxbtt_DroitsAmcCalls(void);

/* ordinal 22 (QxbttVersion.cpp): the billing library's version answer:
 * "CCAM" and a blank, then from position 5 the CCAM base's version. Never null. */
const char *Qxbtt_VersionBase(void);

#endif
