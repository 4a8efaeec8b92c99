/* The starter act catalogue: its families and acts, the folder test, the
 * fees from the reference tables, and the writing through the program's
 * own writers. */
#include "tools/starter/CatalogueDepart.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/acts/CodesTables.h"
#include "C/acts/Familles.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qschm32/qschm32.h"
#include "maker/refdata/RefData.h"

/* The family icons: numbers of RCDATA 503 (1-6 the coloured folders, 7 a
 * tooth, 8 a crown, 9 an X-ray film, 12 a scaling instrument). */
const FamilleDepart kFamillesDepart[] = {
    {"Consultations", 1},       {"Radiographies", 9}, {"Soins conservateurs", 7}, {"Endodontie", 4},
    {"Parodontologie", 12},     {"Chirurgie", 3},     {"Prothèse fixe", 8},
};
const size_t kNbFamillesDepart = sizeof kFamillesDepart / sizeof kFamillesDepart[0];

namespace {

// Indexes into kFamillesDepart, so the order must follow its entries: F_SOINS is 2, "Soins
// conservateurs". A family inserted in one list has to be inserted at the same place in the other.
enum { F_CONSULT, F_RADIO, F_SOINS, F_ENDO, F_PARO, F_CHIR, F_PROTH };

/* Default parts of the drawings. */
const uint16_t kOcclusale = QSCHM_FACE_OCCLUSALE;
const uint16_t kDeuxFaces = QSCHM_FACE_OCCLUSALE | QSCHM_FACE_MESIALE;
const uint16_t kTroisFaces = QSCHM_FACE_OCCLUSALE | QSCHM_FACE_MESIALE | QSCHM_FACE_DISTALE;
const uint16_t kFacesAnterieures = QSCHM_FACE_MESIALE | QSCHM_FACE_DISTALE | QSCHM_FACE_VESTIBULAIRE;
const uint16_t kRacines = QSCHM_RACINE_MESIALE | QSCHM_RACINE_DISTALE | QSCHM_APEX_MESIAL | QSCHM_APEX_DISTAL;
const uint16_t kCouronne = 0x3F;

const uint32_t kBleu = RGB(60, 100, 200), kRouge = RGB(200, 40, 40), kNoir = RGB(30, 30, 30),
               kOr = RGB(200, 160, 30), kGris = RGB(120, 120, 120);

}  // namespace

// The order within a family sets the act's place in that family's list: REST1 comes first in
// F_SOINS and RESTA3 fourth when the acts before it have a fee. An entry with a CCAM code leaves
// the letters and coefficient empty, since the pricing and the record both branch on that code.
const ActeDepart kActesDepart[] = {
    {"C", F_CONSULT, "Consultation", "C", 100, "", 0, 0, 0, 1, 0, 0},
    {"BDC", F_CONSULT, "Examen de prévention", "BDC", 100, "", 0, 0, 0, 1, 0, 0},
    {"RETRO", F_RADIO, "Radio intrabuccale", "", 0, "HBQK389", 0, 0, 0, 0, 36, 0},
    {"PANO", F_RADIO, "Radio panoramique", "", 0, "HBQK002", 0, 0, 0, 1, 0, 0},
    {"REST1", F_SOINS, "Restauration 1 face", "", 0, "HBMD053", QSCHM_CODE_OBTURATION, kOcclusale, 1, 0, 36, kBleu},
    {"REST2", F_SOINS, "Restauration 2 faces", "", 0, "HBMD049", QSCHM_CODE_OBTURATION, kDeuxFaces, 2, 0, 36, kBleu},
    {"REST3", F_SOINS, "Restauration 3 faces", "", 0, "HBMD038", QSCHM_CODE_OBTURATION, kTroisFaces, 3, 0, 36,
     kBleu},
    {"RESTA3", F_SOINS, "Restau. antér. 3 f.", "", 0, "HBMD054", QSCHM_CODE_OBTURATION, kFacesAnterieures, 3, 0, 11,
     kBleu},
    {"PULPM", F_ENDO, "Pulpectomie molaire", "", 0, "HBFD008", QSCHM_CODE_RADICULAIRE, kRacines, 0, 0, 46, kRouge},
    {"ENDOI", F_ENDO, "Endo incisive canine", "", 0, "HBFD001", QSCHM_CODE_RADICULAIRE, kRacines, 0, 0, 21, kRouge},
    {"ENDOP", F_ENDO, "Endo 1re prémol. max", "", 0, "HBFD297", QSCHM_CODE_RADICULAIRE, kRacines, 0, 0, 14, kRouge},
    {"DETART", F_PARO, "Détartrage", "", 0, "HBJD001", 0, 0, 0, 1, 0, 0},
    {"EXTR", F_CHIR, "Extraction", "", 0, "HBGD036", QSCHM_CODE_EXTRACTION, 0, 0, 0, 36, kNoir},
    {"CCM", F_PROTH, "Couronne céramo-mét.", "", 0, "HBLD634", QSCHM_CODE_COURONNE, kCouronne, 0, 0, 11, kOr},
    {"CMET", F_PROTH, "Couronne métallique", "", 0, "HBLD038", QSCHM_CODE_COURONNE, kCouronne, 0, 0, 26, kGris},
    {"ICORE", F_PROTH, "Inlay-core", "", 0, "HBLD090", QSCHM_CODE_INLAY_CORE, kRacines, 0, 0, 15, kGris},
};
const size_t kNbActesDepart = sizeof kActesDepart / sizeof kActesDepart[0];

