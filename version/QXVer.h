/* QXVer.dll: the product version text, exported by ordinal only.
 *   ordinal 1  GetVersionText   -> pointer to the NUL-terminated text
 *   ordinal 2  GetVersionText2  -> the same pointer
 * The text lives in the library's read-only data: valid while the library is
 * loaded, never freed or written by the caller. Callers bind by ordinal:
 *   GetProcAddress(h, MAKEINTRESOURCEA(1)). */
#ifndef QXVER_H
#define QXVER_H

typedef const char *(*QXVerTextProc)(void);

enum { QXVER_ORD_TEXT = 1, QXVER_ORD_TEXT2 = 2 };

#endif
