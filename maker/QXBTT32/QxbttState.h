/* The billing library's process-wide state, in one place. Not part of the
 * library's interface. */
#ifndef MAKER_QXBTT32_QXBTTSTATE_H
#define MAKER_QXBTT32_QXBTTSTATE_H

#include "maker/QXBTT32/QXBTT32.h"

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
};
QxbttState &QxbttStateRef(void);

#endif
