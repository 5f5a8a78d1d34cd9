// A level of 1,000,000 walls and a ship model of 10,000 faces, generated
// into a folder of their own, the current folder while the benchmarks run,
// and removed at the end.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

// Writes level1.level and ship.model when a BenchFolder is constructed, then returns to the
// earlier folder and deletes them when it is destroyed. The benchmarks open both files by bare
// name, so the object must exist before the first one runs and outlive the last. Each writer
// closes its file before the constructor takes the sizes, so the byte counts cover the complete
// text.
constexpr int kWalls = 1'000'000;
constexpr int kFaces = 10'000;
constexpr int kHullPoints = 16;

struct BenchFolder {
  // Initialised before the constructor body changes folder, so it holds the place to return to.
  fs::path saved = fs::current_path();
  fs::path path = fs::temp_directory_path() /
                  ("glidrax-reader-bench-" + std::to_string(std::random_device{}()));
  std::size_t levelBytes = 0;
  std::size_t shipBytes = 0;

  BenchFolder() {
    fs::create_directories(path);
    fs::current_path(path);
    writeLevel();
    writeShip();
    levelBytes = fs::file_size("level1.level");
    shipBytes = fs::file_size("ship.model");
  }
  ~BenchFolder() {
    // Leave first, since some systems refuse to remove a current folder; the error code keeps
    // remove_all from throwing in a destructor.
    fs::current_path(saved);
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

  static void writeLevel() {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::FILE* f = std::fopen("level1.level", "w");
    std::fprintf(f, "1000\n%.3f %.3f\n%d\n", coordinate(random), coordinate(random), kWalls);
    for (int i = 0; i < kWalls; ++i) {
      std::fprintf(f, "%.3f %.3f %.3f %.3f\n", coordinate(random), coordinate(random),
                   coordinate(random), coordinate(random));
    }
    std::fprintf(f, "finish\n900 900 950 950\n");
    std::fclose(f);
  }

  static void writeShip() {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> coordinate(-3, 3);
    std::uniform_int_distribution<int> colour(0, 255);
    std::FILE* f = std::fopen("ship.model", "w");
    std::fprintf(f, "1\n%d\n", kFaces);
    for (int i = 0; i < kFaces; ++i) {
      // Vertex counts alternate 3, 4, 3, 4, but the rows below have four columns either way.
      std::fprintf(f, "face%d\n%d %d %d %d\n%.4f %.4f %.4f\n", i, 3 + i % 2, colour(random),
                   colour(random), colour(random), coordinate(random), coordinate(random),
                   coordinate(random));
      for (int row = 0; row < 3; ++row) {
        std::fprintf(f, "%.4f %.4f %.4f %.4f\n", coordinate(random), coordinate(random),
                     coordinate(random), coordinate(random));
      }
    }
    std::fprintf(f,
                 "main\n255 128 0\n0.2 0.1 1.5\n0 -3\nside\n200 200 255\n0.1 0.05 0.5\n0.5 -1\n");
    std::fprintf(f, "hull\n%d\n", kHullPoints);
    // Integer division drops the half degrees: 0, 22, 45, 67 and so on up to 337.
    for (int i = 0; i < kHullPoints; ++i) std::fprintf(f, "2.5 %d\n", i * 360 / kHullPoints);
    std::fclose(f);
  }
};
