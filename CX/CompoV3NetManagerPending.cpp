/* Temporary body of the .NET component client: not built yet.
 * Until then the component is never created. */
#include "CX/CompoV3NetManager.h"

#include "C/frame/Pending.h"

int CCompoV3NetManager::IsCreated(void) { return 0; }

int CCompoV3NetManager::SendPdfDocument(const char *, const char *, const char *, int, const char *)
{
  return TALVO_PENDING("CCompoV3NetManager::SendPdfDocument");
}

ISignatureTablette *CCompoV3NetManager::GetSignatureInterface(void)
{
  TALVO_PENDING("CCompoV3NetManager::GetSignatureInterface");
  return NULL;
}

CCompoV3NetManager &CompoV3Net(void)
{
  static CCompoV3NetManager client;
  return client;
}
