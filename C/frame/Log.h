/* The program's log: every source includes this header and writes
 *   LOG(INFO) << "FunctionName : what happened";
 * on the default logger, configured once by SetupLogging (LogSetup.h). */
#ifndef FRAME_LOG_H
#define FRAME_LOG_H

#include "easylogging++.h"

#endif
