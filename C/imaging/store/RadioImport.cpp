/* Image files brought in: a file named by the caller is stored at once as
 * the patient's next X-ray (ImportRadioFile), a file the user picks stays in
 * the workspace as a new acquisition (ImportRadioFileDialog). Colour
 * pictures become colour images of the IMAGE folder.
 *
 * The reader is chosen by the file's extension: ".BMP" goes to the bitmap
 * reader, anything else (TIFF, JPEG, GIF, PCX) to the image-file library,
 * so that a name such as "BMPscan.tif" is read as the TIFF it is. */
#include "C/imaging/store/XrayAcquisition.h"

#include "C/chart/ChartServices.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/ImagingIds.h"

#include <commdlg.h>
#include <ctype.h>
#include <string.h>

enum { kLargeGreyPixels = 0x200000, kImportProgram = 254, kNoticeMs = 7000 };

bool IsJpegFileName(const char *name)
{
  size_t n = name ? strlen(name) : 0;
  return n > 2 && toupper((unsigned char)name[n - 3]) == 'J' && toupper((unsigned char)name[n - 2]) == 'P' &&
         toupper((unsigned char)name[n - 1]) == 'G';
}

static bool HasBmpExtension(const char *path)
{
  const char *slash = strrchr(path, '\\');
  const char *name = slash ? slash + 1 : path;
  if (const char *fwd = strrchr(name, '/')) name = fwd + 1;
  const char *dot = strrchr(name, '.');
  return dot && _stricmp(dot, ".BMP") == 0;
}

HDIB ReadImportFile(const char *path)
{
  return HasBmpExtension(path) ? (HDIB)Zeruda_LoadBmpFile(path) : (HDIB)Qxtiff_ReadImage(path);
}

/* The header's height made positive (rows bottom first), its depth out. */
static int16_t Normalise(HDIB dib, int *w, int *h)
{
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib);
  if (!bi) return 0;
  if (bi->biHeight < 0) bi->biHeight = -bi->biHeight;
  *w = bi->biWidth;
  *h = bi->biHeight;
  int16_t depth = (int16_t)bi->biBitCount;
  GlobalUnlock(dib);
  return depth;
}

/* A grey picture above 0x200000 pixels may be a panoramic one: the user says. */
static int AskLargeImage(HWND owner, int w, int h)
{
  if ((long long)w * h <= kLargeGreyPixels) return 0;
  char text[256] = {};
  LoadResString(IDS_RADIO_LARGE_IMAGE, text, sizeof text);
  return MessageTexteAvecTitre(owner, text, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

/* The acquisition values of an imported picture (program 254, mode 'S'). */
static void ImportValues(RadioModuleState *s)
{
  memset(s->newExpData, 0, sizeof s->newExpData);
  s->newExpData[0] = kImportProgram;
  s->newExpData[1] = 'S';
  int16_t one = 1;
  memcpy(s->newExpData + 18, &one, sizeof one);
}

int ImportRadioFile(const char *path)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !path) return 0;
  s->acquisitionState = 0;
  s->processingFlags = 0;
  s->acquisitionFlag = 0;
  if (!CheckFileExists(path)) return 0;
  HDIB dib = ReadImportFile(path);
  if (!dib) {
    char text[128] = {};
    LoadResString(IDS_RADIO_IMPORT_UNSUPPORTED, text, sizeof text);
    GetTalvoManager()->ShowTimedNotice(text, kNoticeMs);
    LOG(WARNING) << "ImportRadioFile : " << path << " could not be read";
    return 0;
  }
  AcquisitionSource = -2;
  int w = 0, h = 0;
  int16_t depth = Normalise(dib, &w, &h);
  int stored = 0;
  if (depth == 8) {
    s->acquisitionState = AskLargeImage(NULL, w, h);
    if (s->acquisitionState) {
      SetPositionCourante(-1, -1);
      ImportValues(s);
    }
    /* the picture waiting in the workspace is kept aside while this one is stored */
    int formerW = s->workDibWidth, formerH = s->workDibHeight;
    HDIB formerDib = TakeWorkPicture(s);
    SetWorkPicture(s, dib, w, h);
    s->acquisitionFlag = 1;
    RadioImageAcquired = 1;
    stored = SaveNewRadio(s->acquisitionState ? RADIO_KIND_PANO_JPEG : 3, NULL);
    TakeWorkPicture(s);   /* dib, freed below */
    SetWorkPicture(s, formerDib, formerW, formerH);
    RadioImageAcquired = 0;
    if (!stored) LOG(ERROR) << "ImportRadioFile : " << path << " was read but not stored";
  } else if (depth == 24) {
    stored = SaveStvCapture(dib, 0);
  }
  GlobalFree(dib);
  return stored;
}

void ImportRadioFileDialog(HWND owner)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  s->acquisitionState = 0;
  s->processingFlags = 0;
  s->acquisitionFlag = 0;

  char path[MAX_PATH] = {}, folder[MAX_PATH] = {};
  Zeruda_ReadProfile("Import", "Import", "", folder, sizeof folder, ZERUDA_PROFILE_PROGRAM);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = "Images\0*.tif;*.jpg;*.gif;*.pcx;*.bmp\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrInitialDir = folder[0] ? folder : NULL;
  ofn.Flags = OFN_EXPLORER | OFN_NOLONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return;
  ImportRadioPath(owner, path);
}

int ImportRadioPath(HWND owner, const char *path)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  HDIB dib = ReadImportFile(path);
  char folder[MAX_PATH] = {};
  snprintf(folder, sizeof folder, "%s", path);
  if (char *slash = strrchr(folder, '\\')) slash[1] = 0;
  Zeruda_WriteProfile("Import", "Import", folder, ZERUDA_PROFILE_PROGRAM);
  if (!dib) return 0;
  AcquisitionSource = -2;
  int w = 0, h = 0;
  int16_t depth = Normalise(dib, &w, &h);
  if (depth == 8) {
    s->acquisitionState = AskLargeImage(owner, w, h);
    if (s->acquisitionState) {
      SetPositionCourante(-1, -1);
      ImportValues(s);
    }
    SetWorkPicture(s, dib, w, h);
    s->acquisitionFlag = 1;
    RadioImageAcquired = 1;
    return 1;
  }
  if (depth == 24) SaveStvCapture(dib, 1);
  GlobalFree(dib);
  return depth == 24;
}
