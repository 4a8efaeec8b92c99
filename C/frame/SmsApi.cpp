/* The SMS module's forwarders. */
#include "C/frame/SmsApi.h"

#include "C/frame/OptionalModules.h"

namespace {

template <typename R, typename... A>
R Sms(int ordinal, A... args)
{
  return ForwardModuleEntry<R>(MODULE_SMS, ordinal, args...);
}

}  // namespace

int IsSmsApiAvailable(void) { return OptionalModulePresence(MODULE_SMS); }
int SmsIsActifCabinet(int practice) { return Sms<int32_t>(21, (int32_t)practice); }
void SmsSetActifCabinet(int practice, int on) { Sms<void>(22, (int32_t)practice, (int32_t)on); }
void SmsConfigCabinet(HWND window, int practice) { Sms<void>(23, window, (int32_t)practice); }
int SmsApi24(HWND window, int32_t patient, void *appointments, const void *clientRecord)
{
  return Sms<uint8_t>(24, window, patient, appointments, clientRecord);
}
void SmsApi25(HWND window, int practice, int32_t patient, const void *record, int32_t date, int32_t time,
              int32_t minusOne, int32_t zero)
{
  Sms<void>(25, window, (int32_t)practice, patient, record, date, time, minusOne, zero);
}
int SmsApi26(HWND window, int station, int32_t patient, int value)
{
  return Sms<int32_t>(26, window, (int32_t)station, patient, (int32_t)value);
}
int SmsApi27(HWND mainWnd, int value, int station, int32_t patient, const void *clientRecord)
{
  return Sms<int32_t>(27, mainWnd, (int32_t)value, (int32_t)station, patient, clientRecord);
}
int SmsApi28(HWND mainWnd, int practice, int r1, int r2, int r3, int r4)
{
  return Sms<int32_t>(28, mainWnd, (int32_t)practice, (int32_t)r1, (int32_t)r2, (int32_t)r3, (int32_t)r4);
}
void SmsApi29(void *dayBuffer, HWND mainWnd, int practice, int32_t patient, int32_t zero, int32_t day,
              int32_t time, int32_t chair)
{
  Sms<void>(29, dayBuffer, mainWnd, (int32_t)practice, patient, zero, day, time, chair);
}
int SmsApi30(char *out) { return Sms<int32_t>(30, out); }
int SmsApi34(int practice) { return Sms<int32_t>(34, (int32_t)practice); }
int SmsApi38(HWND window, const void *appointment, int flag)
{
  return Sms<int32_t>(38, window, appointment, (int32_t)flag);
}
int SmsApi39(HWND mainWnd, int32_t patient, int flag) { return Sms<int32_t>(39, mainWnd, patient, (int32_t)flag); }
int SmsApi40(HWND window, const char *what, int32_t patient, const void *clientRecord)
{
  return Sms<int32_t>(40, window, what, patient, clientRecord);
}
int SmsApi42(HWND mainWnd) { return Sms<int32_t>(42, mainWnd); }
void SmsApi44(void) { CallImpEntry<void>(OptionalModuleEntryIfBound(MODULE_SMS, 44)); }
void SmsApi46(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5, INT_PTR a6, INT_PTR a7, INT_PTR a8,
              INT_PTR a9)
{
  Sms<void>(46, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}
int SmsApi47(HWND mainWnd, const void *appointment, void *work, int32_t one)
{
  return Sms<int32_t>(47, mainWnd, appointment, work, one);
}
void SmsApi49(int enable) { Sms<void>(49, (int32_t)enable); }
void TermSmsApi(void) {}
