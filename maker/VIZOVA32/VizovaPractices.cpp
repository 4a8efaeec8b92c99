/* The practice file as the configuration library sees it: the settings block
 * (its header), the number and names of the practices and the practice
 * blocks, which the library keeps whole in its own file. */
#include "maker/VIZOVA32/VizovaState.h"

#include <string.h>

#include <vector>

namespace {

// Reads and writes two files in the data folder: the practice file, with a header record followed
// by one record per practice, and the file of whole practice blocks. Most calls go through ReadAt
// and WriteAt, which open and close the file each time. The header is the exception, being loaded
// once into the shared state and written back by Vizova_SaveSettings. Practice numbers start at 1
// and are checked against the count in the file.
const char kPracticeFileName[] = "CONST_W.DAT";
const char kPractitionerFileName[] = "PRATICW.DAT";

/* Header fields the library reads or writes. */
const int kHeaderMarker = 2;           /* the at sign, first found in bytes 2..29 */
const int kHeaderPassword = 130;       /* 10 bytes, scrambled */
const int kSettingsPassword = 140;     /* 10 bytes, scrambled (the block's own copy) */
const int kHeaderCount = 150;          /* signed 16-bit */
/* Practice record fields. */
const int kRecordName = 0;             /* 30 bytes, scrambled */
const int kRecordNameSize = 30;
const int kRecordPassword = 228;       /* 10 bytes, scrambled */
const int kRecordCode = 238;           /* 10 bytes, scrambled */
const int kRecordInUse = 268;          /* 'O' */

/* Reads `size` bytes at `offset` of `path` into out. Answers the count read
 * (0 when the file cannot be opened). The file is shared with every workstation. */
DWORD ReadAt(const std::string &path, DWORD offset, void *out, DWORD size)
{
  if (path.empty()) return 0;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return 0;
  DWORD got = 0;
  // An offset past the end of the file is no error here; the read then gives 0 bytes, so callers
  // must check the count or clear their buffer first.
  if (SetFilePointer(f, (LONG)offset, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
    if (!ReadFile(f, out, size, &got, NULL)) got = 0;
  CloseHandle(f);
  return got;
}

// `disposition` decides about the file itself: CREATE_NEW refuses an existing one, OPEN_EXISTING a
// missing one, and OPEN_ALWAYS takes both. Bytes outside the written range stay as they are.
bool WriteAt(const std::string &path, DWORD disposition, DWORD offset, const void *data, DWORD size)
{
  if (path.empty()) return false;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = SetFilePointer(f, (LONG)offset, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
            WriteFile(f, data, size, &put, NULL) && put == size;
  CloseHandle(f);
  return ok;
}

void Scramble(uint8_t *field, const char *text, int width)
{
  size_t n = strlen(text);
  for (int i = 0; i < width; i++) {
    // Short text is padded with spaces before the shift and long text is cut at `width`, so the
    // field has no terminator.
    uint8_t c = i < (int)n ? (uint8_t)text[i] : (uint8_t)' ';
    field[i] = (uint8_t)(c + VIZOVA_PRACTICE_FILE_SHIFT);
  }
}

// Reads the count from the file on each call, so a practice added by another workstation is
// accepted at once.
bool InRange(int practice) { return practice >= 1 && practice <= Vizova_PracticeCount(); }

std::string PractitionerFile(void)
{
  const char *data = Vizova_DataDir();
  return data ? std::string(data) + kPractitionerFileName : "";
}

}  // namespace

std::string Vizova_PracticeFilePath(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (!s.practiceFile.empty()) return s.practiceFile;
  const char *data = Vizova_DataDir();
  return data ? std::string(data) + kPracticeFileName : "";
}

int Vizova_CreateFreshPracticeFile(const std::string &path)
{
  // An existing file is never overwritten; CREATE_NEW below also covers one that appears after
  // this check.
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return 0;
  // One record for the header and one for each possible practice, so practice n starts at n times
  // the record size.
  std::vector<uint8_t> file((VIZOVA_MAX_PRACTICES + 1) * VIZOVA_PRACTICE_RECORD_SIZE, 0);
  uint8_t *header = file.data();
  header[kHeaderMarker] = '@';
  Scramble(header + kHeaderPassword, "", 10);
  Scramble(header + kSettingsPassword, "", 10);
  // Sets the low byte of the 16-bit count; the high byte is already zero.
  header[kHeaderCount] = 1;
  uint8_t *first = header + VIZOVA_PRACTICE_RECORD_SIZE;
  Scramble(first + kRecordName, "Cabinet 1", kRecordNameSize);
  Scramble(first + kRecordPassword, "", 10);
  Scramble(first + kRecordCode, "", 10);
  first[kRecordInUse] = 'O';
  return WriteAt(path, CREATE_NEW, 0, file.data(), (DWORD)file.size()) ? 1 : 0;
}

int Vizova_UsePracticeFile(const char *path)
{
  if (!path || !path[0]) return 0;
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  // Naming the file in use again, in whatever letter case, keeps the loaded settings and any
  // unsaved edits in them.
  if (lstrcmpiA(Vizova_PracticeFilePath().c_str(), path) != 0) {
    s.practiceFile = path;
    s.settingsLoaded = false;
    s.currentPracticeKnown = false;
  }
  return Vizova_FileExists(path);
}

int16_t Vizova_PracticeCount(void)
{
  uint8_t count[2];
  if (ReadAt(Vizova_PracticeFilePath(), kHeaderCount, count, 2) != 2) return 0;
  int16_t n = (int16_t)(count[0] | (count[1] << 8));
  // A count out of range is read as one practice, whereas an unreadable file gives 0 above, which
  // makes InRange refuse every number.
  return (n < 1 || n > VIZOVA_MAX_PRACTICES) ? 1 : n;
}

uint8_t *Vizova_SettingsBlock(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (!s.settingsLoaded) {
    // Set before reading, so a file that cannot be read leaves a block of zeros and is not tried
    // again until the state is forgotten or another file chosen.
    s.settingsLoaded = true;
    memset(s.settings, 0, sizeof s.settings);
    ReadAt(Vizova_PracticeFilePath(), 0, s.settings, sizeof s.settings);
  }
  // This is the shared block itself, not a copy: changes made through it are what
  // Vizova_SaveSettings writes.
  return s.settings;
}

int Vizova_SaveSettings(HWND owner)
{
  (void)owner;
  VizovaGuard guard(Vizova_Lock());
  std::string path = Vizova_PracticeFilePath();
  if (!Vizova_FileExists(path.c_str())) return 0;
  // Vizova_SettingsBlock loads the header first if needed, so saving early writes back the file's
  // own bytes and not zeros.
  return WriteAt(path, OPEN_EXISTING, 0, Vizova_SettingsBlock(), VIZOVA_SETTINGS_SIZE) ? 1 : 0;
}

uint8_t *Vizova_PracticeBlock(int practice)
{
  VizovaGuard guard(Vizova_Lock());
  if (!InRange(practice)) return nullptr;
  uint8_t *block = Vizova_State().blocks[practice - 1];
  // Cleared first because the file may be missing or end before this block; otherwise data of an
  // earlier call would show through. Practice 3 is read at twice the block size.
  memset(block, 0, VIZOVA_PRACTICE_BLOCK_SIZE);
  ReadAt(PractitionerFile(), (DWORD)(practice - 1) * VIZOVA_PRACTICE_BLOCK_SIZE, block, VIZOVA_PRACTICE_BLOCK_SIZE);
  return block;
}

int Vizova_CopyPracticeBlock(int practice, void *block)
{
  if (!block) return 0;
  VizovaGuard guard(Vizova_Lock());
  const uint8_t *own = Vizova_PracticeBlock(practice);
  if (!own) {
    // The caller's block is cleared on failure as well, so it must have the full block size in
    // either case.
    memset(block, 0, VIZOVA_PRACTICE_BLOCK_SIZE);
    return 0;
  }
  memcpy(block, own, VIZOVA_PRACTICE_BLOCK_SIZE);
  return 1;
}

int Vizova_WritePracticeData(int practice, const void *block)
{
  if (!block) return 0;
  VizovaGuard guard(Vizova_Lock());
  if (!InRange(practice)) return 0;
  // OPEN_ALWAYS creates the file on the first write. The cached block needs no update, since
  // Vizova_PracticeBlock reads the file each time.
  return WriteAt(PractitionerFile(), OPEN_ALWAYS, (DWORD)(practice - 1) * VIZOVA_PRACTICE_BLOCK_SIZE,
                 (const uint8_t *)block, VIZOVA_PRACTICE_BLOCK_SIZE) ? 1 : 0;
}

const char *Vizova_PracticeName(int practice)
{
  VizovaGuard guard(Vizova_Lock());
  if (!InRange(practice)) return nullptr;
  uint8_t raw[kRecordNameSize];
  char *name = Vizova_State().names[practice - 1];
  memset(name, 0, sizeof Vizova_State().names[0]);
  // No "- 1" here, unlike the practice blocks: record 0 of this file is the header.
  DWORD got = ReadAt(Vizova_PracticeFilePath(), (DWORD)practice * VIZOVA_PRACTICE_RECORD_SIZE + kRecordName, raw,
                     sizeof raw);
  int len = 0;
  // Undoes the shift of Scramble and stops at a raw zero, which marks a record never filled.
  // "Cabinet 1" comes back as 30 characters, and the loop below trims the padding to leave 9.
  for (DWORD i = 0; i < got && raw[i] != 0; i++) name[len++] = (char)(uint8_t)(raw[i] - VIZOVA_PRACTICE_FILE_SHIFT);
  while (len > 0 && (name[len - 1] == ' ' || name[len - 1] == 0)) name[--len] = 0;
  return name;
}
