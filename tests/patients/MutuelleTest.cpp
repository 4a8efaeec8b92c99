/* The complementary-insurance record: one record per patient after a write,
 * the attestation mark, a refused write, and the delete's answer. */
#include "C/patients/Mutuelle.h"

#include <set>

#include "tests/patients/PatientFixtures.h"

namespace {

std::vector<long> g_attestations; /* patients whose attestation was deleted */
int EraseAttest(HWND, long numero)
{
  g_attestations.push_back(numero);
  return 1;
}
int g_refuse = 0; /* the operation the seam refuses, 0 none */
int Refuse(int operation) { return operation == g_refuse ? B_DISK_FULL : B_OK; }

/* The records stored in MUTUEL2.DAT, as (patient, organisation) pairs. */
std::set<std::pair<int32_t, int16_t>> Stored(void)
{
  std::set<std::pair<int32_t, int16_t>> out;
  BtrMut2 t(NULL);
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(MUTUELLE_SIZE)) return out;
  for (int st = t.Index(B_STEP_FIRST, 0, 0); st == B_OK; st = t.Index(B_STEP_NEXT, 0, 0)) {
    const MUTUELLE *m = (const MUTUELLE *)t.pRec;
    out.insert({m->numero, m->organisme});
  }
  return out;
}

class MutuelleRecord : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    g_attestations.clear();
    g_refuse = 0;
    BtrSetAttestationEraser(EraseAttest);
  }
  void TearDown() override
  {
    SetMutuelleWriteHook(NULL);
    BtrSetAttestationEraser(NULL);
    PatientFilesTest::TearDown();
  }
  /* Writes the record of patient n and organisation o with a contract text. */
  static int Write(int32_t n, int16_t o, const char *texte = "CONTRAT", char attestation = 0, int retrait = 0)
  {
    if (!AllocMutuelleBuffer()) return 0;
    MUTUELLE *m = MutuelleCourante();
    memset(m, 0, sizeof *m);
    m->numero = n;
    m->organisme = o;
    m->contrat = 3;
    snprintf(m->texteContrat, sizeof m->texteContrat, "%s", texte);
    m->attestation = attestation;
    m->octet74 = 9;
    return WriteMutuelleRecord(retrait);
  }
};

}  // namespace

TEST_F(MutuelleRecord, AnOrganisationChangeLeavesOneRecordUnderTheNewKey)
{
  ASSERT_EQ(1, Write(7, 312));
  ASSERT_EQ(1, Write(8, 105)); /* another patient's record is never touched */
  ASSERT_EQ(1, Write(7, 204, "NOUVEAU"));
  EXPECT_EQ((std::set<std::pair<int32_t, int16_t>>{{7, 204}, {8, 105}}), Stored());
  ASSERT_EQ(1, ReadMutuelleRecord(7, 204));
  EXPECT_STREQ("NOUVEAU", MutuelleCourante()->texteContrat);
  EXPECT_EQ(0, ReadMutuelleRecord(7, 312));
  EXPECT_EQ(0, MutuelleCourante()->numero) << "a record not found leaves a cleared buffer";
  /* Written again under the same key: updated, still one. */
  ASSERT_EQ(1, Write(7, 204, "TROISIEME"));
  EXPECT_EQ(2u, Stored().size());
  EXPECT_EQ(1, ReadMutuelleRecord(0, 0)) << "no patient and no organisation answers at once";
}

TEST_F(MutuelleRecord, ARefusedWriteKeepsTheStoredRecords)
{
  ASSERT_EQ(1, Write(7, 312));
  SetMutuelleWriteHook(Refuse);
  for (int op : {B_INSERT, B_DELETE}) {
    g_refuse = op;
    EXPECT_EQ(0, Write(7, 204)) << op;
    /* A refused insert writes nothing; a refused delete of the old record,
     * without the transaction marker, leaves the old record beside the new. */
    const auto stored = Stored();
    EXPECT_TRUE(stored.count({7, 312})) << "the complementary insurance is not lost, operation " << op;
  }
  g_refuse = B_UPDATE;
  EXPECT_EQ(0, Write(7, 312, "CHANGE"));
  ASSERT_EQ(1, ReadMutuelleRecord(7, 312));
  EXPECT_STREQ("CONTRAT", MutuelleCourante()->texteContrat);
}

TEST_F(MutuelleRecord, WithTheMarkerARefusedDeleteUndoesTheNewRecord)
{
  HANDLE h = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  CloseHandle(h);
  ASSERT_EQ(1, Write(7, 312));
  SetMutuelleWriteHook(Refuse);
  g_refuse = B_DELETE;
  EXPECT_EQ(0, Write(7, 204));
  EXPECT_EQ((std::set<std::pair<int32_t, int16_t>>{{7, 312}}), Stored());
}

TEST_F(MutuelleRecord, TheAttestationMark)
{
  const struct {
    char mark;
    int retrait;
    bool erased;
    char stored73;
  } cases[] = {
      {'4', 0, true, '4'}, {'O', 0, true, 'O'}, {'4', 1, false, '0'}, {'O', 1, false, '0'}, {'1', 0, false, '1'},
  };
  for (const auto &c : cases) {
    g_attestations.clear();
    ASSERT_EQ(1, Write(7, 312, "C", c.mark, c.retrait));
    EXPECT_EQ(c.erased ? 1u : 0u, g_attestations.size()) << c.mark << c.retrait;
    ASSERT_EQ(1, ReadMutuelleRecord(7, 312));
    EXPECT_EQ(c.stored73, MutuelleCourante()->attestation) << c.mark << c.retrait;
    EXPECT_EQ(c.retrait ? 0 : 9, MutuelleCourante()->octet74);
  }
  g_attestations.clear();
  SetMutuelleWriteHook(Refuse);
  g_refuse = B_UPDATE;
  EXPECT_EQ(0, Write(7, 312, "C", '4'));
  EXPECT_TRUE(g_attestations.empty()) << "a refused write deletes no attestation";
}

TEST_F(MutuelleRecord, DeleteAnswersWhetherNoneRemains)
{
  ASSERT_EQ(1, Write(2, 105));
  ASSERT_EQ(1, Write(7, 312)); /* the patient's records are the last of the file */
  ASSERT_EQ(1, Write(9, 620));
  ASSERT_TRUE(AllocMutuelleBuffer());
  MUTUELLE *m = MutuelleCourante();
  /* A second record of patient 7 beside the first, written directly. */
  {
    BtrMut2 t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_TRUE(t.EnsureRecordCapacity(MUTUELLE_SIZE));
    memset(t.pRec, 0, MUTUELLE_SIZE);
    ((MUTUELLE *)t.pRec)->numero = 7;
    ((MUTUELLE *)t.pRec)->organisme = 410;
    t.RecLen = MUTUELLE_SIZE;
    ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
  }
  (void)m;
  EXPECT_EQ(1, DeleteMutuelleRecords(9)) << "records at the end of the file";
  EXPECT_EQ(1, DeleteMutuelleRecords(7));
  EXPECT_EQ(1, DeleteMutuelleRecords(5)) << "a patient without records";
  EXPECT_EQ((std::set<std::pair<int32_t, int16_t>>{{2, 105}}), Stored());
  SetMutuelleWriteHook(Refuse);
  g_refuse = B_DELETE;
  EXPECT_EQ(0, DeleteMutuelleRecords(2));
  EXPECT_EQ(1u, Stored().size());
}
