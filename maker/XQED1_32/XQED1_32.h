/* XQED1_32: the maker's quote-dialog library (stand-in). The program tells
 * it that the managed-service manager printed a quote; the stand-in records
 * the numbers it was told, for the tests. */
#ifndef MAKER_XQED1_32_H
#define MAKER_XQED1_32_H

#include <stdint.h>

/* A quote printed by the managed-service manager (its number). */
void MTDevisDialog_OnPrintDevis2020Done(int16_t numero);

/* The numbers told so far, oldest first; the count. */
int Xqed_DevisImprimes(const int16_t **out);
void Xqed_ClearDevisImprimes(void);

#endif
