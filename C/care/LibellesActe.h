/* Labels of a care line with a radiograph number or a duration, the
 * practice's radiograph counter, and the parameterised act of an associated
 * CCAM act. */
#ifndef CARE_LIBELLESACTE_H
#define CARE_LIBELLESACTE_H

#include <windows.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"

/* The radiograph counter: 32 bits at byte 264 of a practice record of
 * CONST_W.DAT, the next number to give. */
enum { CONSTW_COMPTEUR_RADIO = 264 };

/* The 20-character label of a line: its text cut so that text, one blank and
 * `suffixe` fit ("%-*.*s %s"), blank-padded; the suffix alone (cut to 20)
 * when it leaves no room. `out` receives 20 bytes and a terminator. */
void LibelleAvecSuffixe(const char *libelle20, const char *suffixe, char out[21]);

/* The line's label followed by "[%d]": the counter of the current-practice
 * buffer (ReadConstW) when n <= 0; else counter + n - 1, which also becomes
 * the buffer's counter. */
void FormatLibelleRadio(const soinW *ligne, char out[21], int n);
/* The line's label followed by "(%ldmn)", the whole minutes of `secondes`. */
void FormatLibelleDuree(const soinW *ligne, int32_t secondes, char out[21]);

/* Takes max(n, 1) radiograph numbers of practice `cabinet` in one step: the
 * four counter bytes of its CONST_W.DAT record are locked, read, advanced
 * and written back (nothing else of the record is written), so that two
 * workstations never get one number and the practice sheet edited meanwhile
 * is kept. *dernier receives the last number taken; the current-practice
 * buffer's counter follows the file. 1 done, 0 when the file cannot be
 * read or written (logged; nothing taken). */
int PrendNumerosRadio(int16_t cabinet, int n, int32_t *dernier);

/* The act of an associated CCAM code into the shared parameterised act:
 * the practice's act `codeActe` when given and found, else one built from
 * `main` and the code's price today. 1 ready; 0 (act blank) when the CCAM
 * code is unknown today. */
int ConstruitActeAssocie(HWND window, const char *codeCCAM, const char *codeActe, NactePara main);

#endif
