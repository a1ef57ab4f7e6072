/*
 * Carries out the two save subcommands, turning a save file into JSON text and JSON text back into
 * a save file. RunSaveCommand picks Show or Write by the first word and the exact number of
 * arguments. Both read the whole input first, convert it in memory, and produce output only when
 * the conversion succeeded. Failures become one line on err and an exit code; the converters
 * report theirs as a string in the returned variant, the file functions by throwing.
 */
#include "host/headless/SaveCommand.h"

#include "host/headless/PrintableLine.h"
#include "platform/storage.h"
#include "save/NrbfReader.h"
#include "save/SaveGameJson.h"

#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
// The JSON form of the largest record the reader accepts stays well under this.
constexpr std::size_t kMaxJsonBytes = 16 << 20;

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// Writes one line of failure; file names and reasons may hold any bytes.
void Complain(std::ostream& err, const std::string& line) {
    err << PrintableLine(line) << '\n';
}

int Show(std::string_view file, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::ReadWholeFile(std::string(file));
    } catch (const std::exception& error) {
        Complain(err, "tarrowden save show: cannot read " + Quoted(file) + ": " + error.what());
        return kBadInput;
    }
    // The result holds either the save or, as a string, the reason there is none, so the string
    // must be ruled out before std::get below.
    auto save = ReadSaveGame(bytes);
    if (auto* why = std::get_if<std::string>(&save)) {
        Complain(err, "tarrowden save show: " + Quoted(file) + " holds no save: " + *why);
        return kBadInput;
    }
    out << ToCanonicalJson(std::get<SaveGame>(save));
    return 0;
}

int Write(std::string_view json, std::string_view target, std::ostream& err) {
    std::vector<std::uint8_t> text;
    try {
        text = platform::ReadWholeFile(std::string(json), kMaxJsonBytes);
    } catch (const std::exception& error) {
        Complain(err, "tarrowden save write: cannot read " + Quoted(json) + ": " + error.what());
        return kBadInput;
    }
    // The conversion comes before the target is touched, so bad JSON leaves an existing target
    // file as it was.
    auto stream = SaveStreamFromJson({reinterpret_cast<const char*>(text.data()), text.size()});
    if (auto* why = std::get_if<std::string>(&stream)) {
        Complain(err, "tarrowden save write: " + Quoted(json) + ": " + *why);
        return kBadInput;
    }
    try {
        // Two outcomes are told apart here. An exception means the write failed and gives exit
        // code 1; a returned error means the file was written but its folder could not be synced,
        // which is reported and still gives 0.
        const std::error_code synced = platform::WriteFileAtomically(
            std::string(target), std::get<std::vector<std::uint8_t>>(stream));
        if (synced) {
            Complain(err, "tarrowden save write: wrote " + Quoted(target) +
                              " but cannot sync its folder: " + synced.message());
        }
    } catch (const std::exception& error) {
        Complain(err, "tarrowden save write: cannot write " + Quoted(target) + ": " + error.what());
        return kBadInput;
    }
    return 0;
}

} // namespace

int RunSaveCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "show") {
        return Show(args[1], out, err);
    }
    if (args.size() == 3 && args[0] == "write") {
        return Write(args[1], args[2], err);
    }
    // The text is fixed and holds nothing from the arguments, so it goes out without
    // PrintableLine.
    err << "tarrowden save: use \"save show FILE\" or \"save write JSON OUT\"\n";
    return kBadUsage;
}
