/* Didivo32: the maker's CCAM code picker (stand-in), "Didivo32.dll", loaded
 * by the act editor's coding page when its picker button is pressed and
 * freed after the call. Its entry is found by name. The program does not
 * link this header: it documents the entry and the picker's dialog. */
#ifndef MAKER_DIDIVO32_DIDIVO32_H
#define MAKER_DIDIVO32_DIDIVO32_H

#include <windows.h>
#ifndef RC_INVOKED
#include <stdint.h>
#endif

/* The picker's dialog (the library's own resource) and its controls. */
#define IDD_DIDIVO_CHOIX 100
#define IDC_DIDIVO_RECHERCHE 101   /* edit: a code, or words of the label */
#define IDC_DIDIVO_LISTE 102       /* list box: code, label, tariff at today's date */
#define IDC_DIDIVO_NOMBRE 103      /* how many codes the list shows */

#ifndef RC_INVOKED
/* The 180-byte information block the program hands over: the offsets of
 * its act mirror. */
enum { DIDIVO_INFO_MARQUE = 136, DIDIVO_INFO_CODE = 140, DIDIVO_MARQUE_CCAM = 267268 };

extern "C" {

/* Shows the modal list of the reference's CCAM codes over `owner`: typing
 * filters it (a code's beginning, or every word in the label), Enter or a
 * double click picks the selected code. A pick writes the marker and the
 * code (7 characters, zero-ended) into `info`, the code and its label
 * (zero-ended, from byte 8) into `resultat` (2048 bytes), and answers 1;
 * Cancel answers 0 and writes nothing. */
int WINAPI Didivo_ChoixCodeCCAM(HWND owner, void *info, void *resultat);
/* Ordinal 100, the main window's "Codes CCAM" item: the same list over
 * `owner` for looking codes up; a pick writes the code and its label into
 * `resultat` (2048 bytes) as above and answers 1. `code` and `mode` are
 * not used. */
int WINAPI Didivo_ConsulteCodesCCAM(char *code, HWND owner, int mode, char *resultat);

}

#endif /* RC_INVOKED */

#endif
