/* DEDOD32: the maker's patient-rights and dental-rules library (stand-in).
 * The part the patient records use: the index entry conversion, the name
 * normalisations and the consistency check of a patient's records; the
 * patient aggregate `sclient`; the complementary organisations' list.
 * Each function names the ordinal the program knows it by. */
#ifndef MAKER_DEDOD32_H
#define MAKER_DEDOD32_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

/* Size of an index entry in memory and of its CLIEINDX.DAT record. */
enum { DEDOD_INDEX_ENTRY_SIZE = 896, DEDOD_INDEX_RECORD_SIZE = 896 };

/* ordinal 38: converts a CLIEINDX.DAT record into the in-memory index entry
 * (source record, destination entry; both 896 bytes). */
void Dedod_IndexRecordToEntry(const void *record, void *entry);

/* The reverse conversion, used by the index class when it writes an entry. */
void Dedod_EntryToIndexRecord(const void *entry, void *record);

/* ordinal 1531: normalises a name in place over `length` bytes: letters in
 * upper case without accents, digits kept, hyphens and apostrophes kept between
 * words, every other character a blank; runs of blanks become one; the text is
 * left-justified and blank-padded (not terminated). A NUL ends the input. The
 * ligatures are written with both their letters: Œ/œ "OE", Æ/æ "AE". */
void Dedod_NormaliseNom(char *text, int length);

/* ordinal 1532: the same normalisation for a first name, except that a
 * ligature keeps its first letter alone (Æ/æ 'A', Œ/œ 'O'), as the first-name
 * keys of the index compare it. */
void Dedod_NormalisePrenom(char *text, int length);

/* ordinal 1533: formats a lower-cased first name over `length` bytes: the
 * first letter of each part (after a blank, hyphen or apostrophe) in upper case. */
void Dedod_FormatePrenom(char *text, int length);

/* ordinal 1149: cleans a text in place (NUL-terminated): control characters
 * removed, blanks at both ends trimmed. Answers the new length. */
int Dedod_NettoieTexte(char *text);

/* ordinal 1547: the display name of a person, "civility name first name":
 * each fixed-width field trimmed of blanks (a NUL ends it), one blank between
 * the non-empty ones, at most 255 characters; out holds 256 bytes. */
void Dedod_NomAffichage(const char *civilite, int civiliteLen, const char *nom, int nomLen, const char *prenom,
                        int prenomLen, char *out);

/* ordinal 1548: "name first name" of a last and a first name held in
 * fixed-width fields: each trimmed of blanks (a NUL ends it), one blank
 * between them when both are present, at most 255 characters; out holds
 * 256 bytes. */
void Dedod_NomPrenom(const char *nom, int nomLen, const char *prenom, int prenomLen, char *out);

/* ordinal 1546: the display name of a person typed in three fields
 * (terminated texts): "civility name first name" as ordinal 1547 makes it;
 * out holds 256 bytes. */
void Dedod_NomAffichageTextes(const char *civilite, const char *nom, const char *prenom, char *out);

/* Tells whether a patient's records belong together. entry: its index entry
 * (896 bytes) or null; clientw4: its CLIENTW4 block or null. Nonzero when every
 * given part carries the patient number and the pairing value of the record.
 * `reserved` is always null. Shows nothing. */
int CheckConsistency(HWND owner, long numero, uint16_t appariement, const void *entry, const void *reserved,
                     const void *clientw4);

/* ordinal 1565: the check of the patient index (CLIEINDX.DAT) for `owner`
 * (start-up passes 1 and 0, the main-window command 0 and 0). The stand-in
 * carries no repair of its own: it finds nothing to report and answers 1. */
int Dedod_CheckPatientIndex(HWND owner, int mode, int reserved);

/* The library's patient aggregate as the program copies it (3294 bytes):
 * the patient record CLIENTW, the fixed part of its extension record
 * CLIENTW2, the complementary-insurance record, then further parts. The
 * parts are raw bytes here: their layouts belong to the patient records. */
