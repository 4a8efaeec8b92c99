/* The patient photo: "PhotoPatient.jpg" of the patient's IMAGE folder (or
 * the program folder's default picture), shown in the form's frame 1046 and
 * handed to the imaging module; its change, its archiving, and the import of
 * a picture into the patient's folder. */
#include "C/patientfile/Photos2.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {
const char kPhoto[] = "PhotoPatient.jpg";
const char kDefaut[] = "DefautPhotoPatient.jpg";
// Label and pattern list form one pair; the explicit final NUL and the literal's own one make the
// double NUL that ends the filter.
const char kFiltre[] = "Images\0*.tif;*.jpg;*.gif;*.pcx;*.bmp\0";
/* The image record's picture size: 16-bit width and height. */
enum { RECORD_LARGEUR = 35, RECORD_HAUTEUR = 37 };

// One photo is held for the whole process. `image` is owned here until Libere frees it, and
// `defaut` has a meaning only while an image is loaded.
struct PhotoEtat {
  HGLOBAL image;
  int defaut;  /* PhotoPatientDefaut */
  int montree; /* option 1: shown */
  char importe[MAX_PATH];
};
PhotoEtat g_photo;

int SystemeChoixFichier(HWND owner, const char *folder, char *path)
{
  // The dialog reads this buffer as its initial file name, so it must start empty.
  path[0] = 0;
  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFiltre;
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = folder;
  // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory, on which relative
  // paths depend.
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_NOLONGNAMES;
  return GetOpenFileNameA(&ofn) ? 1 : 0;
}
ChoixFichierPhotoFn g_choix = SystemeChoixFichier;

int Existe(const std::string &path)
{
  const DWORD a = GetFileAttributesA(path.c_str());
  // A folder bearing the name does not count as the file.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

int OptionVisibilite(void) { return GetFrameState()->options.visibilitePhoto; }
// Option 0 shows the photo in every case, option 1 follows `montree`, and other values hide it.
int PhotoMontree(void) { return OptionVisibilite() == 0 || (OptionVisibilite() == 1 && g_photo.montree); }

void Libere(void)
{
  // GetPhotoPatientImage hands out this same handle, so a caller must not keep it across a load,
  // change or archiving.
  if (g_photo.image) GlobalFree(g_photo.image);
  g_photo.image = NULL;
  g_photo.defaut = 0;
}

int Profondeur(HGLOBAL dib, int *w, int *h)
{
  // Answers the bits per pixel, or 0 when the block cannot be locked, in which case `w` and `h`
  // are left untouched. The height is passed on with its sign, negative for a top-down bitmap.
  ScopedGlobalLock lock(dib);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi) return 0;
  if (w) *w = bi->biWidth;
  if (h) *h = bi->biHeight;
  return bi->biBitCount;
}

/* A new image record carrying the picture's size. */
HGLOBAL NouvelEnregistrement(HGLOBAL dib)
{
  HGLOBAL record = GlobalAlloc(GHND, QXTIFF_RECORD_SIZE);
  ScopedGlobalLock lock(record);
  uint8_t *r = (uint8_t *)lock.Get();
  if (!r) return record;
  int w = 0, h = 0;
  Profondeur(dib, &w, &h);
  const uint16_t lw = (uint16_t)w, lh = (uint16_t)h;
  // Both fields start at odd offsets, hence the byte copies instead of 16-bit stores.
  memcpy(r + RECORD_LARGEUR, &lw, 2);
  memcpy(r + RECORD_HAUTEUR, &lh, 2);
  return record;
}

/* Writes a 24-bit (or converted 8-bit palette) picture as a colour file
 * with a new record, replacing `path` in one step: 1 written. */
int EcritImage(const std::string &path, HGLOBAL dib)
{
  HGLOBAL record = NouvelEnregistrement(dib);
  if (!record) return 0;
  const int ok = Profondeur(dib, NULL, NULL) == 8 ? Qxtiff_WriteGray(path.c_str(), record, dib, NULL, 1)
                                                   : Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 1);
  // Only the record is freed here, whether or not the write succeeded; the picture stays with the
  // caller.
  GlobalFree(record);
  return ok != 0;
}

/* The picture read and brought to 24 bits when it had 8. */
HGLOBAL LitEn24(const char *path)
{
  HGLOBAL dib = LitImagePhoto(path);
  // The 8-bit original is freed even when the conversion fails, so the caller owns one block or
  // gets null.
  if (dib && Profondeur(dib, NULL, NULL) == 8) {
    HGLOBAL rgb = ConvertitEnRgb24(dib);
    GlobalFree(dib);
    dib = rgb;
  }
  return dib;
}

