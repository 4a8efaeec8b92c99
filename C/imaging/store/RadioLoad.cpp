/* Lazy loading of pictures and thumbnails. */
#include "C/imaging/store/RadioLoad.h"

#include "C/frame/Scoped.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <string.h>

// Turns a record into its file path and loads the picture or thumbnail from there into the
// record's live handles. LoadRadioImage reads the file, works out the physical size from the
// unturned picture, applies the orientation and then exchanges the two sides if the picture was
// turned. LoadRadioThumb converts the stored thumbnail rows into a bitmap and, for colour images
// without one, falls back to a reduced full picture. In both, an old handle is freed after its
// replacement has been read.
void BuildRecordPath(const RadioInfo *r, char *path)
{
  char name[10] = {};
  memcpy(name, r->name, 9);
  const char *ext = GetRadioModuleState() ? GetRadioModuleState()->defaultExtension : ".TIF";
  if (r->kind == RADIO_KIND_COLOUR) BuildImagePath(path, name, ext);
  else BuildRadioPath(path, name, ext);
  size_t n = strlen(path);
  const char *last = r->kind == RADIO_KIND_PCX ? "PCX" : r->kind == RADIO_KIND_GIF ? "GIF" : r->jpeg ? "JPG" : NULL;
  // Overwrites the last three characters, so ".TIF" becomes ".PCX"; this relies on an extension of
  // three letters.
  if (last && n >= 3) memcpy(path + n - 3, last, 3);
}

// The code alone does not decide: LoadRadioImage also wants the record's quarter-turn flag before
// it exchanges the sides.
bool OrientationHasQuarterTurn(int code) { return code == 1 || (code >= 4 && code <= 7) || code >= 10; }

void RadioPhysicalSize(const RadioInfo *r, int width, int height, int xPerMetre, int yPerMetre, int32_t *pw, int32_t *ph)
{
  int32_t w = 0, h = 0;
  if (xPerMetre > 0 && yPerMetre > 0) {
    // Pixels over pixels per metre, in tenths of a millimetre: 1000 pixels at 20000 per metre give
    // 500, or 50 mm. The 64-bit product avoids overflow on the way.
    w = (int32_t)((int64_t)width * 10000 / xPerMetre);
    h = (int32_t)((int64_t)height * 10000 / yPerMetre);
  } else if ((r->kind == RADIO_KIND_PANO_JPEG || r->panoramic) && HasExpData(r) && height > 0) {
    // Without a resolution such a panoramic gets a fixed height and a width in proportion: 2000 ×
    // 1000 pixels give 2940 × 1470.
    h = 1470;
    w = (int32_t)((int64_t)width * 1470 / height);
  }
  if (!w || !h) GetSensorCalibration(0, width, height, &w, &h);
  // The calibration comes smaller side first, so the sides are matched to the picture: 1200 × 900
  // pixels with 300 × 400 become 400 × 300.
  if ((width > height && w < h) || (width < height && w > h)) {
    int32_t t = w;
    w = h;
    h = t;
  }
  *pw = w;
  *ph = h;
}

