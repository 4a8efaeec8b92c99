#include "tests/support/TestSupport.h"

#include <stdio.h>

#include "C/frame/AppHandles.h"

void RemoveTree(const std::string &dir)
{
  std::string base = dir;
  if (!base.empty() && base.back() != '\\') base += '\\';
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((base + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if (n == "." || n == "..") continue;
      std::string p = base + n;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(p);
      } else {
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(base.c_str());
}

std::string FreshDataDir(const char *name)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string root = std::string(temp) + "talvo-tests\\";
  CreateDirectoryA(root.c_str(), NULL);
  char proc[64];
  snprintf(proc, sizeof proc, "%lu\\", (unsigned long)GetCurrentProcessId());
  root += proc;
  CreateDirectoryA(root.c_str(), NULL);
  std::string dir = root + name + "\\";
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), NULL);
  return dir;
}

std::string BinDir(void)
{
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, sizeof path);
  std::string p = path;
  return p.substr(0, p.find_last_of('\\') + 1);
}

HINSTANCE LoadTestResources(void)
{
  AppHandlesT *app = GetAppHandles();
  /* The tests' copy of the library: the real one plus the test templates. */
  if (!app->hResInst) app->hResInst = LoadLibraryA((BinDir() + "qxres32t.dll").c_str());
  if (!app->hResInst) app->hResInst = LoadLibraryA((BinDir() + "qxres32.dll").c_str());
  return app->hResInst;
}

std::string ReadWholeFile(const std::string &path)
{
  std::string out;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}