std::string Extension(const char *path)
{
  // Only the part after the last backslash is searched, so a dot in a folder name is not taken for
  // an extension: "C:\a.b\photo" gives an empty text and "C:\a\x.tif" gives ".tif".
  const char *name = strrchr(path, '\\');
  name = name ? name + 1 : path;
  const char *dot = strrchr(name, '.');
  return dot ? dot : "";
}
}  // namespace

void SetChoixFichierPhotoFn(ChoixFichierPhotoFn fn) { g_choix = fn ? fn : SystemeChoixFichier; }
int ChoisitFichierPhoto(HWND owner, const char *folder, char *path) { return g_choix(owner, folder, path); }

HGLOBAL LitImagePhoto(const char *path)
{
  char upper[MAX_PATH];
  snprintf(upper, sizeof upper, "%s", path ? path : "");
  // Upper-casing a copy makes the test independent of case; the readers receive the path as given.
  for (char *p = upper; *p; p++) *p = (char)toupper((unsigned char)*p);
  return strstr(upper, "BMP") ? Zeruda_LoadBmpFile(path) : Qxtiff_ReadImage(path);
}

HANDLE ChargePhotoPatient(int32_t numero)
{
  // The previous patient's photo goes first, so number 0 or a missing file leaves no photo rather
  // than the wrong one.
  Libere();
  if (numero == 0) return NULL;
  std::string path = DossierImagePatient(numero) + "\\" + kPhoto;
  if (!Existe(path)) {
    const char *dir = Vizova_ProgramDir();
    std::string d = dir ? dir : "";
    // "C:\App" gets its separator and "C:\App\" is left alone; an empty folder stays empty, which
    // makes the default picture's name relative.
    if (!d.empty() && d.back() != '\\') d += '\\';
    path = d + kDefaut;
    if (!Existe(path)) return NULL;
    g_photo.defaut = 1;
  }
  HCURSOR avant = SetWaitCursor();
  g_photo.image = Qxtiff_ReadImage(path.c_str());
  SetCursor(avant);
  // The default mark was set before the read, so a failed read has to take it back.
  if (!g_photo.image) g_photo.defaut = 0;
  return g_photo.image;
}

int IsPhotoPatientDefaut(void) { return g_photo.image && g_photo.defaut; }
HANDLE GetPhotoPatientImage(void) { return g_photo.image; }
int HasPhotoPatient(void) { return g_photo.image != NULL; }

RECT AjustePhotoRect(const RECT *frame, int width, int height)
{
  RECT r = *frame;
  const int fw = frame->right - frame->left, fh = frame->bottom - frame->top;
  // An empty frame or picture size gives the frame back unchanged, which also keeps the divisions
  // below from dividing by zero.
  if (width <= 0 || height <= 0 || fw <= 0 || fh <= 0) return r;
  // The full width is tried first, then the full height if that is too tall. In a 100 x 100 frame,
  // a 400 x 200 picture becomes 100 x 50, moved down by 25; a 200 x 400 one first gives a height
  // of 200, so it becomes 50 x 100, moved right by 25. The products are 64-bit so that large sizes
  // do not overflow.
  int w = fw, h = (int)((long long)height * fw / width);
  if (h > fh) {
    h = fh;
    w = (int)((long long)width * fh / height);
  }
  r.left = frame->left + (fw - w) / 2;
  r.top = frame->top + (fh - h) / 2;
  r.right = r.left + w;
  r.bottom = r.top + h;
  return r;
}

void DessineImagePhoto(HDC dc, const BITMAPINFOHEADER *bi, const RECT *r)
{
  // Up to 8 bits a colour table stands between header and pixels: `biClrUsed` entries, or 2 to the
  // power of the depth when that is 0, so 256 for 8 bits. Deeper pictures are taken to have no
  // table.
  const int colours = bi->biBitCount <= 8 ? (bi->biClrUsed ? (int)bi->biClrUsed : 1 << bi->biBitCount) : 0;
  const uint8_t *bits = (const uint8_t *)bi + bi->biSize + colours * sizeof(RGBQUAD);
  SetStretchBltMode(dc, HALFTONE);
  // HALFTONE stretching uses a brush pattern, so the brush origin is set again after the mode is
  // chosen.
  SetBrushOrgEx(dc, 0, 0, NULL);
  // The source height is a count of rows, hence positive; the sign in the header still tells
  // whether they run top-down.
  StretchDIBits(dc, r->left, r->top, r->right - r->left, r->bottom - r->top, 0, 0, bi->biWidth, abs(bi->biHeight), bits,
                (const BITMAPINFO *)bi, DIB_RGB_COLORS, SRCCOPY);
}

