/* The prosthesis settings of PropThrp.ini (element types and materials)
 * that the quotes use. Temporary bodies in PropThrpPending.cpp. */
#ifndef ACTS_PROPTHRP_H
#define ACTS_PROPTHRP_H

#include <windows.h>
#include <stdint.h>

/* The materials text of a list of material numbers (up to 32 bytes, ending
 * at a zero byte): a new movable block with "Matériaux: (3+12) " and the
 * names, or null when no name is known. The caller frees the block. */
HGLOBAL BuildLibelleMateriaux(const uint8_t *materiaux);

/* Fills control 192 (element types: a list box, or a combo whose first entry
 * is " - ") and list 193 (materials) of `dialog` with the entries "key - label"
 * of the file. 1; 0 when the file does not exist (the controls unchanged). */
int FillListesPropThrp(HWND dialog);
/* The element and material lists dialog 165, modal: 1 when the lists were
 * saved, else 0. */
int ShowPropThrp(HWND parent);

#endif
