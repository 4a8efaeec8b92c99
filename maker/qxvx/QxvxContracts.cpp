/* The card component's interface version, contracts and modes. */
#include "maker/qxvx/qxvx.h"

#include <map>
#include <string>

namespace {
struct QxvxState {
  int versionOverride = 0;
  int acsMode = 0;
  std::map<std::string, int> contracts;
};
QxvxState &State()
{
  static QxvxState s;
  return s;
}
}  // namespace

int Qxvx_GetInterfaceVersion(void)
{
  return State().versionOverride ? State().versionOverride : QXVX_INTERFACE_VERSION;
}

int ContratTarifaire_SetToVoxa(int contract, const char *identifier)
{
  State().contracts[identifier ? identifier : ""] = contract;
  return 1;
}

int Qxvx_ContractOf(const char *identifier)
{
  auto it = State().contracts.find(identifier ? identifier : "");
  return it == State().contracts.end() ? -1 : it->second;
}

void ACS_SetTopMToVoxa(void) { State().acsMode = 1; }
void ACS_SetClassiqueToVoxa(void) { State().acsMode = 2; }
int Qxvx_AcsMode(void) { return State().acsMode; }

int IsModePCSCEnabled(void) { return 0; }
int PCSC_SelectCPSCardReader(int) { return 1; }
void vxArretSesam(int) {}

void Qxvx_SetInterfaceVersionForTest(int version) { State().versionOverride = version; }
void Qxvx_ResetForTest(void) { State() = QxvxState(); }
