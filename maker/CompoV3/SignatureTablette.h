/* The tablet-signing interface of the maker's .NET component, as the
 * program calls it: a COM interface (IID below) whose two methods follow
 * IUnknown's; every text passes as a BSTR and every method answers an
 * HRESULT. The component itself is outside this project. */
#ifndef MAKER_COMPOV3_SIGNATURETABLETTE_H
#define MAKER_COMPOV3_SIGNATURETABLETTE_H

#include <windows.h>
#include <oleauto.h>

/* {E702EED9-CBCE-4C2B-88F0-93BABBE46B68} */
static const IID IID_ISignatureTablette = {0xE702EED9, 0xCBCE, 0x4C2B, {0x88, 0xF0, 0x93, 0xBA, 0xBB, 0xE4, 0x6B, 0x68}};

struct ISignatureTablette : public IUnknown {
  /* The signing server: scheme, address, port, a reserved 0, product. */
  virtual HRESULT STDMETHODCALLTYPE ConfigureServeur(BSTR scheme, BSTR address, long port, long reserved,
                                                     BSTR product) = 0;
  /* A document to sign: the patient's name and first name, a title, the
   * document's path and the mode. */
  virtual HRESULT STDMETHODCALLTYPE EnvoieDocument(BSTR nom, BSTR prenom, BSTR titre, BSTR path, BSTR mode) = 0;
};

#endif