namespace {

// IsDossierDonneesNeuf ignores these names, whatever their case, because the practice file already
// exists when the catalogue is laid down.
const char *const kFichiersCabinet[] = {"CONST_W.DAT", "PRATICW.DAT"};

/* The day before `jour`. */
PackedDate JourPrecedent(PackedDate jour)
{
  // The trip through FILETIME leaves month ends and leap years to Windows: 1240301 gives 1240229.
  // A date that Windows rejects gives 0.
  SYSTEMTIME st = {};
  st.wYear = (WORD)PackedDateYear(jour);
  st.wMonth = (WORD)PackedDateMonth(jour);
  st.wDay = (WORD)PackedDateDay(jour);
  FILETIME ft;
  if (!SystemTimeToFileTime(&st, &ft)) return 0;
  // FILETIME holds two 32-bit halves; joining them lets the subtraction borrow from the high half.
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  t.QuadPart -= 864000000000ULL; /* one day in 100-ns units */
  ft.dwLowDateTime = t.LowPart;
  ft.dwHighDateTime = t.HighPart;
  if (!FileTimeToSystemTime(&ft, &st)) return 0;
  return MakePackedDate(st.wYear, st.wMonth, st.wDay);
}

// An unconfirmed value counts as well as a confirmed one, provided it is above zero. Otherwise
// TarifDepartCcam looks at an earlier step and ValeurDepartLettres answers 0.
int Donnee(const RefValeur &v) { return (v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME) && v.montant > 0; }

/* A text into a blank-padded field of n bytes. */
void Champ(char *dst, size_t n, const char *src)
{
  // The field gets no terminating zero; a text longer than n is cut to n bytes.
  memset(dst, ' ', n);
  memcpy(dst, src, strnlen(src, n));
}

/* The fee of an act at `jour`, 0 when its code has none. */
int32_t TarifActe(const ActeDepart &a, PackedDate jour)
{
  if (a.ccam[0]) return TarifDepartCcam(a.ccam, jour);
  // The coefficient is in hundredths and the 50 rounds to the nearest cent: C at 2300 with
  // coefficient 100 gives 230050 / 100 = 2300. The product is taken in 64 bits so that it cannot
  // overflow before the division.
  return (int32_t)(((int64_t)ValeurDepartLettres(a.lettres, jour) * a.coef + 50) / 100);
}

/* The working act made from an entry of the table, for family code `famille`. */
void PrepareActe(const ActeDepart &d, int famille, uint16_t position, int32_t tarif)
{
  // The shared working act is filled in place; EcritCatalogueCabinet then calls WriteActePara,
  // which is given just the code. Resetting it first keeps the fields of the previous act out of
  // this one.
  NactePara *a = GetNactePara();
  InitNactePara(a);
  CodeSurSix(a->code, d.code);
  // Two digits and the terminator, of which the digits alone are copied: family 3 is stored as
  // "03".
  char chiffres[3];
  snprintf(chiffres, sizeof chiffres, "%2.2d", famille);
  memcpy(a->famille, chiffres, 2);
  Champ(a->libelle, sizeof a->libelle, d.libelle);
  a->impression[0] = 'O';
  a->montant1 = a->montant2 = tarif;
  a->euro = 'O';
  if (d.ccam[0]) {
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memcpy(a->codeCCAM, d.ccam, strnlen(d.ccam, 7));
    a->honoraireCCAM = tarif;
  } else {
    Champ(a->lettreCle, sizeof a->lettreCle, d.lettres);
    a->coef1 = a->coef2 = d.coef;
  }
  a->codeGraphique = d.graphique;
  a->styleDessin = d.faces;
  a->couleur = (int32_t)d.couleur;
  // An act on the whole mouth carries the flag and keeps the tooth count set by InitNactePara.
  if (d.sansDent) a->flagsDessin = SOIN_FLAG_SANS_DENT;
  else a->nbDents = 1;
  a->dentDefaut = d.dentDefaut;
  // The number of faces is stored from bit 1 upwards, leaving bit 0 clear: 2 faces give 4.
  a->styleMot = (uint16_t)(d.nbFaces << 1);
  a->positionListe = position;
}

/* The families and acts of the current practice. -> 1 when all are written. */
int EcritCatalogueCabinet(PackedDate jour, int *nbActes, int *nbFamilles)
{
  // Holds the code AjouteFamille returned for each index of kFamillesDepart. The families must be
  // written before the acts, which store this code and not the index.
  int codes[sizeof kFamillesDepart / sizeof kFamillesDepart[0]];
  for (size_t i = 0; i < kNbFamillesDepart; i++) {
    codes[i] = AjouteFamille(kFamillesDepart[i].nom, kFamillesDepart[i].icone, (int)i + 1);
    if (codes[i] < 0) {
      LOG(ERROR) << "PoseCatalogueDepart : famille " << kFamillesDepart[i].nom << " non écrite";
      return 0;
    }
    // Counted as each one is written, so after a failure the caller still gets the number reached.
    ++*nbFamilles;
  }
  uint16_t positions[sizeof kFamillesDepart / sizeof kFamillesDepart[0]] = {};
  for (size_t i = 0; i < kNbActesDepart; i++) {
    const ActeDepart &d = kActesDepart[i];
    const int32_t tarif = TarifActe(d, jour);
    // A missing fee is no failure: the act is skipped before its position is taken, so the list of
    // its family has no gap.
    if (tarif <= 0) {
      LOG(INFO) << "PoseCatalogueDepart : acte " << d.code << " sans tarif au " << PackedDateText(jour);
      continue;
    }
    PrepareActe(d, codes[d.famille], ++positions[d.famille], tarif);
    // The second record is shared between the acts as well, so it is cleared before each write.
    memset(GetActeParact2(), 0, sizeof(ActeParact2Rec));
    const int st = WriteActePara(d.code, 0);
    if (st != B_OK) {
      LOG(ERROR) << "PoseCatalogueDepart : acte " << d.code << ", statut " << st;
      return 0;
    }
    ++*nbActes;
  }
  return 1;
}

/* The key letters the acts use, with their values at `jour`, for every
 * practice. -> 1 when each reads back for the current practice. */
int EcritLettresCles(int nbCabinets, PackedDate jour)
{
  for (size_t i = 0; i < kNbActesDepart; i++) {
    const char *lettres = kActesDepart[i].lettres;
    // CCAM entries have no letters and give 0, so they are passed over, as are letters without a
    // value on that day. At 1261217 this leaves C at 2300 and BDC at 4000.
    const int32_t valeur = lettres[0] ? ValeurDepartLettres(lettres, jour) : 0;
    if (!valeur) continue;
    // The read back runs only if the addition returned 0, and either failure stops the writing.
    if (AjoutCodeSecuPourCabinets(nbCabinets, lettres, valeur, 0, 0, 0, 0) != 0 || !ReadCodeSS(lettres)) {
      LOG(ERROR) << "PoseCatalogueDepart : lettres clés " << lettres << " non écrites";
      return 0;
    }
  }
  return 1;
}

}  // namespace

