/* Folders of the installation. */
#include "maker/VIZOVA32/VIZOVA32.h"

#include <windows.h>

#include <string>

static std::string g_dataDir;
static bool g_dataDirRead = false;

/* The installer writes the data folder under the machine-wide key. */
static void ReadDataDir(void)
{
  g_dataDirRead = true;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Talvo\\Talvo", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char buf[MAX_PATH];
  DWORD size = sizeof buf, type = 0;
  if (RegQueryValueExA(key, "DataDir", NULL, &type, (BYTE *)buf, &size) == ERROR_SUCCESS && type == REG_SZ) {
    buf[sizeof buf - 1] = 0;
    Vizova_SetDataDir(buf);
  }
  RegCloseKey(key);
}

void Vizova_SetDataDir(const char *dir)
{
  g_dataDirRead = true;
  g_dataDir = dir ? dir : "";
  if (!g_dataDir.empty() && g_dataDir.back() != '\\') g_dataDir += '\\';
}

const char *Vizova_DataDir(void)
{
  if (!g_dataDirRead) ReadDataDir();
  return g_dataDir.empty() ? nullptr : g_dataDir.c_str();
}
