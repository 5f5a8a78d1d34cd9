/*
 * Sorts the named paths into folders, levels and ship models, checks each file on its own, then
 * checks levels together with the ships that belong to them. CheckRun::run goes through fixed
 * stages: open the files, check the levels, look for ships beside them when none was given, check
 * the ships, check the pairs, finish the summaries. The stages share reports_, which levels, ships
 * and packs refer to by index, so reports are added at the end and not reordered until the last
 * step.
 */
#include "tools/check/check_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "content/file_name.h"
#include "content/text_cursor.h"
#include "content/whole_file.h"
#include "tools/check/level_check.h"
#include "tools/check/pair_check.h"
#include "tools/check/ship_check.h"
#include "tools/check/short_number.h"
#include "tools/pack_levels.h"
#include "tools/view_limits.h"

namespace {

// A level whose file could be opened. `report` is an index and not a pointer, because reports_
// grows while files are opened.
struct LevelFile {
  std::size_t report = 0;
  CheckedLevel checked;
  GameSession session;  // holds the level once it reads
};

// A ship model and the range of widths it had in its levels. The range starts inverted, so the
// first width sets both ends, and an untouched range marks a ship that was paired with no level.
struct ShipFile {
  std::size_t report = 0;
  CheckedShip checked;
  bool given = false;                       // else found beside the levels it is flown in
  double narrowest = INFINITY, widest = 0;  // in the levels it is flown in
};

// A folder checked as a pack.
struct Pack {
  std::size_t report = 0;
  std::string folder;
  std::vector<std::size_t> members;  // its levels' reports
};

// The result is compared with report names as plain text, so levels share a ship when their folder
// is spelled the same way: levels/level1.level and levels/level2.level both give
// levels/ship.model.
std::string besideShipName(const std::string& levelName) {
  const std::filesystem::path folder = pathOf(levelName).parent_path();
  return folder.empty() ? "ship.model" : nameOf(folder / "ship.model");
}

class CheckRun {
 public:
  explicit CheckRun(bool withRoute) : withRoute_(withRoute) {}

  std::vector<FileReport> run(const std::vector<std::string>& names, const std::string& shipName) {
    shipNamed_ = !shipName.empty();
    for (const std::string& name : names) {
      std::error_code ec;
      if (std::filesystem::is_directory(pathOf(name), ec)) {
        openPack(name);
        continue;
      }
      const std::size_t index = open(name);
      if (!readable(index)) continue;
      if (kindOf(name, reports_[index].text) == ContentKind::Level) {
        levels_.push_back({index, {}, {}});
      } else {
        ships_.push_back({index, {}, true});
      }
    }
    if (!shipName.empty()) {
      const std::size_t index = open(shipName);
      if (readable(index)) ships_.push_back({index, {}, true});
    }
    // Taken before the loop, since findShipBeside adds to ships_: otherwise the ship found for one
    // level would stop the search for levels in other folders.
    const bool shipsGiven = !ships_.empty();
    for (LevelFile& level : levels_) {
      level.checked = checkLevel(reports_[level.report]);
      // From here on the level lives in the session, which the pair checks use; of `checked`, they
      // need just `read` and the places.
      level.session.level = std::move(level.checked.level);
      if (!shipsGiven && level.checked.read) findShipBeside(level);
    }
    for (ShipFile& ship : ships_) {
      if (readable(ship.report)) ship.checked = checkShip(reports_[ship.report]);
    }
    for (LevelFile& level : levels_) {
      for (ShipFile& ship : ships_) {
        if (pairs(level, ship)) checkPair(level, ship);
      }
    }
    for (const ShipFile& ship : ships_) {
      if (ship.widest == 0 && ship.narrowest == INFINITY) continue;
      reports_[ship.report].summary +=
          ", " + shortNumber(ship.narrowest) +
          (ship.widest == ship.narrowest ? "" : ".." + shortNumber(ship.widest)) +
          " wide in the view's " + shortNumber(2 * kViewHalfWidth);
    }
    // Pack summaries count findings, so they come after the last check. They also come before the
    // partition below, which moves reports and makes the stored indexes wrong.
    for (const Pack& pack : packs_) summarisePack(pack);
    for (FileReport& report : reports_) {
      report.placeFindings();
      // The text lies in files_, which goes away with this object while the reports live on.
      // placeFindings runs first, while the text is still there.
      report.text = {};
    }
    // Each pack's summary after the findings of its files.
    std::stable_partition(reports_.begin(), reports_.end(),
                          [](const FileReport& report) { return !report.isPack; });
    // A plain return would copy the member. The move leaves reports_ spent, so a CheckRun serves
    // for one run.
    return std::move(reports_);
  }

