// The "# route:" line of a flight file: what is written reads back as the
// same route, and a line that cannot be read is refused with the file, the
// line and the point named, its text bounded and escaped.
#include "pilot/route_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RouteText, WhatIsWrittenReadsBackAsTheSameRoute) {
  const std::vector<RoutePoint> route{
      {true, -65, 0}, {true, 0.5, -123.25}, {true, 1e-3, 99999}, {false, 65, 90.125}};
  const std::string line = routeLine(route);
  EXPECT_EQ(line, "# route: stop -65 0, stop 0.5 -123.25, stop 0.001 99999, pass 65 90.125\n");
  std::vector<RoutePoint> read;
  std::string error;
  ASSERT_TRUE(parseRoute("f.flight", "# notes\n" + line + "0 U\n10 end\n", read, error)) << error;
  EXPECT_EQ(read, route);
}

// Numbers that six significant digits would have changed read back as the
// very same doubles; the designer's own line is found as written.
TEST(RouteText, EveryNumberReadsBackToTheLastBit) {
  const std::vector<RoutePoint> route{{true, 0.1234567, -20.0000001},
                                      {true, 1.0 / 3, 123456789.125},
                                      {true, 1e300, -4.9406564584124654e-324},
                                      {false, 0.0000001, 100.25}};
  std::vector<RoutePoint> read;
  std::string error;
  ASSERT_TRUE(parseRoute("f.flight", routeLine(route), read, error)) << error;
  EXPECT_EQ(read, route) << routeLine(route);
  const std::string mine = "# route: stop 0.1234567 -20.0000001 ,pass 0.0000001  100.25\n";
  EXPECT_EQ(routeLineIn("# notes\r\n" + mine.substr(0, mine.size() - 1) + "\r\n0 U\n10 end\n"),
            mine);
  EXPECT_EQ(routeLineIn("0 U\n10 end\n"), "");
}

TEST(RouteText, ReadsTheFirstRouteLineWhateverItsLayout) {
  std::vector<RoutePoint> read;
  std::string error;
  ASSERT_TRUE(parseRoute("f.flight", "0 U\r\n# route:stop 1 2 ,\tpass 3 4 \r\n# route: pass 9 9\n",
                         read, error))
      << error;
  EXPECT_EQ(read, (std::vector<RoutePoint>{{true, 1, 2}, {false, 3, 4}}));
}

TEST(RouteText, RefusesWhatItCannotReadNamingTheLine) {
  struct Case {
    std::string text, error;
  };
  const std::string longWord(200, 'x');
  for (const Case& c : {
           Case{"0 U\n10 end\n", "f.flight: no \"# route:\" line"},
           Case{"0 U\n# route: stop 1 2, halt 3 4\n",
                "f.flight:2: route point 2, \" halt 3 4\", is not \"stop|pass x y\""},
           Case{"# route: stop 1 2\n",
                "f.flight:1: the route must end with a \"pass\" point beyond the gate"},
           Case{"# route:\n", "f.flight:1: route point 1, \"\", is not \"stop|pass x y\""},
           Case{"# route: pass 1 2,\n", "f.flight:1: route point 2, \"\", is not"},
           Case{"# route: pass 1 nan\n", "f.flight:1: route point 1, \" pass 1 nan\""},
           Case{"# route: pass 1 1e999\n", "f.flight:1: route point 1"},
           Case{"# route: pass 1 2 3\n", "f.flight:1: route point 1, \" pass 1 2 3\""},
           // Control bytes and quotes are escaped, and a long point is cut short.
           Case{"# route: pass \x1b[2J\"\\ 1\n", "route point 1, \" pass \\x1b[2J\\\"\\\\ 1\""},
           Case{"# route: pass " + longWord + "\n",
                "route point 1, \" pass " + longWord.substr(0, 34) + "...\", is not"},
       }) {
    std::vector<RoutePoint> read{{true, 5, 5}};
    std::string error;
    EXPECT_FALSE(parseRoute("f.flight", c.text, read, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error << "\nexpected: " << c.error;
    EXPECT_LT(error.size(), 120u) << error;
    EXPECT_TRUE(read.empty());
  }
}

}  // namespace
