/* Transactions of one process over several files. */
#include <string.h>

#include "tests/maker/qxbtrcl/BtrFixture.h"

namespace {

// Checks that one transaction covers several files at once, whether they were opened before it
// began or while it runs, and that one begin and one end or abort settle them together. The
// control operations go through an open table or through BtrRawCall, which needs no table.
// InsertVar writes a bare eight-byte record, the id in the first four bytes and zeros after it,
// into files built from VarSpec. Counting records afterwards, often through a newly opened table,
// shows whether the writes were kept.
int InsertVar(BtrBase &t, uint32_t id)
{
  memset(t.pRec, 0, 8);
  memcpy(t.pRec, &id, 4);
  t.RecLen = 8;
  return t.Index(B_INSERT, 0, 0);
}

TEST_F(BtrTest, ATransactionSpansFilesOpenedBeforeAndDuringIt)
{
  FixTable a;
  ASSERT_EQ(B_OK, a.Open(0, 0));
  ASSERT_EQ(B_OK, BtrRawCall(B_BEGIN_TRANS, NULL, NULL, NULL, NULL, 0));
  ASSERT_EQ(B_OK, InsertRec(a, MakeRec(1, "a", 0, 0, 0, "a", 0, 0, 1)));
  {
    FixTable b(&VarSpec); /* created and opened inside the transaction */
    ASSERT_EQ(B_OK, b.Open(0, 0));
    ASSERT_EQ(B_OK, InsertVar(b, 1));
    EXPECT_EQ(1u, CountOf(b)) << "the transaction sees its own writes";
  }
  // The abort is issued through a, yet it must also undo the insert made through b, whose table
  // object has already gone out of scope.
  EXPECT_EQ(B_OK, a.Index(B_ABORT_TRANS, 0, 0));
  EXPECT_EQ(0u, CountOf(a));
  FixTable b(&VarSpec);
  ASSERT_EQ(B_OK, b.Open(0, 0));
  EXPECT_EQ(0u, CountOf(b));

  ASSERT_EQ(B_OK, a.Index(B_BEGIN_CONCURRENT_TRANS, 0, 0));
  // One transaction at a time: a plain begin is refused while a concurrent one is active.
  EXPECT_EQ(B_TRANS_ACTIVE, a.Index(B_BEGIN_TRANS, 0, 0));
  ASSERT_EQ(B_OK, InsertRec(a, MakeRec(2, "b", 0, 0, 0, "b", 0, 0, 2)));
  ASSERT_EQ(B_OK, InsertVar(b, 2));
  ASSERT_EQ(B_OK, b.Index(B_CLOSE, 0, 0)) << "closing inside the transaction keeps its writes";
  EXPECT_EQ(B_OK, a.Index(B_END_TRANS, 0, 0));
  EXPECT_EQ(B_TRANS_NOT_ACTIVE, a.Index(B_END_TRANS, 0, 0));
  EXPECT_EQ(B_TRANS_NOT_ACTIVE, a.Index(B_ABORT_TRANS, 0, 0));
  EXPECT_EQ(1u, CountOf(a));
  ASSERT_EQ(B_OK, b.Open(0, 0));
  EXPECT_EQ(1u, CountOf(b));
  // The comma expression makes GetById fill pRec before the id is read from it.
  EXPECT_EQ(2u, (GetById(b, 2), ((FixRec *)b.pRec)->id));
}

TEST_F(BtrTest, ATransactionBegunBeforeAnyFileIsOpen)
{
  // No table exists yet, so the begin takes the raw call with null arguments; the file opened next
  // must still join the transaction.
  ASSERT_EQ(B_OK, BtrRawCall(B_BEGIN_TRANS, NULL, NULL, NULL, NULL, 0));
  {
    FixTable a;
    ASSERT_EQ(B_OK, a.Open(0, 0));
    ASSERT_EQ(B_OK, InsertRec(a, MakeRec(1, "a", 0, 0, 0, "a", 0, 0, 1)));
  }
  ASSERT_EQ(B_OK, BtrRawCall(B_ABORT_TRANS, NULL, NULL, NULL, NULL, 0));
  FixTable a;
  ASSERT_EQ(B_OK, a.Open(0, 0));
  EXPECT_EQ(0u, CountOf(a));
}

TEST_F(BtrTest, ManyFilesOpenAtOnce)
{
  std::vector<std::string> names;
  std::vector<BtrFileSpec> specs;
  std::vector<FixTable *> tables;
  for (int i = 0; i < 40; i++) names.push_back("T" + std::to_string(i) + ".DAT");
  // Each spec keeps a pointer into names, and each table is given the address of a spec. Both
  // vectors are therefore filled completely before anything points into them, since growth would
  // move their elements.
  for (int i = 0; i < 40; i++) {
    BtrFileSpec s = VarSpec;
    s.fileName = names[i].c_str();
    specs.push_back(s);
  }
  ASSERT_EQ(B_OK, BtrRawCall(B_BEGIN_TRANS, NULL, NULL, NULL, NULL, 0));
  for (int i = 0; i < 40; i++) {
    tables.push_back(new FixTable(&specs[i]));
    ASSERT_EQ(B_OK, tables.back()->Open(0, 0)) << names[i];
    ASSERT_EQ(B_OK, InsertVar(*tables.back(), (uint32_t)i));
  }
  ASSERT_EQ(B_OK, BtrRawCall(B_END_TRANS, NULL, NULL, NULL, NULL, 0));
  for (FixTable *t : tables) {
    EXPECT_EQ(1u, CountOf(*t));
    delete t;
  }
}

}  // namespace
