/*
 * Plays the shipped Room1.txt walkthrough on a headless host and compares the resulting trace with
 * the events a player would cause, in order.
 */
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Numbers.h"
#include "host/headless/Script.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

TEST(Room1Walkthrough, ANewGamePlaysTheIntroAndRoom1OutThroughItsDoor) {
    const std::string path =
        std::string(TARROWDEN_SOURCE_DIR) + "/content/episode1/walkthrough/Room1.txt";
    // Nothing is written into the data directory first, so the host finds no save there and begins
    // with the intro.
    TempDir dataDir;
    HostOptions options;
    options.seconds = kFrameSeconds; // as long as the script: nothing after it is checked
    options.trace = true;
    options.dataDir = dataDir.path;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err);
    // A failed script stops the test here, with the host's error text, before the trace is
    // compared.
    ASSERT_EQ(host.Run(Script::Parse(ReadText(path), "Room1.txt")), 0) << err.str();
    const std::string save = "save /storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame/"
                             "Tarrowden_E1_SaveGame_AutoSave000.sg";
    // The backpack's alpha goes from 0 to 1 once it is picked up, and the save line is expected
    // twice: before the pickup and after the door.
    EXPECT_TRUE(InOrder(
        Events(out.str()),
        {"scene E1_Intro", "subtitle MG EN \"Why are you staring at the body like that?\" 4 s",
         "subtitle ELG EN \"Wait...\" 5 s", "scene E1_R1",
         "skeleton Player BackPack \"BackPack\" alpha 0", "inventory add E1R1Knife",
         "skeleton Player Rope \"Rope\" alpha 0", save, "inventory add E1R1BackPack",
         "skeleton Player BackPack \"BackPack\" alpha 1", "inventory add E1R1Crowbar", "use Door",
         save}))
        << out.str();
}
