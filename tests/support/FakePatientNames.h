/* A current patient's names as the patient records hand them over to the
 * frame (fixed-width, blank-padded record and index names, and whether the
 * index entry is the record's own), for the tests of what prints or shows
 * those names. Install it with SetPatientNameLink. */
#ifndef TESTS_SUPPORT_FAKEPATIENTNAMES_H
#define TESTS_SUPPORT_FAKEPATIENTNAMES_H

#include <string.h>

#include "C/frame/Dialog.h"

struct FakePatientNames {
  char recordNom[20], recordPrenom[20], indexNom[80], indexPrenom[80];
  int agree;
};

inline FakePatientNames &TheFakePatient()
{
  static FakePatientNames patient;
  return patient;
}

/* Sets the four names (blank-padded) and the agreement flag. */
inline void SetFakePatientNames(const char *recordNom, const char *recordPrenom, const char *indexNom,
                                const char *indexPrenom, int agree)
{
  FakePatientNames &p = TheFakePatient();
  struct {
    char *field;
    size_t width;
    const char *text;
  } const fields[] = {{p.recordNom, sizeof p.recordNom, recordNom},
                      {p.recordPrenom, sizeof p.recordPrenom, recordPrenom},
                      {p.indexNom, sizeof p.indexNom, indexNom},
                      {p.indexPrenom, sizeof p.indexPrenom, indexPrenom}};
  for (const auto &f : fields) {
    memset(f.field, ' ', f.width);
    memcpy(f.field, f.text, strlen(f.text));
  }
  p.agree = agree;
}

/* The source's current-names call over TheFakePatient(). */
inline int FakePatientNameFields(PatientNameFields *out)
{
  FakePatientNames &p = TheFakePatient();
  out->recordNom = p.recordNom;
  out->recordPrenom = p.recordPrenom;
  out->indexNom = p.indexNom;
  out->indexPrenom = p.indexPrenom;
  out->recordAndIndexAgree = p.agree;
  return 1;
}

#endif