int LoadRadioImage(RadioInfo *r, RadioHandles *handles)
{
  if (!r || !handles) return 0;
  char path[MAX_PATH];
  BuildRecordPath(r, path);
  if (GetRadioModuleState()) GetRadioModuleState()->acquisitionState = 0;
  auto read = [&]() -> HGLOBAL {
    if (r->jpeg) {
      int w = 0, h = 0, flag = 1;
      return Qxtiff_ReadJpeg(path, &w, &h, &flag);
    }
    return Qxtiff_ReadImage(path);
  };
  HGLOBAL image = read();
  if (r->kind == RADIO_KIND_PANO_JPEG) {
    r->panoramic = 1;
    if (!image && GetRadioModuleState()) {
      // A failed read is taken as a lack of memory: the pictures of the panoramic list are given
      // up and the file is read once more.
      for (int i = 0; i < GetRadioModuleState()->panoCount; ++i) FreePanoImageDib(i);
      image = read();
    }
  }
  // A failed read leaves the previous picture in place.
  if (!image) return 0;
  if (handles->image && handles->image != image) GlobalFree(handles->image);
  handles->image = image;
  int width = 0, height = 0, xpm = 0, ypm = 0;
  {
    ScopedGlobalLock lock(image);
    const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
    if (!bi) return 0;
    width = bi->biWidth;
    // A negative height marks a bitmap stored top row first; the size needs its absolute value.
    height = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    xpm = bi->biXPelsPerMeter;
    ypm = bi->biYPelsPerMeter;
  }
  RadioPhysicalSize(r, width, height, xpm, ypm, &r->physicalWidth, &r->physicalHeight);
  // Small pictures lose the flag here, before it is tested below, so their sides are not
  // exchanged.
  if (width <= 160 || height <= 200) r->flags &= (uint8_t)~RADIO_FLAG_QUARTER_TURN;
  /* the sides change places only when the picture was turned */
  bool turned = OrientationHasQuarterTurn(r->orientation) && (r->flags & RADIO_FLAG_QUARTER_TURN);
  handles->image = ApplyOrientationBits(r->orientation, handles->image, r);
  if (turned) {
    int32_t t = r->physicalWidth;
    r->physicalWidth = r->physicalHeight;
    r->physicalHeight = t;
  }
  return 1;
}

HGLOBAL ReadRadioThumbPixels(const RadioInfo *r, int *width, int *height)
{
  char path[MAX_PATH];
  BuildRecordPath(r, path);
  return Qxtiff_ReadThumbnail(r->kind, path, width, height);
}

/* The stored rows (top first) into a new bitmap (bottom row first), red and
 * blue exchanged for a colour image; null when the block is too small. */
static HDIB ThumbFromRows(HGLOBAL block, int width, int height, bool colour)
{
  int depth = colour ? 24 : 8, stride = DibStride(width, depth);
  // The block must hold every row before any is copied, or the loops below would read past its
  // end.
  if (width <= 0 || height <= 0 || GlobalSize(block) < (SIZE_T)stride * height) return NULL;
  ScopedGlobalLock lock(block);
  const uint8_t *rows = (const uint8_t *)lock.Get();
  HDIB dib = rows ? DibCreate(width, height, (int16_t)depth) : NULL;
  uint8_t *bits = dib ? DibLockBits(dib) : NULL;
  if (!bits) {
    if (dib) GlobalFree(dib);
    return NULL;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t *from = rows + (size_t)y * stride;
    // Row 0 of the file is the top one and goes last: with 100 rows it lands in row 99.
    uint8_t *to = bits + (size_t)(height - 1 - y) * stride;
    if (!colour) {
      memcpy(to, from, stride);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      to[3 * x] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x];
    }
  }
  DibUnlock(dib);
  return dib;
}

HGLOBAL LoadRadioThumb(RadioInfo *r, RadioHandles *handles)
{
  if (!r || !handles) return NULL;
  int width = 0, height = 0;
  bool colour = r->kind == RADIO_KIND_COLOUR;
  HGLOBAL block = ReadRadioThumbPixels(r, &width, &height);
  HDIB thumb = block ? ThumbFromRows(block, width, height, colour) : NULL;
  if (block) GlobalFree(block);
  if (thumb) {
    if (handles->thumbnail) GlobalFree(handles->thumbnail);
    handles->thumbnail = r->orientation ? ApplyOrientationBits(r->orientation, thumb, r) : thumb;
    return handles->thumbnail;
  }
  // An X-ray without stored rows keeps whatever thumbnail it had; the full picture is read for
  // colour images that have none yet.
  if (!colour || handles->thumbnail) return handles->thumbnail;
  char path[MAX_PATH];
  BuildRecordPath(r, path);
  HDIB full = Qxtiff_ReadImage(path);
  if (full && DibWidth(full) > 256 && DibHeight(full) > 256) {
    // The width becomes 256 and the height follows in proportion: 1024 × 768 gives 256 × 192. If
    // the resize fails, the full picture serves as the thumbnail.
    HDIB small = DibResize(full, 256, DibHeight(full) * 256 / DibWidth(full));
    if (small) {
      GlobalFree(full);
      full = small;
    }
  }
  handles->thumbnail = full;
  return handles->thumbnail;
}
