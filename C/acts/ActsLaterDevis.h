/* Later parts of the act catalogue that the quotes call: the act-choice
 * dialog 122 and the practice's cost-rate settings (TauxCharge.cpp). */
#ifndef ACTS_ACTSLATERDEVIS_H
#define ACTS_ACTSLATERDEVIS_H

#include <windows.h>
#include <stdint.h>

#include "res/ActsIds.h"   /* IDD_CHOIX_ACTE */

/* The act-choice dialog's procedure (ChoixActe.cpp); its parameter is a
 * buffer of at least 7 bytes: on a choice its first 6 bytes receive the act
 * code, blank-padded (a group act's keeps its byte 7), which the caller
 * terminates; on cancel its first byte is 0. The dialog ends with 0. */
INT_PTR CALLBACK ChoixActeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* The cost-rate dialog 266 (behind the practice's password): its result,
 * 0 when refused or cancelled. */
int ShowTauxCharge(HWND parent);
/* A rate or amount of the practice's cost-rate settings, by key, of the
 * sections "TauxChargeStructure", "TauxChargeStructureSEL" and
 * "TauxChargeFabrication": hundredths, 0 when empty; shown in `control` of
 * `dialog` when a dialog is given. */
int32_t ReadTauxChargeStructure(HWND dialog, const char *key, int control);
int32_t ReadTauxChargeStructureSEL(HWND dialog, const char *key, int control);
int32_t ReadTauxChargeFabrication(HWND dialog, const char *key, int control);
/* "TauxChargeSEL_ACTIF": nonzero when the company method is the practice's. */
int ReadTauxChargeSELActif(HWND dialog);

#endif
