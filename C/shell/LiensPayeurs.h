/* The repair of payer links (maintenance menu): a member whose payer block
 * names its payer but holds no payer number gets it, and is listed in
 * "PAYEURS_LIENS_REPARES_<date>_<time>.CSV" of the CSV folder. */
#ifndef SHELL_LIENSPAYEURS_H
#define SHELL_LIENSPAYEURS_H

#include <windows.h>
#include <stdint.h>

#include <string>

#include "C/patients/ClientRecords.h"

/* What ReparerLienPayeur answers. */
enum {
  LIEN_FATAL = -1,   /* the write failed: CLIENTS.DAT was released, the job must end */
  LIEN_INCHANGE = 0, /* the member needs no repair or cannot have it */
  LIEN_REPARE = 1
};

/* Member `numero` of payer `payeur` (a copy of its record): read into the
 * current-patient buffers; when it names the payer (name and first name,
 * byte for byte) without a payer number, the number is written and the CSV
 * line appended to `csv`. CLIENTS.DAT must be open (OpenClientFile). */
int ReparerLienPayeur(int32_t numero, const CLIENTW &payeur, std::string *csv);

/* The whole job: 1 when it ran, 0 when it was refused or the patient file
 * cannot be opened or read. */
int ReparerLiensPayeurs(HWND owner);

/* Test seam: the write of the repaired member (null: UpdateClientAndIndex). */
void SetEcritureLienPayeurForTest(int (*ecrit)(void));

#endif
