#include "pilot/route_text.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>

#include "content/quoted_word.h"

namespace {

constexpr std::string_view kTag = "# route:";

std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

std::string_view nextWord(std::string_view& text) {
  text = trimmed(text);
  const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// fast_float, as the content readers use: not every standard library the
// game is built with (the browser build's) has std::from_chars for doubles.
bool readNumber(std::string_view word, double& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = fast_float::from_chars(word.data(), end, value);
  return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

// One "stop|pass x y" item.
bool readPoint(std::string_view item, RoutePoint& point) {
  const std::string_view kind = nextWord(item);
  if (kind != "stop" && kind != "pass") return false;
  point.stop = kind == "stop";
  return readNumber(nextWord(item), point.x) && readNumber(nextWord(item), point.y) &&
         trimmed(item).empty();
}

// Finds the first "# route:" line: false when there is none. `line` is that
// line without its break, `lineNumber` its number from 1.
bool findRouteLine(std::string_view text, std::string_view& line, std::size_t& lineNumber) {
  lineNumber = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++lineNumber;
    if (line.substr(0, kTag.size()) == kTag) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return true;
    }
  }
  return false;
}

// The shortest text that reads back as `value`: the fewest significant
// digits (17 always do) that read back as the very same double. Written by
// hand, for the browser build's standard library has no std::to_chars for
// doubles.
std::string shortestText(double value) {
  char text[40];
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    double back = 0;
    if (digits >= 17 || (readNumber(text, back) && back == value)) return text;
  }
}

}  // namespace

bool parseRoute(std::string_view fileName, std::string_view text, std::vector<RoutePoint>& route,
                std::string& error) {
  route.clear();
  std::size_t lineNumber = 0;
  std::string_view line;
  if (!findRouteLine(text, line, lineNumber)) {
    error = std::string(fileName) + ": no \"# route:\" line";
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
    route.clear();
    return false;
  };
  std::string_view rest = line.substr(kTag.size());
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    RoutePoint point;
    if (!readPoint(item, point))
      return fail("route point " + std::to_string(route.size() + 1) + ", " + quotedWord(item) +
                  ", is not \"stop|pass x y\"");
    route.push_back(point);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (route.back().stop) return fail("the route must end with a \"pass\" point beyond the gate");
  return true;
}

std::string routeLine(const std::vector<RoutePoint>& route) {
  std::string line(kTag);
  for (std::size_t i = 0; i < route.size(); ++i)
    line += std::string(i ? ", " : " ") + (route[i].stop ? "stop " : "pass ") +
            shortestText(route[i].x) + " " + shortestText(route[i].y);
  return line + "\n";
}

std::string routeLineIn(std::string_view text) {
  std::string_view line;
  std::size_t lineNumber = 0;
  if (!findRouteLine(text, line, lineNumber)) return {};
  return std::string(line) + "\n";
}
