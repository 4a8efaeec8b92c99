/* Tooth coding of care lines: sequences and ranges along the arch, zones,
 * masks and weights, the deciduous checks, the text of a line and back, the
 * dialog control, the absent-teeth filter. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/care/CareServices.h"
#include "C/care/CodageDents.h"
#include "C/chart/ChartServices.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/CareIds.h"
#include "res/TestIds.h"
#include "tests/care/ChartMarksFixture.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

/* A data folder of its own (the chart writes the deciduous teeth a user
 * confirms), the chart's marks cleared around each test. */
class CodageDentsTest : public ActeTablesTest {
 protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetMarquesSchema();
  }
  void TearDown() override
  {
    ResetMarquesSchema();
    ActeTablesTest::TearDown();
  }
};

/* The mask bit of tooth qp. */
uint32_t B(int dent) { return 1u << (((dent / 10 - 1) % 4) * 8 + dent % 10 - 1); }

/* A line coded from a text (no question asked). */
LigneHisto LigneCodee(const char *texte)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  uint8_t kind = 0;
  int poids = 0;
  EXPECT_EQ(1, CodeDentsDepuisTexte(texte, l.soin.zones, &l.soin.masqueDents, &l.soin2.masqueLactees, &kind,
                                    &poids, 0))
      << texte;
  l.soin.flags = kind;
  return l;
}

std::string Liste(const ListeDents &l)
{
  std::string s;
  for (int i = 0; i < l.nb; i++) s += (i ? "," : "") + std::to_string(l.dents[i]);
  return s;
}

TEST_F(CodageDentsTest, RangsArcadeDentsFollowTheArch)
{
  int16_t r[NB_RANGS_DENTS];
  for (int16_t &v : r) v = -7;
  RangsArcadeDents(r);
  const struct { int n, rang; } cases[] = {{0, 0},   {1, 2},    {2, 4},    {3, 13},   {5, 15},  {6, 26},
                                           {8, 28},  {10, 34},  {40, 40},  {11, 58},  {18, 51}, {21, 59},
                                           {28, 66}, {31, 108}, {38, 101}, {41, 109}, {55, 201}, {61, 206},
                                           {75, 301}, {85, 310}};
  for (const auto &c : cases) EXPECT_EQ(c.rang, r[c.n]) << c.n;
  EXPECT_EQ(-7, r[9]);   /* numbers outside the table are left untouched */
  EXPECT_EQ(-7, r[56]);
  EXPECT_EQ(-7, r[99]);
}

TEST_F(CodageDentsTest, SequencesAndRanges)
{
  const struct { const char *texte; int ok; const char *liste; } cases[] = {
    {"14-24", 1, "14,13,12,11,21,22,23,24"},   /* along the arch */
    {"11-18", 1, "18,17,16,15,14,13,12,11"},   /* walked between the ranks, whichever comes first */
    {"31-38", 1, "38,37,36,35,34,33,32,31"},
    {"18-21", 1, "18,17,16,15,14,13,12,11,21"},
    {"24-14", 1, "14,13,12,11,21,22,23,24"},
    {"3-5;6-8", 1, "3,4,5,6,7,8"},
    {"52-61", 1, "52,51,61"},
    {"11;9;19;56;99;x;;12", 1, "11,12"},       /* what is no number of the table is ignored */
    {"15-35", 1, ""},                          /* refused, not reported: ignored */
    {"10-15", 1, ""},                          /* a quadrant mark is no range end */
    {"", 0, ""},
  };
  for (const auto &c : cases) {
    ListeDents l;
    EXPECT_EQ(c.ok, AnalyseSuiteDents(c.texte, &l, 0)) << c.texte;
    EXPECT_EQ(c.liste, Liste(l)) << c.texte;
  }
  ListeDents l;
  EXPECT_EQ(1, ListeDentsDepuisTexte("36;14-12;2", &l, 0));
  EXPECT_EQ("2,12,13,14,36", Liste(l));
}

TEST_F(CodageDentsTest, AReportedRangeThatCannotBeReadShowsTheBox)
{
  QxMsgScript_Answer(IDOK);
  ListeDents l;
  EXPECT_EQ(0, AnalyseSuiteDents("11;15-35;21", &l, 1));
  ASSERT_TRUE(GuiLastBox());
  EXPECT_EQ("La suite de dents ne peut \xEAtre correctement interpr\xE9t\xE9" "e.", GuiLastBox()->text);
  EXPECT_TRUE(GuiLastBox()->flags & MB_ICONSTOP);
}

