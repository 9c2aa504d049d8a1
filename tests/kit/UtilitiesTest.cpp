/*
 * Checks the text made from a number of seconds: minutes run past 59 without turning into hours,
 * and negative input reads as zero.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kit/shared/Utilities.h"

namespace {

using PelkoLabs::Shared::Utilities;

TEST(Utilities, SecondsToMinutes) {
  struct Case {
    int seconds;
    const char* text;
  };
  // INT_MAX is 35791394 full minutes (2147483640 seconds) plus 7.
  const Case cases[] = {
      {0, "00:00"},       {5, "00:05"},
      {59, "00:59"},      {60, "01:00"},
      {75, "01:15"},      {599, "09:59"},
      {600, "10:00"},     {3599, "59:59"},
      {3600, "60:00"},    {6000, "100:00"},
      {-1, "00:00"},      {-75, "00:00"},
      {INT_MIN, "00:00"}, {INT_MAX, "35791394:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utilities::SecondsToMinutes(c.seconds), c.text) << c.seconds;
}

}  // namespace
