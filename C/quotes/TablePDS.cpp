/* The parcours-de-soins table (see TablePDS.h). The list lives here, the
 * one place of it; the lookup is a walk of a few hundred codes at most. */
#include "C/quotes/TablePDS.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/QuotesIds.h"

namespace {

// Built on first use and returned by reference, so loading, lookup and reset all work on the same
// list.
std::vector<std::string> &Codes()
{
  static std::vector<std::string> codes;
  return codes;
}

void AjouteCode(const std::string &code, void *) { Codes().push_back(code); }

/* The non-empty fields of a line, split at ','. */
std::vector<std::string> Champs(const char *l, size_t n)
{
  std::vector<std::string> champs;
  size_t debut = 0;
  // Runs one step past the end so that the last field is closed without a trailing comma.
  for (size_t i = 0; i <= n; i++)
    if (i == n || l[i] == ',') {
      // Empty fields are dropped, so "A,,B" gives two fields and index 1 means the second
      // non-empty one.
      if (i > debut) champs.emplace_back(l + debut, i - debut);
      debut = i + 1;
    }
  return champs;
}

void CodeDeLigne(const char *l, size_t n, void (*ajoute)(const std::string &, void *), void *ctx)
{
  if (!memchr(l, '*', n)) return;
  std::vector<std::string> champs = Champs(l, n);
  if (champs.empty()) return;
  const std::string &premier = champs[0];
  // Two line forms give a code: "?x,ABCD,*" gives its second field ABCD, and "ABCD*,x" gives ABCD
  // without the star. A lone "?" or "*" gives nothing.
  if (premier.size() > 1 && premier[0] == '?') {
    if (champs.size() > 1 && champs[1].size() > 1) ajoute(champs[1], ctx);
  } else if (premier.size() > 1 && premier.back() == '*') {
    ajoute(premier.substr(0, premier.size() - 1), ctx);
  }
}

}  // namespace

void CodesTablePDS(const char *texte, size_t n, void (*ajoute)(const std::string &code, void *ctx), void *ctx)
{
  size_t debut = 0;
  for (size_t i = 0; i <= n; i++)
    if (i == n || texte[i] == '\r' || texte[i] == '\n') {
      // The empty piece between a carriage return and a line feed is skipped here, as blank lines
      // are.
      if (i > debut) CodeDeLigne(texte + debut, i - debut, ajoute, ctx);
      debut = i + 1;
    }
}

void ChargeTablePDS(void)
{
  const char *data = Vizova_DataDir();
  if (!data) return;
  std::string chemin = data;
  if (!chemin.empty() && chemin.back() != '\\') chemin += '\\';
  chemin += "pxdatas\\tables\\Pds15_3.tab";
  HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD taille = GetFileSize(f, NULL), lu = 0;
  std::vector<char> texte(taille != INVALID_FILE_SIZE ? taille : 0);
  // All or nothing: a short read leaves the list as it was instead of adding part of the table.
  int ok = !texte.empty() && ReadFile(f, texte.data(), taille, &lu, NULL) && lu == taille;
  CloseHandle(f);
  if (!ok) return;
  // Codes are appended, so a reload without ResetTablePDS first would list them twice.
  CodesTablePDS(texte.data(), texte.size(), AjouteCode, NULL);
  LOG(INFO) << "ChargeTablePDS : " << Codes().size() << " codes";
}

bool IsActeHorsPDS(const char *code)
{
  // An empty list is the sign of "not loaded", so after a failed load each call tries the file
  // again.
  if (Codes().empty()) ChargeTablePDS();
  // Without a table no act is reported as listed.
  if (Codes().empty() || !code) return false;
  std::string c = code;
  // Only the given code is put in upper case; the table's codes are compared as they stand in the
  // file.
  if (!c.empty()) CharUpperBuffA(&c[0], (DWORD)c.size());
  for (const std::string &x : Codes())
    if (x == c) return true;
  return false;
}

/* A refusal's text: string `id` with the act's code in place of its %s. */
static std::string TexteAvecCode(UINT id, const char *code)
{
  char format[512], texte[640];
  LoadResString(id, format, sizeof format);
  snprintf(texte, sizeof texte, format, code ? code : "");
  return texte;
}

std::string MessageActeNonPDS(const char *code) { return TexteAvecCode(IDS_PDS_ACTE_HORS, code); }
std::string MessageActePDS(const char *code) { return TexteAvecCode(IDS_PDS_ACTE_SOUS, code); }

std::string MessageActeMultiplePDS(void)
{
  char texte[512];
  LoadResString(IDS_PDS_ACTE_MULTIPLE, texte, sizeof texte);
  return texte;
}

const char *TitreExclusionPDS(void)
{
  // Static so that the returned pointer outlives the call; the next call rewrites the same buffer.
  static char titre[128];
  LoadResString(IDS_PDS_TITRE, titre, sizeof titre);
  return titre;
}

// The next IsActeHorsPDS finds the list empty and reads the file again.
void ResetTablePDS(void) { Codes().clear(); }
