/* bench_recherche [folder] [count]: the patient search as the user types.
 *
 * `count` patients (100 000 by default) are written to CLIENTS.DAT and
 * CLIEINDX.DAT from a deterministic generator: surnames with a skew (a few
 * very common ones, a long tail sharing their first letters), accented first
 * names, towns, three phones, birth dates over a century, one in a hundred
 * archived. The same rows go to a plain SQLite table indexed on the
 * normalised name and on each phone, read through a mapped view as the
 * record store reads the files of a local disk. Each search opens and
 * closes CLIEINDX.DAT, as dialog 107 holds it only while a search runs, and
 * one collector serves the whole run.
 *
 * The workload, each keystroke running a search to its end into a
 * collector (items built, filters applied):
 *   1. 200 surnames typed one letter at a time: the index engine, the name
 *      engine and the baseline (a range query on the name prefix);
 *   2. 60 phone numbers typed digit by digit: the index engine and the
 *      baseline (the three phone ranges);
 *   3. 60 name prefixes with a town: the index engine and the baseline.
 * Every keystroke's row count is checked equal between the engines and the
 * baseline. A keystroke's search is cut after 2 s and a workload takes no
 * new word after 90 s, so that a slow engine still gives figures. Prints, per workload and prefix length, the median, the 95th
 * percentile and the maximum of each side and the ratio of the medians to
 * the baseline, then one "bench" line per engine and workload: the 95th
 * percentile against one frame (16 ms). */
#include <windows.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "bench/BenchReport.h"
#include "C/patientfile/RecherchePatient.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"

