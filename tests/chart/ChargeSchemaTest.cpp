/* The rebuild of the chart state from fixture care lines: where each kind
 * of line lands, its hidden copies, the index order, the sentinels, the
 * deciduous mark of a line on a deciduous tooth, and the lock. */
#include <gtest/gtest.h>

#include <set>

#include "tests/chart/ChartFixture.h"

namespace {

/* FDI -> position index 8q + t. */
int P(int fdi) { return 8 * (fdi / 10 - 1) + fdi % 10 - 1; }

// One row of the landing table: zones, flags and masque go into the stored line, detail and flags2
// into its detail record, and the last two fields say where the rebuild must put it. flags2 counts
// only when detail is nonzero, since Stocke writes no record otherwise.
struct CasLigne {
  const char *nom;
  std::vector<int> zones;
  uint8_t flags;
  uint32_t masque;
  int detail;            /* a SOINS2.DAT record exists */
  uint16_t flags2;
  int dentPropre;        /* FDI of the line itself, 0: on no position */
  std::set<int> copies;  /* FDI of the hidden copies */
};

// The FDI numbers from de to a, in either order and with both ends: Dents(12, 17) gives 12 to 17.
// A range over two quadrants gives an empty set, so the whole-mouth row joins one range per
// quadrant.
std::set<int> Dents(int de, int a)
{
  std::set<int> s;
  if (de / 10 == a / 10) {
    for (int n = std::min(de, a); n <= std::max(de, a); n++) s.insert(n);
  }
  return s;
}
std::set<int> Union(std::set<int> a, const std::set<int> &b)
{
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

class ChargeSchemaTest : public ChartTest {};

TEST_F(ChargeSchemaTest, EachLineLandsOnItsTeethWithHiddenCopies)
{
  // The two sextant rows differ only in the detail record: with it the line sits on 17, without it
  // on 18. The mask row sets bits 3, 4 and 5 (teeth 14, 15 and 16); the line stays on its zone
  // tooth 14 and the other two get copies. The whole mouth is 11 plus 27 copies, 28 positions
  // without the wisdom teeth.
  const CasLigne cas[] = {
      {"one tooth", {16}, 0, 0, 1, 0, 16, {}},
      {"sextant 18-14 with detail: wisdom tooth left out", {3}, 0, 0, 1, 0, 17, {14, 15, 16}},
      {"sextant 18-14 without detail", {3}, 0, 0, 0, 0, 18, {14, 15, 16, 17}},
      {"whole mouth in CCAM", {}, SOIN_FLAG_SANS_DENT, 0, 1, SOIN2_FLAG_CCAM, 11,
       Union(Union(Dents(12, 17), Dents(21, 27)), Union(Dents(41, 47), Dents(31, 37)))},
      {"tooth mask", {14}, SOIN_FLAG_PLAGE | SOIN_FLAG_PLUSIEURS, (1u << P(14)) | (1u << P(15)) | (1u << P(16)), 0, 0, 14,
       {15, 16}},
      {"bridge span 24-26", {24, 0, 26}, SOIN_FLAG_PLAGE, 0, 0, 0, 24, {25, 26}},
      {"bridge span across the midline 12-22", {12, 0, 22}, SOIN_FLAG_PLAGE, 0, 0, 0, 12, {11, 21, 22}},
      {"zone 2 set: on no position", {14, 15}, 0, 0, 0, 0, 0, {}},
  };
  for (const CasLigne &c : cas) {
    SCOPED_TRACE(c.nom);
    // SetUp runs once for the whole table, so each row clears the state itself and takes its own
    // folder; otherwise the lines of the rows before would be rebuilt too.
    ResetEtatSchemaPourTests();
    BtrLibReset();
    ResetActeSoinState();
    dir_ = FreshDataDir((std::string("chart-cas-") + std::to_string(&c - cas)).c_str());
    Vizova_SetDataDir(dir_.c_str());
    soinW s = Ligne(JOUR, 5, c.zones);
    s.flags = c.flags;
    s.masqueDents = c.masque;
    Stocke(s, c.detail, c.flags2);
    ASSERT_EQ(1, Reconstruit());

    std::set<int> propres, copies;
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++)
        for (const LigneHisto &l : Liste(SCHEMA_MODE_ACTES, q, t)) {
          int fdi = 11 + 10 * q + t;
          if (l.soin.flags & SOIN_FLAG_COPIE) {
            EXPECT_EQ('N', l.soin.marqueObs) << "copy on " << fdi;
            EXPECT_EQ(0, l.solde) << "a copy carries no value";
            copies.insert(fdi);
          } else {
            EXPECT_EQ('O', l.soin.marqueObs) << "the line itself keeps its mark";
            propres.insert(fdi);
          }
          EXPECT_EQ(c.detail ? 5 : 5, l.soin2.numSoin) << "the detail's key";
        }
    EXPECT_EQ(c.dentPropre ? std::set<int>{c.dentPropre} : std::set<int>{}, propres);
    EXPECT_EQ(c.copies, copies);
    // A line on no tooth still has one index entry. The count also reveals a position filled
    // twice, which the two sets would merge.
    size_t attendues = c.dentPropre ? 1 + c.copies.size() : 1;
    EXPECT_EQ(attendues, Index(SCHEMA_MODE_ACTES).size()) << "one index entry per element";
  }
}

TEST_F(ChargeSchemaTest, ModesIndexOrderAndSentinels)
{
  // The storing order 12, 3, 40 differs from the expected 40, 3, 12, so a list left in storing
  // order fails.
  Stocke(Ligne(JOUR, 12, {16}));
  Stocke(Ligne(JOUR, 3, {16}));
  Stocke(Ligne(JOUR - 1, 40, {21}));
  Stocke(Ligne(JOUR, 4, {36}, '*'));
  Stocke(Ligne(JOUR, 6, {11}, 'i'));
  soinW autre = Ligne(JOUR, 7, {11});
  autre.numPatient = PATIENT + 1;
  Stocke(autre);
  ASSERT_EQ(1, Reconstruit());

  std::vector<LigneHisto> actes = Index(SCHEMA_MODE_ACTES);
  ASSERT_EQ(3u, actes.size()) << "another patient's line stays out";
  EXPECT_EQ(40, actes[0].soin.numSoin) << "the earlier date first";
  EXPECT_EQ(3, actes[1].soin.numSoin) << "then by care number";
  EXPECT_EQ(12, actes[2].soin.numSoin);
  ASSERT_EQ(1u, Index(SCHEMA_MODE_PLAN).size());
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_PLAN, 2, 5).size());
  ASSERT_EQ(1u, Index(SCHEMA_MODE_INITIAL).size()) << "the reset's sentinels leave the index";

  LigneHisto zero;
  // memcmp also compares padding bytes, so the reference is cleared as raw memory.
  memset(&zero, 0, sizeof zero);
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) {
      std::vector<LigneHisto> l = Liste(SCHEMA_MODE_INITIAL, q, t);
      ASSERT_FALSE(l.empty());
      EXPECT_EQ(0, memcmp(&zero, &l[0], sizeof zero)) << "sentinel of " << 11 + 10 * q + t;
    }
  EXPECT_EQ(2u, Liste(SCHEMA_MODE_INITIAL, 0, 0).size());
}

