/* The shell's services the practice settings reach through their link. */
#include "C/acts/CabinetShellLink.h"

#include <string.h>

namespace {

// Keeps the shell's callbacks and forwards the practice settings' calls to them; a null callback
// answers 0.
CabinetShellLink g_lien;

}  // namespace

void SetCabinetShellLink(const CabinetShellLink *link)
{
  // The structure is copied, so the caller's may go away afterwards; a null link brings all the
  // calls back to 0.
  if (link) g_lien = *link;
  else memset(&g_lien, 0, sizeof g_lien);
}

int CabinetCheckPassword(HWND parent, const char *stored)
{
  return g_lien.checkCabinetPassword ? g_lien.checkCabinetPassword(parent, stored) : 0;
}

int CabinetFlagCModif(int write) { return g_lien.flagCModif ? g_lien.flagCModif(write) : 0; }

int CabinetFlagCPraticien(int write, int practice)
{
  return g_lien.flagCPraticien ? g_lien.flagCPraticien(write, practice) : 0;
}

int CabinetFindMemeNumero(const uint8_t *block)
{
  return g_lien.findCabinetMemeNumero ? g_lien.findCabinetMemeNumero(block) : 0;
}
