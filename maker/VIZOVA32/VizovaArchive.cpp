/* The configuration library's archive roots (ordinals 95 and 96). */
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/VIZOVA32/VizovaState.h"

#include <string>

static const char *ArchiveRoot(const char *key)
{
  /* one text per thread: the answer stays valid until the thread's next call */
  static thread_local std::string text;
  VizovaGuard guard(Vizova_Lock());
  text = Vizova_WithBackslash(Vizova_Setting(key));
  if (text.empty()) {
    const char *data = Vizova_DataDir();
    if (!data) return nullptr;
    text = std::string(data) + "ARCHIVE\\";
  }
  return text.c_str();
}

const char *Vizova_XRayArchiveRoot(void) { return ArchiveRoot("XRayArchiveDir"); }
const char *Vizova_ImageArchiveRoot(void) { return ArchiveRoot("ImageArchiveDir"); }
