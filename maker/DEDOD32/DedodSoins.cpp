/* The rights tests at a date, the teeth of a care line, the practitioner's
 * department and the bridges outside the no-charge basket. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

#include "maker/refdata/RefData.h"

namespace {

// Decodes the teeth of a care line and answers the rights, department and bridge questions. A line
// names its teeth in four zone bytes and a 32-bit mask; Dedod_ListeDentsLigne merges the two, and
// Dedod_ListeDentsZonesLigne starts from that list and replaces it when the zones describe a span.
// The C2S, department and bridge-condition answers rest on the static values here, which give 0
// until a setter changes them.
int g_c2s = -1, g_conditionsBridge = -1;
char g_departement[4] = "";

/* Offsets of the 534-byte line copy. */
enum { L_ZONES = 16, L_FLAGS = 36, L_MASQUE = 95, L_LACTEES = 104 + 239 };
enum { KIND_MASK = 0x1C, KIND_BOUCHE = 0x08 };

/* The basket column of the CCAM table. */
enum { C_LABEL = 1, C_PANIER = 20 };

uint32_t Lit32(const unsigned char *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

/* Zone codes other than teeth: arches, sextants, quadrant marks. */
int IsZone(int n) { return (n >= 1 && n <= 8) || n == 10 || n == 20 || n == 30 || n == 40; }

/* The mask bit of a tooth number, -1 for another number. */
int BitDeDent(int n)
{
  int q = n / 10, p = n % 10;
  if (q < 1 || q > 8 || p < 1 || p > (q > 4 ? 5 : 8)) return -1;
  // Milk quadrants 5 to 8 fold onto 1 to 4, so 35 and 75 both give bit 20; the milk mask tells
  // them apart.
  return ((q - 1) % 4) * 8 + (p - 1);
}

}  // namespace

int IsPatientC2S(sclient, int32_t) { return g_c2s > 0 ? 1 : 0; }
void Dedod_SetDroitsPourTests(int c2s, int acs)
{
  g_c2s = c2s;
  Dedod_SetRightsTestsForTest(acs > 0 ? 1 : 0, 0, 0);
}

int Dedod_ListeDentsLigne(const void *ligne, int16_t *dents)
{
  if (!dents) return 0;
  memset(dents, 0, DEDOD_DENTS_MAX * sizeof(int16_t));
  if (!ligne) return 0;
  const unsigned char *l = (const unsigned char *)ligne;
  if ((l[L_FLAGS] & KIND_MASK) == KIND_BOUCHE) return 0;
  uint32_t masque = Lit32(l + L_MASQUE), lactees = Lit32(l + L_LACTEES);
  int n = 0;
  for (int i = 0; i < 4 && n < DEDOD_DENTS_MAX; i++) {
    int z = l[L_ZONES + i];
    if (IsZone(z)) { dents[n++] = (int16_t)z; continue; }
    int bit = BitDeDent(z);
    // A tooth whose bit is set in the mask is left to the loop below, which would otherwise list
    // it twice.
    if (bit >= 0 && !(masque & (1u << bit))) dents[n++] = (int16_t)z;
  }
  for (int bit = 0; bit < 32 && n < DEDOD_DENTS_MAX; bit++) {
    if (!(masque & (1u << bit))) continue;
    int q = bit / 8 + 1, p = bit % 8 + 1;
    int dent = q * 10 + p;
    // Adding 40 moves quadrants 1-4 to 5-8: bit 20 reads as 35, or 75 when its milk bit is set.
    if ((lactees & (1u << bit)) && p <= 5) dent += 40;
    dents[n++] = (int16_t)dent;
  }
  return n;
}

int Dedod_ListeDentsZonesLigne(const void *ligne, int16_t *dents)
{
  const int n = Dedod_ListeDentsLigne(ligne, dents);
  if (!ligne || !dents) return n;
  const unsigned char *l = (const unsigned char *)ligne;
  const int a = l[L_ZONES], b = l[L_ZONES + 2];
  // A span needs an empty mask and only the first and third zones filled; any other line keeps the
  // plain list.
  if ((l[L_FLAGS] & KIND_MASK) == KIND_BOUCHE || Lit32(l + L_MASQUE) || l[L_ZONES + 1] || l[L_ZONES + 3]) return n;
  const int ba = BitDeDent(a), bb = BitDeDent(b);
  if (ba < 0 || bb < 0) return n;
  int ra = Dedod_RangArcade(ba / 8 + 1, ba % 8 + 1), rb = Dedod_RangArcade(bb / 8 + 1, bb % 8 + 1);
  if (ra / 16 != rb / 16) return n;
  const uint32_t lactees = Lit32(l + L_LACTEES);
  const int pas = ra <= rb ? 1 : -1;
  memset(dents, 0, DEDOD_DENTS_MAX * sizeof(int16_t));
  int k = 0;
  for (int r = ra;; r += pas) {
    int q, t;
    Dedod_PlaceArcade(r, &q, &t);
    int dent = q * 10 + t;
    // The two ends keep the numbers written in the zones; only the teeth between them consult the
    // milk mask.
    if (r == ra) dent = a;
    else if (r == rb) dent = b;
    else if (t <= 5 && (lactees & (1u << ((q - 1) * 8 + t - 1)))) dent += 40;
    dents[k++] = (int16_t)dent;
    // Tested after the write, so equal ends give one tooth.
    if (r == rb) break;
  }
  return k;
}

int Dedod_DepartementPraticien(int, char *out)
{
  if (!out) return 0;
  // Copies all four bytes, terminator included: out needs room for four.
  memcpy(out, g_departement, sizeof g_departement);
  return g_departement[0] != 0;
}
void Dedod_SetDepartementPourTests(const char *departement)
{
  memset(g_departement, 0, sizeof g_departement);
  if (departement) strncpy(g_departement, departement, sizeof g_departement - 1);
}

int Is_BridgeHorsPanier(const char *code)
{
  if (!code) return 0;
  int row = Refdata_CcamIndex(code);
  if (row < 0) return 0;
  const char *label = Refdata_CcamCellule(row, C_LABEL), *panier = Refdata_CcamCellule(row, C_PANIER);
  if (!label || !strstr(label, "prothèse plurale")) return 0;
  // A row without basket text counts as outside the basket.
  return !panier || strncmp(panier, "100% santé", strlen("100% santé")) != 0;
}

int BridgeHorsPanier_ConditionsValid(const char *, const int16_t *)
{
  /* Unconfirmed: no condition was found in the reference data. */
  return g_conditionsBridge > 0 ? 1 : 0;
}
void Dedod_SetConditionsBridgePourTests(int valid) { g_conditionsBridge = valid; }
