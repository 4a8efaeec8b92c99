/* The configuration library's X-ray device entries: the four image roots
 * stored back (ordinals 97 to 100) and the device settings file (101). */
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/VIZOVA32/VizovaState.h"

#include <string>

/* Writes `key` of [Installation] and forgets the cached root. */
static int StoreRoot(const char *key, const char *folder, std::string *cache)
{
  VizovaGuard guard(Vizova_Lock());
  std::string file = Vizova_MachineFolder() + "Vizova.ini";
  CreateDirectoryA(Vizova_MachineFolder().c_str(), NULL);
  std::string value = folder ? Vizova_WithBackslash(folder) : "";
  int ok = WritePrivateProfileStringA("Installation", key, value.c_str(), file.c_str()) ? 1 : 0;
  if (cache) cache->clear();
  return ok;
}

int Vizova_StoreXRayRoot(const char *folder) { return StoreRoot("XRayDir", folder, &Vizova_State().xrayRoot); }
int Vizova_StoreImageRoot(const char *folder) { return StoreRoot("ImageDir", folder, &Vizova_State().imageRoot); }
int Vizova_StoreXRayArchiveRoot(const char *folder) { return StoreRoot("XRayArchiveDir", folder, nullptr); }
int Vizova_StoreImageArchiveRoot(const char *folder) { return StoreRoot("ImageArchiveDir", folder, nullptr); }

const char *Vizova_DeviceSettingsFile(int, int)
{
  static thread_local std::string path;
  path = Vizova_MachineFolder() + "RADIOS.INI";
  return path.c_str();
}
