/* The parcours-de-soins table: the act codes outside the coordinated care
 * pathway, read once from "pxdatas\tables\Pds15_3.tab" of the data folder
 * (tried again while it is missing or empty), and the texts of the pathway
 * refusals (string table of the resource library). */
#ifndef QUOTES_TABLEPDS_H
#define QUOTES_TABLEPDS_H

#include <string>

/* Fills the list from the file; nothing when it is missing or empty. */
void ChargeTablePDS(void);
/* The codes a table text gives, in order (the file's line rule). */
void CodesTablePDS(const char *texte, size_t n, void (*ajoute)(const std::string &code, void *ctx), void *ctx);
/* true when the code, upper-cased, is one of the listed codes. */
bool IsActeHorsPDS(const char *code);
std::string MessageActeNonPDS(const char *code);
std::string MessageActePDS(const char *code);
std::string MessageActeMultiplePDS(void);   /* a multiple act mixing codes in and outside the pathway */
const char *TitreExclusionPDS(void);
/* Tests: forget the list. */
void ResetTablePDS(void);

#endif
