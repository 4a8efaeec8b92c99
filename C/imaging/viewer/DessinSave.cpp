/* Saving the annotation layer into its image file and throwing unsaved
 * changes away. The file is rewritten through the image library's record
 * entry, which keeps the pixels byte for byte and writes through a
 * temporary name of its own beside the file; the file keeps its times, its
 * last-write date becoming the record's date. */
#include "C/imaging/viewer/DessinLayer.h"

#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioModule.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <stdlib.h>
#include <string.h>

namespace {

struct FileTimes {
  FILETIME creation, access, write;
};

bool ReadFileTimes(const char *path, FileTimes *t)
{
  ScopedHandle f(CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL));
  return f.Get() != INVALID_HANDLE_VALUE && GetFileTime(f.Get(), &t->creation, &t->access, &t->write);
}

/* The old times back, the last-write date replaced by the record's date
 * (dd/mm/yyyy) when it is one. */
void WriteFileTimes(const char *path, FileTimes t, const char *date)
{
  FILETIME local;
  SYSTEMTIME st;
  if (FileTimeToLocalFileTime(&t.write, &local) && FileTimeToSystemTime(&local, &st)) {
    char text[11] = {};
    memcpy(text, date, 10);
    int d = atoi(text), m = atoi(text + 3), y = atoi(text + 6);
    if (text[2] == '/' && text[5] == '/' && d >= 1 && d <= 31 && m >= 1 && m <= 12 && y >= 1601) {
      SYSTEMTIME dated = st;
      dated.wDay = (WORD)d;
      dated.wMonth = (WORD)m;
      dated.wYear = (WORD)y;
      dated.wDayOfWeek = 0;
      FILETIME f;
      if (SystemTimeToFileTime(&dated, &f) && LocalFileTimeToFileTime(&f, &t.write)) {}
    }
  }
  ScopedHandle f(CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL));
  if (f.Get() != INVALID_HANDLE_VALUE) SetFileTime(f.Get(), &t.creation, &t.access, &t.write);
}

}  // namespace

int SaveDessinToImage(HGLOBAL records, int index)
{
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r || !h || r->kind == RADIO_KIND_PCX || r->kind == RADIO_KIND_GIF) return 0;
  char path[MAX_PATH];
  BuildRecordPath(r, path);
  FileTimes times;
  if (!ReadFileTimes(path, &times)) {
    LOG(WARNING) << "SaveDessinToImage : " << path << " cannot be read";
    return 0;
  }
  BlankEmptyRecordFields(r);
  HGLOBAL fresh = NewRadioInfo();
  if (!fresh) return 0;
  {
    ScopedGlobalLock f(fresh);
    if (f.Get()) memcpy(f.Get(), r, RADIO_INFO_SIZE);
  }
  /* an emptied layer is written as an empty list: a null one would keep the stored layer */
  HGLOBAL empty = h->annotations ? NULL : NewEmptyDessinList();
  int ok = Qxtiff_WriteRecord(path, fresh, h->annotations ? h->annotations : empty) ? 1 : 0;
  if (empty) GlobalFree(empty);
  GlobalFree(fresh);
  if (!ok) {
    LOG(WARNING) << "SaveDessinToImage : the annotations of " << path << " are not written";
    return 0;
  }
  WriteFileTimes(path, times, r->date);
  return 1;
}

int ReloadDessinFromImage(void)
{
  PaneRecordLock lock(GetCurrentImageWindow());
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r || !h) return 0;
  char path[MAX_PATH];
  BuildRecordPath(r, path);
  HGLOBAL fresh = NewRadioInfo();
  if (!fresh) return 0;
  HGLOBAL stored = NULL;
  int ok = Qxtiff_ReadRecord(path, fresh, &stored) ? 1 : 0;
  GlobalFree(fresh);
  if (!ok) return 0;
  FreeDessinList(h->annotations);
  h->annotations = stored;
  return 1;
}