enum {
  SCLIENT_CLIENTW_SIZE = 1010,
  SCLIENT_CLIENTW2_SIZE = 714,
  SCLIENT_MUTUELLE_SIZE = 406,
  SCLIENT_SIZE = 3294
};
#pragma pack(push, 1)
struct sclient {
  uint8_t client[SCLIENT_CLIENTW_SIZE];      /*    0 CLIENTW */
  uint8_t clients2[SCLIENT_CLIENTW2_SIZE];   /* 1010 CLIENTW2, fixed part */
  uint8_t mutuelle[SCLIENT_MUTUELLE_SIZE];   /* 1724 complementary insurance */
  uint8_t suite[SCLIENT_SIZE - SCLIENT_CLIENTW_SIZE - SCLIENT_CLIENTW2_SIZE - SCLIENT_MUTUELLE_SIZE]; /* 2130 */
};
#pragma pack(pop)
static_assert(sizeof(sclient) == SCLIENT_SIZE, "sclient is 3294 bytes");

/* ordinal 124: adds the complementary-insurance organisations to `combo` in
 * the order of their names. An item: the code field (length 2, the
 * organisation code as an int16), the label field (its name), a flag field;
 * an extended item's label length byte is 31: 30 label characters, then 176
 * further bytes and an int16. A combo with stored strings gets the name as
 * its text. The items belong to the library (see DEZOD32.h). Answers the
 * number of items added. */
int Dedod_FillOrganismesComplementaires(HWND combo);
/* ordinal 837: the name (at most 30 characters, terminated: out holds 31
 * bytes) of the organisation of code `cle` in ordinal 124's list; `ancien`
 * (the former key) and `window` are not used. 1 when known, else 0 (out ""). */
int Dedod_NomOrganismeComplementaire(int16_t ancien, HWND window, int16_t cle, char *out);

/* ---- The complementary-insurance data shown by the form (DedodDonneesAmc.cpp) ---- */

/* ordinal 1639: 1 when the aggregate's complementary data came from a card
 * reading (cmu: ordinal 1760's answer). The stand-in holds no card data: 0
 * unless a test set an answer. */
int Dedod_IsDonneesAmcCarte(const sclient *agregat, int cmu);
void Dedod_SetDonneesAmcCartePourTests(int answer);
/* ordinal 28: shows the aggregate's complementary data in control `item` of
 * `dialog`; the stand-in has none to show and empties it. Answers 1. */
int Dedod_AfficheDonneesAMC(const sclient *agregat, int mode, HWND dialog, int item);
/* The rights panes' own windows: resized with the page, closed with it.
 * The stand-in has no such windows: nothing is done. */
void ResizeDonneesAMO(WPARAM wp, LPARAM lp);
void ResizeDonneesAMC(WPARAM wp, LPARAM lp);
void FermeDonneesAMO(void);
void FermeDonneesAMC(void);

/* ---- The patient search's sort names (DedodTri.cpp) ---- */

/* The sort-name builder: the sort text of a person from its fixed-width name and
 * first name (a NUL ends either): both normalised as ordinal 1531 does, the
 * name, one blank, the first name; at most 255 characters, terminated, into
 * out (256 bytes). Texts compared with lstrcmpA sort as the names do. */
void Dedod_NomTri(const char *nom, int nomLen, const char *prenom, int prenomLen, char *out);

/* ---- Tooth groups (DedodDents.cpp) ----
 * Group codes of a care line's zone bytes: 1 upper arch, 2 lower arch,
 * 3 to 8 the sextants (3 teeth 18-14, 4 13-23, 5 24-28, 6 38-34, 7 33-43,
 * 8 44-48), 10, 20, 30, 40 the quadrants. A group's ends are given in the
 * order of the arch (18 ... 11, 21 ... 28; 48 ... 41, 31 ... 38). */

/* 1 when `code` is one of the group codes above. */
int IsNumDentGroupe(int code);
/* First and last tooth (FDI numbers) of group `code` along the arch; 1, or 0
 * (both 0) for a code that is no group. */
int GetdntDebFinDansSextant(int code, int *debut, int *fin);
/* The tooth `dent` with the wisdom teeth left out: 18, 28, 38 and 48 become
 * their neighbour towards the midline when the line has a CCAM detail
 * (`detail` not null); any other tooth, or no detail, is answered as it is. */
