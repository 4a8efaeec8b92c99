/* Night and Sunday surcharges of NGAP acts. */
#include "C/care/ReglesFacturation.h"

#include <ctype.h>
#include <string.h>

#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/CareIds.h"

namespace {

/* Acts of 15.00 and more are surcharged in proportion to their value. */
const int32_t kCoefProportionnel = 1500;
const char *const kLettresQualifiees[] = {"K", "KA", "KC", "KE", "Z", "ZN", "D", "DC", "SC", "SF", "SPM"};

/* A value of CODESECU.DAT in the currency of the period: in the euro period
 * a franc value becomes euros; before it a euro value becomes francs. */
int32_t DansLaDevise(int32_t valeur, int euro)
{
  if (ConversionEuroActive()) return euro ? valeur : ConvertitFrancsEnEuros(valeur);
  if (!euro) return valeur;
  return (int32_t)(valeur * 6.55957 + (valeur >= 0 ? 0.5 : -0.5));
}

/* The value of key letters at the date, 1 when CODESECU.DAT holds them. */
int ValeurLettres(const char *lettres, int32_t date, int32_t *valeur)
{
  *valeur = 0;
  if (!lettres || !*lettres || !ReadCodeSS(lettres)) return 0;
  int euro = 0;
  int32_t v = Dadodor_ValeurLettreCle(date, GetCodeSSRecord(), &euro);
  *valeur = DansLaDevise(v, euro);
  return 1;
}

/* Letters of a string of the resource library (up to 3 characters). */
void LettresRes(UINT id, char out[4])
{
  char buffer[16];
  LoadResString(id, buffer, sizeof buffer);
  memcpy(out, buffer, 3);
  out[3] = 0;
}

int Qualifiees(const char *lettres)
{
  for (const char *q : kLettresQualifiees)
    if (strcmp(lettres, q) == 0) return 1;
  return 0;
}

}  // namespace

void CalculMajorationsNuitDimanche(int32_t date, int32_t coef, const char *lettres, int32_t *nuit,
                                   int32_t *dimanche)
{
  char lettresNuit[4], lettresDimanche[4];
  LettresRes(IDS_LETTRES_MAJORATION_NUIT, lettresNuit);
  LettresRes(IDS_LETTRES_MAJORATION_DIMANCHE, lettresDimanche);
  int32_t a = 0, b = 0;
  ValeurLettres(lettresNuit, date, &a);
  ValeurLettres(lettresDimanche, date, &b);

  /* The act's letters: 5 characters, trimmed, upper-case. */
  char acte[6] = {0};
  if (lettres) strncpy(acte, lettres, 5);
  size_t n = strlen(acte);
  while (n && acte[n - 1] == ' ') acte[--n] = 0;
  char *debut = acte;
  while (*debut == ' ') debut++;
  for (char *p = debut; *p; p++) *p = (char)toupper((unsigned char)*p);

  int32_t montantNuit = a, montantDimanche = b;
  if (Qualifiees(debut) && coef >= kCoefProportionnel) {
    int32_t d = 0;
    montantNuit = montantDimanche = 0;
    if (ValeurLettres(debut, date, &d)) {
      const int32_t l = (int32_t)(((int64_t)coef * d + 50) / 1000);
      montantNuit = a;
      if (a < l) montantNuit = l < 15 * d ? l : 15 * d;
      montantDimanche = b;
      const int32_t m = l < 8 * d ? l : 8 * d;
      if (b < l && m >= b) montantDimanche = m;
    }
  }
  if (nuit) *nuit = montantNuit;
  if (dimanche) *dimanche = montantDimanche;
}

int Add_MajorationNuit(soinW *ligne, LigneHisto *histo)
{
  if (!ligne || !histo) return 0;
  const soinW2 &d = histo->soin2;
  if ((d.flags & SOIN2_FLAG_CCAM) && d.codeCCAM[0]) return 0;
  if (!(d.flags & (SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE))) return 0;
  char lettres[6] = {0};
  memcpy(lettres, ligne->lettreCle, 5);
  int32_t nuit = 0, dimanche = 0;
  CalculMajorationsNuitDimanche(ligne->date, ligne->coef, lettres, &nuit, &dimanche);
  int32_t *colonne = ligne->colonne == 'A' ? &ligne->montantA : ligne->colonne == 'C' ? &ligne->montantC : &ligne->montantS;
  if (d.flags & SOIN2_FLAG_NUIT) {
    *colonne += nuit;
    LOG(INFO) << "Add_MajorationNuit : majoration nuit";
  } else {
    *colonne += dimanche;
    LOG(INFO) << "Add_MajorationNuit : majoration dimanche";
  }
  return 1;
}
