/* Temporary bodies of the messaging bridge: not built yet (no library is
 * loaded, nothing is sent). */
#include "C/shell/PelmarManager.h"

#include "C/frame/Pending.h"

namespace ExternalSoftware {
namespace Interface {

CPelmarManager::CPelmarManager() : module_(NULL), newPatient_(NULL), autoSelect_(NULL) {}
CPelmarManager::~CPelmarManager() {}
int CPelmarManager::NewPatient(const CLIENTW *) { return TALVO_PENDING("CPelmarManager::NewPatient"); }
int CPelmarManager::AutoSelect(const CLIENTW *) { return TALVO_PENDING("CPelmarManager::AutoSelect"); }

}  // namespace Interface
}  // namespace ExternalSoftware
