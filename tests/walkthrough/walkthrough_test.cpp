/*
 * Plays the episode's script files through the headless host and judges the runs by exit code,
 * trace and the save left behind. Data directories are temporary, and a second run resumes by
 * being given the directory of the first. The parameterised test covers the scripts found in the
 * folder, while the trace tests play named scripts and examine their traces. For the comparison of
 * two traces, the process's time zone and locale are changed around each run and then restored.
 */
#include "host/headless/CommandLine.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostOptions.h"
#include "host/headless/Script.h"
#include "support/TempDir.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(TARROWDEN_SOURCE_DIR) / "content/episode1/walkthrough";
const std::filesystem::path kSave =
    "Kelvanorrish/Tarrowden/E1/SaveGame/Tarrowden_E1_SaveGame_AutoSave000.sg";

struct Played {
    int code = -1;
    std::string trace;
    std::string err;
};

// "keycard.fa.script" plays in Persian, anything else in English.
std::string LanguageOf(const std::string& file) {
    return file.ends_with(".fa.script") ? "FA" : "EN";
}

// Plays one walkthrough file to its end in the data directory, as `scripts/walkthrough` does.
Played Play(const std::string& file, const std::filesystem::path& dataDir) {
    HostOptions options;
    options.language = LanguageOf(file);
    options.dataDir = dataDir;
    options.seconds = 1.0 / 60;
    options.trace = true;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err);
    const int code = host.Run(Script::Load(kFolder / file));
    return {code, out.str(), err.str()};
}

// The second run of "resume.en.script" is "resume-second.en.script".
std::string SecondRunOf(const std::string& file) {
    const auto language = file.find('.');
    // Split at the first dot: "resume" and ".en.script". A name without a dot would make substr
    // throw, but the callers pass names ending in ".script".
    return file.substr(0, language) + "-second" + file.substr(language);
}

// Every walkthrough that starts a game; second runs are played after their first.
std::vector<std::string> Walkthroughs() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".script") && name.find("-second.") == std::string::npos) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What `tarrowden save show` says of the save in the data directory: its exit code and JSON.
std::pair<int, std::string> ShowSave(const std::filesystem::path& dataDir) {
    // Named rather than temporary, because args holds only a view of it and the string must live
    // through the call.
    const std::string path = (dataDir / kSave).string();
    const std::vector<std::string_view> args = {"save", "show", path};
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCommandLine(args, out, err);
    // Both streams are joined so that a failed run's message also reaches the test output.
    return {code, out.str() + err.str()};
}

class Walkthrough : public ::testing::TestWithParam<std::string> {};

// Sets the time zone and the locale for a scope and puts the old ones back.
class Surroundings {
public:
    // The time zone and locale are process-wide, so two of these must be nested or follow one
    // another. tzset makes the C library take up the changed TZ.
    Surroundings(const char* zone, const char* locale) {
        if (const char* old = std::getenv("TZ")) {
            oldZone_ = old;
        }
        // Copied into a string at once, since the later setlocale call may overwrite the buffer it
        // points to.
        oldLocale_ = std::setlocale(LC_ALL, nullptr);
        ::setenv("TZ", zone, 1);
        ::tzset();
        std::setlocale(LC_ALL, locale);
    }
    Surroundings(const Surroundings&) = delete;
    Surroundings& operator=(const Surroundings&) = delete;
    ~Surroundings() {
        if (oldZone_.empty()) {
            ::unsetenv("TZ");
        } else {
            ::setenv("TZ", oldZone_.c_str(), 1);
        }
        ::tzset();
        std::setlocale(LC_ALL, oldLocale_.c_str());
    }

private:
    std::string oldZone_;
    std::string oldLocale_;
};

// The first locale of the list this machine has, other than "C".
const char* AnotherLocale() {
    for (const char* locale : {"de_DE.UTF-8", "fa_IR.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        const std::string old = std::setlocale(LC_ALL, nullptr);
        const bool known = std::setlocale(LC_ALL, locale) != nullptr;
        // Each trial is undone, so the caller's locale is the same afterwards whether or not the
        // name is known.
        std::setlocale(LC_ALL, old.c_str());
        if (known) {
            return locale;
        }
    }
    // The same locale as "C", so on a machine without the others only the time zone differs
    // between the compared runs.
    return "POSIX";
}

} // namespace