TEST_F(ChargeSchemaTest, ALineOnADeciduousToothMarksItAndAddsItsInitialLine)
{
  Stocke(Ligne(JOUR, 2, {52}));
  ASSERT_EQ(1, Reconstruit());
  // Tooth 52 shares the position of 12: the offset is 52 - 12 = 40, and the mask bit is P(12) = 1.
  EXPECT_EQ(40, GetDecalageDentLactee(0, 1));
  EXPECT_EQ(1u << 1, GetMasqueDentsLactees());
  std::vector<LigneHisto> initial = Liste(SCHEMA_MODE_INITIAL, 0, 1);
  ASSERT_EQ(2u, initial.size());
  const soinW &r = initial[1].soin;
  EXPECT_EQ('R', r.type);
  EXPECT_EQ(CODE_GRAPHIQUE_LACTEE, r.codeGraphique);
  EXPECT_EQ(SOIN_FLAG_COPIE, r.flags);
  EXPECT_EQ(0, r.numSoin);
  EXPECT_EQ(0, r.montantS);
  EXPECT_EQ('S', r.colonne);
  EXPECT_EQ(0, memcmp(r.codeActe, "      ", 6));
  // The label carries the permanent number 12, not 52.
  EXPECT_EQ('1', r.libelle[0]);
  EXPECT_EQ('2', r.libelle[1]);
  std::vector<LigneHisto> actes = Liste(SCHEMA_MODE_ACTES, 0, 1);
  ASSERT_EQ(1u, actes.size()) << "the line itself goes to its own mode";
  EXPECT_EQ(0, memcmp(actes[0].soin.codeActe, "SC12  ", 6)) << "the working line was restored";
}

