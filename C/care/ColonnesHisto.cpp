/* The history list's column headers: their placement from the profile and
 * the column table built from the header controls. */
#include "C/care/HistoDessin.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/frame/ResIdList.h"
#include "res/CareIds.h"

namespace {

// Moves the list's header controls to the places stored in the profile and reads their rectangles
// back as a column table. The stored text is a run of "id/x-width" entries separated by commas.
// LitColonnesHisto allocates the table and sets the count kept here, which stays 0 until a first
// table is built; the caller returns the table through LibereColonnesHisto.
uint16_t g_nbColonnes = 0;

const int kEntetes[3] = {IDC_HISTO_ENTETE_DENT, IDC_HISTO_ENTETE_LIBELLE, IDC_HISTO_ENTETE_CODE};

/* The entry "id/" of the text, or null. */
const char *Entree(const char *texte, int id)
{
  char cle[16];
  snprintf(cle, sizeof cle, "%d/", id);
  // The entry must start the text or follow a comma, otherwise "12/" would match inside "112/".
  for (const char *p = strstr(texte, cle); p; p = strstr(p + 1, cle))
    if (p == texte || p[-1] == ',') return p;
  return NULL;
}

}  // namespace

void AppliqueColonnesHisto(HWND w, const char *texte)
{
  if (!w || !texte) return;
  int aucun = 1;
  for (int id : kEntetes)
    if (GetDlgItem(w, id)) {
      aucun = 0;
      if (!Entree(texte, id)) return;
    }
  // One entry with x at 0 rejects the whole text before any header moves.
  if (aucun || strstr(texte, "/0-")) return;
  for (const char *p = texte; *p;) {
    char *fin;
    const long id = strtol(p, &fin, 10);
    if (fin == p || *fin != '/') return;
    const long x = strtol(fin + 1, &fin, 10);
    if (*fin != '-') return;
    const long largeur = strtol(fin + 1, &fin, 10);
    HWND c = GetDlgItem(w, (int)id);
    if (c) {
      RECT r;
      GetChildRect(c, w, &r);
      /* the first header's place decides: moved elsewhere, nothing more applies */
      if (id == IDC_HISTO_ENTETE_DENT && x != r.left) return;
      MoveWindow(c, (int)x, r.top, (int)largeur, r.bottom - r.top, TRUE);
    }
    if (*fin != ',') return;
    p = fin + 1;
  }
}

void PlaceColonnesHisto(HWND w)
{
  char texte[51] = "";
  ReadProfileString("LISTES", "TITHISTOMED92", texte, sizeof texte);
  texte[50] = 0;
  AppliqueColonnesHisto(w, texte);
}

RECT *LitColonnesHisto(HWND w)
{
  const std::vector<uint16_t> ids = LoadResIdList(IDR_COLONNES_HISTO);
  if (ids.empty() || !w) return NULL;
  // Zeroed memory leaves an empty rectangle for an id without a control, so positions still match
  // the id list.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, ids.size() * sizeof(RECT));
  RECT *t = h ? (RECT *)GlobalLock(h) : NULL;
  if (!t) {
    if (h) GlobalFree(h);
    return NULL;
  }
  for (size_t k = 0; k < ids.size(); k++) {
    HWND c = GetDlgItem(w, ids[k]);
    if (!c) continue;
    GetChildRect(c, w, &t[k]);
  }
  g_nbColonnes = (uint16_t)ids.size();
  return t;
}

int GetNbColonnesHisto(void) { return g_nbColonnes; }

void LibereColonnesHisto(RECT *t)
{
  if (!t) return;
  // Callers hold only the locked pointer, so the handle is recovered from it before unlocking and
  // freeing.
  HGLOBAL h = GlobalHandle(t);
  GlobalUnlock(h);
  GlobalFree(h);
}
