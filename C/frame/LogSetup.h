/* Log set-up: one text log through easylogging++, configured once as the first
 * step of WinMain, before any line is written. */
#ifndef FRAME_LOGSETUP_H
#define FRAME_LOGSETUP_H

#include <stddef.h>

/* Size limit of the log file, handed to the library (which rolls the file out). */
#define TALVO_LOG_MAX_SIZE "20971520"

/* Configures every registered logger for `programName` ("Talvo.exe").
 * `secondName` is accepted for the callers' sake and has no effect. */
void SetupLogging(const char *programName, const char *secondName);
void ConfigureLogging(const char *programName);

/* The log file path: `commonAppData` (the common application-data folder, no
 * trailing backslash needed) + "\Talvo Software\TalvoV3\Log\TalvoLog.log";
 * null or empty gives the fixed fallback path. Answers 1, 0 when out is too small. */
int LogFilePathFor(const char *commonAppData, char *out, size_t outSize);

/* The path ConfigureLogging uses: LogFilePathFor of the shell's folder. */
int LogFilePath(char *out, size_t outSize);

#endif
