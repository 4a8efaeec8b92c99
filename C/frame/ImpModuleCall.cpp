/* CallImpModule: an entry of the printing-and-document module looked up at
 * each call, run with the help state, the capture and the cards-read window
 * set aside for the module's windows. */
#include "C/frame/ImpModule.h"

#include "C/frame/FrameState.h"

namespace {

void EnableCartesLues(int enable)
{
  if (EnableCartesLuesFn fn = GetImpModuleState()->enableCartesLues) fn(enable);
}

/* While the module's entry runs: help goes to its windows, no live-video
 * capture, the cards-read window disabled. Undone on every path. */
class ModuleCallBracket {
public:
  ModuleCallBracket()
  {
    SetModuleCallHelp(-1);
    GetFrameState()->captureAllowed = 0;
    EnableCartesLues(0);
  }
  ~ModuleCallBracket()
  {
    GetFrameState()->captureAllowed = 1;
    EnableCartesLues(1);
    SetModuleCallHelp(1);
  }

private:
  ModuleCallBracket(const ModuleCallBracket &) = delete;
  ModuleCallBracket &operator=(const ModuleCallBracket &) = delete;
};

int32_t PatientNumber(void)
{
  const ImpModulePatientLink *p = GetImpModuleState()->patient;
  return p && p->numero ? p->numero() : 0;
}

}  // namespace

void SetModuleCallHelp(int16_t mode)
{
  HelpContextT &h = GetFrameState()->helpContext;
  h.mode = mode;
  h.command = 3;
  h.topic = 0;
}

int CallImpModule(HWND window, int ordinal, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4)
{
  FARPROC entry = ImpModuleEntryOf(LoadImpModule(), ordinal);
  if (!entry) return 0;
  ModuleCallBracket bracket;
  switch (ordinal) {
  case 2:
    return CallImpEntry<int32_t>(entry, window, a2, a1, a3);
  case 8:
  case 100:
    return CallImpEntry<int32_t>(entry, window, a1, a2, a3, a4);
  case 9:
    return CallImpEntry<int32_t>(entry, PatientNumber(), a2);
  case 21:
  case 164:
  case 186:
    return CallImpEntry<int32_t>(entry, window, (INT_PTR)0);
  case 22:
  case 154:
    return CallImpEntry<int32_t>(entry, window, a1);
  case 151:
    return CallImpEntry<int32_t>(entry, window, a1, a2);
  case 153:
    return CallImpEntry<int32_t>(entry, window, a1, a2, a3);
  case 185:
  case 187:
    CallImpEntry<int32_t>(entry, window);
    return 1;
  default:
    return CallImpEntry<int32_t>(entry, window);
  }
}
