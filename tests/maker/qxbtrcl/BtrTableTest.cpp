/* Operations, statuses, key orders and currency of one process on the fixture tables. */
#include <string.h>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/maker/qxbtrcl/BtrFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Ids = std::vector<uint32_t>;
const uint32_t kBig = 0x90000000u;

/* Five records whose keys each order differently (see the expectations). */
void FillFive(BtrBase &t)
{
  FixRec recs[] = {
      MakeRec(3, "Martin", 0, 20231231, 7, "", 0, -1, 0),
      MakeRec(1, "dupont", 5, 20240101, 1, "B", 1, 5, 100),
      MakeRec(kBig, "\xE9lise", 1, 20240102, 0, "B\0XY", 1, -2, 0),
      MakeRec(2, "DUPONT", -3, 20240101, 2, "a", 1, 5, -100),
      MakeRec(4, "bernard", 32000, 20240101, 0xFFFE, "C", 2, 0, 7),
  };
  memcpy(recs[2].code, "B\0XY", 4); /* what follows the zero does not count */
  for (const FixRec &r : recs) ASSERT_EQ(B_OK, InsertRec(t, r));
}

class BtrTable : public BtrTest {
protected:
  void SetUp() override
  {
    BtrTest::SetUp();
    ASSERT_EQ(B_OK, t_.Open(0, 0));
  }
  void TearDown() override
  {
    t_.Index(B_CLOSE, 0, 0);
    BtrTest::TearDown();
  }
  uint32_t CurrentId() { return t_.Rec()->id; }
  FixTable t_;
};

TEST_F(BtrTest, OpenCreatesTheFileOnlyWhenTheClassAsks)
{
  FixTable noCreate(&FixSpecNoCreate);
  EXPECT_EQ(B_TABLE_NOT_OPEN, GetById(noCreate, 1));
  EXPECT_EQ(B_FILE_NOT_FOUND, noCreate.Open(0, 0));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "FIX.DAT").c_str()));
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 1));
    EXPECT_STREQ((dir_ + "FIX.DAT").c_str(), t.FilePath());
    EXPECT_EQ(B_OK, InsertRec(t, MakeRec(1, "a", 0, 0, 0, "x", 0, 0, 0)));
    EXPECT_EQ(B_OK, t.Index(B_CLOSE, 0, 0));
    EXPECT_EQ(B_TABLE_NOT_OPEN, GetById(t, 1));
  }
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "FIX.DAT").c_str()));
  ASSERT_EQ(B_OK, noCreate.Open(0, 0));
  EXPECT_EQ(B_OK, GetById(noCreate, 1));
}

TEST_F(BtrTable, EachKeyOrdersByItsSegmentTypes)
{
  FillFive(t_);
  EXPECT_EQ((Ids{1, 2, 3, 4, kBig}), Walk(t_, 0)) << "unsigned 4";
  /* no case ("dupont" = "DUPONT", É after the letters), then the signed number */
  EXPECT_EQ((Ids{4, 2, 1, 3, kBig}), Walk(t_, 1));
  EXPECT_EQ((Ids{3, 1, 2, 4, kBig}), Walk(t_, 2)) << "date then unsigned care number";
  /* descending, stops at the zero; the blank code is null: not on the path */
  EXPECT_EQ((Ids{2, 4, 1, kBig}), Walk(t_, 3));
  EXPECT_EQ((Ids{3, 2, 1, kBig, 4}), Walk(t_, 4)) << "u1, i1 descending, then i4";
  EXPECT_EQ((Ids{kBig, 3, 1, 2, 4}), Walk(t_, 1, true));
  EXPECT_EQ((Ids{kBig, 1, 4, 2}), Walk(t_, 3, true));
}

