/* The image lists as tables over fixture records in a hidden list box and
 * a combo box: both orders, every filter, the date range written back, the
 * current X-ray's final position; freeing and finding the references; the
 * panoramic list. */
#include <gtest/gtest.h>

#include "C/chart/ChartServices.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/core/RadioState.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// One row describing a record. Add turns it into a stamped RadioInfo and appends it to the array
// that the zone and the colour choice select.
struct Fixture {
  int zone;            /* -1 general */
  const char *name, *date;
  int16_t number;
  int flags;           /* kMarked, kAct, kPano, k3D, kArchived */
};
// Separate bits, so that a row can combine them, as kPano | kArchived does.
enum { kDelete = 1, kAct = 2, kPano = 4, k3D = 8, kArchived = 16 };

// Gives each test empty image arrays, no current tooth and two invisible controls. Items of both
// controls carry reference handles as their data, which the fixture has to free.
class RadioListsTest : public ::testing::Test {
protected:
  HWND list = NULL, combo = NULL;
  void SetUp() override
  {
    ResetRadioModuleState();
    // The tooth filter reads the current position, so one left by an earlier test would change
    // what is listed.
    SetPositionCourante(-1, -1);
    // Neither control has a sort style, so the order read back is the one the fill produced.
    list = CreateWindowA("LISTBOX", "", WS_POPUP, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
    combo = CreateWindowA("ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    // References go before the windows: once a control is destroyed its item data can no longer be
    // read and the handles would leak.
    FreeRadioRefs(list);
    FreeRadioRefs(combo);
    DestroyWindow(list);
    DestroyWindow(combo);
    SetPositionCourante(-1, -1);
    ResetRadioModuleState();
  }
  // It returns void because ASSERT_TRUE needs that. A failure there ends this helper but not the
  // test that called it.
  void Add(const Fixture &f, bool colour = false)
  {
    RadioInfo r = {};
    StampRadioInfo(&r);
    if (f.zone >= 0) {
      // Zones count eight teeth to a quadrant from 0, while the text counts both digits from 1:
      // zone 8 gives 21.
      r.zone[0] = (char)('1' + f.zone / 8);
      r.zone[1] = (char)('1' + f.zone % 8);
    } else {
      r.zone[0] = r.zone[1] = ' ';
    }
    memcpy(r.name, f.name, strlen(f.name));
    memcpy(r.date, f.date, 10);
    r.number = f.number;
    r.deleteMark = (f.flags & kDelete) != 0;
    r.actMark = (f.flags & kAct) != 0;
    r.panoramic = (f.flags & kPano) != 0;
    r.is3D = (f.flags & k3D) != 0;
    r.archived = (f.flags & kArchived) != 0;
    if (colour) r.kind = RADIO_KIND_COLOUR;
    RadioModuleState *s = GetRadioModuleState();
    // Bound by reference, because the append has to update the count and the records handle in the
    // module state itself.
    RadioArray &a = f.zone < 0 ? (colour ? s->imageGeneral : s->radioGeneral) : (colour ? s->imageZones : s->radioZones)[f.zone];
    ASSERT_TRUE(RadioArrayAppend(a, &r, NULL));
  }
  void AddAll(const std::vector<Fixture> &all, bool colour = false)
  {
    for (const Fixture &f : all) Add(f, colour);
  }
  /* The names of the listed records, in list order. */
  std::vector<std::string> Names(HWND control)
  {
    // List boxes and combo boxes use different message numbers for the same question, so the
    // control decides which to send.
    bool isCombo = control == combo;
    int n = (int)SendMessageA(control, isCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      HGLOBAL array = NULL;
      int index = -1;
      GetRadioRef(SendMessageA(control, isCombo ? CB_GETITEMDATA : LB_GETITEMDATA, i, 0), &array, &index);
      const RadioInfo *r = (const RadioInfo *)GlobalLock(array);
      // The length is bounded at nine since a full name has no terminator. An array that cannot be
      // locked shows as a question mark instead of crashing the test.
      names.push_back(r ? std::string(r[index].name, strnlen(r[index].name, 9)) : "?");
      GlobalUnlock(array);
    }
    return names;
  }
};

typedef std::vector<std::string> Names_;

TEST_F(RadioListsTest, OrdersAndFilters)
{
  // 15/01/2023 is older than 01/02/2023 although it sorts higher as text, so a plain string
  // comparison of the dates would fail the long order.
  AddAll({
      {0, "A5", "15/01/2023", 5, 0},
      {8, "B1", "01/02/2023", 1, kDelete},
      {0, "A3", "01/02/2023", 3, kAct},
      {-1, "G9", "20/12/2019", 9, 0},
      {-1, "P7", "03/03/2021", 7, kPano},
      {-1, "X3D", "04/04/2022", 8, k3D},
  });
  // The marked filter takes a delete mark or an act mark: B1 has the first and A3 the second. A
  // tooth position of -1 does not mean every tooth but the records without one.
  struct {
    int shortText, marked, tooth, pano, with3D;
    int q, t;
    Names_ expected;
  } cases[] = {
      /* long: newest first, same date by name, highest first */
      {0, 0, 0, 1, 1, -1, -1, {"B1", "A3", "A5", "X3D", "P7", "G9"}},
      /* short: by zone then number, the records without a zone first */
      {1, 0, 0, 1, 1, -1, -1, {"P7", "X3D", "G9", "A3", "A5", "B1"}},
      {0, 1, 0, 1, 1, -1, -1, {"B1", "A3"}},
      {0, 0, 1, 1, 1, 0, 0, {"A3", "A5"}},
      {0, 0, 1, 1, 1, 4, 0, {"A3", "A5"}},          /* deciduous quadrant folded */
      {0, 0, 1, 1, 1, -1, -1, {"X3D", "P7", "G9"}}, /* no current tooth: the general array */
      {0, 0, 0, 0, 1, -1, -1, {"B1", "A3", "A5", "X3D", "G9"}},
      {0, 0, 0, 1, 0, -1, -1, {"B1", "A3", "A5", "P7", "G9"}},
      {1, 0, 0, 0, 0, -1, -1, {"G9", "A3", "A5", "B1"}},
  };
  for (auto &c : cases) {
    SetPositionCourante(c.q, c.t);
    FillRadioList(list, c.shortText, c.marked, c.tooth, c.pano, c.with3D);
    EXPECT_EQ(c.expected, Names(list)) << c.shortText << c.marked << c.tooth << c.pano << c.with3D;
    // Both controls are refilled for every case, so a fill that did not empty them first would
    // leave names of the case before.
    FillRadioList(combo, c.shortText, c.marked, c.tooth, c.pano, c.with3D);
    EXPECT_EQ(c.expected, Names(combo)) << "combo " << c.shortText << c.marked << c.tooth;
  }
}

// Both bounds are inclusive: an upper bound of 01/03/2021 keeps C1, which has that date. An empty
// or unreadable bound does not filter and is replaced by the oldest or newest listed date. With
// nothing listed there is no such date, so the empty bound stays empty.
TEST_F(RadioListsTest, DateRangeWrittenBack)
{
  AddAll({{0, "A1", "15/01/2019", 1, 0}, {0, "A2", "02/01/2020", 2, 0}, {1, "B1", "30/06/2022", 3, 0}, {2, "C1", "01/03/2021", 4, 0}});
  struct { const char *from, *to; Names_ expected; const char *fromBack, *toBack; } cases[] = {
      {"01/01/2020", "", {"B1", "C1", "A2"}, "01/01/2020", "30/06/2022"},
      {"", "31/12/2020", {"A2", "A1"}, "15/01/2019", "31/12/2020"},
      {"", "", {"B1", "C1", "A2", "A1"}, "15/01/2019", "30/06/2022"},
      {"xx/yy", "01/03/2021", {"C1", "A2", "A1"}, "15/01/2019", "01/03/2021"},
      {"01/01/2030", "", {}, "01/01/2030", ""},
  };
  for (auto &c : cases) {
    // Writable copies, because the call may put a full date where the text was empty; a literal
    // could not take it.
    char from[16], to[16];
    strcpy(from, c.from);
    strcpy(to, c.to);
    FillRadioListEx(list, 0, 0, 0, 1, 1, from, to);
    EXPECT_EQ(c.expected, Names(list)) << c.from << "-" << c.to;
    EXPECT_STREQ(c.fromBack, from) << c.from << "-" << c.to;
    EXPECT_STREQ(c.toBack, to) << c.from << "-" << c.to;
  }
}

TEST_F(RadioListsTest, CurrentRecordsFinalPosition)
{
  /* in zone order: zone 0 first (A1 at 0), then zone 1 (the current one,
   * inserted at 1 of the long order), then zone 2 whose record lands
   * before both */
  AddAll({{0, "A1", "01/01/2020", 1, 0}, {0, "A0", "01/01/2019", 2, 0}, {1, "CUR", "01/01/2019", 3, 0},
          {2, "NEW", "01/01/2024", 4, 0}});
  RadioModuleState *s = GetRadioModuleState();
  // The current record is known by its array handle and index together, so both must be set.
  s->radioSelArray = s->radioZones[1].records;
  s->radioSelIndex = 0;
  int pos = FillRadioList(list, 0, 0, 0, 1, 1);
  Names_ names = Names(list);
  // CUR and A0 share a date, so the higher name comes first and CUR goes in at 1. NEW then lands
  // at 0 and moves it to 2, the position the fill has to return.
  ASSERT_EQ((Names_{"NEW", "A1", "CUR", "A0"}), names);
  EXPECT_EQ(2, pos);
  /* not listed: the selection the list had */
  SendMessageA(list, LB_SETCURSEL, 3, 0);
  // Without a current record the fill returns the selection made above, which it must read before
  // emptying the box.
  s->radioSelArray = NULL;
  EXPECT_EQ(3, FillRadioList(list, 0, 0, 0, 1, 1));
  /* colour images: their current one, else 0 */
  AddAll({{0, "I1", "01/01/2020", 1, 0}, {0, "I2", "01/01/2021", 2, kDelete}}, true);
  s->imageSelArray = s->imageZones[0].records;
  s->imageSelIndex = 0;
  // I2 is newer and takes position 0, which leaves the current image I1 at 1.
  EXPECT_EQ(1, FillImageList(list, 0, 0, 0));
  EXPECT_EQ(0, FillImageList(list, 0, 1, 0));   /* I1 not marked */
  EXPECT_EQ((Names_{"I2"}), Names(list));
}

TEST_F(RadioListsTest, ReferencesFreedFoundAndRead)
{
  AddAll({{0, "A1", "01/01/2020", 1, 0}, {1, "B1", "01/01/2021", 2, 0}, {2, "C1", "01/01/2022", 3, 0}});
  // No current record and no selected item: the result is -1, the list box's own answer for no
  // selection.
  ASSERT_EQ(-1, FillRadioList(list, 0, 0, 0, 1, 1));
  RadioModuleState *s = GetRadioModuleState();
  // Newest first puts C1 at 0, B1 at 1 and A1 at 2. An item is found only when both the array and
  // the index agree.
  EXPECT_EQ(0, FindRadioRefItem(list, s->radioZones[2].records, 0));
  EXPECT_EQ(2, FindRadioRefItem(list, s->radioZones[0].records, 0));
  EXPECT_EQ(-1, FindRadioRefItem(list, s->radioZones[0].records, 1));
  EXPECT_EQ(-1, FindRadioRefItem(list, s->radioZones[5].records, 0));
  /* an item without data does not stop the freeing of those after it */
  std::vector<HGLOBAL> refs;
  // The handles are noted now because freeing sets the item data to zero.
  for (int i = 0; i < 3; ++i) refs.push_back((HGLOBAL)SendMessageA(list, LB_GETITEMDATA, i, 0));
  // Freed by hand before its item data is cleared, since nothing else would hold the handle
  // afterwards.
  GlobalFree(refs[0]);
  SendMessageA(list, LB_SETITEMDATA, 0, 0);
  EXPECT_EQ(1, FreeRadioRefs(list));
  // Zeroed data lets TearDown run the freeing again on the same items without freeing a handle
  // twice.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, SendMessageA(list, LB_GETITEMDATA, i, 0)) << i;
  for (int i = 1; i < 3; ++i) EXPECT_EQ(0u, GlobalSize(refs[i])) << i;   /* freed */
  // Arbitrary presets: a zero reference must leave both outputs as they were.
  HGLOBAL array = (HGLOBAL)0x55;
  int index = 77;
  GetRadioRef(0, &array, &index);
  EXPECT_EQ((HGLOBAL)0x55, array);
  EXPECT_EQ(77, index);
}

// The list gathers panoramic records from the general array and from the zones, in ascending
// number. PA has the lowest number but is archived, and N2 is not panoramic, so P3 and P7 remain.
TEST_F(RadioListsTest, PanoramicListByNumberWithoutArchived)
{
  AddAll({{-1, "P7", "01/01/2020", 7, kPano}, {3, "P3", "01/01/2021", 3, kPano}, {-1, "PA", "01/01/2022", 1, kPano | kArchived},
          {-1, "N2", "01/01/2022", 2, 0}});
  ASSERT_EQ(1, BuildPanoList());
  RadioModuleState *s = GetRadioModuleState();
  ASSERT_EQ(2, s->panoCount);
  // The block holds array and index pairs, not copies of records, so each array has to be locked
  // to read its record.
  const RadioRef *refs = (const RadioRef *)GlobalLock(s->panoList);
  const RadioInfo *first = (const RadioInfo *)GlobalLock(refs[0].array);
  EXPECT_EQ(3, first[refs[0].index].number);
  GlobalUnlock(refs[0].array);
  const RadioInfo *second = (const RadioInfo *)GlobalLock(refs[1].array);
  EXPECT_EQ(7, second[refs[1].index].number);
  GlobalUnlock(refs[1].array);
  GlobalUnlock(s->panoList);
  /* rebuilt from nothing */
  ResetRadioModuleState();
  // Having no panoramic record is a success with a count of 0, not a failure.
  EXPECT_EQ(1, BuildPanoList());
  EXPECT_EQ(0, GetRadioModuleState()->panoCount);
}

}  // namespace
