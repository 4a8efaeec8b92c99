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

/* The external 3D viewer of "X3DViewer.ini" beside the program: viewer
 * `index`'s name into `name` (size bytes); nonzero when it is selected. */
int GetX3DViewer(char *name, int size, int index);
/* Starts the external viewer on an exam (its DICOM files copied into the
 * viewer's export folder first when it has one); nonzero when started. */
int OpenExam3DInViewer(const char *examFolder, int viewer);

/* Deletes an exam folder with its files; 1 when it is gone. */
int DeleteExam3DFolder(const char *examFolder);

/* The 3D device's acquisition from the acquisition panel: the picture it
 * leaves (a packed DIB), null when none came. */
HGLOBAL AcquireExam3D(void);

#endif
