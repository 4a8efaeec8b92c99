/* The tests' printer (PrintSupport.h) over tests/support/print-session.sh,
 * run on the host through RunHostScript. */
#include "tests/support/PrintSupport.h"
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The path of print-session.sh is fixed when the tests are built, through the macro.
std::string Script(void) { return TALVO_PRINT_SESSION_SCRIPT; }

// Makes one word of a path for the host shell. The quotes are single ones because RunHostScript
// puts the whole script between double quotes; the text itself must hold no single quote.
std::string Quote(const std::string &s) { return "'" + s + "'"; }

// Answers the exit code of the session script, 0 for success, or the -1 of RunHostScript when no
// code came back in time.
int Session(const std::string &arguments, std::string *output = NULL, DWORD timeoutMs = 60000)
{
  return RunHostScript("sh " + Quote(Script()) + " " + arguments, output, timeoutMs);
}

/* Once per process: the scheduler runs (CTest has started it; a program run
 * by hand starts it here). */
const std::string &Started(void)
{
  static bool done = false;
  static std::string problem;
  if (done) return problem;
  // Set before the attempt, so that a failure is remembered too: later callers get the same
  // problem text at once instead of trying to start the scheduler again.
  done = true;
  char server[MAX_PATH] = "";
  if (!GetEnvironmentVariableA("CUPS_SERVER", server, sizeof server)) {
    problem = "CUPS_SERVER is not set: run the tests in the environment of tools/wine-env.sh (wine_env)";
    return problem;
  }
  std::string out;
  if (Session("start-here", &out, 60000) != 0) problem = "the printer's scheduler did not start: " + out;
  return problem;
}