TEST_F(BtrTable, GetOperationsAnswerTheirStatuses)
{
  FillFive(t_);
  struct Case {
    int op, key;
    std::string value;
    int status;
    uint32_t id;
  };
  auto dateCare = [](int32_t date, uint16_t care) {
    std::string v(6, '\0');
    memcpy(&v[0], &date, 4);
    memcpy(&v[4], &care, 2);
    return v;
  };
  auto nameNum = [](const char *name, int16_t num) {
    std::string v(12, ' ');
    memcpy(&v[0], name, strlen(name));
    memcpy(&v[10], &num, 2);
    return v;
  };
  const Case cases[] = {
      {B_GET_EQUAL, 1, nameNum("Dupont", 5), B_OK, 1},
      {B_GET_EQUAL, 1, nameNum("dupont", 6), B_KEY_NOT_FOUND, 0},
      {B_GET_EQUAL, 3, std::string("B\0QQ\0\0\0\0", 8), B_OK, 1},  /* first of the duplicates */
      {B_GET_EQUAL, 3, std::string(8, '\0'), B_KEY_NOT_FOUND, 0}, /* null keys are not indexed */
      /* care number -1 (0xFFFF) finds the last line of that date */
      {B_GET_LE, 2, dateCare(20240101, 0xFFFF), B_OK, 4},
      {B_GET_LESS, 2, dateCare(20240101, 2), B_OK, 1},
      {B_GET_GREATER, 2, dateCare(20240101, 2), B_OK, 4},
      {B_GET_GE, 2, dateCare(20240101, 3), B_OK, 4},
      {B_GET_GE, 2, dateCare(20240103, 0), B_END_OF_FILE, 0},
      {B_GET_LESS, 2, dateCare(20231231, 7), B_END_OF_FILE, 0},
      {B_GET_GREATER, 0, std::string("\x04\0\0\0", 4), B_OK, kBig},
      {B_GET_LE, 0, std::string("\xFF\xFF\xFF\x7F", 4), B_OK, 4},
      {B_GET_EQUAL, 9, std::string(), B_INVALID_KEY_NUMBER, 0},
  };
  for (const Case &c : cases) {
    memset(t_.pRec, 0, 64);
    int st = KeyOp(t_, c.op, c.key, c.value.data(), c.value.size());
    EXPECT_EQ(c.status, st) << "op " << c.op << " key " << c.key;
    if (st == B_OK && c.status == B_OK) {
      EXPECT_EQ(c.id, CurrentId()) << "op " << c.op << " key " << c.key;
      /* The key buffer receives the found record's key. */
      FixRec found = *t_.Rec();
      if (c.key == 2) {
        EXPECT_EQ(0, memcmp(t_.KeyBuf, &found.date, 6));
      }
    }
  }
  /* The currency of a get-equal carries into next and previous on that path. */
  ASSERT_EQ(B_OK, KeyOp(t_, B_GET_EQUAL, 1, nameNum("DUPONT", -3).data(), 12));
  EXPECT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  EXPECT_EQ(1u, CurrentId());
  EXPECT_EQ(B_OK, t_.Index(B_GET_PREVIOUS, 1, 0));
  EXPECT_EQ(B_OK, t_.Index(B_GET_PREVIOUS, 1, 0));
  EXPECT_EQ(4u, CurrentId());
  EXPECT_EQ(B_END_OF_FILE, t_.Index(B_GET_PREVIOUS, 1, 0));
}

TEST_F(BtrTable, DuplicateKeysRefusedOrKeptInInsertionOrder)
{
  FillFive(t_);
  /* unique keys: 5, nothing written */
  EXPECT_EQ(B_DUPLICATE_KEY, InsertRec(t_, MakeRec(2, "new", 0, 0, 0, "n", 9, 9, 9)));
  EXPECT_EQ(B_DUPLICATE_KEY, InsertRec(t_, MakeRec(9, "new", 0, 0, 0, "n", 1, 5, 100)));
  EXPECT_EQ(5u, CountOf(t_));
  /* three more "B" codes: they follow the earlier ones in insertion order */
  for (uint32_t id = 10; id < 13; id++) ASSERT_EQ(B_OK, InsertRec(t_, MakeRec(id, "x", 0, 0, 0, "B", 5, 0, id)));
  EXPECT_EQ((Ids{2, 4, 1, kBig, 10, 11, 12}), Walk(t_, 3));
  /* an update that keeps the key keeps the place among the duplicates */
  ASSERT_EQ(B_OK, GetById(t_, 1));
  t_.Rec()->payload[0] = 'Z';
  ASSERT_EQ(B_OK, t_.Index(B_UPDATE, 3, 0));
  EXPECT_EQ((Ids{2, 4, 1, kBig, 10, 11, 12}), Walk(t_, 3));
  /* one that changes it goes after the others of its new value */
  ASSERT_EQ(B_OK, GetById(t_, 2));
  strcpy(t_.Rec()->code, "B");
  ASSERT_EQ(B_OK, t_.Index(B_UPDATE, 0, 0));
  EXPECT_EQ((Ids{4, 1, kBig, 10, 11, 12, 2}), Walk(t_, 3));
  /* an update whose key 4 clashes: 5 and the record stays as it was */
  ASSERT_EQ(B_OK, GetById(t_, 3));
  t_.Rec()->u1 = 1, t_.Rec()->i1 = 5, t_.Rec()->i4 = 100;
  EXPECT_EQ(B_DUPLICATE_KEY, t_.Index(B_UPDATE, 0, 0));
  ASSERT_EQ(B_OK, GetById(t_, 3));
  EXPECT_EQ(0, t_.Rec()->u1);
}

