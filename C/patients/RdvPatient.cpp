/* The appointment slots of the patient record: the cleaning rule and the
 * slot a new appointment takes. */
#include "C/patients/RdvPatient.h"

#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"

bool HeureBcdValide(uint16_t heure)
{
  const int mu = heure & 0xF, md = (heure >> 4) & 0xF, hu = (heure >> 8) & 0xF, hd = (heure >> 12) & 0xF;
  if (mu > 9 || md > 5 || hu > 9 || hd > 2) return false;
  return md * 10 + mu <= 59 && hd * 10 + hu <= 23;
}

bool RdvSlotValide(const CLIENTW *c, int i, uint16_t aujourdhui, int nbCabinets)
{
  const int code = c->rdvCabinet[i];
  if (code == 0 || code > nbCabinets || code < -nbCabinets) return false;
  if (!HeureBcdValide(c->rdvHeure[i])) return false;
  return (int)c->rdvJour[i] <= (int)aujourdhui + RDV_JOURS_MAX;
}

int NettoieRdvPatient(CLIENTW *c, uint16_t aujourdhui, int nbCabinets)
{
  int n = 0;
  for (int i = 0; i < RDV_SLOTS; i++) {
    if (RdvSlotValide(c, i, aujourdhui, nbCabinets)) continue;
    if (c->rdvJour[i] || c->rdvHeure[i] || c->rdvCabinet[i]) n++;
    c->rdvJour[i] = 0;
    c->rdvHeure[i] = 0;
    c->rdvCabinet[i] = 0;
  }
  return n;
}

uint16_t JourAujourdhui(void) { return Dadodor_NumeroJour(TodayPacked()); }

int VerifieRdvPatient(void)
{
  const int32_t numero = NumPatientCourant();
  if (numero <= 0 || LoadPatientCourant(numero) <= 0) return 0;
  CLIENTW *c = ClientCourant();
  if (EstPatientArchive(c)) return 0;
  NettoieRdvPatient(c, JourAujourdhui(), GetFrameState()->cabinets.nbCabinets);
  return 1;
}

namespace {
/* The slot among those `garde` keeps whose key is the smallest (plus) or
 * largest (moins); ties keep the lowest slot. -1 when none is kept. */
template <typename Garde, typename Cle>
int MeilleurSlot(const CLIENTW *c, Garde garde, Cle cle, bool plusPetit)
{
  int choisi = -1;
  for (int i = 0; i < RDV_SLOTS; i++) {
    if (!garde(c, i)) continue;
    if (choisi < 0 || (plusPetit ? cle(c, i) < cle(c, choisi) : cle(c, i) > cle(c, choisi))) choisi = i;
  }
  return choisi;
}
}  // namespace

int ChoisitSlotRdv(const CLIENTW *c, uint16_t jour, uint16_t heure, uint16_t aujourdhui)
{
  auto parJour = [](const CLIENTW *r, int i) { return (int)r->rdvJour[i]; };
  auto parHeure = [](const CLIENTW *r, int i) { return (int)r->rdvHeure[i]; };
  for (int i = 0; i < RDV_SLOTS; i++)
    if (c->rdvJour[i] == 0) return i;
  int s = MeilleurSlot(c, [&](const CLIENTW *r, int i) { return r->rdvJour[i] < aujourdhui; }, parJour, true);
  if (s < 0)
    s = MeilleurSlot(
        c, [&](const CLIENTW *r, int i) { return r->rdvJour[i] == aujourdhui && r->rdvHeure[i] < 0x0600; },
        parHeure, true);
  if (s < 0) s = MeilleurSlot(c, [&](const CLIENTW *r, int i) { return r->rdvJour[i] > jour; }, parJour, false);
  if (s < 0)
    s = MeilleurSlot(c, [&](const CLIENTW *r, int i) { return r->rdvJour[i] == jour && r->rdvHeure[i] > heure; },
                     parHeure, false);
  return s;
}