int DrawPhotoPatient(HDC dc, const RECT *rect)
{
  if (!g_photo.image || !rect || !PhotoMontree()) return 0;
  ScopedGlobalLock lock(g_photo.image);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi) return 0;
  const RECT r = AjustePhotoRect(rect, bi->biWidth, bi->biHeight);
  DessineImagePhoto(dc, bi, &r);
  if (g_photo.defaut) {
    const char texte[] = "Clic droit pour modifier";
    RECT t = *rect;
    HGDIOBJ font = SelectObject(dc, GetAppHandles()->hFonts[4]);
    // This call only measures: it changes `t` to the wrapped text's size. The rectangle is then
    // taken afresh and its top set so that the text sits at the bottom: a text 32 high in a frame
    // ending at 200 starts at 168.
    DrawTextA(dc, texte, -1, &t, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int h = t.bottom - t.top;
    t = *rect;
    t.top = t.bottom - h;
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextShadow(dc, texte, -1, &t, DT_WORDBREAK | DT_CENTER, 0, 15);
    SetBkMode(dc, mode);
    if (font) SelectObject(dc, font);
  }
  return 1;
}

void RedrawPhotoPatient(HWND window, int item)
{
  HWND control = GetDlgItem(window, item);
  if (!window || !control) return;
  RECT r;
  GetChildRect(control, window, &r);
  ScopedWindowDC dc(window);
  POINT avant;
  // The control paints its background from its own (0, 0). With the control at (50, 80) the origin
  // becomes (-50, -80), so that point falls at (50, 80) of the window. The origin is restored
  // before the photo is drawn, because `r` is in window coordinates.
  SetWindowOrgEx(dc.Get(), -r.left, -r.top, &avant);
  SendMessageA(control, WM_ERASEBKGND, (WPARAM)dc.Get(), 0);
  SetWindowOrgEx(dc.Get(), avant.x, avant.y, NULL);
  // A hidden photo leaves the erased background, and the border is still drawn around it.
  if (PhotoMontree()) DrawPhotoPatient(dc.Get(), &r);
  RECT f = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
  DrawFrame3DPens(dc.Get(), &f, 17, 16);
}

int SetPhotoPatientVisible(BOOL shown)
{
  // Answers 1 only when the state really changes under option 1; nothing is redrawn here.
  if (OptionVisibilite() != 1 || (g_photo.montree != 0) == (shown != 0)) return 0;
  g_photo.montree = shown != 0;
  return 1;
}

int ChangePhotoPatient(HWND window, int32_t numero)
{
  if (numero == 0) return 0;
  const std::string folder = DossierImagePatient(numero);
  char path[MAX_PATH];
  if (!ChoisitFichierPhoto(window, folder.c_str(), path) || !path[0]) return 0;
  HGLOBAL dib = LitEn24(path);
  if (!dib) return 0;
  if (!DirectoryExists(folder.c_str())) CreateFolderTree(folder.c_str());
  const std::string target = folder + "\\" + kPhoto;
  // A read-only or hidden photo could not be replaced, so its attributes are cleared first.
  if (Existe(target)) SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  /* The writer replaces the file through a temporary name: a failed write
   * keeps the previous photo. */
  if (!EcritImage(target, dib)) {
    GlobalFree(dib);
    return 0;
  }
  // The old image is released only once the new file is written. Libere also clears the default
  // mark, and from here `dib` belongs to `g_photo` and must not be freed.
  Libere();
  g_photo.image = dib;
  RedrawPhotoPatient(window, IDC_FICHE_PHOTO);
  return 1;
}

std::string NomPhotoPrecedente(const std::string &folder)
{
  char name[MAX_PATH];
  // The first free number is taken: with (1) and (2) present the name gets (3), and a gap left by
  // a deleted file is filled again.
  for (int i = 1;; i++) {
    snprintf(name, sizeof name, "Precedente (%d) %s", i, kPhoto);
    if (!Existe(folder + "\\" + name)) return folder + "\\" + name;
  }
}

int ArchivePhotoPatient(HWND window, int32_t numero)
{
  if (numero == 0) return 0;
  Libere();
  const std::string folder = DossierImagePatient(numero);
  if (!DirectoryExists(folder.c_str())) return 0;
  const std::string photo = folder + "\\" + kPhoto;
  // The photo is renamed, not deleted. The reload below then no longer finds it and turns to the
  // default picture; if the rename failed, it loads the same photo again.
  if (Existe(photo)) MoveFileA(photo.c_str(), NomPhotoPrecedente(folder).c_str());
  ChargePhotoPatient(numero);
  RedrawPhotoPatient(window, IDC_FICHE_PHOTO);
  return 1;
}

