/* DESSIN.DAT: the drawing of the current patient, one record per shape,
 * read into memory, written back in one transaction of the engine, and
 * erased with the patient. Every record read is checked against its own
 * length before it is kept: a bad one is skipped and logged. */
#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrBase.h"

namespace {

const char kDessin[] = "%sDESSIN.DAT";
enum { LONGUEUR_FIXE = 28, LECTURE_MAX = 65535 };

std::vector<std::vector<uint8_t>> g_formes;
EtatDessin g_etat;

void EtatInitial(EtatDessin *e)
{
  memset(e, 0, sizeof *e);
  e->epaisseur = 1;
}

struct InitEtat {
  InitEtat() { EtatInitial(&g_etat); }
} g_init;

/* The file's create layout: a 28-byte fixed part, variable records, one
 * unique key of three segments (patient, 0, sequence). */
void CreateLayout(BtrRawCreateSpec *spec)
{
  memset(spec, 0, sizeof *spec);
  spec->file.recordLength = LONGUEUR_FIXE;
  spec->file.pageSize = 1024;
  spec->file.keyCount = 1;
  spec->file.fileFlags = BFF_VARIABLE;
  const uint16_t segments[3][3] = {{1, 4, 0x16}, {5, 2, 0x16}, {7, 2, 0x06}};
  for (int i = 0; i < 3; i++) {
    spec->parts[i].position = segments[i][0];
    spec->parts[i].length = segments[i][1];
    spec->parts[i].flags = segments[i][2];
  }
}

/* One open of DESSIN.DAT, closed at the end. */
class FichierDessin {
public:
  FichierDessin() : ouvert_(0) { memset(pos_, 0, sizeof pos_); }
  ~FichierDessin() { Ferme(); }
  /* 1 when open; a failure is reported. A missing file is created without
   * replacing one that another workstation made meanwhile, then opened. */
  int Ouvre()
  {
    char chemin[MAX_PATH], cle[MAX_PATH];
    const char *donnees = Vizova_DataDir();
    snprintf(chemin, sizeof chemin, kDessin, donnees ? donnees : "");
    if (!Zeruda_EnginePath(chemin, cle, sizeof cle)) {
      ErrBtrv(B_FILE_NOT_FOUND, kDessin);
      return 0;
    }
    char tampon[LONGUEUR_FIXE] = {0};
    uint16_t n = sizeof tampon;
    int st = BtrRawCall(B_OPEN, pos_, tampon, &n, cle, 0);
    if (st == B_FILE_NOT_FOUND) {
      BtrRawCreateSpec spec;
      CreateLayout(&spec);
      n = DESSIN_SPEC_LEN;
      const int cree = BtrRawCall(B_CREATE, pos_, &spec, &n, cle, -1);
      if (cree != B_OK && cree != B_FILE_EXISTS) {
        ErrBtrv(cree, kDessin);
        return 0;
      }
      memset(pos_, 0, sizeof pos_);
      n = sizeof tampon;
      st = BtrRawCall(B_OPEN, pos_, tampon, &n, cle, 0);
    }
    if (st != B_OK) {
      ErrBtrv(st, kDessin);
      return 0;
    }
    ouvert_ = 1;
    return 1;
  }
  void Ferme()
  {
    if (!ouvert_) return;
    uint16_t n = 0;
    BtrRawCall(B_CLOSE, pos_, NULL, &n, NULL, 0);
    ouvert_ = 0;
  }
  int Appel(int operation, void *donnees, uint16_t *longueur, DessinRec *cle)
  {
    return BtrRawCall(operation, pos_, donnees, longueur, cle, 0);
  }

private:
  char pos_[BTR_POSBLOCK_SIZE];
  int ouvert_;
};

/* The shape of a record as read (n bytes, prefix included) when it is
 * sound: a known kind, its own length equal to what was read, and the
 * payload its kind and payload word give. */
int FormeSaine(const uint8_t *rec, uint32_t n)
{
  if (n < sizeof(DessinRec) + DESSIN_ENTETE) return 0;
  FormeDessin f;
  memcpy(&f, rec + sizeof(DessinRec), sizeof f);
  if (f.longueur != n - sizeof(DessinRec)) return 0;
  const uint32_t charge = f.longueur - DESSIN_ENTETE;
  switch (f.genre) {
  case DESSIN_MAIN: return charge == 2u * (f.mot & 0x7FFF) && (f.mot & 0x7FFF) % 2 == 0;
  case DESSIN_LIGNE:
  case DESSIN_RECTANGLE:
  case DESSIN_ELLIPSE: return charge == 8;
  case DESSIN_TEXTE: return charge == 4u + f.mot;
  case DESSIN_SYMBOLE: return charge == 10;
  default: return 0;
  }
}

/* Deletes every record of the patient (the file open). The status of the
 * first failed delete, else 0. */
int EffaceEnregistrements(FichierDessin &f, int32_t patient)
{
  std::vector<uint8_t> tampon(LECTURE_MAX);
  for (;;) {
    DessinRec cle = {patient, 0, 0};
    uint16_t n = LECTURE_MAX;
    int st = f.Appel(B_GET_GE, tampon.data(), &n, &cle);
    if (st != B_OK) return st == B_END_OF_FILE || st == B_KEY_NOT_FOUND ? 0 : st;
    int32_t trouve;
    memcpy(&trouve, tampon.data(), 4);
    if (trouve != patient) return 0;
    n = LECTURE_MAX;
    st = f.Appel(B_DELETE, tampon.data(), &n, &cle);
    if (st != B_OK) return st;
  }
}

int Transaction(int operation)
{
  uint16_t n = 0;
  return BtrRawCall(operation, NULL, NULL, &n, NULL, 0);
}

}  // namespace

