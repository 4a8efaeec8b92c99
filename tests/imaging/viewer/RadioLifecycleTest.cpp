/* The imaging module's start and end, the switch of patient, the recovery of
 * the XRAYTMP images, the image numbers, the disabling of the view's windows
 * and the settings it writes. */
#include <gtest/gtest.h>

#include "C/frame/Profile.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioSharpen.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"
#include "C/imaging/core/DibTone.h"

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Drives the imaging module through its global state and looks at the folders, windows, tables and
// profile entries that result. The fixture RadioLifecycleTest gives its tests a fresh data folder
// and a newly initialised module; the plain tests handle init and term themselves or call
// functions that need no module. Touch, Exists and Listing build and inspect the image folders on
// disk. The palette tests at the end compare single entries whose places follow from the 64-entry
// bands.
void Touch(const std::string &path, const char *text = "x")
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f) << path;
  fputs(text, f);
  fclose(f);
}

// True for a folder as well as a file, which the checks on removed folders rely on.
bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

/* The files of a folder in the order the file system lists them. */
std::vector<std::string> Listing(const std::string &folder)
{
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  // The folder must end in a backslash, since the mask is joined straight to it. Recovered images
  // are numbered in this listing order, so the tests ask for it instead of assuming one.
  HANDLE h = FindFirstFileA((folder + "*.*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

class RadioLifecycleTest : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    LoadTestResources();
    dir = FreshDataDir("radio-lifecycle");
    Vizova_SetDataDir(dir.c_str());
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
  }
  void TearDown() override
  {
    RadioModuleTerm();
    // The patient record is shared by the whole program; a number left here would reach the next
    // test.
    ClientCourant()->numero = 0;
    Vizova_SetDataDir(NULL);
  }
  /* The patient's X-ray folder and its XRAYTMP folder under the program folder. */
  std::string XrayFolder(int32_t n)
  {
    // Also switches the module to that patient's folder. GetHighestRadioNumber takes no folder, so
    // it works on the one set here last.
    SetRadioFolders(n);
    return GetRadioModuleState()->radioFolder;
  }
  std::string TmpFolder(int32_t n)
  {
    std::string p = Vizova_ProgramDir();
    if (p.back() != '\\') p += '\\';
    CreateDirectoryA((p + "XRAYTMP").c_str(), NULL);
    p += "XRAYTMP\\" + std::to_string(n) + "\\";
    // XRAYTMP lies under the program folder, which FreshDataDir does not renew, so files of an
    // earlier run are cleared here. A failed creation of the XRAYTMP folder itself is ignored
    // because it may exist already.
    RemoveTree(p);
    CreateDirectoryA(p.c_str(), NULL);
    return p;
  }
};

TEST(RadioModule, InitTermAgainLeaksNothing)
{
  LoadTestResources();
  RadioModuleTerm();
  EXPECT_EQ(0, RadioModuleTerm()) << "term without init does nothing";
  EXPECT_EQ(NULL, GetRadioModuleState());
  HANDLE process = GetCurrentProcess();
  // The counts are taken with the module ended and compared after three rounds of init and term,
  // so an object lost in each round would show as a difference of three.
  DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS), user = GetGuiResources(process, GR_USEROBJECTS);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(1, RadioModuleInit());
    ASSERT_TRUE(RadioStateMem);
    EXPECT_TRUE(GetRadioModuleState()) << "the state is the block's locked address";
    WNDCLASSA wc;
    const char *classes[] = {GetRadioModuleState()->dentClass, GetRadioModuleState()->paneClass, GetRadioModuleState()->reliefClass,
                             GetRadioModuleState()->gradientClass, GetRadioModuleState()->statusTileClass, "XSCHM"};
    for (const char *c : classes) {
      EXPECT_TRUE(c[0]);
      EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(NULL), c, &wc)) << c << " registered (round " << round << ")";
    }
    HWND pane = CreateWindowA(GetRadioModuleState()->paneClass, "", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL, GetModuleHandleA(NULL), NULL);
    EXPECT_TRUE(pane) << "a class of a later window still makes windows";
    DestroyWindow(pane);
    EXPECT_EQ(0, RadioModuleTerm());
    EXPECT_EQ(NULL, RadioStateMem);
    EXPECT_EQ(NULL, GetRadioModuleState());
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(NULL), "XSCHM", &wc));
  }
  EXPECT_EQ(gdi, GetGuiResources(process, GR_GDIOBJECTS));
  EXPECT_EQ(user, GetGuiResources(process, GR_USEROBJECTS));
  // With the module ended there is no state to work on, and these calls must answer 0 instead of
  // reaching through the null pointer.
  EXPECT_EQ(0, RadioOpenPatient(1, 0));
  EXPECT_EQ(0, RadioClosePatient());
  EXPECT_EQ(0, RadioOpenPanel(NULL));
}

