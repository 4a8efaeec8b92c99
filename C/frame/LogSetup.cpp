/* Log set-up: file only, one format for the ordinary levels and a longer one
 * (thread, function, location) for debug and fatal, size limit set. */
#include "C/frame/LogSetup.h"

#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Log.h"

static const char kLogTail[] = "\\Talvo Software\\TalvoV3\\Log\\TalvoLog.log";
static const char kFixedLogPath[] = "C:\\ProgramData\\Talvo Software\\TalvoV3\\Log\\TalvoLog_fixed_path.log";

int LogFilePathFor(const char *commonAppData, char *out, size_t outSize)
{
  if (!out || outSize == 0) return 0;
  int n;
  if (!commonAppData || !commonAppData[0]) {
    n = snprintf(out, outSize, "%s", kFixedLogPath);
  } else {
    size_t len = strlen(commonAppData);
    /* A folder given with its trailing backslash must not double it. */
    if (commonAppData[len - 1] == '\\') len--;
    n = snprintf(out, outSize, "%.*s%s", (int)len, commonAppData, kLogTail);
  }
  if (n < 0 || (size_t)n >= outSize) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int LogFilePath(char *out, size_t outSize)
{
  char folder[MAX_PATH] = "";
  if (SHGetFolderPathA(NULL, CSIDL_COMMON_APPDATA, NULL, SHGFP_TYPE_CURRENT, folder) != S_OK)
    folder[0] = 0;
  return LogFilePathFor(folder, out, outSize);
}

void ConfigureLogging(const char *programName)
{
  const std::string name = programName ? programName : "";
  char path[MAX_PATH * 2];
  if (!LogFilePath(path, sizeof path)) LogFilePathFor(NULL, path, sizeof path);

  el::Configurations conf;
  conf.setToDefault();
  conf.setGlobally(el::ConfigurationType::Filename, path);
  conf.setGlobally(el::ConfigurationType::Format, "%level %datetime " + name + " : %msg");
  conf.setGlobally(el::ConfigurationType::ToFile, "true");
  conf.setGlobally(el::ConfigurationType::ToStandardOutput, "false");
  conf.setGlobally(el::ConfigurationType::PerformanceTracking, "false");
  conf.setGlobally(el::ConfigurationType::MaxLogFileSize, TALVO_LOG_MAX_SIZE);
  /* The message itself ends the long format too: the library knows no "%log"
   * specifier and would print those two levels without their message. */
  const std::string longFormat = "%level [%thread] %datetime " + name + " %func %loc : %msg";
  conf.set(el::Level::Debug, el::ConfigurationType::Format, longFormat);
  conf.set(el::Level::Fatal, el::ConfigurationType::Format, longFormat);

  /* The size limit is only enforced by the library with this flag on. */
  el::Loggers::addFlag(el::LoggingFlag::StrictLogFileSizeCheck);
  /* Make sure the default logger exists before reconfiguring all of them. */
  el::Loggers::getLogger("default");
  el::Loggers::reconfigureAllLoggers(conf);
}

void SetupLogging(const char *programName, const char *secondName)
{
  (void)secondName;
  ConfigureLogging(programName);
}
