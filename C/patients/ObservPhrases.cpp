/* The ready-made phrases of the observations window: one file per
 * workstation in the data folder ("PHRASE01" for workstation 1), one phrase
 * a line, lines ended by CR LF. */
#include "C/patients/Observations.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"

// Moves the ready-made phrases between a combo box and a text file. LoadPhrases reads the whole
// file and has PhraseLines cut it into items, and SavePhrases writes the combo's items back in
// place of the old file. Both get the path from PhraseFileName, so they agree on the file as long
// as the workstation number and data folder stay the same.
std::string PhraseFileName(void)
{
  int poste = GetFrameState()->cabinets.poste;
  if (poste < 1 || poste > 9) poste = 1;
  const char *dir = Vizova_DataDir();
  char name[MAX_PATH];
  snprintf(name, sizeof name, "%sPHRASE%2.2d", dir ? dir : "", poste);
  return name;
}

std::vector<std::string> PhraseLines(const char *data, size_t n)
{
  std::vector<std::string> lines;
  size_t start = 0;
  // i runs up to n itself, so the end of the data closes a last line that has no line end.
  for (size_t i = 0; i <= n; i++) {
    if (i < n && data[i] != '\r' && data[i] != '\n') continue;
    std::string line(data + start, i - start);
    Qctrl_Trim(&line[0]);
    // The trim works on the C string, so the length is then cut at its NUL.
    line.resize(strlen(line.c_str()));
    if (!line.empty()) lines.push_back(line);
    if (i + 1 < n && data[i] == '\r' && data[i + 1] == '\n') i++;
    start = i + 1;
  }
  return lines;
}

int LoadPhrases(HWND combo)
{
  if (!combo) return 0;
  // The combo is emptied before the file is opened, so a failed load leaves an empty list.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  ScopedHandle f(CreateFileA(PhraseFileName().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!f.Valid()) return 0;
  const DWORD size = GetFileSize(f.Get(), NULL);
  if (size == INVALID_FILE_SIZE) return 0;
  std::string data(size, '\0');
  DWORD lu = 0;
  if (size && (!ReadFile(f.Get(), &data[0], size, &lu, NULL) || lu != size)) return 0;
  for (const std::string &l : PhraseLines(data.data(), data.size()))
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)l.c_str());
  return 1;
}

int SavePhrases(HWND combo)
{
  if (!combo) return 0;
  std::string data;
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    const int len = (int)SendMessageA(combo, CB_GETLBTEXTLEN, i, 0);
    if (len < 0) continue;
    std::string item((size_t)len + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)&item[0]);
    Qctrl_Trim(&item[0]);
    // c_str() stops at the NUL, which leaves out the spare bytes after the trimmed text.
    data += item.c_str();
    data += "\r\n";
  }
  ScopedHandle f(CreateFileA(PhraseFileName().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             NULL));
  if (!f.Valid()) {
    LOG(WARNING) << "SavePhrases : " << PhraseFileName() << " cannot be written";
    return 0;
  }
  DWORD ecrit = 0;
  // An empty combo leaves an empty file and counts as success.
  return data.empty() || (WriteFile(f.Get(), data.data(), (DWORD)data.size(), &ecrit, NULL) && ecrit == data.size());
}
