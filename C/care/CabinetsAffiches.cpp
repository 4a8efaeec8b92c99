/* Which practices' lines are counted with the current practice's: the link
 * (byte 458), the link mark (byte 268) and the share mark (byte 459). */
#include "C/care/HistoTotaux.h"

#include <windows.h>
#include <string.h>

#include "C/frame/FrameState.h"

void ChargeCabinetsAffiches(CabinetsAffiches *c)
{
  // After the zeroing, lu stays 0 for each practice that is not read, and IsCabinetAfficheDans
  // then ignores that record.
  memset(c, 0, sizeof *c);
  c->courant = CabinetCourant();
  char path[MAX_PATH];
  void *f = ConstW_Path(path, sizeof path) ? ConstW_OpenRead(path) : INVALID_HANDLE_VALUE;
  const int nb = GetFrameState()->cabinets.nbCabinets;
  // A practice count outside 1 to CONSTW_MAX_CABINETS is not used; all slots are tried instead.
  const int dernier = nb >= 1 && nb <= CONSTW_MAX_CABINETS ? nb : CONSTW_MAX_CABINETS;
  for (int n = 1; n <= dernier; n++) {
    if (n == c->courant) {
      c->rec[n] = GetFrameState()->cabinets.current;
      c->lu[n] = 1;
    } else if (f != INVALID_HANDLE_VALUE) {
      c->lu[n] = ConstW_ReadFrom(f, n, &c->rec[n]);
    }
  }
  if (f != INVALID_HANDLE_VALUE) CloseHandle((HANDLE)f);
}

int IsCabinetAfficheDans(const CabinetsAffiches *c, int p)
{
  const int C = c->courant;
  if (p == C) return 1;
  if (C < 1 || C > CONSTW_MAX_CABINETS) return 0;
  const ConstWCabinet &cur = c->rec[C].cabinet;
  const char partageC = MarquePartageCabinet(c->rec[C]);
  const int pLu = p >= 1 && p <= CONSTW_MAX_CABINETS && c->lu[p];
  // The current practice is not linked: p counts if it is linked to the current one and either of
  // the two shares.
  if (cur.marqueLien != 'O') {
    if (!pLu || c->rec[p].cabinet.lien != C) return 0;
    return partageC == 'O' ? 1 : MarquePartageCabinet(c->rec[p]) == 'O';
  }
  if (cur.lien == p) return partageC == 'O' || (pLu && MarquePartageCabinet(c->rec[p]) == 'O');
  // Both are linked to the same practice: with 2 and 3 linked to 1, practice 3 counts for 2 when
  // both share or when 1 does.
  if (!pLu || c->rec[p].cabinet.lien != cur.lien) return 0;
  if (MarquePartageCabinet(c->rec[p]) == 'O' && partageC == 'O') return 1;
  const int L = cur.lien;
  return L >= 1 && L <= CONSTW_MAX_CABINETS && c->lu[L] && MarquePartageCabinet(c->rec[L]) == 'O';
}

// Reloads the practices on every call; for many lines, load once and use IsCabinetAfficheDans.
int IsCabinetAffiche(int p)
{
  CabinetsAffiches c;
  ChargeCabinetsAffiches(&c);
  return IsCabinetAfficheDans(&c, p);
}
