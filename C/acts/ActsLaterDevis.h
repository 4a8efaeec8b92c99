/* Later parts of the act catalogue that the quotes call: the act-choice
 * dialog 122 and the practice's cost-rate settings. Temporary bodies in
 * ActsLaterDevisPending.cpp. */
#ifndef ACTS_ACTSLATERDEVIS_H
#define ACTS_ACTSLATERDEVIS_H

#include <windows.h>
#include <stdint.h>

#include "res/ActsIds.h"   /* IDD_CHOIX_ACTE */

/* The act-choice dialog's procedure; its parameter is an 8-character code
 * buffer (the teeth typed on entry, the chosen code on return). */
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
