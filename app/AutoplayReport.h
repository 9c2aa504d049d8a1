#pragma once
// What one autoplayed day came to, printed as one JSON line when the run ends.
#include <string>
#include <vector>

namespace app {

struct AutoplayReport {
  int coins_start = 0;
  int coins_end = 0;
  int customers_served = 0;  // finished a play
  int rents_collected = 0;
  int rents_lost = 0;  // left without paying after playing
  int rent_income = 0;
  int coins_spent = 0;   // on the club, machines and repairs
  int level_reward = 0;  // paid by the level for completing the day
  int machines_placed = 0;
  int machine_repairs = 0;
  int club_repairs = 0;
  bool club_bought = false;
  bool objective_reached = false;
  double day_seconds = 0.0;  // game time from the first frame to the end of the run
  std::string stopped_by;    // "objective", "time limit", "stuck: ..."
  int level = 0;             // the level the day was played as
  std::string outcome = "none";  // the level controller's verdict: "won", "lost" or "none"
  int next_level = 0;        // the level the "Next" button led into (0 when it was not pressed)
  bool via_loading_screen = false;  // "Next" went through the loading screen
  std::vector<std::string> screens;  // the scenes the run passed through, in order
  int saves_failed = 0;         // saves that did not reach the disk
  bool progress_saved = true;   // what is in memory at the end is on disk
  int ads_shown = 0;   // network ads put on screen: banners, interstitials, rewarded videos, app-open ads
  int ads_closed = 0;  // full-screen ads the bot closed with their close button
  int house_ads_shown = 0;   // house ads put on screen (each icon refresh counts again)
  int house_ads_closed = 0;  // full-screen house ads the bot closed with their close button
  int interval_ads = 0;  // forced interstitials of the interval ads asked for during the day
  int ingame_ad_taps = 0;  // taps on the club's in-game ad screen that reached its placement

  template <class V>
  void Fields(V& v) {
    v("coins_start", coins_start);
    v("coins_end", coins_end);
    v("customers_served", customers_served);
    v("rents_collected", rents_collected);
    v("rents_lost", rents_lost);
    v("rent_income", rent_income);
    v("coins_spent", coins_spent);
    v("level_reward", level_reward);
    v("machines_placed", machines_placed);
    v("machine_repairs", machine_repairs);
    v("club_repairs", club_repairs);
    v("club_bought", club_bought);
    v("objective_reached", objective_reached);
    v("day_seconds", day_seconds);
    v("stopped_by", stopped_by);
    v("level", level);
    v("outcome", outcome);
    v("next_level", next_level);
    v("via_loading_screen", via_loading_screen);
    v("screens", screens);
    v("saves_failed", saves_failed);
    v("progress_saved", progress_saved);
    v("ads_shown", ads_shown);
    v("ads_closed", ads_closed);
    v("house_ads_shown", house_ads_shown);
    v("house_ads_closed", house_ads_closed);
    v("interval_ads", interval_ads);
    v("ingame_ad_taps", ingame_ad_taps);
  }

  // One line of JSON, keys in the order above.
  std::string ToJsonLine();
};

}  // namespace app