int IsDossierDonneesNeuf(const std::string &dir)
{
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "*.DAT").c_str(), &found);
  // No match means a new folder. Another error, such as a path that does not exist, answers 0, so
  // that a folder that could not be listed is not written to.
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  int neuf = 1;
  do {
    int duCabinet = 0;
    for (const char *nom : kFichiersCabinet) duCabinet |= lstrcmpiA(found.cFileName, nom) == 0;
    // One foreign name settles the answer and ends the search.
    if (!duCabinet) neuf = 0;
  } while (neuf && FindNextFileA(h, &found));
  FindClose(h);
  return neuf;
}

int32_t TarifDepartCcam(const char *code, PackedDate jour)
{
  // For HBJD001 at 1261217 the 2025 step has no base, so the walk moves to the day before that
  // step began and finds 2892 in the 2023 step.
  PackedDate d = jour;
  /* One step back at a time: the steps are few, the bound only guards the walk. */
  for (int i = 0; i < 64 && d >= REF_DEBUT_CCAM; i++) {
    const RefValeur v = Refdata_CcamBase(code, d);
    if (Donnee(v)) return v.montant;
    int32_t debut = 0, fin = 0;
    // Without a start date there is no earlier step to go to, and the code has no fee.
    if (!Refdata_CcamEtapeBase(code, d, &debut, &fin) || !debut) return 0;
    d = JourPrecedent(debut);
  }
  return 0;
}

