/* Paths in the data folder of the configuration library. */
#include "C/patients/PatientFiles.h"

#include <windows.h>
#include <stdio.h>

#include "maker/VIZOVA32/VIZOVA32.h"

int PatientsDataPath(const char *name, char *out, size_t size)
{
  const char *dir = Vizova_DataDir();
  if (!dir || !name || !out) return 0;
  int n = snprintf(out, size, "%s%s", dir, name);
  return n > 0 && (size_t)n < size;
}

int PatientsDataFileExists(const char *name)
{
  char path[MAX_PATH];
  if (!PatientsDataPath(name, path, sizeof path)) return 0;
  return Vizova_FileExists(path) != 0;
}