TEST_F(RadioLifecycleTest, InitFillsTheFixedTables)
{
  RadioModuleState *s = GetRadioModuleState();
  EXPECT_STREQ("*", s->fileMask);
  EXPECT_STREQ(".TIF", s->defaultExtension);
  EXPECT_STREQ("RVG", s->tagRvg);
  EXPECT_STREQ("STV", s->tagStv);
  EXPECT_EQ(1, s->sensorOption);
  EXPECT_EQ(286, s->overlayButtons[16].x);
  EXPECT_EQ(610, s->overlayButtons[16].command);
  EXPECT_EQ(361, s->acquisitionRects[5].right);
  EXPECT_EQ(137, s->thumbPositions[3].y);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(i, s->toneTable[i]);
  // At steps 0, 100, 101 and 102 the value is the step plus one; at 110 it is 118, already 7 more
  // than that, and at 192 it is 785.
  struct { int step, value; } gamma[] = {{0, 1}, {100, 101}, {101, 102}, {102, 103}, {110, 111 + 7}, {192, 785}};
  for (auto g : gamma) EXPECT_EQ(g.value, s->gammaScale[g.step]) << "step " << g.step;
  // Strictly rising, so no two steps share a value and a value leads back to one step.
  for (int i = 1; i < RADIO_GAMMA_STEPS; ++i) ASSERT_LT(s->gammaScale[i - 1], s->gammaScale[i]);
}

TEST(RadioNumbers, ImageFileNumber)
{
  // An ending that is no image type gives -1, and so does a missing one, as "008" shows. With an
  // image ending the leading digits count in base ten: "045.PCX" is 45, "9 copie.TIF" is 9, and
  // "ABC.TIF" without digits is 0.
  struct { const char *name; long number; } cases[] = {
      {"007.TIF", 7}, {"12.jpg", 12}, {"3.gif", 3}, {"045.PCX", 45}, {"12345678.TIF", 12345678},
      {"X.BMP", -1}, {"008", -1}, {"9 copie.TIF", 9}, {"ABC.TIF", 0}, {"011.TIF.TMP", -1}};
  for (auto c : cases) EXPECT_EQ(c.number, ImageFileNumber(c.name)) << c.name;
}

TEST_F(RadioLifecycleTest, HighestNumberCountsImageFilesOnly)
{
  std::string x = XrayFolder(90001);
  EXPECT_EQ(0, GetHighestRadioNumber());
  Touch(x + "003.TIF");
  Touch(x + "900.BMP");
  CreateDirectoryA((x + "950.TIF").c_str(), NULL);
  EXPECT_EQ(3, GetHighestRadioNumber()) << "a BMP file and a folder do not count";
  Touch(x + "12345678.TIF");
  // Eight digits count here, while the recovery of XRAYTMP files leaves numbers above 999 aside.
  EXPECT_EQ(12345678, GetHighestRadioNumber());
}

TEST_F(RadioLifecycleTest, XrayTmpImagesArriveAfterTheHighest)
{
  std::string x = XrayFolder(90002), tmp = TmpFolder(90002);
  Touch(x + "007.TIF");
  Touch(tmp + "IMG.JPG", "jpeg");
  Touch(tmp + "A.TIF", "tiff");
  std::vector<std::string> order = Listing(tmp);
  ASSERT_EQ(2u, order.size());
  RecoverXrayTmpFiles(90002);
  for (size_t i = 0; i < order.size(); ++i) {
    char name[16];
    // The highest number is 7, so the first file listed becomes 008 and the second 009, each with
    // its own extension. The contents tell which file arrived under which name.
    snprintf(name, sizeof name, "%03d.%s", 8 + (int)i, order[i] == "IMG.JPG" ? "JPG" : "TIF");
    EXPECT_EQ(order[i] == "IMG.JPG" ? "jpeg" : "tiff", ReadWholeFile(x + name)) << name;
  }
  EXPECT_FALSE(Exists(tmp)) << "the emptied XRAYTMP folder goes";
  RecoverXrayTmpFiles(0);   /* nothing for patient 0 */
}

