// glidrax-level's own readers and checks on any bytes: the first byte picks
// what reads the rest, as a level or a ship model checked by `check`, a
// flight timeline, or a "# route:" line. Every message is one bounded line
// with no raw control bytes, at a place the text has, and what reads well
// holds what its format promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/flight_timeline.h"
#include "pilot/route_text.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/scratch_folder.h"
#include "tools/check/check_output.h"
#include "tools/check/check_run.h"

namespace {

// No message quotes more of a file than a cut word: a few hundred bytes.
constexpr std::size_t kLongestMessage = 400;

bool printable(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::uint64_t linesIn(std::string_view text) {
  std::uint64_t lines = 1;
  for (const char c : text) lines += c == '\n';
  return lines;
}

void checkFindings(const char* name, std::string_view text) {
  {
    std::ofstream file(name, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const std::vector<FileReport> reports = checkFiles({name});
  const int code = exitCodeFor(reports);
  FUZZ_CHECK(code >= 0 && code <= 2);
  bool anyError = false;
  for (const FileReport& report : reports) {
    for (const Finding& finding : report.findings) {
      FUZZ_CHECK(!finding.message.empty());
      FUZZ_CHECK(finding.message.size() <= kLongestMessage);
      FUZZ_CHECK(printable(finding.message));
      if (report.name == name && finding.place.line != 0) {
        FUZZ_CHECK(finding.place.line <= linesIn(text));
        FUZZ_CHECK(finding.place.column >= 1);
      }
      anyError = anyError || finding.severity == Severity::Error;
    }
  }
  FUZZ_CHECK(anyError == (code == 2));
  const std::string out = findingsText(reports);
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    FUZZ_CHECK(printable(std::string_view(out).substr(start, end - start)));
    start = end + 1;
  }
  findingsJson(reports);
}

void checkFlight(std::string_view text) {
  Flight flight;
  std::string error;
  if (!parseFlight("f.flight", text, flight, error)) {
    std::string_view m = error;
    FUZZ_CHECK(m.size() <= kLongestMessage && printable(m));
    FUZZ_CHECK(m.substr(0, 9) == "f.flight:");
    m.remove_prefix(9);
    const std::uint64_t line = leadingNumber(m);
    FUZZ_CHECK(line >= 1 && line <= linesIn(text));
    return;
  }
  FUZZ_CHECK(!flight.entries.empty() && flight.entries.front().ms == 0);
  for (std::size_t i = 1; i < flight.entries.size(); ++i)
    FUZZ_CHECK(flight.entries[i].ms > flight.entries[i - 1].ms);
  FUZZ_CHECK(flight.endMs > flight.entries.back().ms && flight.endMs <= kLongestFlightMs);
  for (const FlightEntry& entry : flight.entries) {
    FUZZ_CHECK(entry.ms % kFlightStepMs == 0);
    FUZZ_CHECK(!(entry.keys.left && entry.keys.right));
  }
  const KeyChanges changes = countKeyChanges(flight);
  FUZZ_CHECK(changes.count <= flight.entries.size());
}

void checkRoute(std::string_view text) {
  std::vector<RoutePoint> route;
  std::string error;
  if (!parseRoute("route", text, route, error)) {
    FUZZ_CHECK(!error.empty() && error.size() <= kLongestMessage && printable(error));
    FUZZ_CHECK(error.rfind("route:", 0) == 0);  // it names the file
    return;
  }
  FUZZ_CHECK(!route.empty() && !route.back().stop);
  for (const RoutePoint& point : route)
    FUZZ_CHECK(std::isfinite(point.x) && std::isfinite(point.y));
  // The line written for a route reads back as the same points.
  std::vector<RoutePoint> again;
  FUZZ_CHECK(parseRoute("route", routeLine(route), again, error));
  FUZZ_CHECK(again == route);  // every point, to the last bit of each number
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // check reads files by name: it works in a scratch folder of its own,
  // with the shipped ship model beside the level.
  static const ScratchFolder scratch;
  std::ifstream ship(GLIDRAX_DATA "/ship.model", std::ios::binary);
  std::ofstream(std::string("ship.model"), std::ios::binary) << ship.rdbuf();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      checkFindings("f.level", text);
      break;
    case 1:
      checkFindings("f.model", text);
      break;
    case 2:
      checkFlight(text);
      break;
    default:
      checkRoute(text);
      break;
  }
  return 0;
}
