/* The practice file CONST_W.DAT: record transfer, scrambling, header check
 * and the link tests. The file is shared by every workstation: it is opened
 * with sharing allowed to all and closed after each record. */
#include "C/frame/ConstW.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "maker/VIZOVA32/VIZOVA32.h"

static const char kConstWFile[] = "CONST_W.DAT";

void ConstW_Scramble(char *bytes, size_t n)
{
  // The sum wraps at 256 when stored and ConstW_Unscramble wraps back, so every byte value
  // survives the round trip.
  for (size_t i = 0; i < n; i++) bytes[i] = (char)((unsigned char)bytes[i] + kConstWShift);
}

void ConstW_Unscramble(char *bytes, size_t n)
{
  for (size_t i = 0; i < n; i++) bytes[i] = (char)((unsigned char)bytes[i] - kConstWShift);
}

int ConstW_CheckHeader(const ConstWRecord *header, char passwordOut[CONSTW_PASSWORD_LEN + 1], int16_t *countOut)
{
  // memchr finds the first marker, and only that one counts: markers at 1 and 5 are refused, a
  // single one at 5 is accepted.
  const void *marker = memchr(header->header.code, CONSTW_HEADER_MARKER, sizeof header->header.code);
  if (!marker || (const char *)marker - header->header.code < 2) return CONSTW_HEADER_NO_MARKER;
  char pw[CONSTW_PASSWORD_LEN + 1];
  for (int i = 0; i < CONSTW_PASSWORD_LEN; i++) {
    unsigned char b = (unsigned char)header->header.password[i];
    // A byte equal to the shift would decode to 0 and end the password early. Neither output has
    // been written yet, so a refused header leaves both as they were.
    if (b <= kConstWShift) return CONSTW_HEADER_BAD_PASSWORD;
    pw[i] = (char)(b - kConstWShift);
  }
  pw[CONSTW_PASSWORD_LEN] = 0;
  if (passwordOut) memcpy(passwordOut, pw, sizeof pw);
  int16_t count = header->header.nbCabinets;
  // A count out of range is not an error: 0 or 12 becomes 1, and the header is still accepted.
  if (count < 1 || count > CONSTW_MAX_CABINETS) count = 1;
  if (countOut) *countOut = count;
  return CONSTW_HEADER_OK;
}

void ConstW_NameEntry(const ConstWRecord *cabinet, char out[CONSTW_NAME_ENTRY])
{
  out[0] = ' ';
  // The stored name has no terminator, so all 30 bytes are copied. Decoding is done on the copy,
  // and the record stays scrambled.
  memcpy(out + 1, cabinet->cabinet.nom, CONSTW_NAME_LEN);
  ConstW_Unscramble(out + 1, CONSTW_NAME_LEN);
  out[CONSTW_NAME_LEN + 1] = ' ';
  out[CONSTW_NAME_LEN + 2] = 0;
}

namespace {

/* One record transfer on an open handle of the file. */
bool Transfer(HANDLE f, int n, void *buf, bool write)
{
  LARGE_INTEGER at;
  // Record 3 starts at byte 1536.
  at.QuadPart = (LONGLONG)n * CONSTW_RECORD_SIZE;
  if (!SetFilePointerEx(f, at, NULL, FILE_BEGIN)) return false;
  DWORD done = 0;
  BOOL ok = write ? WriteFile(f, buf, CONSTW_RECORD_SIZE, &done, NULL)
                  : ReadFile(f, buf, CONSTW_RECORD_SIZE, &done, NULL);
  // ReadFile succeeds at the end of the file with fewer bytes, so the count must be checked too.
  // The error is set by hand because no call failed.
  if (ok && done != CONSTW_RECORD_SIZE) {
    /* A short file: the record does not exist (or only in part). */
    SetLastError(ERROR_HANDLE_EOF);
    ok = FALSE;
  }
  return ok != FALSE;
}

void LogFailure(const char *what, const char *path, int n, DWORD err)
{
  LOG(ERROR) << what << " : record " << n << " of " << (path ? path : "(no data folder)") << " failed, error " << err;
}

}  // namespace

void *ConstW_OpenRead(const char *path)
{
  // Sharing is open to readers, writers and deletion, so this handle does not block other
  // workstations. OPEN_EXISTING means a missing file is not created.
  HANDLE f = path ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL)
                  : INVALID_HANDLE_VALUE;
  // With a null path no system call was made, so GetLastError would give an unrelated code.
  if (f == INVALID_HANDLE_VALUE) LogFailure("ReadConstW", path, 0, path ? GetLastError() : ERROR_PATH_NOT_FOUND);
  return f;
}

int ConstW_ReadFrom(void *file, int n, ConstWRecord *out)
{
  // A handle that failed to open was already logged by ConstW_OpenRead, so nothing more is logged
  // here.
  if (file == INVALID_HANDLE_VALUE || !out || n < 0 || n > CONSTW_MAX_CABINETS) return 0;
  // Reading into a local record keeps a partial transfer out of the caller's buffer.
  ConstWRecord rec;
  if (!Transfer((HANDLE)file, n, &rec, false)) {
    LogFailure("ReadConstW", "CONST_W.DAT", n, GetLastError());
    return 0;
  }
  memcpy(out, &rec, sizeof rec);
  return 1;
}