EtatDessin *GetEtatDessin(void) { return &g_etat; }

void ResetEtatDessin(void)
{
  g_formes.clear();
  EtatInitial(&g_etat);
}

int NbFormesDessin(void) { return (int)g_formes.size(); }
const FormeDessin *FormeDessinN(int k)
{
  if (k < 1 || k > (int)g_formes.size()) return NULL;
  return (const FormeDessin *)g_formes[k - 1].data();
}
int DessinModifie(void) { return g_etat.modifie; }

int AjouteFormeDessin(const FormeDessin *forme)
{
  if (!forme || forme->longueur < DESSIN_ENTETE || forme->longueur > LECTURE_MAX) return 0;
  try {
    const uint8_t *o = (const uint8_t *)forme;
    g_formes.emplace_back(o, o + forme->longueur);
  } catch (...) {
    return 0;
  }
  return 1;
}

void SupprimeFormeDessin(int k)
{
  if (k < 1 || k > (int)g_formes.size()) return;
  g_formes.erase(g_formes.begin() + (k - 1));
  if (g_formes.empty()) std::vector<std::vector<uint8_t>>().swap(g_formes);
}

/* The shape being drawn, grown by one point; 0 when it cannot take one. */
int AjoutePointDessin(int x, int y)
{
  if (g_formes.empty()) return 0;
  std::vector<uint8_t> &f = g_formes.back();
  FormeDessin *h = (FormeDessin *)f.data();
  const int mots = h->mot & 0x7FFF;
  /* the record must stay within what the engine stores */
  if (mots / 2 >= DESSIN_MAX_POINTS || f.size() + 4 + sizeof(DessinRec) > BTR_MAX_RECORD) return 0;
  try {
    f.resize(f.size() + 4);
  } catch (...) {
    return 0;
  }
  h = (FormeDessin *)f.data();
  int16_t p[2] = {(int16_t)x, (int16_t)y};
  memcpy(f.data() + DESSIN_ENTETE + 2 * mots, p, 4);
  h->mot = (uint16_t)((h->mot & 0x8000) | (mots + 2));
  h->longueur += 4;
  return 1;
}

