#pragma once
// Puts the program's floating-point setting in force: intermediate results
// with a 64-bit significand, rounding to nearest, every hardware exception
// masked (the trapped faults are raised in software, see CheckedFloat.h).
namespace morbane {

void ApplyFloatingPointSetting();

// The x87 control word as it is now, for tests and diagnostics.
unsigned short CurrentFloatControlWord();

}  // namespace morbane
