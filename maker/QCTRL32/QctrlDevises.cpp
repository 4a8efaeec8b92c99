/* The dual franc and euro display and the currency mark of amount fields. */
#include "maker/QCTRL32/QCTRL32.h"

namespace {

int g_doubleAffichage = 1;
const char kEuroFieldProp[] = "QCTRL_CHAMP_EURO";

}  // namespace

int Qctrl_DoubleAffichage(void) { return g_doubleAffichage; }

void Qctrl_SetDoubleAffichage(int on) { g_doubleAffichage = on ? 1 : 0; }

int Qctrl_SetEuroField(HWND dialog, int item, int euro)
{
  /* The property holds 1 + the mark, so that a franc mark is not "no property". */
  return Qctrl_SetEntryEuro(GetDlgItem(dialog, item), euro);
}

int Qctrl_IsEuroField(HWND control)
{
  ULONG_PTR v = control ? (ULONG_PTR)GetPropA(control, kEuroFieldProp) : 0;
  return v ? (int)v - 1 : -1;
}

int Qctrl_SetEntryEuro(HWND entry, int euro)
{
  if (!entry) return 0;
  SetPropA(entry, kEuroFieldProp, (HANDLE)(ULONG_PTR)(euro ? 2 : 1));
  return 1;
}
