/* The installation's account code with the online services, as the .NET
 * component is given it, and the side job that tells the component of a
 * new agenda's first start of the day. */
#include "C/shell/MainServices.h"

#include <string.h>

#include "C/frame/Clock.h"
#include "C/frame/Profile.h"
#include "CX/CompoV3NetManager.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/VIZOVA32/VIZOVA32.h"

int GetCodeClient(char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  const uint8_t *settings = Vizova_SettingsBlock();
  if (settings[VIZOVA_SETTINGS_ACCOUNT_MARK] != 'O') return 0;
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
  memcpy(code, settings + VIZOVA_SETTINGS_CUSTOMER_CODE, VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
  code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE] = 0;
  Qctrl_Trim(code);
  if (!code[0] || (int)strlen(code) >= size) return 0;
  strcpy(out, code);
  return 1;
}

void CALLBACK NewAgendaTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
  KillTimer(hwnd, id);
  SYSTEMTIME now;
  ClockLocalTime(&now);
  char today[9] = "20000101";
  Qxtype_DateTexteAAAAMMJJ(now.wYear, now.wMonth, now.wDay, today);
  WriteProfileSetting("NEWAGENDA", "DernierLancement", today);
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
  CCompoV3NetManager &net = CompoV3Net();
  if (net.IsCreated() && GetCodeClient(code, sizeof code)) net.NotifyAgendaStart(code);
}
