/* The imaging module's state and its record arrays with the handles beside them. */
#include "C/imaging/viewer/RadioState.h"

#include "C/frame/Scoped.h"
#include "C/imaging/viewer/Dessin.h"

#include <string.h>

// Holds the module's single state block and keeps each array's two halves in step: a movable block
// of records and a vector of handles under the same indexes. Append and remove change both halves
// and the count together. The handles own the memory, so the copies of those fields inside the
// records are zeroed. Freeing the lists destroys what the handles hold, while releasing them drops
// only the arrays and the panoramic list.
static RadioModuleState gState;

// Frees nothing: it overwrites the block handles, so whatever the arrays own must be freed
// beforehand.
static void ClearState(RadioModuleState &s)
{
  for (RadioArray &a : s.radioZones) a = RadioArray();
  for (RadioArray &a : s.imageZones) a = RadioArray();
  s.radioGeneral = RadioArray();
  s.imageGeneral = RadioArray();
  s.patient = 0;
  s.lastAddedArray = NULL;
  s.lastAddedIndex = 0;
  s.panoList = NULL;
  s.panoCount = 0;
  char *texts[] = {s.radioFolder, s.radioFolderFormer, s.radioFolderArchive, s.imageFolder,
                   s.imageFolderFormer, s.imageFolderArchive, s.radio3DFolder, s.radio3DFolderFormer};
  for (char *t : texts) t[0] = 0;
  strcpy(s.fileMask, "*");
  strcpy(s.defaultExtension, ".TIF");
}

// Its constructor runs at program start, after gState's own since that is defined first, so the
// mask and extension are set before main.
static struct StateInit {
  StateInit() { ClearState(gState); }
} gStateInit;

RadioModuleState *GetRadioModuleState(void) { return &gState; }

void ResetRadioModuleState(void)
{
  RadioFreeImageLists();
  HBITMAP icon = gState.volume3DIcon;
  int loaded = gState.volume3DIconLoaded;
  ClearState(gState);
  gState.volume3DIcon = icon;   /* loaded once per run */
  gState.volume3DIconLoaded = loaded;
}

template <typename F> static void EachArray(F f)
{
  for (int z = 0; z < RADIO_ZONES; ++z) {
    f(gState.radioZones[z]);
    f(gState.imageZones[z]);
  }
  f(gState.radioGeneral);
  f(gState.imageGeneral);
}

RadioArray *FindRadioArray(HGLOBAL records)
{
  RadioArray *found = NULL;
  // The check for null matters because empty arrays hold null too and would match.
  if (records) EachArray([&](RadioArray &a) { if (a.records == records) found = &a; });
  return found;
}

// The pointer leads into a vector, so adding to or removing from that array may invalidate it.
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
  // The count has 16 bits; one more record would wrap it to 0.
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
    // The slot can hold bytes of a removed record when an earlier shrink failed, so it is cleared
    // here as well.
    memset(added, 0, RADIO_INFO_SIZE);
    if (record) {
      memcpy(added, record, RADIO_INFO_SIZE);
      ZeroMemoryFields(added);
    }
  }
  RadioHandles h = {};
  if (handles) h = *handles;
  // Brings the vector to the record count first, so the new handles land at the new record's
  // index.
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
    // The lock held on the measurements is given up before their block is freed.
    if (h.measurementsLocked) GlobalUnlock(h.measurements);
    GlobalFree(h.measurements);
  }
  FreeDessinList(h.annotations);
  // Emptied handles make a second call free nothing from the first.
  h = RadioHandles();
}

bool RadioArrayRemove(RadioArray &a, int index, RadioHandles *removed)
{
  if (index < 0 || index >= a.count || !a.records) return false;
  {
    ScopedGlobalLock lock(a.records);
    RadioInfo *r = (RadioInfo *)lock.Get();
    if (!r) return false;
    // With 5 records and index 1, the 3 records behind it move down.
    memmove(r + index, r + index + 1, (size_t)(a.count - 1 - index) * RADIO_INFO_SIZE);
  }
  a.handles.resize(a.count);
  // Handles passed out belong to the caller from here on.
  if (removed) *removed = a.handles[index];
  else FreeRadioHandles(a.handles[index]);
  a.handles.erase(a.handles.begin() + index);
  --a.count;
  if (a.count == 0) {
    GlobalFree(a.records);
    a.records = NULL;
  } else {
    // If shrinking fails, the larger block stays in use; the count alone says how many records are
    // valid.
    HGLOBAL smaller = GlobalReAlloc(a.records, (SIZE_T)a.count * RADIO_INFO_SIZE, GMEM_MOVEABLE);
    if (smaller) a.records = smaller;
  }
  // The remembered index follows its record: after index 1 is removed, 4 becomes 3.
  if (gState.lastAddedArray == a.records && gState.lastAddedIndex > index) --gState.lastAddedIndex;
  return true;
}

static void ReleaseArray(RadioArray &a, bool freeContents)
{
  if (freeContents)
    for (RadioHandles &h : a.handles) FreeRadioHandles(h);
  if (a.records) GlobalFree(a.records);
  a = RadioArray();
}

/* Per zone the X-ray array then the colour array; then the general X-ray
 * array, the panoramic list and the general colour array. */
static void ReleaseAll(bool freeContents)
{
  for (int z = 0; z < RADIO_ZONES; ++z) {
    ReleaseArray(gState.radioZones[z], freeContents);
    ReleaseArray(gState.imageZones[z], freeContents);
  }
  ReleaseArray(gState.radioGeneral, freeContents);
  // The panoramic list is freed in both modes, since it holds only references to records.
  if (gState.panoList) GlobalFree(gState.panoList);
  gState.panoList = NULL;
  gState.panoCount = 0;
  ReleaseArray(gState.imageGeneral, freeContents);
  gState.lastAddedArray = NULL;
  gState.lastAddedIndex = 0;
}

int RadioFreeImageLists(void)
{
  ReleaseAll(true);
  return 1;
}

int RadioReleaseImageLists(void)
{
  ReleaseAll(false);
  return 1;
}
