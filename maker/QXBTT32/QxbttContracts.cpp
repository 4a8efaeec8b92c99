/* Interface version, practitioners' contracts and shut-down of the billing library. */
#include "maker/QXBTT32/QXBTT32.h"

#include "maker/QXBTT32/QxbttState.h"

QxbttState &QxbttStateRef(void)
{
  static QxbttState s;
  return s;
}

static QxbttState &State() { return QxbttStateRef(); }

int Qxbtt_GetInterfaceVersion(void)
{
  return State().versionOverride ? State().versionOverride : QXBTT_INTERFACE_VERSION;
}

int getContratTarifairePS(const char *identifier)
{
  auto it = State().contracts.find(identifier ? identifier : "");
  return it == State().contracts.end() ? -1 : it->second;
}

void Qxbtt_Shutdown27(void) {}
void Qxbtt_Shutdown28(void) {}
void Qxbtt_Shutdown25(void) {}

void Qxbtt_SetInterfaceVersionForTest(int version) { State().versionOverride = version; }
void Qxbtt_SetContractForTest(const char *identifier, int contract)
{
  State().contracts[identifier ? identifier : ""] = contract;
}
void Qxbtt_ResetForTest(void) { State() = QxbttState(); }