int LibereDessinPatient(void)
{
  std::vector<std::vector<uint8_t>>().swap(g_formes);
  if (g_etat.selection) g_etat.selection = 0;
  return 1;
}

int ChargeDessinPatient(void)
{
  g_etat.modifie = 0;
  FichierDessin f;
  if (!f.Ouvre()) return 0;
  LibereDessinPatient();
  const int32_t patient = NumPatientCourant();
  std::vector<uint8_t> tampon;
  try {
    tampon.resize(LECTURE_MAX);
  } catch (...) {
    return 0;
  }
  DessinRec cle = {patient, 0, 0};
  uint16_t n = LECTURE_MAX;
  int st = f.Appel(B_GET_GE, tampon.data(), &n, &cle);
  if (st != B_OK) {
    if (st != B_END_OF_FILE) ErrBtrv(st, kDessin);
    return 0;
  }
  HCURSOR ancien = SetWaitCursor();
  while (st == B_OK) {
    int32_t trouve;
    memcpy(&trouve, tampon.data(), 4);
    if (trouve != patient) break;
    if (FormeSaine(tampon.data(), n)) {
      FormeDessin *forme = (FormeDessin *)(tampon.data() + sizeof(DessinRec));
      forme->mot &= 0x7FFF;
      if (!AjouteFormeDessin(forme)) break;
    } else {
      DessinRec r;
      memcpy(&r, tampon.data(), sizeof r);
      LOG(WARNING) << "ChargeDessinPatient : shape " << r.sequence << " of patient " << patient << " skipped ("
                   << n << " bytes read)";
    }
    n = LECTURE_MAX;
    st = f.Appel(B_GET_NEXT, tampon.data(), &n, &cle);
  }
  SetCursor(ancien);
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, kDessin);
  return 1;
}

int EnregistreDessinPatient(void)
{
  FichierDessin f;
  if (!f.Ouvre()) return 0;
  const int32_t patient = NumPatientCourant();
  HCURSOR ancien = SetWaitCursor();
  int st = Transaction(B_BEGIN_TRANS);
  if (st == B_OK) st = EffaceEnregistrements(f, patient);
  std::vector<uint8_t> rec;
  for (size_t i = 0; st == B_OK && i < g_formes.size(); i++) {
    const std::vector<uint8_t> &forme = g_formes[i];
    rec.assign(sizeof(DessinRec) + forme.size(), 0);
    DessinRec cle = {patient, 0, (uint16_t)(i + 1)};
    memcpy(rec.data(), &cle, sizeof cle);
    memcpy(rec.data() + sizeof cle, forme.data(), forme.size());
    ((FormeDessin *)(rec.data() + sizeof cle))->mot &= 0x7FFF;
    uint16_t n = (uint16_t)(rec.size() > (size_t)LECTURE_MAX ? (size_t)LECTURE_MAX : rec.size());
    st = rec.size() > LECTURE_MAX ? (int)B_DATA_BUFFER_TOO_SHORT : f.Appel(B_INSERT, rec.data(), &n, &cle);
  }
  if (st == B_OK) st = Transaction(B_END_TRANS);
  else Transaction(B_ABORT_TRANS);
  SetCursor(ancien);
  if (st != B_OK) {
    /* nothing written: the drawing on file stays as it was, the edits kept */
    ErrBtrv(st, kDessin);
    return 0;
  }
  g_etat.modifie = 0;
  return g_formes.empty() ? 0 : 1;
}

int EffaceDessinPatient(void)
{
  FichierDessin f;
  if (!f.Ouvre()) return 0;
  HCURSOR ancien = SetWaitCursor();
  const int st = EffaceEnregistrements(f, NumPatientCourant());
  SetCursor(ancien);
  if (st != B_OK) ErrBtrv(st, kDessin);
  g_etat.modifie = 0;
  return 1;
}
