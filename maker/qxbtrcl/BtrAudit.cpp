/* The index audit log: every write that changes the patient index leaves a
 * trace in the data folder, appended by every workstation. Each call writes
 * one line that starts with the local date and time; a record follows its
 * line as a hex dump, 32 bytes a line. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"

static const size_t kClientwSize = 1010;
static const size_t kClie3IndxSize = 896;

static std::string Stamp(void)
{
  SYSTEMTIME t;
  GetLocalTime(&t);
  char buf[32];
  snprintf(buf, sizeof buf, "%02u/%02u/%04u %02u:%02u:%02u ", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute,
           t.wSecond);
  return buf;
}

/* Appends in one write, so that lines of two workstations never mix. */
static void Append(const std::string &text)
{
  const char *dir = Vizova_DataDir();
  if (!dir || !dir[0]) return;
  std::string path = std::string(dir) + BTR_AUDIT_LOG_NAME;
  HANDLE h = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(h, text.data(), (DWORD)text.size(), &written, nullptr);
  CloseHandle(h);
}

static void Line(const char *mark, const char *text)
{
  Append(Stamp() + mark + (text ? text : "") + "\r\n");
}

static void Dump(const char *name, const void *data, size_t size)
{
  std::string out = Stamp() + name + "\r\n";
  if (data) {
    static const char hex[] = "0123456789ABCDEF";
    const unsigned char *p = (const unsigned char *)data;
    for (size_t at = 0; at < size; at += 32) {
      char head[16];
      snprintf(head, sizeof head, "%04X ", (unsigned)at);
      out += head;
      for (size_t i = at; i < at + 32 && i < size; i++) {
        out += hex[p[i] >> 4];
        out += hex[p[i] & 15];
      }
      out += "\r\n";
    }
  }
  Append(out);
}

void WriteLogCIndxEntete(const char *text) { Line("---- ", text); }
void WriteLogCIndxTxt(const char *text) { Line("", text); }
void WriteLogCIndxDatas(const void *clientw) { Dump("CLIENTW", clientw, kClientwSize); }
void WriteLogCIndxDatas_cli3(const void *clie3Indx) { Dump("CLIE3INDX", clie3Indx, kClie3IndxSize); }
