/* The imaging module's start and end, the switch of patient and the
 * recovery of the images left in XRAYTMP. */
#include "C/imaging/viewer/RadioModule.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioSharpen.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

// Brings the imaging module up and down, switches it between patients and moves stranded images
// into the patient's X-ray folder. RadioModuleInit allocates the shared state first, because the
// tables, strings and palette are all kept in it, and RadioModuleTerm frees it last. Both opening
// and closing a patient run RecoverXrayTmpFiles, which lists the leftover files, asks
// RadioNumbering for a number for each and copies before it deletes. The state's `patient` field
// tells which patient is loaded, with 0 for none.
static void SetRect16(RadioRect16 &r, int left, int top, int right, int bottom) { r = {left, top, right, bottom}; }

// Fills the fixed coordinates, rectangles being left, top, right, bottom. The last acquisition
// rectangle encloses the other five. The small image is the first rectangle shrunk by 2 on each
// side, and each thumbnail position lies 2 right of and 2 below the corner of rectangles 1 to 4,
// so these tables must change together.
static void FillLayoutTables(RadioModuleState &s)
{
  static const int acq[6][4] = {{22, 28, 186, 232}, {189, 28, 273, 132}, {276, 28, 361, 132},
                                {189, 135, 273, 240}, {276, 135, 361, 240}, {22, 28, 361, 240}};
  for (int i = 0; i < 6; ++i) SetRect16(s.acquisitionRects[i], acq[i][0], acq[i][1], acq[i][2], acq[i][3]);
  SetRect16(s.smallImageRect, 24, 30, 184, 230);
  static const POINT thumbs[4] = {{191, 30}, {278, 30}, {191, 137}, {278, 137}};
  memcpy(s.thumbPositions, thumbs, sizeof thumbs);
  static const RadioOverlayButton buttons[17] = {
      {141, 314, 611}, {189, 314, 301}, {223, 314, 0},   {257, 314, 0},   {41, 348, 0},    {73, 348, 306},
      {141, 348, 111}, {223, 348, 606}, {141, 378, 303}, {189, 378, 607}, {223, 378, 0},   {257, 378, 608},
      {41, 408, 601},  {73, 408, 602},  {141, 408, 302}, {223, 408, 609}, {286, 258, 610}};
  memcpy(s.overlayButtons, buttons, sizeof buttons);
  s.sensorOption = 1;
  s.sensorMode = 0;
}

// `scale` must hold RADIO_GAMMA_STEPS entries. The steps are linear up to index 101, then gain a
// square term in integer arithmetic: index 150 gives 151 + 7 * 50 * 50 / 100 = 326, and index 192
// gives 193 + 592 = 785.
void FillGammaScale(uint16_t *scale)
{
  for (int i = 0; i < RADIO_GAMMA_STEPS; ++i)
    scale[i] = (uint16_t)(i <= 101 ? i + 1 : i + 1 + 7 * (i - 100) * (i - 100) / 100);
}

static void LoadLabels(RadioModuleState &s)
{
  // Each size is taken from the state's own array, so a field turned into a pointer would pass the
  // wrong length here.
  struct Label { UINT id; char *text; int size; } labels[] = {
      {IDS_RADIO_LABEL_225, s.label225, sizeof s.label225}, {IDS_RADIO_LABEL_NEGATIF, s.label226, sizeof s.label226},
      {IDS_RADIO_LABEL_227, s.label227, sizeof s.label227}, {IDS_RADIO_LABEL_228, s.label228, sizeof s.label228},
      {IDS_RADIO_LABEL_229, s.label229, sizeof s.label229}, {IDS_RADIO_LABEL_230, s.label230, sizeof s.label230},
      {IDS_RADIO_CLASS_DENT, s.dentClass, sizeof s.dentClass}, {IDS_RADIO_CLASS_PANE, s.paneClass, sizeof s.paneClass},
      {IDS_RADIO_CLASS_RELIEF, s.reliefClass, sizeof s.reliefClass}, {IDS_RADIO_CLASS_GRADIENT, s.gradientClass, sizeof s.gradientClass},
      {IDS_RADIO_CLASS_STATUSFIX, s.statusTileClass, sizeof s.statusTileClass}, {IDS_RADIO_LABEL_LIST, s.label238, sizeof s.label238},
      {IDS_RADIO_LABEL_PANEL, s.label239, sizeof s.label239}, {IDS_RADIO_LABEL_244, s.label244, sizeof s.label244}};
  for (Label &l : labels) LoadResString(l.id, l.text, l.size);
  strcpy(s.pickerClass, "XSCHM");
}