HGLOBAL ConvertitEnRgb24(HGLOBAL dib)
{
  ScopedGlobalLock lock(dib);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi || bi->biBitCount != 8) return NULL;
  // Rows are counted with a positive height, while the output header keeps the original sign: rows
  // are copied in their stored order, so the orientation is unchanged.
  const int w = bi->biWidth, h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  const int colours = bi->biClrUsed ? (int)bi->biClrUsed : 256;
  const RGBQUAD *table = (const RGBQUAD *)((const uint8_t *)bi + bi->biSize);
  const uint8_t *src = (const uint8_t *)table + colours * sizeof(RGBQUAD);
  // Rows are padded to 4 bytes: a width of 5 gives 8 source bytes and 15 rounded up to 16 in the
  // output. GHND zeroes the block, so the padding is zero.
  const int srcStride = (w + 3) & ~3, dstStride = (w * 3 + 3) & ~3;
  HGLOBAL out = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + (SIZE_T)dstStride * h);
  ScopedGlobalLock dst(out);
  BITMAPINFOHEADER *o = (BITMAPINFOHEADER *)dst.Get();
  if (!o) {
    if (out) GlobalFree(out);
    return NULL;
  }
  o->biSize = sizeof *o;
  o->biWidth = w;
  o->biHeight = bi->biHeight;
  o->biPlanes = 1;
  o->biBitCount = 24;
  o->biCompression = BI_RGB;
  o->biSizeImage = (DWORD)dstStride * h;
  o->biXPelsPerMeter = bi->biXPelsPerMeter;
  o->biYPelsPerMeter = bi->biYPelsPerMeter;
  uint8_t *d = (uint8_t *)(o + 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const uint8_t index = src[y * srcStride + x];
      // A pixel beyond a shortened colour table becomes black instead of reading outside the
      // table.
      const RGBQUAD c = index < colours ? table[index] : RGBQUAD{0, 0, 0, 0};
      uint8_t *p = d + y * dstStride + x * 3;
      p[0] = c.rgbBlue;
      p[1] = c.rgbGreen;
      p[2] = c.rgbRed;
    }
  // The source block is left to the caller, which frees it itself.
  return out;
}

const char *ImportePhotoPatient(const char *path, int32_t numero)
{
  // The answer points into this shared buffer, so the next import overwrites it; a caller that
  // needs the path longer must copy it. A null path gives an empty text.
  g_photo.importe[0] = 0;
  if (!path) return g_photo.importe;
  const char *root = Vizova_ImageRoot();
  std::string top = root ? root : "";
  if (!top.empty() && top.back() != '\\') top += '\\';
  top += "IMAGE";
  if (!DirectoryExists(top.c_str())) CreateFolder(top.c_str());
  const std::string folder = DossierImagePatient(numero);
  if (!DirectoryExists(folder.c_str())) CreateFolder(folder.c_str());
  const char *slash = strrchr(path, '\\');
  const std::string own = slash ? std::string(path, slash - path) : "";
  // A picture already in the patient's folder is answered as it is, without a copy. The comparison
  // ignores case, as Windows file names do.
  if (lstrcmpiA(own.c_str(), folder.c_str()) == 0) {
    snprintf(g_photo.importe, sizeof g_photo.importe, "%s", path);
    return g_photo.importe;
  }
  const std::string ext = Extension(path);
  std::string target;
  // The first free number keeps the source's extension: with "1.tif" present, another .tif becomes
  // "2.tif".
  for (int i = 1; i <= 998 && target.empty(); i++) {
    char name[32];
    snprintf(name, sizeof name, "%d%s", i, ext.c_str());
    if (!Existe(folder + "\\" + name)) target = folder + "\\" + name;
  }
  // With all 998 numbers taken the source's own name is used; if that file exists too, it is not
  // overwritten.
  if (target.empty()) target = folder + "\\" + (slash ? slash + 1 : path);
  if (!Existe(target)) {
    HGLOBAL dib = LitEn24(path);
    int w = 0, h = 0;
    if (dib && (Profondeur(dib, &w, &h) || w || h)) EcritImage(target, dib);
    if (dib) GlobalFree(dib);
  }
  snprintf(g_photo.importe, sizeof g_photo.importe, "%s", target.c_str());
  return g_photo.importe;
}