int32_t ValeurDepartLettres(const char *lettres, PackedDate jour)
{
  // Unlike the CCAM fees, there is no walk back to an earlier value: SC, ended in 2014, gives 0 at
  // 1261217.
  const RefValeur v = Refdata_LettreCle(lettres, jour);
  return Donnee(v) ? v.montant : 0;
}

int PoseCatalogueDepart(PackedDate jour, int *nbActes, int *nbFamilles)
{
  int actes = 0, familles = 0;
  if (nbActes) *nbActes = 0;
  if (nbFamilles) *nbFamilles = 0;
  const char *dir = Vizova_DataDir();
  if (!dir || GetFileAttributesA(dir) == INVALID_FILE_ATTRIBUTES) {
    LOG(ERROR) << "PoseCatalogueDepart : pas de dossier de données";
    return CATALOGUE_ECHEC;
  }
  // This test must precede the first write, since a table such as CODESECU.DAT is itself enough to
  // make the folder count as holding data.
  if (!IsDossierDonneesNeuf(dir)) {
    LOG(INFO) << "PoseCatalogueDepart : " << dir << " tient déjà des données, laissé tel quel";
    return CATALOGUE_LAISSE;
  }
  const int nbCabinets = Vizova_PracticeCount();
  if (nbCabinets < 1) {
    LOG(ERROR) << "PoseCatalogueDepart : pas de fichier des cabinets dans " << dir;
    return CATALOGUE_ECHEC;
  }
  ScopedActeCourant acteCourant;
  // Puts the caller's practice back on each way out from here, failures included; the code below
  // changes it freely.
  ScopedRestore<int16_t> cabinet(&GetFrameState()->cabinetCourant);
  GetFrameState()->cabinetCourant = 1;
  // One call covers the key letters of all the practices, so it stands outside the loop; its read
  // back uses practice 1, set just above.
  int ok = EcritLettresCles(nbCabinets, jour);
  // The families and acts go to whichever practice is current, hence the change at each turn. The
  // first failure ends the loop.
  for (int c = 1; ok && c <= nbCabinets; c++) {
    GetFrameState()->cabinetCourant = (int16_t)c;
    int a = 0, f = 0;
    ok = EcritCatalogueCabinet(jour, &a, &f);
    if (c == 1) {
      actes = a;
      familles = f;
    }
  }
  if (nbActes) *nbActes = actes;
  if (nbFamilles) *nbFamilles = familles;
  // The marker is created after a complete write only. If its creation fails, that is logged and
  // the result remains CATALOGUE_ECRIT.
  if (!ok) return CATALOGUE_ECHEC;
  /* A practice set up here writes its patients in transactions. */
  if (!Vizova_CreateTransactionMarker(dir)) LOG(ERROR) << "PoseCatalogueDepart : " << VIZOVA_TRANSACTION_MARKER << " non créé";
  LOG(INFO) << "PoseCatalogueDepart : " << actes << " actes et " << familles << " familles au "
            << PackedDateText(jour) << " dans " << dir;
  return CATALOGUE_ECRIT;
}
