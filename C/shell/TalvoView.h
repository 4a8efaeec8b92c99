/* The maker's image viewer started with its exchange file (TalvoView.cpp):
 * LaunchTalvoView and FindTalvoViewFolder are declared in MainServices.h. */
#ifndef SHELL_TALVOVIEW_H
#define SHELL_TALVOVIEW_H

#include <stdint.h>

#include <string>

/* The exchange file's one line for the patient (names as CP1252 texts,
 * escaped for XML; the caller writes it as UTF-8). */
std::string EchangeTalvoView(int32_t numero, const char *prenom, const char *nom);
/* `texte` with & < > " ' as XML entities and control characters left out. */
std::string EchappeXml(const char *texte);

/* Test seam: the viewer's start (program, parameters, folder: 1 when it
 * started) and the end of a running viewer; null: the real ones. */
void SetTalvoViewLaunchForTest(int (*lance)(const char *program, const char *parameters, const char *folder),
                               int (*arrete)(void));

#endif
