/* The current patient as the frame and the act rules see it once the patient
 * records are installed: display names from the index entry only when it
 * pairs with the record, and the birth date for the child rules. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"

namespace {

// Fills the current patient record and its index entry with deliberately different texts, then
// reads them back through the frame's patient link, the display-name functions and the child rule.
// The two records count as a pair while both number and appariement agree, so a test breaks the
// pair by changing one of these and sees which record the names come from. Text fields are padded
// with spaces and carry no terminator. The records and the test clock are shared state, so each
// fixture test starts from a reset and ends with one.
void Field(char *dst, size_t width, const char *text)
{
  memset(dst, ' ', width);
  memcpy(dst, text, strlen(text));
}

class FrameLink : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ResetPatientsState();
    InstallPatientsInFrame();
    CLIENTW *c = ClientCourant();
    // Number 7 and appariement 5 are repeated in the index entry below, which is what pairs the
    // two. The texts differ on purpose, so a name shows which record supplied it.
    c->numero = 7;
    c->appariement = 5;
    Field(c->civilite, sizeof c->civilite, "M.");
    Field(c->nom, sizeof c->nom, "Dupont");
    Field(c->prenom, sizeof c->prenom, "jean");
    Field(c->payeurCivilite, sizeof c->payeurCivilite, "Mme");
    Field(c->payeurNom, sizeof c->payeurNom, "Dupont");
    Field(c->payeurPrenom, sizeof c->payeurPrenom, "marie");
    tag_clie3Indx *ix = IndexCourant();
    ix->numero = 7;
    ix->appariement = 5;
    Field(ix->civilite, sizeof ix->civilite, "Monsieur");
    Field(ix->nom, sizeof ix->nom, "DUPONT-DURAND");
    Field(ix->prenom, sizeof ix->prenom, "JEAN PIERRE");
    Field(ix->payeurCivilite, sizeof ix->payeurCivilite, "Madame");
    Field(ix->payeurNom, sizeof ix->payeurNom, "DUPONT-DURAND");
    Field(ix->payeurPrenom, sizeof ix->payeurPrenom, "MARIE");
  }
  void TearDown() override
  {
    ResetPatientsState();
    ResetClock();
  }
};

std::string Nom(void (*fn)(char *))
{
  char out[256];
  fn(out);
  return out;
}

TEST_F(FrameLink, TheModuleSeesTheCurrentPatientAndItsRecordInTheAggregate)
{
  const ImpModulePatientLink *source = GetImpModuleState()->patient;
  ASSERT_TRUE(source != NULL) << "installed with the patient records";
  EXPECT_EQ(7, source->numero());
  sclient agregat;
  // Filled with a non-zero byte first, so the zeros checked below must have been written by the
  // call.
  memset(&agregat, 0xAA, sizeof agregat);
  ASSERT_EQ(1, source->aggregate(&agregat));
  EXPECT_EQ(0, memcmp(agregat.client, ClientCourant(), sizeof(CLIENTW))) << "the record heads the aggregate";
  const uint8_t zeros[SCLIENT_CLIENTW2_SIZE] = {0};
  EXPECT_EQ(0, memcmp(agregat.clients2, zeros, sizeof zeros)) << "no extension record read: zeros";

  ClientCourant()->numero = 0;
  EXPECT_EQ(0, source->numero());
  EXPECT_EQ(0, source->aggregate(&agregat)) << "no current patient";
  EXPECT_EQ(0, memcmp(agregat.client, zeros, sizeof zeros)) << "and the aggregate is cleared";
}

}  // namespace

TEST_F(FrameLink, NamesComeFromThePairedIndexEntryElseFromTheRecord)
{
  EXPECT_EQ("Monsieur DUPONT-DURAND JEAN PIERRE", Nom(GetNomPatientCourant));
  EXPECT_EQ("Madame DUPONT-DURAND MARIE", Nom(GetNomPayeurCourant));

  // The number still agrees (7 and 7) but the appariement is now 6 against 5, so a matching number
  // alone must not be enough to use the entry.
  IndexCourant()->appariement = 6;  // the entry belongs to another state of the record
  EXPECT_EQ("M. Dupont jean", Nom(GetNomPatientCourant));
  EXPECT_EQ("Mme Dupont marie", Nom(GetNomPayeurCourant));

  ClientCourant()->numero = 0;  // no current patient
  EXPECT_EQ("", Nom(GetNomPatientCourant));
}

TEST(DedodNomAffichage, TrimsEachFieldAndJoinsTheNonEmptyOnes)
{
  struct {
    const char *civ, *nom, *prenom, *expected;
  } cases[] = {
      {"M. ", "  Martin   ", "Paul ", "M. Martin Paul"},
      {"   ", "Martin", "", "Martin"},
      {"", "", "Paul", "Paul"},
      {"", "", "", ""},
  };
  // The buffers are filled with spaces and the text is copied without its terminator, so the
  // widths passed are the only bound. "M. " fills all 3 bytes of civ.
  for (auto &k : cases) {
    char civ[3], nom[20], prenom[20], out[256];
    memset(civ, ' ', sizeof civ);
    memset(nom, ' ', sizeof nom);
    memset(prenom, ' ', sizeof prenom);
    memcpy(civ, k.civ, strlen(k.civ));
    memcpy(nom, k.nom, strlen(k.nom));
    memcpy(prenom, k.prenom, strlen(k.prenom));
    Dedod_NomAffichage(civ, 3, nom, 20, prenom, 20, out);
    EXPECT_STREQ(k.expected, out) << k.nom;
  }
  // 300 characters without a terminator go into a 256-byte output: 255 are kept, the last byte is
  // the terminator, and "Paul" no longer fits.
  char longNom[300];
  memset(longNom, 'X', sizeof longNom);
  char out[256];
  Dedod_NomAffichage("", 0, longNom, sizeof longNom, "Paul", 4, out);
  EXPECT_EQ(255u, strlen(out));
}

TEST_F(FrameLink, TheBirthDateDecidesTheChildRule)
{
  SYSTEMTIME now = {};
  now.wYear = 2026;
  now.wMonth = 12;
  now.wDay = 16;
  SetTestClock(&now, 1000);
  // The date is (year - 1900) * 10000 + month * 100 + day, so 1 June 2018 gives 1180601. The clock
  // is fixed because the age depends on today's date.
  ClientCourant()->dateNaissance = (2018 - 1900) * 10000 + 6 * 100 + 1;  // 8 years old
  EXPECT_EQ(1, IsEnfantDentPermanente(16));
  ClientCourant()->dateNaissance = (1980 - 1900) * 10000 + 6 * 100 + 1;
  EXPECT_EQ(0, IsEnfantDentPermanente(16));
}
