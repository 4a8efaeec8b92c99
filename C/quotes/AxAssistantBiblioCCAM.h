/* The host of the CCAM-library assistant (subsystem 7): one process-wide
 * manager object around the assistant's COM object. */
#ifndef QUOTES_AXASSISTANTBIBLIOCCAM_H
#define QUOTES_AXASSISTANTBIBLIOCCAM_H

#include <windows.h>
#include <stdint.h>

class AxAssistantBiblioCCAMManager {
 public:
  /* Creates the assistant object when its class is registered. */
  void CreateAssistant(void);
  bool IsAssistantCreated(void);
  bool IsWindowVisible(void);
  int InitTalvoAssistant(HWND owner, int practice, int32_t patient, int patientStatus, const char *text1,
                         const char *text2, const char *teeth, int destination, int module);
  void SetCabinet(int practice);
  void SetMainWindowMinimized(BOOL minimized);
};

/* The one manager of the process. */
AxAssistantBiblioCCAMManager &AssistantBiblioCCAM(void);

#endif
