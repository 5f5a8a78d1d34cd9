// A number as the check's messages show it: four significant figures, enough
// for a designer to find the value in the file.
#pragma once

#include <string>

std::string shortNumber(double value);
