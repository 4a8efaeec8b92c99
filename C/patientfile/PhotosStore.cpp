/* PHOTOS2.DAT: the four picture paths of a patient, and the patient's
 * folders they are marked against. The file is opened and closed around
 * each operation; a record is read with a wait lock before it is written,
 * the read and the write in one transaction of the record library when the
 * data folder asks for them. */
#include "C/patientfile/Photos2.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/patients/PatientTransaction.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"

namespace {
// Keeps picture paths usable when a root folder moves. EcritPhoto2 overwrites the first character
// of a path with the mark of its folder, and LitPhotos2 joins the file name to the folder as it is
// now. Writing and blanking read the whole record under lock, change one slot and put it back, so
// the other three slots survive. The names below are printf formats, filled in by Chemin.
const char kPhotos2[] = "%sPHOTOS2.DAT";
const char kPhotos[] = "%sPHOTOS.DAT";

// Root "D:\Data", sub "IMAGE" and number 42 give "D:\Data\IMAGE\42", with or without a backslash
// at the end of the root.
std::string Dossier(const char *root, const char *sub, int32_t numero)
{
  if (numero == 0 || !root || !*root) return "";
  std::string r = root;
  if (r.back() != '\\') r += '\\';
  char n[16];
  snprintf(n, sizeof n, "%ld", (long)numero);
  return r + sub + "\\" + n;
}

// Nothing is put between the data folder and the file name, so the folder must come with its final
// backslash.
std::string Chemin(const char *format)
{
  const char *data = Vizova_DataDir();
  char path[MAX_PATH];
  snprintf(path, sizeof path, format, data ? data : "");
  return path;
}

std::string Majuscules(std::string s)
{
  // The cast matters for accented letters: toupper is undefined for a negative char.
  for (char &c : s) c = (char)toupper((unsigned char)c);
  return s;
}

std::string DossierDe(const char *path)
{
  const char *slash = strrchr(path, '\\');
  return slash ? std::string(path, slash - path) : std::string();
}

const char *NomDe(const char *path)
{
  const char *slash = strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

/* One open of a record file through the raw call, closed at the end. */
class FichierPhotos {
public:
  // pos_ is the position block of this open. The later calls need the same block, which also
  // carries the current record from a read to the update or delete after it.
  explicit FichierPhotos(const char *format) : path_(Chemin(format)), open_(0) { memset(pos_, 0, sizeof pos_); }
  ~FichierPhotos() { Ferme(); }
  int Ouvre()
  {
    char key[MAX_PATH];
    snprintf(key, sizeof key, "%s", path_.c_str());
    uint16_t len = 0;
    const int st = BtrRawCall(B_OPEN, pos_, NULL, &len, key, 0);
    open_ = st == B_OK;
    return st;
  }
  void Ferme()
  {
    if (!open_) return;
    uint16_t len = 0;
    BtrRawCall(B_CLOSE, pos_, NULL, &len, NULL, 0);
    open_ = 0;
  }
  // The call may write to the length and the key, so both are fresh copies each time. r is filled
  // by a read and is the source of a write.
  int Appel(int operation, PhotoRecord *r, int32_t numero)
  {
    uint16_t len = sizeof *r;
    int32_t key = numero;
    return BtrRawCall(operation, pos_, r, &len, &key, 0);
  }

private:
  std::string path_;
  int open_;
  char pos_[BTR_POSBLOCK_SIZE];
};

// A record longer than the 1044-byte buffer still counts as found, its beginning having been read.
int Trouve(int st) { return st == B_OK || st == B_DATA_BUFFER_TOO_SHORT; }

/* Opens PHOTOS2.DAT, creating it when missing; another failure is told. */
int OuvrePhotos2(FichierPhotos *f)
{
  int st = f->Ouvre();
  // If the creation fails, st is still B_FILE_NOT_FOUND and that status is reported.
  if (st == B_FILE_NOT_FOUND && CreePhotos2() == B_OK) st = f->Ouvre();
  if (st != B_OK) ErrBtrv(st, kPhotos2);
  return st == B_OK;
}
}  // namespace

std::string DossierImagePatient(int32_t numero) { return Dossier(Vizova_ImageRoot(), "IMAGE", numero); }
std::string DossierRadioPatient(int32_t numero) { return Dossier(Vizova_XRayRoot(), "XRAY", numero); }

// Only the file's direct folder is compared, so a file in a subfolder gets no mark. The empty
// tests keep a path without a backslash from matching a missing root.
char MarqueCheminPhoto(const char *path, int32_t numero)
{
  const std::string folder = Majuscules(DossierDe(path));
  const std::string image = Majuscules(DossierImagePatient(numero)), radio = Majuscules(DossierRadioPatient(numero));
  if (!image.empty() && folder == image) return '@';
  if (!radio.empty() && folder == radio) return '#';
  return 0;
}

int CreePhotos2(void)
{
  BtrRawCreateSpec spec;
  memset(&spec, 0, sizeof spec);
  // The fixed part is the 4-byte number, which is also the key, its position counted from 1. The
  // paths make up the variable part.
  spec.file.recordLength = 4;
  spec.file.pageSize = 1024;
  spec.file.keyCount = 1;
  spec.file.fileFlags = BFF_VARIABLE;
  spec.parts[0].position = 1;
  spec.parts[0].length = 4;
  spec.parts[0].flags = 6; /* modifiable, compared as raw bytes */
  char pos[BTR_POSBLOCK_SIZE] = {0};
  char key[MAX_PATH];
  snprintf(key, sizeof key, "%s", Chemin(kPhotos2).c_str());
  uint16_t len = (uint16_t)(sizeof spec.file + sizeof spec.parts[0]);
  // Key number -1 asks for an error instead of replacing an existing file.
  return BtrRawCall(B_CREATE, pos, &spec, &len, key, -1);
}

// *out is left untouched when the file cannot be opened, so it may be read only after a return of
// 1.
int LitPhotosAncien(int32_t numero, PhotoRecord *out)
{
  FichierPhotos f(kPhotos);
  if (f.Ouvre() != B_OK) return 0;
  memset(out, 0, sizeof *out);
  return Trouve(f.Appel(B_GET_EQUAL, out, numero));
}

char *LitPhotos2(int32_t numero)
{
  PhotoRecord r;
  memset(&r, 0, sizeof r);
  {
    FichierPhotos f(kPhotos2);
    if (f.Ouvre() != B_OK || !Trouve(f.Appel(B_GET_EQUAL, &r, numero))) return NULL;
  }
  char *block = (char *)calloc(1, PHOTO_BLOCK_ALLOC);
  if (!block) return NULL;
  const std::string image = DossierImagePatient(numero), radio = DossierRadioPatient(numero);
  for (int i = 0; i < PHOTO_SLOTS; i++) {
    char stored[PHOTO_PATH_LEN + 1];
    memcpy(stored, r.chemin[i], PHOTO_PATH_LEN);
    stored[PHOTO_PATH_LEN] = 0;
    if (!stored[0]) continue;
    // Only the file name of the stored path is used. "@:\Old\IMAGE\42\face.jpg" with the root now
    // "E:\Data" becomes "E:\Data\IMAGE\42\face.jpg". A first character other than '#' leads to the
    // IMAGE folder.
    const std::string path = (stored[0] == '#' ? radio : image) + "\\" + NomDe(stored);
    strncpy(block + i * PHOTO_PATH_LEN, path.c_str(), PHOTO_PATH_LEN);
  }
  // Blanking the NULs makes the block one string of 1039 characters, so window text can carry it
  // whole with the slots still at 0, 260, 520 and 780.
  for (int i = 0; i < PHOTO_BLOCK_LEN; i++)
    if ((unsigned char)block[i] < 32) block[i] = ' ';
  block[PHOTO_BLOCK_LEN - 1] = 0;
  return block;
}

std::string CheminSlotPhoto(const char *block, int slot)
{
  if (!block || slot < 0 || slot >= PHOTO_SLOTS) return "";
  // A full slot has no NUL of its own, so the length is capped at 260.
  std::string s(block + slot * PHOTO_PATH_LEN, strnlen(block + slot * PHOTO_PATH_LEN, PHOTO_PATH_LEN));
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

int EcritPhoto2(int32_t numero, const char *path, int slot)
{
  if (numero == 0 || !path || slot < 0 || slot >= PHOTO_SLOTS) return 0;
  FichierPhotos f(kPhotos2);
  if (!OuvrePhotos2(&f)) return 0;
  TransactionPatient t;
  if (t.Begin() != B_OK) return 0;
  PhotoRecord r;
  memset(&r, 0, sizeof r);
  const int lu = f.Appel(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &r, numero);
  // A missing record is no failure: r stays zeroed and is inserted below. Another status stops
  // here, before anything is written.
  if (!Trouve(lu) && lu != B_KEY_NOT_FOUND) return 0;
  memset(r.chemin[slot], 0, PHOTO_PATH_LEN);
  strncpy(r.chemin[slot], path, PHOTO_PATH_LEN - 1);
  const char marque = MarqueCheminPhoto(path, numero);
  // The mark takes the place of the drive letter: "D:\Data\IMAGE\42\face.jpg" is stored as
  // "@:\Data\IMAGE\42\face.jpg".
  if (marque && r.chemin[slot][0]) r.chemin[slot][0] = marque;
  r.numero = numero;
  const int st = f.Appel(Trouve(lu) ? B_UPDATE : B_INSERT, &r, numero);
  if (st != B_OK) return 0;
  return t.End() == B_OK;
}

int EffacePhoto2(int32_t numero, int slot)
{
  if (slot < 0 || slot >= PHOTO_SLOTS) return 0;
  FichierPhotos f(kPhotos2);
  const int ouvert = f.Ouvre();
  if (ouvert != B_OK) {
    // Without a file there is nothing to blank, so that case returns 0 without a message.
    if (ouvert != B_FILE_NOT_FOUND) ErrBtrv(ouvert, kPhotos2);
    return 0;
  }
  TransactionPatient t;
  if (t.Begin() != B_OK) return 0;
  PhotoRecord r;
  memset(&r, 0, sizeof r);
  if (!Trouve(f.Appel(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &r, numero))) return 0;
  memset(r.chemin[slot], 0, PHOTO_PATH_LEN);
  int reste = 0;
  // A slot counts as used when its first byte is above a space. The locked read made this record
  // current, which the update or delete relies on.
  for (int i = 0; i < PHOTO_SLOTS; i++) reste |= (unsigned char)r.chemin[i][0] > ' ';
  if (f.Appel(reste ? B_UPDATE : B_DELETE, &r, numero) != B_OK) return 0;
  return t.End() == B_OK;
}
