// Host functions as the host sides built in the other common Windows C++ ABI define them. Each is
// a plain function whose caller removes the arguments. At 32 bits its entry also checks that the
// module called it so: a caller that takes it for a function that removes its own arguments takes
// their room back the moment the call returns, which a frame pointer in that caller would then hide
// from every check of the stack around it. The entry reads the code it is to return to (see
// caller_code.h) and tells the side of such a caller. At 64 bits there is one convention only.
//
// A side includes this once, defines NoteWrongCaller, and writes
//   HOST_FUNCTION(Ws_StopPreview, int, (PreviewRecord* record)) { ... }
#pragma once

#include <stdint.h>

// `name` was called by a caller that then took back `bytes` bytes of stack.
extern "C" void NoteWrongCaller(const char* name, int32_t bytes);

#if defined(_M_IX86)

#include "tests/contract/caller_code.h"

extern "C" void CheckHostCaller(const uint8_t* returnAddress, const char* name) {
  const int32_t bytes = caller_code::RoomTakenBack(returnAddress);
  if (bytes > 0) NoteWrongCaller(name, bytes);
}

// Entered with the return address on top of the stack, the function's name in ECX and its body in
// EDX, which gets the arguments where the caller put them and returns to the caller itself.
asm(R"(
  .text
  .globl _EnterHostFunction
_EnterHostFunction:
  pushl %edx
  pushl %ecx
  pushl 8(%esp)
  call _CheckHostCaller
  addl $8, %esp
  popl %edx
  jmp *%edx
)");

#define HOST_FUNCTION(exported, result, parameters)                                    \
  static result exported##Body parameters;                                             \
  extern "C" __declspec(dllexport) __attribute__((naked)) void exported() {            \
    __asm__ volatile(                                                                  \
        "movl %0, %%ecx\n\tmovl %1, %%edx\n\tjmp _EnterHostFunction" ::"i"(#exported), \
        "i"(&exported##Body));                                                         \
  }                                                                                    \
  static result exported##Body parameters

#else

#define HOST_FUNCTION(exported, result, parameters) \
  extern "C" __declspec(dllexport) result exported parameters

#endif
