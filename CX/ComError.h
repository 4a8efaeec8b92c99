/* The COM error of the program's component clients: a method of a
 * component that answers a failure HRESULT raises one, with the code and the
 * interface; each caller catches it, logs it and takes the call as failed. */
#ifndef CX_COMERROR_H
#define CX_COMERROR_H

#include <windows.h>

class TalvoComError {
 public:
  TalvoComError(HRESULT hr, const IID &iid) : hr_(hr), iid_(iid) {}
  HRESULT Error() const { return hr_; }
  const IID &Interface() const { return iid_; }

 private:
  HRESULT hr_;
  IID iid_;
};

/* A failure raises TalvoComError(hr, iid); S_OK answers 1, any other
 * success code 0. */
int ComAnswer(HRESULT hr, const IID &iid);

/* Logs "<where> : COM error 0x<code> on <interface>" at error level. */
void LogComError(const char *where, const TalvoComError &error);

#endif
