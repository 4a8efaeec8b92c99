/* The busy state of the long jobs: the wait cursor while they run. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <windows.h>

namespace {
int g_niveau = 0;
HCURSOR g_avant = NULL;
}

int Zeruda_SetOccupe(int occupe)
{
  if (occupe) {
    if (g_niveau++ == 0) g_avant = SetCursor(LoadCursor(NULL, IDC_WAIT));
  } else if (g_niveau > 0 && --g_niveau == 0) {
    SetCursor(g_avant ? g_avant : LoadCursor(NULL, IDC_ARROW));
    g_avant = NULL;
  }
  return 1;
}