 private:
  // A report for the file; an error in it when the file cannot be read.
  std::size_t open(const std::string& name) {
    auto bytes = std::make_unique<FileBytes>();
    const int error = readWholeFile(name, *bytes);
    return addReport(name, error, std::move(bytes));
  }

  // Answers with the index of the new report. The bytes are held by unique_ptr, so they keep their
  // address when files_ grows and the report's text stays valid.
  std::size_t addReport(const std::string& name, int readError, std::unique_ptr<FileBytes> bytes) {
    reports_.push_back({});
    FileReport& report = reports_.back();
    report.name = name;
    if (readError != 0) {
      report.add(Severity::Error, readFailure(readError), kNoPlace);
    }
    report.text = bytes->text();
    files_.push_back(std::move(bytes));
    return reports_.size() - 1;
  }

  bool readable(std::size_t index) const { return !reports_[index].hasErrors(); }

  // A folder: the levels the game plays from it, in order, each with the
  // pack's ship.model, and one summary line for them all.
  void openPack(const std::string& folder) {
    Pack pack{addReport(folder, 0, std::make_unique<FileBytes>()), folder, {}};
    reports_[pack.report].isPack = true;
    PackLevels levels;
    std::string error;
    if (!packLevels(folder, levels, error)) {
      reports_[pack.report].add(Severity::Error, error, kNoPlace);
    } else if (levels.paths.empty()) {
      reports_[pack.report].add(Severity::Error, "no level1.level in this folder", kNoPlace);
    }
    if (levels.paths.empty()) levels.unplayed.clear();  // the error says it
    for (const std::string& unplayed : levels.unplayed) {
      reports_[pack.report].add(Severity::Warning,
                                unplayed + " is never played: the game ends at level " +
                                    std::to_string(levels.missing) + ", which has no file",
                                kNoPlace);
    }
    if (!levels.paths.empty() && !shipNamed_) {
      const std::string ship = besideShipName(levels.paths.front());
      std::error_code ec;
      if (std::filesystem::symlink_status(pathOf(ship), ec).type() ==
          std::filesystem::file_type::not_found) {
        // Said once for the pack, not for each of its levels.
        reports_[pack.report].add(
            Severity::Warning,
            "no ship.model in it: the game needs one beside the levels (the glidrax command "
            "plays such a pack with the shipped ship)",
            kNoPlace);
        // Spelled through the same calls as in findShipBeside, which looks the folder up here to
        // avoid a second warning on each level.
        shiplessFolders_.push_back(nameOf(pathOf(ship).parent_path()));
      }
    }
    for (const std::string& path : levels.paths) {
      const std::size_t index = open(path);
      // A level that cannot be read stays a member, so that its error counts in the pack's
      // summary, but it is not checked further.
      pack.members.push_back(index);
      if (readable(index)) levels_.push_back({index, {}, {}});
    }
    packs_.push_back(std::move(pack));
  }

