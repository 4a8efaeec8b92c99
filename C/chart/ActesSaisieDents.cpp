/* The teeth on which the chosen act's CCAM code is allowed, marked on both
 * chart schemas. */
#include "C/chart/ActesSaisie.h"

#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeLookups.h"

namespace {

/* Codes whose teeth are not marked when the act asks the arch or has no tooth. */
const char *const kCodesSansDents[] = {"HBLD030", "HBLD031", "HBLD032", "HBLD047", "HBLD118",
                                       "HBLD217", "HBLD035", "HBLD046", "HBLD048", "HBLD171",
                                       "HBLD199", "LBLD001", "LBLD003", "LBLD006", "LBLD007"};

// The two bits belong to different fields: ACTE_SANS_DENT is tested in flagsDessin,
// DESCRIPTEUR_ARCADE in styleMot, below the faces bits.
enum { ACTE_SANS_DENT = 0x08, DESCRIPTEUR_ARCADE = 0x0001 };

}  // namespace

int IsCodeSansDentsMarquees(const char *code)
{
  // Compares 7 characters, so the code needs no terminator.
  for (const char *c : kCodesSansDents)
    if (!strncmp(code, c, 7)) return 1;
  return 0;
}

uint32_t PositionsDentsAutorisees(const NactePara *a, const uint16_t *dents, int nb, uint32_t lactees)
{
  if (nb <= 0) return 0;
  char code[8];
  memcpy(code, a->codeCCAM, 7);
  code[7] = 0;
  if (((a->styleMot & DESCRIPTEUR_ARCADE) || (a->flagsDessin & ACTE_SANS_DENT)) && IsCodeSansDentsMarquees(code))
    return 0;
  uint32_t masque = 0;
  for (int i = 0; i < nb; i++) {
    const int n = dents[i];
    int q, t, lactee;
    if (n >= 11 && n <= 48) {
      // Number 11 gives q 0, t 0, bit 0; 48 gives q 3, t 7, bit 31. In the deciduous branch 85
      // gives q 3, t 4, bit 28.
      q = n / 10 - 1;
      t = n % 10 - 1;
      lactee = 0;
    } else if (n >= 51) {
      q = n / 10 - 5;
      t = n % 10 - 1;
      lactee = 1;
    } else {
      continue;
    }
    // Must precede the shift: a number such as 20 gives t = -1.
    if (!PositionValide(q, t)) continue;
    const uint32_t bit = 1u << (8 * q + t);
    // Numbers 11 and 51 share bit 0. The chart's dentition at that position decides: 51 marks it
    // when the bit is set in lactees, 11 when it is clear.
    if (((lactees & bit) != 0) == lactee) masque |= bit;
  }
  return masque;
}

void EffaceDentsAutorisees(void)
{
  if (HWND s = GetSchemaPrincipal()) QschmEffacePermises(s);
  if (HWND s = GetSchemaDouble()) QschmEffacePermises(s);
}

void MarqueDentsAutorisees(HWND pane, NactePara acte)
{
  // Clearing comes first, so an act that is refused just below leaves no marks of the previous
  // one.
  EffaceDentsAutorisees();
  if (!IsCodeCCAMActePConnu(pane, acte) || IsActeGroupe(&acte)) return;
  char code[8];
  memcpy(code, acte.codeCCAM, 7);
  code[7] = 0;
  uint16_t dents[DENTS_CCAM_MAX];
  int nb = 0;
  GetDentsActeCCAM(code, GetDateActeCourant(), dents, DENTS_CCAM_MAX, &nb);
  const uint32_t masque = PositionsDentsAutorisees(&acte, dents, nb, GetMasqueDentsLactees());
  HWND schemas[2] = {GetSchemaPrincipal(), GetSchemaDouble()};
  // Undoes the bit numbering: p = 28 is quadrant index 3, tooth index 4.
  for (int p = 0; p < 32; p++) {
    if (!(masque & (1u << p))) continue;
    for (HWND s : schemas)
      if (s) QschmMarquePermise(s, p / 8, p % 8);
  }
}
