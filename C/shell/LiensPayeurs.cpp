/* The repair of payer links (LiensPayeurs.h). */
#include "C/shell/LiensPayeurs.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "C/shell/MainServices.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

namespace {

// Writes the missing payer number into members that already carry their payer's name.
// ReparerLiensPayeurs walks the client file with a Btrieve client of its own, and for each record
// that is its own payer RepareFamille goes through the member lists; the CSV lines gather in
// memory and are written once at the end. The walk and the repairs share the current-patient
// buffers, so the payer is copied first and the earlier patient is put back afterwards. LIEN_FATAL
// travels up as -1 and means that the shared client file is already closed.
int (*g_ecrit)(void) = UpdateClientAndIndex;

std::string Numero(int32_t n)
{
  char t[16];
  snprintf(t, sizeof t, "%ld", (long)n);
  return t;
}

std::string NomComplet(const char *nom, const char *prenom)
{
  return ChampTexte(nom, 20) + " " + ChampTexte(prenom, 20);
}

std::string NomFichier(void)
{
  char date[16] = "";
  TodayText(1, date);
  // A slash cannot stand in a Windows file name: 03/04 becomes 03-04.
  for (char *p = date; *p; p++)
    if (*p == '/') *p = '-';
  SYSTEMTIME now;
  ClockLocalTime(&now);
  char nom[80];
  // Hours and minutes take two digits, 9:05 giving 09-05. A second run within the same minute gets
  // the same name, and CreeCsvJob then asks before replacing the file.
  snprintf(nom, sizeof nom, "PAYEURS_LIENS_REPARES_%s_%2.2d-%2.2d.CSV", date, now.wHour, now.wMinute);
  return nom;
}

/* The pass over one payer: 1 when it went through, 0 when it stopped, -1
 * when the job must end. */
int Repare(const int32_t *membres, int n, bool sauteVides, const CLIENTW &payeur, std::string *csv, long *compte)
{
  for (int i = 0; i < n; i++) {
    // A zero slot is a gap in the family list but the end of the two others. With {12, 0, 15},
    // member 15 is reached only when sauteVides is set; otherwise the pass answers 0 and
    // RepareFamille leaves the remaining lists alone.
    if (!membres[i]) {
      if (sauteVides) continue;
      return 0;
    }
    const int r = ReparerLienPayeur(membres[i], payeur, csv);
    if (r == LIEN_FATAL) return -1;
    // A member left unchanged also stops the pass, so the later slots of this payer are not tried.
    if (r != LIEN_REPARE) return 0;
    ++*compte;
  }
  return 1;
}

/* A payer's three member lists in turn, each only when the one before was
 * repaired whole. */
int RepareFamille(const CLIENTW &payeur, std::string *csv, long *compte)
{
  int r = Repare(payeur.affilies, CLIENT_AFFILIES, false, payeur, csv, compte);
  if (r != 1) return r;
  r = Repare(payeur.famille, CLIENT_FAMILLE, true, payeur, csv, compte);
  if (r != 1) return r;
  if (!OpenClients2File()) return 0;
  int32_t liens[CLIENTS2_LIENS] = {};
  const bool lu = ReadClients2Record(payeur.numero) && Clients2Courant();
  // The links are copied out before the file is closed, and the repairs below work on the copy.
  if (lu) memcpy(liens, Clients2Courant()->liens, sizeof liens);
  int32_t cle = payeur.numero;
  uint16_t longueur = 0;
  Clients2Operation(B_UNLOCK, &longueur, &cle);
  CloseClients2File();
  // An unreadable CLIENTS2 record answers 0, not -1, so the job goes on with the next payer.
  return lu ? Repare(liens, CLIENTS2_LIENS, false, payeur, csv, compte) : 0;
}

}  // namespace

void SetEcritureLienPayeurForTest(int (*ecrit)(void)) { g_ecrit = ecrit ? ecrit : UpdateClientAndIndex; }

int ReparerLienPayeur(int32_t numero, const CLIENTW &payeur, std::string *csv)
{
  if (!ReadClientAndIndex(numero)) return LIEN_INCHANGE;
  CLIENTW *c = ClientCourant();
  // The comparison covers the full fixed width, so a difference in case or padding is enough to
  // leave the member alone.
  if (c->payeur != 0 || memcmp(c->payeurNom, payeur.nom, sizeof c->payeurNom) != 0 ||
      memcmp(c->payeurPrenom, payeur.prenom, sizeof c->payeurPrenom) != 0)
    return LIEN_INCHANGE;
  // The lock is taken only once the member is known to need the number; a refused lock changes
  // nothing.
  if (!LockClientRecord()) return LIEN_INCHANGE;
  // The writer takes no argument, so the number goes into the shared record and index buffers
  // before the call.
  c->payeur = payeur.numero;
  IndexCourant()->payeur = payeur.numero;
  const int st = g_ecrit();
  if (st != B_OK) {
    /* The writer reported the error. The shared object is released here,
     * once: the job ends without touching it again. */
    LOG(ERROR) << "ReparerLienPayeur : patient " << numero << " not written, status " << st;
    ClientBtrOperation(B_UNLOCK, 0);
    CloseClientFile();
    return LIEN_FATAL;
  }
  *csv += LigneCsv({Numero(payeur.numero), NomComplet(payeur.nom, payeur.prenom), Numero(c->numero),
                    NomComplet(c->nom, c->prenom)});
  return LIEN_REPARE;
}

