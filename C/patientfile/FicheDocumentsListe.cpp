/* The list of the imported documents: every file of the patient's document
 * folder dated by its last write, filtered by dates, text and kinds. */
#include "C/patientfile/FicheDocuments.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "res/PatientFileIds.h"

namespace {

// Upper-cases with the ANSI code page, so accented letters follow too. The empty string is left
// out because there is no first character to hand to the in-place conversion.
std::string Upper(std::string s)
{
  if (!s.empty()) CharUpperBuffA(&s[0], (DWORD)s.size());
  return s;
}

// Names that start with "~$" are the owner files Word leaves beside an open document. The second
// character is read only when the first matched, so an empty name is not read past its terminator.
int Brouillon(const char *nom) { return nom[0] == '~' && nom[1] == '$'; }

}  // namespace

// The kinds are looked for anywhere in the upper-cased name, not only at its end: "notes.doc.pdf"
// answers to both the PDF and the Word box. With no box ticked every name passes except the "~$"
// ones.
int DocumentPasseFiltres(const char *nom, int pdf, int word, int autres)
{
  if (!nom) return 0;
  const std::string u = Upper(nom);
  const int brouillon = Brouillon(nom);
  if (!pdf && !word && !autres) return !brouillon;
  const int estPdf = u.find(".PDF") != std::string::npos;
  // ".DOC" also matches ".docx", and a name without a dot counts as Word. What remains, such as
  // "photo.jpg", is the third kind.
  const int doc = u.find(".DOC") != std::string::npos, point = u.find('.') != std::string::npos;
  const int estWord = (doc || !point) && !brouillon;
  const int estAutre = !doc && !estPdf && point && !brouillon;
  return (pdf && estPdf) || (word && estWord) || (autres && estAutre);
}

// By date the year comes first, " 2024/03/05 - a.pdf", so that text order is also date order.
// DocumentItemName has to take the name back out of this text, so the two formats and that reading
// must change together.
std::string DocumentItemText(const char *nom, const SYSTEMTIME &d, int parNom)
{
  char text[400];
  if (parNom)
    snprintf(text, sizeof text, "%s - %02d/%02d/%04d", nom, d.wDay, d.wMonth, d.wYear);
  else
    snprintf(text, sizeof text, " %04d/%02d/%02d - %s", d.wYear, d.wMonth, d.wDay, nom);
  return text;
}

// parNom must be the value the item was built with, otherwise the wrong end of the text is taken
// for the name.
std::string DocumentItemName(const char *text, int parNom) { return ScanItemName(text, parNom); }

int FillDocumentListFrom(HWND list, const char *dossier, int32_t du, int32_t au, const char *filtre, int parNom,
                         int pdf, int word, int autres)
{
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int listed = 0;
  LRESULT last = -1;
  if (dossier && dossier[0]) {
    WIN32_FIND_DATAA fd;
    // The folder is joined to the pattern as it stands, so it must already end with its backslash.
    HANDLE h = FindFirstFileA((std::string(dossier) + "*.*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        // In a do-while, continue jumps to the FindNextFileA test, so a skipped entry still moves
        // the search forward.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_TEMPORARY)
          SetFileAttributesA((std::string(dossier) + fd.cFileName).c_str(),
                             fd.dwFileAttributes & ~(DWORD)FILE_ATTRIBUTE_TEMPORARY);
        FILETIME local;
        SYSTEMTIME d;
        // The last write is turned to local time before its day is taken, otherwise a file saved
        // around midnight could be listed and filtered under the neighbouring day.
        FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local);
        FileTimeToSystemTime(&local, &d);
        const int32_t date = MakePackedDate(d.wYear, d.wMonth, d.wDay);
        // A zero bound is open, and both bounds are inclusive: a file written on the very day of
        // du or au stays listed.
        if ((du && date < du) || (au && date > au)) continue;
        // Only the file name is upper-cased here, so the caller must pass filtre already in
        // capitals, as FillDocumentList does.
        if (filtre && filtre[0] && Upper(fd.cFileName).find(filtre) == std::string::npos) continue;
        if (!DocumentPasseFiltres(fd.cFileName, pdf, word, autres)) continue;
        const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)DocumentItemText(fd.cFileName, d, parNom).c_str());
        if (at >= 0) {
          last = at;
          listed++;
        }
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, NULL, TRUE);
  // last stays -1 when nothing was added, and no selection is then asked for.
  if (last >= 0) SendMessageA(list, LB_SETCURSEL, last, 0);
  return listed;
}

int FillDocumentList(HWND list)
{
  if (!list) return 0;
  HWND page = GetParent(list);
  char filtre[128] = "";
  GetDlgItemTextA(page, IDC_SUB_FILTRE, filtre, sizeof filtre);
  CharUpperA(filtre);
  return FillDocumentListFrom(list, GetFicheDocumentsState()->dossierDocuments, GetDlgItemDate(page, IDC_SUB_DU),
                              GetDlgItemDate(page, IDC_SUB_AU), filtre,
                              IsDlgButtonChecked(page, IDC_SUB_FORMAT_NOM) == BST_CHECKED,
                              IsDlgButtonChecked(page, IDC_SUB_PDF) == BST_CHECKED,
                              IsDlgButtonChecked(page, IDC_SUB_WORD) == BST_CHECKED,
                              IsDlgButtonChecked(page, IDC_SUB_AUTRES) == BST_CHECKED);
}

// Returns the shared buffer of the state, which the next call overwrites. A caller that keeps the
// path across a menu or a dialog must copy it. It is empty when nothing is selected.
const char *GetSelectedDocumentPath(HWND page, HWND list)
{
  FicheDocumentsState *st = GetFicheDocumentsState();
  st->cheminDocument[0] = 0;
  const LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (sel < 0) return st->cheminDocument;
  char text[400] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first. A text of 400 characters or
  // more gives the empty path.
  if (SendMessageA(list, LB_GETTEXTLEN, sel, 0) >= (LRESULT)sizeof text) return st->cheminDocument;
  SendMessageA(list, LB_GETTEXT, sel, (LPARAM)text);
  const std::string nom = DocumentItemName(text, IsDlgButtonChecked(page, IDC_SUB_FORMAT_NOM) == BST_CHECKED);
  snprintf(st->cheminDocument, sizeof st->cheminDocument, "%s%s", st->dossierDocuments, nom.c_str());
  return st->cheminDocument;
}
