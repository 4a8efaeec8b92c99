/* The printers of the image print-outs: the layouts' printers named in the
 * profile, with the driver settings stored beside them, the default
 * printer, and the seam the tests put on the printer's device context. */
#include "C/imaging/store/RadioPrint.h"

#include "C/frame/Langue.h"
#include "C/frame/Profile.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <commdlg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Opens printer device contexts and keeps each layout's driver settings in the profile as
// hexadecimal text under numbered keys. A layout getter splits the stored "device, port" text and
// passes it to CreatePrinterDC, which tries the section's saved DEVMODE, then the plain device,
// then the default printer. EditPrinterDevMode writes settings through SavePrinterDevMode and
// LoadPrinterDevMode reads them back, so the two must agree on key numbering and chunk size. Thin
// wrappers over the system calls fill the table g_seam, which SetPrinterDcSeam can override member
// by member.
int SystemDeviceCaps(HDC dc, int index) { return GetDeviceCaps(dc, index); }
int SystemEscape(HDC dc, int escape, int inSize, const void *in, void *out) { return Escape(dc, escape, inSize, (LPCSTR)in, out); }
int SystemSetAbortProc(HDC dc, ABORTPROC proc) { return SetAbortProc(dc, proc); }
int SystemStartDoc(HDC dc, const DOCINFOA *doc) { return StartDocA(dc, doc); }
int SystemStartPage(HDC dc) { return StartPage(dc); }
int SystemEndPage(HDC dc) { return EndPage(dc); }
int SystemEndDoc(HDC dc) { return EndDoc(dc); }

HDC SystemDefaultPrinter(void)
{
  // Return-default mode requires both input handles to be null, hence the zeroed structure; no
  // dialog appears. The caller owns the returned context, while the two blocks that come with it
  // are freed here.
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgA(&pd)) return NULL;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  return pd.hDC;
}

// Filled by position, so the order must follow the members of PrinterDcSeam.
const PrinterDcSeam kSystem = {SystemDeviceCaps, SystemEscape, SystemSetAbortProc, SystemStartDoc,
                               SystemStartPage,  SystemEndPage, SystemEndDoc,      SystemDefaultPrinter};
PrinterDcSeam g_seam = kSystem;

const int kDevModeChunk = 40;

void DevModeKey(int n, char *key) { snprintf(key, 16, "32ImpConfig%2.2d", n); }

/* Key "Imprimante" of a layout section: device name before the first comma, the rest after it. */
HDC LayoutPrinterDC(const char *section, int printProfile)
{
  char value[512] = "";
  int found = printProfile ? Zeruda_ReadProfile(section, "Imprimante", NULL, value, sizeof value, ZERUDA_PROFILE_PRINT)
                           : ReadProfileString(section, "Imprimante", value, sizeof value);
  if (!found || !value[0]) return NULL;
  // "Laser A, LPT1:" gives device "Laser A" and rest " LPT1:". Without a comma the rest stays
  // empty, and CreatePrinterDC then passes over the stored settings.
  char *comma = strchr(value, ',');
  const char *rest = "";
  if (comma) {
    *comma = 0;
    rest = comma + 1;
  }
  return CreatePrinterDC(section, value, rest);
}

}  // namespace

bool DevModeHoldsTogether(const void *block, int size)
{
  const DEVMODEA *mode = (const DEVMODEA *)block;
  // dmSize and dmDriverExtra both lie before dmFields, so a shorter block could not even be asked
  // for its sizes. With 156 and 1000 in them, size must be at least 1156.
  if (!mode || size < (int)offsetof(DEVMODEA, dmFields)) return false;
  return (long)mode->dmSize + (long)mode->dmDriverExtra <= (long)size;
}

void SetPrinterDcSeam(const PrinterDcSeam *seam)
{
  // Starting again from the system table drops the overrides of an earlier seam. The pointers are
  // copied, so the caller's structure need not outlive the call.
  g_seam = kSystem;
  if (!seam) return;
  if (seam->deviceCaps) g_seam.deviceCaps = seam->deviceCaps;
  if (seam->escape) g_seam.escape = seam->escape;
  if (seam->setAbortProc) g_seam.setAbortProc = seam->setAbortProc;
  if (seam->startDoc) g_seam.startDoc = seam->startDoc;
  if (seam->startPage) g_seam.startPage = seam->startPage;
  if (seam->endPage) g_seam.endPage = seam->endPage;
  if (seam->endDoc) g_seam.endDoc = seam->endDoc;
  if (seam->defaultPrinter) g_seam.defaultPrinter = seam->defaultPrinter;
}

