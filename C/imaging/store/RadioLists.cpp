/* Filling and freeing the image lists, finding an item, the X-ray list
 * window's refresh and the panoramic list. */
#include "C/imaging/store/RadioLists.h"

#include "C/chart/ChartServices.h"
#include "C/frame/Dates.h"
#include "C/imaging/core/RadioState.h"
#include "res/ImagingIds.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {


// Fills list boxes and combo boxes with image records, finds the item of a given record and builds
// the sorted panoramic list. The public fill functions pack their arguments into one request for
// Fill, which walks the module state's record arrays, filters each record, works out its place and
// stores a movable block with the record's array handle and index as item data. The other
// functions read those blocks back. As the list owns the blocks, they have to be freed before the
// control is emptied, and a reference holds as long as its array keeps its order.
bool IsCombo(HWND control)
{
  char name[16] = "";
  GetClassNameA(control, name, sizeof name);
  for (char *p = name; *p; ++p) *p = (char)toupper((unsigned char)*p);
  return strncmp(name, "COMBO", 5) == 0;
}

/* The list-box or combo-box form of each message used. */
struct ListMessages {
  // The two tables below fill these fields by position, so a field added or moved here must be
  // added or moved in both.
  UINT count, getData, setData, insert, reset, getSel;
  int error;
};
const ListMessages kListBox = {LB_GETCOUNT, LB_GETITEMDATA, LB_SETITEMDATA, LB_INSERTSTRING, LB_RESETCONTENT, LB_GETCURSEL, LB_ERR};
const ListMessages kComboBox = {CB_GETCOUNT, CB_GETITEMDATA, CB_SETITEMDATA, CB_INSERTSTRING, CB_RESETCONTENT, CB_GETCURSEL, CB_ERR};
const ListMessages &MessagesOf(HWND list) { return IsCombo(list) ? kComboBox : kListBox; }

/* A record's order text and its short-order number. */
struct Entry {
  std::string text;
  long key;
};

// The short key is zone × 1000 + image number: zone "11" with number 5 gives 11005. A first
// character that is no digit leaves the second digit alone as the zone, and two blanks give zone
// 0, which puts such records first.
Entry EntryOf(const RadioInfo &r, bool shortText)
{
  char name[10];
  memset(name, 0, sizeof name);
  memcpy(name, r.name, 9);
  Entry e;
  if (shortText) {
    char zone[3] = {r.zone[0] ? r.zone[0] : ' ', r.zone[1] ? r.zone[1] : ' ', 0};
    e.text = std::string(zone, 2) + std::string(name, 9);
    int q = isdigit((unsigned char)zone[0]) ? zone[0] - '0' : 0, t = isdigit((unsigned char)zone[1]) ? zone[1] - '0' : 0;
    int zoneNumber = isdigit((unsigned char)zone[0]) ? q * 10 + t : t;
    e.key = (long)zoneNumber * 1000 + r.number;
  } else {
    char digits[9] = "00000000";
    PackedDate d = DateTextToPacked(std::string(r.date, strnlen(r.date, 10)).c_str());
    // Adding 19000000 turns a packed date into yyyymmdd, for example 1240315 into 20240315. A date
    // that cannot be read keeps the eight zeros and so sorts after the dated records.
    if (d) snprintf(digits, sizeof digits, "%08ld", (long)(d + 19000000L));
    e.text = std::string(digits, 8) + std::string(name, 9);
    e.key = 0;
  }
  return e;
}

/* Where the new entry goes among those already placed (positions). */
size_t PlaceOf(const std::vector<Entry> &placed, const Entry &e, bool shortText)
{
  for (size_t i = 0; i < placed.size(); ++i) {
    // An equal entry also stops the search, so the newcomer goes before its equals. With short
    // keys 11003 and 11007 placed, 11005 stops at position 1. The long form compares 15 bytes, the
    // 8 date digits and the first 7 of the name.
    if (shortText ? placed[i].key >= e.key : memcmp(placed[i].text.data(), e.text.data(), 15) <= 0) return i;
  }
  return placed.size();
}

// The date pointers are null for no bound; otherwise they are both read as bounds and written
// back. The panoramic and 3D switches have no effect on colour images.
struct FillRequest {
  bool colour, shortText, markedOnly, currentTooth, withPano, with3D;
  char *from, *to;
};

// Hands back the parsed date as well, so that Fill can track the range listed. A record without a
// readable date counts as 0: a lower bound drops it, an upper bound alone lets it through.
bool Listed(const RadioInfo &r, const FillRequest &q, PackedDate from, PackedDate to, PackedDate *date)
{
  if (q.markedOnly && !r.deleteMark && (q.colour || !r.actMark)) return false;
  if (!q.colour && !q.withPano && (r.kind == RADIO_KIND_PANO_JPEG || r.panoramic)) return false;
  if (!q.colour && !q.with3D && (r.kind == RADIO_KIND_EXAM3D || r.is3D)) return false;
  *date = DateTextToPacked(std::string(r.date, strnlen(r.date, 10)).c_str());
  if (from && *date < from) return false;
  if (to && *date > to) return false;
  return true;
}