int GetdntExcluantDentsDeSagesse(int dent, const void *detail);
/* The number of permanent teeth in group `code`: 16 for an arch, 8 for a
 * quadrant, 5 or 6 for a sextant (6 for the two front ones); 0 for a code
 * that is no group. */
int GetNombreDentDansSextant(int code);
/* The arch order of the dental rules: place 0-15 the upper arch (18 ... 11,
 * 21 ... 28), 16-31 the lower (48 ... 41, 31 ... 38), for position q 1-4,
 * t 1-8; and the position of a place. */
int Dedod_RangArcade(int q, int t);
void Dedod_PlaceArcade(int rang, int *q, int *t);

/* ---- What the patient form asks of the library (DedodDroits.cpp) ---- */
#include <windows.h>

/* ordinal 810: today's date as a packed date ((year - 1900) * 100 + month)
 * * 100 + day, from the system clock unless a test fixed it. */
int32_t Dedod_DateCourante(void);
void Dedod_SetDateCouranteForTest(int32_t date);   /* 0: the system clock again */

/* ordinal 1155: normalises a name in place over `length` bytes for the online
 * agenda (the name normalisation of ordinal 1531). */
void Dedod_NormaliseIdentite(char *text, int length);

/* ordinal 1658: refills `out` with the rights aggregate of patient `numero`
 * from the patient's records. The library reads them through the program's
 * source (below); without one, or for another patient than the source has,
 * the aggregate is zero. Answers 1 when filled. */
int Dedod_RemplitAgregat(int32_t numero, sclient *out);
/* The program's source of a patient's records for ordinal 1658: fills the
 * aggregate of patient n, 0 when it has none. */
typedef int (*DedodAgregatSource)(int32_t numero, sclient *out);
void Dedod_SetAgregatSource(DedodAgregatSource source);

/* The rights tests of an aggregate: the complementary-health aid (ACS), the
 * situations of a migrant and of a French person living abroad. The stand-in
 * holds no rights rules: each answers 0 unless a test set it. */
int IsPatientACS(const sclient *aggregate, int mode);
int IsPatientAutreSitMigrant(const void *clientw2);
int IsPatientFrancaisEtranger(const void *clientw2);
void Dedod_SetRightsTestsForTest(int acs, int migrant, int etranger);

/* Writes the rights text of a CLIENTW2 fixed part (the rights code at 293, its
 * date at 295 and its text at 299) into control `item` of `dialog`. Answers 1,
 * 0 when the control is missing. */
int AfficheDonnéesAMO_Texte(const void *clientw2, HWND dialog, int item);

/* The two dates of a work-accident identifier (the 10-character group at
 * CLIENTW4 offset 144: yyyymmdd followed by two more digits, the second date
 * being the first one's next day): packed dates, 0 when the group holds no
 * date. Answers 1 when both were derived. */
int ConvertIdentifiantATToDate(const char *groupe, int32_t *date1, int32_t *date2);

/* ---- Rights at a date, teeth of a care line, bridges (DedodSoins.cpp,
 * DedodGroupePending.cpp) ----
 * A care line is handed as the program's 534-byte copy of the line and its
 * CCAM detail (the 104-byte line, then the detail's 428 bytes and its last
 * 16-bit field), read by offset: zones 16-19, flag byte 36 (coding kind
 * 0x1C), tooth mask 95, the detail's deciduous mask at 104 + 239. */

enum { DEDOD_LIGNE_SOIN_SIZE = 534, DEDOD_DENTS_MAX = 32 };

/* The low-income cover (C2S) of the patient at `date`. The stand-in holds no
 * rights data: 0 unless a test set an answer. */
int IsPatientC2S(sclient patient, int32_t date);
/* Tests: the answers of the C2S test and of IsPatientACS (1 or 0; -1 the
 * library's own). */
void Dedod_SetDroitsPourTests(int c2s, int acs);

