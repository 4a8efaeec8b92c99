/* Starting another program. */
#include "C/frame/StartProcess.h"

#include "C/frame/Log.h"

#include <string.h>
#include <vector>

int StartProcess(const char *line, const char *folder, int show, HANDLE *process)
{
  if (process) *process = NULL;
  if (!line || !line[0]) return 0;
  std::vector<char> buffer(line, line + strlen(line) + 1);   /* CreateProcessA may write into it */
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = (WORD)show;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(NULL, buffer.data(), NULL, NULL, FALSE, 0, NULL, folder, &si, &pi)) {
    LOG(WARNING) << "StartProcess : \"" << line << "\" did not start, error " << GetLastError();
    return 0;
  }
  CloseHandle(pi.hThread);
  if (process) *process = pi.hProcess;
  else CloseHandle(pi.hProcess);
  return 1;
}
