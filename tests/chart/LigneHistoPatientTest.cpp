/* InitLigneHistoPatient: the current patient's block of CLIENTW2 pair 12
 * copied into the work line's detail at +309 (texts at 33 and 60 on the
 * prescriber's name and first name, code 87 on the kind), for the record
 * versions and block lengths it accepts; nothing without patient data. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "C/chart/EtatSchema.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"

namespace {

const int32_t PATIENT = 77;

class LigneHistoPatientTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ResetPatientsState();
    GetPatientsState()->client.numero = PATIENT;
  }
  void TearDown() override { ResetPatientsState(); }
  /* The record of `numero` in the buffer with a block of `longueur` bytes
   * (0: none), the record version `version`; the block reads 'a', 'b'... */
  static void Pose(int32_t numero, int version, int longueur)
  {
    PatientsState *s = GetPatientsState();
    ASSERT_EQ(1, GlobalBlockEnsure(&s->clients2, CLIENTW2_INITIAL + 200));
    memset(s->clients2.p, 0, s->clients2.size);
    CLIENTW2 *r = (CLIENTW2 *)s->clients2.p;
    r->numero = numero;
    Clients2Variable *h = Clients2Head(r);
    h->version = (int16_t)version;
    if (longueur) {
      h->pairs[C2_BLOC_121].offset = CLIENTW2_HEADER_END;
      h->pairs[C2_BLOC_121].length = (int16_t)longueur;
      char *b = (char *)r + CLIENTW2_HEADER_END;
      for (int i = 0; i < longueur && i < 200; i++) b[i] = (char)('a' + i % 26);
      memcpy(b + 33, "DUPONT", 6);
      memcpy(b + 60, "Jean", 4);
      b[87] = 'M';
    }
  }
};

}  // namespace

TEST_F(LigneHistoPatientTest, CopiesTheBlockAcceptedAndNothingElse)
{
  const struct {
    int32_t numero;   /* the record's patient; 0: no record loaded */
    int version, longueur;
    int copies;       /* bytes expected at +309 */
  } cas[] = {
      {0, 13, 121, 0},         /* no patient data */
      {PATIENT + 1, 13, 121, 0}, /* another patient's record */
      {PATIENT, 12, 121, 0},   /* a record before the block */
      {PATIENT, 13, 0, 0},     /* no block */
      {PATIENT, 13, 1, 1},
      {PATIENT, 13, 121, 121},
      {PATIENT, 14, 121, 121},
      {PATIENT, 13, 122, 0},   /* longer than the detail can take */
  };
  for (const auto &c : cas) {
    ResetPatientsState();
    GetPatientsState()->client.numero = PATIENT;
    if (c.numero) Pose(c.numero, c.version, c.longueur);
    LigneHisto l;
    memset(&l, 0xEE, sizeof l);
    InitLigneHistoPatient(&l);
    const uint8_t *d = (const uint8_t *)&l.soin2;
    int copies = 0;
    while (copies < 121 && d[309 + copies] != 0xEE) copies++;
    EXPECT_EQ(c.copies, copies) << &c - cas;
    for (size_t i = 0; i < 309; i++) ASSERT_EQ(0xEE, d[i]) << "before the block: " << i << ", case " << &c - cas;
    const uint8_t *tout = (const uint8_t *)&l;
    for (size_t i = 0; i < offsetof(LigneHisto, soin2); i++) ASSERT_EQ(0xEE, tout[i]) << "the line itself: " << i;
    for (size_t i = offsetof(LigneHisto, soin2) + sizeof(soinW2); i < sizeof l; i++) ASSERT_EQ(0xEE, tout[i]) << i;
    if (c.copies == 121) {
      EXPECT_EQ(0, memcmp(l.soin2.nomPrescripteur, "DUPONT", 6));
      EXPECT_EQ(0, memcmp(l.soin2.prenomPrescripteur, "Jean", 4));
      EXPECT_EQ('M', l.soin2.typePrescripteur);
    } else if (c.copies == 1) {
      EXPECT_EQ('a', d[309]);
    }
  }
}