TEST_F(RadioLifecycleTest, XrayTmpNeverOverwritesAndFollowsTheNumbering)
{
  std::string x = XrayFolder(90003), tmp = TmpFolder(90003);
  Touch(x + "005.TIF");
  Touch(x + "006.BMP", "theirs");   /* not an image number, but its name is taken */
  Touch(x + "12345678.TIF");
  Touch(tmp + "SCAN.BMP", "mine");
  // The highest number from 1 to 999 is 5, as neither the BMP nor 12345678 counts. SCAN.BMP should
  // therefore become 006.BMP, and that name is taken.
  RecoverXrayTmpFiles(90003);
  EXPECT_EQ("theirs", ReadWholeFile(x + "006.BMP"));
  EXPECT_EQ("mine", ReadWholeFile(tmp + "SCAN.BMP")) << "a file whose name is taken stays";
  EXPECT_TRUE(Exists(tmp)) << "the folder stays while a file is left";
  DeleteFileA((tmp + "SCAN.BMP").c_str());
  Touch(tmp + "NEXT.TIF", "next");
  // The next number is 6 again, but the target is now 006.TIF, a different name from 006.BMP, so
  // the file can arrive.
  RecoverXrayTmpFiles(90003);
  EXPECT_EQ("next", ReadWholeFile(x + "006.TIF")) << "the stray 12345678 does not count: numbers are 1 to 999";
  Touch(x + "999.TIF");
  Touch(x + "001.TIF");
  // The recovery removed the emptied folder, so it is made again; tmp still holds the same path.
  TmpFolder(90003);
  Touch(tmp + "LAST.GIF", "gif");
  // Nothing can follow 999, so the search starts from the bottom: 001 is taken and 002 is free.
  RecoverXrayTmpFiles(90003);
  EXPECT_EQ("gif", ReadWholeFile(x + "002.GIF")) << "999 taken: the first free number";
  EXPECT_FALSE(Exists(tmp));
}

TEST_F(RadioLifecycleTest, PatientSwitch)
{
  ClientCourant()->numero = 90004;
  std::string x = XrayFolder(90004);
  ASSERT_EQ(1, RadioOpenPatient(90004, 0));
  EXPECT_EQ(90004, GetRadioModuleState()->patient);
  EXPECT_EQ(x, GetRadioModuleState()->radioFolder);
  std::string folder3D = dir + "XRAY3D-90004\\";
  CreateDirectoryA(folder3D.c_str(), NULL);
  // Points the module at a real, empty folder so that closing the patient has one to remove.
  snprintf(GetRadioModuleState()->radio3DFolder, RADIO_PATH, "%s", folder3D.c_str());
  /* Opening the same patient again reads nothing: a list filled meanwhile stays. */
  RadioArrayAppend(GetRadioModuleState()->radioGeneral, NULL, NULL);
  EXPECT_EQ(1, RadioOpenPatient(90004, 0));
  EXPECT_EQ(1, GetRadioModuleState()->radioGeneral.count);
  HWND panel = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  GetRadioModuleState()->panelWnd = panel;
  EXPECT_EQ(1, RadioClosePatient());
  EXPECT_EQ(0, GetRadioModuleState()->patient);
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ(NULL, GetRadioModuleState()->panelWnd);
  EXPECT_FALSE(Exists(folder3D)) << "the empty 3D folder goes";
  /* With no patient loaded, closing still closes every window. */
  panel = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  // The patient is 0 since the close above, so this shows that closing windows does not depend on
  // a loaded patient.
  GetRadioModuleState()->listWnd = panel;
  EXPECT_EQ(1, RadioClosePatient());
  EXPECT_FALSE(IsWindow(panel));
}

TEST_F(RadioLifecycleTest, DisableLeavesOthersDisabledWindowsDisabled)
{
  HWND mine = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  HWND theirs = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  EnableWindow(theirs, FALSE);
  GetRadioModuleState()->panelWnd = mine;
  GetRadioModuleState()->listWnd = theirs;
  // Static, because only a lambda without captures converts to a plain function pointer, and such
  // a lambda can still reach a static variable.
  static int locked = -1;
  SetRadioLockPanesFn([](int lock) { locked = lock; });
  RadioDisableWindows(1);
  EXPECT_FALSE(IsWindowEnabled(mine));
  EXPECT_FALSE(IsWindowEnabled(theirs));
  EXPECT_EQ(1, locked);
  // The property marks the windows the module disabled itself. Enabling goes by that mark, so a
  // window that was already disabled is left as it was.
  EXPECT_FALSE(GetPropA(theirs, MAKEINTATOM(RADIO_DISABLED_PROP))) << "a window disabled before is not marked";
  RadioDisableWindows(0);
  EXPECT_TRUE(IsWindowEnabled(mine));
  EXPECT_FALSE(IsWindowEnabled(theirs)) << "disabled by someone else, it stays disabled";
  EXPECT_EQ(0, locked);
  EXPECT_FALSE(GetPropA(mine, MAKEINTATOM(RADIO_DISABLED_PROP)));
  EXPECT_EQ(0, DisableRadioWindow(NULL, 1));
  // The hook outlives the test, so it is taken off before later tests disable windows.
  SetRadioLockPanesFn(NULL);
  DestroyWindow(mine);
  DestroyWindow(theirs);
  // Both windows are destroyed, and term in TearDown must not find their old handles in the state.
  GetRadioModuleState()->panelWnd = GetRadioModuleState()->listWnd = NULL;
}

