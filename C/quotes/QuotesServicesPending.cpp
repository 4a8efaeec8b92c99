/* Temporary bodies of the quote services the care history uses: not built yet. */
#include "C/quotes/QuotesServices.h"

#include "C/frame/Pending.h"

int OpenDevisFiles(void) { return TALVO_PENDING("OpenDevisFiles"); }
int CloseDevisFiles(void) { return TALVO_PENDING("CloseDevisFiles"); }
int BtrDevisOperation(int operation, void *, void *, void *) { return TALVO_PENDING_ARG("BtrDevisOperation", operation); }
int BtrDevis2Operation(int operation, void *, void *) { return TALVO_PENDING_ARG("BtrDevis2Operation", operation); }
int16_t ScanDernierNumDevis(int32_t) { return (int16_t)TALVO_PENDING("ScanDernierNumDevis"); }
int16_t GetNumDevisCourant(void) { return (int16_t)TALVO_PENDING("GetNumDevisCourant"); }
int AjoutLigneHistoDansDevis(void *, HGLOBAL, int16_t, int16_t, int16_t)
{
  return TALVO_PENDING("AjoutLigneHistoDansDevis");
}
void EffaceDevisPatient(void) { TALVO_PENDING("EffaceDevisPatient"); }
void ReadParamsDevis(void) { TALVO_PENDING("ReadParamsDevis"); }
