/* The practitioner identification of the utility library: filled only by a
 * practitioner card read, which this installation has never had. */
#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_HasPsIdentification(void) { return 0; }
