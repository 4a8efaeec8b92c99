/* The imaging module's state and its record arrays with the handles beside them. */
#include "C/imaging/core/RadioState.h"

#include "C/frame/Scoped.h"
#include "C/imaging/core/Dessin.h"

#include <new>
#include <string.h>

// Keeps the imaging state in one global block that stays locked from allocation to release, so the
// pointer behind GetRadioModuleState stays valid in between. Image records sit in movable blocks,
// and each record's live handles stand at the same index in a vector beside them; append and
// remove change both together. Callers name an array by its block's handle, which FindRadioArray,
// GetRadioHandles and RadioRecordLock turn back into the array, the handles or a locked record.
// Releasing the arrays either frees what the handles hold or leaves it to a new owner.
HGLOBAL RadioStateMem = NULL;
static RadioModuleState *RadioStatePtr = NULL;
HWND RadioHostWnd = NULL;

static void SetBareFields(RadioModuleState &s)
{
  strcpy(s.fileMask, "*");
  strcpy(s.defaultExtension, ".TIF");
  strcpy(s.tagRvg, "RVG");
  strcpy(s.tagStv, "STV");
}

RadioModuleState *GetRadioModuleState(void) { return RadioStatePtr; }

void SetWorkPicture(RadioModuleState *s, HDIB dib, int w, int h)
{
  if (!s) return;
  // Passing the picture already held just updates its size; freeing it here would leave the state
  // with a dead handle.
  if (s->workDib && s->workDib != dib) GlobalFree(s->workDib);
  s->workDib = dib;
  s->workDibWidth = (int16_t)w;
  s->workDibHeight = (int16_t)h;
}

HDIB TakeWorkPicture(RadioModuleState *s)
{
  if (!s) return NULL;
  HDIB dib = s->workDib;
  s->workDib = NULL;
  return dib;
}

void ClearRadioDrawCache(void)
{
  if (!RadioStatePtr) return;
  for (RadioDrawCacheEntry &e : RadioStatePtr->drawCache) {
    if (e.resampled) GlobalFree(e.resampled);
    // The fresh entry's null `resampled` marks the slot as free, so a second call has nothing to
    // free.
    e = RadioDrawCacheEntry();
  }
}

RadioModuleState *AllocRadioModuleState(void)
{
  if (RadioStatePtr) return RadioStatePtr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RadioModuleState));
  if (!block) return NULL;
  void *p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return NULL;
  }
  RadioStateMem = block;
  RadioStatePtr = new (p) RadioModuleState();   /* zero-filled, arrays constructed */
  SetBareFields(*RadioStatePtr);
  return RadioStatePtr;
}

void FreeRadioModuleState(void)
{
  if (!RadioStatePtr) return;
  // These two calls reach the state through RadioStatePtr, so they must run before it is cleared.
  RadioFreeImageLists();
  ClearRadioDrawCache();
  if (RadioStatePtr->volume3DIcon) DeleteObject(RadioStatePtr->volume3DIcon);
  // Placement new built the object, so its destructor is called by hand; without it the vectors'
  // own storage would leak when the block goes.
  RadioStatePtr->~RadioModuleState();
  GlobalUnlock(RadioStateMem);
  GlobalFree(RadioStateMem);
  RadioStateMem = NULL;
  RadioStatePtr = NULL;
  RadioHostWnd = NULL;
}

void ResetRadioModuleState(void)
{
  if (!AllocRadioModuleState()) return;
  RadioModuleState &s = *RadioStatePtr;
  RadioFreeImageLists();
  ClearRadioDrawCache();
  s.patient = 0;
  char *texts[] = {s.radioFolder, s.radioFolderFormer, s.radioFolderArchive, s.imageFolder,
                   s.imageFolderFormer, s.imageFolderArchive, s.radio3DFolder, s.radio3DFolderFormer};
  for (char *t : texts) t[0] = 0;
  SetBareFields(s);
}

// Visits 32 X-ray zones, 32 colour zones and the two general arrays, 66 in all; without a state
// `f` is not called.
template <typename F> static void EachArray(F f)
{
  if (!RadioStatePtr) return;
  for (int z = 0; z < RADIO_ZONES; ++z) {
    f(RadioStatePtr->radioZones[z]);
    f(RadioStatePtr->imageZones[z]);
  }
  f(RadioStatePtr->radioGeneral);
  f(RadioStatePtr->imageGeneral);
}

RadioArray *FindRadioArray(HGLOBAL records)
{
  RadioArray *found = NULL;
  // Empty arrays have a null block, so a null search is turned away first instead of matching one
  // of them.
  if (records) EachArray([&](RadioArray &a) { if (a.records == records) found = &a; });
  return found;
}

RadioHandles *GetRadioHandles(HGLOBAL records, int index)
{
  RadioArray *a = FindRadioArray(records);
  if (!a || index < 0 || index >= a->count || (size_t)index >= a->handles.size()) return NULL;
  return &a->handles[index];
}

static void ZeroMemoryFields(RadioInfo *r)
{
  r->thumbnail = r->image = r->unfiltered = r->measurements = r->measurementsLocked = r->annotations = 0;
}

