/* The two pictures of the options' page 370: the current practice's receipt
 * logo ("Courrier" / "LogoFile" of its profile) and its quote signature
 * (kept by the managed-service manager), both files of the practice's
 * folder "Courrier\Cab<n>" of the data folder, with their 110 x 110
 * previews. */
#include "C/shell/OptionsDialog.h"

#include <gdiplus.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Draw.h"
#include "C/frame/FileSystem.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/MainIds.h"

namespace {

// The preview is 110 pixels on each side. SQUARE is the edge of one checkerboard square, so the
// placeholder is 22 squares across.
enum { PREVIEW = 110, SQUARE = 5 };
// Stands in a stored signature path for the data folder without its closing backslash, so the
// stored path does not depend on where that folder is.
const char kDataMark[] = "%TalvoData%";
OptionsOpenFileFn g_openFile = NULL;

// Returns a pointer into the caller's own string, not a copy. A path without a backslash is
// returned whole.
const char *FileNamePart(const char *path)
{
  const char *slash = strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

/* A 110 x 110 32-bit bitmap and its pixels (top-down). */
HBITMAP NewPreview(uint32_t **bits)
{
  void *p = NULL;
  // No device context is passed. On failure the handle is null, and both callers test it before
  // they touch the pixels.
  HBITMAP b = CreateDib32(NULL, PREVIEW, PREVIEW, &p);
  *bits = (uint32_t *)p;
  return b;
}

HBITMAP Checkerboard(void)
{
  uint32_t *px = NULL;
  HBITMAP b = NewPreview(&px);
  if (!b) return NULL;
  // A square is white when the sum of its column and row numbers is odd. Pixel (7, 2) lies in
  // column 1, row 0 and is white; pixel (7, 6) lies in column 1, row 1 and is dark grey.
  for (int y = 0; y < PREVIEW; y++)
    for (int x = 0; x < PREVIEW; x++)
      px[y * PREVIEW + x] = ((x / SQUARE + y / SQUARE) & 1) ? 0xFFFFFFFFu : 0xFF505050u;
  return b;
}

/* The picture scaled to fit the preview, on white; null when it cannot be read. */
HBITMAP LoadPreview(const char *path)
{
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // GDI+ is started and shut down around each single load. When it does not start, there is
  // nothing to shut down and the caller falls back to the checkerboard.
  if (Gdiplus::GdiplusStartup(&token, &input, NULL) != Gdiplus::Ok) return NULL;
  // The inner block makes the GDI+ objects end before GdiplusShutdown, which must not run while
  // any are alive. It also releases the picture file, which GDI+ keeps open as long as its Bitmap
  // exists.
  HBITMAP result = NULL;
  {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    Gdiplus::Bitmap picture(wide);
    const UINT w = picture.GetWidth(), h = picture.GetHeight();
    uint32_t *px = NULL;
    if (picture.GetLastStatus() == Gdiplus::Ok && w && h && (result = NewPreview(&px)) != NULL) {
      // The whole square is painted opaque white first, because a picture that is not square
      // covers only part of it.
      for (int i = 0; i < PREVIEW * PREVIEW; i++) px[i] = 0xFFFFFFFFu;
      /* Scaled into the destination rectangle, the picture's own resolution
       * plays no part: only its pixels' width and height. */
      const double f = (double)PREVIEW / (w > h ? w : h);
      // GDI+ draws straight into the bitmap's own pixels; nothing is copied back afterwards. The
      // row length is 110 * 4 = 440 bytes.
      Gdiplus::Bitmap target(PREVIEW, PREVIEW, PREVIEW * 4, PixelFormat32bppARGB, (BYTE *)px);
      Gdiplus::Graphics g(&target);
      g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
      /* the edges repeat the picture's own pixels rather than fading out */
      Gdiplus::ImageAttributes edges;
      edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
      // The picture is placed at the top left, not centred. One of 2200 x 1100 has the factor 0.05
      // and becomes 110 x 55, leaving the lower half white.
      g.DrawImage(&picture, Gdiplus::Rect(0, 0, (INT)(w * f + 0.5), (INT)(h * f + 0.5)), 0, 0, (INT)w, (INT)h,
                  Gdiplus::UnitPixel, &edges);
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return result;
}

void CurrentFolder(char *out, int size) { PracticePictureFolder(Vizova_CurrentPractice(), out, size); }

}  // namespace

void SetOptionsOpenFileFn(OptionsOpenFileFn fn) { g_openFile = fn; }

int PracticePictureFolder(int practice, char *out, int size)
{
  const char *data = Vizova_DataDir();
  if (!data) {
    if (size > 0) out[0] = 0;
    return 0;
  }
  // The data folder is expected to end in a backslash, since none is inserted. "D:\Data\" and
  // practice 2 give "D:\Data\Courrier\Cab2".
  snprintf(out, size, "%sCourrier\\Cab%d", data, practice);
  return 1;
}

void ShowPreviewPicture(HWND page, int item, const char *file)
{
  char folder[MAX_PATH], path[MAX_PATH];
  CurrentFolder(folder, sizeof folder);
  snprintf(path, sizeof path, "%s\\%s", folder, file ? file : "");
  HBITMAP image = NULL;
  // The test for a dot also catches the empty name, whose path would be the folder itself and
  // would pass the existence check.
  if (file && strchr(file, '.') && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) image = LoadPreview(path);
  if (!image) image = Checkerboard();
  // The control hands back the bitmap it held before, which is deleted here so that repeated
  // changes do not use up GDI handles.
  HBITMAP old = (HBITMAP)SendDlgItemMessageA(page, item, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)image);
  if (old && old != image) DeleteObject(old);
}

int ChoosePicture(char *out, int size, HWND owner, const char *title)
{
  // Emptied before anything can fail, so each return of 0 leaves an empty path.
  if (size > 0) out[0] = 0;
  char chosen[MAX_PATH] = "";
  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = "JPEG files\0*.jpg\0";
  ofn.lpstrFile = chosen;
  ofn.nMaxFile = sizeof chosen;
  ofn.lpstrTitle = title;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // A replacement dialog must behave like the system's: return nonzero and fill lpstrFile. An
  // empty name counts as a cancel.
  if (!(g_openFile ? g_openFile(&ofn) : GetOpenFileNameA(&ofn)) || !chosen[0]) return 0;
  char folder[MAX_PATH], target[MAX_PATH];
  CurrentFolder(folder, sizeof folder);
  if (!folder[0]) return 0;
  CreateFolderTree(folder);
  snprintf(target, sizeof target, "%s\\%s", folder, FileNamePart(chosen));
  // A file picked from the practice folder itself is not copied, as copying a file onto itself
  // fails. Otherwise a file of the same name in the folder is overwritten.
  if (_stricmp(target, chosen) != 0 && !CopyFileA(chosen, target, FALSE)) return 0;
  snprintf(out, size, "%s", target);
  return 1;
}

void ChooseLogo(HWND page)
{
  char path[MAX_PATH];
  if (!ChoosePicture(path, sizeof path, page, "Logo reçu/Facture d'honoraires")) return;
  const char *name = FileNamePart(path);
  // Only the file name is stored; the folder is worked out again from the current practice when
  // the logo is shown.
  Zeruda_WritePracticeProfile("Courrier", "LogoFile", name, Vizova_CurrentPractice());
  ShowPreviewPicture(page, IDC_OPT4_LOGO, name);
}

void RemoveLogo(HWND page)
{
  Zeruda_WritePracticeProfile("Courrier", "LogoFile", "", Vizova_CurrentPractice());
  ShowPreviewPicture(page, IDC_OPT4_LOGO, "");
}

void ChooseSignature(HWND page)
{
  char path[MAX_PATH];
  if (!ChoosePicture(path, sizeof path, page, "Signature devis")) return;
  std::string stored = path;
  const char *data = Vizova_DataDir();
  /* the data folder without its closing backslash becomes the mark */
  const size_t n = data ? strlen(data) : 0;
  // The comparison ignores case and leaves out the closing backslash, which therefore stays in the
  // remainder. With "D:\Data\", the path "D:\Data\Courrier\Cab2\s.jpg" is stored as
  // "%TalvoData%\Courrier\Cab2\s.jpg".
  if (n > 1 && _strnicmp(path, data, n - 1) == 0) stored = kDataMark + stored.substr(n - 1);
  TalvoManager *m = GetTalvoManager();
  if (m) m->SetSignaturePath(Vizova_CurrentPractice(), stored.c_str());
  ShowPreviewPicture(page, IDC_OPT4_SIGNATURE, FileNamePart(path));
}

void RemoveSignature(HWND page)
{
  TalvoManager *m = GetTalvoManager();
  if (m) m->SetSignaturePath(Vizova_CurrentPractice(), "");
  ShowPreviewPicture(page, IDC_OPT4_SIGNATURE, "");
}

void ShowOptionPictures(HWND page)
{
  char logo[MAX_PATH] = "";
  Zeruda_ReadPracticeProfile("Courrier", "LogoFile", "", logo, sizeof logo, Vizova_CurrentPractice());
  ShowPreviewPicture(page, IDC_OPT4_LOGO, logo);
  TalvoManager *m = GetTalvoManager();
  const char *signature = m ? m->GetSignaturePath(Vizova_CurrentPractice()) : "";
  // Only the name after the last backslash is used, so the data folder mark never has to be
  // replaced here. The file is looked for in the current practice's folder.
  ShowPreviewPicture(page, IDC_OPT4_SIGNATURE, FileNamePart(signature ? signature : ""));
}
