/* A program named like the maker's updater, for the start-up tests: it
 * only waits, so that the program finds an update in progress. */
#include <windows.h>

int main(void)
{
  Sleep(60000);
  return 0;
}
