/* Small file-system and shell functions shared by many windows: folder
 * tests, final paths, free disk space, byte-size texts, opening a document or
 * a web address, the folder picker and the screen's resolution. */
#ifndef FRAME_FILESYSTEM_H
#define FRAME_FILESYSTEM_H

#include <windows.h>
#include <stdint.h>

/* 1 when `path` is an existing folder; for a path that does not exist, 1
 * only when its drive is not ready (a removable drive without medium). */
int DirectoryExists(const char *path);
/* The same rule on a GetFileAttributes answer and the error that followed it. */
int DirectoryExistsFromAttributes(DWORD attributes, DWORD lastError);

/* The final path of an existing file (folder 0) or folder (folder 1): the
 * path the system reaches once links, junctions and mapped drives are
 * resolved, without the "\\?\" prefix ("\\?\UNC\server\share\..." becomes
 * "\\server\share\..."). Answers 1 and the path in out (size bytes); 0 when
 * the path cannot be opened, is not of the kind asked for, or its final
 * path cannot be had or does not fit. */
int FinalPathName(const char *path, int folder, char *out, DWORD size);

/* CreateDirectory with default security; its result. */
int CreateFolder(const char *path);
/* Creates `path` (a trailing backslash allowed) with every missing parent
 * folder; 1 when the folder exists afterwards, else 0 with the system's
 * error of the folder that could not be made as the last error. */
int CreateFolderTree(const char *path);

/* Free bytes available to the user on the volume of `folder` into *freeBytes.
 * Answers 1; 0 (and 0 bytes) on failure, which callers treat as no room. */
int GetDiskFreeBytes(const char *folder, uint64_t *freeBytes);

/* Sets control `item` of `dialog` to the system's short byte-size text of
 * `size` (a number with one decimal and a unit, at most 32 characters). */
void SetByteSizeText(HWND dialog, int item, uint64_t size);

/* 1 when `fileName` exists in the Windows system folder. */
int SystemFileExists(const char *fileName);

/* Opens a document or web address through the shell with `show`; when the
 * shell cannot, starts the registered web browser with it. Answers a value
 * above 32 when opened or started, else the shell's error. */
INT_PTR OpenDocumentOrUrl(const char *target, int show);

/* The browser's program from an "http\shell\open\command" text: the part
 * between the first pair of double quotes, or the text up to its first
 * double quote (trailing blanks removed) when it does not begin with one.
 * Answers 1 and the program in out (size bytes), 0 when none. */
int BrowserProgramFromCommand(const char *command, char *out, int size);

/* The command line "<"program"> <"address">" into out (size bytes); double
 * quotes inside the address are written %22 so that it stays one argument.
 * Answers 0 when it does not fit. */
int BuildBrowserCommandLine(const char *program, const char *address, char *out, int size);

/* The system folder picker (file-system folders only, with an edit box and a
 * status text). Answers 1 and the chosen folder in path (260 characters),
 * 0 when none was chosen. */
int BrowseForFolder(HWND owner, const char *title, char *path);

/* Horizontal pixels per logical inch of the screen. */
int GetScreenDpiX(void);

#endif
