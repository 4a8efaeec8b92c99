/* What the whole-file jobs of the maintenance menu share (the search of
 * appointments outside the agenda, the repair of payer links): their texts
 * from the string table, fixed-width record fields as trimmed texts, the
 * CSV file of the data folder's "CSV" folder, the progress window with the
 * busy state, and the opening of the result in the explorer. */
#ifndef SHELL_JOBSCSV_H
#define SHELL_JOBSCSV_H

#include <windows.h>
#include <stddef.h>

#include <string>
#include <vector>

/* String `id` of the resource library formatted printf-style ("" when it is missing). */
std::string TexteRes(UINT id, ...);
/* A fixed-width, blank-padded field as a text, blanks trimmed at both ends
 * (it stops at a NUL). */
std::string ChampTexte(const char *field, size_t width);

/* One CSV line: every field in double quotes (a quote inside doubled),
 * separated by ";", ended by CR LF. */
std::string LigneCsv(const std::vector<std::string> &champs);

/* The job's CSV file `nom` in the data folder's "CSV" folder (created when
 * missing), created new: an existing file is deleted only when the user
 * says Yes, else string `annuleId` is shown. 1 with the open handle and the
 * full path, 0 when the job must end (the user was told). */
int CreeCsvJob(HWND owner, const char *nom, UINT annuleId, HANDLE *fichier, std::string *chemin);
/* Writes `texte` to the file: 1 when all of it was written. */
int EcritCsv(HANDLE fichier, const std::string &texte);

/* The progress window of the job and its busy state, released on every path. */
class ProgressionJob {
public:
  ProgressionJob(HWND owner, const char *titre, const char *etat);
  ~ProgressionJob();
  void Ferme();
  HWND Window() const { return window_; }

private:
  HWND window_;
  bool ouvert_;
};

/* Opens the result file with the explorer, its path quoted: 0 when it
 * started, else the system error. */
DWORD OuvreDansExplorer(const std::string &chemin);
/* Test seam: the explorer start (null: the real one). It gets the command
 * line and answers 0 or a system error. */
void SetOuvreExplorerForTest(DWORD (*ouvre)(const char *ligne));

#endif
