/* The wait window: a text or a .BMP picture shows, sized to it, and goes;
 * what cannot be shown leaves no window; the picture loader refuses damaged files. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "C/frame/MsgBox.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

/* A 24-bit .BMP of w x h pixels, all of one colour (blue, green, red). */
std::string BmpFile(int w, int h, unsigned char b = 200, unsigned char g = 80, unsigned char r = 20)
{
  int stride = (w * 3 + 3) & ~3;
  std::string px((size_t)stride * h, '\0');
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      px[(size_t)y * stride + x * 3] = (char)b;
      px[(size_t)y * stride + x * 3 + 1] = (char)g;
      px[(size_t)y * stride + x * 3 + 2] = (char)r;
    }
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER bi = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi;
  fh.bfSize = fh.bfOffBits + (DWORD)px.size();
  bi.biSize = sizeof bi;
  bi.biWidth = w;
  bi.biHeight = h;
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  return std::string((const char *)&fh, sizeof fh) + std::string((const char *)&bi, sizeof bi) + px;
}

std::string WriteFile(const std::string &dir, const char *name, const std::string &bytes)
{
  std::string path = dir + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

int ClassRegistered(void)
{
  WNDCLASSA wc;
  return GetClassInfoA(GetModuleHandleA(NULL), WaitWindowClass, &wc) ? 1 : 0;
}

class WaitWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetMsgBoxState(); }
};

}  // namespace

TEST_F(WaitWindowTest, ATextShowsInABorderedWindowSizedToItAndGoes)
{
  const char *text = "Réindexation en cours...";
  EXPECT_EQ(1, ShowWaitWindow(NULL, 1, text));
  HWND w = GetMsgBoxState()->waitWindow;
  ASSERT_TRUE(w != NULL);
  GuiPump();
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(w, GuiFindWindow(WaitWindowClass));
  EXPECT_EQ(std::string(text), GuiText(w, 0));
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_BORDER);
  DWORD cs = Zeruda_CharSize(NULL);
  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ((int)LOWORD(cs) * ((int)strlen(text) + 2), rc.right - rc.left);
  EXPECT_EQ(4 * (int)HIWORD(cs), rc.bottom - rc.top);
  EXPECT_EQ(1, ClassRegistered());

  EXPECT_EQ(1, ShowWaitWindow(NULL, 0, NULL));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(GetMsgBoxState()->waitWindow == NULL);
  EXPECT_EQ(0, ClassRegistered()) << "the class lives only while the window is shown";
}

TEST_F(WaitWindowTest, APictureShowsAtItsSizeWithoutBorderAndGoes)
{
  std::string dir = FreshDataDir("waitwindow");
  std::string path = WriteFile(dir, "TALVO.BMP", BmpFile(40, 24));
  ShowWaitWindow(NULL, 1, path.c_str());
  HWND w = GetMsgBoxState()->waitWindow;
  ASSERT_TRUE(w != NULL);
  GuiPump();
  RECT rc;
  GetWindowRect(w, &rc);
  EXPECT_EQ(40, rc.right - rc.left);
  EXPECT_EQ(24, rc.bottom - rc.top);
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_BORDER);
  HGLOBAL dib = GetPropA(w, MAKEINTATOM(1));
  EXPECT_TRUE(dib != NULL) << "the picture is property 1";
  /* Painted: a pixel of the middle has the picture's colour. */
  HDC dc = GetDC(w);
  UpdateWindow(w);
  EXPECT_EQ(RGB(20, 80, 200), GetPixel(dc, 20, 12));
  ReleaseDC(w, dc);
  ShowWaitWindow(NULL, 0, NULL);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WaitWindowTest, WhatCannotBeShownLeavesNoWindow)
{
  std::string dir = FreshDataDir("waitwindow-bad");
  std::string damaged = WriteFile(dir, "ABIME.BMP", BmpFile(40, 24).substr(0, 70));
  const char *cases[] = {"", "C:\\nulle-part\\ABSENT.BMP", damaged.c_str()};
  for (const char *text : cases) {
    EXPECT_EQ(1, ShowWaitWindow(NULL, 1, text)) << text;
    EXPECT_TRUE(GetMsgBoxState()->waitWindow == NULL) << text;
    EXPECT_TRUE(GuiFindWindow(WaitWindowClass) == NULL) << text;
  }
  EXPECT_EQ(1, ShowWaitWindow(NULL, 1, NULL));
  EXPECT_TRUE(GetMsgBoxState()->waitWindow == NULL);
}

TEST_F(WaitWindowTest, ClosingWhenNoneIsShownDoesNothingHarmful)
{
  EXPECT_EQ(1, ShowWaitWindow(NULL, 0, NULL));
  EXPECT_EQ(1, ShowWaitWindow(NULL, 0, "ignored"));
}

TEST_F(WaitWindowTest, ASecondShowReplacesTheFirstWindow)
{
  ShowWaitWindow(NULL, 1, "Premier");
  HWND first = GetMsgBoxState()->waitWindow;
  ShowWaitWindow(NULL, 1, "Second");
  HWND second = GetMsgBoxState()->waitWindow;
  EXPECT_FALSE(IsWindow(first)) << "no wait window is left behind, out of reach";
  ASSERT_TRUE(second != NULL);
  EXPECT_EQ("Second", GuiText(second, 0));
}

TEST_F(WaitWindowTest, ClosedByItsOwnWmClose)
{
  ShowWaitWindow(NULL, 1, "Patientez");
  HWND w = GetMsgBoxState()->waitWindow;
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(GetMsgBoxState()->waitWindow == NULL) << "no handle of a dead window is kept";
}

TEST(ZerudaLoadBmpFile, ReadsAPictureAndRefusesDamagedFiles)
{
  std::string dir = FreshDataDir("bmpfiles");
  std::string good = BmpFile(5, 3);
  HGLOBAL dib = Zeruda_LoadBmpFile(WriteFile(dir, "good.bmp", good).c_str());
  ASSERT_TRUE(dib != NULL);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)GlobalLock(dib);
  EXPECT_EQ(5, bi->biWidth);
  EXPECT_EQ(3, bi->biHeight);
  EXPECT_EQ(24, bi->biBitCount);
  EXPECT_GE(GlobalSize(dib), sizeof(BITMAPINFOHEADER) + 16 * 3) << "header and three rows of 16 bytes";
  GlobalUnlock(dib);
  GlobalFree(dib);

  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string hugeWidth = good;
  int32_t huge = 1 << 30;
  memcpy(&hugeWidth[18], &huge, 4);
  std::string pastEnd = good;
  uint32_t off = 1u << 20;
  memcpy(&pastEnd[10], &off, 4);
  std::string compressed = good;
  uint32_t rle = BI_RLE8;
  memcpy(&compressed[30], &rle, 4);
  struct Case { const char *name; std::string bytes; } cases[] = {
    {"empty", ""}, {"truncated", good.substr(0, good.size() - 1)}, {"magic", badMagic},
    {"width", hugeWidth}, {"offset", pastEnd}, {"compressed", compressed},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Zeruda_LoadBmpFile(WriteFile(dir, c.name, c.bytes).c_str()) == NULL) << c.name;
  EXPECT_TRUE(Zeruda_LoadBmpFile(NULL) == NULL);
}