int Fill(HWND list, const FillRequest &q)
{
  RadioModuleState *s = GetRadioModuleState();
  const ListMessages &msg = MessagesOf(list);
  PackedDate from = q.from ? DateTextToPacked(q.from) : 0, to = q.to ? DateTextToPacked(q.to) : 0;
  // The references must go while the item data can still be read; after the reset below their
  // handles would be lost.
  FreeRadioRefs(list);
  // Read before the reset, which drops the selection; it is -1 when nothing was selected.
  int before = (int)SendMessageA(list, msg.getSel, 0, 0);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, msg.reset, 0, 0);
  int current = -1;
  PackedDate earliest = 0, latest = 0;
  if (s) {
    std::vector<RadioArray *> arrays;
    RadioArray &general = q.colour ? s->imageGeneral : s->radioGeneral;
    int32_t cq = -1, ct = -1;
    GetPositionCourante(&cq, &ct);
    // Quadrants 4..7 share the arrays of 0..3: quadrant 5, position 2 becomes quadrant 1 and uses
    // array 1 × 8 + 2 = 10.
    if (cq >= 4 && cq <= 7) cq -= 4;
    bool hasTooth = cq >= 0 && cq <= 3 && ct >= 0 && ct <= 7;
    if (q.currentTooth) {
      arrays.push_back(hasTooth ? &(q.colour ? s->imageZones : s->radioZones)[cq * 8 + ct] : &general);
    } else {
      arrays.push_back(&general);
      for (int z = 0; z < RADIO_ZONES; ++z) arrays.push_back(&(q.colour ? s->imageZones : s->radioZones)[z]);
    }
    HGLOBAL selArray = q.colour ? s->imageSelArray : s->radioSelArray;
    int selIndex = q.colour ? s->imageSelIndex : s->radioSelIndex;
    std::vector<Entry> placed;
    for (RadioArray *a : arrays) {
      if (!a->records || !a->count) continue;
      const RadioInfo *records = (const RadioInfo *)GlobalLock(a->records);
      if (!records) continue;
      for (int i = 0; i < a->count; ++i) {
        PackedDate date = 0;
        if (!Listed(records[i], q, from, to, &date)) continue;
        HGLOBAL ref = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RadioRef));
        RadioRef *p = ref ? (RadioRef *)GlobalLock(ref) : NULL;
        if (!p) {
          if (ref) GlobalFree(ref);
          continue;
        }
        // The reference names the record by array handle and index and copies nothing from it, so
        // the list has to be filled again once records are removed.
        p->array = a->records;
        p->index = i;
        GlobalUnlock(ref);
        Entry e = EntryOf(records[i], q.shortText);
        size_t at = PlaceOf(placed, e, q.shortText);
        // The insert message puts the text exactly at the given position, even in a sorted
        // control, so `placed` and the control stay in step. A refused insert frees the reference
        // and leaves `placed` untouched for the same reason.
        int pos = (int)SendMessageA(list, msg.insert, (WPARAM)at, (LPARAM)e.text.c_str());
        if (pos == msg.error || pos < 0) {
          GlobalFree(ref);
          continue;
        }
        SendMessageA(list, msg.setData, (WPARAM)pos, (LPARAM)ref);
        placed.insert(placed.begin() + at, e);
        // An entry inserted at or above the current image pushes it down one: with current 2 and
        // an insert at 1 it becomes 3.
        if (current >= (int)at) ++current;
        if (a->records == selArray && i == selIndex) current = (int)at;
        // Undated records are left out of the range, as 0 would otherwise become the earliest
        // date.
        if (date && (!earliest || date < earliest)) earliest = date;
        if (date > latest) latest = date;
      }
      GlobalUnlock(a->records);
    }
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  if (q.from && q.to) {
    if (!from) from = earliest;
    if (!to) to = latest;
    // Eleven bytes hold dd/mm/yyyy and the closing zero. The text stays empty when no bound was
    // given and no dated record was listed.
    snprintf(q.from, 11, "%s", from ? PackedDateText(from) : "");
    snprintf(q.to, 11, "%s", to ? PackedDateText(to) : "");
  }
  if (current >= 0) return current;
  return q.colour ? 0 : before;
}

}  // namespace

int FillRadioListEx(HWND list, int shortText, int markedOnly, int currentTooth, int withPano, int with3D, char *fromDate,
                    char *toDate)
{
  FillRequest q = {false, shortText != 0, markedOnly != 0, currentTooth != 0, withPano != 0, with3D != 0, fromDate, toDate};
  return Fill(list, q);
}

