/* The bridge of an external practice-messaging program ("PelmarMSG.dll",
 * loaded when installed): told the current patient at each refresh, once as
 * a possibly new patient and once as the patient to select. An instance
 * lives for one refresh; the library is loaded and freed with it. */
#ifndef FRAME_SHELL_PELMARMANAGER_H
#define FRAME_SHELL_PELMARMANAGER_H

#include <windows.h>

#include <string>

#include "C/patients/ClientRecords.h"

namespace ExternalSoftware {
namespace Interface {

class CPelmarManager {
 public:
  CPelmarManager();
  virtual ~CPelmarManager();
  /* The bridge's answers; 0 when the library is missing or the record is
   * null (NewPatient: also when the file number is empty). */
  int NewPatient(const CLIENTW *client);
  int AutoSelect(const CLIENTW *client);
  /* The text without leading and trailing blanks, tabs, form feeds,
   * vertical tabs, line feeds and carriage returns. */
  static std::string TrimPelmar(const std::string &text);

 private:
  HMODULE module_;
  FARPROC newPatient_, autoSelect_;
};

}  // namespace Interface
}  // namespace ExternalSoftware

#endif
