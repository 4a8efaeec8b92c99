/* The parent's side of the workstation tests: the `nombre` workstations
 * are this test program again on the test `poste`, each given "n|data
 * folder" (n = 1 .. nombre) in the environment variable `variable`; they
 * start their work when the file "depart" of the folder appears. All must
 * end, with exit code 0, within two minutes. */
#ifndef TESTS_SUPPORT_DEUXPOSTES_H
#define TESTS_SUPPORT_DEUXPOSTES_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

inline void LancePostes(int nombre, const char *poste, const char *variable, const std::string &dir)
{
  std::vector<HANDLE> postes;
  for (int p = 0; p < nombre; p++) {
    HANDLE h = StartThisProgramOn(poste, variable, std::to_string(p + 1) + "|" + dir);
    ASSERT_TRUE(h) << "workstation " << p + 1;
    postes.push_back(h);
  }
  CloseHandle(CreateFileA((dir + "depart").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects((DWORD)postes.size(), postes.data(), TRUE, 120000));
  for (HANDLE h : postes) {
    DWORD code = 1;
    GetExitCodeProcess(h, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(h);
  }
}

inline void LanceDeuxPostes(const char *poste, const char *variable, const std::string &dir)
{
  LancePostes(2, poste, variable, dir);
}

/* Another workstation holding a lock while the test runs: this test program
 * again on the test `poste`, given "data folder|name" in `variable`. The
 * constructor returns once it holds its lock (Pret() says whether it did);
 * Libere() (or the destructor) lets it go and expects its exit code 0. */
class PosteQuiVerrouille {
public:
  PosteQuiVerrouille(const char *poste, const char *variable, const std::string &dir)
      : nom_(UniqueName("verrou")), pris_(CreateEventA(NULL, TRUE, FALSE, (nom_ + ".pris").c_str())),
        fin_(CreateEventA(NULL, TRUE, FALSE, (nom_ + ".fin").c_str())),
        poste_(StartThisProgramOn(poste, variable, dir + "|" + nom_))
  {
    pret_ = poste_ && WaitForSingleObject(pris_, 60000) == WAIT_OBJECT_0;
  }
  ~PosteQuiVerrouille()
  {
    Libere();
    CloseHandle(pris_);
    CloseHandle(fin_);
  }
  bool Pret() const { return pret_; }
  void Libere()
  {
    if (!poste_) return;
    SetEvent(fin_);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(poste_, 60000));
    DWORD code = 1;
    GetExitCodeProcess(poste_, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(poste_);
    poste_ = NULL;
  }

private:
  std::string nom_;
  HANDLE pris_, fin_, poste_;
  bool pret_;
};

/* The workstation's side: its data folder from `variable`, false when the
 * test was not started by PosteQuiVerrouille. Verrouille() signals that
 * the lock is held and waits to be let go. */
class VerrouDuPoste {
public:
  explicit VerrouDuPoste(const char *variable) : pris_(NULL), fin_(NULL)
  {
    char valeur[MAX_PATH * 2];
    if (!GetEnvironmentVariableA(variable, valeur, sizeof valeur)) return;
    const std::string v = valeur, nom = v.substr(v.find('|') + 1);
    dir_ = v.substr(0, v.find('|'));
    pris_ = OpenEventA(EVENT_MODIFY_STATE, FALSE, (nom + ".pris").c_str());
    fin_ = OpenEventA(SYNCHRONIZE, FALSE, (nom + ".fin").c_str());
  }
  ~VerrouDuPoste()
  {
    if (pris_) CloseHandle(pris_);
    if (fin_) CloseHandle(fin_);
  }
  bool Lance() const { return !dir_.empty(); }
  bool Ok() const { return pris_ && fin_; }
  const std::string &Dossier() const { return dir_; }
  void Verrouille() const
  {
    SetEvent(pris_);
    WaitForSingleObject(fin_, 60000);
  }

private:
  std::string dir_;
  HANDLE pris_, fin_;
};

#endif