int FillImageListEx(HWND list, int shortText, int markedOnly, int currentTooth, char *fromDate, char *toDate)
{
  // The two false values stand for the panoramic and 3D switches, which the filter ignores for
  // colour images.
  FillRequest q = {true, shortText != 0, markedOnly != 0, currentTooth != 0, false, false, fromDate, toDate};
  return Fill(list, q);
}

int FillRadioList(HWND list, int shortText, int markedOnly, int currentTooth, int withPano, int with3D)
{
  return FillRadioListEx(list, shortText, markedOnly, currentTooth, withPano, with3D, NULL, NULL);
}

int FillImageList(HWND list, int shortText, int markedOnly, int currentTooth)
{
  return FillImageListEx(list, shortText, markedOnly, currentTooth, NULL, NULL);
}

// Clearing the data after the free makes a second call harmless to the same items, since 0 is
// skipped.
int FreeRadioRefs(HWND list)
{
  if (!list || !IsWindow(list)) return 1;
  const ListMessages &msg = MessagesOf(list);
  int count = (int)SendMessageA(list, msg.count, 0, 0);
  for (int i = 0; i < count; ++i) {
    LRESULT data = SendMessageA(list, msg.getData, (WPARAM)i, 0);
    if (data == 0 || data == msg.error) continue;
    GlobalFree((HGLOBAL)data);
    SendMessageA(list, msg.setData, (WPARAM)i, 0);
  }
  return 1;
}

void GetRadioRef(LPARAM itemData, HGLOBAL *array, int *index)
{
  // LB_ERR and CB_ERR are both -1, so this one test serves both kinds of control.
  if (!itemData || itemData == LB_ERR) return;
  const RadioRef *p = (const RadioRef *)GlobalLock((HGLOBAL)itemData);
  if (!p) return;
  if (array) *array = p->array;
  if (index) *index = p->index;
  GlobalUnlock((HGLOBAL)itemData);
}

int FindRadioRefItem(HWND list, HGLOBAL array, int index)
{
  if (!list || !IsWindow(list)) return -1;
  const ListMessages &msg = MessagesOf(list);
  int count = (int)SendMessageA(list, msg.count, 0, 0);
  for (int i = 0; i < count; ++i) {
    // Reset for each item because GetRadioRef leaves them untouched on failure, and a previous
    // item's values would otherwise be compared again.
    HGLOBAL a = NULL;
    int n = -1;
    GetRadioRef(SendMessageA(list, msg.getData, (WPARAM)i, 0), &a, &n);
    if (a == array && n == index) return i;
  }
  return -1;
}

int RefreshRadioListWindow(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !s->listWnd || !IsWindow(s->listWnd)) return 0;
  HWND first = GetDlgItem(s->listWnd, IDC_RADIO_LIST_NARROW), second = GetDlgItem(s->listWnd, IDC_RADIO_LIST_WIDE);
  int pos = first ? FillRadioList(first, 0, 0, 0, 1, 1) : 0;
  // The same filters give the same order in both lists, so the position found in the first serves
  // for the second.
  if (second) FillRadioList(second, 0, 0, 0, 1, 1);
  for (HWND l : {first, second})
    if (l) {
      SendMessageA(l, LB_SETTOPINDEX, (WPARAM)pos, 0);
      SendMessageA(l, LB_SETCURSEL, (WPARAM)pos, 0);
    }
  return pos;
}

int BuildPanoList(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  // The old list goes first and the count is zeroed with it, so each early return below leaves an
  // empty list and not a stale one.
  if (s->panoList) GlobalFree(s->panoList);
  s->panoList = NULL;
  s->panoCount = 0;
  struct Pano { RadioRef ref; int16_t number; };
  std::vector<Pano> found;
  auto collect = [&](RadioArray &a) {
    if (!a.records || !a.count) return;
    const RadioInfo *records = (const RadioInfo *)GlobalLock(a.records);
    if (!records) return;
    for (int i = 0; i < a.count; ++i)
      if (records[i].panoramic && !records[i].archived)
        found.push_back(Pano{RadioRef{a.records, i}, records[i].number});
    GlobalUnlock(a.records);
  };
  for (int z = 0; z < RADIO_ZONES; ++z) collect(s->radioZones[z]);
  collect(s->radioGeneral);
  if (found.empty()) return 1;
  // A stable sort keeps records with equal numbers in the order collected: tooth zones first, the
  // general array last.
  std::stable_sort(found.begin(), found.end(), [](const Pano &a, const Pano &b) { return a.number < b.number; });
  s->panoList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, found.size() * sizeof(RadioRef));
  RadioRef *refs = s->panoList ? (RadioRef *)GlobalLock(s->panoList) : NULL;
  if (!refs) {
    if (s->panoList) GlobalFree(s->panoList);
    s->panoList = NULL;
    return 1;
  }
  for (size_t i = 0; i < found.size(); ++i) refs[i] = found[i].ref;
  GlobalUnlock(s->panoList);
  s->panoCount = (uint16_t)found.size();
  return 1;
}
