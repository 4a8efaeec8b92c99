/* The record arrays keep each record's live handles beside it; the
 * annotation lists are freed and copied deep. */
#include <gtest/gtest.h>

#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/RadioState.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <string.h>

namespace {

// Builds an annotation list: the object count in the first four bytes, then one handle per object
// from QXTIFF_DESSIN_HANDLES on. Each object begins with its own size, 26 + i, and carries i in
// the next byte so that the objects differ.
HGLOBAL List(int objects)
{
  HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + objects * sizeof(HGLOBAL));
  uint8_t *p = (uint8_t *)GlobalLock(list);
  memcpy(p, &objects, 4);
  for (int i = 0; i < objects; ++i) {
    int32_t size = 26 + i;
    HGLOBAL o = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);   /* a block larger than its object */
    uint8_t *q = (uint8_t *)GlobalLock(o);
    memcpy(q, &size, 4);
    q[4] = (uint8_t)i;
    GlobalUnlock(o);
    ((HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES))[i] = o;
  }
  GlobalUnlock(list);
  return list;
}

TEST(Dessin, CopyIsDeepAndExact)
{
  HGLOBAL list = List(3), copy = CopyDessinList(list);
  ASSERT_TRUE(copy);
  const uint8_t *a = (const uint8_t *)GlobalLock(list), *b = (const uint8_t *)GlobalLock(copy);
  EXPECT_EQ(0, memcmp(a, b, 4));
  for (int i = 0; i < 3; ++i) {
    HGLOBAL oa = ((const HGLOBAL *)(a + QXTIFF_DESSIN_HANDLES))[i], ob = ((const HGLOBAL *)(b + QXTIFF_DESSIN_HANDLES))[i];
    EXPECT_NE(oa, ob);
    // The copy's block has the size written in the object, 26 to 28 bytes, and not the 64
    // allocated for the original.
    EXPECT_EQ((SIZE_T)(26 + i), GlobalSize(ob));
    EXPECT_EQ(0, memcmp(GlobalLock(oa), GlobalLock(ob), 26 + i));
    GlobalUnlock(oa);
    GlobalUnlock(ob);
  }
  GlobalUnlock(list);
  GlobalUnlock(copy);
  FreeDessinList(list);
  FreeDessinList(copy);
  // Both functions accept NULL, so a record without annotations needs no test beforehand.
  FreeDessinList(NULL);
  EXPECT_EQ(NULL, CopyDessinList(NULL));
}

// Appends three records, removes the first and checks that records and handles close up together;
// if only one of them moved, a record would show another's picture.
TEST(RadioArrays, HandlesMoveWithTheirRecords)
{
  ResetRadioModuleState();
  RadioArray &a = GetRadioModuleState()->radioZones[3];
  HGLOBAL images[3];
  for (int i = 0; i < 3; ++i) {
    RadioInfo r = {};
    r.number = (int16_t)(10 + i);
    r.image = 0xDEADBEEF;   /* a memory field: never kept in the array */
    RadioHandles h = {};
    h.image = images[i] = GlobalAlloc(GMEM_MOVEABLE, 16);
    h.annotations = List(1);
    ASSERT_TRUE(RadioArrayAppend(a, &r, &h));
  }
  const RadioInfo *r = (const RadioInfo *)GlobalLock(a.records);
  // The 0xDEADBEEF given on append has been cleared; the live handle is reached through
  // GetRadioHandles.
  EXPECT_EQ(0u, r[1].image);
  GlobalUnlock(a.records);
  RadioHandles removed;
  // Removal hands the record's handles to the caller, who then has to free them.
  ASSERT_TRUE(RadioArrayRemove(a, 0, &removed));
  EXPECT_EQ(images[0], removed.image);
  FreeRadioHandles(removed);
  EXPECT_EQ(2, a.count);
  r = (const RadioInfo *)GlobalLock(a.records);
  EXPECT_EQ(11, r[0].number);
  GlobalUnlock(a.records);
  EXPECT_EQ(images[1], GetRadioHandles(a.records, 0)->image);
  EXPECT_EQ(images[2], GetRadioHandles(a.records, 1)->image);
  // Two records remain, so index 2 is past the end and gives NULL.
  EXPECT_EQ(NULL, GetRadioHandles(a.records, 2));
  // Frees the lists with the handles still in them, and leaves the array empty with a NULL block.
  EXPECT_EQ(1, RadioFreeImageLists());
  EXPECT_EQ(0, a.count);
  EXPECT_EQ(NULL, a.records);
}

}  // namespace
