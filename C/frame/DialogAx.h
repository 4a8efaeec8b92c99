/* The ActiveX-hosting dialog box of ModalAxDialog (DialogAx.cpp): template
 * controls whose class is a bracketed class id become ActiveX controls,
 * initialised from the template's data of resource type 240. */
#ifndef FRAME_DIALOGAX_H
#define FRAME_DIALOGAX_H

#include <windows.h>

#include <vector>

/* Runs template `templ` of `lib` modally as DialogBoxParam does, its ActiveX
 * controls hosted. OLE must be initialised on the thread. */
INT_PTR AxDialogBox(HINSTANCE lib, UINT templ, HWND parent, DLGPROC proc, LPARAM param);

/* The copy of an extended dialog template with its bracketed-class controls
 * turned into host windows. Answers how many were turned (the copy is made
 * only then), 0 when none or the template is not an extended one, -1 when
 * it is damaged. */
int AxTemplateCopy(const void *templ, size_t size, std::vector<BYTE> *out);

/* Registers the host window class "TalvoAxHost" for the module; 1 when it is there. */
int AxRegisterHostClass(HINSTANCE module);

#endif
