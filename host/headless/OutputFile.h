#pragma once

#include "platform/storage.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <system_error>

// A host file the run writes (the trace file), opened through the storage layer's regular-file-only
// open, with a stream over it that remembers why a write failed.
class OutputFile {
public:
    // Creates or empties the file; throws platform::StorageError when it is not a regular file or
    // cannot be opened.
    explicit OutputFile(const std::filesystem::path& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return stream_; }
    // Writes out what is buffered; the error of the first write that failed, if any did.
    std::error_code Finish();

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(platform::FileDescriptor fd);
        std::error_code error() const { return error_; }

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool Drain();

        platform::FileDescriptor fd_;
        std::array<char, 1 << 16> bytes_{};
        std::error_code error_;
    };

    Buffer buffer_;
    std::ostream stream_;
};
