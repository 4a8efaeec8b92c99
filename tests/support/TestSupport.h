/* Helpers shared by the tests.
 *
 * Every test executable runs in the build tree's own Wine prefix, in French
 * (LC_ALL=fr_FR.UTF-8, given to Wine by tools/wine64.sh), so nothing depends on the machine.
 * A test that needs files asks for a fresh data folder:
 *     std::string dir = FreshDataDir("patients");   // ends with "\"
 * which is emptied and created anew under the prefix's temporary folder. */
#ifndef TESTS_TESTSUPPORT_H
#define TESTS_TESTSUPPORT_H

#include <windows.h>

#include <string>

/* A new, empty folder for this test process, ending with a backslash. */
std::string FreshDataDir(const char *name);

/* The folder of the running test executable (where the DLLs are built), with "\". */
std::string BinDir(void);

/* Loads the resource library beside the tests and makes it the program's:
 * qxres32t.dll, the real library plus the test resources (res/tests.rc). */
HINSTANCE LoadTestResources(void);

/* Whole file as bytes ("" when missing). */
std::string ReadWholeFile(const std::string &path);

/* Deletes a folder and everything below it. */
void RemoveTree(const std::string &dir);

#endif
