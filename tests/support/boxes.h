#pragma once

// The message boxes a headless host has shown, checked text, kind and title in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/headless.h"

namespace testsupport {

struct ExpectedBox {
  std::string text;
  ui::BoxKind kind;
  std::string title;
};

inline void ExpectBoxes(const ui::HeadlessHost& host, const std::vector<ExpectedBox>& expected) {
  ASSERT_EQ(host.boxes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host.boxes()[i].text, expected[i].text);
    EXPECT_EQ(host.boxes()[i].kind, expected[i].kind);
    EXPECT_EQ(host.boxes()[i].title, expected[i].title);
  }
}

}  // namespace testsupport
