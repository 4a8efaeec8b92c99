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

  /* What the care history asks of the assistant (temporary bodies in
   * AxAssistantBiblioCCAMCarePending.cpp). Each answers 0 without the assistant. */
  int StartTalvoAssistant(HWND owner);             /* shows it with `owner` as owner */
  int CloseTalvoAssistant(void);                   /* closes it */
  int SetSchemaDest(int16_t destination);          /* 318, 319, 320 or 110 */
  int SetDevisProposition(int16_t numDevis, int16_t numProposition); /* 0, 0: none */
};

/* The one manager of the process. */
AxAssistantBiblioCCAMManager &AssistantBiblioCCAM(void);

#endif
