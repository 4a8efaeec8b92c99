/* The quote-dialog library's print notice (stand-in): recorded. */
#include "maker/XQED1_32/XQED1_32.h"

#include <vector>

namespace {
// Collects the printed quote numbers in call order; the pointer from Xqed_DevisImprimes is good
// only until the next notice or clear.
std::vector<int16_t> g_imprimes;
}

void MTDevisDialog_OnPrintDevis2020Done(int16_t numero) { g_imprimes.push_back(numero); }

int Xqed_DevisImprimes(const int16_t **out)
{
  if (out) *out = g_imprimes.empty() ? nullptr : g_imprimes.data();
  return (int)g_imprimes.size();
}

void Xqed_ClearDevisImprimes(void) { g_imprimes.clear(); }
