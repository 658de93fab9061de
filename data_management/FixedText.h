#pragma once
// The text printf gives for "%<width>.<precision>f", made without printf:
// imports format hundreds of thousands of numbers, and the run-time
// library's printf is the slow part of them.
#include "platform/framework/String.h"

CString FixedText(double value, int width, int precision);
