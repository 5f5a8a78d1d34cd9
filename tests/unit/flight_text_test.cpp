// The timeline writer beside its reader: what is written reads back as the
// same flight, and what cannot be read is named bounded and escaped.
#include "content/flight_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FlightText, WhatIsWrittenReadsBackAsTheSameFlight) {
  Flight flight;
  flight.entries = {{0, {}},
                    {120, {true, false, false}},
                    {250, {true, true, false}},
                    {400, {false, false, true}}};
  flight.endMs = 1400;
  const std::string text = flightText(flight);
  EXPECT_EQ(text, "0 -\n120 U\n250 UL\n400 R\n1400 end\n");
  Flight read;
  std::string error;
  ASSERT_TRUE(parseFlight("t.flight", text, read, error)) << error;
  ASSERT_EQ(read.entries.size(), flight.entries.size());
  for (std::size_t i = 0; i < read.entries.size(); ++i) {
    EXPECT_EQ(read.entries[i].ms, flight.entries[i].ms);
    EXPECT_EQ(read.entries[i].keys, flight.entries[i].keys);
  }
  EXPECT_EQ(read.endMs, flight.endMs);
  // Keys recorded a step at a time become a line at each change.
  EXPECT_EQ(timelineText({{}, {}, {true, false, false}, {true, false, false}}),
            "0 -\n20 U\n1040 end\n");
}

TEST(FlightText, AWordThatCannotBeReadIsShownEscapedAndCutShort) {
  const std::string longWord(500, '7');
  for (const auto& [text, shown] :
       {std::pair<std::string, std::string>{"0 U\x1b[31m\n10 end\n", "found \"U\\x1b[31m\""},
        {"\"0 U\n10 end\n", "found \"\\\"0\""},
        {longWord + "x U\n", "found \"" + longWord.substr(0, 40) + "...\""}}) {
    Flight flight;
    std::string error;
    EXPECT_FALSE(parseFlight("t.flight", text, flight, error));
    EXPECT_NE(error.find(shown), std::string::npos) << error;
    EXPECT_LT(error.size(), 120u);
  }
}

}  // namespace
