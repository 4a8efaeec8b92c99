/* The viewers of the scanning library: none without a scanner installed
 * (a test seam may give ordinal 100 a window); what the program asks of
 * ordinals 100 and 108 is recorded. */
#include "maker/QXSCAN32/QXSCAN32.h"

#include <string.h>

#include <vector>

namespace {
std::vector<QxscanCall> g_calls;
QxscanViewerFactory g_factory;

void Record(int ordinal, const char *dataDir, int32_t patient, const char *sheet, int flags, HWND window)
{
  QxscanCall c;
  memset(&c, 0, sizeof c);
  c.ordinal = ordinal;
  if (dataDir) lstrcpynA(c.dataDir, dataDir, sizeof c.dataDir);
  c.patient = patient;
  if (sheet) lstrcpynA(c.sheet, sheet, sizeof c.sheet);
  c.flags = flags;
  c.window = window;
  g_calls.push_back(c);
}
}  // namespace

HWND Qxscan_CreateViewer(HWND owner, const char *dataDir, int32_t patient, int flags)
{
  Record(100, dataDir, patient, NULL, flags, owner);
  return g_factory ? g_factory(owner) : NULL;
}
HWND Qxscan_CreateViewer2(HWND, const char *, int32_t, int) { return NULL; }

int Qxscan_ShowSheet(HWND, const char *dataDir, int32_t patient, const char *sheet, int flag, HWND viewer)
{
  Record(108, dataDir, patient, sheet, flag, viewer);
  return viewer != NULL;
}

int Qxscan_Calls(const QxscanCall **out)
{
  if (out) *out = g_calls.empty() ? NULL : g_calls.data();
  return (int)g_calls.size();
}
void Qxscan_ClearCalls(void) { g_calls.clear(); }
void Qxscan_SetViewerFactoryForTest(QxscanViewerFactory factory) { g_factory = factory; }

void Qxscan_CloseViewer(HWND viewer)
{
  if (viewer && IsWindow(viewer)) DestroyWindow(viewer);
}

void Qxscan_CloseViewer2(HWND viewer) { Qxscan_CloseViewer(viewer); }
