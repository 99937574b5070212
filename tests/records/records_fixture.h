#pragma once

#include <gtest/gtest.h>

#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace records_test {

using Lines = std::vector<std::string>;
inline const std::string kDir = "/prog/";
inline const std::string kMap = kDir + "map.dat";

// A headless host on an in-memory disk, with the program folder set.
class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() {
    auto files = std::make_unique<ui::MemoryFileSystem>();
    files_ = files.get();
    host_.SetFiles(std::move(files));
    host_.SetToday("2026/05/06");
    s_.AppDir = kDir;
  }
  void SetRecord(int p, int u, std::int16_t count, std::int16_t sec, std::string date) {
    s_.RecCount[p][u] = count;
    s_.RecSec[p][u] = sec;
    s_.RecDate[p][u] = std::move(date);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : host_.boxes())
      texts.push_back(b.text);
    return texts;
  }
  // The 90 lines of a file in which every record is count, seconds, date.
  static Lines MapOf(const std::string& count, const std::string& sec, const std::string& date) {
    Lines lines;
    for (int i = 0; i < 30; ++i)
      lines.insert(lines.end(), {count, sec, date});
    return lines;
  }

  ui::HeadlessHost host_;
  ui::MemoryFileSystem* files_ = nullptr;
  mivalo::Shared s_;
};

}  // namespace records_test