std::string Trimmed(std::string s)
{
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

TestPrinterOutput::TestPrinterOutput(const char *name) : lock_(NULL), jobsBefore_(0)
{
  // The lock comes before every other step and is kept on the early returns as well. A mutex
  // belongs to the thread that took it, so the object must be destroyed on the thread that created
  // it. If a program dies holding it, the wait of the next one still ends.
  lock_ = CreateMutexA(NULL, FALSE, "Global\\TalvoTestPrinter");
  if (lock_) WaitForSingleObject(lock_, INFINITE);
  problem_ = Started();
  if (!problem_.empty()) return;
  folder_ = FreshDataDir((std::string("pdf-") + name).c_str());
  hostFolder_ = HostPathOf(folder_);
  while (!hostFolder_.empty() && hostFolder_.back() == '/') hostFolder_.pop_back();
  std::string out;
  if (hostFolder_.empty() || Session("out " + Quote(hostFolder_), &out) != 0) {
    problem_ = "the printer's folder could not be set: " + out;
    return;
  }
  // jobsBefore_ is still 0 here, so JobsSince answers the plain count, which becomes the baseline:
  // with 7 jobs now and 9 later, JobsSince then gives 2.
  jobsBefore_ = JobsSince();
  // The device text starts with the printer's name and a comma; comparing the comma too keeps out
  // names that merely begin with PDF.
  if (DefaultPrinterDevice().compare(0, 4, "PDF,") != 0)
    problem_ = "PDF is not the default printer (\"" + DefaultPrinterDevice() +
               "\"): Wine learns the printers in the first program of its session, so the scheduler must run before it "
               "(wine_session of tools/wine-env.sh starts it)";
}

TestPrinterOutput::~TestPrinterOutput()
{
  if (lock_) {
    ReleaseMutex(lock_);
    CloseHandle(lock_);
  }
}

int TestPrinterOutput::JobsSince() const
{
  std::string out;
  if (Session("jobs", &out) != 0) return -1;
  return atoi(out.c_str()) - jobsBefore_;
}

std::string TestPrinterOutput::WaitForPdf(int seconds)
{
  std::string out;
  char arguments[32];
  snprintf(arguments, sizeof arguments, " %d", seconds);
  // The host call is given ten seconds more than the script's own wait, so that the script can
  // report its timeout first: 90 s gives 100000 ms here.
  if (Session("wait " + Quote(hostFolder_) + arguments, &out, (DWORD)(seconds + 10) * 1000) != 0) return "";
  return Trimmed(out);
}

std::vector<std::string> TestPrinterOutput::PdfFiles() const
{
  std::vector<std::string> files;
  WIN32_FIND_DATAA fd;
  // folder_ ends with a backslash, so the pattern can be appended directly. The files come in the
  // order the search gives them, unsorted.
  HANDLE find = FindFirstFileA((folder_ + "*.pdf").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return files;
  do files.push_back(hostFolder_ + "/" + fd.cFileName);
  while (FindNextFileA(find, &fd));
  FindClose(find);
  return files;
}

std::string DefaultPrinterDevice(void)
{
  char device[512] = "";
  GetProfileStringA("windows", "device", "", device, sizeof device);
  return device;
}

void SetDefaultPrinterDevice(const char *device)
{
  // A null value makes WriteProfileStringA delete the entry, which leaves no default printer.
  WriteProfileStringA("windows", "device", device && device[0] ? device : NULL);
}

std::string PdfText(const std::string &pdf)
{
  std::string out;
  if (RunHostScript("pdftotext -layout " + Quote(pdf) + " -", &out, 60000) != 0) return "";
  /* The fonts' glyph "hyphen" reads back as a soft hyphen (U+00AD): the
   * text printed was "-". */
  for (size_t at = out.find("\xC2\xAD"); at != std::string::npos; at = out.find("\xC2\xAD", at)) out.replace(at, 2, "-");
  return out;
}

std::string PdfInfo(const std::string &pdf)
{
  std::string out;
  if (RunHostScript("pdfinfo " + Quote(pdf), &out, 60000) != 0) return "";
  return out;
}

int PdfPages(const std::string &pdf)
{
  std::string info = PdfInfo(pdf);
  size_t at = info.find("Pages:");
  // Skips the 6 characters of "Pages:"; atoi passes over the blanks that follow. -1 means that
  // pdfinfo failed or printed no such line.
  return at == std::string::npos ? -1 : atoi(info.c_str() + at + 6);
}

bool RenderPdfPage(const std::string &pdf, int dpi, PdfRaster *out)
{
  std::string dir = FreshDataDir(UniqueName("pdf-page").c_str());
  std::string host = HostPathOf(dir);
  char arguments[64];
  snprintf(arguments, sizeof arguments, "pdftoppm -r %d -f 1 -l 1 -singlefile ", dpi);
  std::string output;
  // With -singlefile pdftoppm adds no page number to the name, so the result is exactly page.ppm.
  if (host.empty() || RunHostScript(arguments + Quote(pdf) + " " + Quote(host + "/page"), &output, 120000) != 0) return false;
  std::string ppm = ReadWholeFile(dir + "page.ppm");
  int w = 0, h = 0, max = 0, used = 0;
  // %n is not counted in sscanf's result, hence 3. A maximum of 255 means one byte per colour
  // value, as PdfRaster expects.
  if (sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || w <= 0 || h <= 0 || max != 255) return false;
  // One whitespace byte separates the header from the pixels. For "P6\n850 1100\n255\n" used is
  // 15, so the pixels start at 16 and take 850 * 1100 * 3 = 2805000 bytes.
  size_t start = (size_t)used + 1, bytes = (size_t)w * h * 3;
  if (ppm.size() < start + bytes) return false;
  // Written only after all the checks, so a failure leaves the caller's raster as it was.
  out->width = w;
  out->height = h;
  out->rgb.assign(ppm.begin() + start, ppm.begin() + start + bytes);
  return true;
}

std::string Utf8FromAnsi(const char *text)
{
  // The length -1 makes both conversions count the final zero, which is dropped at the end: for
  // "é" n is 2 and m is 3, and two bytes are returned.
  int n = MultiByteToWideChar(1252, 0, text, -1, NULL, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(1252, 0, text, -1, &wide[0], n);
  int m = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, NULL, 0, NULL, NULL);
  std::string utf8(m, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], m, NULL, NULL);
  if (!utf8.empty() && utf8.back() == 0) utf8.pop_back();
  return utf8;
}