/* The teeth of a care line (534 bytes as above) into `dents` (64 bytes: at
 * most 32 16-bit numbers, ended by a value below 1 when fewer): the zone
 * codes of bytes 16-19 (arches, sextants, quadrant marks, and a tooth number
 * that the mask does not already give), then the teeth of the tooth mask in
 * bit order, a tooth numbered deciduous (+ 40, positions 1 to 5) when the
 * detail's deciduous mask has its bit. A whole-mouth line (kind 0x08) gives
 * no number. Answers the count. */
int Dedod_ListeDentsLigne(const void *ligne, int16_t *dents);
/* The same list with a run written as its two ends (first tooth in byte 16,
 * last in byte 18, bytes 17 and 19 zero, no mask) given whole: every tooth
 * from the first to the last along the arch (18 ... 11, 21 ... 28; 48 ...
 * 41, 31 ... 38), an end numbered deciduous staying so, a tooth between them
 * deciduous when the detail's deciduous mask has its bit. Ends in two arches
 * are no run: the list is Dedod_ListeDentsLigne's. Answers the count. */
int Dedod_ListeDentsZonesLigne(const void *ligne, int16_t *dents);

/* ordinal 981 (DedodCodeNgap.cpp): the code the regulatory library is told of for an NGAP care
 * line, built from its key letters (`lettres`, the line's bytes 64-66) and
 * its byte 68 (`octet68`). The stand-in's rule: the letters without blanks
 * or NULs, upper-cased, then byte 68 when it is a letter or a digit
 * ("SC", '2' -> "SC2"; "ID ", ' ' -> "ID"). Written into out (8 bytes,
 * terminated); answers its length. */
int Dedod_CodeActeNgap(const char *lettres, char octet68, char *out);
/* Tests: the code answered from now on (null: the rule above). */
void Dedod_SetCodeActeNgapPourTests(const char *code);

/* ordinal 53 (DedodAld.cpp): the ALD rows the rights library holds for
 * patient `numero`, as seven 33-byte rows of the CLIENTW4 text form (begin
 * text 13, end text 13, kind character at 26, rate text at 28) into `rows`
 * (231 bytes, zeroed first). The stand-in holds no rights data: 0 and no row
 * unless a test gave rows. Answers 1 when rows were given. */
enum { DEDOD_ALD_ROW = 33, DEDOD_ALD_ROWS = 7 };
int Dedod_AldPatient(int32_t numero, char *rows);
/* Tests: the rows answered from now on for patient `numero` (null: none). */
void Dedod_SetAldPatientPourTests(int32_t numero, const char *rows);

/* The department of practitioner `praticien` (configuration library's
 * number) into out (4 bytes: up to 3 characters and a zero): "" when the
 * stand-in knows none (a metropolitan practice). Answers 1 when given. */
int Dedod_DepartementPraticien(int praticien, char *out);
/* Tests: the department answered from now on (null: none). */
void Dedod_SetDepartementPourTests(const char *departement);

/* Whether a CCAM bridge code (a plural prosthesis of the reference tables)
 * lies outside the no-charge basket: its basket (the tables' `panier`) is
 * not "100% santé". 0 for any other code. */
int Is_BridgeHorsPanier(const char *code);
/* Whether the conditions under which such a bridge is covered hold for the
 * teeth `dents` (as Dedod_ListeDentsLigne gives them). The reference data
 * hold no conditions: the stand-in's own rule, unconfirmed, finds them not
 * met (0) unless a test set the answer. */
int BridgeHorsPanier_ConditionsValid(const char *code, const int16_t *dents);
void Dedod_SetConditionsBridgePourTests(int valid); /* -1: the stand-in's rule */

/* ---- The patient form's save: family, telephone 3, e-mail, attestations
 * (DedodFiche.cpp) ---- */

enum { DEDOD_FAMILLE_MAX = 10, DEDOD_TEL3_SIZE = 46, DEDOD_EMAIL_SIZE = 257, SCLIENT_ATTESTATION = 2959 };

