/* The scoped holders give back what they hold on every path. */
#include <gtest/gtest.h>

#include <string.h>
#include <windows.h>

#include "C/frame/Scoped.h"

namespace {

TEST(Scoped, GlobalLockUnlocksAndLeavesTheBlockToItsOwner)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
  ASSERT_TRUE(h != NULL);
  {
    ScopedGlobalLock lock(h);
    ASSERT_TRUE(lock.Get() != NULL);
    EXPECT_GE(lock.Size(), (SIZE_T)64);
    EXPECT_EQ(1u, GlobalFlags(h) & GMEM_LOCKCOUNT);
  }
  EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT) << "unlocked at the end of the scope";
  EXPECT_TRUE(GlobalFree(h) == NULL) << "the block is still the owner's to free";
  ScopedGlobalLock none(NULL);
  EXPECT_TRUE(none.Get() == NULL);
}

TEST(Scoped, RestoreWritesTheRecordBackOnEveryExitAndLeavesNullAlone)
{
  struct Rec { int a; char b[8]; } rec = {7, "avant"};
  auto overwrite = [&rec](bool early) {
    ScopedRestore<Rec> garde(&rec);
    rec.a = 99;
    strcpy(rec.b, "apres");
    if (early) return garde.Saved().a;
    throw 1;
  };
  EXPECT_EQ(7, overwrite(true)) << "the copy is readable while held";
  EXPECT_EQ(7, rec.a);
  EXPECT_STREQ("avant", rec.b);
  EXPECT_THROW(overwrite(false), int);
  EXPECT_EQ(7, rec.a) << "restored when the scope is left by an exception";
  ScopedRestore<Rec> none(nullptr);
  EXPECT_EQ(0, none.Saved().a);
}

TEST(Scoped, SelectPutsThePreviousObjectBackAndTheObjectIsDeleted)
{
  ScopedCreatedDC dc(CreateCompatibleDC(NULL));
  ASSERT_TRUE(dc.Get() != NULL);
  HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_PEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  {
    ScopedGdiObject owned(pen);
    ScopedSelect sel(dc.Get(), pen);
    EXPECT_EQ((HGDIOBJ)pen, GetCurrentObject(dc.Get(), OBJ_PEN));
  }
  EXPECT_EQ(before, GetCurrentObject(dc.Get(), OBJ_PEN)) << "the previous pen is back";
  EXPECT_EQ(0, GetObjectType(pen)) << "the pen was deleted after it was deselected";
}

TEST(Scoped, HandleClosesAndReleaseHandsItOver)
{
  HANDLE e = CreateEventA(NULL, TRUE, FALSE, NULL);
  HANDLE kept;
  {
    ScopedHandle h(e);
    EXPECT_TRUE(h.Valid());
    kept = h.Release();
  }
  EXPECT_NE(0, CloseHandle(kept)) << "released: still open, the caller's to close";
  {
    ScopedHandle h(CreateEventA(NULL, TRUE, FALSE, NULL));
    e = h.Get();
  }
  EXPECT_EQ(0, CloseHandle(e)) << "closed by the holder";
  ScopedHandle invalid(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(invalid.Valid());
}

}  // namespace
