/* Temporary bodies of the quotes' services (see QuotesServices.h). */
#include "C/quotes/QuotesServices.h"

#include "C/frame/Pending.h"

void RunDevisDialog(void) { TALVO_PENDING("RunDevisDialog"); }
void ShowDevisListWindow(BOOL show, HWND) { TALVO_PENDING_ARG("ShowDevisListWindow", (long long)show); }

/* The quote state of the chart window. */
#include "C/quotes/DevisSchema.h"

int AllocDevisSchema(void) { return TALVO_PENDING("AllocDevisSchema"); }
void FreeDevisSchema(void) { TALVO_PENDING("FreeDevisSchema"); }
int LoadDevisDansSchema(HWND, int) { return TALVO_PENDING("LoadDevisDansSchema"); }
int FillDevisCombo(HWND, int) { return TALVO_PENDING("FillDevisCombo"); }
int PropositionHasContent(int) { return TALVO_PENDING("PropositionHasContent"); }
int GetPropositionValidee(int) { return TALVO_PENDING("GetPropositionValidee"); }
int ValidePropositionSchema(int, int) { return TALVO_PENDING("ValidePropositionSchema"); }
int DevalidePropositionSchema(int) { return TALVO_PENDING("DevalidePropositionSchema"); }
int EffacePropositionSchema(int) { return TALVO_PENDING("EffacePropositionSchema"); }
int DupliquePropositionSchema(int) { return TALVO_PENDING("DupliquePropositionSchema"); }
int AffichePropositionDevis(HWND, int proposition, int, int) { return TALVO_PENDING_ARG("AffichePropositionDevis", proposition); }
