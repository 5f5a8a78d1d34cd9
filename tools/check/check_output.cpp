/*
 * Writes the reports as text lines or as a JSON array, both in the order given. File names and
 * messages pass through jsonString on their way into the JSON, which replaces malformed UTF-8 so
 * that the output stays valid. Summaries appear in the text form only.
 */
#include "tools/check/check_output.h"

#include <cstdio>

namespace {

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      break;
  }
  return "note";
}

// The length of the well-formed UTF-8 sequence at the front of `s`, or 0.
std::size_t utf8Length(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  unsigned least = 0;  // the smallest code point of that length: no overlong forms
  unsigned code = 0;
  // Leads 0xc0 and 0xc1 could only start overlong forms, and 0x80 to 0xbf are continuation bytes,
  // so they all end in the 0 below.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, least = 0x80, code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, least = 0x800, code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, least = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[i]);
    if ((next & 0xc0u) != 0x80) return 0;
    // Each continuation byte adds six bits: c3 a9 starts as 3 and becomes 3 * 64 + 0x29 = 0xe9.
    code = code << 6 | (next & 0x3fu);
  }
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  // So e0 80 80 fails as 0, under 0x800, and ed a0 80 fails as the surrogate 0xd800.
  return code >= least && code <= 0x10ffff && !surrogate ? length : 0;
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += text[i++];
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
      ++i;
    } else if (byte < 0x80) {
      out += text[i++];
    } else if (const std::size_t length = utf8Length(text.substr(i))) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\\ufffd";
      ++i;
    }
  }
  return out + "\"";
}

std::string findingsText(const std::vector<FileReport>& reports) {
  std::string out;
  for (const FileReport& report : reports) {
    for (const Finding& f : report.findings) {
      out += report.name + ":";
      if (f.place.line != 0) {
        out += std::to_string(f.place.line) + ":" + std::to_string(f.place.column) + ":";
      }
      out += " ";
      out += severityName(f.severity);
      out += ": " + f.message + "\n";
    }
    if (!report.summary.empty()) out += report.name + ": " + report.summary + "\n";
  }
  return out;
}

std::string findingsJson(const std::vector<FileReport>& reports) {
  std::string out = "[";
  // The first object follows a bare newline and later ones a comma, so no comma trails the last.
  const char* separator = "\n";
  for (const FileReport& report : reports) {
    for (const Finding& f : report.findings) {
      const bool placed = f.place.line != 0;
      out += separator;
      out += "  {\"file\": " + jsonString(report.name);
      out += ", \"line\": " + (placed ? std::to_string(f.place.line) : "null");
      out += ", \"column\": " + (placed ? std::to_string(f.place.column) : "null");
      out += ", \"severity\": \"";
      out += severityName(f.severity);
      out += "\", \"message\": " + jsonString(f.message) + "}";
      separator = ",\n";
    }
  }
  // A length of 1 means only the bracket was written, and the result is an empty array on one
  // line.
  return out + (out.size() > 1 ? "\n]\n" : "]\n");
}
