/* The configuration library's process-wide state, in one place, and the
 * helpers its files share. Not part of the library's interface. */
#ifndef MAKER_VIZOVA32_VIZOVASTATE_H
#define MAKER_VIZOVA32_VIZOVASTATE_H

#include "maker/VIZOVA32/VIZOVA32.h"

#include <map>
#include <mutex>
#include <string>

struct VizovaState {
  /* Where the installation is looked up. */
  bool useRegistry = true;
  std::string registryKey = "SOFTWARE\\Talvo\\Talvo";
  std::string machineFolder;  /* "" until looked up; ends with "\" */

  /* Folders, looked up once. */
  bool dataDirKnown = false;  /* looked up, or set through the seam */
  std::string dataDir;
  bool programDirKnown = false;
  std::string programDir;
  std::string xrayRoot, imageRoot, documentRoot, pdfFolder, updateText, installationKey;
  std::string documentAnswer;  /* the last folder of ordinal 118 */

  /* Practice file. */
  std::string practiceFile;   /* handed by ordinal 75; "" = data folder + CONST_W.DAT */
  bool settingsLoaded = false;
  uint8_t settings[VIZOVA_SETTINGS_SIZE] = {};
  uint8_t blocks[VIZOVA_MAX_PRACTICES][VIZOVA_PRACTICE_BLOCK_SIZE] = {};
  char names[VIZOVA_MAX_PRACTICES][31] = {};

  /* Session. */
  bool currentPracticeKnown = false;
  int16_t currentPractice = 0;
  int32_t currentPatient = 0;
  char currentPatientText[16] = "0";
  HWND mainWindow = NULL;
  std::string programVersion;
  VizovaCaptionFormatter captionFormatter = nullptr;
  int32_t referenceDate = 0;
  std::map<int, std::string> parameters;
};

VizovaState &Vizova_State(void);

/* Held around every use of the state: the update thread asks too. */
std::recursive_mutex &Vizova_Lock(void);
typedef std::lock_guard<std::recursive_mutex> VizovaGuard;

/* A folder text with its trailing "\" ("" stays ""). */
std::string Vizova_WithBackslash(const std::string &dir);

/* Value `key` of section [Installation] of the settings file ("" when absent). */
std::string Vizova_Setting(const char *key);

/* The machine folder (ends with "\"), looked up once. */
const std::string &Vizova_MachineFolder(void);

/* The practice file's path ("" without a data folder). */
std::string Vizova_PracticeFilePath(void);

/* Writes a fresh practice file (header, practice 1 "Cabinet 1" in use, no
 * passwords; records 2..9 empty) when `path` does not exist yet. Answers 1
 * when it was written. */
int Vizova_CreateFreshPracticeFile(const std::string &path);

/* Forgets everything read from the data folder (practice file, blocks, session). */
void Vizova_ForgetDataState(VizovaState &s);

#endif
