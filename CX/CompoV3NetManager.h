/* The client of the maker's .NET component (a COM object registered on the
 * workstation): the welcome, insurer-payment follow-up, medical
 * questionnaire and tablet-signing windows, the documents and texts the
 * program hands it, the current patient's changes, and the acts of its
 * radio assistant. One process-wide client (CompoV3Net) and short-lived
 * local ones; every use is guarded by IsCreated.
 *
 * A method of the component that answers a failure HRESULT raises
 * TalvoComError (CX/ComError.h) with the component's interface; the
 * callers catch it, log it and take the call as failed. Narrow texts go as
 * BSTRs, a null text as an empty one. */
#ifndef CX_COMPOV3NETMANAGER_H
#define CX_COMPOV3NETMANAGER_H

#include <windows.h>
#include <oaidl.h>

#include "CX/ActeRadioNet.h"
#include "CX/ComError.h"

/* {45D7D73B-7380-48B3-9BEC-FF8A2D006EA5} */
static const CLSID CLSID_CompoV3Net = {0x45D7D73B, 0x7380, 0x48B3, {0x9B, 0xEC, 0xFF, 0x8A, 0x2D, 0x00, 0x6E, 0xA5}};
/* {8359E9E9-7B9F-4A0E-B965-3213429B06F0} */
static const IID IID_ICompoV3Net = {0x8359E9E9, 0x7B9F, 0x4A0E, {0xB9, 0x65, 0x32, 0x13, 0x42, 0x9B, 0x06, 0xF0}};
/* {DB039816-2595-4CEC-938A-54BBFBE504CC}: the events of the follow-up and
 * questionnaire windows, which the caller's sink receives. */
static const IID IID_ICompoV3NetEvents = {0xDB039816, 0x2595, 0x4CEC, {0x93, 0x8A, 0x54, 0xBB, 0xFB, 0xE5, 0x04, 0xCC}};

/* The component's interface: after the seven standard methods, in this
 * order. */
struct ICompoV3Net : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetActesRadio(BSTR identifiant, SAFEARRAY **actes) = 0;  /* 7 */
  virtual HRESULT STDMETHODCALLTYPE ShowAccountWizard(BSTR text) = 0;                        /* 8 */
  virtual HRESULT STDMETHODCALLTYPE get_SignatureInterface(IDispatch **signature) = 0;       /* 9 */
  virtual HRESULT STDMETHODCALLTYPE ShowOnlineConnection(BSTR text) = 0;                     /* 10 */
  virtual HRESULT STDMETHODCALLTYPE NotifyAgendaStart(BSTR text) = 0;                        /* 11 */
  virtual HRESULT STDMETHODCALLTYPE PassText(BSTR text) = 0;                                 /* 12 */
  virtual HRESULT STDMETHODCALLTYPE SendPdfDocument(BSTR path, BSTR recipients, BSTR title, LONG number,
                                                    BSTR kind) = 0;                          /* 13 */
  virtual HRESULT STDMETHODCALLTYPE RefreshPatient(void) = 0;                                /* 14 */
  virtual HRESULT STDMETHODCALLTYPE ShowWelcome(void) = 0;                                   /* 15 */
  virtual HRESULT STDMETHODCALLTYPE ShowOnlineService(BSTR text) = 0;                        /* 16 */
  virtual HRESULT STDMETHODCALLTYPE ShowSuiviTP(LONG practice, BSTR praticien, BSTR numeroPS,
                                                LONG banque) = 0;                            /* 17 */
  virtual HRESULT STDMETHODCALLTYPE ShowQMedical(LONG value1, LONG value2) = 0;              /* 18 */
  virtual HRESULT STDMETHODCALLTYPE PassTexts(BSTR text1, BSTR text2) = 0;                   /* 19 */
  virtual HRESULT STDMETHODCALLTYPE PassNumber(LONG value) = 0;                              /* 20 */
};

class CCompoV3NetManager {
 public:
  /* Creates the component at once (see Create). */
  CCompoV3NetManager();

  /* COM initialised for the thread, then the component created in process:
   * 1 when created now, 0 when it was already created or creation failed. */
  virtual int Create(void);
  /* Releases the interface once and forgets it. */
  virtual void Release(void);
  /* 1 while the component's interface is held. */
  virtual int IsCreated(void);
  /* The radio assistant's acts for `identifiant`: *actes and *count first
   * null and 0; 1 when the component answered an array (an empty one gives
   * a block of no record), 0 without one. Elements without the radio-act
   * interface are skipped; the records follow one another from the start. */
  virtual int GetActesRadio(const char *identifiant, ActeRadio **actes, int *count);
  /* Frees an array made by GetActesRadio and sets the pointer to null. */
  virtual void FreeActesRadio(ActeRadio **actes);
  /* The tablet-signing interface, null when not created; the reference
   * goes to the caller, the client keeps none. */
  virtual IDispatch *GetSignatureInterface(void);
  /* 1 when the component answers S_OK. */
  virtual int ShowAccountWizard(const char *text);
  virtual void ShowOnlineConnection(const char *text);
  virtual int NotifyAgendaStart(const char *text);
  virtual int PassText(const char *text);
  virtual int ShowWelcome(void);
  /* The follow-up window, with `sink` connected to the component's events
   * while it is shown: 1 on S_OK, 0 when the sink cannot be connected. */
  virtual int ShowSuiviTP(IUnknown *sink, int practice, const char *praticien, const char *numeroPS, int banque);
  virtual int SendPdfDocument(const char *path, const char *recipients, const char *title, int number,
                              const char *kind);
  virtual int RefreshPatient(void);
  virtual void ShowOnlineService(const char *text);
  /* The medical questionnaire, as ShowSuiviTP. */
  virtual int ShowQMedical(IUnknown *sink, int32_t value1, int32_t value2);
  virtual int PassTexts(const char *text1, const char *text2);
  virtual int PassNumber(int32_t value);
  /* Releases the interface when one is held. */
  virtual ~CCompoV3NetManager();

 private:
  void CreateInstance(void);
  ICompoV3Net *net_;
  CCompoV3NetManager(const CCompoV3NetManager &) = delete;
  CCompoV3NetManager &operator=(const CCompoV3NetManager &) = delete;
};

/* The one client of the process, made at its first use. */
CCompoV3NetManager &CompoV3Net(void);

#endif
