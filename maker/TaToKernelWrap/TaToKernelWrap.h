/* TaToKernelWrap: the maker's communication kernel (stand-in). The program
 * only stops it at the end of the run. */
#ifndef MAKER_TATOKERNELWRAP_H
#define MAKER_TATOKERNELWRAP_H

class CTaCommWrap {
 public:
  /* Stops the kernel's communication; answers 1 (also when never started). */
  int CommStop(void);
  int IsStopped(void) const { return stopped_; }

 private:
  int stopped_ = 0;
};

/* The kernel object of the process. */
CTaCommWrap &KernelWrap(void);

#endif
