/* The 3D exams: what the folder scan needs of them. */
#ifndef IMAGING_STORE_EXAMS3D_H
#define IMAGING_STORE_EXAMS3D_H

#include <windows.h>

/* Reads the exam's ExamInfo.txt into the patient and volume blocks (either
 * may be null); 1, or 0 when the file is missing. */
int ReadExamInfo(const char *examFolder, void *patientBlock, void *volumeBlock);
/* The bit depth of the exam's volume (8, 12 or 16), from its ExamInfo.txt;
 * 0 when it cannot be read. */
int ReadExamDepth(const char *examFolder);

/* ---- The external 3D viewers (X3DViewer.cpp) ----
 * Up to five viewers described in "X3DViewer.ini" beside the program; every
 * operation answers 0 when the file is absent. */
/* Viewer `index`'s section name into `name` (size bytes); nonzero when it
 * is selected. The former single "Selected" of the file is converted first. */
int GetX3DViewer(char *name, int size, int index);
/* The viewer's "Params" and "ExportFolder" (buffer cleared first); 1 when the key holds text. */
int GetX3DViewerParams(char *out, int size, int index);
int GetX3DViewerExportFolder(char *out, int size, int index);
/* The viewer's "Command" with "%ProgramFilesX86%" and "%ProgramFiles%"
 * replaced; 0 when empty or when a folder cannot be found. */
int GetX3DViewerCommand(char *out, int size, int index);
/* The command line that opens `folder` in the viewer: the program (quoted
 * unless it already is), a blank, the argument in double quotes; 1, or 0
 * when there is no command or no DICOM file to open. */
int GetX3DViewerCommandLine(const char *folder, int index, char *out, int size);
/* Starts the viewer on an exam (its DICOM files copied into the viewer's
 * export folder first when it has one); 1 when started, else 0 (the user
 * is told when the program cannot be started). */
int OpenX3DViewer(const char *examFolder, int viewer);

/* What the command's folders come from; a null member is the system's. */
struct X3DViewerSeam {
  int (*programFolder)(int csidl, char *out);   /* SHGetFolderPath; 1 found */
  int (*isWow64)(void);                         /* a 32-bit program under 64-bit Windows */
  int (*programFilesDir64)(char *out, int size);  /* "ProgramFilesDir" of the 64-bit registry view; 1 read */
};
void SetX3DViewerSeam(const X3DViewerSeam *seam);

/* Deletes an exam folder with its files; 1 when it is gone. */
int DeleteExam3DFolder(const char *examFolder);

/* The 3D device's acquisition from the acquisition panel: the picture it
 * leaves (a packed DIB), null when none came. */
HGLOBAL AcquireExam3D(void);

#endif
