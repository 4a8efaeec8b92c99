/* The report of the payer-link repair: one line a run appended to
 * "PAYEURS_LIENS_REPARES.txt" of the data folder (CP1252). */
#include "C/shell/MainServices.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/Scoped.h"
#include "C/frame/TextFile.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

// Only trailing spaces go; a null or all-blank text gives "", which the caller tests to see
// whether a name is known.
std::string Trimmed(const char *text)
{
  std::string s = text ? text : "";
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

}  // namespace

// Starts with the line break, so each run opens its own line. With 3 corrections and "PC1  " it
// ends " par le poste PC1 -> (Réussi) 3 patient(s) corrigé(s)"; with 0, a blank workstation,
// practice 2 and "Nord " it ends " par le cabinet 2 (Nord) -> (Réussi) aucun patient à corriger".
std::string LigneRapportLiensPayeurs(long corriges, const char *date, const char *heure, const char *poste,
                                     int cabinet, const char *nomCabinet)
{
  std::string line = std::string("\r\nLiens sur payeurs réparés le ") + date + "à " + heure;
  std::string computer = Trimmed(poste);
  char text[160];
  if (!computer.empty()) {
    line += " par le poste " + computer;
  } else {
    snprintf(text, sizeof text, "%d (%s)", cabinet, Trimmed(nomCabinet).c_str());
    line += std::string(" par le cabinet ") + text;
  }
  if (corriges > 0) {
    snprintf(text, sizeof text, " -> (Réussi) %ld patient(s) corrigé(s)", corriges);
    line += text;
  } else {
    line += " -> (Réussi) aucun patient à corriger";
  }
  return line;
}

// Returns 0 when the data folder is unknown or the file does not open, otherwise the result of the
// write.
int EcritRapportLiensPayeurs(long corriges)
{
  const char *data = Vizova_DataDir();
  if (!data) return 0;
  std::string path = std::string(data) + "PAYEURS_LIENS_REPARES.txt";
  // Append access puts the text after the earlier runs, and the first run creates the file.
  ScopedHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL));
  if (!file.Valid()) return 0;
  char date[16] = "", heure[8];
  TodayText(1, date);
  TimeRecord now;
  NowTimeRecord(&now);
  snprintf(heure, sizeof heure, "%2.2d:%2.2d", now.hour, now.minute);
  char poste[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof poste;
  // An empty name makes the line name the practice instead.
  if (!GetComputerNameA(poste, &size)) poste[0] = 0;
  int cabinet = CabinetCourant();
  std::string line = LigneRapportLiensPayeurs(corriges, date, heure, poste, cabinet, Vizova_PracticeName(cabinet));
  return WriteTextToFile(file.Get(), line.c_str(), 1);
}
