// Reads, at 32 bits, the code that a caller runs once a call returns to it, for what it does with
// the stack pointer. A compiler may place a few moves, loads and compares between a call and the
// adjustment of the stack pointer that follows it, so the reading passes over instructions that
// leave the stack pointer alone and stops at any other: a jump, call, return, push or pop, one
// that writes the stack pointer, or one not known here. Only the side built in the other common
// Windows C++ ABI includes it, for its host functions (see host_function.h).
#pragma once

#include <stdint.h>

namespace caller_code {

// How an instruction is laid out after its opcode, and which of its registers it may write.
enum class Form : uint8_t {
  Stop,
  ModRm,       // Writes the operand of its ModRM byte when that names a register.
  ModRmToReg,  // Writes the register of its ModRM byte.
  ModRmImm8,   // Like ModRm, with a byte after the operand.
  ModRmImm32,  // Like ModRm, with a word after the operand.
  ModRmToRegImm8,
  ModRmToRegImm32,
  NoIntegerWrite,  // A ModRM operand; it writes no general register (x87, SSE).
  Alone,           // One byte, which touches no stack pointer.
  Imm8,            // A byte follows.
  Imm32,           // A word follows.
  RegAlone,        // The register is in the low three bits of the opcode.
  RegImm32,        // Likewise, with a word after the opcode.
};

struct OpcodeRange {
  uint8_t first;
  uint8_t last;
  Form form;
};

// The arithmetic of 0x00 to 0x3F repeats every eight: two that write the operand, two that write
// the register, two with an immediate operand of EAX, and two others.
constexpr Form kArithmetic[8] = {Form::ModRm, Form::ModRm, Form::ModRmToReg, Form::ModRmToReg,
                                 Form::Imm8,  Form::Imm32, Form::Stop,       Form::Stop};

constexpr OpcodeRange kOneByte[] = {
    {0x40, 0x4F, Form::RegAlone},       {0x69, 0x69, Form::ModRmToRegImm32},
    {0x6B, 0x6B, Form::ModRmToRegImm8}, {0x80, 0x80, Form::ModRmImm8},
    {0x81, 0x81, Form::ModRmImm32},     {0x83, 0x83, Form::ModRmImm8},
    {0x84, 0x85, Form::ModRm},          {0x88, 0x89, Form::ModRm},
    {0x8A, 0x8B, Form::ModRmToReg},     {0x8D, 0x8D, Form::ModRmToReg},
    {0x90, 0x90, Form::Alone},          {0x98, 0x99, Form::Alone},
    {0xA1, 0xA1, Form::Imm32},          {0xA3, 0xA3, Form::Imm32},
    {0xA8, 0xA8, Form::Imm8},           {0xA9, 0xA9, Form::Imm32},
    {0xB0, 0xB7, Form::Imm8},           {0xB8, 0xBF, Form::RegImm32},
    {0xC0, 0xC1, Form::ModRmImm8},      {0xC6, 0xC6, Form::ModRmImm8},
    {0xC7, 0xC7, Form::ModRmImm32},     {0xD0, 0xD3, Form::ModRm},
    {0xD8, 0xDF, Form::NoIntegerWrite},
};

// After 0x0F. The SSE conversions to an integer write one, but never the stack pointer.
constexpr OpcodeRange kTwoByte[] = {
    {0x10, 0x17, Form::NoIntegerWrite}, {0x28, 0x2F, Form::NoIntegerWrite},
    {0x40, 0x4F, Form::ModRmToReg},     {0x51, 0x6F, Form::NoIntegerWrite},
    {0x7E, 0x7F, Form::NoIntegerWrite}, {0x90, 0x9F, Form::ModRm},
    {0xAF, 0xAF, Form::ModRmToReg},     {0xB6, 0xB7, Form::ModRmToReg},
    {0xBE, 0xBF, Form::ModRmToReg},     {0xD6, 0xD6, Form::NoIntegerWrite},
    {0xEF, 0xEF, Form::NoIntegerWrite},
};

constexpr uint8_t kTwoByteEscape = 0x0F;
constexpr uint8_t kOperandSize = 0x66;
constexpr uint8_t kRepeatPrefixes[] = {0xF2, 0xF3};
constexpr uint8_t kStackPointer = 4;
constexpr uint8_t kSubImm8 = 0x83;
constexpr uint8_t kSubImm32 = 0x81;
constexpr uint8_t kSubFromEsp = 0xEC;  // ModRM: register ESP, operation 5, subtract.
constexpr int kMostInstructions = 8;

template <int N>
Form FormIn(const OpcodeRange (&table)[N], uint8_t opcode) {
  for (const OpcodeRange& range : table) {
    if (opcode >= range.first && opcode <= range.last) return range.form;
  }
  return Form::Stop;
}

// The bytes of a ModRM operand: the ModRM byte, a SIB byte and a displacement.
inline int ModRmLength(const uint8_t* modRm) {
  const int mod = modRm[0] >> 6;
  const int rm = modRm[0] & 7;
  if (mod == 3) return 1;
  int length = 1;
  if (rm == 4) {
    ++length;
    if (mod == 0 && (modRm[1] & 7) == 5) length += 4;
  }
  if (mod == 0 && rm == 5) length += 4;
  if (mod == 1) length += 1;
  if (mod == 2) length += 4;
  return length;
}

// Whether an instruction of that form, with that ModRM byte or opcode, may write the stack pointer.
inline bool WritesStackPointer(Form form, uint8_t modRm, uint8_t opcode) {
  const bool operandIsEsp = modRm >> 6 == 3 && (modRm & 7) == kStackPointer;
  const bool registerIsEsp = (modRm >> 3 & 7) == kStackPointer;
  switch (form) {
    case Form::ModRm:
    case Form::ModRmImm8:
    case Form::ModRmImm32:
      return operandIsEsp;
    case Form::ModRmToReg:
    case Form::ModRmToRegImm8:
    case Form::ModRmToRegImm32:
      return registerIsEsp;
    case Form::RegAlone:
    case Form::RegImm32:
      return (opcode & 7) == kStackPointer;
    default:
      return false;
  }
}

// The length of the instruction at `code` when it leaves the stack pointer alone and goes on to
// the next; 0 for any other.
inline int LengthLeavingStack(const uint8_t* code) {
  int prefixes = 0;
  bool shortOperand = false;
  for (;; ++prefixes) {
    const uint8_t byte = code[prefixes];
    if (byte == kOperandSize) {
      shortOperand = true;
    } else if (byte != kRepeatPrefixes[0] && byte != kRepeatPrefixes[1]) {
      break;
    }
  }
  const uint8_t* opcode = code + prefixes;
  const bool twoByte = opcode[0] == kTwoByteEscape;
  const uint8_t op = opcode[twoByte ? 1 : 0];
  const Form form = twoByte     ? FormIn(kTwoByte, op)
                    : op < 0x40 ? kArithmetic[op & 7]
                                : FormIn(kOneByte, op);
  const uint8_t* rest = opcode + (twoByte ? 2 : 1);
  const int word = shortOperand ? 2 : 4;
  if (form == Form::Stop || WritesStackPointer(form, rest[0], op)) return 0;
  const int head = static_cast<int>(rest - code);
  switch (form) {
    case Form::Alone:
    case Form::RegAlone:
      return head;
    case Form::Imm8:
      return head + 1;
    case Form::Imm32:
    case Form::RegImm32:
      return head + word;
    case Form::ModRmImm8:
    case Form::ModRmToRegImm8:
      return head + ModRmLength(rest) + 1;
    case Form::ModRmImm32:
    case Form::ModRmToRegImm32:
      return head + ModRmLength(rest) + word;
    default:
      return head + ModRmLength(rest);
  }
}

// The room that the caller takes back with `sub esp` once the call returns to `next`, before it
// does anything else with the stack pointer; 0 when it does not. Less than 0 is a release, as an
// epilogue that subtracts -128 makes.
inline int32_t RoomTakenBack(const uint8_t* next) {
  for (int i = 0; i < kMostInstructions; ++i) {
    if (next[1] == kSubFromEsp && next[0] == kSubImm8) return static_cast<int8_t>(next[2]);
    if (next[1] == kSubFromEsp && next[0] == kSubImm32) {
      return static_cast<int32_t>(next[2] | next[3] << 8 | next[4] << 16 |
                                  static_cast<uint32_t>(next[5]) << 24);
    }
    const int length = LengthLeavingStack(next);
    if (length == 0) return 0;
    next += length;
  }
  return 0;
}

}  // namespace caller_code
