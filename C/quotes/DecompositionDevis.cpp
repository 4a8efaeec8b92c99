/* The cost breakdown of an act for the regulatory printed quote: from the
 * practice's structure and fabrication rates, the fee and the device price,
 * the figures of the act's cost record. The arithmetic is single-precision
 * and truncated toward zero, as the printed quote's figures always were. */
#include "C/quotes/SaisieDevis.h"

#include "C/acts/ActsLaterDevis.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/quotes/DecompositionDevis.h"

namespace {
int g_seam = 0;
TauxChargesDevis g_taux;

TauxChargesDevis LitTaux(void)
{
  if (g_seam) return g_taux;
  TauxChargesDevis t;
  t.selActif = ReadTauxChargeSELActif(NULL);
  t.structure = t.selActif ? ReadTauxChargeStructureSEL(NULL, "TauxChargeSEL_Resultat", 0)
                           : ReadTauxChargeStructure(NULL, "TauxChargeResultat", 0);
  t.fabrication = ReadTauxChargeFabrication(NULL, "TauxChargeFabrication_Resultat", 0);
  return t;
}

/* Truncation toward zero of a single-precision value (kept in memory as a
 * float so that the 32-bit build's wider registers do not change it). */
int32_t Tronque(float v)
{
  volatile float f = v;
  return (int32_t)f;
}
}  // namespace

void SetTauxChargesDevisPourTests(const TauxChargesDevis *taux)
{
  g_seam = taux != NULL;
  if (taux) g_taux = *taux;
}

void CalculDecompositionDevis2020(int32_t honoraire, int32_t prixDispositif, int32_t montantFabrication, int enfant)
{
  ActeParact2Rec *c = GetActeParact2();
  const TauxChargesDevis t = LitTaux();
  const int32_t r = t.structure, f = t.fabrication;
  c->tauxStructure = r;
  c->tauxFabrication = f;
  int32_t g;
  if (c->suitTaux == 'O') {
    g = f - r + 10000;
    volatile float produit = (float)f * (float)honoraire;
    montantFabrication = Tronque(produit / 10000.0f);
  } else {
    g = 10000 - r;
  }
  int32_t *v = c->ventilation; /* +16 X, +20 Y, +24, +28, +32, +36, +40 */
  if (g != 0) {
    volatile float quotient = (float)montantFabrication / (float)g;
    v[0] = Tronque(quotient * 10000.0f);
  }
  const int32_t x = v[0];
  volatile float part = (float)g / 10000.0f;
  const int32_t y = Tronque(part * (float)honoraire) - montantFabrication;
  v[1] = y;
  if (prixDispositif == 0) prixDispositif = Datas55AtDateActe(GetNactePara(), enfant, 0, NULL);
  v[2] = prixDispositif + y - honoraire;
  v[3] = honoraire - y - x;
  v[4] = honoraire - y - x;
  v[5] = honoraire;
  v[6] = prixDispositif;
}
