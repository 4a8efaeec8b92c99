/* The working currency of the installation. */
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

int g_euroMonnaieTravail = 1;

}  // namespace

int Zeruda_EuroMonnaieTravail(void) { return g_euroMonnaieTravail; }

void Zeruda_SetEuroMonnaieTravail(int on) { g_euroMonnaieTravail = on ? 1 : 0; }
