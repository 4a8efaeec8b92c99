/* Temporary bodies of the main window's later parts (see MainServices.h):
 * each part's own work replaces its bodies here. Until then the optional
 * modules count as absent and the commands do nothing; a body that several
 * callers reach (a command, a key, a practice) logs which one did. */
#include "C/shell/MainServices.h"

#include "C/frame/Pending.h"
#include "res/MainIds.h"



int ManagerServerAddress(char *address, int size)
{
  if (address && size > 0) address[0] = 0;
  return TALVO_PENDING("ManagerServerAddress");
}
int ManagerFormulaireApecs(int, int32_t) { return TALVO_PENDING("ManagerFormulaireApecs"); }
int ManagerSlot94(int) { return TALVO_PENDING("ManagerSlot94"); }