/* ordinal 861: the family members of patient `numero` into `membres` (at
 * least DEDOD_FAMILLE_MAX numbers): the patients named by the two five-slot
 * tables of its record (offsets 486 and 945), each once, other than the
 * patient. The record comes from the aggregate source (ordinal 1658); an
 * unknown patient has none. Answers the count. */
int Dedod_ListeFamille(int32_t numero, int32_t *membres);

/* ordinal 30: the third telephone number of patient `numero` (at most 45
 * characters) into out (DEDOD_TEL3_SIZE bytes); ordinal 49: its e-mail (at
 * most 256) into out (DEDOD_EMAIL_SIZE). Both read the patient's extension
 * record through the source the program installs; "" without one. Answer
 * the text length. */
int Dedod_Telephone3Patient(int32_t numero, char *out);
int Dedod_EmailPatient(int32_t numero, char *out);
/* The program's source of those texts: which is 30 or 49; answers 1 when
 * found. Null: none. */
typedef int (*DedodTextesPatientSource)(int32_t numero, int which, char *out, int size);
void Dedod_SetTextesPatientSource(DedodTextesPatientSource source);

/* ordinal 1546: the payer's summary "civility name first name" from three
 * texts (each trimmed, blanks between the non-empty ones) into out (at least
 * 200 bytes). */
void Dedod_ResumePayeur(const char *civilite, const char *nom, const char *prenom, char *out);

/* SauveAttest: keeps the attestation part of the aggregate (its 309 bytes at
 * SCLIENT_ATTESTATION) for the patient of its record; EffaceAttest: removes
 * the patient's kept attestation. 1 done. The stand-in keeps them in memory;
 * Dedod_AttestationGardee answers whether patient `numero` has one (tests),
 * Dedod_OublieAttestations forgets them all. */
int SauveAttest(HWND owner, const sclient &agregat);
int EffaceAttest(HWND owner, const sclient &agregat);
int Dedod_AttestationGardee(int32_t numero);
void Dedod_OublieAttestations(void);

/* ---- What the quotes and the chart's act entry ask of the library
 * (DedodDevis.cpp) ----
 * The teeth of a quote line (ordinal 1629) are Dedod_ListeDentsLigne's. */

/* ordinal 1760: the low-income complementary cover of the patient at `date`.
 * The stand-in holds no rights data: 0 unless a test set an answer. */
int Dedod_IsPatientCMUALaDate(const sclient &patient, int32_t date);
/* The patient's SMG right (the cover of the mutual-aid scheme). 0 unless a
 * test set an answer. */
int IsPatientSMG(sclient patient);
/* Tests: the answers of ordinal 1760 and of IsPatientSMG (1 or 0; -1 the
 * stand-in's own, 0), together or the SMG right alone. */
void Dedod_SetDroitsDevisPourTests(int cmu, int smg);
void Dedod_SetPatientSMGPourTests(int smg);

/* ---- What the patient-file print-out asks of the rights library
 * (DedodImpression.cpp) ---- */
enum { DEDOD_TEXTE_IDENTITE1 = 84, DEDOD_TEXTE_IDENTITE2 = 255, DEDOD_NOM_ASSURE = 40 };
/* The patient's identity texts of the rights aggregate: which 1 (at most 84
 * characters) or 2 (at most 255) into out (size bytes). The stand-in keeps
 * what the tests gave it (Dedod_SetTextesIdentitePourTests); "" otherwise.
 * Answers the length. */
int Dedod_TexteIdentitePatient(const sclient *agregat, int which, char *out, int size);
void Dedod_SetTextesIdentitePourTests(const char *texte1, const char *texte2);
/* The insured person's display name of the aggregate (its names at offsets
 * 1473 and 1500, 27 characters each, trimmed and joined), at most 40
 * characters, into out (41 bytes). Answers the length. */
int Dedod_NomAssure(const sclient *agregat, char *out);

/* ordinal 915 (DedodFichier.cpp): what is known of the file at `path` into
 * `info` (`size` bytes, at least 8, zero-filled first): its attributes in the
 * first 32-bit word, its size in bytes in the second (the low 32 bits).
 * Answers 1, 0 when the file cannot be read. */
int Dedod_FileInfo(const char *path, void *info, int size);

