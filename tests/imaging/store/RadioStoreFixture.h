/* The store's tests: an installation of their own (data folder, program
 * folder for XRAYTMP), patient 7's image folders, the module state, and a
 * workspace picture ready to be stored. */
#ifndef TESTS_IMAGING_STORE_RADIOSTOREFIXTURE_H
#define TESTS_IMAGING_STORE_RADIOSTOREFIXTURE_H

#include "C/chart/ChartServices.h"
#include "C/frame/FrameState.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/ScriptedTest.h"
#include "C/imaging/viewer/RadioModule.h"

#include <memory>
#include <string>
#include <string.h>

class RadioStoreTest : public ScriptedTest {
protected:
  std::unique_ptr<TestInstallation> inst;
  std::string data, program, folder;

  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst.reset(new TestInstallation(UniqueName("radio-store")));
    data = inst->Folder("data");
    program = inst->Folder("program");
    inst->Setting("DataDir", data);
    inst->Setting("ProgramDir", program);
    ResetRadioModuleState();
    InstallViewerInStore();   /* as the module's start does: the panes follow the records */
    SetPositionCourante(-1, -1);
    SetRadioFolderWriteFailures(0);
    GetFrameState()->options.coterZ = 0;
    GetFrameState()->options.aeffacer = 0;
    ASSERT_EQ(1, SetRadioFolders(7));
    ASSERT_EQ(1, SetImageFolders(7));
    folder = GetRadioModuleState()->radioFolder;
    SetTestDate(2026, 3, 14, 10, 0, 0);
  }
  void TearDown() override
  {
    SetRadioFolderWriteFailures(0);
    SetPositionCourante(-1, -1);
    ResetRadioModuleState();
    inst.reset();
    ScriptedTest::TearDown();
  }
public:
  /* A grey workspace picture of w × h, filled with `level`, at the given
   * resolution (pixels per metre). */
  static void SetWorkPicture(int w, int h, uint8_t level = 90, int xPerMetre = 0, int yPerMetre = 0)
  {
    HDIB dib = DibCreate(w, h, 8);
    uint8_t *bits = DibLockBits(dib);
    memset(bits, level, (size_t)DibStride(w, 8) * h);
    DibUnlock(dib);
    BITMAPINFOHEADER *hdr = (BITMAPINFOHEADER *)GlobalLock(dib);
    hdr->biXPelsPerMeter = xPerMetre;
    hdr->biYPelsPerMeter = yPerMetre;
    GlobalUnlock(dib);
    ::SetWorkPicture(GetRadioModuleState(), dib, w, h);
  }
  /* A comment block holding `text`. */
  static HGLOBAL Comment(const char *text)
  {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, strlen(text) + 1);
    strcpy((char *)GlobalLock(h), text);
    GlobalUnlock(h);
    return h;
  }
  /* Record `index` of an array. */
  static RadioInfo Record(const RadioArray &a, int index)
  {
    RadioInfo r = {};
    const RadioInfo *p = (const RadioInfo *)GlobalLock(a.records);
    if (p && index < a.count) r = p[index];
    if (p) GlobalUnlock(a.records);
    return r;
  }
  static bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

#endif
