/* The .NET component's refresh of the current patient, through the shell's link. */
#include "C/patients/PatientNetLink.h"

static RefreshNetComponentFn g_refresh;

void SetRefreshNetComponentFn(RefreshNetComponentFn fn) { g_refresh = fn; }

void PatientsRefreshNetComponent(void)
{
  if (g_refresh) g_refresh();
}
