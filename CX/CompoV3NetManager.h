/* The client of the maker's .NET component: one process-wide object that
 * holds the component's interface while it is created. */
#ifndef CX_COMPOV3NETMANAGER_H
#define CX_COMPOV3NETMANAGER_H

#include "maker/CompoV3/SignatureTablette.h"

class CCompoV3NetManager {
 public:
  /* 1 while the component's interface is held. */
  virtual int IsCreated(void);
  /* Hands a PDF document to the component; 1 when it accepted it. */
  virtual int SendPdfDocument(const char *path, const char *recipients, const char *subject, int number,
                              const char *kind);
  /* The component's tablet-signing interface, null when it is not created
   * (no reference kept: the caller releases what it gets). */
  virtual ISignatureTablette *GetSignatureInterface(void);
  virtual ~CCompoV3NetManager() {}
};

/* The one client of the process. */
CCompoV3NetManager &CompoV3Net(void);

#endif
