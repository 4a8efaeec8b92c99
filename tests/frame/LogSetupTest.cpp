#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <regex>
#include <string>

#include "C/frame/Log.h"
#include "C/frame/LogSetup.h"
#include "tests/support/TestSupport.h"

TEST(LogFilePathFor, WithAndWithoutTheSystemFolder)
{
  char out[MAX_PATH];
  ASSERT_EQ(1, LogFilePathFor("C:\\ProgramData", out, sizeof out));
  EXPECT_STREQ("C:\\ProgramData\\Talvo Software\\TalvoV3\\Log\\TalvoLog.log", out);
  ASSERT_EQ(1, LogFilePathFor("D:\\Common\\", out, sizeof out));
  EXPECT_STREQ("D:\\Common\\Talvo Software\\TalvoV3\\Log\\TalvoLog.log", out);
  ASSERT_EQ(1, LogFilePathFor(NULL, out, sizeof out));
  EXPECT_STREQ("C:\\ProgramData\\Talvo Software\\TalvoV3\\Log\\TalvoLog_fixed_path.log", out);
  ASSERT_EQ(1, LogFilePathFor("", out, sizeof out));
  EXPECT_STREQ("C:\\ProgramData\\Talvo Software\\TalvoV3\\Log\\TalvoLog_fixed_path.log", out);
  char tiny[8];
  EXPECT_EQ(0, LogFilePathFor("C:\\ProgramData", tiny, sizeof tiny));
}

TEST(LogFilePath, UsesTheCommonApplicationDataFolder)
{
  char folder[MAX_PATH];
  ASSERT_EQ(S_OK, SHGetFolderPathA(NULL, CSIDL_COMMON_APPDATA, NULL, SHGFP_TYPE_CURRENT, folder));
  char expected[MAX_PATH], got[MAX_PATH];
  LogFilePathFor(folder, expected, sizeof expected);
  ASSERT_EQ(1, LogFilePath(got, sizeof got));
  EXPECT_STREQ(expected, got);
}

static std::string LinesWith(const std::string &text, const std::string &marker)
{
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (line.find(marker) != std::string::npos) out += line + "\n";
    pos = end + 1;
  }
  return out;
}

TEST(SetupLogging, WritesBothLineFormatsToTheFile)
{
  char path[MAX_PATH];
  ASSERT_EQ(1, LogFilePath(path, sizeof path));
  SetupLogging("Talvo.exe", NULL);

  char marker[64];
  snprintf(marker, sizeof marker, "LogTest-%lu-%lu", GetCurrentProcessId(), GetTickCount());
  LOG(INFO) << "LogTest : info " << marker;
  LOG(WARNING) << "LogTest : warning " << marker;
  LOG(ERROR) << "LogTest : error " << marker;
  LOG(DEBUG) << "LogTest : debug " << marker;
  el::Loggers::flushAll();

  std::string lines = LinesWith(ReadWholeFile(path), marker);
  const std::string dt = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]{3}";
  const std::regex info("INFO " + dt + " Talvo\\.exe : LogTest : info " + marker + "\r?\n");
  const std::regex warning("WARNING " + dt + " Talvo\\.exe : LogTest : warning " + marker + "\r?\n");
  const std::regex error("ERROR " + dt + " Talvo\\.exe : LogTest : error " + marker + "\r?\n");
  const std::regex debug("DEBUG \\[[0-9a-fx]+\\] " + dt + " Talvo\\.exe .+ \\S+LogSetupTest\\.cpp:[0-9]+ : "
                         "LogTest : debug " + marker + "\r?\n");
  EXPECT_TRUE(std::regex_search(lines, info)) << lines;
  EXPECT_TRUE(std::regex_search(lines, warning)) << lines;
  EXPECT_TRUE(std::regex_search(lines, error)) << lines;
  EXPECT_TRUE(std::regex_search(lines, debug)) << lines;
}

TEST(SetupLogging, SizeLimitAndFileOnly)
{
  SetupLogging("Talvo.exe", NULL);
  el::Logger *logger = el::Loggers::getLogger("default", false);
  ASSERT_NE(nullptr, logger);
  el::base::TypedConfigurations *tc = logger->typedConfigurations();
  for (el::Level level : {el::Level::Info, el::Level::Warning, el::Level::Error, el::Level::Debug, el::Level::Fatal}) {
    EXPECT_EQ(20971520u, tc->maxLogFileSize(level));
    EXPECT_TRUE(tc->toFile(level));
    EXPECT_FALSE(tc->toStandardOutput(level));
    EXPECT_FALSE(tc->performanceTracking(level));
  }
  EXPECT_TRUE(el::Loggers::hasFlag(el::LoggingFlag::StrictLogFileSizeCheck));
}
