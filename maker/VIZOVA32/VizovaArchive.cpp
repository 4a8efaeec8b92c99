/* The configuration library's archive roots (ordinals 95 and 96). */
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/VIZOVA32/VizovaState.h"

#include <string>

/* `text` is the ordinal's own answer, kept per thread: it stays valid until
 * the thread's next call of the same ordinal, so that a caller may hold the
 * X-ray and the image archive roots at once. */
static const char *ArchiveRoot(const char *key, std::string &text)
{
  VizovaGuard guard(Vizova_Lock());
  text = Vizova_WithBackslash(Vizova_Setting(key));
  if (text.empty()) {
    const char *data = Vizova_DataDir();
    if (!data) return nullptr;
    text = std::string(data) + "ARCHIVE\\";
  }
  return text.c_str();
}

const char *Vizova_XRayArchiveRoot(void)
{
  static thread_local std::string text;
  return ArchiveRoot("XRayArchiveDir", text);
}

const char *Vizova_ImageArchiveRoot(void)
{
  static thread_local std::string text;
  return ArchiveRoot("ImageArchiveDir", text);
}
