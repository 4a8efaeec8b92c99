/* bench_qxbtrcl [folder] [count]: the record library against plain prepared
 * SQLite statements on the same data, in one run:
 *   1. `count` inserts (100 000 by default) of 100-byte records with two keys,
 *      a unique number and a name with duplicates, in one transaction;
 *   2. `count` get-equal on random numbers, each on its own, then again
 *      in a run of reads (a BtrReadHold; one read transaction of SQLite);
 *   3. a full scan in key order (get first, then get next to the end).
 * Prints each figure (ms) and the ratio library / plain, then one closing
 * "bench" line per ratio (bench/BenchReport.h): the library may take at most
 * half as long again as the plain statements (kRatioGoal); exits 2 when it
 * takes longer. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <sqlite3.h>

#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"

namespace {

#pragma pack(push, 1)
struct BenchRec {
  uint32_t number;
  char name[20];
  char rest[76];
};
#pragma pack(pop)
static_assert(sizeof(BenchRec) == 100, "bench record");

const BtrKeySeg kNumber[] = {{0, 4, BK_UNSIGNED, 0}};
const BtrKeySeg kName[] = {{4, 20, BK_STRING, 0}};
const BtrKeyDef kKeys[] = {{0, 1, kNumber}, {BKF_DUPLICATES | BKF_MODIFIABLE, 1, kName}};
const BtrFileSpec kSpec = {"BENCH.DAT", sizeof(BenchRec), 0, 1, 2, kKeys};

class BenchTable : public BtrBase {
public:
  BenchTable() : BtrBase(NULL, &kSpec) {}
};

double Now() { return BenchNowMs(); }

/* The records, in a shuffled insertion order; 1000 distinct names. */
std::vector<BenchRec> MakeRecords(uint32_t count)
{
  std::vector<BenchRec> recs(count);
  for (uint32_t i = 0; i < count; i++) {
    BenchRec &r = recs[i];
    memset(&r, ' ', sizeof r);
    r.number = i + 1;
    char name[32];
    snprintf(name, sizeof name, "NAME%06u", (unsigned)((i * 7919u) % 1000u));
    memcpy(r.name, name, strlen(name));
    snprintf(r.rest, sizeof r.rest, "record %u", (unsigned)r.number);
  }
  srand(42);
  for (uint32_t i = count - 1; i > 0; i--) {
    uint32_t j = (uint32_t)(((unsigned)rand() << 15 | (unsigned)rand()) % (i + 1));
    std::swap(recs[i], recs[j]);
  }
  return recs;
}

std::vector<uint32_t> RandomNumbers(uint32_t count)
{
  std::vector<uint32_t> keys(count);
  srand(7);
  for (uint32_t &k : keys) k = 1 + (((unsigned)rand() << 15 | (unsigned)rand()) % count);
  return keys;
}

struct Figures {
  double insert = 0, get = 0, scan = 0, heldGet = 0;
  uint32_t found = 0, scanned = 0;
  uint64_t sum = 0;
};

/* Both sides run the same phases in alternating chunks, so that the load of
 * the machine weighs on both alike. */
const uint32_t kChunk = 1000;

/* The most each phase of the library may take, as a multiple of the plain statements. */
const double kRatioGoal = 1.5;

/* The library's side. */
struct LibSide {
  BenchTable t;
  int Begin() { return t.Index(B_BEGIN_TRANS, 0, 0); }
  int End() { return t.Index(B_END_TRANS, 0, 0); }
  int Insert(const BenchRec &r)
  {
    memcpy(t.pRec, &r, sizeof r);
    t.RecLen = sizeof r;
    return t.Index(B_INSERT, 0, 0);
  }
  int Get(uint32_t k, Figures *f)
  {
    memcpy(t.KeyBuf, &k, 4);
    int st = t.Index(B_GET_EQUAL, 0, 0);
    if (st == B_OK) f->found++, f->sum += ((BenchRec *)t.pRec)->rest[0];
    return st;
  }
  int Scan(int first, Figures *f)
  {
    int st = t.Index(first ? B_GET_FIRST : B_GET_NEXT, 0, 0);
    if (st == B_OK) f->scanned++, f->sum += ((BenchRec *)t.pRec)->rest[0];
    return st;
  }
};