namespace {

const double kFrameMs = 16.0;
enum { NOM_LONG_BENCH = 80 };   /* the index entry's name field */
/* Each workload stops taking new words after this long, so that a slow
 * engine still gives its figures in a bounded run (the count of words typed
 * is printed with them). */
const double kBudgetMs = 90000.0;

double Now() { return BenchNowMs(); }

/* A small deterministic generator (the same rows on every run). */
struct Alea {
  uint32_t s;
  explicit Alea(uint32_t seed) : s(seed) {}
  uint32_t Next()
  {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Below(int n) { return (int)(Next() % (uint32_t)n); }
};

const char *const kCommuns[] = {
    "MARTIN", "BERNARD", "THOMAS", "PETIT", "ROBERT", "RICHARD", "DURAND", "DUBOIS", "MOREAU", "LAURENT",
    "SIMON", "MICHEL", "LEFEBVRE", "LEROY", "ROUX", "DAVID", "BERTRAND", "MOREL", "FOURNIER", "GIRARD",
    "BONNET", "DUPONT", "LAMBERT", "FONTAINE", "ROUSSEAU", "VINCENT", "MULLER", "LEFEVRE", "FAURE", "ANDRE",
    "MERCIER", "BLANC", "GUERIN", "BOYER", "GARNIER", "CHEVALIER", "FRANCOIS", "LEGRAND", "GAUTHIER", "GARCIA",
    "PERRIN", "ROBIN", "CLEMENT", "MORIN", "NICOLAS", "HENRY", "ROUSSEL", "MATHIEU", "GAUTIER", "MASSON",
    "MARCHAND", "DUVAL", "DENIS", "DUMONT", "MARIE", "LEMAIRE", "NOEL", "MEYER", "DUFOUR", "MEUNIER",
    "BRUN", "BLANCHARD", "GIRAUD", "JOLY", "RIVIERE", "LUCAS", "BRUNET", "GAILLARD", "BARBIER", "ARNAUD",
    "MARTINEZ", "GERARD", "ROCHE", "RENARD", "SCHMITT", "ROY", "LEROUX", "COLIN", "VIDAL", "CARON",
    "PICARD", "ROGER", "FABRE", "AUBERT", "LEMOINE", "RENAUD", "DUMAS", "LACROIX", "OLIVIER", "PHILIPPE",
    "BOURGEOIS", "PIERRE", "BENOIT", "REY", "LECLERC", "PAYET", "ROLLAND", "LECLERCQ", "GUILLAUME", "LECOMTE",
};
const char *const kDebuts[] = {"BER", "DU", "MAR", "LE", "GAR", "CHA", "BO", "RO", "PE", "LA", "MO", "FO",
                               "GI", "VA", "DE", "SA", "CO", "BRI", "TRE", "PO"};
const char *const kFins[] = {"NIER", "TIN", "RAND", "BOIS", "CHET", "LET", "RIOT", "GEON", "VIER", "MONT",
                             "ZAC", "QUET", "RAT", "TEL", "NARD", "DIN", "LARD", "GNON", "SSON", "VEL"};
const char *const kPrenoms[] = {"Hélène", "Éric", "Jérôme", "Chloé", "Léa", "Noémie", "Zoé", "Raphaël", "Gaël",
                                "François", "Jean", "Marie", "Pierre", "Anne", "Louis", "Camille", "Lucas",
                                "Inès", "Maël", "Sébastien", "Cécile", "Thérèse", "André", "Agnès", "Joël"};
const char *const kVilles[] = {"LYON", "PARIS", "MARSEILLE", "TOULOUSE", "NICE", "NANTES", "STRASBOURG",
                               "MONTPELLIER", "BORDEAUX", "LILLE", "RENNES", "REIMS", "TOULON", "GRENOBLE",
                               "DIJON", "ANGERS", "NIMES", "VILLEURBANNE", "BREST", "TOURS", "AMIENS",
                               "LIMOGES", "ANNECY", "PERPIGNAN", "BESANCON", "ORLEANS", "ROUEN", "MULHOUSE",
                               "CAEN", "NANCY", "VENISSIEUX", "BRON", "VAULX-EN-VELIN", "CALUIRE", "ECULLY"};

/* Surnames: the common ones weighted by rank, then a long tail. */
std::string Nom(Alea &a)
{
  if (a.Below(100) < 60) {
    /* Rank r drawn with a weight near 1 / (r + 1). */
    double u = (a.Next() % 100000) / 100000.0;
    int r = (int)(pow(101.0, u)) - 1;
    if (r < 0) r = 0;
    if (r >= (int)(sizeof kCommuns / sizeof *kCommuns)) r = (int)(sizeof kCommuns / sizeof *kCommuns) - 1;
    return kCommuns[r];
  }
  std::string n = kDebuts[a.Below(20)];
  n += kFins[a.Below(20)];
  if (a.Below(3) == 0) n += kFins[a.Below(20)];
  return n.substr(0, 20);
}

std::string Telephone(Alea &a, char premier)
{
  char t[16];
  snprintf(t, sizeof t, "0%c%08u", premier, (unsigned)(a.Next() % 100000000u));
  return t;
}

struct Ligne {
  int32_t numero;
  std::string nom, prenom, ville, tel[3];
  int32_t naissance;
  int archive;
};

void Put(char *field, size_t width, const std::string &text)
{
  memset(field, ' ', width);
  memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

std::vector<Ligne> Genere(int count)
{
  Alea a(20261217);
  std::vector<Ligne> v(count);
  for (int i = 0; i < count; i++) {
    Ligne &l = v[i];
    l.numero = i + 1;
    l.nom = Nom(a);
    l.prenom = kPrenoms[a.Below(25)];
    l.ville = kVilles[a.Below(35)];
    l.tel[0] = Telephone(a, (char)('1' + a.Below(5)));
    l.tel[1] = Telephone(a, (char)('6' + a.Below(2)));
    l.tel[2] = a.Below(4) == 0 ? Telephone(a, '9') : "";
    int year = 1925 + a.Below(100);
    l.naissance = ((year - 1900) * 100 + 1 + a.Below(12)) * 100 + 1 + a.Below(28);
    l.archive = a.Below(100) == 0;
  }
  return v;
}

/* ---- The record files ---- */

int Ecrit(const std::vector<Ligne> &v)
{
  BtrClient c(NULL);
  BtrClie3Indx ix(NULL);
  if (c.Open(0, 0) || ix.Open(0, 0) || !c.EnsureRecordCapacity(CLIENTW_SIZE) || !ix.EnsureRecordCapacity(CLIE3INDX_SIZE))
    return printf("cannot open the patient files\n"), 1;
  if (c.Index(B_BEGIN_TRANS, 0, 0)) return printf("begin failed\n"), 1;
  for (const Ligne &l : v) {
    CLIENTW r;
    memset(&r, 0, sizeof r);
    char d[8];
    snprintf(d, sizeof d, "%6d", (int)l.numero);
    memcpy(r.dossier, d, 6);
    r.numero = l.numero;
    Put(r.civilite, 3, "M");
    Put(r.nom, 20, l.nom);
    Put(r.prenom, 20, l.prenom);
    r.cabinet = 1;
    Put(r.ville, 30, l.ville);
    r.dateNaissance = l.naissance;
    r.payeur = l.numero;
    r.appariement = (uint16_t)(0x4000 + (l.numero & 0x3FFF));
    r.archive = l.archive ? 'A' : 0;
    tag_clie3Indx e;
    memset(&e, 0, sizeof e);
    e.numero = l.numero;
    Put(e.civilite, 30, "M");
    Put(e.nom, 80, l.nom);
    Dedod_NormaliseNom(e.nom, 80);
    Put(e.prenom, 80, l.prenom);
    Dedod_NormalisePrenom(e.prenom, 80);
    memcpy(e.dossier, r.dossier, 6);
    e.payeur = l.numero;
    Put(e.telephone1, 32, l.tel[0]);
    Put(e.telephone2, 32, l.tel[1]);
    Put(e.telephone3, 32, l.tel[2]);
    e.appariement = r.appariement;
    memcpy(c.pRec, &r, sizeof r);
    c.RecLen = sizeof r;
    memset(c.KeyBuf, 0, sizeof c.KeyBuf);
    Dedod_EntryToIndexRecord(&e, ix.pRec);
    ix.RecLen = sizeof e;
    memset(ix.KeyBuf, 0, sizeof ix.KeyBuf);
    if (c.Index(B_INSERT, 0, 0) || ix.Index(B_INSERT, 0, 0)) return printf("insert failed\n"), 1;
  }
  if (c.Index(B_END_TRANS, 0, 0)) return printf("end failed\n"), 1;
  return 0;
}

/* ---- The baseline ---- */

struct Base {
  sqlite3 *db = nullptr;
  sqlite3_stmt *nom = nullptr, *tel[3] = {}, *nomVille = nullptr;
  ~Base()
  {
    sqlite3_finalize(nom);
    sqlite3_finalize(nomVille);
    for (sqlite3_stmt *s : tel) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  int Ouvre(const std::string &path, const std::vector<Ligne> &v)
  {
    DeleteFileA(path.c_str());
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
    /* Pages through a mapped view, as the record store reads the files of
     * a local disk: both sides then read their pages the same way. */
    std::string map = "PRAGMA mmap_size=" + std::to_string((unsigned long long)BTR_STORE_MAP_BYTES) + ";";
    sqlite3_exec(db, map.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE p(id INTEGER PRIMARY KEY, nom TEXT, prenom TEXT, civ TEXT, dossier TEXT,"
                 " ville TEXT, naissance INTEGER, tel1 TEXT, tel2 TEXT, tel3 TEXT, archive INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO p VALUES(?1,?2,?3,'M',?4,?5,?6,?7,?8,?9,?10)", -1, &ins, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Ligne &l : v) {
      char n[81];
      memset(n, ' ', 80);
      memcpy(n, l.nom.data(), l.nom.size());
      Dedod_NormaliseNom(n, 80);
      n[80] = 0;
      std::string nn(n);
      nn.erase(nn.find_last_not_of(' ') + 1);
      sqlite3_bind_int(ins, 1, l.numero);
      sqlite3_bind_text(ins, 2, nn.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, l.prenom.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(ins, 4, std::to_string(l.numero).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 5, l.ville.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(ins, 6, l.naissance);
      for (int k = 0; k < 3; k++) sqlite3_bind_text(ins, 7 + k, l.tel[k].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(ins, 10, l.archive);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(ins);
    sqlite3_exec(db,
                 "CREATE INDEX p_nom ON p(nom); CREATE INDEX p_tel1 ON p(tel1);"
                 "CREATE INDEX p_tel2 ON p(tel2); CREATE INDEX p_tel3 ON p(tel3);",
                 nullptr, nullptr, nullptr);
    const char *cols = "SELECT id, dossier, civ, nom, prenom, naissance, ville FROM p WHERE ";
    sqlite3_prepare_v2(db, (std::string(cols) + "nom >= ?1 AND nom < ?2 AND archive = 0").c_str(), -1, &nom, nullptr);
    sqlite3_prepare_v2(db, (std::string(cols) + "nom >= ?1 AND nom < ?2 AND archive = 0 AND ville >= ?3 AND ville < ?4").c_str(),
                       -1, &nomVille, nullptr);
    const char *tels[3] = {"tel1", "tel2", "tel3"};
    for (int k = 0; k < 3; k++) {
      std::string q = std::string(cols) + tels[k] + " >= ?1 AND " + tels[k] + " < ?2 AND archive = 0";
      sqlite3_prepare_v2(db, q.c_str(), -1, &tel[k], nullptr);
    }
    return nom && nomVille && tel[0] && tel[1] && tel[2] ? 0 : 1;
  }
  static std::string Fin(const std::string &prefix)
  {
    std::string f = prefix;
    f.back() = (char)(f.back() + 1);
    return f;
  }
  /* Every row fetched, as the engine builds every item. */
  static int Lignes(sqlite3_stmt *s)
  {
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      volatile const unsigned char *t = sqlite3_column_text(s, 3);
      (void)t;
      n++;
    }
    sqlite3_reset(s);
    return n;
  }
  int ParNom(const std::string &p)
  {
    std::string f = Fin(p);
    sqlite3_bind_text(nom, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(nom, 2, f.c_str(), -1, SQLITE_TRANSIENT);
    return Lignes(nom);
  }
  int ParNomVille(const std::string &p, const std::string &v)
  {
    std::string f = Fin(p), fv = Fin(v);
    sqlite3_bind_text(nomVille, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(nomVille, 2, f.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(nomVille, 3, v.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(nomVille, 4, fv.c_str(), -1, SQLITE_TRANSIENT);
    return Lignes(nomVille);
  }
  int ParTelephone(const std::string &p)
  {
    std::string f = Fin(p);
    int n = 0;
    for (sqlite3_stmt *s : tel) {
      sqlite3_bind_text(s, 1, p.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, f.c_str(), -1, SQLITE_TRANSIENT);
      n += Lignes(s);
    }
    return n;
  }
};

/* ---- The engines, into a collector ---- */

/* A keystroke's search is cut after this long (the sink's stop): its time
 * then counts as at least this, and its rows are not compared. */
const double kCoupeMs = 2000.0;
int g_coupes = 0;

struct Collecteur {
  std::vector<PatientListItem> items;
  double limite;
  int coupe = 0;
  static int Ajoute(void *c, const PatientListItem *it)
  {
    ((Collecteur *)c)->items.push_back(*it);
    return 1;
  }
  static int Arret(void *c)
  {
    Collecteur *k = (Collecteur *)c;
    if (Now() < k->limite) return 0;
    k->coupe = 1;
    return 1;
  }
};

/* The engine's count, -1 when the search was cut. */
int Lance(int (*moteur)(const RechercheSink *, int, int *), const CriteresRecherche &c)
{
  ResetPatientCourant();
  EcritCriteresRecherche(&c, 0);
  /* One collector for the run, its storage kept: a keystroke's time is the
   * engine's, not the growth of a fresh vector. */
  static Collecteur k;
  k.items.clear();
  k.coupe = 0;
  k.limite = Now() + kCoupeMs;
  RechercheSink sink = {&k, Collecteur::Ajoute, Collecteur::Arret};
  int n = moteur(&sink, 0, NULL);
  if (k.coupe) {
    g_coupes++;
    return -1;
  }
  return n;
}

/* Latencies (ms) by workload, side and prefix length. */
typedef std::map<int, std::vector<double>> ParLongueur;
struct Mesures {
  std::map<std::string, ParLongueur> cote;
  int ecarts = 0;
  void Ajoute(const std::string &side, int len, double ms) { cote[side][len].push_back(ms); }
};

double Centile(std::vector<double> v, double q)
{
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = (size_t)(q * (double)v.size());
  if (i >= v.size()) i = v.size() - 1;
  return v[i];
}

std::vector<double> Tout(const ParLongueur &p)
{
  std::vector<double> all;
  for (const auto &e : p) all.insert(all.end(), e.second.begin(), e.second.end());
  return all;
}

template <class Fn> double Chrono(Fn fn, int *count)
{
  double t0 = Now();
  *count = fn();
  return Now() - t0;
}

void Verifie(Mesures &m, const char *quoi, const std::string &texte, int a, int b)
{
  if (a == b || a < 0) return;
  if (m.ecarts++ < 10) printf("count differs (%s \"%s\"): %d / %d\n", quoi, texte.c_str(), a, b);
}

void Imprime(const char *titre, Mesures &m, const std::vector<std::string> &sides)
{
  printf("\n%s: per keystroke, ms (median / p95 / max) by prefix length\n", titre);
  printf("%4s", "len");
  for (const std::string &s : sides) printf(" | %-26s", s.c_str());
  printf(" | ratios of medians to %s\n", sides.back().c_str());
  const ParLongueur &base = m.cote[sides.back()];
  for (const auto &e : base) {
    int len = e.first;
    printf("%4d", len);
    for (const std::string &s : sides) {
      const std::vector<double> &v = m.cote[s][len];
      printf(" | %7.2f %7.2f %8.2f  ", Centile(v, 0.5), Centile(v, 0.95), Centile(v, 1.0));
    }
    double b = Centile(e.second, 0.5);
    for (size_t i = 0; i + 1 < sides.size(); i++) printf(" %7.1f", b > 0 ? Centile(m.cote[sides[i]][len], 0.5) / b : 0.0);
    printf("\n");
  }
  printf("%4s", "all");
  for (const std::string &s : sides) {
    std::vector<double> v = Tout(m.cote[s]);
    printf(" | %7.2f %7.2f %8.2f  ", Centile(v, 0.5), Centile(v, 0.95), Centile(v, 1.0));
  }
  printf("\n");
}

/* Where a candidate's time goes in the index engine, on the first letters
 * the users type (the keystrokes that weigh on the 95th percentile): per
 * candidate, the walk of CLIEINDX.DAT alone, the walk with each candidate's
 * CLIENTS.DAT record read by number (what the engine reads), the whole
 * engine (filters, items, collector), and the baseline per row. */
void Decompose(Base &base)
{
  static const char *const lettres[] = {"M", "B", "L", "D", "G", "R", "MA", "BE", "LE", "DU"};
  double marche = 0, lecture = 0, moteur = 0, sqlite = 0;
  long n = 0, nb = 0;
  for (const char *prefixe : lettres) {
    char cle[NOM_LONG_BENCH + 1];
    memset(cle, ' ', NOM_LONG_BENCH);
    cle[NOM_LONG_BENCH] = 0;
    memcpy(cle, prefixe, strlen(prefixe));
    Dedod_NormaliseNom(cle, NOM_LONG_BENCH);
    size_t lp = strlen(prefixe);
    for (int passe = 0; passe < 2; passe++) {
      BtrReadHold held;
      BtrClie3Indx ix(NULL);
      if (ix.Open(0, BOM_READ_ONLY) != B_OK || !ix.EnsureRecordCapacity(CLIE3INDX_SIZE)) return;
      double t0 = Now();
      memset(ix.KeyBuf, 0, sizeof ix.KeyBuf);
      memcpy(ix.KeyBuf, cle, lp);
      long c = 0;
      for (int st = ix.Index(B_GET_GE, INDX_KEY_NOM, 0); st == B_OK; st = ix.Index(B_GET_NEXT, INDX_KEY_NOM, 0)) {
        tag_clie3Indx *e = IndexCourant();
        Dedod_IndexRecordToEntry(ix.pRec, e);
        if (memcmp(e->nom, cle, lp) != 0) break;
        if (passe) {
          SetClientKeyNumero(e->numero);
          ClientBtrOperation(B_GET_EQUAL, CLIENT_KEY_NUMERO);
        }
        c++;
      }
      (passe ? lecture : marche) += Now() - t0;
      if (!passe) n += c;
    }
    CriteresRecherche k;
    memset(&k, 0, sizeof k);
    snprintf(k.nom, sizeof k.nom, "%s", prefixe);
    double t0 = Now();
    Lance(MoteurRechercheIndex, k);
    moteur += Now() - t0;
    t0 = Now();
    nb += base.ParNom(std::string(cle, lp));
    sqlite += Now() - t0;
  }
  if (!n || !nb) return;
  printf("\nIndex engine, per candidate on %ld candidates of 1- and 2-letter names (us):\n", n);
  printf("  walk of CLIEINDX.DAT alone            %6.2f\n", 1000.0 * marche / n);
  printf("  + the CLIENTS.DAT record by number    %6.2f\n", 1000.0 * (lecture - marche) / n);
  printf("  + filters, item, collector            %6.2f\n", 1000.0 * (moteur - lecture) / n);
  printf("  = the engine                          %6.2f\n", 1000.0 * moteur / n);
  printf("  baseline, per row (%ld rows)          %6.2f\n", nb, 1000.0 * sqlite / nb);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "recherche-bench");
  int count = argc > 2 ? atoi(argv[2]) : 100000;
  if (count < 100) count = 100;
  DeleteFileA((dir + "CLIENTS.DAT").c_str());
  DeleteFileA((dir + "CLIEINDX.DAT").c_str());
  Vizova_SetDataDir(dir.c_str());

  std::vector<Ligne> v = Genere(count);
  double t0 = Now();
  if (Ecrit(v)) return 1;
  printf("%d patients written in %.0f ms\n", count, Now() - t0);
  Base base;
  if (base.Ouvre(dir + "BASELINE.DB", v)) return printf("baseline failed\n"), 1;
  if (!OpenClientFile()) return printf("CLIENTS.DAT does not open\n"), 1;

  /* 1. Surnames typed one letter at a time. */
  Mesures noms;
  Alea a(7);
  double debut = Now();
  int faits = 0;
  for (int i = 0; i < 200 && Now() - debut < kBudgetMs; i++, faits++) {
    const Ligne &l = v[a.Below(count)];
    for (size_t n = 1; n <= l.nom.size(); n++) {
      std::string p = l.nom.substr(0, n);
      CriteresRecherche c;
      memset(&c, 0, sizeof c);
      snprintf(c.nom, sizeof c.nom, "%s", p.c_str());
      int ci, cn, cb;
      noms.Ajoute("index", (int)n, Chrono([&] { return Lance(MoteurRechercheIndex, c); }, &ci));
      noms.Ajoute("nom", (int)n, Chrono([&] { return Lance(MoteurRechercheNom, c); }, &cn));
      noms.Ajoute("sqlite", (int)n, Chrono([&] { return base.ParNom(p); }, &cb));
      Verifie(noms, "index", p, ci, cb);
      Verifie(noms, "nom", p, cn, cb);
    }
  }
  /* 2. Phones typed digit by digit. */
  Mesures tels;
  printf("surnames typed: %d of 200 within the time allowed\n", faits);
  debut = Now();
  faits = 0;
  for (int i = 0; i < 60 && Now() - debut < kBudgetMs; i++, faits++) {
    const Ligne &l = v[a.Below(count)];
    const std::string &t = l.tel[i % 2];
    for (size_t n = 1; n <= t.size(); n++) {
      std::string p = t.substr(0, n);
      CriteresRecherche c;
      memset(&c, 0, sizeof c);
      snprintf(c.telephone, sizeof c.telephone, "%s", p.c_str());
      int ci, cb;
      tels.Ajoute("index", (int)n, Chrono([&] { return Lance(MoteurRechercheIndex, c); }, &ci));
      tels.Ajoute("sqlite", (int)n, Chrono([&] { return base.ParTelephone(p); }, &cb));
      Verifie(tels, "phone", p, ci, cb);
    }
  }
  /* 3. Name prefixes with a town. */
  Mesures villes;
  printf("phones typed: %d of 60 within the time allowed\n", faits);
  debut = Now();
  faits = 0;
  for (int i = 0; i < 60 && Now() - debut < kBudgetMs; i++, faits++) {
    const Ligne &l = v[a.Below(count)];
    for (size_t n = 1; n <= 4 && n <= l.nom.size(); n++) {
      std::string p = l.nom.substr(0, n);
      CriteresRecherche c;
      memset(&c, 0, sizeof c);
      snprintf(c.nom, sizeof c.nom, "%s", p.c_str());
      snprintf(c.ville, sizeof c.ville, "%s", l.ville.c_str());
      int ci, cb;
      villes.Ajoute("index", (int)n, Chrono([&] { return Lance(MoteurRechercheIndex, c); }, &ci));
      villes.Ajoute("sqlite", (int)n, Chrono([&] { return base.ParNomVille(p, l.ville); }, &cb));
      Verifie(villes, "name+town", p + "/" + l.ville, ci, cb);
    }
  }
  printf("names with a town typed: %d of 60 within the time allowed\n", faits);
  Decompose(base);
  CloseClientFile();

  Imprime("Surnames typed", noms, {"index", "nom", "sqlite"});
  Imprime("Phones typed", tels, {"index", "sqlite"});
  Imprime("Name prefix and town", villes, {"index", "sqlite"});
  int ecarts = noms.ecarts + tels.ecarts + villes.ecarts;
  printf("\ncounts differing from the baseline: %d\n", ecarts);
  printf("keystrokes cut at %.0f ms (times are then at least that, rows not compared): %d\n", kCoupeMs, g_coupes);

  int ok = 1;
  ok &= BenchLine("recherche", "name_keystroke_p95_index", Centile(Tout(noms.cote["index"]), 0.95), "ms", kFrameMs);
  ok &= BenchLine("recherche", "name_keystroke_p95_nom", Centile(Tout(noms.cote["nom"]), 0.95), "ms", kFrameMs);
  ok &= BenchLine("recherche", "phone_keystroke_p95_index", Centile(Tout(tels.cote["index"]), 0.95), "ms", kFrameMs);
  ok &= BenchLine("recherche", "town_keystroke_p95_index", Centile(Tout(villes.cote["index"]), 0.95), "ms", kFrameMs);
  ok &= BenchLine("recherche", "counts_differing_from_sqlite", ecarts, "rows", 0);
  BtrLibReset();
  return ecarts ? 1 : ok ? 0 : 2;
}