TEST_F(CodageDentsTest, CodeDentsDepuisTexte)
{
  const struct {
    const char *texte;
    uint8_t z[4];
    uint32_t masque;
    uint8_t kind;
    int poids;
  } cases[] = {
    {"0", {0, 0, 0, 0}, 0, CODAGE_BOUCHE, 0},
    {"1;2", {1, 2, 0, 0}, 0, 0, 32},                     /* no tooth coded then */
    {"1;2;14", {1, 2, 0, 0}, 0, 0, 32},
    {"2", {2, 0, 0, 0}, 0, CODAGE_DENTS, 16},
    {"3;4;5;36", {1, 0, 0, 0}, B(36), CODAGE_DENTS, 17}, /* the upper sextants become the arch */
    {"14-16;21", {14, 0, 0, 0}, 0x138, CODAGE_DENTS, 4},
    {"11-18", {11, 0, 0, 0}, 0xFF, CODAGE_DENTS, 8},
    {"31-38", {31, 0, 0, 0}, 0xFF0000, CODAGE_DENTS, 8},
    {"14-24", {11, 0, 0, 0}, 0x0F0F, CODAGE_DENTS, 8},
    {"1;14;36", {1, 0, 0, 0}, B(36), CODAGE_DENTS, 17},  /* 14 lies under the arch */
    {"10;15;25", {10, 0, 0, 0}, B(25), CODAGE_DENTS, 9}, /* 15 lies under its quadrant mark */
    {"4;7;13;33;16", {4, 7, 0, 0}, B(16), CODAGE_DENTS, 13}, /* 13 and 33 under the anterior sextants */
    {"3;4;6;7;8;10", {2, 3, 4, 10}, 0, 0, 35},
    {"3;5;6;8;10", {3, 5, 6, 8}, 0, CODAGE_DENTS, 20},   /* a fifth zone finds no place: not coded */
    {"1;3;4;5;30", {1, 30, 0, 0}, 0, CODAGE_DENTS, 24},  /* sextants under the coded arch add nothing */
    {"55", {55, 0, 0, 0}, B(15), CODAGE_DENTS, 1},
  };
  for (const auto &c : cases) {
    uint8_t z[4] = {9, 9, 9, 9}, kind = 0xFF;
    uint32_t masque = 7, lactees = 7;
    int poids = -1;
    ASSERT_EQ(1, CodeDentsDepuisTexte(c.texte, z, &masque, &lactees, &kind, &poids, 0)) << c.texte;
    EXPECT_EQ(0, memcmp(c.z, z, 4)) << c.texte << ": " << (int)z[0] << " " << (int)z[1] << " " << (int)z[2]
                                    << " " << (int)z[3];
    EXPECT_EQ(c.masque, masque) << c.texte;
    EXPECT_EQ(c.kind, kind) << c.texte;
    EXPECT_EQ(c.poids, poids) << c.texte;
  }
  for (const char *illisible : {"", "abc", "15-35", ";;"}) {
    int poids = -1;
    uint8_t z[4], kind;
    uint32_t m, l;
    EXPECT_EQ(0, CodeDentsDepuisTexte(illisible, z, &m, &l, &kind, &poids, 0)) << illisible;
    EXPECT_EQ(0, poids) << illisible;
  }
}

TEST_F(CodageDentsTest, TheDeciduousMaskStartsFromTheChart)
{
  PoseLacteesSchema(B(54) | B(85));
  LigneHisto l = LigneCodee("55;21");
  EXPECT_EQ(B(54) | B(85) | B(55), l.soin2.masqueLactees);
  EXPECT_EQ(B(55) | B(21), l.soin.masqueDents);
}

TEST_F(CodageDentsTest, BitDentAsksAndWarns)
{
  /* A deciduous tooth the initial chart does not hold: Yes marks it. */
  int lactee = -1;
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(4, BitDent(55, &lactee, 1));
  EXPECT_EQ(1, lactee);
  EXPECT_EQ(B(55), GetMasqueDentsLactees());
  uint8_t zones[4];
  ASSERT_EQ(1, LignesInitialesEcrites(zones, 4));
  EXPECT_EQ(15, zones[0]) << "the deciduous tooth's line, under its permanent number";
  EXPECT_EQ("Attention, cette dent de lait n\xB0 55 n'est pas pr\xE9" "cis\xE9" "e dans le sch\xE9ma lact\xE9"
            "al initial.\r\nVoulez-vous l'inscrire dans le sch\xE9ma lact\xE9" "al initial ?",
            GuiLastBox()->text);
  /* Asked no more once it is on the chart. */
  EXPECT_EQ(4, BitDent(55, &lactee, 1));
  EXPECT_EQ(1, lactee);

  /* No: the tooth is coded as the permanent tooth of its place. */
  QxMsgScript_Answer(IDNO);
  uint8_t z[4], kind;
  uint32_t masque, lactees;
  int poids;
  ASSERT_EQ(1, CodeDentsDepuisTexte("64", z, &masque, &lactees, &kind, &poids, 1));
  EXPECT_EQ(24, z[0]);
  EXPECT_EQ(B(24), masque);
  EXPECT_EQ(B(55), lactees);   /* the chart's, nothing added */
  EXPECT_EQ(1, LignesInitialesEcrites(zones, 4));

  /* A permanent tooth at a place the chart holds deciduous: a warning. */
  PoseLacteesSchema(B(54));
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(3, BitDent(14, &lactee, 1));
  EXPECT_EQ(0, lactee);
  EXPECT_EQ("Attention, la dent n\xB0 14 est une dent permanente qui n\x92" "est pas pr\xE9sente sur le sch\xE9ma "
            "lact\xE9" "al initial.\r\nPour enlever la dent de lait, Vous devez ins\xE9rer l'acte 'DENT ABSENTE' "
            "sur cette dent.",
            GuiLastBox()->text);
  EXPECT_TRUE(GuiLastBox()->flags & MB_ICONEXCLAMATION);
  /* Without `ask` nothing is shown, nor for the fifth place; numbers that are no tooth. */
  EXPECT_EQ(3, BitDent(14, &lactee, 0));
  EXPECT_EQ(4, BitDent(15, &lactee, 1));
  EXPECT_EQ(-1, BitDent(95, &lactee, 0));
  EXPECT_EQ(-1, BitDent(19, &lactee, 0));
  EXPECT_EQ(-1, BitDent(56, &lactee, 0));
  EXPECT_EQ(-1, BitDent(10, &lactee, 0));
}