TEST_F(BtrTable, UpdateMovesTheRecordAndKeepsItsPosition)
{
  FillFive(t_);
  ASSERT_EQ(B_OK, GetById(t_, 4));
  ASSERT_EQ(B_OK, t_.Index(B_GET_POSITION, 0, 0));
  uint32_t pos;
  memcpy(&pos, t_.pRec, 4);
  EXPECT_EQ(4u, t_.RecLen);
  ASSERT_EQ(B_OK, GetById(t_, 4));
  memcpy(t_.Rec()->name, "zorro     ", 10);
  ASSERT_EQ(B_OK, t_.Index(B_UPDATE, 1, 0));
  EXPECT_EQ((Ids{2, 1, 3, 4, kBig}), Walk(t_, 1));
  /* a key that may not change answers 10 */
  ASSERT_EQ(B_OK, GetById(t_, 4));
  t_.Rec()->id = 44;
  EXPECT_EQ(B_MODIFIABLE_KEY_CHANGED, t_.Index(B_UPDATE, 0, 0));
  /* the position survives the update; get direct on any path, then next on it */
  memset(t_.pRec, 0, 64);
  memcpy(t_.pRec, &pos, 4);
  ASSERT_EQ(B_OK, t_.Index(B_GET_DIRECT, 2, 0));
  EXPECT_EQ(4u, CurrentId());
  EXPECT_EQ(0, memcmp(t_.Rec()->name, "zorro", 5));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 2, 0));
  EXPECT_EQ(kBig, CurrentId());
  memcpy(t_.pRec, &pos, 4);
  ASSERT_EQ(B_OK, t_.Index(B_GET_DIRECT, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_PREVIOUS, 1, 0));
  EXPECT_EQ(3u, CurrentId());
  /* next on another path than the one that made the record current */
  ASSERT_EQ(B_OK, GetById(t_, 1));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 2, 0));
  EXPECT_EQ(2u, CurrentId());
  /* positions that hold no record */
  uint32_t bad = 0x7FFFFFF0;
  memcpy(t_.pRec, &bad, 4);
  EXPECT_EQ(B_INVALID_RECORD_ADDRESS, t_.Index(B_GET_DIRECT, 0, 0));
}

