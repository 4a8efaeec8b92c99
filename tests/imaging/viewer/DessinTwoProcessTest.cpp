/* Two workstations saving the annotations of two X-rays of one patient at
 * once, twenty times each: every file ends with its own objects and nothing
 * else is left in the folder. */
#include <gtest/gtest.h>

#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/DessinLayer.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/support/TestSupport.h"

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

const char kChildVar[] = "TALVO_DESSIN_SAVER";
const int kSaves = 20;

/* X-ray `name` written into the folder and taken into the general array. */
void AddRadio(const std::string &folder, const char *name)
{
  RadioInfo r = {};
  StampRadioInfo(&r);
  memcpy(r.name, name, 3);
  memcpy(r.date, "05/02/2025", 10);
  memcpy(r.zone, "16", 2);
  RadioHandles h = {};
  h.image = DibCreate(200, 150, 8);
  HGLOBAL rec = NewRadioInfo();
  memcpy(GlobalLock(rec), &r, sizeof r);
  GlobalUnlock(rec);
  std::string path = folder + name + ".TIF";
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) Qxtiff_WriteGray(path.c_str(), rec, h.image, NULL, 0);
  GlobalFree(rec);
  RadioArrayAppend(GetRadioModuleState()->radioGeneral, &r, &h);
}

/* Saves the layer of X-ray `name` 20 times, the layer growing by one
 * rectangle marked with the saver's number each time. */
void SaveTwenty(const std::string &folder, const char *name, int mark)
{
  ResetRadioModuleState();
  RadioModuleState *s = GetRadioModuleState();
  snprintf(s->radioFolder, sizeof s->radioFolder, "%s", folder.c_str());
  AddRadio(folder, name);
  DessinTarget t = {};
  t.list = &s->radioGeneral.handles[0].annotations;
  t.width = 200;
  t.height = 150;
  t.tool = DESSIN_RECT;
  t.penWidth = 1;
  t.colour = (COLORREF)mark;
  for (int i = 0; i < kSaves; ++i) {
    ASSERT_EQ(1, AddDessinRect(t, i, i, i + mark, i + mark));
    ASSERT_EQ(1, SaveDessinToImage(s->radioGeneral.records, 0)) << name << " " << i;
  }
  ResetRadioModuleState();
}

TEST(DessinSaverChild, Run)
{
  const char *folder = getenv(kChildVar);
  if (!folder) GTEST_SKIP() << "runs only as the second workstation of the two-process test";
  SaveTwenty(folder, "007", 7);
}

TEST(DessinTwoProcess, EachFileKeepsItsOwnLayer)
{
  std::string folder = FreshDataDir("dessin-two-process") + "\\";
  ResetRadioModuleState();
  AddRadio(folder, "005");
  AddRadio(folder, "007");
  HANDLE child = StartThisProgramOn("DessinSaverChild.Run", kChildVar, folder);
  ASSERT_TRUE(child);
  SaveTwenty(folder, "005", 5);
  ASSERT_EQ(0u, AwaitThisProgram(child, 120000));
  for (int mark : {5, 7}) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%03d.TIF", folder.c_str(), mark);
    HGLOBAL rec = NewRadioInfo(), list = NULL;
    ASSERT_EQ(1, Qxtiff_ReadRecord(path, rec, &list)) << path;
    ASSERT_EQ(kSaves, GetDessinCount(list)) << path;
    for (int i = 1; i <= kSaves; ++i) {
      HGLOBAL h = GetDessinObject(list, i);
      const DessinObject *o = (const DessinObject *)GlobalLock(h);
      EXPECT_EQ(mark, o->colour) << path << " object " << i;
      GlobalUnlock(h);
    }
    FreeDessinList(list);
    GlobalFree(rec);
  }
  std::vector<std::string> left;
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &f);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) left.push_back(f.cFileName);
    } while (FindNextFileA(find, &f));
    FindClose(find);
  }
  EXPECT_EQ((std::vector<std::string>{"005.TIF", "007.TIF"}), left);
  ResetRadioModuleState();
}

}  // namespace
