/* The rules that walk the chart's line sets: letters once a day, the bridge
 * mark of a day, the scaling limit. */
#include "C/care/ReglesFacturation.h"

#include <string.h>

#include "C/chart/ChartServices.h"
#include "C/chart/LettresCles.h"
#include "C/frame/Dates.h"
#include "C/frame/MsgBox.h"
#include "res/CareIds.h"
#include "maker/QXTYPE32/QXTYPE32.h"

namespace {

/* The scaling limit: two visits in six months, 600 in the date library's
 * month difference (100 a calendar month). */
const int32_t kSixMois = 600;

/* The key letters of a line as a terminated text. */
void Lettres(const LigneHisto &l, char out[6])
{
  memcpy(out, l.soin.lettreCle, 5);
  out[5] = 0;
}

/* Calls `f` on each line of the set; stops when it answers 0. */
template <class F> void PourChaqueLigne(int ensemble, F f)
{
  int n = NbLignesHistoSchema(ensemble);
  LigneHisto l;
  for (int i = 0; i < n; i++) {
    if (!LitLigneHistoSchema(ensemble, i, &l)) continue;
    if (!f(l)) break;
  }
}

int EnsembleDuPlan(int plan) { return plan ? LIGNES_PLAN : LIGNES_REALISEES; }

}  // namespace

int ExisteActeCleNGAPALaDate(int32_t date, int plan)
{
  if (!ChargeBufferHistoSchema()) return 0;
  int trouve = 0;
  PourChaqueLigne(EnsembleDuPlan(plan), [&](const LigneHisto &l) {
    char lettres[6];
    Lettres(l, lettres);
    if (l.soin.date == date && IsLettreCleK_SF_AM(lettres)) trouve = 1;
    return !trouve;
  });
  return trouve;
}

int ExisteActeKFAKFBALaDate(int32_t date)
{
  if (!ChargeBufferHistoSchema()) return 0;
  int trouve = 0;
  PourChaqueLigne(LIGNES_REALISEES, [&](const LigneHisto &l) {
    char lettres[6];
    Lettres(l, lettres);
    if (!(l.soin.flags & 0x80) && l.soin.date == date && IsLettreCleKFAouKFB(lettres)) trouve = 1;
    return !trouve;
  });
  if (trouve) MessageIdAvecTitre(GetFocus(), IDS_KFA_KFB_DEJA_SAISI, MB_OK | MB_ICONINFORMATION);
  return trouve;
}

int GetIndicateurBridgeHisto(int32_t date, int plan, char *marque)
{
  char garde = 0;
  if (marque) *marque = 0;
  if (!ChargeBufferHistoSchema()) return 0;
  int trouve = 0, conflit = 0;
  PourChaqueLigne(EnsembleDuPlan(plan), [&](const LigneHisto &l) {
    if (!(l.soin2.flags & SOIN2_FLAG_CCAM) || l.soin.date != date) return 1;
    char code[8] = {0};
    memcpy(code, l.soin2.codeCCAM, 7);
    if (GetClasseCodeProthese(code) != 1) return 1;
    char m = l.soin2.bridge;
    if (!trouve) {
      garde = m;
      trouve = 1;
      return 1;
    }
    if ((m == 'O') != (garde == 'O')) {
      conflit = 1;
      return 0;
    }
    return 1;
  });
  if (marque) *marque = garde;
  return trouve && !conflit;
}

int CompteDetartragesHisto(void)
{
  const int32_t today = TodayPacked();
  if (!ChargeBufferHistoSchema()) return 0;
  int n = 0;
  PourChaqueLigne(LIGNES_REALISEES, [&](const LigneHisto &l) {
    char kind = l.soin.type;
    if (kind == 'A' || kind == 'P' || kind == 'S' || kind == SOIN_TYPE_INITIAL) return 1;
    if (l.soin.flags & 0x80) return 1;
    if (_strnicmp(l.soin2.codeCCAM, "HBJD001", 7) != 0) return 1;
    if (DateDansLesSixMois(today, l.soin.date)) n++;
    return 1;
  });
  return n;
}

int DateDansLesSixMois(int32_t reference, int32_t date)
{
  if (date <= 0 || date > reference) return 0;
  return Qxtype_DateDifferenceMois(reference, date) < kSixMois;
}
