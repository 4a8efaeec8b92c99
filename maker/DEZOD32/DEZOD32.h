/* DEZOD32: the maker's reference-list library (stand-in). It fills
 * reference combo boxes by list number: insurance schemes, funds and
 * centres, beneficiary qualities, rights and exoneration codes, the codes of
 * the practice sheet, and looks up the compulsory-insurance organisations.
 *
 * Items. Each item the library adds is a run of length-prefixed fields (one
 * length byte 0..127, then that many bytes, no terminator): the code, the
 * label, then a third field whose first byte is the item's flag letter. A
 * combo without stored strings gets the item's address as its item data; a
 * combo with stored strings gets the label as its text and the address as
 * its item data. The items belong to the library: a list is built on its
 * first use (for each set of arguments) in a movable block that stays
 * locked for the life of the process, and every later fill hands out the
 * same items again. Nobody frees them.
 *
 * Every fill function adds to what the combo holds (the caller empties it)
 * and answers the number of items added. Each function names the ordinal the
 * program knows it by. */
#ifndef MAKER_DEZOD32_H
#define MAKER_DEZOD32_H

#include <windows.h>
#include <stdint.h>

/* One entry of a list as the library keeps it in its tables. */
struct DezodEntry {
  const char *code;
  const char *label;
  const char *extra;   /* the third field: the flag letter, then text */
};

/* Adds `count` entries to `combo` as items of the library's pool `key`
 * (made on the first call for that key, kept afterwards; the entries are
 * read only then). Answers the number of items added, 0 when the pool
 * cannot be allocated. Shared with the rights library's organisation list. */
int Dezod_AddEntries(HWND combo, const char *key, const DezodEntry *entries, int count);

/* ordinal 2: the management codes of scheme `regime` (1 = "01", ...) that
 * apply to the exoneration digit text[0] ('0' to '6'; any other, or a null
 * text, counts as '0'). Labels are long: the combo draws them on two lines. */
int Dezod_FillCodesGestion(HWND combo, int regime, const char *text);

/* ordinal 23: the insurance schemes (code of 2 characters). */
int Dezod_FillRegimes(HWND combo);

/* ordinal 25: the funds of scheme `regime` (its 2-character code), one item
 * per fund and centre: code the 3-character fund, label the 4-character
 * centre (blank for a fund without centres), third field the flag letter
 * (first letter of the fund's town) and the town. `caisse`, when above 0, is
 * the fund the caller holds: a fund the scheme does not list is added last
 * (blank centre, flag '?') so that it can be shown again. */
int Dezod_FillCaisses(HWND combo, const char *regime, int caisse);

/* ordinal 27: the beneficiary qualities ("00" the insured person). */
int Dezod_FillQualites(HWND combo);

/* ordinal 29: the rights codes ("0" to "4"; item 3: no rights). */
int Dezod_FillCodesDroits(HWND combo);

/* ordinal 36: the exonerations, "0" to "6" in that order (item n is digit n). */
int Dezod_FillExonerations(HWND combo);

/* ordinal 40: the work-accident kinds ("00" none, then "11" to "14", "41"). */
int Dezod_FillAccidentsTravail(HWND combo);

/* ordinals 53, 47, 48, 51, 52, 54: the lists of the practice sheet and of
 * the act editor: specialties, conventions, tariff zones, practice modes,
 * exoneration grounds, insurance natures. */
int Dezod_FillSpecialites(HWND combo);
int Dezod_FillConventions(HWND combo);
int Dezod_FillZonesTarifaires(HWND combo);
int Dezod_FillModesExercice(HWND combo);
int Dezod_FillJustificatifs(HWND combo);
int Dezod_FillNaturesAssurance(HWND combo);
/* ordinal 55: the kinds of prescriber (a one-character code). */
int Dezod_FillTypesPrescripteur(HWND combo);

/* ordinal 31: the expense qualifiers of group `numero` (1 the NGAP acts, 2
 * the CCAM acts) whose class is code[0]; a null, empty or blank code gives
 * every class of the group. */
int Dezod_FillQualificatifs(HWND combo, int numero, const char *code);

/* ordinal 50: the non-refund grounds of class code[0] (all for a null,
 * empty or blank code). */
int Dezod_FillMotifsNonRembourses(HWND combo, const char *code);

/* ordinal 24: the name of the fund (`caisse`, 3 characters) and centre
 * (`centre`, 4 characters) of scheme `regime` (2 characters), none of them
 * terminated, written into out (at most `size` bytes, not terminated).
 * Answers the number of bytes written, 0 when the library does not know the
 * fund. `window` is not used. */
int Dezod_TexteCaisse(HWND window, const char *regime, const char *caisse, const char *centre, char *out, int size);

/* The result of ordinal 30: a count and the texts of a compulsory-insurance
 * organisation; the texts belong to the library (valid until the next call). */
struct DezodOrganisme {
  int32_t trouve;              /* 1 when the organisation is known */
  const char *textes[6];       /* texts 1-6: name, service, street, postcode, town, telephone */
  int32_t count;               /* texts given: 0, or 8 with the two items below */
  const char *caisse;          /* text 7: the fund item, a length-prefixed code then label
                                  (the centre's 4 digits, a blank, the town) */
  const char *code;            /* text 8: the management-code item of the rights codes */
};

/* ordinal 30: the organisation of the lookup key `cle` (5 characters: the
 * exoneration digit, the 2-character scheme, then "00" or a management
 * code) and of the insurer reference `refAssureur` (the 4-character
 * centre; null: the scheme's first fund). `specialite` and `reserve` are not
 * used. Answers 1 and fills `out` (when given) when the organisation is
 * known, else 0 (out->trouve and count 0, texts empty, items null). */
int Dezod_FindOrganisme(HWND window, int specialite, const char *cle, int reserve, const char *refAssureur,
                        DezodOrganisme *out);

/* ordinal 60: the stored insurer key of a centre text: its digits, the last
 * four kept and zero-padded on the left, then a check digit (the sum of the
 * four digits modulo 10); written into cle (at least 5 bytes, terminated
 * when size allows). Answers 1, 0 when the text holds no digit (cle is then
 * left as it was). */
int Dezod_CleAssureur(const char *centre, char *cle, int size);

#endif