TEST_F(BtrTable, CurrencyAfterDeleteGoesOnFromWhereTheRecordStood)
{
  FillFive(t_);
  {
    FixTable fresh;
    ASSERT_EQ(B_OK, fresh.Open(0, 0));
    EXPECT_EQ(B_INVALID_POSITIONING, fresh.Index(B_GET_NEXT, 1, 0)) << "no currency yet";
    EXPECT_EQ(B_INVALID_POSITIONING, fresh.Index(B_UPDATE, 1, 0));
    EXPECT_EQ(B_INVALID_POSITIONING, fresh.Index(B_GET_POSITION, 1, 0));
    EXPECT_EQ(B_INVALID_POSITIONING, fresh.Index(B_DELETE, 1, 0));
  }
  ASSERT_EQ(B_OK, t_.Index(B_GET_FIRST, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  ASSERT_EQ(2u, CurrentId());
  ASSERT_EQ(B_OK, t_.Index(B_DELETE, 1, 0));
  EXPECT_EQ(B_INVALID_POSITIONING, t_.Index(B_DELETE, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  EXPECT_EQ(1u, CurrentId());
  ASSERT_EQ(B_OK, t_.Index(B_DELETE, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_PREVIOUS, 1, 0));
  EXPECT_EQ(4u, CurrentId());
  ASSERT_EQ(B_OK, t_.Index(B_GET_LAST, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_DELETE, 1, 0));
  EXPECT_EQ(B_END_OF_FILE, t_.Index(B_GET_NEXT, 1, 0));
  EXPECT_EQ((Ids{4, 3}), Walk(t_, 1));
  EXPECT_EQ(2u, CountOf(t_));
}

TEST_F(BtrTable, InsertMakesTheRecordCurrentOnItsKeyPath)
{
  FillFive(t_);
  ASSERT_EQ(B_OK, InsertRec(t_, MakeRec(20, "DUPONT", 5, 1, 1, "B", 7, 7, 7), 1));
  EXPECT_EQ(B_OK, t_.Index(B_GET_PREVIOUS, 1, 0));
  EXPECT_EQ(1u, CurrentId()) << "the new duplicate is after the older one";
  ASSERT_EQ(B_OK, InsertRec(t_, MakeRec(21, "B", 0, 1, 1, "B", 8, 8, 8), 3));
  EXPECT_EQ(B_END_OF_FILE, t_.Index(B_GET_NEXT, 3, 0)) << "last of the B codes, the last on that path";
  ASSERT_EQ(B_OK, t_.Index(B_GET_POSITION, 0, 0));
  uint32_t pos;
  memcpy(&pos, t_.pRec, 4);
  ASSERT_EQ(B_OK, GetById(t_, 21));
  EXPECT_EQ(pos, t_.Position());
}

TEST_F(BtrTable, ScansSeeTheWritesOfOtherObjectsAtOnce)
{
  for (uint32_t id = 1; id <= 40; id++)
    ASSERT_EQ(B_OK, InsertRec(t_, MakeRec(id, "same", 0, 1, (uint16_t)id, "s", 0, 0, (int32_t)id)));
  FixTable other;
  ASSERT_EQ(B_OK, other.Open(0, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_FIRST, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  ASSERT_EQ(2u, CurrentId());
  ASSERT_EQ(B_OK, GetById(other, 3));
  other.Rec()->payload[0] = 'U';
  ASSERT_EQ(B_OK, other.Index(B_UPDATE, 0, 0));
  ASSERT_EQ(B_OK, GetById(other, 4));
  ASSERT_EQ(B_OK, other.Index(B_DELETE, 0, 0));
  ASSERT_EQ(B_OK, InsertRec(other, MakeRec(41, "same", 0, 1, 41, "s", 0, 0, 41)));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  EXPECT_EQ(3u, CurrentId());
  EXPECT_EQ('U', t_.Rec()->payload[0]);
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  EXPECT_EQ(5u, CurrentId());
  /* a long walk both ways, then a lock on the way: always the file as it is */
  Ids forward;
  int st = B_OK;
  while (st == B_OK) {
    forward.push_back(CurrentId());
    st = t_.Index(B_GET_NEXT, 1, 0);
  }
  EXPECT_EQ(B_END_OF_FILE, st);
  ASSERT_EQ(37u, forward.size());
  EXPECT_EQ(41u, forward.back());
  Ids backward = Walk(t_, 1, true);
  EXPECT_EQ(40u, backward.size());
  ASSERT_EQ(B_OK, t_.Index(B_GET_FIRST, 1, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT, 1, 0));
  ASSERT_EQ(B_OK, GetById(other, 3));
  other.Rec()->payload[0] = 'V';
  ASSERT_EQ(B_OK, other.Index(B_UPDATE, 0, 0));
  ASSERT_EQ(B_OK, t_.Index(B_GET_NEXT + B_SINGLE_NOWAIT_LOCK, 1, 0));
  EXPECT_EQ('V', t_.Rec()->payload[0]);
  EXPECT_EQ(B_OK, t_.Index(B_UNLOCK, 1, 0));
}

TEST_F(BtrTable, KeyOnlyOperationsLeaveTheRecordAlone)
{
  FillFive(t_);
  memset(t_.pRec, 0xAA, 64);
  uint32_t id = 2;
  ASSERT_EQ(B_OK, KeyOp(t_, B_GET_EQUAL + B_KEY_ONLY, 0, &id, 4));
  EXPECT_EQ(0xAAu, (uint8_t)((char *)t_.pRec)[0]);
  ASSERT_EQ(B_OK, t_.Index(B_GET_LAST + B_KEY_ONLY, 1, 0));
  EXPECT_EQ(0, memcmp(t_.KeyBuf, "\xE9lise", 5)) << "the key buffer receives the key";
  ASSERT_EQ(B_OK, t_.Index(B_GET_PREVIOUS + B_KEY_ONLY, 1, 0));
  EXPECT_EQ(0, memcmp(t_.KeyBuf, "Martin", 6));
  EXPECT_EQ(0xAAu, (uint8_t)((char *)t_.pRec)[0]);
  EXPECT_EQ(B_KEY_NOT_FOUND, KeyOp(t_, B_GET_EQUAL + B_KEY_ONLY, 0, "\x63\0\0\0", 4));
}

TEST_F(BtrTable, StepOperationsFollowPhysicalOrder)
{
  FillFive(t_);
  Ids ids;
  int st = t_.Index(B_STEP_FIRST, 0, 0);
  while (st == B_OK) {
    ids.push_back(CurrentId());
    st = t_.Index(B_STEP_NEXT, 0, 0);
  }
  EXPECT_EQ(B_END_OF_FILE, st);
  EXPECT_EQ((Ids{3, 1, kBig, 2, 4}), ids);
  ASSERT_EQ(B_OK, t_.Index(B_STEP_LAST, 0, 0));
  EXPECT_EQ(4u, CurrentId());
  ASSERT_EQ(B_OK, t_.Index(B_STEP_PREVIOUS, 0, 0));
  EXPECT_EQ(2u, CurrentId());
  EXPECT_EQ(5, t_.BtrLastEnreg());
}

TEST_F(BtrTest, VariableRecordsAndShortBuffers)
{
  FixTable w(&VarSpec);
  ASSERT_EQ(B_OK, w.Open(0, 0));
  std::string big(5000, 'v');
  for (size_t i = 0; i < big.size(); i++) big[i] = (char)('a' + i % 26);
  memcpy(&big[0], "\x07\0\0\0", 4);
  ASSERT_EQ(1, w.GrowRecord(big.size()));
  memcpy(w.pRec, big.data(), big.size());
  w.RecLen = (uint16_t)big.size();
  ASSERT_EQ(B_OK, w.Index(B_INSERT, 0, 2));
  /* the longest record there is, and one byte more */
  std::string longest(BTR_MAX_RECORD, 'L');
  memcpy(&longest[0], "\x08\0\0\0", 4);
  ASSERT_EQ(1, w.GrowRecord(BTR_MAX_RECORD + 1));
  memcpy(w.pRec, longest.data(), longest.size());
  w.RecLen = BTR_MAX_RECORD;
  ASSERT_EQ(B_OK, w.Index(B_INSERT, 0, 2));
  ((char *)w.pRec)[0] = 9;
  w.RecLen = BTR_MAX_RECORD + 1;
  EXPECT_NE(B_OK, w.Index(B_INSERT, 0, 2));
  /* a shorter record than the fixed part is refused */
  ((char *)w.pRec)[0] = 10;
  w.RecLen = 6;
  EXPECT_NE(B_OK, w.Index(B_INSERT, 0, 2));

  FixTable r(&VarSpec);
  ASSERT_EQ(B_OK, r.Open(0, 0));
  uint32_t id = 7;
  ASSERT_EQ(B_DATA_BUFFER_TOO_SHORT, KeyOp(r, B_GET_EQUAL, 0, &id, 4));
  EXPECT_EQ(big.size(), r.RecLen) << "the stored length is reported";
  EXPECT_EQ(0, memcmp(r.pRec, big.data(), 8)) << "what fits is returned";
  ASSERT_EQ(1, r.GrowRecord(r.RecLen));
  ASSERT_EQ(B_OK, KeyOp(r, B_GET_EQUAL, 0, &id, 4));
  EXPECT_EQ(big.size(), r.RecLen);
  EXPECT_EQ(0, memcmp(r.pRec, big.data(), big.size()));
  /* the program may grow the block itself (unlock, reallocate, lock) */
  HGLOBAL h = GlobalHandle(r.pRec);
  GlobalUnlock(h);
  h = GlobalReAlloc(h, 40000, GMEM_MOVEABLE);
  ASSERT_TRUE(h != NULL);
  r.pRec = GlobalLock(h);
  id = 8;
  ASSERT_EQ(B_OK, KeyOp(r, B_GET_EQUAL, 0, &id, 4));
  EXPECT_EQ(BTR_MAX_RECORD, r.RecLen);
  EXPECT_EQ(0, memcmp(r.pRec, longest.data(), longest.size()));
  /* a shorter update of a variable record */
  r.RecLen = 100;
  ASSERT_EQ(B_OK, r.Index(B_UPDATE, 0, 2));
  ASSERT_EQ(B_OK, KeyOp(r, B_GET_EQUAL, 0, &id, 4));
  EXPECT_EQ(100, r.RecLen);
  ASSERT_EQ(B_OK, r.IndexLen(B_UPDATE, 50, 0, 2));
  ASSERT_EQ(B_OK, KeyOp(r, B_GET_EQUAL, 0, &id, 4));
  EXPECT_EQ(50, r.RecLen);
}

/* RecordCapacity and EnsureRecordCapacity, on the block as the program leaves it. */
TEST_F(BtrTest, TheRecordCapacityFollowsTheBlockThatPRecPointsInto)
{
  FixTable t(&VarSpec);
  EXPECT_GE(t.RecordCapacity(), 8u) << "the class's record length from the start";
  memcpy(t.pRec, "\x07\0\0\0rec", 8);
  /* the program reallocates the block itself */
  HGLOBAL h = GlobalHandle(t.pRec);
  GlobalUnlock(h);
  h = GlobalReAlloc(h, 20000, GMEM_MOVEABLE);
  ASSERT_TRUE(h != NULL);
  t.pRec = GlobalLock(h);
  EXPECT_GE(t.RecordCapacity(), 20000u);
  void *block = t.pRec;
  EXPECT_EQ(1, t.EnsureRecordCapacity(20000));
  EXPECT_EQ(block, t.pRec) << "a block large enough stays as it is";
  ASSERT_EQ(1, t.EnsureRecordCapacity(BTR_MAX_RECORD + 1));
  EXPECT_GE(t.RecordCapacity(), (size_t)BTR_MAX_RECORD + 1);
  EXPECT_EQ(0, memcmp(t.pRec, "\x07\0\0\0rec", 8)) << "growing keeps the content";
  size_t had = t.RecordCapacity();
  EXPECT_EQ(0, t.EnsureRecordCapacity((size_t)-1 / 2)) << "memory that cannot be had";
  EXPECT_EQ(had, t.RecordCapacity());
  EXPECT_EQ(0, memcmp(t.pRec, "\x07\0\0\0rec", 8)) << "the block stays as it was";
  /* the program gave the block back */
  h = GlobalHandle(t.pRec);
  GlobalUnlock(h);
  GlobalFree(h);
  t.pRec = NULL;
  EXPECT_EQ(0u, t.RecordCapacity());
  ASSERT_EQ(1, t.EnsureRecordCapacity(100));
  EXPECT_GE(t.RecordCapacity(), 100u);
}

/* A file may have BTR_MAX_KEYS keys, written and read through each; a
 * description with one more is refused. */
TEST_F(BtrTest, AtMost119KeysOnAFile)
{
  std::vector<BtrKeySeg> segs(BTR_MAX_KEYS + 1);
  std::vector<BtrKeyDef> keys(BTR_MAX_KEYS + 1);
  for (int k = 0; k <= BTR_MAX_KEYS; k++) {
    segs[k] = BtrKeySeg{(uint16_t)k, 1, BK_UNSIGNED, 0};
    keys[k] = BtrKeyDef{BKF_MODIFIABLE, 1, &segs[k]};
  }
  BtrFileSpec spec = {"MANY.DAT", 128, 0, 1, BTR_MAX_KEYS + 1, keys.data()};
  {
    FixTable refused(&spec);
    EXPECT_EQ(B_INVALID_DESCRIPTOR, refused.Open(0, 0));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "MANY.DAT").c_str()));
  }
  spec.keyCount = BTR_MAX_KEYS;
  FixTable t(&spec);
  ASSERT_EQ(B_OK, t.Open(0, 0));
  unsigned char rec[128];
  for (int i = 0; i < 128; i++) rec[i] = (unsigned char)i;
  memcpy(t.pRec, rec, sizeof rec);
  t.RecLen = sizeof rec;
  ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
  for (int i = 0; i < 60; i++) rec[i] = (unsigned char)(200 - i); /* the first keys change, the others stay */
  memcpy(t.pRec, rec, sizeof rec);
  ASSERT_EQ(B_OK, t.Index(B_UPDATE, 0, 0));
  for (int k : {0, 59, 60, BTR_MAX_KEYS - 1}) {
    SCOPED_TRACE(k);
    memset(t.pRec, 0, sizeof rec);
    ASSERT_EQ(B_OK, KeyOp(t, B_GET_EQUAL, k, &rec[k], 1));
    EXPECT_EQ(0, memcmp(t.pRec, rec, sizeof rec));
  }
}

TEST_F(BtrTable, StatGivesWhatCreateTakes)
{
  FillFive(t_);
  ASSERT_EQ(1, t_.GrowRecord(1024));
  t_.RecLen = 1024;
  ASSERT_EQ(B_OK, t_.Index(B_STAT, 0, 0));
  std::string spec((const char *)t_.pRec, t_.RecLen);
  BtrStatFilePart fp;
  memcpy(&fp, spec.data(), sizeof fp);
  EXPECT_EQ(64, fp.recordLength);
  EXPECT_EQ(5, fp.keyCount);
  EXPECT_EQ(5u, fp.recordCount);
  EXPECT_EQ(sizeof fp + 9 * sizeof(BtrStatKeyPart), spec.size()) << "one part per segment";
  BtrStatKeyPart name0, code;
  memcpy(&name0, spec.data() + 16 + 16, 16);
  memcpy(&code, spec.data() + 16 + 5 * 16, 16);
  EXPECT_EQ(5, name0.position);
  EXPECT_TRUE(name0.flags & BSF_SEGMENTED);
  EXPECT_TRUE(name0.flags & BSF_NOCASE);
  EXPECT_TRUE(name0.flags & BSF_DUPLICATES);
  EXPECT_TRUE(code.flags & BSF_NULL);
  EXPECT_TRUE(code.flags & BSF_DESCENDING);
  EXPECT_EQ(BET_ZSTRING, code.extendedType);

  /* a copy made from the statistics through the raw call orders the same */
  std::string copy = dir_ + "COPY.DAT";
  char path[MAX_PATH];
  strcpy(path, copy.c_str());
  uint16_t len = (uint16_t)spec.size();
  ASSERT_EQ(B_OK, BtrRawCall(B_CREATE, NULL, &spec[0], &len, path, 0));
  EXPECT_EQ(B_FILE_EXISTS, BtrRawCall(B_CREATE, NULL, &spec[0], &len, path, -1));
  char pos[BTR_POSBLOCK_SIZE] = {};
  ASSERT_EQ(B_OK, BtrRawCall(B_OPEN, pos, NULL, NULL, path, 0));
  ASSERT_EQ(B_OK, t_.Index(B_STEP_FIRST, 0, 0));
  int st;
  do {
    FixRec r = *t_.Rec();
    len = sizeof r;
    char key[BTR_MAX_KEY];
    ASSERT_EQ(B_OK, BtrRawCall(B_INSERT, pos, &r, &len, key, 0));
    st = t_.Index(B_STEP_NEXT, 0, 0);
  } while (st == B_OK);
  Ids ids;
  FixRec r;
  char key[BTR_MAX_KEY];
  len = sizeof r;
  st = BtrRawCall(B_GET_LAST, pos, &r, &len, key, 4);
  while (st == B_OK) {
    ids.push_back(r.id);
    len = sizeof r;
    st = BtrRawCall(B_GET_PREVIOUS, pos, &r, &len, key, 4);
  }
  EXPECT_EQ(B_END_OF_FILE, st);
  EXPECT_EQ((Ids{4, kBig, 1, 2, 3}), ids);
  /* the raw position block: get position, get direct, a short buffer, close */
  len = sizeof r;
  ASSERT_EQ(B_OK, BtrRawCall(B_GET_FIRST, pos, &r, &len, key, 1));
  uint32_t where = 0;
  len = 4;
  ASSERT_EQ(B_OK, BtrRawCall(B_GET_POSITION, pos, &where, &len, key, 1));
  len = 10;
  EXPECT_EQ(B_DATA_BUFFER_TOO_SHORT, BtrRawCall(B_GET_FIRST, pos, &r, &len, key, 1));
  EXPECT_EQ(64, len);
  memset(&r, 0, sizeof r);
  memcpy(&r, &where, 4);
  len = sizeof r;
  ASSERT_EQ(B_OK, BtrRawCall(B_GET_DIRECT, pos, &r, &len, key, 1));
  EXPECT_EQ(4u, r.id);
  ASSERT_EQ(B_OK, BtrRawCall(B_CLOSE, pos, NULL, NULL, NULL, 0));
  len = sizeof r;
  EXPECT_EQ(B_FILE_NOT_OPEN, BtrRawCall(B_GET_FIRST, pos, &r, &len, key, 0));
  char garbage[BTR_POSBLOCK_SIZE];
  memset(garbage, 0x5A, sizeof garbage);
  EXPECT_EQ(B_FILE_NOT_OPEN, BtrRawCall(B_GET_FIRST, garbage, &r, &len, key, 0));
}

TEST_F(BtrTest, CreateRefusesDescriptionsItCannotKeep)
{
  struct Case {
    BtrKeySeg seg;
    uint16_t recordLength;
    int status;
  };
  const Case cases[] = {
      {{60, 8, BK_STRING, 0}, 64, B_INVALID_KEY_POSITION},
      {{0, 3, BK_INTEGER, 0}, 64, B_INVALID_KEY_LENGTH},
      {{0, 4, 9, 0}, 64, B_INVALID_DESCRIPTOR},
      {{0, 4, BK_UNSIGNED, 0}, 0, B_INVALID_RECORD_LENGTH},
      {{0, 4, BK_UNSIGNED, 0}, BTR_MAX_RECORD + 1, B_INVALID_RECORD_LENGTH},
  };
  for (const Case &c : cases) {
    BtrKeyDef key = {0, 1, &c.seg};
    BtrFileSpec spec = {"BAD.DAT", c.recordLength, 0, 1, 1, &key};
    FixTable t(&spec);
    EXPECT_EQ(c.status, t.Open(0, 0)) << "segment at " << c.seg.offset;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "BAD.DAT").c_str()));
  }
}