TEST_F(RadioLifecycleTest, LeavingTheViewWritesFiltreInTwoDigits)
{
  struct { int filtre; const char *text; } cases[] = {{5, "05"}, {0, "00"}, {42, "42"}, {99, "99"}};
  for (auto c : cases) {
    GetRadioModuleState()->filtre = c.filtre;
    EXPECT_EQ(0, RadioLeaveView());
    char text[8] = {};
    ReadProfileString("Radios", "Filtre", text, sizeof text);
    EXPECT_STREQ(c.text, text);
  }
}

TEST_F(RadioLifecycleTest, SharpenSettingsAreWrittenOnlyWithinBounds)
{
  // The limits belong to the range: all zeros and 20, 7.5, 10, 20, 20 are written, while 20.001 or
  // 7.6 is not. One value outside is enough to refuse the set.
  struct { RadioSharpen v; bool written; } cases[] = {
      {{7.0, 1.5, 2.0, 0, 0}, true},  {{20, 7.5, 10, 20, 20}, true}, {{0, 0, 0, 0, 0}, true},
      {{20.001, 1, 1, 1, 1}, false},  {{1, 7.6, 1, 1, 1}, false},     {{1, 1, -0.1, 1, 1}, false},
      {{1, 1, 1, 21, 1}, false},      {{1, 1, 1, 1, 20.5}, false}};
  int i = 0;
  for (auto c : cases) {
    // Each case has a section of its own, so a refused one cannot find a value that an earlier
    // case wrote.
    std::string section = "SharpenCase" + std::to_string(i++);
    EXPECT_EQ(c.written ? 1 : 0, SaveSharpenSettings(&c.v, section.c_str())) << section;
    char text[16] = {};
    int found = ReadProfileString(section.c_str(), "Sharpen_RY", text, sizeof text);
    EXPECT_EQ(c.written, found == 1) << section;
    if (c.written) {
      // Kept as whole thousandths, cut and not rounded: 1.5 becomes 1500.
      EXPECT_EQ((int)(c.v.ry * 1000), ReadProfileInt(section.c_str(), "Sharpen_RY"));
      EXPECT_EQ((int)(c.v.gp * 1000), ReadProfileInt(section.c_str(), "Sharpen_GP"));
      EXPECT_EQ((int)(c.v.sn * 1000), ReadProfileInt(section.c_str(), "Sharpen_SN"));
    }
  }
}

TEST(RadioView, CountText)
{
  char text[64];
  FormatRadioCountText(3, "radio(s)", text, sizeof text);
  EXPECT_STREQ("3 radio(s)", text);
  // The buffer still holds "3 radio(s)", so a count of 0 must really empty it.
  FormatRadioCountText(0, "radio(s)", text, sizeof text);
  EXPECT_STREQ("", text);
}

}  // namespace