const PrinterDcSeam &PrinterDc(void) { return g_seam; }

HDC GetDefaultPrinterDC(void) { return g_seam.defaultPrinter(); }

HDC GetRadioPrinterDC(void) { return LayoutPrinterDC("RVG", 0); }
HDC GetVideoPrinterDC(void) { return LayoutPrinterDC("STV", 0); }
HDC GetScanPrinterDC(void) { return LayoutPrinterDC("ScanImp", 1); }

HDC CreatePrinterDC(const char *section, const char *device, const char *rest)
{
  char port[512] = "";
  if (rest) lstrcpynA(port, rest, sizeof port);
  Qctrl_Trim(port);
  // The port is not handed to CreateDC; it only decides whether the stored settings are tried.
  if (port[0]) {
    int size = 0;
    HGLOBAL stored = LoadPrinterDevMode(section, &size);
    DEVMODEA *mode = stored ? (DEVMODEA *)GlobalLock(stored) : NULL;
    if (mode) {
      // One byte longer than the field, so a name filling all of it still ends in a zero.
      char name[CCHDEVICENAME + 1] = "";
      memcpy(name, mode->dmDeviceName, CCHDEVICENAME);
      Qctrl_Trim(name);
      HDC dc = NULL;
      bool same = DevModeHoldsTogether(mode, size) && strcmp(name, device) == 0;
      if (same) dc = CreateDCA(NULL, device, NULL, mode);
      GlobalUnlock(stored);
      GlobalFree(stored);
      // A matching DEVMODE settles the answer, even when the context is null; the fallbacks below
      // are for an empty port or for settings that are missing, unsound or of another device.
      if (same) return dc;
    } else if (stored) {
      GlobalFree(stored);
    }
  }
  HDC dc = CreateDCA(IsWindowsNT() ? "winspool" : NULL, device, NULL, NULL);
  return dc ? dc : GetDefaultPrinterDC();
}

void ClearPrinterDevMode(const char *section)
{
  // Each key is read only to learn whether it exists. The first absent one ends the run, so keys
  // beyond a gap stay in the profile.
  for (int n = 0; n < 50; n++) {
    char key[16], value[8];
    DevModeKey(n, key);
    if (!ReadProfileString(section, key, value, sizeof value)) break;
    WriteProfileSetting(section, key, NULL);
  }
}

HGLOBAL LoadPrinterDevMode(const char *section, int *size)
{
  if (size) *size = 0;
  char key[16], value[128];
  DevModeKey(0, key);
  if (!ReadProfileString(section, key, value, sizeof value)) {
    ClearPrinterDevMode(section);
    return NULL;
  }
  int bytes = ProfileTextToInt(value);
  if (bytes <= 0 || bytes > 65536) return NULL;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)bytes);
  uint8_t *data = block ? (uint8_t *)GlobalLock(block) : NULL;
  if (!data) {
    if (block) GlobalFree(block);
    return NULL;
  }
  // Rounded up: 156 bytes need (156 + 39) / 40 = 4 keys, numbered from 1 because key 0 holds the
  // size.
  int keys = (bytes + kDevModeChunk - 1) / kDevModeChunk;
  bool sound = true;
  for (int n = 1; n <= keys && sound; n++) {
    DevModeKey(n, key);
    if (!ReadProfileString(section, key, value, sizeof value)) continue;   /* a missing key leaves zeros */
    int digits = (int)strlen(value);
    int at = (n - 1) * kDevModeChunk;
    // In a 45-byte block key 2 starts at byte 40, so 12 digits would reach byte 46 and the whole
    // block is refused.
    if (digits > 2 * kDevModeChunk || at + digits / 2 > bytes) {
      sound = false;
      break;
    }
    for (int i = 0; i + 1 < digits; i += 2) {
      unsigned byte = 0;
      if (sscanf(value + i, "%2x", &byte) != 1) byte = 0;
      data[at + i / 2] = (uint8_t)byte;
    }
  }
  GlobalUnlock(block);
  if (!sound) {
    GlobalFree(block);
    return NULL;
  }
  if (size) *size = bytes;
  return block;
}

