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

/* The act editor's reference data of a code (fields 236, 241, 235, 239,
 * 240 of its coding page), each at `date`: */

/* The first (fin 0) or last (fin 1) day of the tariff step of `date`. */
static int JourEtape(const char *code, int32_t date, int fin, int32_t *value)
{
  int32_t jours[2] = {0, 0};
  if (!Refdata_CcamEtapeBase(code, date, &jours[0], &jours[1])) return 0;
  if (value) *value = jours[fin];
  return 1;
}

/* 173: *value = the first day of the tariff step in force (a packed date). */
int WINAPI Xqimp_CcamDebutTarif(HWND window, const char *code, int32_t date, int32_t *value)
{
  (void)window;
  return JourEtape(code, date, 0, value);
}

/* 174: *value = the last day of that step, 0 while it is the latest. */
int WINAPI Xqimp_CcamFinTarif(HWND window, const char *code, int32_t date, int32_t *value)
{
  (void)window;
  return JourEtape(code, date, 1, value);
}

/* 177: *value1 = the code's basket for the practitioner (REF_PANIER_*: 1 no
 * charge left to the patient, 2 moderate fees, 3 free fees, 4 opposable
 * care; 0 unknown), *value2 = 1 when the data confirms it. The practice
 * block is not read by the stand-in. */
int WINAPI Xqimp_CcamPanier(HWND window, const void *practice, const char *code, char activite, int16_t phase,
                            int32_t date, int32_t *value1, int32_t *value2)
{
  (void)window;
  (void)practice;
  (void)activite;
  (void)phase;
  if (!Refdata_CcamExiste(code, date)) return 0;
  int etat = REF_INCONNU;
  int panier = Refdata_CcamPanier(code, &etat);
  if (value1) *value1 = panier;
  if (value2) *value2 = etat == REF_CONFIRME;
  return panier != REF_PANIER_AUCUN;
}

/* A ceiling as entries 180 and 179 answer it. */
static int Plafond(RefValeur v, int32_t *value1, int32_t *value2)
{
  int donne = v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME;
  if (value1) *value1 = donne ? v.montant : 0;
  if (value2) *value2 = v.etat == REF_CONFIRME;
  return donne;
}

/* 180: *value1 = the billing ceiling (HLF, cents) of the code, 0 when none;
 * *value2 = 1 when confirmed. */
int WINAPI Xqimp_CcamPlafondHlf(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                                int32_t *value1, int32_t *value2)
{
  (void)window;
  (void)activite;
  (void)phase;
  return Plafond(Refdata_CcamHlf(code, date), value1, value2);
}

/* 179: *value1 = the low-income-cover ceiling (total fee, cents) of the
 * code, 0 when none; *value2 = 1 when confirmed. */
int WINAPI Xqimp_CcamPlafondCmu(HWND window, const char *code, char activite, int16_t phase, int32_t date,
                                int32_t *value1, int32_t *value2)
{
  (void)window;
  (void)activite;
  (void)phase;
  return Plafond(Refdata_PlafondCmu(code, date), value1, value2);
}

}
