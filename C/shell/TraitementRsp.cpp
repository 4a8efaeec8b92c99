/* The reset of the card component's return processing (command 1656):
 * each practice's invoice files saved then deleted, and the processing
 * flag of its returns cleared. */
#include "C/shell/MainServices.h"

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/shell/JobsCsv.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrJnret.h"
#include "res/MainIds.h"

namespace {

// Works in three passes over practices 1 to 9 at most: ResetTraitementRSP copies each practice's
// JNRET, FAHEAD and FALINE files, then deletes FAHEAD and FALINE, then has RemetRetours rewrite
// the flags in JNRET. The copies come first so that nothing is deleted or rewritten before the
// save has been tried. A failed copy or deletion is told and the job goes on, while an error on
// JNRET stops it for the practices that follow.
std::string Nom(const char *prefixe, int n)
{
  char t[8];
  Zeruda_TexteCabinet(n, t);
  return std::string(prefixe) + t + ".dat";
}

void Erreur(UINT id) { MessageTexteIdAvecTitre(GetAppHandles()->hMainWnd, id, MB_OK | MB_ICONSTOP); }

void Supprime(const std::string &nom)
{
  const char *data = Vizova_DataDir();
  const std::string chemin = std::string(data ? data : "") + nom;
  if (DeleteFileA(chemin.c_str())) return;
  const DWORD e = GetLastError();
  // A file already absent counts as deleted, so running the reset twice shows no message box.
  if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) {
    LOG(INFO) << "ResetTraitementRSP : Delete file " << nom << " : file not found";
    return;
  }
  LOG(ERROR) << "ResetTraitementRSP : Delete file " << nom << " : error : " << e;
  MessageTexteAvecTitre(GetAppHandles()->hMainWnd, TexteRes(IDS_RSP_SUPPRESSION, nom.c_str()).c_str(),
                        MB_OK | MB_ICONSTOP);
}

/* The practice's returns: 'O' flags made 'N'. 1 when the next practice may
 * follow, 0 when an error ends the job (told). */
int RemetRetours(int n)
{
  BtrJnret t(n, GetAppHandles()->hMainWnd);
  int st = t.Open(0, 0);
  const bool ouvert = st == B_OK && t.EnsureRecordCapacity(JNRET_SIZE);
  if (ouvert) st = t.Index(B_GET_FIRST, 0, 0);
  // An empty JNRET has nothing to reset and is a success, so the next practice follows.
  if (ouvert && st == B_END_OF_FILE) return 1;
  if (!ouvert || st != B_OK) {
    LOG(ERROR) << "ResetTraitementRSP : Erreur lecture JNRET";
    Erreur(IDS_RSP_LECTURE);
    return 0;
  }
  while (st == B_OK) {
    char *r = (char *)t.pRec;
    if (r[JNRET_STATUT_RSP] == 'O') {
      r[JNRET_STATUT_RSP] = 'N';
      JnretRec rec;
      memcpy(&rec, r, sizeof rec);
      LOG(INFO) << "ResetTraitementRSP : Modification retour " << rec.numero;
      // The update rewrites the record just read, so the B_GET_NEXT below carries on from the same
      // place.
      if (t.Index(B_UPDATE, 0, 0) != B_OK) {
        LOG(ERROR) << "ResetTraitementRSP : Erreur ecriture JNRET";
        Erreur(IDS_RSP_ECRITURE);
        return 0;
      }
    }
    st = t.Index(B_GET_NEXT, 0, 0);
  }
  // The loop ends on the first status other than B_OK; end of file is the normal one.
  if (st != B_END_OF_FILE) {
    LOG(ERROR) << "ResetTraitementRSP : Erreur imprévue sur JNRET : " << st;
    Erreur(IDS_RSP_IMPREVUE);
    return 0;
  }
  return 1;
}

}  // namespace

void ResetTraitementRSP(void)
{
  const int nb = Vizova_PracticeCount();
  LOG(INFO) << "ResetTraitementRSP : Backup files";
  // Indexed by practice number, so entry 0 stays unused and 9 is the last practice.
  bool sauve[10] = {};
  for (int n = 1; n <= nb && n <= 9; n++) {
    // The first copy that fails stops the chain, and one failure is enough to keep both invoice
    // files.
    sauve[n] = Zeruda_SauvegardeFichier(Nom("JNRET", n).c_str(), 1) &&
               Zeruda_SauvegardeFichier(Nom("FAHEAD", n).c_str(), 1) &&
               Zeruda_SauvegardeFichier(Nom("FALINE", n).c_str(), 1);
  }
  LOG(INFO) << "ResetTraitementRSP : Delete files";
  for (int n = 1; n <= nb && n <= 9; n++) {
    /* A practice's invoice files go only once their copies exist. */
    if (!sauve[n]) {
      LOG(ERROR) << "ResetTraitementRSP : the files of practice " << n << " could not be saved, kept";
      MessageTexteAvecTitre(GetAppHandles()->hMainWnd, TexteRes(IDS_RSP_NON_SAUVES, n).c_str(), MB_OK | MB_ICONSTOP);
      continue;
    }
    Supprime(Nom("FAHEAD", n));
    Supprime(Nom("FALINE", n));
  }
  LOG(INFO) << "ResetTraitementRSP : Reset flag StatutTraitementRSP in JNRETXX";
  for (int n = 1; n <= nb && n <= 9; n++)
    if (!RemetRetours(n)) return;
}
