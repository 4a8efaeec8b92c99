/* TalvoAx.dll: the small in-process COM server that serves the two ActiveX
 * classes the program checks for at start-up. The set-up registers it in the
 * machine (regsvr32), as an installer does; the program never links it.
 * Its objects answer IUnknown only: the program only needs the classes to be
 * registered with a program identifier and their class objects obtainable. */
#ifndef MAKER_TALVOAX_H
#define MAKER_TALVOAX_H

#include <windows.h>

/* {AFDF7C08-9EC6-4E28-8CD8-AB6CDBAEB6CE} */
static const CLSID CLSID_TalvoAxFirst = {0xAFDF7C08, 0x9EC6, 0x4E28, {0x8C, 0xD8, 0xAB, 0x6C, 0xDB, 0xAE, 0xB6, 0xCE}};
/* {FD475D78-6465-4B51-8CF1-1A0F54B9C524} */
static const CLSID CLSID_TalvoAxSecond = {0xFD475D78, 0x6465, 0x4B51, {0x8C, 0xF1, 0x1A, 0x0F, 0x54, 0xB9, 0xC5, 0x24}};

#define TALVOAX_PROGID_FIRST "TalvoAx.Control1"
#define TALVOAX_PROGID_SECOND "TalvoAx.Control2"

#endif