int ReparerLiensPayeurs(HWND owner)
{
  if (MessageTexteIdAvecTitre(owner, IDS_LIENS_CONTINUER, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  HANDLE fichier;
  std::string chemin;
  if (!CreeCsvJob(owner, NomFichier().c_str(), IDS_LIENS_ANNULEE, &fichier, &chemin)) return 0;
  ScopedHandle tenu(fichier);
  ProgressionJob progression(owner, TexteRes(IDS_LIENS_PROGRESSION).c_str(),
                             TexteRes(IDS_LIENS_PROGRESSION_ETAT).c_str());
  std::string csv = LigneCsv({"N° Payeur", "Nom Payeur", "N° Ayant-droit", "Nom Ayant-droit"});

  // A separate client keeps the place of the walk while the repairs read members through the
  // shared file.
  std::unique_ptr<BtrClient> clients(new BtrClient(owner));
  long total = 0;
  if (clients->Open(0, 0) == B_OK && clients->EnsureRecordCapacity(CLIENTW_SIZE)) {
    memset(clients->pRec, 0, CLIENTW_SIZE);
    // The statistics give the record count, which serves as the total in the messages; a count of
    // 0 is treated as an unreadable file.
    if (clients->Index(B_STAT, 0, 0) == B_OK) {
      BtrStatFilePart stat;
      memcpy(&stat, clients->pRec, sizeof stat);
      total = (long)stat.recordCount;
    }
  }
  if (total <= 0 || !OpenClientFile()) {
    LOG(ERROR) << "ReparerLiensPayeurs : CLIENTS.DAT cannot be read";
    // The heading line is still written, so the file just created is not left empty.
    EcritCsv(fichier, csv);
    return 0;
  }

  // Noted before the walk, which overwrites the current-patient buffer with each record.
  const int32_t avant = NumPatientCourant();
  long compte = 0;
  bool fatal = false;
  for (int st = clients->Index(B_GET_FIRST, 0, 0); st == B_OK; st = clients->Index(B_GET_NEXT, 0, 0)) {
    // HasAyantsDroit takes no argument and needs the record in the current buffer. The copy in
    // payeur then survives the members that ReparerLienPayeur reads over that buffer.
    memcpy(ClientCourant(), clients->pRec, CLIENTW_SIZE);
    const CLIENTW payeur = *ClientCourant();
    if (HasAyantsDroit() && payeur.numero == payeur.payeur && RepareFamille(payeur, &csv, &compte) < 0) {
      fatal = true;
      break;
    }
    // Tested between two records, so a stop does not cut a family in the middle; any answer but
    // Yes lets the walk go on.
    if (Zeruda_InterruptionDemandee() &&
        MessageTexteAvecTitre(owner, TexteRes(IDS_LIENS_ARRETER, compte, total).c_str(),
                              MB_YESNO | MB_ICONQUESTION) == IDYES)
      break;
  }
  clients.reset();
  const bool ecrit = EcritCsv(fichier, csv);
  // The handle is given up before the explorer is started on the file.
  tenu.Reset(NULL);
  if (!ecrit) LOG(ERROR) << "ReparerLiensPayeurs : " << chemin << " could not be written whole";
  if (fatal) {
    /* The file was released by the failed write: the patient of before
     * comes back through an open of its own. */
    if (avant > 0) LoadPatientCourant(avant);
  } else {
    if (avant > 0) ReadClientAndIndex(avant);
    else ResetPatientCourant();
    CloseClientFile();
  }
  // The window and the busy state go before the closing message, which waits for the user.
  progression.Ferme();
  EcritRapportLiensPayeurs(compte);

  std::string fin;
  if (compte > 0 && GetFileAttributesA(chemin.c_str()) != INVALID_FILE_ATTRIBUTES) {
    DWORD erreur = OuvreDansExplorer(chemin);
    if (erreur) fin = TexteRes(IDS_JOB_OUVERTURE_ECHOUEE, chemin.c_str(), (int)erreur);
    else if (compte == 1) fin = TexteRes(IDS_LIENS_FIN_UN, total, chemin.c_str());
    else fin = TexteRes(IDS_LIENS_FIN, compte, total, chemin.c_str());
  } else {
    fin = TexteRes(IDS_LIENS_FIN_AUCUN, total);
  }
  MessageTexteAvecTitre(owner, fin.c_str(), MB_OK | MB_ICONINFORMATION);
  // 1 also covers a walk that the user stopped or that a failed write ended.
  return 1;
}

void ReparationLiensPayeurs(HWND mainWnd) { ReparerLiensPayeurs(mainWnd); }
