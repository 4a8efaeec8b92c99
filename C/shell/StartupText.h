/* Texts of start-up: they must show before the resource library is loaded,
 * or when it is missing, so they come from the program file's own string
 * table first and from the resource library otherwise. The boxes go through
 * the maker's message box, without owner. */
#ifndef FRAME_SHELL_STARTUPTEXT_H
#define FRAME_SHELL_STARTUPTEXT_H

#include <windows.h>

/* String `id` into buf (always terminated). Answers its length, 0 when missing. */
int StartupText(UINT id, char *buf, int size);
/* A box with string `textId` titled with string `titleId`; the button code. */
int StartupMessage(UINT textId, UINT titleId, UINT flags);
int StartupMessageText(const char *text, const char *title, UINT flags);

#endif
