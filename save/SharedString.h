#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// An immutable, nullable UTF-8 string held by reference, like the strings of the game's save
// graph: copies are the same object, which the save file records as one string and references.
class SharedString {
public:
    // The null string.
    SharedString() = default;
    // A new string object holding the text, in one allocation.
    SharedString(std::string_view text);
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}
    // A new string object of the size characters at chars, which block keeps alive; lets many
    // strings share one allocation. Strings made this way must start at distinct characters.
    SharedString(const std::shared_ptr<const char[]>& block, const char* chars, std::size_t size)
        : chars_(block, chars), size_(size) {}

    // Whether this is the null string.
    bool IsNull() const { return chars_ == nullptr; }
    // The text; empty for the null string.
    std::string_view view() const { return std::string_view(chars_.get(), size_); }
    // Whether both are the same string object (two nulls are).
    bool SameObject(const SharedString& other) const { return chars_ == other.chars_; }
    // Whether no other string holds this one's characters (nor shares their allocation), so
    // that no other reference to the same object can exist.
    bool IsOnlyCopy() const { return chars_.use_count() == 1; }
    // The object's identity, for maps of written strings; null for the null string.
    const void* identity() const { return chars_.get(); }

    // Equal text, or both null.
    friend bool operator==(const SharedString& a, const SharedString& b) {
        return a.IsNull() == b.IsNull() && a.view() == b.view();
    }
    // A string with exactly that text; never the null string.
    friend bool operator==(const SharedString& a, std::string_view b) {
        return !a.IsNull() && a.view() == b;
    }
    friend bool operator==(const SharedString& a, const char* b) {
        return a == std::string_view(b);
    }
    friend bool operator==(const SharedString& a, const std::string& b) {
        return a == std::string_view(b);
    }

private:
    std::shared_ptr<const char[]> chars_;
    std::size_t size_ = 0;
};
