/* Temporary bodies of the plan view's totals: not built yet. */
#include "C/care/HistoTotaux.h"

#include "C/frame/Pending.h"

int RecalculeTotauxPlan(HWND) { return TALVO_PENDING("RecalculeTotauxPlan"); }
