/* The order of the search results: the items of the hidden list 999 placed
 * into the visible list 102. Each item's place is found by binary search
 * among those already placed (before the first that does not sort lower),
 * the items taken from the last to the first, so that equal items keep the
 * order in which the engine found them. */
#include "C/patientfile/RecherchePatient.h"

#include <string.h>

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
};

/* Index of the first placed item that does not sort lower than `p`. */
size_t PremierNonInferieur(const std::vector<Place> &placed, const Place &p, int triNom)
{
  size_t lo = 0, hi = placed.size();
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    const Place &m = placed[mid];
    if (CompareItemsRecherche(&m.item, m.cle.c_str(), &p.item, p.cle.c_str(), triNom) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace

int TriResultatsRecherche(HWND dlg, int triNom)
{
  HWND cachee = GetDlgItem(dlg, IDC_RECH_CACHEE), liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  if (!cachee || !liste) return -1;
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  SetCapture(dlg);
  const int count = (int)SendMessageA(cachee, LB_GETCOUNT, 0, 0);
  std::vector<Place> placed;
  placed.reserve(count > 0 ? count : 0);
  int result = -1;
  for (int i = count - 1; i >= 0; i--) {
    if (RechercheToucheAppuyee()) {
      result = (int)placed.size();
      break;
    }
    Place p;
    LRESULT data = SendMessageA(cachee, LB_GETITEMDATA, i, 0);
    if (!GetPatientListItem(cachee, i, &p.item)) continue;
    if (triNom) {
      char cle[256];
      CleTriNom(&p.item, cle);
      p.cle = cle;
    }
    size_t at = PremierNonInferieur(placed, p, triNom);
    /* List 102 only refers to the block, which list 999 owns. */
    SendMessageA(liste, LB_INSERTSTRING, (WPARAM)at, data);
    placed.insert(placed.begin() + at, std::move(p));
  }
  ReleaseCapture();
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  return result;
}
