/* Links of the configuration library to the word processor and the mail
 * service. Neither is part of this installation: the queries answer
 * "absent", the senders send nothing, and the link parameters are kept so
 * that what the program handed over can be read back. */
#include "maker/VIZOVA32/VizovaState.h"

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

// Answers for the word processor and mail links, mostly without contacting either. Link parameters
// go into the shared state under its lock and can be read back by number. Mails are refused until
// a test marks mail as available; from then on both senders append a record to one list, which the
// tests read and clear. That list and its switch are not covered by the lock.
static void Clear(char *buf, int size)
{
  if (buf && size > 0) buf[0] = 0;
}

UINT Vizova_ClipboardFormat(void)
{
  // Registered once per process; Windows gives the same number to every program that registers
  // this name, which lets them exchange the data.
  static UINT format = RegisterClipboardFormatA("Talvo Identite Patient");
  return format;
}

int Vizova_WordLinkValue(char *buf, int size)
{
  Clear(buf, size);
  return 0;
}

int Vizova_WordLinkCommand(char *buf, int size)
{
  Clear(buf, size);
  return 0;
}

int Vizova_SetParameter(int number, const char *text)
{
  VizovaGuard guard(Vizova_Lock());
  // A null text is stored as an empty one, which reads back the same as a number never set.
  Vizova_State().parameters[number] = text ? text : "";
  return 1;
}

const char *Vizova_Parameter(int number)
{
  VizovaGuard guard(Vizova_Lock());
  auto &parameters = Vizova_State().parameters;
  // Uses find rather than the index operator, so that asking for an unknown number adds no entry.
  auto it = parameters.find(number);
  return it == parameters.end() ? "" : it->second.c_str();
}

void Vizova_PrepareDocument(void) {}

HWND Vizova_WordLinkWindow(HWND mainWindow)
{
  (void)mainWindow;
  return FindWindowA("TALVO_WORDLIASON", NULL);
}

int Vizova_LettersMode(int reserved)
{
  (void)reserved;
  std::string mode = Vizova_Setting("LettersMode");
  return mode.empty() ? 0 : atoi(mode.c_str());
}

int Vizova_WordLinkInstalled(void) { return Vizova_ModuleInstalled("TalWord.dll"); }

int Vizova_WordVersion(char *buf, int size)
{
  Clear(buf, size);
  // A size of 1 has room for the terminator only, so no version could be answered.
  if (!buf || size <= 1) return 0;
  /* "Word.Application.16": the number after the last dot. */
  char curVer[128] = "";
  LONG len = sizeof curVer;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", curVer, &len) != ERROR_SUCCESS) return 0;
  curVer[sizeof curVer - 1] = 0;
  const char *dot = strrchr(curVer, '.');
  if (!dot || !dot[1]) return 0;
  lstrcpynA(buf, dot + 1, size);
  return 1;
}

int Vizova_ExternalViewerFolder(char *folder, int size)
{
  if (!folder || size <= 0) return 0;
  std::string configured = Vizova_Setting("EchoDir");
  // Without the setting, the text already in `folder` is what gets tested, so the caller must pass
  // a terminated string.
  if (!configured.empty()) lstrcpynA(folder, configured.c_str(), size);
  DWORD a = GetFileAttributesA(folder);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
int g_mailAvailable;
std::vector<VizovaMail> g_mails;
void Copy(char *to, size_t size, const char *from) { lstrcpynA(to, from ? from : "", (int)size); }
}  // namespace

int Vizova_MailAvailable(void) { return g_mailAvailable; }
void Vizova_SetMailAvailableForTest(int available) { g_mailAvailable = available; }

static int RecordMail(int ordinal, HWND owner, int mode, const char *recipient, const char *text, const char *files,
                      int flags)
{
  // A refused mail leaves no record.
  if (!g_mailAvailable) return 0;
  VizovaMail m = {};
  m.ordinal = ordinal;
  m.owner = owner;
  m.mode = mode;
  Copy(m.recipient, sizeof m.recipient, recipient);
  Copy(m.text, sizeof m.text, text);
  Copy(m.files, sizeof m.files, files);
  m.flags = flags;
  g_mails.push_back(m);
  return 1;
}

int Vizova_SendMail(HWND owner, int mode, const char *recipient, const char *text, const char *,
                    const char *attachment, const char *, int flags)
{
  return RecordMail(108, owner, mode, recipient, text, attachment, flags);
}

int Vizova_SendFilesByMail(HWND owner, const char *files, const char *recipient, const char *text, int flags)
{
  // This ordinal has no mode of its own, so `flags` fills both the mode and the flags of the
  // record.
  return RecordMail(119, owner, flags, recipient, text, files, flags);
}

int Vizova_PrepareMailText(const char *path, char *out)
{
  if (!out) return 0;
  out[0] = 0;
  if (!g_mailAvailable) return 0;
  std::string t = std::string("Message : ") + (path ? path : "");
  // `out` must hold 512 bytes; longer text is cut at 511 characters.
  lstrcpynA(out, t.c_str(), 512);
  return 1;
}

int Vizova_SentMails(const VizovaMail **out)
{
  // Points into the list itself: the next recorded mail may move it and clearing ends it, so read
  // the records before either.
  if (out) *out = g_mails.empty() ? NULL : g_mails.data();
  return (int)g_mails.size();
}
void Vizova_ClearSentMails(void) { g_mails.clear(); }
