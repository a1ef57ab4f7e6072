#include "host/headless/OutputFile.h"

#include <cerrno>
#include <unistd.h>

OutputFile::OutputFile(const std::filesystem::path& path)
    : buffer_(platform::OpenFileForWriting(path)), stream_(&buffer_) {}

std::error_code OutputFile::Finish() {
    stream_.flush();
    return buffer_.error();
}

OutputFile::Buffer::Buffer(platform::FileDescriptor fd) : fd_(std::move(fd)) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() {
    return Drain() ? 0 : -1;
}

// Writes the buffered bytes; after a failure nothing more is written, so the file ends where the
// trouble began and the first error is the one reported.
bool OutputFile::Buffer::Drain() {
    const char* next = pbase();
    while (!error_ && next < pptr()) {
        const ssize_t written = ::write(fd_.get(), next, static_cast<std::size_t>(pptr() - next));
        if (written > 0) {
            next += written;
        } else if (written == 0) {
            error_ = std::make_error_code(std::errc::io_error);
        } else if (errno != EINTR) {
            error_ = {errno, std::generic_category()};
        }
    }
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return !error_;
}
