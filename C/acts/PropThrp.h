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

#endif
