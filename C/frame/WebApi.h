/* Forwarders to the optional web-link module "qxebdent.dll"
 * (OptionalModules.h): each fills the table on first use and answers 0 when
 * the module or its entry is missing. The number in a name is the entry's
 * ordinal. */
#ifndef FRAME_WEBAPI_H
#define FRAME_WEBAPI_H

#include <windows.h>
#include <stdint.h>

/* Entry 20, kept once nonzero: the module is there and ready. */
int IsWebApiAvailable(void);
/* 21: nonzero when the web link is on for the practice. */
int WebIsActifCabinet(int practice);
/* 23: command 1633. */
int WebApi23(HWND mainWnd, int practice);
/* 24: nonzero when it built, into `address` (1024 bytes), the address the
 * caller then opens. */
int WebApi24(int practice, char *address, int mode);
/* 30: command 1634. */
int WebApi30(HWND mainWnd, int practice);
/* 32: command 1235, and a patient save that changed a relevant field. */
int WebApi32(HWND mainWnd, int32_t patient, int mode);
/* The shut-down's call of the family; it does nothing. */
void TermWebApi(void);

#endif