TEST_F(ChargeSchemaTest, TheMarkerLineSetsTheDisplacementsAndStaysOffTheTeeth)
{
  soinW m = Ligne(JOUR, 9, {}, 'i');
  memcpy(m.codeActe, "D@n@t@", 6);
  uint8_t *b = (uint8_t *)&m;
  // The marker holds one byte per position in two runs: positions 0 to 15 at offsets 20 to 35,
  // positions 16 to 31 at offsets 69 to 84. Both are cleared first so that only the four teeth set
  // below are displaced. Tooth 48 is position 31, hence offset 69 + 15.
  memset(b + 20, 0, 16);
  memset(b + 69, 0, 16);
  b[20 + 0] = 1;        /* 11: sideways 1 */
  b[20 + 9] = 2 | 8;    /* 22: sideways 2, down 8 */
  b[69 + 31 - 16] = 4;  /* 48: 4 */
  b[69 + 20 - 16] = 3;  /* 35: both sideways bits: 1 */
  Stocke(m);
  ASSERT_EQ(1, Reconstruit());
  EXPECT_EQ(1, GetAttributDentBits01(0, 0));
  // The byte 2 | 8 of tooth 22 is split between two getters; the second leaves its bits in place
  // and answers 8, not 2.
  EXPECT_EQ(2, GetAttributDentBits01(1, 1));
  EXPECT_EQ(8, GetAttributDentBits23(1, 1));
  EXPECT_EQ(4, GetAttributDentBits23(3, 7));
  EXPECT_EQ(1, GetAttributDentBits01(2, 4));
  std::vector<LigneHisto> initial = Index(SCHEMA_MODE_INITIAL);
  ASSERT_EQ(1u, initial.size());
  EXPECT_TRUE(IsLigneMarqueurDent(&initial[0].soin)) << "a standalone element";
}

TEST_F(ChargeSchemaTest, NothingChangesWhileLocked)
{
  Stocke(Ligne(JOUR, 2, {16}));
  ASSERT_EQ(1, Reconstruit());
  EtatSchemaDentaire *e = GetEtatSchema();
  HGLOBAL bloc = e->ListeSoinsDent[0][P(16)].bloc;
  SetDentAbsente(2, 2, 1);
  e->VerrouSchema = 1;
  Stocke(Ligne(JOUR, 3, {16}));
  // These calls answer 1 under the lock as well, so the result does not tell whether anything was
  // rebuilt; the block, the list length and the absent mark do.
  EXPECT_EQ(1, ResetEtatSchema());
  EXPECT_EQ(1, LibereEtatSchema());
  EXPECT_EQ(1, ChargeBufferHistoSchema());
  EXPECT_EQ(bloc, e->ListeSoinsDent[0][P(16)].bloc);
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());
  EXPECT_EQ(1, IsDentAbsente(2, 2));
  e->VerrouSchema = 0;
  ASSERT_EQ(1, Reconstruit());
  EXPECT_EQ(2u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());
}

TEST_F(ChargeSchemaTest, NoCareFileAnswersZeroWithTheSentinelsOnly)
{
  FichierIllisible("SOINS.DAT");
  // The reset comes before the failing load, so its sentinels are still there when the load
  // answers 0.
  LibereEtatSchema();
  ResetEtatSchema();
  EXPECT_EQ(0, ChargeBufferHistoSchema());
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_INITIAL, 1, 1).size());
  EXPECT_TRUE(Index(SCHEMA_MODE_ACTES).empty());
}
