/* The CCAM questions of the printing module, answered from the reference tables. */
#include "maker/xqimp32/xqimp32.h"

#include <string.h>

#include "maker/refdata/RefData.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}

extern "C" {

int32_t WINAPI Xqimp_LettreCleValide(HWND window, int32_t date, const char *lettres, int16_t practice,
                                     char *valide)
{
  (void)window;
  (void)practice;
  RefValeur v = Refdata_LettreCle(lettres, date);
  if (valide) *valide = v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME ? 'O' : 'N';
  return 1;
}

int WINAPI Xqimp_CcamLibelle(HWND window, const char *code, int32_t date, char *buffer, int32_t size)
{
  (void)window;
  const char *label = Refdata_CcamExiste(code, date) ? Refdata_CcamLibelle(code) : NULL;
  if (!label || !buffer || size <= 0) return 0;
  strncpy(buffer, label, (size_t)size - 1);
  buffer[size - 1] = 0;
  return 1;
}

int32_t WINAPI Xqimp_CcamExiste(HWND window, const char *code, int32_t date, int32_t *found)
{
  (void)window;
  if (found && Refdata_CcamExiste(code, date)) *found = 1;
  return 1;
}

int WINAPI Xqimp_CcamTarifPS(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                             int32_t *amount, int32_t *value, const void *ps, const void *contexte)
{
  (void)window;
  (void)activite;
  (void)phase;
  (void)ps;
  (void)contexte;
  if (!Refdata_CcamExiste(code, date)) return 0;
  RefValeur v = Refdata_CcamBase(code, date);
  if (v.etat != REF_CONFIRME && v.etat != REF_NON_CONFIRME) return 0;
  if (amount) *amount = v.montant;
  if (value) *value = v.etat == REF_CONFIRME;
  return 1;
}

int WINAPI Xqimp_CcamRegroupement(int32_t reserve, int32_t date, char activite, const char *code, char *out,
                                  int32_t *value)
{
  (void)reserve;
  (void)activite;
  char regroupement[4];
  if (!Refdata_CcamExiste(code, date) || Refdata_CcamRegroupement(code, regroupement) == REF_INCONNU)
    return 0;
  if (out) memcpy(out, regroupement, 4);
  if (value) *value = 0;
  return 1;
}

int32_t WINAPI Xqimp_CoefficientDom(const char *code, char activite, int16_t phase, int32_t date)
{
  (void)activite;
  (void)phase;
  if (!Refdata_CcamExiste(code, date)) return 0;
  RefValeur v = Refdata_CoefficientDom(code);
  return v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME ? v.montant : 0;
}

}
