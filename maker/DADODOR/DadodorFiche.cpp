/* The regulatory-data library's answers to the patient form. The stand-in
 * keeps no visit dates and no reference records: it answers as for a patient
 * the library knows nothing of. */
#include "maker/DADODOR/DADODOR.h"

int32_t Dadodor_DatePatient(HWND, int32_t) { return 0; }
int Dadodor_ControlePatient(const void *, const void *) { return 0; }
const void *Dadodor_ReferencePatient(int32_t, const void *) { return 0; }