bool RadioArrayAppend(RadioArray &a, const RadioInfo *record, const RadioHandles *handles)
{
  // The count has 16 bits: at 65535 one more record would wrap it to 0.
  if (a.count == 0xFFFF) return false;
  SIZE_T size = (SIZE_T)(a.count + 1) * RADIO_INFO_SIZE;
  HGLOBAL block = a.records ? GlobalReAlloc(a.records, size, GMEM_MOVEABLE | GMEM_ZEROINIT) : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return false;
  a.records = block;
  {
    ScopedGlobalLock lock(block);
    RadioInfo *r = (RadioInfo *)lock.Get();
    if (!r) return false;
    RadioInfo *added = r + a.count;
    // GMEM_ZEROINIT clears just the bytes a reallocation adds. After a shrink that failed in
    // RadioArrayRemove, this slot can still hold an old record.
    memset(added, 0, RADIO_INFO_SIZE);
    if (record) {
      memcpy(added, record, RADIO_INFO_SIZE);
      ZeroMemoryFields(added);
    }
  }
  RadioHandles h = {};
  if (handles) h = *handles;
  // Brings the vector to the old count first, so that the new entry lands at the same index as its
  // record.
  a.handles.resize(a.count);
  a.handles.push_back(h);
  ++a.count;
  return true;
}

void FreeRadioHandles(RadioHandles &h)
{
  HGLOBAL blocks[] = {h.thumbnail, h.image, h.unfiltered};
  for (HGLOBAL b : blocks)
    if (b) GlobalFree(b);
  if (h.measurements) {
    // A set `measurementsLocked` means a lock is still held; it is given back before the block is
    // freed.
    if (h.measurementsLocked) GlobalUnlock(h.measurements);
    GlobalFree(h.measurements);
  }
  FreeDessinList(h.annotations);
  h = RadioHandles();
}

bool RadioArrayRemove(RadioArray &a, int index, RadioHandles *removed)
{
  if (index < 0 || index >= a.count || !a.records) return false;
  {
    ScopedGlobalLock lock(a.records);
    RadioInfo *r = (RadioInfo *)lock.Get();
    if (!r) return false;
    // With 5 records and index 1, records 2, 3 and 4 move down to 1, 2 and 3; for the last record
    // the length is 0.
    memmove(r + index, r + index + 1, (size_t)(a.count - 1 - index) * RADIO_INFO_SIZE);
  }
  a.handles.resize(a.count);
  if (removed) *removed = a.handles[index];
  else FreeRadioHandles(a.handles[index]);
  a.handles.erase(a.handles.begin() + index);
  --a.count;
  if (a.count == 0) {
    GlobalFree(a.records);
    a.records = NULL;
  } else {
    HGLOBAL smaller = GlobalReAlloc(a.records, (SIZE_T)a.count * RADIO_INFO_SIZE, GMEM_MOVEABLE);
    // If shrinking fails, the larger old block stays in use and still holds the remaining records.
    if (smaller) a.records = smaller;
  }
  if (RadioStatePtr && RadioStatePtr->lastAddedArray == a.records && RadioStatePtr->lastAddedIndex > index) --RadioStatePtr->lastAddedIndex;
  return true;
}

static void ReleaseArray(RadioArray &a, bool freeContents)
{
  if (freeContents)
    for (RadioHandles &h : a.handles) FreeRadioHandles(h);
  if (a.records) GlobalFree(a.records);
  // Empties block, count and vector together; with `freeContents` false, the handles are dropped
  // here without freeing what they name.
  a = RadioArray();
}

/* Per zone the X-ray array then the colour array; then the general X-ray
 * array, the panoramic list and the general colour array. */
static void ReleaseAll(bool freeContents)
{
  for (int z = 0; z < RADIO_ZONES; ++z) {
    ReleaseArray(RadioStatePtr->radioZones[z], freeContents);
    ReleaseArray(RadioStatePtr->imageZones[z], freeContents);
  }
  ReleaseArray(RadioStatePtr->radioGeneral, freeContents);
  if (RadioStatePtr->panoList) GlobalFree(RadioStatePtr->panoList);
  RadioStatePtr->panoList = NULL;
  RadioStatePtr->panoCount = 0;
  ReleaseArray(RadioStatePtr->imageGeneral, freeContents);
  RadioStatePtr->lastAddedArray = NULL;
  RadioStatePtr->lastAddedIndex = 0;
}

int RadioFreeImageLists(void)
{
  if (!RadioStatePtr) return 0;
  ReleaseAll(true);
  return 1;
}

int RadioReleaseImageLists(void)
{
  if (!RadioStatePtr) return 0;
  ReleaseAll(false);
  return 1;
}

RadioRecordLock::RadioRecordLock(HGLOBAL records, int index) : records_(NULL), record_(NULL), handles_(NULL)
{
  if (!records || index < 0) return;
  SIZE_T size = GlobalSize(records);
  // The bound is the block's own size, so a block outside the module's arrays can be locked too.
  // Index 2 needs at least 3 × 358 = 1074 bytes.
  if ((SIZE_T)(index + 1) * RADIO_INFO_SIZE > size) return;
  void *p = GlobalLock(records);
  if (!p) return;
  records_ = records;
  record_ = (RadioInfo *)p + index;
  handles_ = GetRadioHandles(records, index);
}

RadioRecordLock::~RadioRecordLock()
{
  // `record_` is set after a successful lock, so a constructor that gave up leaves nothing to
  // unlock.
  if (record_) GlobalUnlock(records_);
}
