/* Search keys of the patient names: the key-normalisation table (one output
 * character per CP1252 byte), the letter test, the name and first-name keys
 * of the name search and the card search, and the index's form of a name. */
#ifndef PATIENTS_PATIENTKEYS_H
#define PATIENTS_PATIENTKEYS_H

#include <stddef.h>

/* The 256-byte table: digits stay, letters (accented or not) become their
 * upper-case base letter, every other byte a blank. */
const unsigned char *CleNormalisationTable(void);

/* 1 when the CP1252 byte is a letter, accented letters included. */
int EstLettreCle(unsigned char c);

/* Copies only the letters of the first `length` bytes of src (a NUL ends them);
 * no terminator is added. Answers how many. */
int CopyAlphaChars(char *dst, const char *src, int length);

/* Length of a fixed-width text field up to its NUL, blanks at the end not counted. */
int LongueurChamp(const char *field, int width);

/* Text cut to `width`, trimmed, left-justified and blank-padded in `width`
 * (not terminated). */
void CleJustifieeGauche(const char *text, int width, char *out);

/* The first-name key: the letters of the first `srcLength` bytes, trimmed,
 * left-justified in `width`, upper-cased, then every character through the
 * table (not terminated). */
void ClePrenom(const char *prenom, int srcLength, int width, char *out);

/* The index's form of a name (the rights library's name normalisation, as the
 * entries of CLIEINDX.DAT hold it): the first `srcLength` bytes of text (a NUL
 * ends them) in upper case without accents, over INDEX_NOM_LEN characters,
 * left-justified, blank-padded, not terminated. Every comparison of names that
 * must not depend on case or accents goes through it. */
enum { INDEX_NOM_LEN = 80 };
void CleNomIndex(const char *text, int srcLength, char out[INDEX_NOM_LEN]);
/* The same for a first name (the first-name normalisation). */
void ClePrenomIndex(const char *text, int srcLength, char out[INDEX_NOM_LEN]);

/* An empty first-name key (its first character below '!') accepts any first name. */
inline int ClePrenomVide(const char *key) { return (unsigned char)key[0] < '!'; }

#endif
