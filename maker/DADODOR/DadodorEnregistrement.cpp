/* The regulatory-data library's part in the patient form's validation: the
 * city combo, the patient told after its save, and the day numbers the
 * agendas are keyed by. */
#include "maker/DADODOR/DADODOR.h"

namespace {
int32_t g_choixPatient = -1, g_patient = -1;
int g_choix = 0;

/* Days from 01/01/1980 to the first of January of `year`. */
int32_t JoursAvantAnnee(int year)
{
  int32_t n = 0;
  for (int y = 1980; y < year; y++) n += y % 4 == 0 ? 366 : 365;
  return n;
}
}  // namespace

int Dadodor_InitComboVille(HWND) { return 1; }

void Dadodor_ChoixPatient(int32_t numero, int v)
{
  g_choixPatient = numero;
  g_choix = v;
}
void Dadodor_PatientEnregistre(int32_t numero) { g_patient = numero; }
int32_t Dadodor_DernierChoix(int *v)
{
  if (v) *v = g_choix;
  return g_choixPatient;
}
int32_t Dadodor_DernierPatient(void) { return g_patient; }
void Dadodor_OublieDerniers(void)
{
  g_choixPatient = g_patient = -1;
  g_choix = 0;
}

uint16_t Dadodor_NumeroJour(int32_t packed)
{
  if (packed <= 0) return 0;
  const int year = packed / 10000 + 1900, month = packed / 100 % 100, day = packed % 100;
  if (year < 1980 || month < 1 || month > 12 || day < 1) return 0;
  static const int kAvant[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int32_t n = JoursAvantAnnee(year) + kAvant[month - 1] + day - 1;
  if (month > 2 && year % 4 == 0) n++;
  return n > 0xFFFF ? 0 : (uint16_t)n;
}
