/* The billing library's process-wide state, in one place. Not part of the
 * library's interface. */
#ifndef MAKER_QXBTT32_QXBTTSTATE_H
#define MAKER_QXBTT32_QXBTTSTATE_H

#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

#include <map>
#include <string>
#include <vector>

struct QxbttState {
  int versionOverride = 0;
  std::map<std::string, int> contracts;
  int hasCurrentPS = 0;
  InfoPS_In currentPS = {};
  int eligibiliteForcee = 0;
  QxbttEligibiliteTest eligibilite = {};
  int cabinet = 0;
  std::string codeDentsForce;
  std::vector<uint16_t> dentsForcees;
  /* The chart's act entry (QxbttSaisieSchema.cpp): the answers of the tooth
   * checks 138 and 186 (as given without a test's answers: no refusal, no
   * tooth expected, compatible, not forced), the associated codes (144) and
   * the two texts (162, 148) of a code. */
  int refus138 = 0;
  int32_t nombre138 = 0;
  int compatibles186 = 1;
  int32_t force186 = 0;
  std::map<std::string, std::vector<std::string>> actesAssocies;
  std::map<std::string, std::string> texte162, texte148;
  /* The modifiers' lists a test gave, per code (QxbttModificateurs.cpp):
   * each record's code and label; `given` false: the list is refused. */
  struct ListeModifs {
    bool given = true;
    std::vector<std::pair<std::string, std::string>> recs;
  };
  std::map<std::string, ListeModifs> modificateurs, modificateurs2, codesActivite;
};
QxbttState &QxbttStateRef(void);

/* A CCAM code as the state's maps key it: at most 7 characters, a zero ends it. */
inline std::string QxbttCode7(const char *code) { return code ? std::string(code, strnlen(code, 7)) : std::string(); }

#endif
