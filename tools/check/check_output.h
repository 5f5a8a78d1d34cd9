// The findings of `glidrax-level check` as text, the way compilers print
// them ("file:line:column: error: ..."), or as a JSON list for editors and
// scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/check/check_findings.h"

// Each finding on a line of its own, then the file's summary when it reads.
std::string findingsText(const std::vector<FileReport>& reports);

// [{"file": ..., "line": ..., "column": ..., "severity": ..., "message": ...}, ...];
// line and column are null where a finding has no place in the file.
std::string findingsJson(const std::vector<FileReport>& reports);

// `text` as a JSON string, quoted; bytes that are not UTF-8 become U+FFFD.
std::string jsonString(std::string_view text);