int RadioModuleInit(void)
{
  RadioModuleState *s = AllocRadioModuleState();
  if (!s) {
    LOG(ERROR) << "RadioModuleInit : the imaging module's state cannot be allocated";
    return 0;
  }
  InstallViewerInStore();
  s->nameOverlayWnd = NULL;
  s->nameOverlayFiltered = 0;
  s->bmpModule = GetAppHandles()->hBmpInst;
  LoadLabels(*s);
  RegisterRadioClasses(1);
  s->patientChanged = 0;
  FillLayoutTables(*s);
  for (int i = 0; i < 256; ++i) s->toneTable[i] = (uint8_t)i;
  FillGammaScale(s->gammaScale);
  BuildRadioPalette();
  // Needs the bands made by BuildRadioPalette and the identity tone table filled above; with both
  // in place, animation entry k is simply grey entry k.
  FillAnimationEntries(s->toneTable, 0);
  LoadSharpenAll();
  LoadGlobalTones();
  return 1;
}

int RadioModuleTerm(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!RadioStateMem || !s) return 0;
  // The patient is closed and the system palette restored while the state still exists, since both
  // read it.
  RadioClosePatient();
  RestoreSystemPalette();
  s->bmpModule = NULL;
  RegisterRadioClasses(0);
  SaveSharpenRadios();
  ResetDessinLayerState();
  FreeRadioModuleState();
  return 0;
}

int RadioClosePatient(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!RadioStateMem || !s) return 0;
  // Runs while `patient` still holds the loaded number; with 0 the recovery returns at once.
  RecoverXrayTmpFiles(s->patient);
  CloseRadioWindows();
  EndRadioFolderWatch();
  EndImageFolderWatch();
  RemoveRadio3DFolder();
  s->patient = 0;
  return 1;
}

// Opening the patient already recorded in the state does no work. Otherwise the folders are set
// before the recovery, which derives its target from radioFolder, and the recovery runs before
// LoadPatientRadios so that recovered files are already in place. The number stored at the end is
// the current client's, the same one the check compares.
int RadioOpenPatient(int32_t patient, int keep)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!RadioStateMem || !s) return 0;
  int32_t current = ClientCourant()->numero;
  if (s->patient == current) return 1;
  SetRadioFolders(patient);
  SetImageFolders(patient);
  RecoverXrayTmpFiles(patient);
  SetRadio3DFolders(patient);
  LoadPatientRadios(keep);
  s->patient = current;
  return 1;
}

