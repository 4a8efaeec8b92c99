/* xqdlg32.dll: the maker's dialog library (stand-in), loaded at run time.
 *   ordinal 2000  Xqdlg_InterfaceVersion() -> the library's interface version
 * The program checks the version at start-up (at least 14080). */
#ifndef MAKER_XQDLG32_H
#define MAKER_XQDLG32_H

enum { XQDLG_ORD_INTERFACE_VERSION = 2000, XQDLG_INTERFACE_VERSION = 14080 };
typedef int(__stdcall *XqdlgInterfaceVersionProc)(void);

#endif
