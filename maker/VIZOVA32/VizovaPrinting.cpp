/* Printing answers of the configuration library: whether the workstation
 * may print, the preparation of its print settings, and the identity texts
 * of the current practice that the image print-outs carry in their header. */
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/VIZOVA32/VizovaState.h"

#include <string>

int Vizova_PrintingPossible(void)
{
  VizovaGuard guard(Vizova_Lock());
  return Vizova_Setting("Printing") == "0" ? 0 : 1;
}

int Vizova_PreparePrintProfile(void)
{
  VizovaGuard guard(Vizova_Lock());
  const std::string &folder = Vizova_MachineFolder();
  if (folder.empty()) return 0;
  DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 1;
  /* Each missing level from the root down. */
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), NULL);
  attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

namespace {

/* Key `key` of section [Identite] of the current practice's profile into out (256 bytes). */
const char *IdentityValue(const char *key, char *out)
{
  out[0] = 0;
  char file[MAX_PATH];
  int practice = Vizova_CurrentPractice();
  if (practice > 0 && Vizova_PracticeProfileFile(practice, file, sizeof file))
    GetPrivateProfileStringA("Identite", key, "", out, 256, file);
  return out;
}

}  // namespace

const char *Vizova_PracticeIdentityLine(int line)
{
  static char text[3][256];
  if (line < 0 || line > 2) return "";
  char key[8] = "Ligne0";
  key[5] = (char)('0' + line);
  return IdentityValue(key, text[line]);
}

const char *Vizova_PracticeAddress(void)
{
  static char text[256];
  return IdentityValue("Adresse", text);
}

const char *Vizova_PracticePhone(void)
{
  static char text[256];
  return IdentityValue("Telephone", text);
}
