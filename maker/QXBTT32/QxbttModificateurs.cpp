/* The CCAM modifiers of a code, its activities, its further codes and the
 * association codes, as the act editor's modifiers page asks for them:
 * lists of 276-byte records in movable blocks the caller frees. Answered
 * from the reference data (the modifiers table, the dental CCAM table, the
 * library's own CCAM bis codes), or from what a test gave for a code. */
#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

#include "maker/DEZOD32/DEZOD32.h"
#include "maker/QXBTT32/QxbttState.h"
#include "maker/refdata/RefData.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> Records;

int Refuse(HGLOBAL *bloc, int32_t *nombre)
{
  if (bloc) *bloc = NULL;
  if (nombre) *nombre = 0;
  return 1;
}

/* The records into a new block: 0, or 1 (nothing out) without memory. */
int Donne(const Records &recs, HGLOBAL *bloc, int32_t *nombre)
{
  Refuse(bloc, nombre);
  if (!bloc || !nombre) return 1;
  if (recs.empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, recs.size() * QXBTT_MODIF_REC_LEN);
  char *p = h ? (char *)GlobalLock(h) : NULL;
  if (!p) {
    if (h) GlobalFree(h);
    return 1;
  }
  for (size_t i = 0; i < recs.size(); i++) {
    char *r = p + i * QXBTT_MODIF_REC_LEN;
    strncpy(r, recs[i].first.c_str(), QXBTT_MODIF_LIBELLE - 1);
    strncpy(r + QXBTT_MODIF_LIBELLE, recs[i].second.c_str(), QXBTT_MODIF_REC_LEN - QXBTT_MODIF_LIBELLE - 1);
  }
  GlobalUnlock(h);
  *bloc = h;
  *nombre = (int32_t)recs.size();
  return 0;
}

/* What a test gave for `code`: 1 with the answer in *reponse, else 0. */
int Force(const std::map<std::string, QxbttState::ListeModifs> &m, const char *code, HGLOBAL *bloc, int32_t *nombre,
          int *reponse)
{
  auto it = m.find(QxbttCode7(code));
  if (it == m.end()) return 0;
  *reponse = it->second.given ? Donne(it->second.recs, bloc, nombre) : Refuse(bloc, nombre);
  return 1;
}

void Fixe(std::map<std::string, QxbttState::ListeModifs> &m, const char *code, const QxbttModifRec *recs, int nombre)
{
  QxbttState::ListeModifs &l = m[QxbttCode7(code)];
  l.given = nombre >= 0;
  l.recs.clear();
  for (int i = 0; recs && i < nombre; i++)
    l.recs.emplace_back(recs[i].code ? recs[i].code : "", recs[i].libelle ? recs[i].libelle : "");
}

int EstBis(const char *code) { return CCAMBis_IsCode(NULL, code, NULL); }

/* The letters of the modifiers table. The child letter's published label
 * was not found: its text says so. */
Records LettresTable(void)
{
  Records out;
  char lettre = 0;
  const char *libelle = NULL;
  for (int i = 0, etat; (etat = Refdata_Modificateur(i, &lettre, &libelle)) >= 0; i++) {
    std::string texte = libelle ? libelle : "";
    if (etat == REF_NON_CONFIRME) texte = "Majoration enfant (lettre non confirm\xe9" "e)";
    out.emplace_back(std::string(1, lettre), texte);
  }
  return out;
}

/* The rates of the general association rule (the wording is the stand-in's). */
const DezodEntry kAssociations[] = {
    {"1", "Acte \xe0 taux plein", "1"},
    {"2", "Acte associ\xe9 \xe0 50 %", "2"},
    {"3", "Acte associ\xe9 \xe0 75 %", "3"},
    {"4", "Acte associ\xe9 \xe0 taux plein", "4"},
    {"5", "Acte associ\xe9 \xe0 taux plein, cas particulier", "5"},
};

}  // namespace

int Qxbtt_ActivitesCCAM(HWND window, const char *code, int32_t date, HGLOBAL *bloc, int32_t *nombre)
{
  CCAMBisRec bis;
  if (code && Refdata_CcamExiste(code, date)) return Donne({{"1", "Activit\xe9 1"}}, bloc, nombre);
  if (code && CCAMBis_GetCCAMBis(window, code, 0, NULL, &bis))
    return Donne({{std::string(1, bis.activite), "Activit\xe9 " + std::string(1, bis.activite)}}, bloc, nombre);
  return Refuse(bloc, nombre);
}

int Qxbtt_CodesActiviteCCAM(HWND, const char *code, char, int32_t, HGLOBAL *bloc, int32_t *nombre)
{
  int r = 0;
  if (Force(QxbttStateRef().codesActivite, code, bloc, nombre, &r)) return r;
  return Donne({}, bloc, nombre);
}

int Qxbtt_FillComboAssociations(HWND combo)
{
  return Dezod_AddEntries(combo, "QXBTT32.associations", kAssociations,
                          (int)(sizeof kAssociations / sizeof kAssociations[0]));
}

int Qxbtt_ModificateursCCAM(HWND, const char *code, int32_t date, const InfoPS_In *, const ContexteBS *, HGLOBAL *bloc,
                            int32_t *nombre)
{
  int r = 0;
  if (Force(QxbttStateRef().modificateurs, code, bloc, nombre, &r)) return r;
  if (code && Refdata_CcamExiste(code, date)) return Donne(LettresTable(), bloc, nombre);
  if (code && EstBis(code)) return Donne({}, bloc, nombre);
  return Refuse(bloc, nombre);
}

int Qxbtt_Modificateurs2CCAM(HWND window, const char *code, char, int32_t date, HGLOBAL *bloc, int32_t *nombre)
{
  int r = 0;
  if (Force(QxbttStateRef().modificateurs2, code, bloc, nombre, &r)) return r;
  return Qxbtt_ModificateursCCAM(window, code, date, NULL, NULL, bloc, nombre);
}

void Qxbtt_SetModificateursPourTests(const char *code, const QxbttModifRec *recs, int nombre)
{
  Fixe(QxbttStateRef().modificateurs, code, recs, nombre);
}

void Qxbtt_SetModificateurs2PourTests(const char *code, const QxbttModifRec *recs, int nombre)
{
  Fixe(QxbttStateRef().modificateurs2, code, recs, nombre);
}

void Qxbtt_SetCodesActivitePourTests(const char *code, const QxbttModifRec *recs, int nombre)
{
  Fixe(QxbttStateRef().codesActivite, code, recs, nombre);
}