/* ---- The rights of a card-read patient (DedodCarte.cpp) ----
 * The stand-in holds no rights data: each test answers 0 (no code, no
 * contract) unless a test set an answer. */

/* ordinal 1770: the second variant of the low-income complementary cover. */
int Dedod_IsPatientCMUALaDate2(const sclient &patient, int32_t date);
/* State medical aid; the ACS supplement on the compulsory and on the
 * complementary side. */
int IsPatientAME(const sclient &patient, int32_t date);
int IsPatientACS_AMO(const sclient &patient, int32_t date);
int IsPatientACS_AMC(const sclient &patient, int32_t date);
/* ordinal 48: the complementary service code of the patient at `date`. */
int Dedod_CodeServiceAMC(const sclient &patient, int32_t date);

#pragma pack(push, 1)
/* A complementary organisation: its code (0 none) and label. */
struct TypeMut {
  int16_t code;
  char libelle[30];
};
/* A complementary contract: its code (0 none), two identifiers and a value. */
struct DEF_CONTRATMUT {
  int16_t organisme;           /*  0 */
  int16_t contrat;             /*  2 */
  uint8_t zone4[42];
  char identifiant1[16];       /* 46 */
  char identifiant2[16];       /* 62 */
  uint8_t zone78[10];
  int16_t valeur;              /* 88 */
  uint8_t zone90[10];
};
#pragma pack(pop)
static_assert(sizeof(TypeMut) == 32 && offsetof(TypeMut, libelle) == 2, "TypeMut");
static_assert(offsetof(DEF_CONTRATMUT, contrat) == 2 && offsetof(DEF_CONTRATMUT, identifiant1) == 46, "contract");
static_assert(offsetof(DEF_CONTRATMUT, identifiant2) == 62 && offsetof(DEF_CONTRATMUT, valeur) == 88, "contract");

/* The organisation and contract of a service code (and, for the ACS, of the
 * practitioner entry `praticien`); both cleared first. 1 when found. */
int GetMutuelleContrat_ParCodeService(int codeService, int practice, TypeMut &mut, DEF_CONTRATMUT &contrat);
int GetACSMutuelleContrat(int codeService, const char *praticien, int practice, TypeMut &mut,
                          DEF_CONTRATMUT &contrat);

/* Tests: the answers of the rights tests (each 0 or 1), of ordinal 48, and
 * the organisation and contract the two lookups give (null: none). */
struct DedodDroitsCarte {
  int cmu2, ame, acsAmo, acsAmc, codeService;
  void (*pendant)(void);   /* called inside ordinal 1770 (null: none) */
};
void Dedod_SetDroitsCartePourTests(const DedodDroitsCarte *answers);
void Dedod_SetContratPourTests(const TypeMut *mut, const DEF_CONTRATMUT *contrat);
/* The service code and practitioner text of the last GetACSMutuelleContrat (tests). */
int Dedod_DernierAppelACS(char *praticien /* 3 bytes */);


/* ---- Accounts (DedodComptes.cpp) ---- */

/* The 6-character account text of an account number, as the chart of
 * accounts keys it: its decimal digits completed with '0' on the right, cut
 * to 6 (411 -> "411000", 4110100 -> "411010"), and a zero; "000000" for 0 or
 * a negative number. Answers out. (No ordinal is documented for it: the
 * program knows it as the account formatter.) */
char *Dedod_FormatCompte(int32_t numero, char out[7]);

/* ---- The progress window of the long jobs (DedodProgression.cpp) ----
 * ordinal 944: a small window over `owner` holding the texts 102 (what the
 * job does) and 103 (where it is) and the bar 1000; null when it cannot be
 * made. The job sets the texts with SetDlgItemText and shows or hides the
 * items; Dedod_FermeProgression destroys it (null: nothing). */
enum { DEDOD_PROGRESSION_TITRE = 102, DEDOD_PROGRESSION_ETAT = 103, DEDOD_PROGRESSION_BARRE = 1000 };
HWND Dedod_OuvreProgression(HWND owner);
void Dedod_FermeProgression(HWND progression);

#endif