/* Plain statements: one table, an index per key (the name key made unique
 * by the number, as duplicates must be told apart). */
struct PlainSide {
  sqlite3 *db = nullptr;
  sqlite3_stmt *ins = nullptr, *get = nullptr, *scan = nullptr;
  BenchRec out;
  int Open(const std::string &path)
  {
    DeleteFileA(path.c_str());
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 2;
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE;"
                 "CREATE TABLE rec(id INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB, k1 BLOB);"
                 "CREATE UNIQUE INDEX rec_k0 ON rec(k0); CREATE UNIQUE INDEX rec_k1 ON rec(k1);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO rec(data, k0, k1) VALUES(?1, ?2, ?3)", -1, &ins, nullptr);
    sqlite3_prepare_v2(db, "SELECT id, data FROM rec WHERE k0 = ?1", -1, &get, nullptr);
    sqlite3_prepare_v2(db, "SELECT id, data FROM rec ORDER BY k0", -1, &scan, nullptr);
    return ins && get && scan ? 0 : 2;
  }
  ~PlainSide()
  {
    sqlite3_finalize(ins);
    sqlite3_finalize(get);
    sqlite3_finalize(scan);
    sqlite3_close(db);
  }
  int Begin() { return sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); }
  int End() { return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
  static void BigEndian(uint32_t v, uint8_t *k)
  {
    k[0] = (uint8_t)(v >> 24), k[1] = (uint8_t)(v >> 16), k[2] = (uint8_t)(v >> 8), k[3] = (uint8_t)v;
  }
  int Insert(const BenchRec &r)
  {
    uint8_t k0[4], k1[24];
    BigEndian(r.number, k0);
    memcpy(k1, r.name, 20);
    memcpy(k1 + 20, k0, 4);
    sqlite3_bind_blob(ins, 1, &r, sizeof r, SQLITE_STATIC);
    sqlite3_bind_blob(ins, 2, k0, 4, SQLITE_STATIC);
    sqlite3_bind_blob(ins, 3, k1, 24, SQLITE_STATIC);
    int rc = sqlite3_step(ins);
    sqlite3_reset(ins);
    return rc == SQLITE_DONE ? 0 : 5;
  }
  int Get(uint32_t k, Figures *f)
  {
    uint8_t k0[4];
    BigEndian(k, k0);
    sqlite3_bind_blob(get, 1, k0, 4, SQLITE_STATIC);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) {
      memcpy(&out, sqlite3_column_blob(get, 1), sizeof out);
      f->found++, f->sum += out.rest[0];
    }
    sqlite3_reset(get);
    return rc == SQLITE_ROW ? 0 : 4;
  }
  int Scan(int, Figures *f)
  {
    if (sqlite3_step(scan) != SQLITE_ROW) {
      sqlite3_reset(scan);
      return 9;
    }
    memcpy(&out, sqlite3_column_blob(scan, 1), sizeof out);
    f->scanned++, f->sum += out.rest[0];
    return 0;
  }
};

/* Runs fn(i) for i in [from, to) on one side and adds the time taken. */
template <class Fn> int Timed(double *total, uint32_t from, uint32_t to, Fn fn)
{
  double t0 = Now();
  int st = 0;
  for (uint32_t i = from; i < to && st == 0; i++) st = fn(i);
  *total += Now() - t0;
  return st;
}