TEST_F(CodageDentsTest, TexteDentsDepuisLigne)
{
  const struct { const char *texte, *attendu; } cases[] = {
    {"11;12;13;21", "13-21"}, {"16;26", "16;26"}, {"11;12", "11;12"}, {"11-18", "11-18"},
    {"31-33;41", "33-41"},    {"55;54;53", "53-55"}, {"3;36", "03;36"}, {"1;14;36", "01;36"},
    {"0", ""},
  };
  for (const auto &c : cases) {
    char texte[160] = "x";
    EXPECT_EQ(std::string(c.attendu), TexteDentsDepuisLigne(texte, LigneCodee(c.texte))) << c.texte;
  }
  LigneHisto vide;
  memset(&vide, 0, sizeof vide);
  char texte[160] = "x";
  EXPECT_EQ(std::string(""), TexteDentsDepuisLigne(texte, vide));
}

TEST_F(CodageDentsTest, TextCodingToothListAndBackAgree)
{
  /* Generated texts: teeth of every quadrant (one per place), with at most
   * two zone numbers before them. */
  static const int zonesPossibles[] = {1, 2, 3, 4, 6, 8, 10, 20, 30, 40};
  unsigned graine = 12345;
  auto hasard = [&graine](unsigned n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 300; essai++) {
    std::string texte;
    int nbZones = hasard(3);
    for (int i = 0; i < nbZones; i++) texte += std::to_string(zonesPossibles[hasard(10)]) + ";";
    for (int bit = 0; bit < 32; bit++) {
      if (hasard(4)) continue;
      int q = bit / 8 + 1, p = bit % 8 + 1;
      int dent = q * 10 + p;
      if (p <= 5 && hasard(3) == 0) dent += 40;
      texte += std::to_string(dent) + ";";
    }
    if (texte.empty()) continue;
    LigneHisto l = LigneCodee(texte.c_str());
    char retour[160];
    TexteDentsDepuisLigne(retour, l);
    if ((l.soin.flags & CODAGE_MASQUE) == CODAGE_BOUCHE) continue;
    LigneHisto r;
    memset(&r, 0, sizeof r);
    uint8_t kind = 0;
    int poidsAller = 0, poidsRetour = 0;
    uint8_t z[4];
    uint32_t m, lact;
    CodeDentsDepuisTexte(texte.c_str(), z, &m, &lact, &kind, &poidsAller, 0);
    if (!retour[0]) {
      EXPECT_EQ(0u, l.soin.masqueDents) << texte;
      continue;
    }
    ASSERT_EQ(1, CodeDentsDepuisTexte(retour, r.soin.zones, &r.soin.masqueDents, &r.soin2.masqueLactees, &kind,
                                      &poidsRetour, 0))
        << texte << " -> " << retour;
    EXPECT_EQ(l.soin.masqueDents, r.soin.masqueDents) << texte << " -> " << retour;
    EXPECT_EQ(l.soin2.masqueLactees, r.soin2.masqueLactees) << texte << " -> " << retour;
    EXPECT_EQ(poidsAller, poidsRetour) << texte << " -> " << retour;
    EXPECT_EQ(l.soin.flags, kind) << texte << " -> " << retour;
    EXPECT_EQ(0, memcmp(l.soin.zones, r.soin.zones, 4)) << texte << " -> " << retour;
  }
}