TEST_F(BtrTest, ReadOnlyAndExclusiveOpens)
{
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_EQ(B_OK, InsertRec(t, MakeRec(1, "a", 0, 0, 0, "x", 0, 0, 0)));
  }
  FixTable ro;
  ASSERT_EQ(B_OK, ro.Open(0, BOM_READ_ONLY));
  EXPECT_EQ(B_ACCESS_DENIED, InsertRec(ro, MakeRec(2, "b", 0, 0, 0, "y", 1, 0, 0)));
  ASSERT_EQ(B_OK, GetById(ro, 1));
  EXPECT_EQ(B_ACCESS_DENIED, ro.Index(B_DELETE, 0, 0));
}

TEST_F(BtrTest, AuditLogAppendsTimedLines)
{
  WriteLogCIndxEntete("PAYEURN/rend_payeur()/_updateClient() - 2");
  unsigned char rec[1010];
  for (size_t i = 0; i < sizeof rec; i++) rec[i] = (unsigned char)i;
  WriteLogCIndxDatas(rec);
  WriteLogCIndxTxt("erreur Btrieve 84 sur CLIENTS.DAT");
  std::string log = ReadWholeFile(dir_ + BTR_AUDIT_LOG_NAME);
  size_t head = log.find("PAYEURN/rend_payeur()/_updateClient() - 2\r\n");
  size_t dump = log.find("CLIENTW\r\n0000 000102030405");
  size_t err = log.find("erreur Btrieve 84 sur CLIENTS.DAT\r\n");
  EXPECT_NE(std::string::npos, head);
  EXPECT_NE(std::string::npos, dump);
  EXPECT_NE(std::string::npos, err);
  EXPECT_TRUE(head < dump && dump < err) << log;
  EXPECT_NE(std::string::npos, log.find("03E0 E0E1E2E3")) << "the whole record is dumped";
  EXPECT_EQ('/', log[2]) << "lines begin with the date";
}

}  // namespace