namespace {

TEST(RadioPalette, BandsInverseMapAndTables)
{
  PALETTEENTRY e[256];
  uint8_t map[220];
  FillPaletteBands(e, map, 128);
  // Grey entry 21 is 21 × 255 / 63 = 85. A cube entry is 128 + 16 × red + 4 × green + blue with
  // levels 0, 128, 192 and 255, so 1, 2, 3 gives 128, 192, 255. Only the first band is reserved
  // for animation.
  struct { int entry, r, g, b, flags; } spots[] = {
      {0, 0, 0, 0, PC_RESERVED | PC_NOCOLLAPSE}, {63, 255, 255, 255, PC_RESERVED | PC_NOCOLLAPSE}, {21, 85, 85, 85, PC_RESERVED | PC_NOCOLLAPSE},
      {64 + 15, 255, 0, 0, 0},   {64 + 16 + 3, 238, 51, 0, 0}, {64 + 32 + 15, 0, 128, 255, 0}, {64 + 48 + 15, 255, 255, 255, 0},
      {128 + 16 * 1 + 4 * 2 + 3, 128, 192, 255, 0},            {192 + 32, 129, 129, 129, 0}};
  for (auto s : spots) {
    EXPECT_EQ(s.r, e[s.entry].peRed) << s.entry;
    EXPECT_EQ(s.g, e[s.entry].peGreen) << s.entry;
    EXPECT_EQ(s.b, e[s.entry].peBlue) << s.entry;
    EXPECT_EQ(s.flags, e[s.entry].peFlags) << s.entry;
  }
  FillPaletteBands(e, map, 127);
  EXPECT_EQ(127, e[128 + 16].peRed) << "the second cube level with the first card's driver";
  EXPECT_EQ(192, map[0]);
  // The index has eight places per colour with blue highest, 3 × 64 + 2 × 8 + 1 = 209, while the
  // entry has four with red highest, 192 + 16 + 8 + 3 = 219. The last index, 3 × 64 + 3 × 8 + 3 =
  // 219, is why the map has 220 places.
  EXPECT_EQ(192 + 16 * 1 + 4 * 2 + 3, map[3 * 64 + 2 * 8 + 1]) << "blue 3, green 2, red 1";
  EXPECT_EQ(255, map[219]);
  EXPECT_EQ(0, map[4]) << "codes beyond 3 are not cube colours";
  RGBQUAD t[256];
  FillPseudoColours(t);
  struct { int entry, r, g, b; } pseudo[] = {{0, 4, 0, 0}, {63, 255, 63, 63}, {64, 253, 4, 64}, {191, 0, 128, 255}, {255, 255, 255, 255}};
  for (auto p : pseudo) {
    EXPECT_EQ(p.r, t[p.entry].rgbRed) << p.entry;
    EXPECT_EQ(p.g, t[p.entry].rgbGreen) << p.entry;
    EXPECT_EQ(p.b, t[p.entry].rgbBlue) << p.entry;
  }
  EXPECT_EQ(RGB(0, 0, 255), LevelStripColour(0));
  // Each half moves in steps of 2: level 127 has green 254 and blue 1, level 128 full green, and
  // level 255 red 254 and green 1.
  EXPECT_EQ(RGB(0, 254, 1), LevelStripColour(127));
  EXPECT_EQ(RGB(0, 255, 0), LevelStripColour(128));
  EXPECT_EQ(RGB(254, 1, 0), LevelStripColour(255));
}

TEST(RadioPalette, ModulePaletteAndAnimation)
{
  LoadTestResources();
  RadioModuleTerm();
  EXPECT_EQ(NULL, GetRadioInverseColourMap());
  ASSERT_EQ(1, RadioModuleInit());
  RadioModuleState *s = GetRadioModuleState();
  ASSERT_TRUE(s->palette);
  PALETTEENTRY p[256];
  ASSERT_EQ(256u, GetPaletteEntries(s->palette, 0, 256, p));
  EXPECT_EQ(0, memcmp(&p[64], &s->paletteEntries[64], 64 * sizeof(PALETTEENTRY))) << "B at 64";
  // The last two bands change places: paletteEntries has the cube at 128 and the greys at 192, the
  // palette the reverse. That agrees with the inverse map, whose cube entries start at 192.
  EXPECT_EQ(0, memcmp(&p[128], &s->paletteEntries[192], 64 * sizeof(PALETTEENTRY))) << "D at 128";
  EXPECT_EQ(0, memcmp(&p[192], &s->paletteEntries[128], 64 * sizeof(PALETTEENTRY))) << "C at 192";
  EXPECT_EQ(GetRadioInverseColourMap(), s->inverseMap);
  EXPECT_EQ(255, s->animationEntries[63].peRed) << "identity tone at start: entry k of band A";
  // Windows animates only palette entries that carry PC_RESERVED.
  EXPECT_EQ(PC_RESERVED, s->animationEntries[63].peFlags);
  uint8_t inverted[256];
  for (int i = 0; i < 256; ++i) inverted[i] = (uint8_t)(255 - i);
  FillAnimationEntries(inverted, 1);
  // Tone 0 becomes 255, and 255 / 4 = 63 picks the last entry of the band that starts at 64.
  EXPECT_EQ(s->paletteEntries[64 + 63].peRed, s->animationEntries[0].peRed) << "pseudo-colour band, tone applied";
  EXPECT_EQ(0, RadioModuleTerm());
}

}  // namespace