TEST_P(Walkthrough, PlaysToItsEndMeetingEveryExpectationAndLeavesASaveTheReaderShows) {
    TempDir dataDir;
    const Played first = Play(GetParam(), dataDir.path);
    EXPECT_EQ(first.code, 0) << first.err;
    // Exit code 0 alone is not taken as enough; the trace must also show that the script's end was
    // reached.
    EXPECT_NE(first.trace.find("] script end\n"), std::string::npos) << first.trace;
    const std::string second = SecondRunOf(GetParam());
    if (std::filesystem::exists(kFolder / second)) {
        // Same data directory, so this run finds the save the first one left.
        const Played resumed = Play(second, dataDir.path);
        EXPECT_EQ(resumed.code, 0) << resumed.err;
    }
    // A walkthrough may leave no save; when there is one, the reader must accept it after both
    // runs.
    if (std::filesystem::exists(dataDir.path / kSave)) {
        const auto [code, shown] = ShowSave(dataDir.path);
        EXPECT_EQ(code, 0) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Episode1, Walkthrough, ::testing::ValuesIn(Walkthroughs()), [](const auto& info) {
        // A test name may hold only letters, digits and underscores: "resume.en.script" loses
        // ".script" and becomes "resume_en".
        std::string name = info.param.substr(0, info.param.rfind('.'));
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(WalkthroughTrace, IsTheSameByteForByteAcrossRunsDataDirectoriesTimeZonesAndLocales) {
    TempDir firstDir;
    TempDir secondDir;
    std::string first;
    std::string second;
    {
        // Each block restores the old surroundings before the next begins.
        Surroundings here("UTC", "C");
        first = Play("everything.en.script", firstDir.path).trace;
    }
    {
        Surroundings elsewhere("Asia/Tehran", AnotherLocale());
        second = Play("everything.en.script", secondDir.path).trace;
    }
    // Two empty or cut-short traces could be equal too, so the size is checked first.
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(first, second);
}

TEST(WalkthroughTrace, TheMenuInterruptionsOpenAndCloseTheInGameMenuInEveryRoom) {
    TempDir dataDir;
    const Played played = Play("interrupt-menu.en.script", dataDir.path);
    ASSERT_EQ(played.code, 0) << played.err;
    std::vector<std::string> rooms;
    std::string room;
    int hidden = 0;
    std::istringstream lines(played.trace);
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find("] scene E1_R"); at != std::string::npos) {
            // Skips the 8 characters of "] scene ", leaving a name such as "E1_R1".
            room = line.substr(at + 8);
        } else if (line.ends_with("] menu in-game shown")) {
            rooms.push_back(room);
        } else if (line.ends_with("] menu in-game hidden")) {
            ++hidden;
        }
    }
    std::sort(rooms.begin(), rooms.end());
    // Duplicates are kept, so a room where the menu opened twice fails as surely as one where it
    // never opened.
    EXPECT_EQ(rooms, (std::vector<std::string>{"E1_R1", "E1_R2", "E1_R3", "E1_R4", "E1_R5", "E1_R6",
                                               "E1_R7", "E1_R8", "E1_R9"}));
    EXPECT_EQ(hidden, 9);
}

// Every scene that offers the pause button (the intro and the nine rooms) is paused at least
// once, and so is every line sequence and cut-scene the walkthrough marks; the episode still ends.
TEST(WalkthroughTrace, PauseEverywhereOpensAndClosesThePauseMenuInEverySceneThatOffersIt) {
    TempDir dataDir;
    const Played played = Play("pause-everywhere.en.script", dataDir.path);
    ASSERT_EQ(played.code, 0) << played.err;
    std::vector<std::string> scenes;
    std::string scene;
    int shown = 0;
    int hidden = 0;
    std::istringstream lines(played.trace);
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find("] scene "); at != std::string::npos) {
            scene = line.substr(at + 8);
        } else if (line.ends_with("] menu in-game shown")) {
            ++shown;
            // Repeated pauses in a scene add it once; scenes returned to later are merged by the
            // sort and unique below.
            if (scenes.empty() || scenes.back() != scene) {
                scenes.push_back(scene);
            }
        } else if (line.ends_with("] menu in-game hidden")) {
            ++hidden;
        }
    }
    std::sort(scenes.begin(), scenes.end());
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    EXPECT_EQ(scenes, (std::vector<std::string>{"E1_Intro", "E1_R1", "E1_R2", "E1_R3", "E1_R4",
                                                "E1_R5", "E1_R6", "E1_R7", "E1_R8", "E1_R9"}));
    EXPECT_EQ(shown, hidden);
    // More than the ten scenes alone would need, because line sequences and cut-scenes are paused
    // as well.
    EXPECT_GE(shown, 20);
    EXPECT_NE(played.trace.find("] scene E1_Ending\n"), std::string::npos);
}
