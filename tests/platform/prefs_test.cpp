/*
 * Runs a preference store against real files in a temporary directory and checks what it returns,
 * what it logs and what ends up on disk. The usual path is to prepare a file, construct a store on
 * it, query or change it, and then look at the file directly or through a second store. Loading
 * happens in the constructor, so a test has to write its file first. Changes reach the disk
 * through Save, while a rejected file is moved away and replaced during construction. The number
 * of captured log lines tells a quiet load from a reported one.
 */
#include "platform/prefs.h"
#include "support/Bounds.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using platform::PreferenceStore;

namespace {

// A log whose lines the test can read.
class CapturedLog {
public:
    CapturedLog() {
        // The constructor body runs once both members exist, so the sink has a finished vector to
        // append to.
        log_.SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // The sink holds the address of this object, so a copied log would go on writing into the
    // lines of the first one. Deleting the copy also rules out an implicit move.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The store gets a bare pointer to a member, so the tests declare the CapturedLog before the
    // store and it is destroyed after it.
    platform::Log* log() { return &log_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    platform::Log log_;
    std::vector<std::string> lines_;
};

// The stream is a temporary that closes at the end of the statement, so a store constructed next
// sees the whole text. Earlier content is truncated, and binary mode keeps the bytes as given.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Appends to the file name instead of adding a path component: "prefs.json" with ".corrupt" gives
// "prefs.json.corrupt" in the same folder.
fs::path Aside(const fs::path& file, std::string_view suffix) {
    fs::path aside = file;
    aside += suffix;
    return aside;
}

// Equal as stored: bit for bit, except that any NaN matches any NaN.
bool SameFloat(float a, float b) {
    // Plain == would fail here in both directions: it calls 0.0f and -0.0f equal, although their
    // bits are 0x00000000 and 0x80000000, and it calls a NaN unequal to itself.
    return std::isnan(a) ? std::isnan(b)
                         : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

TEST(PreferenceStore, StartsEmptyAndCleanWhenTheFileIsAbsent) {
    const TempDir dir;
    CapturedLog log;
    // Neither the file nor its folder "sub" exists, and that has to count as an empty store, not
    // as an error worth a log line.
    const fs::path file = dir.path / "sub" / "prefs.json";
    PreferenceStore store(file, log.log());

    EXPECT_EQ(store.file(), file);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetInt("level"), 0);
    EXPECT_EQ(store.GetInt("level", 7), 7);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.dirty());
    // With nothing changed, Save must not create the file.
    store.Save();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStore, AKeyHoldsOneTypeAtATime) {
    const TempDir dir;
    PreferenceStore store(dir.path / "prefs.json");

    store.SetFloat("speed", 1.5f);
    EXPECT_TRUE(store.HasKey("speed"));
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    // A getter of the other type does not convert: the stored 1.5 yields the fallback 7, not 1 or
    // 2.
    EXPECT_EQ(store.GetInt("speed", 7), 7);

    // Setting the key as an int drops its float value, so the float getter below falls back to 9.
    store.SetInt("speed", 3);
    EXPECT_EQ(store.GetInt("speed"), 3);
    EXPECT_EQ(store.GetFloat("speed", 9.0f), 9.0f);

    store.DeleteKey("speed");
    // Deleting a key that does not exist has to pass without effect.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("speed"));

    store.SetFloat("a", 1.0f);
    store.SetInt("b", 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST(PreferenceStore, ValuesSurviveARoundTripThroughTheFileExactly) {
    const TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    using Limits = std::numeric_limits<float>;
    // Values that a careless text format would lose: 0.1f and one third have no exact binary form,
    // the sign of negative zero vanishes easily, and NaN and the infinities cannot be written as
    // JSON numbers.
    const std::pair<const char*, float> floats[] = {
        {"fps", 60.0f},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative-zero", -0.0f},
        {"tiny", Limits::denorm_min()},
        {"max", Limits::max()},
        {"lowest", Limits::lowest()},
        {"nan", Limits::quiet_NaN()},
        {"inf", Limits::infinity()},
        {"-inf", -Limits::infinity()},
    };
    const std::pair<const char*, int> ints[] = {
        {"min", std::numeric_limits<int>::min()},
        {"max-int", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"minus-one", -1},
    };
    PreferenceStore writer(file);
    for (const auto& [key, value] : floats) {
        writer.SetFloat(key, value);
    }
    for (const auto& [key, value] : ints) {
        writer.SetInt(key, value);
    }
    writer.Save();
    EXPECT_FALSE(writer.dirty());

    CapturedLog log;
    const PreferenceStore reader(file, log.log());
    for (const auto& [key, value] : floats) {
        // The fallback 1234 occurs in neither table, so a key that got lost cannot pass as found.
        // A fallback of 0 would hide the loss of "zero".
        EXPECT_TRUE(SameFloat(reader.GetFloat(key, 1234.0f), value)) << key;
    }
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(reader.GetInt(key, 1234), value) << key;
    }
    EXPECT_FALSE(reader.dirty());
    EXPECT_TRUE(log.lines().empty());

    // Reading the raw document pins the format as well as the round trip: one section for each
    // type, plain numbers for finite floats and words for the others.
    const auto document = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(document["float"]["fps"], 60.0);
    EXPECT_EQ(document["float"]["nan"], "nan");
    EXPECT_EQ(document["float"]["-inf"], "-inf");
    EXPECT_EQ(document["int"]["min"], std::numeric_limits<int>::min());
}

TEST(PreferenceStore, ReadsFilesThatLeaveOutASectionOrWriteAFloatWithoutAFraction) {
    const TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    CapturedLog log;
    // The last two fields are the expected results. A -1 means that the key is missing and the
    // getter returned its fallback, while "30" without a fraction must still load as the float 30.
    const struct {
        const char* content;
        float fps;
        int level;
    } cases[] = {
        {"{}", -1.0f, -1},
        {R"({"int": {"level": 4}})", -1.0f, 4},
        {R"({"float": {"fps": 30}})", 30.0f, -1},
        {R"({"float": {"fps": 2.5}, "int": {}})", 2.5f, -1},
    };
    for (const auto& c : cases) {
        WriteText(file, c.content);
        const PreferenceStore store(file, log.log());
        EXPECT_EQ(store.GetFloat("fps", -1.0f), c.fps) << c.content;
        EXPECT_EQ(store.GetInt("level", -1), c.level) << c.content;
    }
    // The log is shared by all rows, so this one check covers every load above.
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStore, SetsACorruptFileAsideStartsEmptyAndRewritesAValidFile) {
    using namespace std::string_literals;
    // Rows with a valid "good" entry show that a file is rejected as a whole, with no salvage of
    // its sound parts. The limits are tight: 2147483648 is one above the largest 32-bit int, and
    // 1e300 is far above the largest float, about 3.4e38. The 60,000 brackets stay below 64 KiB,
    // so their depth is what counts, whereas the padded row is valid JSON that fails by its size
    // alone.
    const struct {
        const char* what;
        // A std::string keeps its length, so the row that starts with a zero byte is written in
        // full. As a plain C string it would end at that byte.
        std::string content;
    } cases[] = {
        {"garbage bytes", "\x00\xff\x13garbage"s},
        {"an empty file", ""},
        {"truncated JSON", R"({"int": {"good": 1}, "float": {"a": 1.0)"},
        {"not an object", "[1, 2]"},
        {"a section that is not an object", R"({"int": [1]})"},
        {"an unknown member", R"({"int": {"good": 1}, "bool": {}})"},
        {"a string int", R"({"int": {"good": 1, "bad": "3"}})"},
        {"a fractional int", R"({"int": {"good": 1, "bad": 1.5}})"},
        {"an int out of range", R"({"int": {"good": 1, "bad": 2147483648}})"},
        {"a boolean float", R"({"int": {"good": 1}, "float": {"bad": true}})"},
        {"a float too large", R"({"int": {"good": 1}, "float": {"bad": 1e300}})"},
        {"an unknown float word", R"({"int": {"good": 1}, "float": {"bad": "fast"}})"},
        {"a key of both types", R"({"int": {"good": 1}, "float": {"good": 1.0}})"},
        {"an object nested below a section", R"({"int": {"good": 1}, "float": {"x": {}}})"},
        {"deep nesting", std::string(60'000, '[')},
        {"more than 64 KiB", R"({"int": {"good": 1}})" + std::string(64 * 1024, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each row keeps the set-aside file of one row from taking the name
        // that the next one expects.
        const TempDir dir;
        const fs::path file = dir.path / "prefs.json";
        WriteText(file, c.content);
        CapturedLog log;

        const PreferenceStore store(file, log.log());

        EXPECT_FALSE(store.HasKey("good"));
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.lines().size(), 1u);
        // The rejected bytes must be kept unchanged, so that a user could still recover them.
        EXPECT_EQ(ReadText(Aside(file, ".corrupt")), c.content);
        // Save was not called, so this file comes from the constructor. The check has to precede
        // the second load, because a missing file would load without a log line too.
        ASSERT_TRUE(fs::is_regular_file(file));
        CapturedLog rereadLog;
        const PreferenceStore reread(file, rereadLog.log());
        EXPECT_TRUE(rereadLog.lines().empty());
    }
}

TEST(PreferenceStore, KeepsEarlierCorruptFilesWhenSettingAnotherAside) {
    const TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    // The first name is already taken, so the store has to pick the next one, ".corrupt.1", and
    // must not overwrite what was kept before.
    WriteText(Aside(file, ".corrupt"), "first");
    WriteText(file, "second");

    const PreferenceStore store(file);

    EXPECT_EQ(ReadText(Aside(file, ".corrupt")), "first");
    EXPECT_EQ(ReadText(Aside(file, ".corrupt.1")), "second");
}

TEST(PreferenceStore, TreatsAnUnreadableFileAsCorrupt) {
    const TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    // A directory in place of the file cannot be read as text, but it can be renamed. It is moved
    // aside as it is, which frees the path for a regular file.
    fs::create_directory(file);
    CapturedLog log;

    const PreferenceStore store(file, log.log());

    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(Aside(file, ".corrupt")));
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(PreferenceStore, SavesOnlyWhenSomethingChanged) {
    const TempDir dir;
    const fs::path file = dir.path / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("level", 1);
    // Negative zero is stored so that the later steps can tell a comparison by bits from one by
    // value.
    store.SetFloat("volume", -0.0f);
    store.Save();
    ASSERT_TRUE(fs::exists(file));

    // Anything the store rewrites would replace this marker.
    WriteText(file, "marker");
    // Nothing has changed since the last Save, so the marker must survive. The next lines set
    // equal values and delete an absent key, which must not mark the store as changed either.
    store.Save();
    store.SetInt("level", 1);
    store.SetFloat("volume", -0.0f);
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.dirty());
    store.Save();
    EXPECT_EQ(ReadText(file), "marker");

    // 0.0f == -0.0f holds, yet this counts as a change, because the sign would otherwise be lost
    // on disk.
    store.SetFloat("volume", 0.0f);
    EXPECT_TRUE(store.dirty());
    store.Save();
    EXPECT_FALSE(store.dirty());
    // Save writes the full set of values and not just the changed ones: "level" is back although
    // only "volume" was set after the marker replaced the file.
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 1);

    store.DeleteKey("level");
    store.Save();
    EXPECT_FALSE(PreferenceStore(file).HasKey("level"));
    EXPECT_TRUE(PreferenceStore(file).HasKey("volume"));
    store.DeleteAll();
    store.Save();
    EXPECT_FALSE(PreferenceStore(file).HasKey("volume"));
}

TEST(PreferenceStore, KeepsChangesAfterAFailedSaveAndRetriesLater) {
    const TempDir dir;
    const fs::path blocker = dir.path / "blocker";
    const fs::path file = blocker / "prefs.json";
    // A regular file sits where the parent folder belongs, so the folder cannot be created and
    // Save has to fail.
    WriteText(blocker, "a file where the folder should be");
    CapturedLog log;
    PreferenceStore store(file, log.log());

    store.SetInt("level", 5);
    store.Save();
    // The second failure adds no log line, so repeated saves do not flood the log. The store stays
    // dirty, which is what lets a later Save try again.
    store.Save();
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.lines().size(), 1u);

    fs::remove(blocker);
    store.Save();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 5);
    // Exactly one entry in the folder means that the save left no temporary file next to the
    // preferences.
    EXPECT_EQ(std::distance(fs::directory_iterator(blocker), fs::directory_iterator()), 1);
}

TEST(PreferenceStore, NeverReadsNorReplacesAFifoOrALinkToADevice) {
    // Each row pairs a function that creates the special file with one that checks it is still
    // there. The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        bool (*still)(const fs::path&);
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); },
         [](const fs::path& file) {
             return fs::is_fifo(file);
         }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         [](const fs::path& file) {
             // read_symlink looks at the link itself, so a link replaced by a regular file would
             // be noticed.
             return fs::read_symlink(file) == "/dev/zero";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const fs::path file = dir.path / "prefs.json";
        c.make(file);
        // Shared ownership, captured by value, keeps the lines valid for the lambda even if it
        // should still be running when the wait ends.
        const auto lines = std::make_shared<std::vector<std::string>>();
        // Opening a FIFO without a writer can block, and reading /dev/zero never reaches an end,
        // so the store runs under a time limit of five seconds.
        const auto outcome = OutcomeWithin(std::chrono::seconds(5), [file, lines] {
            platform::Log log;
            log.SetSink([lines](std::string_view line) { lines->emplace_back(line); });
            PreferenceStore store(file, &log);
            if (store.HasKey("settings_SFX")) {
                throw std::runtime_error("read something");
            }
            store.SetFloat("settings_SFX", 60);
            store.Save();
        });
        ASSERT_EQ(outcome, std::optional<std::string>("")) << "blocked or failed";
        // One line covers both the refused load and the refused Save.
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_NE(lines->front().find("not a regular file"), std::string::npos);
        EXPECT_TRUE(c.still(file));
        // Such a file is left in place and not set aside like a corrupt one.
        EXPECT_FALSE(fs::exists(Aside(file, ".corrupt")));
    }
}
