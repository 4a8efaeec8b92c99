/* The order of the search results: the items of the hidden list 999 placed
 * into the visible list 102, each before the first placed one that does not
 * sort lower, the items taken from the last to the first: equal items keep
 * the order in which the engine found them. That order is a stable sort,
 * made once the items are read, then appended to list 102 (placing each
 * into the list as it comes moved every item after it). */
#include "C/patientfile/RecherchePatient.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maker/DEDOD32/DEDOD32.h"
#include "res/PatientSearchIds.h"

void CleTriNom(const PatientListItem *item, char *out)
{
  Dedod_NomTri(item->nom, sizeof item->nom, item->prenom, sizeof item->prenom, out);
}

int CompareItemsRecherche(const PatientListItem *a, const char *cleA, const PatientListItem *b, const char *cleB,
                          int triNom)
{
  if (triNom) return lstrcmpA(cleA, cleB);
  return memcmp(a->dossier, b->dossier, sizeof a->dossier);
}

namespace {

struct Place {
  PatientListItem item;
  std::string cle;
  LRESULT bloc;       /* the block, which list 999 owns */
};

}  // namespace

int TriResultatsRecherche(HWND dlg, int triNom)
{
  HWND cachee = GetDlgItem(dlg, IDC_RECH_CACHEE), liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  if (!cachee || !liste) return -1;
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  SetCapture(dlg);
  const int count = (int)SendMessageA(cachee, LB_GETCOUNT, 0, 0);
  /* The items taken from the last, up to a key press; placed[0] is then the
   * first of list 999 among them. */
  std::vector<Place> placed;
  placed.reserve(count > 0 ? count : 0);
  int result = -1;
  unsigned vus = 0;
  for (int i = count - 1; i >= 0; i--) {
    if (RechercheToucheAppuyeeParPas(&vus)) {
      result = 0;
      break;
    }
    Place p;
    p.bloc = SendMessageA(cachee, LB_GETITEMDATA, i, 0);
    if (!GetPatientListItem(cachee, i, &p.item)) continue;
    if (triNom) {
      char cle[256];
      CleTriNom(&p.item, cle);
      p.cle = cle;
    }
    placed.push_back(std::move(p));
  }
  std::reverse(placed.begin(), placed.end());
  if (result == 0) result = (int)placed.size();
  /* Each item before the first that does not sort lower, the items taken
   * from the last: equal items keep the order of list 999, which is a
   * stable sort. */
  std::vector<size_t> ordre(placed.size());
  for (size_t i = 0; i < ordre.size(); i++) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    const Place &x = placed[a], &y = placed[b];
    return CompareItemsRecherche(&x.item, x.cle.c_str(), &y.item, y.cle.c_str(), triNom) < 0;
  });
  /* List 102 only refers to the blocks. */
  for (size_t i : ordre) SendMessageA(liste, LB_ADDSTRING, 0, placed[i].bloc);
  ReleaseCapture();
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  return result;
}
