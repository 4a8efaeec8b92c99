/* The link of the form's validation to the chart and the SMS and web modules. */
#include "C/patientfile/FicheModules.h"

namespace {
const FicheModulesLink *g_link = NULL;
}

void SetFicheModulesLink(const FicheModulesLink *link) { g_link = link; }
const FicheModulesLink *GetFicheModulesLink(void) { return g_link; }
