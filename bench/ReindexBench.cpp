/* bench_reindex [folder] [count]: the rebuild of one record file of `count`
 * records (100 000 by default) against its floor, in one run: the same raw
 * reads (step first, step next to the end) and inserts into a fresh file of
 * the same statistics in a bare loop. Our share (the rebuild minus the
 * floor) may be at most a quarter of the floor. One run of each: every
 * insert commits on its own, some milliseconds a record. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bench/BenchReport.h"
#include "C/shell/Reindex.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"

namespace {

const uint16_t kRecLen = 100;

int Raw(int op, void *pos, void *data, uint16_t *len, const char *key, int keyNumber)
{
  char k[MAX_PATH];
  lstrcpynA(k, key ? key : "", sizeof k);
  return BtrRawCall(op, pos, data, len, k, keyNumber);
}

BtrRawCreateSpec Spec(void)
{
  BtrRawCreateSpec s;
  memset(&s, 0, sizeof s);
  s.file.recordLength = kRecLen;
  s.file.pageSize = 4096;
  s.file.keyCount = 2;
  s.parts[0].position = 1;
  s.parts[0].length = 4;
  s.parts[0].flags = BSF_BINARY;
  s.parts[1].position = 5;
  s.parts[1].length = 20;
  s.parts[1].flags = BSF_DUPLICATES | BSF_MODIFIABLE;
  return s;
}

int MakeSource(const std::string &path, uint32_t count)
{
  BtrRawCreateSpec s = Spec();
  uint8_t pos[BTR_POSBLOCK_SIZE] = {0};
  uint16_t len = sizeof s;
  if (Raw(B_CREATE, pos, &s, &len, path.c_str(), 0)) return 0;
  uint8_t rec[kRecLen];
  char key[256];
  len = kRecLen;
  lstrcpynA(key, path.c_str(), sizeof key);
  if (BtrRawCall(B_OPEN, pos, rec, &len, key, 0)) return 0;
  BtrRawCall(B_BEGIN_TRANS, NULL, NULL, NULL, NULL, 0);
  for (uint32_t i = 1; i <= count; i++) {
    memset(rec, ' ', sizeof rec);
    memcpy(rec, &i, 4);
    snprintf((char *)rec + 4, 20, "NOM%05u", i % 1000);
    len = kRecLen;
    if (BtrRawCall(B_INSERT, pos, rec, &len, key, 0)) return 0;
  }
  BtrRawCall(B_END_TRANS, NULL, NULL, NULL, NULL, 0);
  BtrRawCall(B_CLOSE, pos, NULL, NULL, NULL, 0);
  return 1;
}

/* The floor: the raw reads and inserts alone. */
double Floor(const std::string &source, const std::string &copy)
{
  const double t = BenchNowMs();
  uint8_t sp[BTR_POSBLOCK_SIZE] = {0}, tp[BTR_POSBLOCK_SIZE] = {0};
  static uint8_t rec[32767];
  char sk[256], tk[256];
  lstrcpynA(sk, source.c_str(), sizeof sk);
  lstrcpynA(tk, copy.c_str(), sizeof tk);
  uint16_t len = 0;
  BtrRawCall(B_OPEN, sp, rec, &len, sk, BOM_EXCLUSIVE);
  BtrRawCreateSpec s;
  len = sizeof s;
  BtrRawCall(B_STAT, sp, &s, &len, sk, -2);
  len = sizeof s;
  BtrRawCall(B_CREATE, tp, &s, &len, tk, 0);
  len = kRecLen;
  BtrRawCall(B_OPEN, tp, rec, &len, tk, -1);
  len = sizeof rec;
  for (int st = BtrRawCall(B_STEP_FIRST, sp, rec, &len, sk, 0); st == B_OK;
       len = sizeof rec, st = BtrRawCall(B_STEP_NEXT, sp, rec, &len, sk, 0)) {
    uint16_t l = len;
    BtrRawCall(B_INSERT, tp, rec, &l, tk, 0);
  }
  BtrRawCall(B_CLOSE, tp, NULL, NULL, NULL, 0);
  BtrRawCall(B_CLOSE, sp, NULL, NULL, NULL, 0);
  return BenchNowMs() - t;
}

}  // namespace

int main(int argc, char **argv)
{
  char tmp[MAX_PATH];
  GetTempPathA(sizeof tmp, tmp);
  std::string dir = argc > 1 ? argv[1] : std::string(tmp) + "talvo-bench-reindex\\";
  if (dir.back() != '\\') dir += '\\';
  const uint32_t count = argc > 2 ? (uint32_t)atoi(argv[2]) : 100000;
  CreateDirectoryA(dir.c_str(), NULL);
  Vizova_SetDataDir(dir.c_str());
  const std::string source = dir + "SOINS.DAT";
  DeleteFileA(source.c_str());
  if (!MakeSource(source, count)) {
    printf("bench_reindex : the source file could not be made\n");
    return 1;
  }
  const ReindexSeams seams = {NULL, "BENCH", NULL};
  SetReindexSeams(&seams);
  const double plancher = MeilleurDe(1, [&] { return Floor(source, dir + "COPIE.DAT"); });
  const double rebuild = MeilleurDe(1, [&] {
    const double t = BenchNowMs();
    if (!ReindexFile(NULL, "SOINS.DAT")) printf("bench_reindex : the rebuild failed\n");
    return BenchNowMs() - t;
  });
  printf("rebuild %.1f ms, floor %.1f ms (%u records)\n", rebuild, plancher, count);
  const double share = plancher > 0 ? (rebuild - plancher) / plancher : 0;
  return BenchLine("reindex", "rebuild_share_of_floor", share < 0 ? 0 : share, "ratio", 0.25) ? 0 : 2;
}
