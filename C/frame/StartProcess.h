/* Starting another program: the one way the program runs a command line. */
#ifndef FRAME_STARTPROCESS_H
#define FRAME_STARTPROCESS_H

#include <windows.h>

/* CreateProcess of `line` (the program and its arguments, copied) in
 * `folder` (null: ours), its window shown with `show`; 1 when it started,
 * 0 (logged with the system's error) otherwise. With `process` the caller
 * receives the process handle, to wait on and close; without it the handle
 * is closed. */
int StartProcess(const char *line, const char *folder, int show = SW_SHOWNORMAL, HANDLE *process = NULL);

#endif