/* The files of `folder` (its entries that are not folders). */
static std::vector<std::string> FilesOf(const std::string &folder)
{
  // `folder` must end in a backslash, as the pattern is appended directly. The names are gathered
  // before anything is returned, so a caller may delete files while it walks the list. A folder
  // that cannot be searched gives an empty list.
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "*.*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

/* An image file's number: the name up to a blank or a dot (at most eight
 * characters) read in decimal, for the extensions TIF, GIF, JPG and PCX;
 * -1 for any other file. */
long ImageFileNumber(const char *name)
{
  // "012 A.tif" gives 12 and "SCAN.TIF" gives 0, which both callers below treat as no number. The
  // extension comes from the last dot, in any case, and must match in full, so "5.tiff" gives -1.
  char stem[9] = {};
  int n = 0;
  while (n < 8 && name[n] && name[n] != ' ' && name[n] != '.') {
    stem[n] = name[n];
    ++n;
  }
  const char *dot = strrchr(name, '.');
  if (!dot) return -1;
  char ext[8] = {};
  for (int i = 0; i < 7 && dot[1 + i]; ++i) ext[i] = (char)toupper((unsigned char)dot[1 + i]);
  if (strcmp(ext, "TIF") && strcmp(ext, "GIF") && strcmp(ext, "JPG") && strcmp(ext, "PCX")) return -1;
  return strtol(stem, NULL, 10);
}

static std::string RadioFolderOf(const RadioModuleState &s)
{
  std::string folder = s.radioFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

int GetHighestRadioNumber(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !s->radioFolder[0]) return 0;
  long top = 0;
  for (const std::string &name : FilesOf(RadioFolderOf(*s))) {
    long n = ImageFileNumber(name.c_str());
    if (n > top) top = n;
  }
  return (int)top;
}

/* The numbers 1 to 999 in use in `folder`, in the numbering of new images:
 * after the highest, else the first free one. */
struct RadioNumbering {
  // Indexed by the image number itself; slot 0 stays unused because 0 means that no number is
  // left.
  bool used[RADIO_NUMBER_MAX + 1] = {};
  int next = 0;
  explicit RadioNumbering(const std::string &folder)
  {
    int top = 0;
    for (const std::string &name : FilesOf(folder)) {
      long n = ImageFileNumber(name.c_str());
      if (n >= 1 && n <= RADIO_NUMBER_MAX) {
        used[n] = true;
        if (n > top) top = (int)n;
      }
    }
    // With files 1, 2 and 5 the next number is 6, and the gap at 3 is left alone. Once 999 is in
    // use the gaps are filled, so 1, 2 and 999 give 3.
    next = top < RADIO_NUMBER_MAX ? top + 1 : FirstFree();
  }
  int FirstFree() const
  {
    for (int n = 1; n <= RADIO_NUMBER_MAX; ++n)
      if (!used[n]) return n;
    return 0;
  }
  /* The number for one file (0 when none is left), then the one after it. */
  int Take()
  {
    int n = next;
    if (!n) return 0;
    used[n] = true;
    // The test against the maximum comes first, which keeps used[n + 1] inside the array.
    next = (n < RADIO_NUMBER_MAX && !used[n + 1]) ? n + 1 : FirstFree();
    return n;
  }
};

/* The extension of an XRAYTMP file: up to three characters after the first
 * dot of the name's first eight (a blank ends the name). */
static std::string TmpExtension(const char *name)
{
  // Index 8 is included so that the dot after a full eight-character name is found. "IMAGE1.TIFF"
  // gives "TIF", and a name without such a dot gives an empty extension.
  for (int i = 0; i <= 8 && name[i] && name[i] != ' '; ++i)
    if (name[i] == '.') return std::string(name + i + 1).substr(0, 3);
  return std::string();
}

// Patient 0 is ignored. Files go one at a time, so a failure leaves that file in XRAYTMP and the
// loop goes on with the next one.
void RecoverXrayTmpFiles(int32_t patient)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || patient == 0) return;
  HCURSOR previous = SetWaitCursor();
  char number[16];
  snprintf(number, sizeof number, "%ld", (long)patient);
  std::string dest = s->radioFolder;
  if (!dest.empty() && dest.back() == '\\') dest.pop_back();
  size_t cut = dest.find_last_of('\\');
  dest = (cut == std::string::npos ? std::string() : dest.substr(0, cut + 1)) + number + "\\";
  std::string source = Vizova_ProgramDir();
  if (!source.empty() && source.back() != '\\') source += '\\';
  source += std::string("XRAYTMP\\") + number;
  if (s->radioFolder[0] && DirectoryExists(source.c_str())) {
    RadioNumbering numbering(dest);
    for (const std::string &name : FilesOf(source + "\\")) {
      int n = numbering.Take();
      // Once the numbers run out, this file and those after it stay in the source folder, which is
      // then not empty and so is not removed.
      if (!n) {
        LOG(WARNING) << "RecoverXrayTmpFiles : no image number is left in " << dest << " for " << name;
        break;
      }
      std::string ext = TmpExtension(name.c_str());
      char target[MAX_PATH];
      snprintf(target, sizeof target, "%s%03d%s%s", dest.c_str(), n, ext.empty() ? "" : ".", ext.c_str());
      std::string from = source + "\\" + name;
      // The TRUE makes CopyFileA fail when the target exists, and the source is deleted after a
      // successful copy. The number taken is not given back on failure, so the next file tries
      // another one.
      if (EnsureParentFolder(target) && CopyFileA(from.c_str(), target, TRUE)) DeleteFileA(from.c_str());
      else LOG(WARNING) << "RecoverXrayTmpFiles : " << from << " stays (" << target << ": " << GetLastError() << ")";
    }
    RemoveDirectoryA(source.c_str());   /* only an empty folder goes */
  }
  SetCursor(previous);
}
