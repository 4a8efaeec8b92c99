/* An image written out to a TIFF or JPEG file the user names, as stored or
 * with its tone settings burnt into the pixels, with a record of its own
 * (zone, date, marks; a panoramic record's exposure block) and a copy of
 * its annotations. */
#include "C/imaging/store/RadioExport.h"

#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "C/imaging/core/DibTone.h"

#include <commdlg.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Saves one image record under a name picked in the save dialog, as TIFF or JPEG. ExportRadioFile
// proposes a name, asks through AskExportPath, completes the extension with ExportFileName and
// hands the path to ExportRadioTo. That takes a private copy of the pixels from ImageToExport,
// fills a new record and passes both to the Qxtiff writer. Tones are burnt into the copy alone, so
// the picture held in the handles keeps its pixels. The folder chosen is kept in the profile for
// the next dialog.
static bool EndsWith3(const char *name, const char *tail)
{
  size_t n = strlen(name);
  return n >= 3 && toupper((unsigned char)name[n - 3]) == tail[0] && toupper((unsigned char)name[n - 2]) == tail[1] &&
         toupper((unsigned char)name[n - 1]) == tail[2];
}

void ExportFileName(char *path, int size, int filterIndex, int kind)
{
  // Only the last three letters are compared: "scan.jpeg" ends in PEG, so it goes on and becomes
  // "scan.jpg" or "scan.tif" by the filter.
  if (EndsWith3(path, "TIF") || IsJpegFileName(path)) return;
  bool jpegFirst = kind == RADIO_KIND_PANO_JPEG;
  // ExportRadioFile lists the JPEG filter first for the same kind, so the two orders must change
  // together.
  bool jpeg = (filterIndex == 1) == jpegFirst;
  const char *extension = jpeg ? ".jpg" : ".tif";
  // The search for the dot starts after the last separator, so "C:\a.b\scan" does not lose part of
  // its folder.
  char *name = path;
  for (char *p = path; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  if (char *dot = strrchr(name, '.')) *dot = 0;
  size_t n = strlen(path);
  // The strict comparison leaves room for the terminating zero.
  if ((int)(n + strlen(extension)) < size) strcat(path, extension);
}

void BurnExportTones(HDIB dib, const RadioInfo *r)
{
  uint8_t table[256];
  // The table takes the picture itself as input, so it is built before a pixel changes.
  BuildRadioToneTable(RADIO_PAL_GREY, r->contrast, r->brightness, r->flags, r->gamma, dib, 0, table);
  int w = 0, h = 0;
  int16_t depth = 0;
  if (!DibGetInfo(dib, &w, &h, &depth) || depth != 8) return;
  uint8_t *rows = DibLockBits(dib);
  if (!rows) return;
  int stride = DibStride(w, 8);
  // The walk covers whole rows with their padding: a width of 5 has a stride of 8, and the 3 spare
  // bytes are mapped too, without effect on the picture.
  for (size_t i = 0; i < (size_t)stride * h; ++i) rows[i] = table[rows[i]];
  DibUnlock(dib);
}

HDIB ImageToExport(RadioInfo *r, RadioHandles *h, int tone, int source)
{
  if (!source) return h->image ? (HDIB)CopyGlobalBlock(h->image) : NULL;
  if (!tone && h->unfiltered) return (HDIB)CopyGlobalBlock(h->unfiltered);
  if (h->image) return (HDIB)CopyGlobalBlock(h->image);
  if (!LoadRadioImage(r, h) || !h->image) return NULL;
  // The image was loaded for this export alone, so after the copy it is freed and both the handle
  // and the record's field return to "not loaded".
  HDIB copy = (HDIB)CopyGlobalBlock(h->image);
  GlobalFree(h->image);
  h->image = NULL;
  r->image = 0;
  if (copy && tone && (r->flags & RADIO_FLAG_SENSOR_FILTER)) DibApplySharpen(copy, r);
  return copy;
}

int ExportRadioTo(const char *path, RadioInfo *r, RadioHandles *h, int tone, int source)
{
  if (!path || !r || !h) return 0;
  HDIB dib = ImageToExport(r, h, tone, source);
  if (!dib) return 0;
  int w = 0, hh = 0;
  int16_t depth = 0;
  DibGetInfo(dib, &w, &hh, &depth);
  HGLOBAL record = NewRadioInfo();
  int written = 0;
  if (record) {
    HGLOBAL annotations = NULL;
    {
      RadioInfo *n = (RadioInfo *)GlobalLock(record);
      n->kind = r->kind;
      memcpy(n->date, r->date, 10);
      n->version = r->version;
      n->actType = r->actType;
      n->zone[0] = r->zone[0];
      n->zone[1] = r->zone[1];
      n->deleteMark = r->deleteMark;
      n->actMark = r->actMark;
      if (depth == 8) {
        // Tone settings are not carried over to an 8-bit file: with `tone` they are already in the
        // pixels.
        n->orientation = 0;
        n->contrast = n->brightness = 0;
        n->gamma = 100;
        n->flags = 0;
        if (r->kind == RADIO_KIND_PANO_JPEG) {
          n->jpeg = 1;
          n->version = 6;
          n->panoramic = 1;
          memcpy(&n->expData, &r->expData, sizeof n->expData);
        }
        n->mark = RADIO_MARK;
        if (h->annotations) {
          // The list is copied because it is turned to the exported picture's orientation; the
          // record's own annotations must not move.
          annotations = CopyDessinList(h->annotations);
          if (annotations && r->orientation) RotateDessinList(annotations, r->orientation, w, hh);
        }
        // The burnt table is built for the grey palette, so this one bit still has to travel in
        // the record.
        if (tone) n->flags = (uint8_t)(r->flags & RADIO_FLAG_PSEUDO);
      } else {
        n->width = (uint16_t)w;
        n->height = (uint16_t)hh;
        n->contrast = r->contrast;
        n->brightness = r->brightness;
        n->gamma = r->gamma;
        n->archiveRequest = r->archiveRequest;
        n->archived = r->archived;
      }
      GlobalUnlock(record);
    }
    if (depth == 8) {
      if (tone) BurnExportTones(dib, r);
      written = Qxtiff_WriteGray(path, record, dib, annotations, 1);
      if (annotations) FreeDessinList(annotations);
    } else if (depth == 24) {
      // The colour branch lends the original annotations, so nothing is freed here. Depths other
      // than 8 and 24 write nothing and the answer is 0.
      written = Qxtiff_WriteColour(path, record, dib, h->annotations, 1);
    }
    GlobalFree(record);
  }
  GlobalFree(dib);
  return written ? 1 : 0;
}

static BOOL (*g_saveDialog)(OPENFILENAMEA *);

void SetExportSaveDialogSeam(BOOL (*show)(OPENFILENAMEA *ofn)) { g_saveDialog = show; }

int AskExportPath(HWND owner, const char *filterText, char *path, int size, DWORD flags, int *filterIndex)
{
  char filter[128];
  snprintf(filter, sizeof filter, "%s", filterText);
  size_t n = strlen(filter);
  // The dialog wants strings ended by zeros, with an empty one last. "A|*.a|" becomes A, zero,
  // *.a, zero, and the buffer's own terminator supplies the closing zero.
  char separator = n ? filter[n - 1] : 0;
  for (char *p = filter; *p; ++p)
    if (*p == separator) *p = 0;
  char folder[MAX_PATH] = {};
  Zeruda_ReadProfile("Export", "Export", "", folder, sizeof folder, ZERUDA_PROFILE_PROGRAM);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = (DWORD)size;
  ofn.lpstrInitialDir = folder[0] ? folder : NULL;
  ofn.Flags = flags;
  if (!(g_saveDialog ? g_saveDialog(&ofn) : GetSaveFileNameA(&ofn))) return 0;
  if (filterIndex) *filterIndex = (int)ofn.nFilterIndex;
  return 1;
}

void ExportRadioFile(HWND owner, RadioInfo *r, RadioHandles *h, int tone, int source, int reserved)
{
  (void)reserved;
  if (!r || !h) return;
  bool jpegFirst = r->kind == RADIO_KIND_PANO_JPEG;
  char path[256] = {};
  BuildExportFileName(path, r, ClientCourant(), 1, '_', 0);
  int filterIndex = 1;
  if (!AskExportPath(owner, jpegFirst ? "Images JPEG(*.jpg)|*.jpg|Images TIFF(*.tif)|*.tif|" : "Images TIFF(*.tif)|*.tif|Images JPEG(*.jpg)|*.jpg|",
                     path, sizeof path, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST, &filterIndex))
    return;
  ExportFileName(path, sizeof path, filterIndex, r->kind);
  ExportRadioTo(path, r, h, tone, source);
  char folder[MAX_PATH];
  snprintf(folder, sizeof folder, "%s", path);
  // The cut falls after the last backslash, so the stored folder keeps it.
  if (char *slash = strrchr(folder, '\\')) slash[1] = 0;
  Zeruda_WriteProfile("Export", "Export", folder, ZERUDA_PROFILE_PROGRAM);
}