int ConstW_ReadAt(const char *path, int n, ConstWRecord *out)
{
  if (!path || !out || n < 0 || n > CONSTW_MAX_CABINETS) {
    LogFailure("ReadConstW", path, n, ERROR_INVALID_PARAMETER);
    return 0;
  }
  HANDLE f = (HANDLE)ConstW_OpenRead(path);
  if (f == INVALID_HANDLE_VALUE) return 0;
  int ok = ConstW_ReadFrom(f, n, out);
  // ConstW_ReadFrom leaves the handle open, so whoever called ConstW_OpenRead must close it.
  CloseHandle(f);
  return ok;
}

int ConstW_WriteAt(const char *path, int n, const ConstWRecord *rec)
{
  if (!path || !rec || n < 0 || n > CONSTW_MAX_CABINETS) {
    LogFailure("WriteConstW", path, n, ERROR_INVALID_PARAMETER);
    return 0;
  }
  HANDLE f = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) {
    LogFailure("WriteConstW", path, n, GetLastError());
    return 0;
  }
  // Transfer takes a writable buffer for both directions, so the caller's const record is copied
  // first.
  ConstWRecord copy;
  memcpy(&copy, rec, sizeof copy);
  bool ok = Transfer(f, n, &copy, true);
  // Taken before CloseHandle, which could replace the error code.
  DWORD err = GetLastError();
  // A failed close after a good write counts as a failed write; an earlier error is kept.
  if (!CloseHandle(f) && ok) {
    ok = false;
    err = GetLastError();
  }
  if (!ok) {
    LogFailure("WriteConstW", path, n, err);
    return 0;
  }
  return 1;
}

int ConstW_Path(char *out, size_t size)
{
  const char *dir = Vizova_DataDir();
  if (!dir) {
    if (size) out[0] = 0;
    return 0;
  }
  // Nothing is put between the two parts, so the folder must end with its own separator. A length
  // of size or more means the path was cut, and the answer is 0.
  int len = snprintf(out, size, "%s%s", dir, kConstWFile);
  return len > 0 && (size_t)len < size;
}

int ReadConstW(int n)
{
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // ConstW_Path leaves an empty string when there is no data folder; passing NULL makes
  // ConstW_ReadAt log it and answer 0.
  return ConstW_ReadAt(path[0] ? path : NULL, n, &GetFrameState()->cabinets.current);
}

int ReadConstWInto(int n, void *buffer512)
{
  if (!buffer512) return 0;
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // The buffer must hold a full 512-byte record.
  return ConstW_ReadAt(path[0] ? path : NULL, n, (ConstWRecord *)buffer512);
}

int WriteConstW(int n)
{
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // All 512 bytes of record n are replaced, so the buffer must already hold that practice's
  // complete record.
  return ConstW_WriteAt(path[0] ? path : NULL, n, &GetFrameState()->cabinets.current);
}

int ConstW_IsCible(const ConstWRecord *records, int count, int n)
{
  for (int i = 1; i <= count && i <= CONSTW_MAX_CABINETS; i++) {
    // A practice linked to itself does not count. With record 2 marked 'O' and linked to 1, the
    // answer is 1 for practice 1 and 0 for practice 2.
    if (i == n) continue;
    const ConstWCabinet &c = records[i - 1].cabinet;
    if (c.marqueLien == 'O' && c.lien == n) return 1;
  }
  return 0;
}

int ConstW_IsLie(const ConstWRecord *records, int count, int n)
{
  // The range is checked before records[n - 1] is read.
  if (n < 1 || n > count || n > CONSTW_MAX_CABINETS) return 0;
  const ConstWCabinet &c = records[n - 1].cabinet;
  return c.marqueLien == 'O' && c.lien != 0;
}

/* Reads the practice records 1..count of the data folder; 0 when one fails. */
static int ReadAllCabinets(ConstWRecord *records, int *count)
{
  char path[MAX_PATH];
  if (!ConstW_Path(path, sizeof path)) return 0;
  *count = GetFrameState()->cabinets.nbCabinets;
  // The count comes from memory, not from the file header; the limit keeps the loop inside the
  // callers' arrays of nine.
  if (*count < 1 || *count > CONSTW_MAX_CABINETS) *count = 1;
  for (int i = 1; i <= *count; i++)
    if (!ConstW_ReadAt(path, i, &records[i - 1])) return 0;
  return 1;
}

int IsCabinetCible(int n)
{
  ConstWRecord records[CONSTW_MAX_CABINETS];
  int count = 0;
  // A failed read also answers 0, so 0 does not prove that no practice links to n.
  if (!ReadAllCabinets(records, &count)) return 0;
  return ConstW_IsCible(records, count, n);
}

int IsCabinetLie(int n)
{
  ConstWRecord records[CONSTW_MAX_CABINETS];
  int count = 0;
  // All the records are read although only record n is tested, so a failure on another record also
  // gives 0.
  if (!ReadAllCabinets(records, &count)) return 0;
  return ConstW_IsLie(records, count, n);
}
