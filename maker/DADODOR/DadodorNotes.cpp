/* Dated notes of the care history: a document line and its observation,
 * written through the writer the program installs. */
#include "maker/DADODOR/DADODOR.h"

#include <string>

namespace {
const DadodorNoteWriter *g_writer;
}

void Dadodor_SetNoteWriter(const DadodorNoteWriter *writer) { g_writer = writer; }

int32_t Dadodor_CreeNoteHisto(HWND window, int32_t date, int32_t patient, int practice, const char *label, int, int,
                              int)
{
  if (!g_writer || !g_writer->creeLigne || patient <= 0 || !label) return 0;
  return g_writer->creeLigne(window, date, patient, practice, label);
}

int Dadodor_AjouteTexteNote(HWND window, int32_t date, int32_t identifier, const char *text, int, const char *opening,
                            const char *closing, int)
{
  if (!g_writer || !g_writer->ajouteObservation || identifier <= 0) return 0;
  std::string t;
  if (opening) t += opening;
  if (text) t += text;
  if (closing) t += closing;
  return g_writer->ajouteObservation(window, date, identifier, t.c_str());
}