void SavePrinterDevMode(HGLOBAL block, int size, const char *section)
{
  const uint8_t *data = block && size > 0 ? (const uint8_t *)GlobalLock(block) : NULL;
  if (!data) return;
  char key[16], value[2 * kDevModeChunk + 1];
  DevModeKey(0, key);
  snprintf(value, sizeof value, "%d", size);
  WriteProfileSetting(section, key, value);
  int used = size;
  while (used > 0 && data[used - 1] == 0) used--;   /* trailing zeros are not stored */
  // With 45 used bytes, key 1 gets 80 digits and key 2 gets 10. A block of zeros writes only key
  // 0.
  for (int at = 0, n = 1; at < used; at += kDevModeChunk, n++) {
    int count = used - at < kDevModeChunk ? used - at : kDevModeChunk;
    for (int i = 0; i < count; i++) snprintf(value + 2 * i, 3, "%2.2x", data[at + i]);
    DevModeKey(n, key);
    WriteProfileSetting(section, key, value);
  }
  GlobalUnlock(block);
}

int EditPrinterDevMode(HWND window, const char *section, const char *device)
{
  int size = 0;
  HGLOBAL stored = LoadPrinterDevMode(section, &size);
  if (stored && size == 0) {
    GlobalFree(stored);
    stored = NULL;
  }
  char name[CCHDEVICENAME + 1] = "";
  lstrcpynA(name, device ? device : "", sizeof name);
  // With no buffers and mode 0 the driver answers the byte size of its DEVMODE, private part
  // included.
  LONG n = DocumentPropertiesA(NULL, NULL, name, NULL, NULL, 0);
  if (n <= 0) {
    if (stored) GlobalFree(stored);
    return 0;
  }
  bool reuse = false;
  if (stored && size == n) {
    const DEVMODEA *mode = (const DEVMODEA *)GlobalLock(stored);
    char storedName[CCHDEVICENAME + 1] = "";
    if (mode) memcpy(storedName, mode->dmDeviceName, CCHDEVICENAME);
    Qctrl_Trim(storedName);
    reuse = mode && DevModeHoldsTogether(mode, size) && strcmp(storedName, name) == 0;
    GlobalUnlock(stored);
  }
  if (!reuse) {
    if (stored) GlobalFree(stored);
    // Settings of another device or size are deleted before the dialog opens, so cancelling does
    // not bring them back.
    ClearPrinterDevMode(section);
    stored = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)n);
    if (!stored) return 0;
  }
  DEVMODEA *mode = (DEVMODEA *)GlobalLock(stored);
  int ok = 0;
  if (mode && DocumentPropertiesA(window, NULL, name, mode, mode, DM_IN_PROMPT | DM_OUT_BUFFER | DM_IN_BUFFER) == IDOK) {
    // The size is asked again after the dialog, but a larger answer is not used: the block holds
    // only n bytes.
    LONG now = DocumentPropertiesA(NULL, NULL, name, NULL, NULL, 0);
    GlobalUnlock(stored);
    SavePrinterDevMode(stored, now > 0 && now <= n ? (int)now : (int)n, section);
    ok = 1;
  } else if (mode) {
    GlobalUnlock(stored);
  }
  GlobalFree(stored);
  return ok;
}

void FillPrinterList(HWND list)
{
  char cls[16] = "";
  GetClassNameA(list, cls, sizeof cls);
  bool combo = lstrcmpiA(cls, "ComboBox") == 0;
  SendMessageA(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  char names[1024] = "";
  // A null key asks for all the key names, each ending in a zero, with an empty name after the
  // last.
  GetProfileStringA("devices", NULL, "", names, sizeof names);
  for (const char *name = names; *name; name += strlen(name) + 1) {
    if (strlen(name) > 984) break;
    char value[256] = "";
    GetProfileStringA("devices", name, "", value, sizeof value);
    // "winspool,Ne00:,LPT1:" adds two entries, one for each port, in the form LayoutPrinterDC
    // splits. A value without a comma adds none.
    char *comma = strchr(value, ',');   /* the driver, then the ports */
    while (comma) {
      char *port = comma + 1;
      comma = strchr(port, ',');
      if (comma) *comma = 0;
      char entry[1024 + 256];
      snprintf(entry, sizeof entry, "%s, %s", name, port);
      SendMessageA(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)entry);
    }
  }
}
