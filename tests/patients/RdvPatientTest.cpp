/* The patient's appointment slots: the cleaning rule and the slot a new
 * appointment takes. */
#include <gtest/gtest.h>

#include "C/frame/FrameState.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/RdvPatient.h"
#include "tests/patients/PatientFixtures.h"

namespace {

const uint16_t kAujourdhui = 16000;

CLIENTW UnSlot(uint16_t jour, uint16_t heure, int8_t code)
{
  CLIENTW c;
  memset(&c, 0, sizeof c);
  c.rdvJour[0] = jour;
  c.rdvHeure[0] = heure;
  c.rdvCabinet[0] = code;
  return c;
}

TEST(RdvPatient, NettoieSlotsParRegle)
{
  const int n = 3;
  struct Cas {
    uint16_t jour, heure;
    int8_t code;
    bool garde;
  } kCases[] = {
      {kAujourdhui + 1, 0x0930, 0, false},      /* practice code 0 */
      {kAujourdhui + 1, 0x0930, n + 1, false},  /* above the number of practices */
      {kAujourdhui + 1, 0x0930, -(n + 1), false},
      {kAujourdhui + 1, 0x0930, -n, true},      /* missed, in practice n */
      {kAujourdhui + 1, 0x0930, n, true},
      {kAujourdhui + 1, 0x2460, 1, false},      /* 24:60 */
      {kAujourdhui + 1, 0x2500, 1, false},      /* 25:00 */
      {kAujourdhui + 1, 0x1260, 1, false},      /* 12:60 */
      {kAujourdhui + 1, 0x123A, 1, false},      /* a minute digit above 9 */
      {kAujourdhui + 1, 0x2359, 1, true},
      {kAujourdhui + 3650, 0x0800, 1, true},
      {kAujourdhui + 3651, 0x0800, 1, false},
      {kAujourdhui - 400, 0x0800, 1, true},     /* past appointments stay */
  };
  for (const Cas &k : kCases) {
    CLIENTW c = UnSlot(k.jour, k.heure, k.code);
    EXPECT_EQ(k.garde ? 0 : 1, NettoieRdvPatient(&c, kAujourdhui, n)) << k.jour << " " << k.heure << " " << (int)k.code;
    EXPECT_EQ(k.garde ? k.jour : 0, c.rdvJour[0]);
    EXPECT_EQ(k.garde ? k.heure : 0, c.rdvHeure[0]);
    EXPECT_EQ(k.garde ? k.code : 0, c.rdvCabinet[0]);
  }
}

class VerifieRdvTest : public PatientFilesTest {};

/* The cleaning of the current patient changes the record in memory only. */
TEST_F(VerifieRdvTest, FichierInchange)
{
  GetFrameState()->cabinets.nbCabinets = 2;
  CLIENTW c = MakeClient(7, "DURAND", "Paul");
  const uint16_t jour = JourAujourdhui();
  c.rdvJour[0] = jour + 3651, c.rdvHeure[0] = 0x0900, c.rdvCabinet[0] = 1;
  c.rdvJour[1] = jour + 10, c.rdvHeure[1] = 0x1000, c.rdvCabinet[1] = 2;
  c.rdvJour[2] = jour + 10, c.rdvHeure[2] = 0x1000, c.rdvCabinet[2] = 3;
  Insert(c);
  ASSERT_EQ(7, LoadPatientCourant(7));
  EXPECT_EQ(1, VerifieRdvPatient());
  EXPECT_EQ(0, ClientCourant()->rdvJour[0]);
  EXPECT_EQ(jour + 10, ClientCourant()->rdvJour[1]);
  EXPECT_EQ(0, ClientCourant()->rdvCabinet[2]);
  CLIENTW stocke;
  ASSERT_EQ(1, ReadStored(7, &stocke));
  EXPECT_TRUE(SameBytes(&c, &stocke, sizeof c));
}

TEST(RdvPatient, ChoisitSlot)
{
  const uint16_t t = kAujourdhui;
  auto plein = [&](uint16_t base) {
    CLIENTW c;
    memset(&c, 0, sizeof c);
    for (int i = 0; i < RDV_SLOTS; i++) c.rdvJour[i] = base + i, c.rdvHeure[i] = 0x1000, c.rdvCabinet[i] = 1;
    return c;
  };
  struct Cas {
    const char *quoi;
    void (*prepare)(CLIENTW *c, uint16_t t);
    uint16_t jour, heure;
    int attendu;
  } kCases[] = {
      {"free slot", [](CLIENTW *c, uint16_t) { c->rdvJour[4] = 0; }, t + 100, 0x0900, 4},
      {"oldest past", [](CLIENTW *c, uint16_t t) { c->rdvJour[6] = t - 5, c->rdvJour[2] = t - 9; }, t + 100, 0x0900, 2},
      {"today before 06:00",
       [](CLIENTW *c, uint16_t t) {
         c->rdvJour[3] = t, c->rdvHeure[3] = 0x0545;
         c->rdvJour[5] = t, c->rdvHeure[5] = 0x0500;
         c->rdvJour[7] = t, c->rdvHeure[7] = 0x0700;
       },
       t + 100, 0x0900, 5},
      {"latest after the new day", [](CLIENTW *, uint16_t) {}, t + 1, 0x0900, 9},
      {"same day later",
       [](CLIENTW *c, uint16_t t) {
         for (int i = 0; i < RDV_SLOTS; i++) c->rdvJour[i] = t + 20;
         c->rdvHeure[8] = 0x1500;
         c->rdvHeure[1] = 0x1400;
       },
       t + 20, 0x1100, 8},
      {"nothing to take (8769)", [](CLIENTW *, uint16_t) {}, t + 50, 0x0900, -1},
      {"ties: lowest",
       [](CLIENTW *c, uint16_t t) {
         for (int i = 0; i < RDV_SLOTS; i++) c->rdvJour[i] = t + 30;
       },
       t + 2, 0x0900, 0},
  };
  for (const Cas &k : kCases) {
    CLIENTW c = plein(t + 1);
    k.prepare(&c, t);
    EXPECT_EQ(k.attendu, ChoisitSlotRdv(&c, k.jour, k.heure, t)) << k.quoi;
  }
}

}  // namespace
