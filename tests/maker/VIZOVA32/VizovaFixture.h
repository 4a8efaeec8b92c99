/* An installation of the configuration library for tests: a machine folder
 * of its own (settings file, workstation profile, default data folder), no
 * registry unless a test names a key, and practice files written byte by
 * byte as the installer and the practice sheet leave them.
 *
 *   TestInstallation inst("profile");          // fresh machine folder
 *   inst.Setting("DataDir", inst.Folder("data"));
 *   inst.WritePracticeFile(inst.Folder("data"), {"Dupont", "Martin"});
 *   Vizova_DataDir();                          // -> the "data" folder
 *
 * Header-only: shared by the tests of the library and of the frame. */
#ifndef TESTS_MAKER_VIZOVA32_VIZOVAFIXTURE_H
#define TESTS_MAKER_VIZOVA32_VIZOVAFIXTURE_H

#include <windows.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

class TestInstallation {
 public:
  /* A fresh machine folder; `registryKey` (under HKLM) when the test wants
   * the library to look there. The library forgets what it knew. */
  explicit TestInstallation(const std::string &name, const char *registryKey = nullptr)
      : machine_(FreshDataDir((name + "-machine").c_str()))
  {
    VizovaSources sources = {registryKey, machine_.c_str()};
    Vizova_Reset(&sources);
  }
  ~TestInstallation() { Vizova_Reset(nullptr); }

  const std::string &Machine(void) const { return machine_; }

  /* A fresh folder beside the machine folder, ending with "\". */
  std::string Folder(const std::string &name) const { return FreshDataDir((name + "-" + Tag()).c_str()); }

  /* Value `key` of section [Installation] of the settings file. */
  void Setting(const char *key, const std::string &value) const
  {
    CreateDirectoryA(machine_.c_str(), NULL);
    WritePrivateProfileStringA("Installation", key, value.c_str(), (machine_ + "Vizova.ini").c_str());
  }

  enum { kCountOfNames = 0x10000 };

  /* A practice file of `names.size()` practices (in use) in `dir`; `count`
   * overrides the header's count when given. Answers its path. */
  static std::string WritePracticeFile(const std::string &dir, const std::vector<std::string> &names,
                                       int count = kCountOfNames)
  {
    std::vector<uint8_t> file((VIZOVA_MAX_PRACTICES + 1) * VIZOVA_PRACTICE_RECORD_SIZE, 0);
    file[5] = '@';
    Scramble(&file[130], "", 10);
    Scramble(&file[140], "", 10);
    int16_t n = (int16_t)(count != kCountOfNames ? count : (int)names.size());
    memcpy(&file[150], &n, 2);
    for (size_t i = 0; i < names.size() && i < VIZOVA_MAX_PRACTICES; i++) {
      uint8_t *rec = &file[(i + 1) * VIZOVA_PRACTICE_RECORD_SIZE];
      Scramble(rec, names[i].c_str(), 30);
      Scramble(rec + 228, "", 10);
      Scramble(rec + 238, "", 10);
      rec[268] = 'O';
      rec[474] = (uint8_t)(i + 1); /* a mark of the record, seen through the practice block */
    }
    std::string path = dir + "CONST_W.DAT";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD put = 0;
    WriteFile(f, file.data(), (DWORD)file.size(), &put, NULL);
    CloseHandle(f);
    return path;
  }

  static void Scramble(uint8_t *field, const char *text, int width)
  {
    size_t len = strlen(text);
    for (int i = 0; i < width; i++)
      field[i] = (uint8_t)((i < (int)len ? (uint8_t)text[i] : (uint8_t)' ') + VIZOVA_PRACTICE_FILE_SHIFT);
  }

 private:
  std::string Tag(void) const
  {
    /* The machine folder's own name, so that folders of two installations differ. */
    std::string m = machine_.substr(0, machine_.size() - 1);
    return m.substr(m.find_last_of('\\') + 1);
  }

  std::string machine_;
};

#endif
