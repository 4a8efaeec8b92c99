/* Services of the act catalogue and practice settings (subsystem 4) that
 * start-up calls. */
#ifndef ACTS_ACTSSERVICES_H
#define ACTS_ACTSSERVICES_H

#include <windows.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"

/* The one-time fee correction (CorrectionTarifs.cpp): in every practice's
 * parameterised acts whose CCAM code contains `codePattern`, each of the
 * four amounts equal to oldFee or 0 becomes newFee (cents). Answers 1 when
 * the acts were gone through (the correction may then be marked done), 0
 * when PARACT.DAT could not be opened. `owner` is not used. */
int MajTarifActeParCode(HWND owner, const char *codePattern, int32_t newFee, int32_t oldFee);
/* The rule on one act's amounts (46, 50, 79, 83); 1 when one changed. */
int CorrigeMontantsActe(NactePara *acte, int32_t newFee, int32_t oldFee);
/* Adds the insurance code (1 to 5 characters) with its dated fees to every
 * practice and to the record library's insurance-code table where missing.
 * -> 0 done, -1 for a null, blank or too long code or when CODESECU.DAT
 * does not open (CodesSecuAjout.cpp). */
int AjoutCodeSecuAuxCabinets(HWND owner, const char *code, int32_t montant1, int32_t date1, int32_t montant2,
                             int32_t date2, int32_t montant3);

/* Dialog 115, the practice sheet (the practice password first when one is
 * set); clears the pending practitioner-password flag. */
void OpenFicheCabinet(void);
/* Dialog 545: the regulatory data's seven flags (DatasFlags.cpp). 1. */
int RunDatasFlagsDialog(HWND parent);
INT_PTR CALLBACK DatasFlagsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* Dialog 137: the act-catalogue set-up (ParmActe.cpp); the dialog's result. */
INT_PTR ShowParmActe(void);

#endif
