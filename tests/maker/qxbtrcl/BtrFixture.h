/* The fixture tables of the record-library tests.
 *
 * FIX.DAT: 64-byte records with five keys, one per kind of segment:
 *   key 0  id                 unsigned 4                    unique
 *   key 1  name + num         string (no case) + integer 2  duplicates, modifiable
 *   key 2  date + care        packed date + unsigned 2      duplicates, modifiable
 *   key 3  code               zero-terminated, descending   duplicates, modifiable, null
 *   key 4  u1 + i1 + i4       unsigned 1 + integer 1 (descending) + integer 4   modifiable
 * VAR.DAT: variable-length records, an 8-byte fixed part keyed by its first 4 bytes. */
#ifndef TESTS_QXBTRCL_BTRFIXTURE_H
#define TESTS_QXBTRCL_BTRFIXTURE_H

#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "maker/qxbtrcl/BtrBase.h"
#include "maker/qxbtrcl/BtrEngine.h"

#pragma pack(push, 1)
struct FixRec {
  uint32_t id;
  char name[10];
  int16_t num;
  int32_t date;
  uint16_t care;
  char code[8];
  uint8_t u1;
  int8_t i1;
  int32_t i4;
  char payload[28];
};
#pragma pack(pop)
static_assert(sizeof(FixRec) == 64, "fixture record");
static_assert(offsetof(FixRec, code) == 22, "code");
static_assert(offsetof(FixRec, i4) == 32, "i4");

extern const BtrFileSpec FixSpec;       /* FIX.DAT, created when missing */
extern const BtrFileSpec FixSpecNoCreate;
extern const BtrFileSpec VarSpec;       /* VAR.DAT, created when missing */

class FixTable : public BtrBase {
public:
  explicit FixTable(const BtrFileSpec *spec = &FixSpec) : BtrBase(NULL, spec) {}
  FixRec *Rec() { return (FixRec *)pRec; }
};

FixRec MakeRec(uint32_t id, const char *name, int16_t num, int32_t date, uint16_t care, const char *code,
               uint8_t u1, int8_t i1, int32_t i4);
/* Inserts r through t (key 0) -> status. */
int InsertRec(BtrBase &t, const FixRec &r, int keyNumber = 0);
/* Runs op on key k after copying `key` (n bytes) into the key buffer. */
int KeyOp(BtrBase &t, int op, int k, const void *key, size_t n);
int GetById(BtrBase &t, uint32_t id, int op = B_GET_EQUAL);
/* The ids met along key k from first (or last) to the end. */
std::vector<uint32_t> Walk(BtrBase &t, int k, bool backwards = false);
/* Records in the file (stat). */
uint32_t CountOf(BtrBase &t);

/* A test with its own data folder; the library is reset around it. */
class BtrTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
};

/* Another process: this test program started again in a child role (see
 * BtrProcessTest.cpp). Answers the process handle, null on failure. */
HANDLE StartChild(const std::string &arguments);
/* Waits until `path` exists: 1, or 0 after timeoutMs. */
int WaitForFile(const std::string &path, int timeoutMs);

#endif
