/* QXGEST32: the maker's accounting library (stand-in). This installation has
 * no accounting module: the patient's accounting block stays empty. */
#ifndef MAKER_QXGEST32_H
#define MAKER_QXGEST32_H

#include <windows.h>
#include <stdint.h>

enum {
  QXGEST_BLOC_SIZE = 2076,     /* patient number at 0, text at 4, date at 2060 */
  QXGEST_BLOC_TEXTE = 4,
  QXGEST_BLOC_DATE = 2060
};

/* ordinal 17: fills the accounting block of the patient whose number is at
 * offset 0 of `block` (QXGEST_BLOC_SIZE bytes): its last accounting line
 * (text at 4, up to 514 characters) and that line's date (a packed date at
 * 2060). Answers 1 when the block holds a line; without an accounting module
 * the block is left as it was (zeroed by the caller) and the answer is 0. */
int Qxgest_BlocComptable(HWND page, void *block);

#endif
