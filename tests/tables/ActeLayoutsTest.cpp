/* Every record of the act and care tables goes to its file and comes back
 * byte for byte, found again through each of its keys. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "C/tables/ActeSoinClasses.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

/* Key k of a record: its segments put end to end. */
std::vector<char> Cle(const BtrFileSpec *spec, int k, const char *rec)
{
  // The bytes come from the segment offsets and lengths of the spec itself, with nothing between
  // the segments, so the key is as long as the sum of its segments.
  std::vector<char> key;
  const BtrKeyDef &d = spec->keys[k];
  for (int i = 0; i < d.segCount; i++)
    key.insert(key.end(), rec + d.segs[i].offset, rec + d.segs[i].offset + d.segs[i].length);
  return key;
}

// One row per file. A row with offsetLongueur -1 is written as the bare pattern; the other rows
// also get a text length that agrees with the record length.
struct Table {
  const BtrFileSpec *spec;
  uint16_t longueur;        /* record written */
  int offsetLongueur;       /* variable records: their 16-bit text length, else -1 */
  // Length of the header before the text; read only when offsetLongueur is 0 or more, hence 0 in
  // the other rows.
  int entete;
};

class ActeLayoutsTest : public ActeTablesTest, public testing::WithParamInterface<Table> {};

// One object inserts the record and goes out of scope, then a second one reads it back, so a match
// cannot come from a buffer the test itself filled.
TEST_P(ActeLayoutsTest, RecordComesBackByteForByteThroughEveryKey)
{
  const Table &tb = GetParam();
  std::vector<char> rec(tb.longueur);
  // The record length is the seed, so records of different lengths generally start on a different
  // byte.
  Motif(rec.data(), rec.size(), tb.longueur);
  if (tb.offsetLongueur >= 0) {
    // The length field must agree with the record length: what is left after the header, less 2
    // bytes. It goes in after the pattern, which would otherwise overwrite it.
    uint16_t n = (uint16_t)(tb.longueur - tb.entete - 2);
    memcpy(&rec[tb.offsetLongueur], &n, 2);
    rec[tb.longueur - 2] = 0;
  }
  {
    BtrBase t(NULL, tb.spec);
    ASSERT_EQ(0, t.Open(0, 1)) << tb.spec->fileName;
    ASSERT_EQ(1, t.GrowRecord(tb.longueur + 16));
    memcpy(t.pRec, rec.data(), rec.size());
    t.RecLen = tb.longueur;
    ASSERT_EQ(0, t.Index(B_INSERT, 0, 0)) << tb.spec->fileName;
  }
  BtrBase t(NULL, tb.spec);
  ASSERT_EQ(0, t.Open(0, 1));
  ASSERT_EQ(1, t.GrowRecord(tb.longueur + 16));
  for (int k = 0; k < tb.spec->keyCount; k++) {
    // Wiped before each key, or the record read through the previous key would still match if this
    // read brought nothing.
    memset(t.pRec, 0, tb.longueur + 16);
    std::vector<char> cle = Cle(tb.spec, k, rec.data());
    // KeyBuf is larger than some keys; zeroing it keeps the tail of a longer key out of the next
    // search.
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, cle.data(), cle.size());
    ASSERT_EQ(0, t.Index(B_GET_EQUAL, k, 0)) << tb.spec->fileName << " key " << k;
    EXPECT_EQ(tb.longueur, t.RecLen) << tb.spec->fileName;
    EXPECT_EQ(0, memcmp(t.pRec, rec.data(), rec.size())) << tb.spec->fileName << " key " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ActeLayoutsTest,
    testing::Values(Table{&BtrSoin::Spec, SOINW_LEN, -1, 0}, Table{&BtrSoin2::Spec, SOINW2_LEN, -1, 0},
                    Table{&BtrActePara::Spec, NACTEPARA_LEN, -1, 0},
                    Table{&BtrActeParact2::Spec, ACTEPARACT2_LEN, -1, 0},
                    Table{&BtrCodeSS::Spec, CODESECU_LEN, -1, 0},
                    Table{&BtrCodeTranspo::Spec, CODETRANSPO_LEN, -1, 0},
                    Table{&BtrCodeTranspoCCAM::Spec, CODETRANSPOCCAM_LEN, -1, 0},
                    Table{&BtrFamAct::Spec, FAMACTE_LEN, -1, 0},
                    Table{&BtrObsSoin::Spec, 40 + OBSSOIN_EXTRA, (int)offsetof(ObsSoinHeader, longueur), OBSSOIN_HEADER_LEN},
                    Table{&BtrObsActP::Spec, 40 + OBSACTEP_EXTRA, (int)offsetof(ObsActePHeader, longueur), OBSACTEP_HEADER_LEN}),
    [](const testing::TestParamInfo<Table> &i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the file name
      // is cut before its dot.
      std::string n = i.param.spec->fileName;
      return n.substr(0, n.find('.'));
    });

/* The keys the callers build by hand are those of the files. */
TEST(ActeLayoutsKeys, KeysAreWhereTheCallersPutThem)
{
  soinW s;
  memset(&s, 0, sizeof s);
  // Four different bytes, so that a key with its bytes swapped or shifted would not compare equal.
  s.numPatient = 0x01020304;
  s.date = 1240315;
  s.numSoin = 7;
  std::vector<char> k0 = Cle(&BtrSoin::Spec, 0, (const char *)&s);
  std::vector<char> k1 = Cle(&BtrSoin::Spec, 1, (const char *)&s);
  ASSERT_EQ(8u, k0.size());
  ASSERT_EQ(8u, k1.size());
  EXPECT_EQ(0, memcmp(k0.data(), &s.numPatient, 4)) << "key 0 begins with the patient";
  EXPECT_EQ(0, memcmp(k1.data(), &s.date, 4));
  EXPECT_EQ(0, memcmp(k1.data() + 4, &s.numSoin, 4));

  NactePara a;
  memset(&a, 0, sizeof a);
  a.cabinet = 3;
  memcpy(a.code, "SC12  ", 6);
  std::vector<char> ka = Cle(&BtrActePara::Spec, 0, (const char *)&a);
  ActeParaKey cle;
  memset(&cle, 0, sizeof cle);
  cle.cabinet = 3;
  memcpy(cle.code, "SC12  ", 6);
  ASSERT_EQ(8u, ka.size());
  EXPECT_EQ(0, memcmp(ka.data(), &cle, 8)) << "the 15-byte key buffer: practice, then code";

  CodeSecuRec c;
  memset(&c, 0, sizeof c);
  // Seven bytes across two fields: "01" for the practice, then the code "SC" padded to five.
  memcpy((char *)&c, "01SC   ", 7);
  std::vector<char> kc = Cle(&BtrCodeSS::Spec, 0, (const char *)&c);
  EXPECT_EQ(std::string("01SC   "), std::string(kc.data(), kc.size()));
}

}  // namespace
