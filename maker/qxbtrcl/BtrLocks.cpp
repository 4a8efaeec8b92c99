/* Record and open locks: byte-range locks on a handle of the record file.
 * Their bytes lie at 1 TiB and beyond, where the file's data never reaches
 * (SQLite's own lock bytes sit at 1 GiB), so they never hinder a read or a
 * write, and the system releases them with the process. */
#include "maker/qxbtrcl/BtrEngine.h"

static const ULONGLONG kRecordBase = 0x10000000000ULL; /* byte of position p: base + p */
static const ULONGLONG kOpenByte = kRecordBase - 1;

static int LockByte(HANDLE h, ULONGLONG at, DWORD flags)
{
  OVERLAPPED ov = {};
  ov.Offset = (DWORD)at;
  ov.OffsetHigh = (DWORD)(at >> 32);
  return LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov) ? 1 : 0;
}

static void UnlockByte(HANDLE h, ULONGLONG at)
{
  OVERLAPPED ov = {};
  ov.Offset = (DWORD)at;
  ov.OffsetHigh = (DWORD)(at >> 32);
  UnlockFileEx(h, 0, 1, 0, &ov);
}

HANDLE BtrLockOpenHandle(const char *path)
{
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  return h;
}

int BtrLockTakeOpen(HANDLE h, int exclusive)
{
  return LockByte(h, kOpenByte, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
}

void BtrLockDropOpen(HANDLE h) { UnlockByte(h, kOpenByte); }

int BtrLockTakeRecord(HANDLE h, uint32_t id, int waitMs)
{
  DWORD start = GetTickCount();
  for (;;) {
    if (LockByte(h, kRecordBase + id, LOCKFILE_EXCLUSIVE_LOCK)) return 1;
    if (waitMs <= 0 || (int)(GetTickCount() - start) >= waitMs) return 0;
    Sleep(20);
  }
}

void BtrLockDropRecord(HANDLE h, uint32_t id) { UnlockByte(h, kRecordBase + id); }
