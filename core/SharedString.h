#pragma once

#include <memory>
#include <string>
#include <string_view>

// An immutable, nullable UTF-8 string held by reference, like the strings of the game's save
// graph: copies are the same object, which the save file records as one string and references.
class SharedString {
public:
    // The null string.
    SharedString() = default;
    // A new string object holding the text.
    SharedString(std::string text);
    SharedString(std::string_view text) : SharedString(std::string(text)) {}
    SharedString(const char* text) : SharedString(std::string(text)) {}

    // Whether this is the null string.
    bool IsNull() const { return text_ == nullptr; }
    // The text; empty for the null string.
    std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    // Whether both are the same string object (two nulls are).
    bool SameObject(const SharedString& other) const { return text_ == other.text_; }
    // The object's identity, for maps of written strings; null for the null string.
    const void* identity() const { return text_.get(); }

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
    std::shared_ptr<const std::string> text_;
};
