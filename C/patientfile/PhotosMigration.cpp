/* The one-time migration of the patient pictures from PHOTOS.DAT into the
 * patients' IMAGE folders and PHOTOS2.DAT, marked done in the registry.
 * PHOTOS2.DAT belongs to practice 1: the migration runs there only. */
#include "C/patientfile/Photos2.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientRecords.h"
#include "C/patients/PatientTables.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {
const char kCleDefaut[] = "Software\\Talvo\\Talvo";
const char kValeur[] = "MigrationPhotosPatientDone";
std::string g_cle = kCleDefaut;

/* Done when the value is 1, or when the key or the value cannot be read. */
int MigrationFaite(void)
{
  ScopedRegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, g_cle.c_str(), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS) return 1;
  DWORD value = 0, size = sizeof value, type = 0;
  if (RegQueryValueExA(key.Get(), kValeur, NULL, &type, (BYTE *)&value, &size) != ERROR_SUCCESS) return 1;
  return value == 1;
}

void MarqueMigrationFaite(void)
{
  ScopedRegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, g_cle.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.Out()) != ERROR_SUCCESS)
    return;
  const DWORD one = 1;
  RegSetValueExA(key.Get(), kValeur, 0, REG_DWORD, (const BYTE *)&one, sizeof one);
}

int Photos2Existe(void)
{
  const char *data = Vizova_DataDir();
  const std::string path = std::string(data ? data : "") + "PHOTOS2.DAT";
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int FichierExiste(const char *path)
{
  const DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

void SetClePhotosMigration(const char *key) { g_cle = key ? key : kCleDefaut; }

/* A stored path of PHOTOS.DAT as a file path: cut after the extension of
 * its file name (three characters), trimmed, a leading '@' made the drive of
 * the images root. */
std::string CheminPhotoAncien(const char *stored, size_t length)
{
  std::string s(stored, strnlen(stored, length));
  const size_t slash = s.find_last_of('\\');
  const size_t dot = s.find('.', slash == std::string::npos ? 0 : slash);
  if (dot != std::string::npos && dot + 4 < s.size()) s.resize(dot + 4);
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  s = s.substr(a, s.find_last_not_of(' ') - a + 1);
  if (!s.empty() && s[0] == '@') {
    const char *root = Vizova_ImageRoot();
    s[0] = root && root[0] && root[0] != '\\' ? root[0] : 'C';
  }
  return s;
}

void MigratePhotosPatient(void)
{
  if (Vizova_CurrentPractice() != 1) return;
  const int existe = Photos2Existe();
  if (MigrationFaite() && existe) return;
  if (!existe && CreePhotos2() != 0) {
    LOG(INFO) << "MigratePhotosPatient : PHOTOS2.DAT not created";
    return;
  }
  {
    BtrClient t(NULL);
    if (t.Open(0, BOM_READ_ONLY) == B_OK && t.EnsureRecordCapacity(CLIENTW_SIZE)) {
      int32_t premier = 1;
      memcpy(t.KeyBuf, &premier, sizeof premier);
      for (int st = t.Index(B_GET_GE, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0)) {
        const int32_t numero = ((const CLIENTW *)t.pRec)->numero;
        PhotoRecord ancien;
        if (!LitPhotosAncien(numero, &ancien)) continue;
        for (int slot = 0; slot < PHOTO_SLOTS; slot++) {
          const std::string path = CheminPhotoAncien(ancien.chemin[slot], PHOTO_PATH_LEN);
          if (path.empty() || !FichierExiste(path.c_str())) continue;
          const std::string importe = ImportePhotoPatient(path.c_str(), numero);
          if (FichierExiste(importe.c_str())) EcritPhoto2(numero, importe.c_str(), slot);
        }
      }
    }
  }
  MarqueMigrationFaite();
}