int Run(const std::string &dir, const std::vector<BenchRec> &recs, const std::vector<uint32_t> &keys, Figures *lf,
        Figures *pf)
{
  Vizova_SetDataDir(dir.c_str());
  LibSide lib;
  PlainSide plain;
  int st = lib.t.Open(0, 0);
  if (st) return printf("library open: %d\n", st), 1;
  if (plain.Open(dir + "PLAIN.DB")) return printf("plain open failed\n"), 1;
  uint32_t n = (uint32_t)recs.size();

  if (Timed(&lf->insert, 0, 1, [&](uint32_t) { return lib.Begin(); }) ||
      Timed(&pf->insert, 0, 1, [&](uint32_t) { return plain.Begin(); }))
    return printf("begin failed\n"), 1;
  for (uint32_t at = 0; at < n; at += kChunk) {
    uint32_t to = at + kChunk < n ? at + kChunk : n;
    if ((st = Timed(&lf->insert, at, to, [&](uint32_t i) { return lib.Insert(recs[i]); })) != 0)
      return printf("library insert: %d\n", st), 1;
    if ((st = Timed(&pf->insert, at, to, [&](uint32_t i) { return plain.Insert(recs[i]); })) != 0)
      return printf("plain insert: %d\n", st), 1;
  }
  if (Timed(&lf->insert, 0, 1, [&](uint32_t) { return lib.End(); }) ||
      Timed(&pf->insert, 0, 1, [&](uint32_t) { return plain.End(); }))
    return printf("end failed\n"), 1;

  for (uint32_t at = 0; at < n; at += kChunk) {
    uint32_t to = at + kChunk < n ? at + kChunk : n;
    Timed(&lf->get, at, to, [&](uint32_t i) { return lib.Get(keys[i], lf); });
    Timed(&pf->get, at, to, [&](uint32_t i) { return plain.Get(keys[i], pf); });
  }

  /* The same gets in a run of reads: the library under a BtrReadHold, the
   * plain statements in one read transaction. */
  {
    BtrReadHold held;
    plain.Begin();
    for (uint32_t at = 0; at < n; at += kChunk) {
      uint32_t to = at + kChunk < n ? at + kChunk : n;
      Timed(&lf->heldGet, at, to, [&](uint32_t i) { return lib.Get(keys[i], lf); });
      Timed(&pf->heldGet, at, to, [&](uint32_t i) { return plain.Get(keys[i], pf); });
    }
    plain.End();
  }

  int libEnd = 0, plainEnd = 0;
  for (uint32_t at = 0; !libEnd || !plainEnd; at += kChunk) {
    if (!libEnd) libEnd = Timed(&lf->scan, at, at + kChunk, [&](uint32_t i) { return lib.Scan(i == 0, lf); });
    if (!plainEnd) plainEnd = Timed(&pf->scan, at, at + kChunk, [&](uint32_t i) { return plain.Scan(i == 0, pf); });
  }
  if (libEnd != B_END_OF_FILE) return printf("library scan: %d\n", libEnd), 1;
  return 0;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "qxbtrcl-bench");
  uint32_t count = argc > 2 ? (uint32_t)atol(argv[2]) : 100000;
  if (count < 2) count = 2;
  DeleteFileA((dir + "BENCH.DAT").c_str());

  std::vector<BenchRec> recs = MakeRecords(count);
  std::vector<uint32_t> keys = RandomNumbers(count);
  Figures lib, plain;
  if (Run(dir, recs, keys, &lib, &plain)) return 1;
  printf("%u records of %u bytes, folder %s\n", (unsigned)count, (unsigned)sizeof(BenchRec), dir.c_str());
  printf("%-26s %12s %12s %8s\n", "", "library ms", "plain ms", "ratio");
  const struct {
    const char *what, *figure;
    double a, b;
  } rows[] = {{"inserts (one transaction)", "insert_vs_sqlite", lib.insert, plain.insert},
              {"get equal, random keys", "get_equal_vs_sqlite", lib.get, plain.get},
              {"the same in a run of reads", "held_get_equal_vs_sqlite", lib.heldGet, plain.heldGet},
              {"scan in key order", "get_next_vs_sqlite", lib.scan, plain.scan}};
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  for (const auto &r : rows) printf("%-26s %12.1f %12.1f %8.2f\n", r.what, r.a, r.b, ratio(r.a, r.b));
  printf("found %u/%u, scanned %u/%u\n", (unsigned)lib.found, (unsigned)plain.found, (unsigned)lib.scanned,
         (unsigned)plain.scanned);
  if (lib.found != plain.found || lib.scanned != plain.scanned) return 1;
  int met = 1;
  for (const auto &r : rows) met &= BenchLine("qxbtrcl", r.figure, ratio(r.a, r.b), "ratio", kRatioGoal);
  return met ? 0 : 2;
}
