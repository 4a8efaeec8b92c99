/* The practitioner's card read through the printing module's stand-in
 * (which reads the card the test scripts) and merged into the practice's
 * practitioner data. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "C/acts/DonneesPraticien.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "tests/acts/CartePraticienScript.h"
#include "tests/support/TestSupport.h"

namespace {

class CartePraticienTest : public testing::Test {
protected:
  void SetUp() override
  {
    dir_ = FreshDataDir("carte-praticien");
    GetFrameState()->cabinetCourant = 1;
    memset(&carte_, 0, sizeof carte_);
    memcpy(carte_.nom, "DUPONT", 6);
    memcpy(carte_.prenom, "JEAN", 4);
    memcpy(carte_.civilite, "21", 2);
    memcpy(carte_.numeroIdent, "1000012345", 10);
    carte_.cleIdent = '7';
    const char *numeros[3] = {"12345678", "12045678", "12345699"};
    for (int i = 0; i < SITUATIONS_MAX; i++) {
      SituationPraticien &s = carte_.situations[i];
      memcpy(s.numeroFacturation, numeros[i % 3], 8);
      memcpy(s.specialite, i == 2 ? "99" : "19", 2);
      s.nomStructure[0] = (char)('A' + i);
    }
    memset(carte_.situations[1].approbation[0], 'X', APPROBATION_LEN);
    memset(&bloc_, 0, sizeof bloc_);
    for (int i = 0; i < SITUATIONS_MAX; i++) {
      memset(bloc_.situations[i].approbation, 'T', sizeof bloc_.situations[i].approbation);
      bloc_.situations[i].flags = 0x40 | SITUATION_SANS_CONTROLE;
      bloc_.date1[i] = 1240101 + i;
    }
    memcpy(bloc_.codesSituation[0], "AB1", 3);
    bloc_.marque1006 = 'O';
    memcpy(bloc_.texte122, "Note", 4);
    bloc_.situationCourante = 2;
  }
  void TearDown() override { ScripteCartePraticienFin(); }
  /* The card the module reads next, with `count` at its offset 753. */
  void Carte(int count)
  {
    carte_.nbSituations = (int16_t)count;
    ScripteCartePraticien(dir_, carte_);
  }
  std::string dir_;
  DonneesPraticien carte_, bloc_;
};

}  // namespace

TEST_F(CartePraticienTest, ThreeSituationsMerged)
{
  Carte(3);
  EXPECT_EQ(3, LitCartePraticienModule(NULL, &bloc_, 1, 1));
  EXPECT_EQ(3, bloc_.nbSituations);
  EXPECT_EQ(0, bloc_.situationCourante);
  EXPECT_EQ('O', bloc_.lectureCarte);
  EXPECT_EQ('O', bloc_.marque750);
  EXPECT_EQ(0, memcmp(bloc_.nom, "DUPONT", 6));
  EXPECT_EQ(0, memcmp(bloc_.numeroIdent, "1000012345", 10));
  EXPECT_EQ('7', bloc_.cleIdent);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ('A' + i, bloc_.situations[i].nomStructure[0]);
    EXPECT_EQ(0, memcmp(bloc_.situations[i].numeroFacturation, carte_.situations[i].numeroFacturation, 8));
    /* bit 5: a third character '0' (situation 1) or code 99 (situation 2); bit 6 kept */
    EXPECT_EQ(i == 0 ? 0x40 : 0x40 | SITUATION_SANS_CONTROLE, bloc_.situations[i].flags);
  }
  /* approval codes the card leaves blank keep the typed ones */
  EXPECT_EQ(std::string(APPROBATION_LEN, 'T'), std::string(bloc_.situations[0].approbation[0], APPROBATION_LEN));
  EXPECT_EQ(std::string(APPROBATION_LEN, 'X'), std::string(bloc_.situations[1].approbation[0], APPROBATION_LEN));
  EXPECT_EQ(std::string(APPROBATION_LEN, 'T'), std::string(bloc_.situations[1].approbation[1], APPROBATION_LEN));
  /* what the card does not carry stays */
  EXPECT_EQ(0, memcmp(bloc_.codesSituation[0], "AB1", 3));
  EXPECT_EQ('O', bloc_.marque1006);
  EXPECT_EQ(1240101, bloc_.date1[0]);
  EXPECT_EQ(0, memcmp(bloc_.texte122, "Note", 4));
  EXPECT_EQ(0, bloc_.situations[3].nomStructure[0]) << "situations beyond the count untouched";
}

TEST_F(CartePraticienTest, CountsOutOfRange)
{
  /* nine situations: eight kept, none written past the block */
  Carte(9);
  EXPECT_EQ(SITUATIONS_MAX, LitCartePraticienModule(NULL, &bloc_, 1, 1));
  EXPECT_EQ(SITUATIONS_MAX, bloc_.nbSituations);
  EXPECT_EQ('A' + 7, bloc_.situations[7].nomStructure[0]);

  /* no situation: the count 0, the rest as it was */
  DonneesPraticien avant = bloc_;
  Carte(0);
  EXPECT_EQ(0, LitCartePraticienModule(NULL, &bloc_, 1, 1));
  EXPECT_EQ(0, bloc_.nbSituations);
  avant.nbSituations = 0;
  EXPECT_EQ(0, memcmp(&avant, &bloc_, sizeof bloc_));

  /* no card: nothing changes */
  SetEnvironmentVariableA("TALVO_CARTE_PS", NULL);
  EXPECT_EQ(0, LitCartePraticienModule(NULL, &bloc_, 1, 1));
  EXPECT_EQ(0, memcmp(&avant, &bloc_, sizeof bloc_));
}

TEST_F(CartePraticienTest, SituationCourante)
{
  struct {
    int16_t index, nombre;
    int courante;
  } cas[] = {{2, 3, 2}, {5, 3, 0}, {-1, 3, 0}, {7, 9, 7}, {8, 9, 0}, {0, 0, 0}};
  for (const auto &c : cas) {
    bloc_.situationCourante = c.index;
    bloc_.nbSituations = c.nombre;
    EXPECT_EQ(c.courante, SituationCourante(&bloc_)) << c.index << "/" << c.nombre;
  }
}
