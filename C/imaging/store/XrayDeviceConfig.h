/* The workstation's X-ray device configuration: the record XrayDeviceConfig
 * with its run-time companions (one process-wide block), its loading and
 * saving (device settings file section "[Radios]", profile Radios/DigiPan
 * and Radios/Module), the two filter switches, the presence checks of the
 * device software, the legacy System.ini entries of the RVG PC card, and
 * dialog 143. The Windows and system folders and the restart of question
 * 242 go through one seam (SetXrayPlatform), so that tests never touch the
 * machine's System.ini nor restart anything.
 *
 * Sensor models 1..17 and DigiPan types as the device settings file holds
 * them; loading turns a model or type whose software is gone, or that the
 * configuration no longer offers, into 0. */
#ifndef IMAGING_STORE_XRAYDEVICECONFIG_H
#define IMAGING_STORE_XRAYDEVICECONFIG_H

#include <windows.h>
#include <stdint.h>
#include <string>

enum { XRAY_PATH = 260 };

struct XrayDeviceConfig {
  int16_t sensorModel;    /* RVGMODEL: 0 none, 1..17 */
  int16_t captureCard;    /* CARD: 0 none, 1..4 */
  int16_t hertz;          /* HERTZ: 50 or 60 */
  int16_t interlace;      /* INTERLACE */
  int16_t parallelPort;   /* PARALLEL: 1 or 2 */
  int16_t videoPrinter;   /* VIDEOPRINTER: 0 none, 1 LPT1, 2 LPT2, 3 RVG */
  int16_t irq;            /* IRQ */
  int16_t ioBase;         /* IO (hexadecimal text): 0x300..0x3FF */
  char path3D[XRAY_PATH]; /* 3DPATH, ending with "\" */
  int16_t ioRvgPc;        /* IORVGPC (hexadecimal text): 0x278..0x3FF */
  int32_t rvgPc;          /* RVGPC: the driver is in use (models 5..17) */
  int32_t cable;          /* NOCABLECCX stored inverted */
  int32_t module;         /* Radios/Module: the driver switched off */
  int32_t digiPanType;    /* Radios/DigiPan: the extra-oral bridge */
  int32_t filterIntra;    /* the intraoral filter switch */
  int32_t filterPano;     /* the panoramic filter switch */
  /* run-time companions */
  int32_t cardSensor;     /* a card sensor of models 1..3 is in use */
  int32_t parallelSensor; /* model 4 is in use */
  uint16_t paramWord;     /* handed to the driver's parameter entry */
  int16_t acquisitionMode;/* 1; 2 for capture card 3; 3 for model 5 */
};

/* The process-wide configuration. */
XrayDeviceConfig *GetXrayDeviceConfig(void);
/* Tests: the defaults of a start (no sensor, 50 Hz, port 1, IO 0x300, ...). */
void ResetXrayDeviceConfig(void);

/* Reads the device settings file and the profile, validates, loads the
 * sensor driver and the filter switches; answers the DigiPan type (0 none
 * or on failure). */
int LoadXrayDeviceConfig(void);
/* Writes everything back (the device settings file anew, section "Radios"
 * first, keys in their fixed order); 1. */
int SaveXrayDeviceConfig(void);

/* 1 when the device settings file is usable: created empty when missing
 * and `create` is set (else 0), at least 9 bytes, "[Radios]" CR LF put in
 * front of a content that does not begin with it. */
int EnsureRadiosHeader(const char *path, int create);
/* DMABUFFERSIZE of [386Enh] raised to 192, and the line "device=" + the
 * program folder's VRVGPC.386 inserted after [386Enh], through a complete
 * copy that replaces System.ini only once written; 1 when something was
 * written. */
int InstallRvgPcSystemIni(void);

void SaveRadioFilters(void);

/* Presence of the device software. */
bool IsSidexisInstalled(void);
bool IsDxisInstalled(void);
bool PanoDriverExists(void);     /* ETRIX32.dll in the system folder */
bool Pano3DDriverExists(void);   /* VazOv3E.dll in the system folder */
HMODULE LoadPano3DDriver(void);
/* The DigiPan type kept when its software is present, else 0. */
int CheckPanoBridgePresence(int type);
/* The leading hexadecimal digit of the combo's selected text; 0 when none. */
int GetComboLeadDigit(HWND dialog, int id);
/* s with a backslash at its end; "" stays "". */
std::string WithBackslash(std::string s);

/* The seam of the machine: the Windows folder (System.ini, KMR730.INI),
 * the system folder (ETRIX32.dll, VazOv3E.dll), and the restart that
 * question 242 asks for. Null texts or function: the machine's own. */
struct XrayPlatform {
  const char *windowsDir;   /* ending with "\" */
  const char *systemDir;
  int (*restart)(void);
};
void SetXrayPlatform(const XrayPlatform *platform);
/* The folders through the seam, ending with "\". */
const char *XrayWindowsDir(void);
const char *XraySystemDir(void);

/* Dialog 143 (the Part's ids). */
INT_PTR CALLBACK XrayConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