  // Adds up the errors and warnings of the pack's levels, its ship and the folder itself; notes
  // are not counted. The ship is looked up by name, as it may have been found beside a level or
  // given on its own.
  void summarisePack(const Pack& pack) {
    std::vector<std::size_t> members = pack.members;
    const std::string ship =
        pack.members.empty() ? std::string() : besideShipName(reports_[pack.members.front()].name);
    for (std::size_t i = 0; i < reports_.size(); ++i) {
      if (!reports_[i].isPack && reports_[i].name == ship) members.push_back(i);
    }
    members.push_back(pack.report);
    std::size_t errors = 0, warnings = 0;
    for (const std::size_t i : members) {
      for (const Finding& f : reports_[i].findings) {
        errors += f.severity == Severity::Error;
        warnings += f.severity == Severity::Warning;
      }
      if (i != pack.report) reports_[i].summary.clear();
    }
    const std::size_t levels = pack.members.size();
    // `members` holds the levels and the folder, so anything beyond that is a ship's report: with
    // 3 levels there are 4 members without a ship and 5 with one.
    const bool shipChecked = members.size() > levels + 1;
    reports_[pack.report].summary =
        std::to_string(levels) + (levels == 1 ? " level" : " levels") +
        (shipChecked ? " and ship.model" : "") + " checked: " + std::to_string(errors) +
        (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
        (warnings == 1 ? " warning" : " warnings");
  }

  // Called for a level that reads when no ship was given. Levels of one folder share one ShipFile,
  // so a ship that is there is read and checked once.
  void findShipBeside(const LevelFile& level) {
    const std::string name = besideShipName(reports_[level.report].name);
    for (const ShipFile& ship : ships_) {
      if (reports_[ship.report].name == name) return;
    }
    // Not open(), which would add a report for a ship that does not exist; a missing one becomes a
    // warning on the level instead.
    auto bytes = std::make_unique<FileBytes>();
    const int error = readWholeFile(name, *bytes);
    if (error == ENOENT) {
      const std::string folder = nameOf(pathOf(name).parent_path());
      if (std::find(shiplessFolders_.begin(), shiplessFolders_.end(), folder) !=
          shiplessFolders_.end())
        return;  // said once, for its pack
      // The game reads the ship from the level's folder and refuses to start
      // without it, so this level cannot be played where it lies.
      reports_[level.report].add(Severity::Warning,
                                 "no " + name +
                                     " beside it: the game needs ship.model beside the level to "
                                     "play it (--ship names another to check with)",
                                 kNoPlace);
      return;
    }
    ships_.push_back({addReport(name, error, std::move(bytes)), {}, false});
  }

  bool pairs(const LevelFile& level, const ShipFile& ship) const {
    if (!level.checked.read || !ship.checked.read) return false;
    return ship.given || besideShipName(reports_[level.report].name) == reports_[ship.report].name;
  }

  // The model is made anew for each pair because it depends on the level's scale. Its size is
  // checked before checkStartPose, which takes the model over.
  void checkPair(LevelFile& level, ShipFile& ship) {
    FileReport& levelReport = reports_[level.report];
    FileReport& shipReport = reports_[ship.report];
    ShipModel model = shipForLevel(shipReport, level.session.level.scale);
    const double shipWidth =
        checkShipSize(shipReport, ship.checked.places, levelReport.name, model);
    checkStartPose(levelReport, level.session, level.checked.places, shipReport.name,
                   std::move(model));
    if (withRoute_) checkRoute(levelReport, level.session, level.checked.places, shipReport.name);
    levelReport.summary += "; with " + shipReport.name + ": " + std::to_string(ship.checked.faces) +
                           " faces, " + std::to_string(ship.checked.hullPoints) + " probes";
    ship.narrowest = std::min(ship.narrowest, shipWidth);
    ship.widest = std::max(ship.widest, shipWidth);
  }

  bool withRoute_ = false;
  bool shipNamed_ = false;  // --ship: no pack's own ship is looked for
  std::vector<Pack> packs_;
  std::vector<std::string> shiplessFolders_;       // packs whose missing ship is said once
  std::vector<std::unique_ptr<FileBytes>> files_;  // the texts the reports look at
  std::vector<FileReport> reports_;
  std::vector<LevelFile> levels_;
  std::vector<ShipFile> ships_;
};

}  // namespace

// The extension decides first, and its case matters. Otherwise three numbers at the start mean a
// level: "1 0.5 -0.5" is one, while "1 2 body" stops at the word and counts as a ship model, as
// does an empty text.
ContentKind kindOf(const std::string& name, std::string_view text) {
  const std::string extension = nameOf(pathOf(name).extension());
  if (extension == ".level") return ContentKind::Level;
  if (extension == ".model") return ContentKind::ShipModel;
  // A level's third item is a number (start y); a ship model's is a label.
  TextCursor in(name, text);
  double ignored = 0;
  const bool third = in.number(ignored, item("first")) && in.number(ignored, item("second")) &&
                     in.number(ignored, item("third"));
  return third ? ContentKind::Level : ContentKind::ShipModel;
}

std::vector<FileReport> checkFiles(const std::vector<std::string>& names, bool withRoute,
                                   const std::string& shipName) {
  return CheckRun(withRoute).run(names, shipName);
}
