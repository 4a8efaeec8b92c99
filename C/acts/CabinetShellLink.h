/* What the practice settings of the act catalogue need of the shell, which
 * they may not include: the practice password dialog, the two per-practice
 * password flags, and the test for another practice of the same number. The
 * shell installs the link at start-up (InstallModuleLinks). Without it, a
 * password check refuses whenever a password is set, the flags read 0 and
 * the number test finds nothing. */
#ifndef ACTS_CABINETSHELLLINK_H
#define ACTS_CABINETSHELLLINK_H

#include <windows.h>
#include <stdint.h>

struct CabinetShellLink {
  /* 1 when the entry matches `stored` (clear text, 10 characters). */
  int (*checkCabinetPassword)(HWND parent, const char *stored);
  int (*flagCModif)(int write);
  int (*flagCPraticien)(int write, int practice);
  /* the number of another practice whose sheet block carries the same
   * practitioner number as `block`, 0 when none */
  int (*findCabinetMemeNumero)(const uint8_t *block);
};

void SetCabinetShellLink(const CabinetShellLink *link);   /* null: none */

/* The link's calls, with the answers above when it is missing. */
int CabinetCheckPassword(HWND parent, const char *stored);
int CabinetFlagCModif(int write);
int CabinetFlagCPraticien(int write, int practice);
int CabinetFindMemeNumero(const uint8_t *block);

#endif
