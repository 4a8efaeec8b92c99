/* The quote refund settings: read from section "Devis" of the practice (or
 * the patient record when "ParPatient" is set), saved back there, and the
 * one table that turns RembMut into the computation's modes. */
#include <stdio.h>
#include <string.h>

#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/QuotesServices.h"
#include "maker/ZERUDA32/ZERUDA32.h"

// Loads three refund settings into the shared quote state and writes them back, either to the
// practice's profile section or to two bytes of the current patient record, as parPatient decides.
// ReadParamsDevis calls EcritParamsDevis itself when it took the values from another form of
// storage, so that they are saved in the form it looks for first. ModesRemboursement changes no
// state.
static const char SECTION[] = "Devis";
enum { OCTET_PARAMS = 965, OCTET_MARQUE = 966 };

// A rembMut outside 0 to 6 gives modeMut 2; the three bits kept in the patient record can hold 7.
// A rembMut of 2 forces modeSecu to 0 whatever rembSecu says. With rembMut 3 and rembSecu 0,
// modeMut is 4 and modeSecu 2.
void ModesRemboursement(const ParamsDevis *p, int *modeSecu, int *modeMut)
{
  static const int mutuelle[7] = {2, 3, 0, 4, 4, 5, 0};
  *modeMut = p->rembMut >= 0 && p->rembMut <= 6 ? mutuelle[p->rembMut] : 2;
  *modeSecu = p->rembMut == 2 ? 0 : p->rembSecu ? 1 : 2;
}

static int LitCabinet(const char *key, const char *def, int *present)
{
  char buf[32] = "";
  *present = Zeruda_ReadPracticeProfile(SECTION, key, def, buf, sizeof buf, CabinetCourant());
  return ProfileTextToInt(buf);
}

void ReadParamsDevis(void)
{
  ParamsDevis *p = &GetEtatDevis()->params;
  int present;
  p->parPatient = LitCabinet("ParPatient", "0", &present);
  const uint8_t *c = (const uint8_t *)ClientCourant();
  // Bit 1 holds rembSecu, bits 3 to 5 rembMut and bit 7 plafondTotal: 0x9A reads as 1, 3 and 1.
  if (p->parPatient && c[OCTET_MARQUE] == 'U') {
    p->rembMut = (int16_t)((c[OCTET_PARAMS] >> 3) & 7);
    p->rembSecu = (int16_t)((c[OCTET_PARAMS] >> 1) & 1);
    p->plafondTotal = (c[OCTET_PARAMS] >> 7) & 1;
    return;
  }
  if (p->parPatient && c[OCTET_MARQUE] == 0xAA && (c[OCTET_PARAMS] & 7) == 7) {
    p->plafondTotal = (c[OCTET_PARAMS] >> 7) & 1;
    p->rembMut = (int16_t)((c[OCTET_PARAMS] >> 3) & 7);
    EcritParamsDevis();
    return;
  }
  p->rembSecu = (int16_t)LitCabinet("RembSecu", "0", &present);
  p->rembMut = (int16_t)LitCabinet("RembMut", "3", &present);
  p->plafondTotal = LitCabinet("PlafondTotal", "0", &present);
  // When both are zero the other profile is tried, and a non-zero result is saved wherever
  // parPatient points.
  if (p->rembMut == 0 && p->plafondTotal == 0) {
    p->rembMut = (int16_t)ReadProfileInt(SECTION, "RembMut");
    p->plafondTotal = ReadProfileInt(SECTION, "PlafondTotal");
    if (p->rembMut || p->plafondTotal) EcritParamsDevis();
  }
}

int EcritParamsDevis(void)
{
  const ParamsDevis *p = &GetEtatDevis()->params;
  if (!p->parPatient) {
    char t[2] = {0, 0};
    int16_t cab = CabinetCourant();
    t[0] = (char)('0' + p->rembSecu);
    int ok = Zeruda_WritePracticeProfile(SECTION, "RembSecu", t, cab);
    t[0] = (char)('0' + p->rembMut);
    ok &= Zeruda_WritePracticeProfile(SECTION, "RembMut", t, cab);
    ok &= Zeruda_WritePracticeProfile(SECTION, "PlafondTotal", p->plafondTotal ? "1" : "0", cab);
    return ok;
  }
  if (!OpenClientFile()) return 0;
  int ok = LockClientRecord();
  if (ok) {
    uint8_t *c = (uint8_t *)ClientCourant();
    c[OCTET_MARQUE] = 'U';
    // Bits 2 and 6 keep their old values; bit 0 ends up clear.
    uint8_t b = (uint8_t)(c[OCTET_PARAMS] & ~(0x01 | 0x02 | 0x38 | 0x80));
    b |= (uint8_t)((p->rembSecu ? 1 : 0) << 1 | (p->rembMut & 7) << 3 | (p->plafondTotal ? 1 : 0) << 7);
    c[OCTET_PARAMS] = b;
    ok = UpdateClientRecord() == 0;
  }
  CloseClientFile();
  if (!ok) LOG(WARNING) << "EcritParamsDevis : the patient record was not written";
  return ok;
}
