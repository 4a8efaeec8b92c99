/* The closing lines of every benchmark, one per figure, which tools/bench.sh
 * collects:
 *   bench <name> <figure> <value> <unit> goal <goal> <ok|short>
 * A ratio names its baseline in the figure ("get_equal_vs_sqlite", unit
 * "ratio"). A goal is a ceiling (times, ratios) unless the figure is a rate,
 * whose goal is a floor (BENCH_AT_LEAST). */
#ifndef BENCH_BENCHREPORT_H
#define BENCH_BENCHREPORT_H

#include <windows.h>
#include <stdio.h>

#include <string>

enum BenchGoal { BENCH_AT_MOST, BENCH_AT_LEAST };

/* Prints the figure's line; answers 1 when it meets its goal, else 0. */
inline int BenchLine(const char *name, const char *figure, double value, const char *unit, double goal,
                     BenchGoal kind = BENCH_AT_MOST)
{
  int ok = kind == BENCH_AT_MOST ? value <= goal : value >= goal;
  printf("bench %s %s %.2f %s goal %g %s\n", name, figure, value, unit, goal, ok ? "ok" : "short");
  return ok;
}

/* Milliseconds of the performance counter. */
inline double BenchNowMs()
{
  static LARGE_INTEGER freq;
  if (!freq.QuadPart) QueryPerformanceFrequency(&freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart * 1000.0 / (double)freq.QuadPart;
}

/* The shortest of `runs` runs of f, in milliseconds. */
template <typename F> double BenchBestOf(int runs, F f)
{
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    double t = BenchNowMs();
    f();
    double spent = BenchNowMs() - t;
    if (spent < best) best = spent;
  }
  return best;
}

/* The best of `essais` answers of f, each the milliseconds of the part f
 * times itself (the machine is shared). */
template <typename F> double MeilleurDe(int essais, F f)
{
  double best = 1e30;
  for (int i = 0; i < essais; i++) {
    double t = f();
    if (t < best) best = t;
  }
  return best;
}
template <typename F> double MeilleurDeTrois(F f) { return MeilleurDe(3, f); }

/* Dispatches every message waiting for this thread. */
inline void BenchPump()
{
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

/* The do-nothing dialog procedure of the floors: a template's own cost. */
inline INT_PTR CALLBACK BenchEmptyDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

/* The window and its children invalidated, painted now, and every message
 * waiting dispatched. */
inline void BenchPaintAll(HWND w)
{
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  BenchPump();
}

/* The benchmark's folder, ending with a backslash: the first argument, else
 * `name` in the temporary folder; created when missing. */
inline std::string BenchFolder(int argc, char **argv, const char *name)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string dir = argc > 1 ? argv[1] : std::string(temp) + name;
  if (dir.back() != '\\') dir += '\\';
  CreateDirectoryA(dir.c_str(), NULL);
  return dir;
}

/* The data folder of a benchmark, with its trailing backslash: argv[1] when
 * given, else "<temp>bench_<name>_<process id>\\"; created. */
inline void BenchDataFolder(int argc, char **argv, const char *name, char *out, int size)
{
  if (argc > 1) {
    snprintf(out, size, "%s\\", argv[1]);
  } else {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    snprintf(out, size, "%sbench_%s_%lu\\", tmp, name, GetCurrentProcessId());
  }
  CreateDirectoryA(out, NULL);
}

#endif
