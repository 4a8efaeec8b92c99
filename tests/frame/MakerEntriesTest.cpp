/* Entries of the controls and utility libraries that the frame calls: the
 * registration number's compact form, the windows the controls library
 * follows, its session, and the help call. */
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>

#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

TEST(ControlsLibrary, RegistrationNumberLosesItsBlanks)
{
  struct Case {
    const char *src;
    int srcLength;
    int size;
    const char *expected;
  } cases[] = {
    {"1 85 05 78 006 084 36", 21, 32, "185057800608436"},  /* as typed on the form */
    {"185057800608436     ", 20, 32, "185057800608436"},   /* as stored, blank-padded */
    {"1 85 05 78 006 084 36", 4, 32, "185"},              /* only srcLength characters */
    {"1 85\0 05", 8, 32, "185"},                          /* a NUL ends the text */
    {"185057800608436", 15, 6, "18505"},                  /* cut to the buffer */
    {"     ", 5, 32, ""},
  };
  for (const Case &c : cases) {
    char out[32];
    memset(out, 'x', sizeof out);
    EXPECT_EQ((int)strlen(c.expected), Qctrl_NumSSCompact(c.src, c.srcLength, out, c.size)) << c.src;
    EXPECT_STREQ(c.expected, out) << c.src;
  }
  EXPECT_EQ(0, Qctrl_NumSSCompact(NULL, 5, NULL, 0));
}

TEST(ControlsLibrary, FollowedWindowGetsItsPanelRemadeAndIsReleased)
{
  HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 120, 80, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w);
  HDC dc = GetDC(w);
  ASSERT_EQ(1, Qctrl_PaintDialogBackground(w, dc, 1));
  ASSERT_TRUE(GetPropA(w, "QctrlPanelBitmap")) << "the shaded panel is kept";
  EXPECT_EQ(0, Qctrl_RelayoutWindow(w)) << "not followed yet";
  ASSERT_EQ(1, Qctrl_RegisterWindow(w));
  EXPECT_EQ(1, Qctrl_RelayoutWindow(w));
  EXPECT_FALSE(GetPropA(w, "QctrlPanelBitmap")) << "made again at the next paint";
  ASSERT_EQ(1, Qctrl_PaintDialogBackground(w, dc, 1));
  Qctrl_ReleaseWindows();
  EXPECT_FALSE(GetPropA(w, "QctrlPanelBitmap"));
  EXPECT_EQ(0, Qctrl_RelayoutWindow(w)) << "forgotten";
  EXPECT_EQ(0, Qctrl_RegisterWindow(NULL));
  ReleaseDC(w, dc);
  DestroyWindow(w);

  Qctrl_BeginSession();
  EXPECT_EQ(1, Qctrl_InSession());
  ASSERT_TRUE(Qctrl_ListBrush(NULL));
  Qctrl_EndSession();
  EXPECT_EQ(0, Qctrl_InSession());
  EXPECT_TRUE(Qctrl_ListBrush(NULL)) << "a list asking again gets a brush";
  EXPECT_EQ(RGB(255, 255, 255), Qctrl_SkinColour(QCTRL_SKIN_LIST)) << "the colours stay";
}

TEST(UtilityLibrary, HelpNeedsTheHelpFile)
{
  /* The test installation carries no help file: nothing is started. */
  EXPECT_EQ(0, Zeruda_OpenHelp(NULL, 0x5000));
}

}  // namespace