namespace {

TEST_F(BtrTest, KeysLongerThanTheKeyBufferGoThroughTheCallersBuffer)
{
  static const BtrKeySeg seg[] = {{0, 100, BK_STRING, 0}};
  static const BtrKeyDef key[] = {{0, 1, seg}};
  static const BtrFileSpec spec = {"LONGKEY.DAT", 120, 0, 1, 1, key};
  FixTable t(&spec);
  ASSERT_EQ(B_OK, t.Open(0, 0));
  memset(t.pRec, 'k', 120);
  t.RecLen = 120;
  EXPECT_EQ(B_KEY_BUFFER_TOO_SHORT, t.Index(B_INSERT, 0, 0));
  EXPECT_EQ(B_OK, t.Index(B_INSERT, -1, 0)) << "an insert without a key path needs no key buffer";
  EXPECT_EQ(B_KEY_BUFFER_TOO_SHORT, t.Index(B_GET_FIRST, 0, 0));
  char buf[100];
  memset(buf, 0, sizeof buf);
  t.UseKeyBuffer(buf, sizeof buf);
  ASSERT_EQ(B_OK, t.Index(B_GET_FIRST, 0, 0));
  EXPECT_EQ(std::string(100, 'k'), std::string(buf, 100));
  t.UseKeyBuffer(NULL, 0);
  EXPECT_EQ(B_KEY_BUFFER_TOO_SHORT, t.Index(B_GET_LAST, 0, 0));
}

}  // namespace

namespace {

/* Characters that a file URI must escape. */
TEST_F(BtrTest, AFolderWithBlanksAndSigns)
{
  std::string dir = dir_ + "Cabinet #2 d'Ali (50%)\\";
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), NULL)) << GetLastError();
  Vizova_SetDataDir(dir.c_str());
  {
    FixTable t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_EQ(B_OK, InsertRec(t, MakeRec(1, "a", 0, 0, 0, "a", 0, 0, 1)));
    ASSERT_EQ(B_OK, t.Index(B_BEGIN_TRANS, 0, 0));
    ASSERT_EQ(B_OK, InsertRec(t, MakeRec(2, "b", 0, 0, 0, "b", 0, 0, 2)));
    ASSERT_EQ(B_OK, t.Index(B_END_TRANS, 0, 0));
  }
  BtrLibReset();
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "FIX.DAT").c_str()));
  FixTable t;
  ASSERT_EQ(B_OK, t.Open(0, 0));
  EXPECT_EQ(2u, CountOf(t));
}

}  // namespace
