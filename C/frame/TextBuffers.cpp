#include "C/frame/TextBuffers.h"

TextBuffers *ThreadTextBuffers(void)
{
  static thread_local TextBuffers buffers;
  return &buffers;
}