TEST_F(CodageDentsTest, FiltreDentsPresentes)
{
  PoseAbsentesSchema(B(14) | B(36) | B(47));
  PoseRemplaceesSchema(B(36));
  const struct { const char *texte; int sansRemplacees, reponse; const char *copie, *absentes; } cases[] = {
    {"14;21;36", 1, 1, "14;21;36", "14;"},   /* 36 is replaced: left out */
    {"14;21;36", 0, 0, "14;21;36", "14;36;"},
    {"21;22", 1, 0, "21;22", ""},            /* present teeth are never in the result */
    {"3;55;14", 1, 0, "3;55;14", "14;"},     /* nor what is no permanent tooth */
    {"46-48", 1, 0, "46;47;48;", "47;"},     /* ranges rewritten in place as single numbers */
  };
  for (const auto &c : cases) {
    char texte[64], copie[64] = "x", absentes[64] = "x";
    strcpy(texte, c.texte);
    EXPECT_EQ(c.reponse, FiltreDentsPresentes(texte, copie, absentes, sizeof texte, c.sansRemplacees)) << c.texte;
    EXPECT_STREQ(c.copie, copie) << c.texte;
    EXPECT_STREQ(c.absentes, absentes) << c.texte;
  }
  /* Empty; a range whose expansion does not fit in the given length is refused. */
  char vide[8] = "", copie[12] = "x", absentes[12] = "x";
  EXPECT_EQ(-1, FiltreDentsPresentes(vide, copie, absentes, sizeof copie, 1));
  char court[12] = "11-18";
  EXPECT_EQ(-1, FiltreDentsPresentes(court, copie, absentes, sizeof court, 1));
  EXPECT_STREQ("11-18", court);
  EXPECT_STREQ("", copie);
  EXPECT_STREQ("", absentes);
}

TEST_F(CodageDentsTest, ReadDentsFromDlgItemOnRealEdits)
{
  HWND dlg = GuiOpenDialog(IDD_TEST_DENTS);
  ASSERT_TRUE(dlg);
  LigneHisto l;
  memset(&l, 0, sizeof l);
  l.soin.flags = 0x40;
  uint8_t z01[2] = {9, 9}, z23[2] = {9, 9};

  GuiSetText(dlg, IDC_TEST_DENTS_SAISIE, "14-16;21");
  EXPECT_EQ(4, ReadDentsFromDlgItem(dlg, &l, z01, z23, IDC_TEST_DENTS_SAISIE, "11"));
  EXPECT_EQ(0x138u, l.soin.masqueDents);
  EXPECT_EQ(14, l.soin.zones[0]);
  EXPECT_EQ(14, z01[0]);
  EXPECT_EQ(0, z23[0]);
  EXPECT_EQ(0x40 | CODAGE_DENTS, l.soin.flags);
  EXPECT_EQ("14", GuiText(dlg, IDC_TEST_DENTS_ZONES));

  GuiSetText(dlg, IDC_TEST_DENTS_SAISIE, "2;3;20");
  EXPECT_EQ(29, ReadDentsFromDlgItem(dlg, &l, z01, z23, IDC_TEST_DENTS_SAISIE, "14-16;21"));
  EXPECT_EQ("02;03;20", GuiText(dlg, IDC_TEST_DENTS_ZONES));
  EXPECT_EQ(20, z23[0]);

  /* Unreadable: reported, the previous text back, the line as it was. */
  QxMsgScript_Answer(IDOK);
  GuiSetText(dlg, IDC_TEST_DENTS_SAISIE, "15-35");
  EXPECT_EQ(-1, ReadDentsFromDlgItem(dlg, &l, z01, z23, IDC_TEST_DENTS_SAISIE, "2;3;20"));
  EXPECT_EQ("2;3;20", GuiText(dlg, IDC_TEST_DENTS_SAISIE));
  EXPECT_EQ(2, l.soin.zones[0]);

  /* Another control does not write the zones. */
  GuiSetText(dlg, IDC_TEST_DENTS_ZONES, "36");
  EXPECT_EQ(1, ReadDentsFromDlgItem(dlg, &l, z01, z23, IDC_TEST_DENTS_ZONES, ""));
  EXPECT_EQ("36", GuiText(dlg, IDC_TEST_DENTS_ZONES));

  /* Empty: the coding cleared. */
  GuiSetText(dlg, IDC_TEST_DENTS_SAISIE, "");
  EXPECT_EQ(0, ReadDentsFromDlgItem(dlg, &l, z01, z23, IDC_TEST_DENTS_SAISIE, "36"));
  EXPECT_EQ(0u, l.soin.masqueDents);
  EXPECT_EQ(0x40, l.soin.flags);
  const uint8_t zero[4] = {0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(zero, l.soin.zones, 4));
  EXPECT_EQ(0, z01[0] | z01[1] | z23[0] | z23[1]);
  GuiClose(dlg);
}

}  // namespace
